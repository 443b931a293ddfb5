#pragma once

#include "core/model/sharp/alloc_header.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace db {
class Table;
}
class tEcrPrgSharp;

// The framing of a Sharp programming-table transfer, shared by every Sharp family: the
// "/HDR1/" header block that opens a send, data blocks of whole records behind a short head,
// received blocks back into rows, and the blank blocks a new table is filled from. What differs
// from family to family is a policy; no family writes framing code of its own.
//
// A block is text, two hexadecimal characters a register byte; positions count characters.
namespace sharp {

// How one family frames its blocks.
struct FramingPolicy
{
    // Characters of records one send block carries; the records a block takes are this div the
    // record size, lowered to the program's GetMaxRecsInBlk.
    int sendBlockChars = 0;
    // Field widths the family's allocation entries state (kAllocFieldCount, or 80 on the 600's
    // generation): the widths a header block is read with and a send loads from its row.
    int allocWidths = kAllocFieldCount;
    // The send header: "/HDR1/", the program code at 6, table number at 8, records at 10, first
    // and last block at 20 and 22, then the byte widths of fields 0 to headerWidths - 1 from 24;
    // the width of field 20 at field20Pos for the tables that carry it (0: no family table does).
    int headerWidths = 7;
    int field20Pos = 64;
    // The 600's generation lets the table say which widths its header states: a table with a
    // pattern (GetPtrnStr) states field 0 and the fields the pattern's bits name, every other
    // width 0; one that states all (HdrIncludesAllFields) the whole row; any other its first
    // headerWidths, the widths past them cleared. A table's record is sized from the widths it
    // keeps, so they are the ones the register expects.
    bool tableChoosesWidths = false;
    // With tableChoosesWidths, a table without a pattern whose header carries field 20 keeps
    // that width too (the 700's PLU tables, whose records are sized with it); else it is cleared
    // with the others past headerWidths.
    bool keepsField20 = false;
    // Where the records of a send block start behind its head (count and last-block mark), and
    // of a received block behind its STX and sequence digit too; a received block is
    // receivedBlockExtra characters longer than its records (plus the setting-file extra).
    int sendRecordStart = 8;
    int receivedRecordStart = 10;
    int receivedBlockExtra = 13;
    // Every model of the family lists a file-allocation program: a send from a model without
    // one is refused, never framed from widths nobody read.
    bool requiresAllocationProgram = false;
    // A family whose registers keep no file allocation the PC reads: the send header states the
    // table number, record count and widths the program holds (its own defaults, or those the
    // register's last header gave) instead of an allocation row's.
    bool headerFromProgram = false;
    // The text a failure to encode the records of a block is reported with (the encoder's own
    // reason follows it); empty: the encoder's own text alone.
    QString conversionFailure;
    // The characters of the send header; 0: the model's GetNumOfHeaderBytes.
    int headerChars = 0;
    // The hexadecimal characters of a setting-file block's byte count. The byte offset and the
    // count share the head's first 6 characters (and the model's extra head characters): the
    // offset takes what the count leaves.
    int settingCountChars = 2;
};

// Program codes from here up are the register's setting files, framed with a byte offset and a
// byte count instead of a record count.
inline constexpr qint32 kFirstSettingCode = 192;
// The header block's mark.
inline constexpr char kHeaderMark[] = "/HDR1/";

// Whether a received block is a file-allocation header block ("/HDR1/" behind STX and the
// sequence digit): its third character is "/".
bool IsHeaderBlock(const QByteArray& Buf);

// Records a send block takes: sendBlockChars div recSize, lowered to maxRecs, and for a setting
// file to what its byte count can state. EFieldLayout (naming `table`) when the
// record size is 0 or not one record fits.
qint32 RecordsPerSendBlock(const FramingPolicy& policy, qint32 recSize, qint32 maxRecs, bool settingFile,
                           const QString& table);

// The send state of one program: which block comes next and how many record bytes the
// setting-file blocks before it carried. Each Sharp program base holds one and forwards its
// transfer operations here with its family's policy.
class BlockFraming
{
public:
    // Writes the send header of `prg` into Buf (the owner's GetNumOfHeaderBytes characters) and
    // answers its length. Numbers and widths come from the owner's file-allocation row of the
    // program code; a code below kFirstSettingCode without one is refused: "Save the file
    // allocations from the register first" while the allocation table holds no row, else "The
    // register has no file allocated for <program>: ..." naming the file.
    static qint32 WriteSendHeader(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf);
    // The header block first (BlkNum 0), then data blocks of whole records; BlkLen 0 at the end.
    void BufFromTbl(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf, qint32& BlkNum,
                    qint32& BlkLen, db::Table& Table);
    // Block 1: the register's allocation header (it sets FieldLen). Blocks from the program's
    // first data block on: one row per record.
    static void BufToTbl(tEcrPrgSharp& prg, const FramingPolicy& policy, db::Table& Table, const QByteArray& Buf);
    // GetNumOfRecs rows decoded from blank ("0") records, in blocks as the register sends them.
    static void InitNewTable(tEcrPrgSharp& prg, const FramingPolicy& policy, db::Table& Table);
    // The record characters of a received block of Len characters: its head, check and CR, and
    // for a setting file the owner's RAMFileExtraBytes, taken off.
    static qint32 ReceivedRecordChars(const tEcrPrgSharp& prg, const FramingPolicy& policy, qint32 Len);
    // Characters a setting-file block carries in its head besides those of a plain block: the
    // owner's RAMFileExtraBytes for a setting file, else 0.
    static qint32 ExtraHeadChars(const tEcrPrgSharp& prg);
    // Writes the head of a setting-file data block at the start of Buf: where its bytes go in
    // the register's file (byteOffset), how many it carries and whether it is the last block.
    static void WriteSettingHead(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf,
                                 qint64 byteOffset, qint64 bytes, bool lastBlock);

private:
    void writeDataBlock(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf, qint32& BlkNum,
                        qint32& BlkLen, db::Table& Table);

    enum class SendPhase { Header, FirstRows, Rows };
    SendPhase m_sendPhase = SendPhase::Header;
    bool m_rowsLeft = false;
    qint64 m_bytesSent = 0; // record bytes of the setting-file blocks built so far in this send
};

} // namespace sharp
