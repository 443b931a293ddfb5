#pragma once

#include "platform/db/table_def.h"

#include <QByteArray>

class tEcrRptSharp;
namespace db {
class Table;
}

namespace sharp {

// The daily net record of the Sharp registers (22 characters): the day's date as year within
// the century, month and day (2 digits each), its net amount in cents (10 signed digits) and
// quantity (6 signed digits).
inline constexpr int kDailyNetRecordChars = 22;

// Fills the pending row of Table from the record at Pos of Buf (the caller checked it lies in
// Buf): "Day" := `day`, "Date" (a day the calendar lacks is stored empty and noted), "Amount",
// "Quantity".
void DecodeDailyNet(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 day);

// The report table: "Poll Id", "Day", "Date", "Amount", "Quantity", its primary key `key`.
db::TableDef DailyNetTableDef(const char* key);

} // namespace sharp
