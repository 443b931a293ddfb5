#pragma once

#include "core/model/sharp/alloc_header.h"
#include "core/model/tecr_prg.h"

#include <QByteArray>
#include <QString>

#include <array>

class tEcrSharp;
namespace db {
class Table;
}
namespace sharp {
class BlockFraming;
}

// The base of every Sharp programming-table class. A Sharp register sends and receives its
// records as text (two hexadecimal characters a byte, decimal numbers as digit characters), so
// the buffer codecs every record encoder and decoder calls are replaced here by the hex-text
// ones. Values a field cannot hold are refused with EValueOutOfRange, never cut; a field outside
// the block buffer or a faulty bit group raises EFieldLayout.
//
// It also keeps the file-allocation header of the table: the register file's numbers and field
// widths, read from the model's file-allocation program before a send (LoadAllocHeader) or from
// the register's header block on a receive (ReadAllocHeader).
class tEcrPrgSharp : public tEcrPrg
{
    KV_OBJECT(tEcrPrgSharp, tEcrPrg)
public:
    tEcrPrgSharp();
    ~tEcrPrgSharp() override;

    // --- File-allocation header ----------------------------------------------------------------
    qint32 FileNum() const { return m_fileNum; }
    void SetFileNum(qint32 value) { m_fileNum = value; }
    qint32 TableNum() const { return m_tableNum; }
    void SetTableNum(qint32 value) { m_tableNum = value; }
    qint32 Records() const { return m_records; }
    void SetRecords(qint32 value) { m_records = value; }
    qint32 FirstBlk() const { return m_firstBlk; }
    void SetFirstBlk(qint32 value) { m_firstBlk = value; }
    qint32 MaxBlk() const { return m_maxBlk; }
    void SetMaxBlk(qint32 value) { m_maxBlk = value; }
    // Field widths in characters (twice the byte widths the register states), index 0..79;
    // std::out_of_range for another index.
    qint32 FieldLen(int index) const;
    void SetFieldLen(int index, qint32 value);
    // The widths of fields `first` to `end` - 1 added up: the record of a register that states
    // each field's width in the transfer.
    qint32 WidthsOf(int first, int end) const;

    // Fills the header from the row of the model's file-allocation program (GetFileAllocPrgName)
    // whose "File Number" is fileNumber: numbers as stored, the first `widths` field widths
    // doubled, the others 0. False, the header unchanged, when the model has no such program or
    // its table no such row.
    bool LoadAllocHeader(qint32 fileNumber, int widths = sharp::kAllocFieldCount);
    // Fills the header from the register's file-allocation header block, which states `widths`
    // field widths.
    void ReadAllocHeader(const QByteArray& Buf, int widths = sharp::kAllocFieldCount);

    // The model this program belongs to; EInvalidObjectType when its owner is no Sharp model.
    const tEcrSharp& SharpOwner() const;

    // --- What a Sharp program class states -------------------------------------------------------
    // The register job code broadcast after a send: four digits; empty here.
    QByteArray GetPrgRjeCode() const override;
    // The pattern sent with the receive request; empty here.
    virtual QByteArray GetPtrnStr() const;
    // BlockChars() div the record size; 0 for a record size of 0.
    qint32 GetMaxRecsInBlk() const override;
    // The characters of records a block carries: the owning model's BlkMaxBytes, unless the
    // family's blocks have a size of their own.
    virtual qint32 BlockChars() const;
    // Send blocks are text: cleared to the hex digit "0" (a zero byte is no digit).
    char SendBufferFill() const override { return '0'; }
    // Whether a send adds to the register's table and changes its rows instead of replacing it
    // (the append programs and the changes-only sends on them); false here.
    virtual bool SendAddsRows() const;
    // Whether the rows sent refer to the customer sales table, which a model whose rules name
    // it (SharpLinkRules::customerPresetPrerequisite) sends in full first; false here.
    virtual bool RefersToCustomerSales() const;
    // Whether the send header carries the width of field 20 (the tables whose records hold a
    // field of that width); false here.
    virtual bool HdrIncludesField20() const;
    // Whether the send header states every field width of the allocation row, where the
    // family's header otherwise states its first few (or those its pattern names); false here.
    virtual bool HdrIncludesAllFields() const;
    // Whether the record size follows the register's allocation of the file (FieldLen): such a
    // table is not sent without its allocation row. False here.
    virtual bool RecordSizeFollowsAllocation() const;
    // Whether the codecs scale the table's quantities (stock) by the system parameters'
    // "Fractional Quantity" as the register holds it (RegisterSettings): a receive or send then
    // reads the system parameters first where that is unknown (tEcrSharp::SrvToRead), and is
    // refused, the table and the register keeping their rows, when the register does not give
    // them. False here.
    virtual bool ScalesQuantities() const { return false; }
    // Why the record cannot be laid out under the widths in FieldLen, for a table whose codec
    // places its fields by them; empty when it can (here, always). A send or receive with such
    // widths is refused before any record is read or written.
    virtual QString WidthsRefusal() const;

