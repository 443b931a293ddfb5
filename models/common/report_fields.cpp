/*
 * Resolves a fixed list of field names to column places once per table, then writes record values
 * through those places. Use has to run before the writes gain from it: until then each place is -1
 * and each write goes by name.
 */
#include "models/common/report_fields.h"

#include "core/model/polls/report_import.h"
#include "platform/db/table.h"

namespace sharp {

ReportFields::ReportFields(std::initializer_list<const char*> names) : m_places(names.size(), -1)
{
    m_names.reserve(names.size());
    for (const char* name : names)
        m_names.push_back(QString::fromLatin1(name));
}

void ReportFields::Use(const db::Table& table, bool again)
{
    if (&table == m_table && !again)
        return;
    for (std::size_t n = 0; n < m_names.size(); ++n)
        m_places[n] = table.fieldIndex(m_names[n]);
    m_table = &table;
}

void ReportFields::Set(db::Table& table, std::size_t n, const QVariant& value) const
{
    SetBy<const QVariant&>(&SetReportField, table, n, value);
}

void ReportFields::SetNumber(db::Table& table, std::size_t n, double value) const
{
    SetBy<double>(&SetReportNumber, table, n, value);
}

void ReportFields::SetText(db::Table& table, std::size_t n, const QString& value) const
{
    SetBy<const QString&>(&SetReportText, table, n, value);
}

void ReportFields::SetInteger(db::Table& table, std::size_t n, qint64 value) const
{
    SetBy<qint64>(&SetReportInteger, table, n, value);
}

template <class Value>
void ReportFields::SetBy(void (*setAt)(db::Table&, int, Value), db::Table& table, std::size_t n, Value value) const
{
    // A place of -1 goes by name for every value type, so the typed setter is not handed a
    // negative column; the value becomes a QVariant on that route.
    if (m_places[n] < 0)
        SetReportField(table, m_names[n], value);
    else
        setAt(table, m_places[n], value);
}

} // namespace sharp
