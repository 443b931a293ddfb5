/*
 * Gives the Sharp programming tables their shared allocation header, hex-text codecs and the
 * neutral answers that derived classes override. The header comes from a received block or from
 * the stored allocation row, and both paths end in setAllocHeader, which turns byte widths into
 * character widths. Derived codecs can then size and place their fields through FieldLen and
 * WidthsOf. The buffer methods run the functions of the sharp namespace inside guarded, some after
 * checking the length or bit group first.
 */
#include "core/model/sharp/tecr_prg_sharp.h"

#include "core/model/sharp/codec_guard.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/hex_text.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/storage/storage_error.h"
#include "platform/base/codepage.h"
#include "platform/db/table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <stdexcept>

using sharp::detail::guarded;

KV_DEFINE_OBJECT(tEcrPrgSharp)

tEcrPrgSharp::tEcrPrgSharp() = default;
tEcrPrgSharp::~tEcrPrgSharp() = default;

qint32 tEcrPrgSharp::FieldLen(int index) const
{
    return m_fieldLen.at(std::size_t(index));
}

qint32 tEcrPrgSharp::WidthsOf(int first, int end) const
{
    // A record's size is asked for every record: a range within the widths is summed straight,
    // and the last sum kept.
    if (first >= 0 && first <= end && std::size_t(end) <= m_fieldLen.size()) {
        // Both ends of the range form the key of the kept sum. Widths 4, 6 and 8 give 18 for the
        // range 0 to 3, and asking for 0 to 2 next sums again to 10.
        if (m_lastWidths.first != first || m_lastWidths.end != end)
            m_lastWidths = {first, end, std::accumulate(m_fieldLen.begin() + first, m_fieldLen.begin() + end, qint32(0))};
        return m_lastWidths.sum;
    }
    // Other ranges go through FieldLen, which throws std::out_of_range at the first index outside
    // the array; an empty or reversed range gives 0.
    qint32 size = 0;
    for (int k = first; k < end; ++k)
        size += FieldLen(k);
    return size;
}

void tEcrPrgSharp::SetFieldLen(int index, qint32 value)
{
    m_fieldLen.at(std::size_t(index)) = value;
    // The reset value has first = -1, which no range reaching the kept sum can match, so the next
    // call adds up the new widths.
    m_lastWidths = {};
}

void tEcrPrgSharp::setAllocHeader(const sharp::AllocEntry& entry)
{
    m_fileNum = qint32(entry.fileNum);
    m_tableNum = qint32(entry.tableNum);
    m_records = qint32(entry.records);
    m_firstBlk = qint32(entry.firstBlk);
    m_maxBlk = qint32(entry.maxBlk);
    // A width of 3 bytes becomes 6 characters. Every slot is written, so no width of an earlier
    // header survives.
    for (int k = 0; k < sharp::kMaxAllocFieldCount; ++k)
        m_fieldLen[std::size_t(k)] = qint32(entry.fieldBytes[std::size_t(k)] * 2);
    m_lastWidths = {};
}

void tEcrPrgSharp::ReadAllocHeader(const QByteArray& Buf, int widths)
{
    // The entry is read completely before setAllocHeader runs, so a block that cannot be read
    // leaves the old header in place.
    setAllocHeader(guarded([&] { return sharp::ReadAllocEntry(Buf, 0, widths); }));
}

bool tEcrPrgSharp::LoadAllocHeader(qint32 fileNumber, int widths)
{
    // Read beside the allocations' own table: a grid showing it stays open and on its row.
    std::optional<sharp::AllocEntry> entry =
        tEcrPrgSharpFileAlloc::EntryOf(Owner(), SharpOwner().GetFileAllocPrgName(), fileNumber);
    if (!entry.has_value())
        return false;
    // The clamp keeps the start of the fill inside the array. With 10 widths, fields 0 to 9 keep
    // theirs and the rest become 0; a negative count clears them all.
    widths = std::clamp(widths, 0, sharp::kMaxAllocFieldCount);
    std::fill(entry->fieldBytes.begin() + widths, entry->fieldBytes.end(), 0);
    setAllocHeader(*entry);
    return true;
}

bool tEcrPrgSharp::SendAddsRows() const
{
    return false;
}

bool tEcrPrgSharp::RefersToCustomerSales() const
{
    return false;
}

bool tEcrPrgSharp::HdrIncludesField20() const
{
    return false;
}

bool tEcrPrgSharp::HdrIncludesAllFields() const
{
    return false;
}

bool tEcrPrgSharp::RecordSizeFollowsAllocation() const
{
    return false;
}

QString tEcrPrgSharp::WidthsRefusal() const
{
    return {};
}

bool tEcrPrgSharp::SendsRow(db::Table& /*Table*/)
{
    return true;
}

qint32 tEcrPrgSharp::SendRecordsPerRow() const
{
    return 1;
}

qint32 tEcrPrgSharp::SendRecordsOfRow(db::Table& /*Table*/)
{
    // A class whose rows all take the same number of records need override only SendRecordsPerRow.
    return SendRecordsPerRow();
}

