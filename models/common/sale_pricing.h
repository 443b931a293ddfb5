#pragma once

#include "platform/base/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class tEcr;
class tEcrPrg;
struct tEcrFieldRange;
namespace db {
class Table;
struct TableDef;
}

// The sale lists a family's PLU send prices by, and the text of a list's items.
namespace sharp {

// One item of a sale list: the PLU, its descriptor, its regular and its sale price, and on the
// lists of five lines an item the quantity it sells at.
struct SaleItem
{
    qint64 pluNumber = 0;
    QString descriptor;
    base::Decimal regularPrice;
    base::Decimal salePrice;
    qint64 baseQuantity = 0;
};

// Lines an item of a family's sale lists takes: the four below, or five where a fifth gives
// the quantity the PLU sells at while the list runs (the 600's "PLU Sale").
inline constexpr int kSaleItemLines = 4;
inline constexpr int kSaleItemLinesWithQuantity = 5;

// A sale list's "List Items": the lines of a text separated by CR LF, the item count first,
// then four lines an item (PLU number, descriptor, regular price, sale price; the prices as
// currency text, "$1.99"), and with five lines an item its base quantity.
QByteArray SaleListText(const std::vector<SaleItem>& items, int linesPerItem = kSaleItemLines);

// What a list gives a PLU it holds: its sale price, and its quantity where the list has one.
struct SaleMatch
{
    base::Decimal price;
    std::optional<qint64> quantity;
};

// The sale a list's items text gives the PLU, the first item of that number deciding; nothing
// when the list does not hold it. EConvertError when that item's price (or quantity) is no
// currency text (or number). An empty text is a list without items.
std::optional<SaleMatch> SaleInList(const QByteArray& itemsText, qint64 pluNumber, int linesPerItem = kSaleItemLines);
// Its price alone.
std::optional<base::Decimal> SalePriceInList(const QByteArray& itemsText, qint64 pluNumber);

// A price of a list's items: currency text with or without its sign ("$1,234.50", "1234.50"),
// grouping separators between groups of three digits; nothing for any other text.
std::optional<base::Decimal> SaleListPrice(const QString& text);

// The items of a list's items text, in order (a blank text holds none). EConvertError when a
// price is no currency text, a quantity or the count line no number, or the text holds fewer
// lines than its count of items needs.
std::vector<SaleItem> SaleListItems(const QByteArray& itemsText, int linesPerItem = kSaleItemLines);

// Whether a list's items text names the PLU.
bool SaleListHolds(const QByteArray& itemsText, qint64 pluNumber, int linesPerItem = kSaleItemLines);

// Hundredths of a sale price, cut toward zero (a sale price of 1.999 sends 1.99).
qint64 SaleCents(const base::Decimal& price);
// Exact units at `places` of a number a table holds, rounded to them (or cut, as `rounding`
// says); the range refusal of `field` when it has none.
qint64 ExactUnits(const QVariant& value, int places, const QString& field,
                  base::Rounding rounding = base::Rounding::HalfEven);
// The number a table holds as the exact decimal it was typed as (12.34 stays 12.34, never
// 12.3399...), for the codecs that cut it rather than round it.
base::Decimal ExactDecimal(const QVariant& value, const QString& field);

// The sale lists as one send of a PLU table sees them, shared by every family's PLU codec: the
// machine's lists, read once a send, and the PLUs that went out at a sale price. Those PLUs'
// "DtModified" moves five minutes past the send, so that the first "changes only" send after
// the sale sends their regular price again: once when the work file is written, and again when
// the send is over. A long send (2,000 PLUs take six minutes at 9600 baud) ends after the first
// stamp, and its last-sent time, set at its end, would hide the PLUs from the next "changes
// only" send; the stamp from the send's end keeps them later than that time.
class SalePricing
{
public:
    // A sale price moves the PLU's "DtModified" this far past its send.
    static constexpr int kResendSeconds = 5 * 60;

    // `saleListClass`: the machine's sale-list program, whose items take `linesPerItem` lines.
    explicit SalePricing(const char* saleListClass, int linesPerItem = kSaleItemLines);

    // A new send: the lists are read again and no PLU is sale-priced yet.
    void Reset();
    // The sale price a list running now gives the PLU: the lists in "List Num" order, the first
    // running list holding it deciding. Nothing without one.
    std::optional<base::Decimal> RunningPrice(const tEcr* ecr, qint64 pluNumber);
    // The same, with the quantity of a list that has one.
    std::optional<SaleMatch> RunningSale(const tEcr* ecr, qint64 pluNumber);
    // The sale a list whose days include today gives the PLU, whatever the hour: the lists in
    // "List Num" order, the first holding it deciding. Nothing without one.
    std::optional<SaleMatch> SaleToday(const tEcr* ecr, qint64 pluNumber);
    // Whether a list whose days include today holds the PLU, whatever the hour.
    bool OnListToday(const tEcr* ecr, qint64 pluNumber);
    // Whether a list running now, by date and time, holds the PLU.
    bool OnListNow(const tEcr* ecr, qint64 pluNumber);
    // The table's current row goes out at a sale price in this send: its primary key is noted,
    // so that the stamp finds that row and no other of the same number.
    void NoteSalePriced(const db::Table& row);
    // Moves the "DtModified" of the rows noted in this send to five minutes past now (seconds
    // cut) in the table of the machine's program `pluClass` (none without one). The rows stay
    // noted until the next send, so that the end of the send stamps them again. `sender`
    // closes its table after when it is that program.
    void StampSalePriced(tEcrPrg& sender, const char* pluClass);

private:
    struct List
    {
        QDateTime begin;
        QDateTime end;
        QByteArray items;
    };
    const std::vector<List>& lists(const tEcr* ecr);

    const char* m_saleListClass;
    int m_linesPerItem;
    std::optional<std::vector<List>> m_lists;
    std::vector<QVariantList> m_salePriced;
};

// The table of a family's sale lists ("PLU Sale"): "List Num", "List Name", "List Begin Date",
// "List End Date" and "List Items".
const db::TableDef& SaleListTableDef();

// The PLU record's sections that the later families keep as the 750 does: digits of a price.
inline constexpr int kPluPriceChars = 6;
// Stock travels in thousandths on a register that counts fractions.
inline constexpr int kPluStockPlaces = 3;
// The ranges of the section fields: the prices ("Price 1" to "Price 5"), kPluPriceChars digits
// of cents, never negative (the "Sign" bit makes a price negative), and "Stock", seven digits
// and a sign, edited in thousandths. Nothing for another field. A price typed with more places
// loses them by `rounding`, as its family's send does.
std::optional<tEcrFieldRange> PluSectionFieldRange(const QString& field,
                                                   base::Rounding rounding = base::Rounding::HalfEven);

} // namespace sharp