    // --- Hex-text codecs ---------------------------------------------------------------------
    // Decimal digit characters; when Signed the last character is the sign ("B" or "D"
    // negative, "0" written for a value >= 0).
    qint64 BcdNumFromBuf(const QByteArray& Buf, int Pos, int Len, bool Signed) const override;
    void BcdNumToBuf(QByteArray& Buf, int Pos, int Len, bool Signed, qint64 Value) const override;
    // Hexadecimal characters, most significant first. Len 1 holds 0..15; an even Len holds
    // Len/2 bytes, at most 2147483647.
    virtual qint64 BinNumFromBuf(const QByteArray& Buf, int Pos, int Len) const;
    virtual void BinNumToBuf(QByteArray& Buf, int Pos, int Len, qint64 Value) const;
    // Bit groups of the byte written as two hexadecimal characters at Pos (bit 0 the lowest);
    // FirstBit + Count at most 8. A write keeps the bits outside the group.
    qint32 BitsFromBuf(const QByteArray& Buf, int Pos, int FirstBit, int Count) const override;
    void BitsToBuf(QByteArray& Buf, int Pos, int FirstBit, int Count, qint32 Value) const override;
    bool BoolFromBuf(const QByteArray& Buf, int Pos, int Bit) const override;
    void BoolToBuf(QByteArray& Buf, int Pos, int Bit, bool Value) const override;
    // Len/2 characters of Len hexadecimal characters, code-0 characters kept; 253 reads as "~"
    // and 255 as the grave accent. Every program reads text so (TextFromBuf decodes it alike).
    QByteArray StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const final;
    // The field filled with "0" characters, then as much of S as fits, "~" as FD and the grave
    // accent as FF.
    void StrToBuf(QByteArray& Buf, int Pos, int Len, const QByteArray& S) const override;

    // Register text as a table shows it: StrFromBuf up to its first code-0 character, through
    // the windows-1252 table; and back (a character the code page lacks is sent as "?").
    QString TextFromBuf(const QByteArray& Buf, int Pos, int Len) const;
    void TextToBuf(QByteArray& Buf, int Pos, int Len, const QString& Text) const;

protected:
    // Whether a send carries the current row: every row here. A "changes only" class sends only
    // the rows changed since the last send; its blocks may then hold fewer records, even none.
    virtual bool SendsRow(db::Table& Table);
    // Records a send writes for each row, one after another (BufFromRec is called that many
    // times, RecIndex counting on); 1 here. A row's records never part across two blocks.
    virtual qint32 SendRecordsPerRow() const;
    // Records the send writes for the current row, where a row may take more than others (a PLU
    // sent twice while on sale); SendRecordsPerRow() here. A block ends before a row whose
    // records do not all fit it.
    virtual qint32 SendRecordsOfRow(db::Table& Table);

private:
    friend class sharp::BlockFraming;
    void setAllocHeader(const sharp::AllocEntry& entry);

    qint32 m_fileNum = 0;
    qint32 m_tableNum = 0;
    qint32 m_records = 0;
    qint32 m_firstBlk = 0;
    qint32 m_maxBlk = 0;
    std::array<qint32, sharp::kMaxAllocFieldCount> m_fieldLen{};
    // WidthsOf's last answer, asked for every record (a record's size): kept until a width changes.
    struct Widths
    {
        int first = -1;
        int end = -1;
        qint32 sum = 0;
    };
    mutable Widths m_lastWidths;
};
