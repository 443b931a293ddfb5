#pragma once

#include "core/model/sharp/alloc_header.h"
#include "core/model/sharp/block_framing.h"
#include "core/model/tecr_rpt.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>

class tEcrSharp;
namespace db {
class Bookmark;
}

// What a report's consolidation and job ask of the register beyond its model's rules: the items
// of an ingredient stock, of a PLU report of four-digit or of long codes, of a GLU report.
enum class SharpReportJob : quint8 { Other, IngredientStock, FourDigitPlu, LongCodePlu, Glu };

// How the link asks the register for a report: by the report command with the report's code, or
// by the fixed request of a T-LOG or of a key capture log (whose T-LOG's job is a fixed text too).
enum class SharpReportRequest : quint8 { Command, TLog, KeyCapture };

// The base of every Sharp report class. Reports are only decoded, so the hex-text decoders
// replace those of tEcrFnct (the encoders stay the plain ones). It reads the file-allocation
// header of a report's first block, writes the poll's row of "AllPolls.DB", and turns the
// following blocks into rows of the report table tagged with the poll's "Poll Id".
class tEcrRptSharp : public tEcrRpt
{
    KV_OBJECT(tEcrRptSharp, tEcrRpt)
public:
    // The option form every Sharp report names unless its class names another.
    static constexpr const char* kOptionFormClass = "TfmEcrRptOptSharp";

    tEcrRptSharp();
    ~tEcrRptSharp() override;

    // --- File-allocation header of the report, as read from its first block -------------------
    qint16 FileNum() const { return m_fileNum; }
    qint16 TableNum() const { return m_tableNum; }
    qint16 Records() const { return m_records; }
    qint16 FirstBlk() const { return m_firstBlk; }
    qint16 MaxBlk() const { return m_maxBlk; }
    // Field widths in characters (twice the byte widths the register states), index 0..79;
    // std::out_of_range for another index. The record decoders take their widths from here.
    qint16 FieldLen(int index) const;
    void SetFieldLen(int index, qint16 value);
    // All 80 widths added up: the record of a report that takes every field.
    qint32 FieldLenSum() const;
    // The first `count` widths (0..80) added up; a decoder asks it once a record.
    qint32 FieldLenSum(int count) const;
    // Reads the header from a block, with as many field widths as Framing() states. A value the
    // 16-bit fields cannot hold (more than 32767 records) raises EValueOutOfRange and leaves the
    // header as it was.
    void ReadAllocHeader(const QByteArray& Buf);

    // The model this report belongs to; EInvalidObjectType when its owner is no Sharp model.
    const tEcrSharp& SharpOwner() const;

    // --- What a Sharp report class states ------------------------------------------------------
    // How the report's received blocks are framed: where records start and how much longer a
    // block is than its records. The Sharp helper's defaults here.
    virtual sharp::FramingPolicy Framing() const;
    QString GetOptFrmClass() const override; // kOptionFormClass
    virtual qint32 GetBlkAdnlBytes() const;  // characters of a block besides its records: 0
    virtual qint32 GetRecOffset() const;     // extra offset of the first record: 0
    // BlockChars() div the record size; 0 for a record size of 0.
    virtual qint32 GetMaxRecsInBlk() const;
    // The same, asked once a block while BufToTbl decodes one: decoders number every record by it.
    qint32 MaxRecsInBlk() const { return m_blockMaxRecs > 0 ? m_blockMaxRecs : GetMaxRecsInBlk(); }
    // The characters of records a block carries: the owning model's BlkMaxBytes, unless the
    // family's blocks have a size of their own.
    virtual qint32 BlockChars() const;
    // Texts of the report request: the register job code, further texts, and the 12-character
    // parameter string (GetCode3). All empty here.
    virtual QByteArray GetRjeCode() const;
    virtual QByteArray GetCode1() const;
    virtual QByteArray GetCode2() const;
    virtual QByteArray GetCode3() const;
    virtual QByteArray GetCode4() const;
    // Whether the report is read only when the programs the link reads before it (grand totals,
    // Z counters) came: false here, so a report goes on without them.
    virtual bool NeedsProgramsReadBefore() const;
    // Why the report is not to be read with its options as they stand (a choice the register
    // would answer with another report than the one asked for); the link says it and reads
    // nothing. Empty here: every choice is read.
    virtual QString OptionsRefusal() const;
    // What the report's consolidation and job ask for beyond the model's rules: Other here.
    virtual SharpReportJob JobKind() const;
    // How the link asks for the report, and runs a T-LOG's job: the report command here.
    virtual SharpReportRequest RequestKind() const;
    // Whether the report lists the register's PLUs, so that its consolidation gathers the items
    // of the model's PLU range (SharpLinkRules::pluConsolidationRange); false here.
    virtual bool ConsolidatesPluRange() const;
    // Whether the report is always asked for as the stand-alone register's, whatever registers
    // option 7 chooses (a server's report, the 600's and 700's PLU reports); false here.
    virtual bool AlwaysStandAlone() const;
    // Whether the report's poll is completed by the model's grand totals (the transactions
    // reports): the link reads them before the report (the consolidated ones on an in-line
    // system), and the consolidated ones before the session's next report. False here.
    virtual bool NeedsGrandTotals() const;
    // Whether the link, on an in-line system, reads the consolidated grand totals right after
    // the report, so that a poll waiting for them is completed even when it ends the session.
    // False here: they are read when the session's next report starts.
    virtual bool ReadsConsolidatedTotalsAfter() const;
    // Whether the decoder scales quantities by the system parameters' "Fractional Quantity" as
    // the register holds it (RegisterSettings): the link then reads the system parameters before
    // the report where that is unknown (tEcrSharp::SrvToRead). False here.
    virtual bool ScalesQuantities() const;
    // The request note of the register's "Fractional Quantity" as it counted when the report was
    // read: "True", "False", or empty for a blank flag (NoteOfFlag), so that an import of the
    // kept file decodes as the register counted then.
    static constexpr const char* kRegisterFractionalNote = "Register Fractional Quantity";
    static QString NoteOfFlag(const QVariant& flag);

