#pragma once

#include "models/common/changes_only.h"
#include "models/common/item_number.h"
#include "models/common/sale_pricing.h"
#include "models/sharp410/tecr_prg_sharp410.h"
#include "models/sharp410/tecr_sharp410.h"

#include <QDateTime>

#include <optional>

class tEcr;

namespace sharp410 {

// The programs over one ROM's PLU table on a machine, by class name: the table itself, its
// append and changes-only sends, and its sale lists. The 420 names its own classes.
struct PluPrograms
{
    const char* plu;
    const char* append;
    const char* changesOnly;
    const char* sale;
};
// Those of the model that owns a program (a 410 unless it is a 420) and of `rom`.
const PluPrograms& PluProgramsOf(const tEcr* owner, Rom rom);

// The item a register's fourteen digits name, as the RCC2A PLU/UPC table keeps it: its code and
// "Type" (a PLU of up to six digits). A start of no known kind keeps the whole number with an
// empty "Type", so no digit is lost.
sharp::ItemNumber PluUpcItem(qint64 digits);

} // namespace sharp410

// "PLU" of an RCC1A register, file 17: a record whose size is the sum of its 16 field widths
// (146 characters by default: widths 6, 16, 0, 12, 32, 0, 8, 0, 36, 36), its fields at fixed
// places in its first 74 characters; what lies past them goes back as the register sent it ("0"
// on a new row). Prices travel as six digits of cents, rounded half-even; a negative price, or
// one of more digits, is refused rather than sent as another. Stock travels in thousandths when
// the machine counts fractions ("Fractional Quantity" set; a blank flag is not set, as the PLU
// reports read it), else in units, the same way both ways. "Amount Entry Type" goes out in three
// bits and is read from two.
//
// While a sale list runs (its begin and end, date and time, both included) the PLU goes out at
// the list's sale price, its "DtModified" moved five minutes past the send (sharp::SalePricing),
// so that the first "PLU Changes Only" after the sale gives the register its regular price. A
// receive stamps its rows a minute before it began.
class tEcrPrgSharp410PLU : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410PLU, tEcrPrgSharp410)
public:
    static constexpr int kFixedChars = 74;

    // A record too short for the fields is refused before one is read or written.
    QString WidthsRefusal() const override;
    void InitFieldWidths() override;
    // "Price 1" (which the codec writes itself) and "Stock Quantity", in their register digits.
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;
    QString GetTableName() const override; // the PLU program's table, for every send of it
    sharp::FramingPolicy Framing() const override;

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    // A row the record cannot hold is refused with its code (and Type, on the RCC2A).
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void BeforeFileToTbl(db::Table& Table) override;
    void EndOfFileToTbl(db::Table& Table) override;
    bool ScalesQuantities() const override { return true; } // "Stock Quantity" follows "Fractional Quantity"
    void AfterFileFromTbl(const QString& workFile) override;
    void SendEnded() override; // the sale-priced PLUs are stamped again from the send's end

protected:
    // Which of the PLU table's sends a class is: the whole table, or rows for the register to add
    // or change (992 characters of records a block at most): every row, or the changes only.
    enum class PluSend { Whole, Append };
    virtual PluSend SendKind() const;
    virtual sharp410::Rom PluRom() const; // RCC1A

    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    bool RecordSizeFollowsWidths() const override; // true
    const tEcrPrgSharp410* WidthsSource() const override; // the machine's PLU program
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

    const sharp410::PluPrograms& Programs() const;
    sharp::SalePricing& Sale();
    // What "Changes Only" of either ROM's table weighs: the sends of the table's three programs
    // and the receives of its PLU program; the PLUs a sale list of today names go as well (their
    // days, not their hours).
    sharp::TransferRule ChangesTransfers() const;
    static sharp::SaleListRule ChangesSaleLists();
    // Characters of the record its fields take: 74 here.
    virtual int FixedChars() const;

private:
    bool fractional();

    std::optional<sharp::SalePricing> m_sale;
    std::optional<bool> m_fractional; // of the transfer in hand
    std::optional<QDateTime> m_receiveStamp;
};

class tEcrPrgSharp420PLU : public tEcrPrgSharp410PLU
{
    KV_OBJECT(tEcrPrgSharp420PLU, tEcrPrgSharp410PLU)
};

// "PLU/UPC" of an RCC2A register: PLUs and bar-coded items in one table, 162 characters by
// default (widths 14, 18, 6, 12, 32, 0, 8, 0, 36, 36), the fields in the first 90. The item
// number is 14 digits of prefix and code (sharp::ItemNumberDigits): a PLU has up to six digits,
// read and sent whole; a number of no known start is kept whole with an empty "Type" and goes
// back as those digits; a "Type" none of the five, or a code too long for its Type, is refused
// with the row's code and Type. Besides the RCC1A's fields it keeps "Rec Delete" and the
// kitchen printer and chit flags.
class tEcrPrgSharp410PLU2A : public tEcrPrgSharp410PLU
{
    KV_OBJECT(tEcrPrgSharp410PLU2A, tEcrPrgSharp410PLU)
public:
    static constexpr int kFixedChars2A = 90;

