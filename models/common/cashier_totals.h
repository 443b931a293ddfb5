#pragma once

#include "platform/db/table_def.h"

// The cashier report of the 450 and the 410 (and 420): for each cashier in turn, the totals of
// its transaction labels.
namespace sharp {

// The report table: "Poll Id", "Rec Num", "Cashier", "Label", "Cashier Name" of `nameChars`,
// "Descriptor" of `descriptorChars`, "Amount", "Quantity"; its primary key `key`.
db::TableDef CashierTableDef(int nameChars, int descriptorChars, const char* key);

} // namespace sharp
