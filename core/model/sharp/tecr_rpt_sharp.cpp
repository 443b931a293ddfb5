/*
 * Turns the blocks of a Sharp report into table rows and holds the allocation header and default
 * answers its report classes share. BufToTbl takes one block a call: block 1 fills the header,
 * files the poll and appends a row with the poll ID, a later header block only replaces the
 * header, and a data block is cut into records that BufToRec decodes. The first record of block 2
 * normally completes the row of block 1, found again through m_firstRow. Blocks must therefore
 * come in order to the same object, which carries the widths and the bookmark between them.
 */
#include "core/model/sharp/tecr_rpt_sharp.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/codec_guard.h"
#include "core/model/sharp/hex_text.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/storage/storage_error.h"
#include "platform/base/codepage.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"

#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <numeric>

using sharp::detail::guarded;

namespace {

// One string for every row: the table finds a name it was given before by the string's data.
const QString& pollIdField()
{
    static const QString name = QString::fromLatin1(allpolls::kPollId);
    return name;
}

} // namespace

KV_DEFINE_OBJECT(tEcrRptSharp)

tEcrRptSharp::tEcrRptSharp() = default;
tEcrRptSharp::~tEcrRptSharp() = default;

qint16 tEcrRptSharp::FieldLen(int index) const
{
    return m_fieldLen.at(std::size_t(index));
}

qint32 tEcrRptSharp::FieldLenSum() const
{
    return m_fieldLenSum;
}

qint32 tEcrRptSharp::FieldLenSum(int count) const
{
    const auto begin = m_fieldLen.begin();
    // Unlike FieldLen, a count out of range is no error: a negative one sums nothing, and one past
    // the end sums every width.
    return std::accumulate(begin, begin + std::clamp(count, 0, int(m_fieldLen.size())), qint32(0));
}

void tEcrRptSharp::SetFieldLen(int index, qint16 value)
{
    qint16& width = m_fieldLen.at(std::size_t(index));
    // The total is kept by difference, so this must run while `width` still holds the old value: a
    // change from 6 to 10 adds 4.
    m_fieldLenSum += value - width;
    width = value;
}

void tEcrRptSharp::ReadAllocHeader(const QByteArray& Buf)
{
    const sharp::AllocEntry entry = guarded([&] { return sharp::ReadAllocEntry(Buf, 0, Framing().allocWidths); });
    // Only the record count can exceed the 16-bit fields (four hex digits); the others are one
    // byte, the widths at most 510 characters.
    constexpr qint64 kMax = std::numeric_limits<qint16>::max();
    // Tested before any member is assigned, so a refused header leaves the previous one whole. A
    // count of 40000 is refused, as a qint16 ends at 32767.
    if (entry.records > kMax)
        throw EValueOutOfRange(entry.records, 0, kMax, QStringLiteral("Records"));
    m_fileNum = qint16(entry.fileNum);
    m_tableNum = qint16(entry.tableNum);
    m_records = qint16(entry.records);
    m_firstBlk = qint16(entry.firstBlk);
    m_maxBlk = qint16(entry.maxBlk);
    for (int i = 0; i < sharp::kMaxAllocFieldCount; ++i)
        m_fieldLen[std::size_t(i)] = qint16(entry.fieldBytes[std::size_t(i)] * 2);
    // The widths were written past SetFieldLen, so the running total has to be built anew.
    m_fieldLenSum = std::accumulate(m_fieldLen.begin(), m_fieldLen.end(), qint32(0));
}

const tEcrSharp& tEcrRptSharp::SharpOwner() const
{
    const auto* sharpModel = objectCast<tEcrSharp>(Owner());
    if (sharpModel == nullptr)
        throw EInvalidObjectType();
    return *sharpModel;
}

// ReadAllocHeader takes the number of widths from this policy and BufToTbl the start of the
// records, so an override affects both.
sharp::FramingPolicy tEcrRptSharp::Framing() const
{
    return {};
}

QString tEcrRptSharp::GetOptFrmClass() const
{
    return QString::fromLatin1(kOptionFormClass);
}

// BufToTbl takes these off the block length before it counts the records.
qint32 tEcrRptSharp::GetBlkAdnlBytes() const
{
    return 0;
}
// BufToTbl adds this to the start of each record, on top of the policy's receivedRecordStart.
qint32 tEcrRptSharp::GetRecOffset() const
{
    return 0;
}

