#pragma once

#include "models/common/item_number.h"
#include "models/common/pattern_plu_table.h"
#include "models/sharp3300/plu_table.h"

#include <QString>
#include <QStringList>

#include <optional>

// The PLU/UPC file of the 600 (and of the 700, which lists it): the 3300's PLU codec with the
// 600's record, framed as every 600 table (tEcrPrgSharp600::Policy). The register states the
// width of each of its 80 fields; the pattern "F4000800100000000000" asks for fields 1, 2, 3, 4,
// 6, 21 and 36 (and field 0, always there), and the record is those fields one after another:
//
//   fixed part (fields 0 to 2)   104 characters: the item number with its kind, department,
//                                 flags, table numbers, groups
//   prices (field 3)              6 characters each, up to six
//   names (field 4)               up to 32 characters: one name that wide; wider: six names
//   stock (field 6)               16 characters, or none
//   CVM character                 one byte, right after the stock whatever width field 21 has
//   kitchen-printer texts (36)    24 characters each: one text at 24, six at 144, or none
//
// Neither the CVM character nor a text is read or written past the record's end.
//
// The item number is 14 digits whose leading digits give its kind ("Type"): nine zeros and a
// five-digit PLU, 1 and an EAN-13, 200000 and an EAN-8, 50 and a UPC-A, 60000000 and a UPC-E.
// A number of another start is kept whole (14 digits) with no Type, and such a row, or one whose
// number is too long for its Type, is refused by a send rather than sent short of digits.
//
// A row the encoder cannot write (no Type, a number too long for it, a value too large for its
// bits in one of the checked groups: program flags, tare, price shift, link, print station) fails
// the send before anything goes, every such row named in the one failure text.
class tEcrPrgSharp600PLU : public sharp::PatternPluTable<tEcrPrgSharp3300PLU>
{
    KV_OBJECT(tEcrPrgSharp600PLU, tEcrPrgSharp3300PLU)
public:
    static constexpr int kFixedChars600 = 104;

    sharp::FramingPolicy Framing() const override; // tEcrPrgSharp600::Policy()

    Programs PluPrograms() const override;
    AreaForm Areas() const override; // 104, six prices, six names, the CVM character

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;

    // One row: PLU 1 of Type "PLU", named "PLU0001", entry type 2, a zero first price allowed,
    // kitchen-printer texts "PL00001", every other value 0 or off.
    void InitNewTable(db::Table& Table) override;

    // The item number's routines (sharp::ItemNumberDigits, ItemNumberText, SplitItemNumber),
    // as the 600's tables and reports name them.
    static qint64 ItemDigits(qint64 number, const QString& type);
    static QString ItemText(qint64 number, const QString& type);
    using ItemCode = sharp::ItemNumber;
    static std::optional<ItemCode> SplitItemCode(qint64 digits, int pluDigits = 5);

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    MinimumStockForm MinimumStock() override; // tenths, unsigned
    // The stock 0 or 16, the texts 0, 24 or 144.
    void MoreWidthFaults(QStringList& faults) const override;

    // Whether rows the encoder cannot write are gathered and refused together (the PLU file),
    // or end the send at the first as any record does (the dynamic UPC file).
    virtual bool ChecksRowsFirst() const;

    static std::vector<sharp::RecordField> RecordFields600();

private:
    // What keeps the current row from being written, in the messages a user reads.
    QStringList refusalsOf(db::Table& Table) const;

    QStringList m_refusals;
};

// "PLU/UPC Append": the PLU file sent for the register to add to its own, under job 5200; it
// stands for the PLU file when all programs are sent. A row on a sale list goes once.
class tEcrPrgSharp600PLUAppend : public tEcrPrgSharp600PLU
{
    KV_OBJECT(tEcrPrgSharp600PLUAppend, tEcrPrgSharp600PLU)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // "tEcrPrgSharp600Plu": the PLU/UPC program's table

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU/UPC Changes Only": the rows changed since the table last went to or came from the
// register (sends of "PLU/UPC", "PLU/UPC Append" and this, receives of "PLU/UPC"), and the rows
// a sale list running now names. The link sets the last-sent time only when the register has
// taken the whole send, so a send that failed is sent again in full the next time.
class tEcrPrgSharp600PluCO : public sharp::PatternPluChangesOnly<tEcrPrgSharp600PLUAppend>
{
    KV_OBJECT(tEcrPrgSharp600PluCO, tEcrPrgSharp600PLUAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU Sale": named sale lists with their begin and end, edited only. An item of a list takes
// five lines: the PLU number, its descriptor, its regular and sale price, and the quantity
// ("Base Qty") it sells at while the list runs.
class tEcrPrgSharp600PluSale : public tEcrPrgSharp3300PLUSale
{
    KV_OBJECT(tEcrPrgSharp600PluSale, tEcrPrgSharp3300PLUSale)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Dynamic UPC": the register's second item file (file 50), of the PLU file's record, asked for
// without a pattern (the register sends every field it has) and sent with the widths of fields 0
// to 7 (no CVM character, no kitchen-printer texts). Its sale lists are "Dynamic UPC Sale"; a
// row sent at a sale price is stamped in this table. A row it cannot write ends the send as any
// record does.
class tEcrPrgSharp600DynUpc : public tEcrPrgSharp600PLU
{
    KV_OBJECT(tEcrPrgSharp600DynUpc, tEcrPrgSharp600PLU)
public:
    QByteArray GetPtrnStr() const override; // none
    Programs PluPrograms() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override; // without the "LinkDept" index
    bool ChecksRowsFirst() const override;              // false
};

// "Dynamic UPC Sale": the dynamic UPC file's sale lists, four lines an item (no quantity).
class tEcrPrgSharp600DynUPCSale : public tEcrPrgSharp3300PLUSale
{
    KV_OBJECT(tEcrPrgSharp600DynUPCSale, tEcrPrgSharp3300PLUSale)
protected:
    const sharp::ProgramSpec& Spec() const override;
};
