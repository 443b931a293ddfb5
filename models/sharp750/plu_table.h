#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"
#include "platform/base/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class tEcr;
class tEcrPrg;

namespace sharp750 {

// One item of a sale list: the PLU, its descriptor, its regular and its sale price.
struct SaleItem
{
    qint64 pluNumber = 0;
    QString descriptor;
    base::Decimal regularPrice;
    base::Decimal salePrice;
};

// A sale list's "List Items": the lines of a text separated by CR LF, the item count first,
// then four lines an item (PLU number, descriptor, regular price, sale price; the prices as
// currency text, "$1.99").
QByteArray SaleListText(const std::vector<SaleItem>& items);

// The sale price a list's items text gives the PLU, the first item of that number deciding;
// nothing when the list does not hold it. EConvertError when that item's price is no currency
// text. An empty text is a list without items.
std::optional<base::Decimal> SalePriceInList(const QByteArray& itemsText, qint64 pluNumber);

// A price of a list's items: currency text with or without its sign ("$1,234.50", "1234.50"),
// grouping separators between groups of three digits; nothing for any other text.
std::optional<base::Decimal> SaleListPrice(const QString& text);

// The items of a list's items text, in order (a blank text holds none). EConvertError when a
// price is no currency text or the count line is no number.
std::vector<SaleItem> SaleListItems(const QByteArray& itemsText);

// Whether a list's items text names the PLU.
bool SaleListHolds(const QByteArray& itemsText, qint64 pluNumber);

// Hundredths of a sale price, cut toward zero (a sale price of 1.999 sends 1.99).
qint64 SaleCents(const base::Decimal& price);
// Exact units at `places` of a number a table holds, rounded to them; the range refusal of
// `field` when it has none.
qint64 ExactUnits(const QVariant& value, int places, const QString& field);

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

    // `saleListClass`: the machine's sale-list program.
    explicit SalePricing(const char* saleListClass);

    // A new send: the lists are read again and no PLU is sale-priced yet.
    void Reset();
    // The sale price a list running now gives the PLU: the lists in "List Num" order, the first
    // running list holding it deciding. Nothing without one.
    std::optional<base::Decimal> RunningPrice(const tEcr* ecr, qint64 pluNumber);
    // Whether a list whose days include today holds the PLU, whatever the hour.
    bool OnListToday(const tEcr* ecr, qint64 pluNumber);
    // Whether a list running now, by date and time, holds the PLU.
    bool OnListNow(const tEcr* ecr, qint64 pluNumber);
    // The PLU goes out at a sale price in this send.
    void NoteSalePriced(qint64 pluNumber);
    // Moves the "DtModified" of the PLUs noted in this send to five minutes past now (seconds
    // cut) in the table of the machine's program `pluClass` (none without one). The PLUs stay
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
    std::optional<std::vector<List>> m_lists;
    std::vector<qint64> m_salePriced;
};

} // namespace sharp750

