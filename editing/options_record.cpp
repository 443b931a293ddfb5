/*
 * Moves a function key's option text between a table field and a padded buffer, converting through
 * Windows-1252 when the field is a text kind and passing the bytes as they are otherwise.
 */
#include "editing/options_record.h"

#include "platform/base/codepage.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <algorithm>

namespace editing {

OptionsRecord::OptionsRecord(const QByteArray& stored) : m_buf(stored.leftJustified(kSize, '0'))
{
    // The padding only fills the space after the stored value, so code 0 inside it needs this
    // second pass: "1", code 0, "2" becomes "102" and then "0"s.
    std::replace(m_buf.begin(), m_buf.end(), '\0', '0');
}

OptionsRecord OptionsRecord::FromRow(const db::Table& table, const QString& fieldName)
{
    const QVariant value = table.value(fieldName);
    const int index = table.fieldIndex(fieldName);
    const bool isText = db::isTextKind(table.def().fields[std::size_t(index)].kind);
    return OptionsRecord(isText ? base::toWin1252(value.toString()) : value.toByteArray());
}

void OptionsRecord::StoreInRow(db::Table& table, const QString& fieldName) const
{
    db::Field field = table.field(fieldName);
    if (db::isTextKind(field.def().kind))
        field.setValue(base::fromWin1252(m_buf));
    else
        field.setValue(m_buf);
}

} // namespace editing