    void InitFieldWidths() override;

protected:
    sharp410::Rom PluRom() const override; // RCC2A
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
    int FixedChars() const override; // 90
};

class tEcrPrgSharp420PLU2A : public tEcrPrgSharp410PLU2A
{
    KV_OBJECT(tEcrPrgSharp420PLU2A, tEcrPrgSharp410PLU2A)
};

// "PLU Append": the model's PLU table, every row, for the register to add to its file or change
// (sub-command "00").
class tEcrPrgSharp410PLUAppend : public tEcrPrgSharp410PLU
{
    KV_OBJECT(tEcrPrgSharp410PLUAppend, tEcrPrgSharp410PLU)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
protected:
    PluSend SendKind() const override;
    const sharp::ProgramSpec& Spec() const override;
};

// On a 420 RCC1A the append is part of "Send All".
class tEcrPrgSharp420PLUAppend : public tEcrPrgSharp410PLUAppend
{
    KV_OBJECT(tEcrPrgSharp420PLUAppend, tEcrPrgSharp410PLUAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU Changes Only": the rows whose "DtModified" is later than every send of the table ("PLU",
// "PLU Append" and this) and its last receive, and the rows a sale list of today names (its
// days, not its hours); their price is the sale price only while the list runs.
class tEcrPrgSharp410PluCO : public sharp::SaleListChangesOnly<tEcrPrgSharp410PLUAppend>
{
    KV_OBJECT(tEcrPrgSharp410PluCO, tEcrPrgSharp410PLUAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override { return ChangesTransfers(); }
    sharp::SaleListRule SaleLists() const override { return ChangesSaleLists(); }
};

class tEcrPrgSharp420PLUCo : public tEcrPrgSharp410PluCO
{
    KV_OBJECT(tEcrPrgSharp420PLUCo, tEcrPrgSharp410PluCO)
};

// "PLU/UPC Append" and "PLU/UPC Changes Only": the same sends of the RCC2A table.
class tEcrPrgSharp410PLUAppend2A : public tEcrPrgSharp410PLU2A
{
    KV_OBJECT(tEcrPrgSharp410PLUAppend2A, tEcrPrgSharp410PLU2A)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
protected:
    PluSend SendKind() const override;
    const sharp::ProgramSpec& Spec() const override;
};

class tEcrPrgSharp420PLUAppend2A : public tEcrPrgSharp410PLUAppend2A
{
    KV_OBJECT(tEcrPrgSharp420PLUAppend2A, tEcrPrgSharp410PLUAppend2A)
};

class tEcrPrgSharp410PluCO2A : public sharp::SaleListChangesOnly<tEcrPrgSharp410PLUAppend2A>
{
    KV_OBJECT(tEcrPrgSharp410PluCO2A, tEcrPrgSharp410PLUAppend2A)
protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override { return ChangesTransfers(); }
    sharp::SaleListRule SaleLists() const override { return ChangesSaleLists(); }
};

// The 420 shows its RCC2A changes-only send as "PLU Changes Only".
class tEcrPrgSharp420PLUCo2A : public tEcrPrgSharp410PluCO2A
{
    KV_OBJECT(tEcrPrgSharp420PLUCo2A, tEcrPrgSharp410PluCO2A)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU Sale" (RCC1A) and "PLU/UPC Sale" (RCC2A): named, dated sale lists of the PLUs, kept on the
// PC alone (edited, never sent or received), each class in a table of its own. Their items are a
// text (sharp::SaleListText) in "List Items".
class tEcrPrgSharp410PLUSale : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410PLUSale, tEcrPrgSharp410)
public:
    const db::TableDef& tableDef() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};

class tEcrPrgSharp420PLUSale : public tEcrPrgSharp410PLUSale
{
    KV_OBJECT(tEcrPrgSharp420PLUSale, tEcrPrgSharp410PLUSale)
};

class tEcrPrgSharp410PLUSale2A : public tEcrPrgSharp410PLUSale
{
    KV_OBJECT(tEcrPrgSharp410PLUSale2A, tEcrPrgSharp410PLUSale)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

class tEcrPrgSharp420PLUSale2A : public tEcrPrgSharp410PLUSale2A
{
    KV_OBJECT(tEcrPrgSharp420PLUSale2A, tEcrPrgSharp410PLUSale2A)
};
