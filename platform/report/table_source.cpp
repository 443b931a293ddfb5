#include "platform/report/table_source.h"

#include "platform/db/table.h"
#include "platform/db/table_def.h"

namespace report {

TableSource::TableSource(db::Table& table) : m_table(table) {}

void TableSource::first()
{
    m_eof = !m_table.first();
}

void TableSource::next()
{
    if (!m_eof)
        m_eof = !m_table.next();
}

bool TableSource::eof() const
{
    return m_eof;
}

QVariant TableSource::value(const QString& name) const
{
    // A printout shared by several report tables may name a field only some of them have:
    // an invalid value prints empty.
    if (!m_table.isOpen() || m_table.fieldIndex(name) < 0)
        return {};
    return m_table.value(name);
}

QStringList TableSource::fieldNames() const
{
    QStringList names;
    for (const db::FieldDef& field : m_table.def().fields)
        names.append(field.name);
    return names;
}

} // namespace report
