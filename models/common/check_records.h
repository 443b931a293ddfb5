#pragma once

#include "core/model/table_fields.h"

#include <QtGlobal>

#include <initializer_list>

class QByteArray;
class tEcrRptSharp;
namespace db {
class Table;
}

// The steps of the drive-thru and GLU (guest look-up) decoders every Sharp family shares. Their
// reports list checks record by record, told apart by their data number ("Data Num" at 8): a
// header per car or guest check (date, time, server), its check total and, in some reports, one
// record per item. Records are numbered 1, 2, 3 ... across the blocks of a poll ("Rec Num").
namespace sharp {

// Record kinds ("Data Num").
constexpr qint64 kCheckHeader = 1;
constexpr qint64 kCheckTotal = 6;
constexpr qint64 kCheckItem = 200;

// A date as the register's records give it, its year first at `at`: the two date parts as the
// record gives them, then the year ("12/24/2003").
QString RegisterDateAt(const tEcrRptSharp& report, const QByteArray& Buf, int at);
// A time as the register's records give it, hours at `at`: "9:05" (hours without a leading
// zero, minutes with one).
QString RegisterTimeAt(const tEcrRptSharp& report, const QByteArray& Buf, int at);

// How a family writes a check header's date.
enum class CheckDate {
    Register, // as the register gives it: "12/24/2003"
    Locale,   // the short date format; a date the calendar lacks is stored empty and noted
};

// Where an item record keeps its PLU, its quantity and its unit price, and in how many places
// each travels and is kept. The amount is the unit price times the quantity kept, exact, or
// rounded half-even to `amountPlaces` where it has more.
struct CheckItemLayout
{
    int pluAt;
    int quantityAt;
    int quantityDigits;
    int priceAt;
    int priceDigits;
    int pluDigits = 6;
    int quantityPlaces = 2;     // the register's quantity: hundredths of a unit
    int keptQuantityPlaces = 0; // the row's quantity: whole units, halves to even
    int pricePlaces = 3;
    int amountPlaces = -1; // -1: as many as price and quantity give
};
// The item of a 94-character check record.
inline constexpr CheckItemLayout kCheckItem94{14, 20, 6, 26, 12};

// How a check report reads its records.
struct CheckSteps
{
    const char* codeField; // the check's code: "Car Code", "GLU Code"
    int codeAt;            // where the record holds it (eight digits)
    CheckDate date;        // how a header writes its date
    // Where an item keeps its sale; nullptr where the report keeps only an item's kind and code.
    const CheckItemLayout* item = nullptr;
    // Whether an item is named ("PLU Desc", the PLU's first name) from the PLU table given.
    bool namesItems = false;
};

// A check total's "Amount" (ten digits in thousandths at `at`) and "Quantity" (ten digits in
// tenths after it).
void StoreCheckTotal(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int at);

// An item's "PLU Num" (a number its field cannot hold is stored empty and noted), "Quantity" at
// the places the layout keeps and "Amount", the unit price times that quantity. Answers the PLU.
qint64 StoreCheckItemSale(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                          const CheckItemLayout& layout);
// The record at `Pos`, number `recNum` of the poll, by `steps`: "Poll Id", "Rec Num", the
// check's code and "Data Num"; then by
// its kind a header's "Date", "Time" ("9:05") and "Server", a check total's "Amount" and
// "Quantity", or an item's sale, named from `plus` ("Undefined" when the table lacks the PLU or
// there is none). Answers the record's kind.
qint64 DecodeCheckRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                         qint32 recNum, const CheckSteps& steps, db::Table* plus = nullptr);

// The table of a check report: "Poll Id", "Rec Num", the check's code fields (whole numbers),
// "Data Num", "Date", "Time", "Server", "PLU Num", "Amount", "Quantity", then `more`; its
// primary index the fields `key` names.
db::TableDef CheckTableDef(std::initializer_list<const char*> codeFields, std::span<const FieldSpec> more,
                           const char* key);

} // namespace sharp