    // Stores one received block (BlkNum() from 1, BlkLen() characters). Block 1: the header is
    // read, the poll's "AllPolls.DB" row written (BufToAllPoll) and one row holding only the
    // "Poll Id" inserted. A later block whose third character is "/" is a further header, read
    // again. Any other block holds records from character 10 + GetRecOffset(): the first record
    // of block 2 fills the row of block 1, every other record gets a row of its own. A record
    // whose key the poll already holds is left out and noted for the import's progress text.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    // Writes the poll's "AllPolls.DB" row and sets PollId: now as poll and register date, "Z" or
    // "X" by option 5, "AREA 2" or "AREA 1" by option 1, Z counter 0. The model report bases
    // replace it; Table and Buf are theirs to read.
    virtual void BufToAllPoll(db::Table& Table, const QByteArray& Buf);
    // Whether record RecIndex of the block being decoded gives a row; true here. A record that
    // gives none is passed over, and when it is the poll's first record the row block 1
    // inserted goes with it, so no row holds only the poll's number.
    virtual bool RecordGivesRow(int RecIndex) const;
    // Whether the poll's first record fills the row block 1 inserted (true here); a report
    // that answers false leaves that row, with only the poll's number, in the table and gives
    // the first record a row of its own.
    virtual bool FirstRecordFillsHeaderRow() const;

    // --- Hex-text decoders (as the program base's; 255 stays 255 in text) ---------------------
    qint64 BcdNumFromBuf(const QByteArray& Buf, int Pos, int Len, bool Signed) const override;
    virtual qint64 BinNumFromBuf(const QByteArray& Buf, int Pos, int Len) const;
    qint32 BitsFromBuf(const QByteArray& Buf, int Pos, int FirstBit, int Count) const override;
    bool BoolFromBuf(const QByteArray& Buf, int Pos, int Bit) const override;
    QByteArray StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const override;
    // StrFromBuf up to its first code-0 character, through the windows-1252 table.
    QString TextFromBuf(const QByteArray& Buf, int Pos, int Len) const;

private:
    // Deletes the row block 1 inserted, when it is still there.
    void dropFirstRow(db::Table& Table);

    qint16 m_fileNum = 0;
    qint16 m_tableNum = 0;
    qint16 m_records = 0;
    qint16 m_firstBlk = 0;
    qint16 m_maxBlk = 0;
    std::array<qint16, sharp::kMaxAllocFieldCount> m_fieldLen{};
    // Their sum, kept with them: a decoder asks for the record size on every record.
    qint32 m_fieldLenSum = 0;
    // The row block 1 inserted, which the first record of block 2 fills.
    std::unique_ptr<db::Bookmark> m_firstRow;
    // GetMaxRecsInBlk of the block BufToTbl is decoding; 0 outside it.
    qint32 m_blockMaxRecs = 0;
};
