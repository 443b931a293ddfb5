#pragma once

#include <QByteArray>
#include <QtGlobal>

class tEcrRptSharp;

namespace db {
class Table;
struct TableDef;
} // namespace db

// The guest look-up reports of the 600 and 520 alike: one row per register record numbered
// across the poll ("Rec Num"), on one table layout. Dates and times are as the register gives
// them, without leading zeros (3/5/2004, 9:05).
namespace sharp {

// The table of "GLU" and "GLU Closed", each under its own name.
const db::TableDef& GluTableDef();

// A "GLU" record at Pos, number `recNum` of the poll (the caller checked it lies in Buf). A
// record is told by its data number: a check's header (date, time, machine, server), its total
// (amount in thousandths, quantity in tenths) or a PLU line (the 14-digit PLU, the quantity in
// tenths and the amount, unit price times that quantity to the cent); any other kind keeps its
// two codes only.
void DecodeGluRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum);

// A "GLU Closed" record: one closed check's date, time, machine, server, table and total.
void DecodeGluClosedRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                           qint32 recNum);

} // namespace sharp