qint32 tEcrRptSharp::GetMaxRecsInBlk() const
{
    const qint32 recSize = GetPrgRecSize();
    if (recSize == 0)
        return 0;
    return BlockChars() / recSize;
}

qint32 tEcrRptSharp::BlockChars() const
{
    return SharpOwner().BlkMaxBytes();
}

QByteArray tEcrRptSharp::GetRjeCode() const
{
    return {};
}
QByteArray tEcrRptSharp::GetCode1() const
{
    return {};
}
QByteArray tEcrRptSharp::GetCode2() const
{
    return {};
}
QByteArray tEcrRptSharp::GetCode3() const
{
    return {};
}
QByteArray tEcrRptSharp::GetCode4() const
{
    return {};
}

bool tEcrRptSharp::NeedsProgramsReadBefore() const
{
    return false;
}

QString tEcrRptSharp::OptionsRefusal() const
{
    return {};
}

SharpReportJob tEcrRptSharp::JobKind() const
{
    return SharpReportJob::Other;
}

SharpReportRequest tEcrRptSharp::RequestKind() const
{
    return SharpReportRequest::Command;
}

bool tEcrRptSharp::ConsolidatesPluRange() const
{
    return false;
}

bool tEcrRptSharp::AlwaysStandAlone() const
{
    return false;
}

bool tEcrRptSharp::NeedsGrandTotals() const
{
    return false;
}

bool tEcrRptSharp::ReadsConsolidatedTotalsAfter() const
{
    return false;
}

QString tEcrRptSharp::NoteOfFlag(const QVariant& flag)
{
    // A blank flag gives an empty note; toBool() alone would show it as False.
    if (flag.isNull())
        return {};
    return flag.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

bool tEcrRptSharp::ScalesQuantities() const
{
    return false;
}

void tEcrRptSharp::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    if (BlkNum() == 1) {
        // The bookmark of an earlier poll is dropped before anything can throw, so that poll's row
        // cannot be filled or deleted by this one.
        m_firstRow.reset();
        ReadAllocHeader(Buf);
        // Runs before the append, so a failure to file the poll leaves no new row in the report
        // table.
        BufToAllPoll(Table, Buf);
        Table.append();
        Table.setValue(pollIdField(), PollId());
        Table.post();
        // Taken after the post, once the row is stored, so that block 2 can return to it.
        m_firstRow = std::make_unique<db::Bookmark>(Table.bookmark());
        return;
    }
    if (sharp::IsHeaderBlock(Buf)) {
        ReadAllocHeader(Buf);
        return;
    }
    // Asked again for every data block, since a header block in between may have changed the
    // widths.
    const qint32 recSize = GetPrgRecSize();
    m_blockMaxRecs = GetMaxRecsInBlk();
    // The limit holds for this block only; the guard clears it even when a record throws.
    const auto blockDone = qScopeGuard([this] { m_blockMaxRecs = 0; });
    const qint32 recs = RecsInThisBlock(BlkLen() - GetBlkAdnlBytes(), recSize, m_blockMaxRecs);
    const int recordStart = Framing().receivedRecordStart;
    // Looked up once per block rather than per row; a negative index sends each row through the
    // access by name below.
    const int pollField = Table.fieldIndex(pollIdField());
    for (qint32 i = 0; i < recs; ++i) {
        // With records of 40 characters, a record start of 8 and an offset of 2, record 2 begins
        // at 2 * 40 + 8 + 2 = 90.
        int pos = i * recSize + recordStart + GetRecOffset();
        // Comes before any row is opened, so a record refused here leaves no half-filled row.
        checkSpan(Buf, pos, recSize);
        if (!RecordGivesRow(i)) {
            // The row of block 1 was waiting for this record; without it, a row with nothing but
            // the poll ID would stay in the report.
            if (BlkNum() == 2 && i == 0)
                dropFirstRow(Table);
            continue;
        }
        bool filled = false;
        // Where FirstRecordFillsHeaderRow() is false, the row of block 1 stays as it is and the
        // first record is appended like the others.
        if (BlkNum() == 2 && i == 0 && m_firstRow != nullptr && m_firstRow->isValid() &&
            FirstRecordFillsHeaderRow()) {
            try {
                Table.gotoBookmark(*m_firstRow);
                Table.edit();
                // Set only after both the move and the edit succeed, so a RecordNotFound from
                // either leads to the append.
                filled = true;
            } catch (const db::RecordNotFound&) {
                // The row of the first block is gone; the record gets a row of its own.
            }
        }
        if (!filled)
            Table.append();
        if (pollField >= 0)
            Table.setInteger(pollField, PollId());
        else
            Table.setValue(pollIdField(), PollId()); // the table's own error
        BufToRec(Table, Buf, pos, i);
        // A register that repeats a key within one poll must not cost the poll: the record is
        // noted and left out.
        (void)PostReportRow(Table);
    }
}

