#pragma once

#include "models/common/pattern_plu_table.h"
#include "models/sharp3300/plu_table.h"
#include "models/sharp520/received_records.h"

// The PLU/UPC file of the 520 and 530 (file 17): the 3300's PLU codec with the 520's record,
// framed as every 520 table (tEcrPrgSharp520::Policy). The register states the width of each of
// its 80 fields; the pattern "F4000800100000000000" asks for fields 1, 2, 3, 4, 6, 21 and 36 (and
// field 0, always there), and the record is those fields one after another:
//
//   fixed part (fields 0 to 2)   50 characters: the item number with its kind, department,
//                                 flags, table and group numbers
//   prices (field 3)              6 characters each, up to six
//   names (field 4)               up to 32 characters: one name that wide; wider: six names
//   stock (field 6)               8 characters when the field is 8 (16 on the dynamic UPC file)
//   CVM character                 one byte, right after the stock whatever width field 21 has
//   kitchen-printer texts (36)    24 characters each: one text at 24, six at 144, or none
//
// The item number is 14 digits whose leading digits give its kind ("Type", sharp::ItemNumberDigits);
// a row of no known Type, or whose number is too long for it, fails the send before anything
// goes rather than reach the register as another item. "Index" numbers the rows of a receive
// from 1 across its blocks.
//
// While a sale list runs, the first price sent is the list's sale price (the sale pricing the
// families share); the row's "DtModified" then moves five minutes past the send, so that the
// first "changes only" send after the sale sends its regular price again. A receive stamps every
// row a minute before the receive.
class tEcrPrgSharp520PLU : public sharp::PatternPluTable<tEcrPrgSharp3300PLU>
{
    KV_OBJECT(tEcrPrgSharp520PLU, tEcrPrgSharp3300PLU)
public:
    static constexpr int kFixedChars520 = 50;

    sharp::FramingPolicy Framing() const override; // tEcrPrgSharp520::Policy()
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;

    Programs PluPrograms() const override;
    AreaForm Areas() const override; // 50, six prices and names, stock of 8, the CVM character

    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    // One row: PLU 1 of Type "PLU", "Index" 1, named "PLU0001"; every other field empty.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // "Index": the record's place in the receive; the item number as every pattern PLU file.
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    sharp520::ReceivedRecords m_records;
    qint64 m_receivedRecord = 0; // the number of the record being received
};

// "PLU/UPC Append": the PLU file sent for the register to add to its own. A PLU on a sale list
// running now goes twice, one record after the other; a block ends before a PLU whose two
// records do not both fit it.
class tEcrPrgSharp520PLUAppend : public tEcrPrgSharp520PLU
{
    KV_OBJECT(tEcrPrgSharp520PLUAppend, tEcrPrgSharp520PLU)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // "tEcrPrgSharp520Plu": the PLU/UPC program's table

protected:
    const sharp::ProgramSpec& Spec() const override;
    qint32 SendRecordsOfRow(db::Table& Table) override;
};

// "PLU/UPC Changes Only": the rows changed since the table last went to or came from the
// register (sends of "PLU/UPC", "PLU/UPC Append" and this, receives of "PLU/UPC"), and the rows
// a sale list running now names, each once.
class tEcrPrgSharp520PluCO : public sharp::PatternPluChangesOnly<tEcrPrgSharp520PLUAppend>
{
    KV_OBJECT(tEcrPrgSharp520PluCO, tEcrPrgSharp520PLUAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
    qint32 SendRecordsOfRow(db::Table& Table) override; // 1
};

// "PLU Sale": named sale lists with their begin and end, edited only; four lines an item.
class tEcrPrgSharp520PluSale : public tEcrPrgSharp3300PLUSale
{
    KV_OBJECT(tEcrPrgSharp520PluSale, tEcrPrgSharp3300PLUSale)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Dynamic UPC": the register's second item file (file 50), of the PLU file's fields, asked for
// without a pattern (the register sends every field it has) and sent with every width of its
// allocation row, so that a receive and a send carry the same record. Its stock lies in a field
// 6 of 16 characters (the stock's 8 first, the CVM character right after); its sale lists are
// "Dynamic UPC Sale", and a row sent at a sale price is stamped in this table, never in the
// PLU/UPC table.
class tEcrPrgSharp520DynUpc : public tEcrPrgSharp520PLU
{
    KV_OBJECT(tEcrPrgSharp520DynUpc, tEcrPrgSharp520PLU)
public:
    QString GetTableName() const override;    // "tEcrPrgSharp520DynUPC"
    QByteArray GetPtrnStr() const override;   // none
    bool HdrIncludesAllFields() const override; // true: every width of the allocation row
    Programs PluPrograms() const override;
    AreaForm Areas() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Dynamic UPC Sale": the dynamic UPC file's sale lists, four lines an item.
class tEcrPrgSharp520DynUPCSale : public tEcrPrgSharp3300PLUSale
{
    KV_OBJECT(tEcrPrgSharp520DynUPCSale, tEcrPrgSharp3300PLUSale)
protected:
    const sharp::ProgramSpec& Spec() const override;
};
