/*
 * Describes the cashier totals table, leaving the two text widths and the index key to the caller.
 */
#include "models/common/cashier_totals.h"

#include "core/model/table_fields.h"

namespace sharp {

db::TableDef CashierTableDef(int nameChars, int descriptorChars, const char* key)
{
    // Only the two Alpha columns vary in size between callers; the names, kinds and order of the
    // columns stay fixed.
    const FieldSpec fields[] = {
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {"Rec Num", db::FieldKind::AutoInc},
        {"Cashier", db::FieldKind::LongInt},
        {"Label", db::FieldKind::LongInt},
        {"Cashier Name", db::FieldKind::Alpha, nameChars},
        {"Descriptor", db::FieldKind::Alpha, descriptorChars},
        {"Amount", db::FieldKind::Money},
        {"Quantity", db::FieldKind::Number},
    };
    const IndexSpec indexes[] = {{"", key, true}};
    return buildTableDef(fields, indexes);
}

} // namespace sharp
