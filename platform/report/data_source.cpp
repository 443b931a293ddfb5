/*
 * Serves rows held in memory through a cursor, finding columns by a case-folded name index built
 * in the constructor.
 */
#include "platform/report/data_source.h"

namespace report {

RowListSource::RowListSource(QStringList fieldNames, QList<QVariantList> rows)
    : m_fieldNames(std::move(fieldNames))
    , m_rows(std::move(rows))
{
    // Of names that differ only in case the last wins: "Id", "ID" gives column 1.
    for (int i = 0; i < m_fieldNames.size(); ++i)
        m_index.insert(m_fieldNames.at(i).toCaseFolded(), i);
}

void RowListSource::addRow(QVariantList row)
{
    m_rows.append(std::move(row));
}

void RowListSource::next()
{
    if (m_current < m_rows.size())
        ++m_current;
}

QVariant RowListSource::value(const QString& name) const
{
    const auto it = m_index.constFind(name.toCaseFolded());
    // Tested before eof(), so an unknown field reads as invalid even past the end.
    if (it == m_index.cend())
        return {};
    if (eof())
        return QVariant(QMetaType::fromType<QString>()); // past the end: null, as a closed cursor reads
    const QVariantList& row = m_rows.at(m_current);
    if (*it >= row.size())
        return QVariant(QMetaType::fromType<QString>());
    return row.at(*it);
}

} // namespace report
