#pragma once

#include <QtGlobal>

class QByteArray;
class QString;
class tEcrRptSharp;
class tEcrRptSharp750;
namespace db {
class Table;
}

// The steps of the drive-thru and GLU (guest look-up) decoders every Sharp family shares. Their
// reports list checks record by record, told apart by their data number ("Data Num" at 8): a
// header per car or guest check, its check total and, in some reports, one record per item.
// Records are numbered 1, 2, 3 ... across the blocks of a poll ("Rec Num").
namespace sharp {

// How a family writes a check header's date.
enum class CheckDate {
    Register, // as the register gives it: "12/24/2003"
    Locale,   // the short date format; a date the calendar lacks is stored empty and noted
};

// Where an item record keeps its PLU, its quantity (hundredths of a unit) and its unit price.
struct CheckItemLayout
{
    int pluAt;
    int quantityAt;
    int quantityDigits;
    int priceAt;
    int priceDigits;
};
// The item of a 94-character check record.
inline constexpr CheckItemLayout kCheckItem94{14, 20, 6, 26, 12};

// "Poll Id", "Rec Num", the check's code (`codeField`, eight digits at `codeAt`) and "Data Num"
// of the record at `Pos`; answers its data number.
qint64 BeginCheckRecord(const tEcrRptSharp750& report, db::Table& Table, const QByteArray& Buf, int Pos, int RecIndex,
                        const QString& codeField, int codeAt);
// A header's "Date", "Time" ("9:05") and "Server".
void StoreCheckHeader(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, CheckDate date);
// An item's "PLU Num", "Quantity" rounded half-even to whole units and "Amount", the unit price
// times that quantity. Answers the PLU.
qint64 StoreCheckItemSale(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                          const CheckItemLayout& layout);

} // namespace sharp
