#pragma once

#include <QtGlobal>

class QByteArray;
class tEcrRptSharp;
namespace db {
class Table;
struct TableDef;
} // namespace db

// "Employee Sales" as the 3300 and the 770 keep it: two records an employee, the second kept,
// its number, quantity (tenths) and amount (thousandths).
namespace sharp {

// "Poll Id", "Rec Num", "Number", "Data Code", "Name", "Date", "Quantity", "Amount"; unique by
// poll and record.
const db::TableDef& EmployeeSalesTableDef();
// "Poll Id", "Rec Num" (`recNum`), "Number", "Quantity" and "Amount" of the record at `Pos`.
void StoreEmployeeSales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                        qint32 recNum);

} // namespace sharp