// The PLU table of the 750: one row per item sold, with up to five prices and names, its
// department, taxes, groups, kitchen printers and stock. The register's record is 78 characters
// of fixed fields, then three sections whose widths the register's file allocation gives
// (fields 3, 4 and 6 of its PLU file): prices, names and stock. A name section of 32 characters
// or less holds one name; a wider one five names of a fifth each. The stock section is sent
// only when it is 16 characters.
//
// While a sale list runs, the first price sent is the list's sale price; the sent PLU's
// "DtModified" then moves five minutes past the send, so that the next "changes only" send,
// after the sale, sends the regular price again.
//
// This class is in no model's list: the machines hold the four classes below on its table.
class tEcrPrgSharp750PLU : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750PLU, tEcrPrgSharp750)
public:
    static constexpr int kFixedChars = 78;
    static constexpr int kPriceChars = 6;
    static constexpr int kStockSectionChars = 16;
    static constexpr const char* kSaleListClass = "tEcrPrgSharp750PLUSale";
    static constexpr const char* kPluClass = "tEcrPrgSharp750PLU002";
    static constexpr const char* kAppendClass = "tEcrPrgSharp750PluAppend";

    // Receive pattern 180 (option 9); field widths: prices 6, names 32, stock 16 characters.
    tEcrPrgSharp750PLU();
    ~tEcrPrgSharp750PLU() override;

    QString GetTableName() const override; // "tEcrPrgSharp750PLU"
    // 6 + the register's widths of fields 1, 3, 4 and 6.
    qint32 GetPrgRecSize() const override;

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // One PLU: number 1, "PLU00001", department 1, every item enabled.
    void InitNewTable(db::Table& Table) override;
    void AfterFileFromTbl(const QString& workFile) override;
    void SendEnded() override; // the sale-priced PLUs are stamped from the send's end
    void BeforeFileToTbl(db::Table& Table) override;

    // The sale price a running sale list gives the PLU now: the lists in "List Num" order, the
    // first running list holding the PLU deciding. Nothing without one.
    std::optional<base::Decimal> RunningSalePrice(qint64 pluNumber);

    // The fields of the record's sections that the later models keep as the 750 does: the
    // prices ("Price 1" to "Price 5"), kPriceChars digits of cents, never negative (the "Sign"
    // bit makes a price negative), and "Stock", seven digits and a sign, edited in thousandths.
    // Nothing for another field.
    static std::optional<tEcrFieldRange> SectionFieldRange(const QString& field);
    // The section fields above and "Minimum Stock" (as "Stock"), else the fixed part's.
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

protected:
    const sharp750::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    // Characters of one name in the name section.
    int NameChars() const;
    void checkRecordSize() const;
    bool fractional();

    std::optional<bool> m_fractional;
    sharp750::SalePricing m_sale{kSaleListClass};
};

// The PLU program of the 750 machine lists; others find it by this class name.
class tEcrPrgSharp750PLU002 : public tEcrPrgSharp750PLU
{
    KV_OBJECT(tEcrPrgSharp750PLU002, tEcrPrgSharp750PLU)
};

// "PLU Append": every PLU, sent for the register to add to its file.
class tEcrPrgSharp750PluAppend : public tEcrPrgSharp750PLU
{
    KV_OBJECT(tEcrPrgSharp750PluAppend, tEcrPrgSharp750PLU)
public:
    QString GetTableName() const override; // "tEcrPrgSharp750Plu": the same table

protected:
    const sharp750::ProgramSpec& Spec() const override;
};

// "PLU Changes Only": the PLUs changed since the last send of the PLU table by any of the
// three PLU programs (a row is sent when its "DtModified" is later than every LastSnt). The
// link sets LastSnt only when the register has taken the whole send, so a send that failed is
// sent again in full the next time.
class tEcrPrgSharp750PluCO : public tEcrPrgSharp750PluAppend
{
    KV_OBJECT(tEcrPrgSharp750PluCO, tEcrPrgSharp750PluAppend)
public:
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;

    // The time a row must have been changed after to be sent; null when no PLU program was ever
    // sent (every row goes).
    QDateTime ChangedSince() const;

protected:
    const sharp750::ProgramSpec& Spec() const override;
    bool SendsRow(db::Table& Table) override;

private:
    QDateTime m_since;
};

// "PLU Sale": named sale lists with their begin and end, edited only. Their items are a text
// (SaleListText) in "List Items".
class tEcrPrgSharp750PLUSale : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750PLUSale, tEcrPrgSharp750)
public:
    const db::TableDef& tableDef() const override;
    void InitNewTable(db::Table& Table) override; // the lists start empty

    // The sale-list table of every family: "List Num", "List Name", the begin and the end, the
    // items.
    static const db::TableDef& SaleTableDef();

protected:
    const sharp750::ProgramSpec& Spec() const override;
};