bool tEcrRptSharp::RecordGivesRow(int /*RecIndex*/) const
{
    return true;
}

bool tEcrRptSharp::FirstRecordFillsHeaderRow() const
{
    return true;
}

// Removes the row appended for block 1. The bookmark is cleared whether or not the row was still
// there, so a second call does nothing.
void tEcrRptSharp::dropFirstRow(db::Table& Table)
{
    if (m_firstRow != nullptr && m_firstRow->isValid()) {
        try {
            Table.gotoBookmark(*m_firstRow);
            Table.deleteRecord();
        } catch (const db::RecordNotFound&) {
            // Already gone.
        }
    }
    m_firstRow.reset();
}

void tEcrRptSharp::BufToAllPoll(db::Table& /*Table*/, const QByteArray& /*Buf*/)
{
    AddAllPoll(*this);
    db::Table& polls = dmAllPolls().tblAllPolls();
    // Edits the current row, so this relies on AddAllPoll leaving the new poll's row current.
    polls.edit();
    // When it was read: a poll imported again from "Failed" keeps its day.
    const QDateTime now = PollReadTime();
    // One reading of the time serves both dates, so they agree; nothing is taken from the block
    // itself.
    polls.setValue(QString::fromLatin1(allpolls::kPollDate), now);
    polls.setValue(QString::fromLatin1(allpolls::kEcrDate), now);
    // A non-zero option 5 marks the poll as Z, and a non-zero option 1 below selects AREA 2.
    polls.setValue(QString::fromLatin1(allpolls::kPollType),
                   GetIntOpt(5) != 0 ? QStringLiteral("Z") : QStringLiteral("X"));
    polls.setValue(QString::fromLatin1(allpolls::kPolledArea),
                   GetIntOpt(1) != 0 ? QStringLiteral("AREA 2") : QStringLiteral("AREA 1"));
    polls.setValue(QString::fromLatin1(allpolls::kZCounter), 0);
    polls.post();
}

qint64 tEcrRptSharp::BcdNumFromBuf(const QByteArray& Buf, int Pos, int Len, bool Signed) const
{
    sharp::detail::checkSignedLength(Len, Signed);
    return guarded([&] { return sharp::BcdNumFromBuf(Buf, Pos, Len, Signed); });
}

qint64 tEcrRptSharp::BinNumFromBuf(const QByteArray& Buf, int Pos, int Len) const
{
    return guarded([&] { return sharp::BinNumFromBuf(Buf, Pos, Len); });
}

qint32 tEcrRptSharp::BitsFromBuf(const QByteArray& Buf, int Pos, int FirstBit, int Count) const
{
    sharp::detail::checkBitGroup(FirstBit, Count);
    return guarded([&] { return sharp::BitsFromBuf(Buf, Pos, FirstBit, Count); });
}

bool tEcrRptSharp::BoolFromBuf(const QByteArray& Buf, int Pos, int Bit) const
{
    sharp::detail::checkBitGroup(Bit, 1);
    return guarded([&] { return sharp::BoolFromBuf(Buf, Pos, Bit); });
}

QByteArray tEcrRptSharp::StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const
{
    // Reports decode by their own text rule, where tEcrPrgSharp uses TextRule::Program, so the two
    // are not interchangeable.
    return guarded([&] { return sharp::StrFromBuf(Buf, Pos, MaxLen, sharp::TextRule::Report); });
}

QString tEcrRptSharp::TextFromBuf(const QByteArray& Buf, int Pos, int Len) const
{
    const QByteArray bytes = StrFromBuf(Buf, Pos, Len);
    const qsizetype end = bytes.indexOf('\0');
    // Text ends at its first code-0 character: A, B, 0, C gives "AB". Without one, the whole field
    // is kept.
    return base::fromWin1252(end < 0 ? bytes : bytes.left(end));
}
