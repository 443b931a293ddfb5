#include "core/model/sharp/block_framing.h"

#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/hex_text.h"
#include "core/model/sharp/row_naming.h"
#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "platform/db/table.h"

#include <algorithm>
#include <cctype>

namespace sharp {

namespace {

// The field whose width a header may carry at FramingPolicy::field20Pos.
constexpr int kField20 = 20;

// The characters the header's fields reach: the widths from 24, and field 20's width where the
// family's tables may carry it.
qint32 shortestHeader(const FramingPolicy& policy)
{
    const qint32 widthsEnd = 24 + 2 * policy.headerWidths;
    return policy.field20Pos > 0 ? std::max(widthsEnd, policy.field20Pos + 2) : widthsEnd;
}

// Why a file below the setting files has no allocation row to send by. Allocations never saved
// are saved first; saved ones without the file mean the register keeps no such file, which
// saving them again does not mend.
QString noAllocationRowText(const tEcrPrgSharp& prg, qint32 fileNumber)
{
    if (!tEcrPrgSharpFileAlloc::SavedIn(prg.Owner(), prg.SharpOwner().GetFileAllocPrgName()))
        return QStringLiteral("Save the file allocations from the register first");
    return QStringLiteral("The register has no file allocated for %1: the file allocations saved from it "
                          "have no row for file %2")
        .arg(prg.GetPrgName())
        .arg(fileNumber);
}

// A record its codec cannot place under the widths just taken is never read or written.
void checkWidths(const tEcrPrgSharp& prg)
{
    const QString refusal = prg.WidthsRefusal();
    if (!refusal.isEmpty())
        throw EFieldLayout(refusal);
}

// Keeps the widths of field 0 and of the fields `pattern` names, one hexadecimal digit for four
// fields from field 1 (its bits 8, 4, 2, 1 in turn), and clears the other widths the pattern
// reaches. A pattern that names a field past the allocation's last is refused: the register has
// no width to give it.
void keepPatternWidths(tEcrPrgSharp& prg, const QByteArray& pattern, int allocWidths)
{
    for (int c = 0; c < pattern.size(); ++c) {
        if (!std::isxdigit(static_cast<unsigned char>(pattern.at(c))))
            throw EFieldLayout(QStringLiteral("The pattern of %1 holds \"%2\", no hexadecimal digit")
                                   .arg(prg.GetPrgName(), QString::fromLatin1(pattern.mid(c, 1))));
        const int digit = HexDigitValue(char(std::toupper(static_cast<unsigned char>(pattern.at(c)))));
        for (int bit = 0; bit < 4; ++bit) {
            const int field = 4 * c + bit + 1;
            const bool named = (digit & (8 >> bit)) != 0;
            if (field >= allocWidths) {
                if (named)
                    throw EFieldLayout(QStringLiteral("The pattern of %1 names field %2; the register's fields end at %3")
                                           .arg(prg.GetPrgName())
                                           .arg(field)
                                           .arg(allocWidths - 1));
                continue;
            }
            if (!named)
                prg.SetFieldLen(field, 0);
        }
    }
}

// How many widths the send header of `prg` states, its FieldLen made to match.
int headerWidthsOf(tEcrPrgSharp& prg, const FramingPolicy& policy)
{
    if (!policy.tableChoosesWidths)
        return policy.headerWidths;
    const QByteArray pattern = prg.GetPtrnStr();
    if (!pattern.isEmpty()) {
        keepPatternWidths(prg, pattern, policy.allocWidths);
        return policy.allocWidths;
    }
    if (prg.HdrIncludesAllFields())
        return policy.allocWidths;
    const bool keeps20 = policy.keepsField20 && prg.HdrIncludesField20();
    for (int k = policy.headerWidths; k < kMaxAllocFieldCount; ++k)
        if (!(keeps20 && k == kField20))
            prg.SetFieldLen(k, 0);
    return policy.headerWidths;
}

} // namespace

bool IsHeaderBlock(const QByteArray& Buf)
{
    return Buf.size() > 2 && Buf.at(2) == '/';
}

qint32 RecordsPerSendBlock(const FramingPolicy& policy, qint32 recSize, qint32 maxRecs, bool settingFile,
                           const QString& table)
{
    if (recSize <= 0)
        throw EFieldLayout(QStringLiteral("%1 has no record size").arg(table));
    qint32 perBlock = std::min(policy.sendBlockChars / recSize, maxRecs);
    // A setting-file block states its bytes in the policy's count: a block carries no more
    // records than that count can hold.
    if (settingFile) {
        const qint64 maxBytes = (qint64(1) << (4 * policy.settingCountChars)) - 1;
        perBlock = qint32(std::min<qint64>(perBlock, maxBytes * 2 / recSize));
    }
    if (perBlock < 1)
        throw EFieldLayout(QStringLiteral("A record of %1 does not fit a block").arg(table));
    return perBlock;
}

qint32 BlockFraming::ExtraHeadChars(const tEcrPrgSharp& prg)
{
    return prg.GetPrgCode() >= kFirstSettingCode ? prg.SharpOwner().RAMFileExtraBytes() : 0;
}

qint32 BlockFraming::ReceivedRecordChars(const tEcrPrgSharp& prg, const FramingPolicy& policy, qint32 Len)
{
    return Len - policy.receivedBlockExtra - ExtraHeadChars(prg);
}

qint32 BlockFraming::WriteSendHeader(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf)
{
    const tEcrSharp& owner = prg.SharpOwner();
    const qint32 length = policy.headerChars > 0 ? policy.headerChars : owner.GetNumOfHeaderBytes();
    if (length < shortestHeader(policy))
        throw EFieldLayout(QStringLiteral("The model states no send header for %1").arg(prg.GetPrgName()));
    tEcrPrgSharp::checkSpan(Buf, 0, length);
    const qint32 code = prg.GetPrgCode();
    std::fill(Buf.begin(), Buf.begin() + length, '0');
    std::copy(kHeaderMark, kHeaderMark + 6, Buf.begin());
    if (code < kFirstSettingCode) {
        if (policy.requiresAllocationProgram
            && tEcr::FindPrgByClass(prg.Owner(), owner.GetFileAllocPrgName()) == nullptr)
            throw EFieldLayout(QStringLiteral("%1 cannot be sent: the %2 model has no \"File Allocations\" program")
                                   .arg(prg.GetPrgName(), owner.ModelName()));
        // The register's own table number, record count and widths of the file: a header
        // without them (table 0, no widths) is one the register drops, so a code the saved
        // allocation does not list is not sent.
        if (!policy.headerFromProgram && !prg.LoadAllocHeader(code, policy.allocWidths))
            throw EFieldLayout(noAllocationRowText(prg, code));
        const int widths = headerWidthsOf(prg, policy);
        checkWidths(prg);
        prg.SetFirstBlk(1);
        prg.SetMaxBlk(1);
        inField(QStringLiteral("Program Code"), [&] { prg.BinNumToBuf(Buf, 6, 2, code); });
        inField(QStringLiteral("Table Number"), [&] { prg.BinNumToBuf(Buf, 8, 2, prg.TableNum()); });
        inField(QStringLiteral("Records"), [&] { prg.BinNumToBuf(Buf, 10, 4, prg.Records()); });
        prg.BinNumToBuf(Buf, 20, 2, prg.FirstBlk());
        prg.BinNumToBuf(Buf, 22, 2, prg.MaxBlk());
        for (int k = 0; k < widths; ++k)
            inField(QStringLiteral("Field %1").arg(k, 2, 10, QLatin1Char('0')),
                    [&] { prg.BinNumToBuf(Buf, 24 + 2 * k, 2, prg.FieldLen(k) / 2); });
        if (prg.HdrIncludesField20())
            inField(QStringLiteral("Field 20"), [&] { prg.BinNumToBuf(Buf, policy.field20Pos, 2, prg.FieldLen(kField20) / 2); });
    } else {
        // A setting file is no file of the allocation table: its code goes where the table
        // number would be, everything else is zero.
        prg.SetFileNum(0);
        prg.SetTableNum(code);
        prg.SetRecords(0);
        prg.SetFirstBlk(0);
        prg.SetMaxBlk(0);
        for (int k = 0; k < kMaxAllocFieldCount; ++k)
            prg.SetFieldLen(k, 0);
        inField(QStringLiteral("Program Code"), [&] { prg.BinNumToBuf(Buf, 8, 2, code); });
    }
    return length;
}

void BlockFraming::BufFromTbl(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf, qint32& BlkNum,
                              qint32& BlkLen, db::Table& Table)
{
    if (prg.isFirstBlockOfSend())
        m_sendPhase = SendPhase::Header;
    if (m_sendPhase == SendPhase::Header) {
        BlkLen = WriteSendHeader(prg, policy, Buf);
        ++BlkNum;
        m_sendPhase = SendPhase::FirstRows;
        return;
    }
    if (m_sendPhase == SendPhase::FirstRows) {
        m_rowsLeft = Table.first();
        m_bytesSent = 0;
        m_sendPhase = SendPhase::Rows;
    }
    BlkLen = 0;
    if (!m_rowsLeft)
        return;
    if (policy.conversionFailure.isEmpty()) {
        writeDataBlock(prg, policy, Buf, BlkNum, BlkLen, Table);
        return;
    }
    // The send ends here and sends nothing: the register never gets part of a table.
    try {
        writeDataBlock(prg, policy, Buf, BlkNum, BlkLen, Table);
    } catch (const std::exception& e) {
        BlkLen = 0;
        throw EFieldLayout(policy.conversionFailure + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

void BlockFraming::writeDataBlock(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf, qint32& BlkNum,
                                  qint32& BlkLen, db::Table& Table)
{
    const bool settingFile = prg.GetPrgCode() >= kFirstSettingCode;
    const qint32 recSize = prg.GetPrgRecSize();
    const qint32 perBlock = RecordsPerSendBlock(policy, recSize, prg.GetMaxRecsInBlk(), settingFile, prg.GetPrgName());
    const qint32 extra = ExtraHeadChars(prg);
    const qint32 start = prg.GetRecOffset() + policy.sendRecordStart + extra;
    // A row of several records goes whole into one block: a block never ends inside a row.
    const qint32 perRow = prg.SendRecordsPerRow();
    if (perRow > perBlock)
        throw EFieldLayout(QStringLiteral("%1: %2 records of a row do not fit a block of %3")
                               .arg(prg.GetPrgName())
                               .arg(perRow)
                               .arg(perBlock));
    qint32 recs = 0;
    while (m_rowsLeft && recs + perRow <= perBlock) {
        if (prg.SendsRow(Table)) {
            const qint32 rowRecs = prg.SendRecordsOfRow(Table);
            if (rowRecs > perBlock)
                throw EFieldLayout(QStringLiteral("%1: %2 records of a row do not fit a block of %3")
                                       .arg(prg.GetPrgName())
                                       .arg(rowRecs)
                                       .arg(perBlock));
            // The row goes whole into the next block.
            if (recs + rowRecs > perBlock)
                break;
            for (qint32 k = 0; k < rowRecs; ++k) {
                int pos = start + recs * recSize;
                tEcrPrgSharp::checkSpan(Buf, pos, recSize);
                EncodeNamingRow(Table, [&] { prg.BufFromRec(Buf, Table, pos, recs); });
                ++recs;
            }
        }
        m_rowsLeft = Table.next();
    }
    ++BlkNum;
    BlkLen = start + recs * recSize;
    const int lastBlock = m_rowsLeft ? 0 : 1;
    if (!settingFile) {
        prg.BinNumToBuf(Buf, 0, 4, 0);
        prg.BinNumToBuf(Buf, 4, 2, recs);
        prg.BinNumToBuf(Buf, 6, 2, lastBlock);
    } else {
        // Where this block's bytes go in the register's file: right after the bytes the blocks
        // before it carried. A block may carry fewer records than the model's block holds, so
        // the offset is never worked out from a full block.
        const qint64 bytes = qint64(recs) * recSize / 2;
        WriteSettingHead(prg, policy, Buf, m_bytesSent, bytes, lastBlock == 1);
        m_bytesSent += bytes;
    }
}

void BlockFraming::WriteSettingHead(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf,
                                    qint64 byteOffset, qint64 bytes, bool lastBlock)
{
    const qint32 extra = ExtraHeadChars(prg);
    const int offsetChars = extra + 6 - policy.settingCountChars;
    inField(QStringLiteral("Byte Offset"), [&] { prg.BinNumToBuf(Buf, 0, offsetChars, byteOffset); });
    prg.BinNumToBuf(Buf, offsetChars, policy.settingCountChars, bytes);
    prg.BinNumToBuf(Buf, extra + 6, 2, lastBlock ? 1 : 0);
}

void BlockFraming::BufToTbl(tEcrPrgSharp& prg, const FramingPolicy& policy, db::Table& Table, const QByteArray& Buf)
{
    if (prg.BlkNum() == 1) {
        prg.ReadAllocHeader(Buf, policy.allocWidths);
        checkWidths(prg);
    }
    if (prg.BlkNum() < prg.GetFirstBlkNum() || prg.BlkNum() > prg.GetLastBlkNum())
        return;
    const qint32 recSize = prg.GetPrgRecSize();
    const qint32 recs = prg.RecsInThisBlock(prg.BlkLen() - prg.GetBlkAdnlBytes(), recSize, prg.GetMaxRecsInBlk());
    for (qint32 i = 0; i < recs; ++i) {
        int pos = policy.receivedRecordStart + ExtraHeadChars(prg) + i * recSize + prg.GetRecOffset();
        tEcrPrgSharp::checkSpan(Buf, pos, recSize);
        Table.append();
        prg.BufToRec(Table, Buf, pos, i);
        Table.post();
    }
}

void BlockFraming::InitNewTable(tEcrPrgSharp& prg, const FramingPolicy& policy, db::Table& Table)
{
    const qint32 recSize = prg.GetPrgRecSize();
    const qint32 perBlock = prg.GetMaxRecsInBlk();
    // A table without records (or whose record fits no block) starts empty.
    if (recSize <= 0 || perBlock <= 0)
        return;
    const qint32 savedNum = prg.BlkNum();
    const qint32 savedLen = prg.BlkLen();
    const QByteArray blank(tEcrPrgSharp::kBlockBufferSize, '0');
    prg.SetBlkNum(prg.GetFirstBlkNum());
    try {
        for (qint32 done = 0; done < prg.GetNumOfRecs();) {
            const qint32 n = std::min(perBlock, prg.GetNumOfRecs() - done);
            prg.SetBlkLen(n * recSize + prg.GetBlkAdnlBytes() + policy.receivedBlockExtra + ExtraHeadChars(prg));
            prg.BufToTbl(Table, blank);
            prg.SetBlkNum(prg.BlkNum() + 1);
            done += n;
        }
    } catch (...) {
        prg.SetBlkNum(savedNum);
        prg.SetBlkLen(savedLen);
        throw;
    }
    prg.SetBlkNum(savedNum);
    prg.SetBlkLen(savedLen);
}

} // namespace sharp