const tEcrSharp& tEcrPrgSharp::SharpOwner() const
{
    const auto* sharpModel = objectCast<tEcrSharp>(Owner());
    if (sharpModel == nullptr)
        throw EInvalidObjectType();
    return *sharpModel;
}

QByteArray tEcrPrgSharp::GetPrgRjeCode() const
{
    return {};
}
QByteArray tEcrPrgSharp::GetPtrnStr() const
{
    return {};
}

qint32 tEcrPrgSharp::GetMaxRecsInBlk() const
{
    const qint32 recSize = GetPrgRecSize();
    if (recSize == 0)
        return 0;
    // The division rounds down, as a record is not split: 500 characters with records of 48 hold
    // 10, and 20 characters stay unused.
    return BlockChars() / recSize;
}

qint32 tEcrPrgSharp::BlockChars() const
{
    return SharpOwner().BlkMaxBytes();
}

qint64 tEcrPrgSharp::BcdNumFromBuf(const QByteArray& Buf, int Pos, int Len, bool Signed) const
{
    sharp::detail::checkSignedLength(Len, Signed);
    return guarded([&] { return sharp::BcdNumFromBuf(Buf, Pos, Len, Signed); });
}

void tEcrPrgSharp::BcdNumToBuf(QByteArray& Buf, int Pos, int Len, bool Signed, qint64 Value) const
{
    // Checked before the shortcut for empty fields, so a length that does not suit a signed number
    // is refused even for the value 0.
    sharp::detail::checkSignedLength(Len, Signed);
    if (Len == 0 && Value == 0)
        return; // a field of no digits holds 0 and writes nothing
    guarded([&] { sharp::BcdNumToBuf(Buf, Pos, Len, Signed, Value); });
}

qint64 tEcrPrgSharp::BinNumFromBuf(const QByteArray& Buf, int Pos, int Len) const
{
    return guarded([&] { return sharp::BinNumFromBuf(Buf, Pos, Len); });
}

void tEcrPrgSharp::BinNumToBuf(QByteArray& Buf, int Pos, int Len, qint64 Value) const
{
    sharp::detail::checkHexLength(Len);
    guarded([&] { sharp::BinNumToBuf(Buf, Pos, Len, Value); });
}

qint32 tEcrPrgSharp::BitsFromBuf(const QByteArray& Buf, int Pos, int FirstBit, int Count) const
{
    sharp::detail::checkBitGroup(FirstBit, Count);
    return guarded([&] { return sharp::BitsFromBuf(Buf, Pos, FirstBit, Count); });
}

void tEcrPrgSharp::BitsToBuf(QByteArray& Buf, int Pos, int FirstBit, int Count, qint32 Value) const
{
    sharp::detail::checkBitGroup(FirstBit, Count);
    guarded([&] { sharp::BitsToBuf(Buf, Pos, FirstBit, Count, Value); });
}

bool tEcrPrgSharp::BoolFromBuf(const QByteArray& Buf, int Pos, int Bit) const
{
    // A flag is a bit group of one, so the same range rule applies as for BitsFromBuf.
    sharp::detail::checkBitGroup(Bit, 1);
    return guarded([&] { return sharp::BoolFromBuf(Buf, Pos, Bit); });
}

void tEcrPrgSharp::BoolToBuf(QByteArray& Buf, int Pos, int Bit, bool Value) const
{
    sharp::detail::checkBitGroup(Bit, 1);
    guarded([&] { sharp::BoolToBuf(Buf, Pos, Bit, Value); });
}

QByteArray tEcrPrgSharp::StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const
{
    return guarded([&] { return sharp::StrFromBuf(Buf, Pos, MaxLen, sharp::TextRule::Program); });
}

void tEcrPrgSharp::StrToBuf(QByteArray& Buf, int Pos, int Len, const QByteArray& S) const
{
    guarded([&] { sharp::StrToBuf(Buf, Pos, Len, S); });
}

QString tEcrPrgSharp::TextFromBuf(const QByteArray& Buf, int Pos, int Len) const
{
    // Decoded as StrFromBuf decodes; a short text, as most are, on the stack and converted once.
    constexpr int kShortText = 128;
    // Two hexadecimal characters make one character, so Len 20 gives 10; a negative Len counts as
    // 0.
    const int chars = std::max(Len / 2, 0);
    std::array<char, kShortText> shortText;
    QByteArray longText;
    // Both buffers outlive the pointer. The long one is resized before its data is taken, since
    // resizing may move it.
    char* text = chars <= kShortText ? shortText.data() : (longText.resize(chars), longText.data());
    guarded([&] { sharp::StrFromBufInto(Buf, Pos, Len, sharp::TextRule::Program, text); });
    // The search is bounded by the decoded count, because the text has no terminator of its own
    // and the stack array is not initialised beyond it.
    const void* end = std::memchr(text, '\0', std::size_t(chars));
    return base::fromWin1252(QByteArrayView(text, end != nullptr ? static_cast<const char*>(end) - text : chars));
}

void tEcrPrgSharp::TextToBuf(QByteArray& Buf, int Pos, int Len, const QString& Text) const
{
    // Converted first, so that each character is a single byte when StrToBuf fits the text to the
    // field.
    StrToBuf(Buf, Pos, Len, base::toWin1252(Text));
}
