/*
 * Moves a logo between its table rows and the register's single hex file. A receive runs
 * BeforeFileToTbl, BufToTbl for the blocks and EndOfFileToTbl, with m_received holding the
 * characters in between. A send calls BufFromTbl repeatedly, and m_sending and m_sentChars carry
 * the file and the position from call to call. Both directions pass through Lines, the array of
 * pixel rows.
 */
#include "models/sharp600/graphic_logo_table.h"

#include "core/model/sharp/block_framing.h"
#include "core/model/table_fields.h"
#include "models/common/data_blocks.h"
#include "platform/db/table.h"

#include <algorithm>

KV_DEFINE_OBJECT(tEcrPrgSharp600GraphicLogo1)
KV_DEFINE_OBJECT(tEcrPrgSharp600GraphicLogo2)

namespace {

const QString kLogoLine = QStringLiteral("Line");
const QString kLogoData = QStringLiteral("Data");

// The two logos differ in their code and name only.
constexpr sharp::ProgramSpec logoSpec(qint32 code, const char* name)
{
    // A record is a single character here, so a full block of 990 holds eleven pixel rows. The
    // 11700 characters make eleven full blocks and a last one of 810.
    return {.code = code,
            .name = name,
            .recordSize = 1,
            .perBlock = tEcrPrgSharp600GraphicLogo1::kBlockChars,
            .caps = 7,
            .form = "TFrmEcrPrgSharp600GraphicLogo"};
}

} // namespace

tEcrPrgSharp600GraphicLogo1::tEcrPrgSharp600GraphicLogo1()
    : m_received(kFileChars, kBlockChars, true, QStringLiteral("the graphic logo"), QStringLiteral("picture"))
{
}

tEcrPrgSharp600GraphicLogo1::~tEcrPrgSharp600GraphicLogo1() = default;

const sharp::ProgramSpec& tEcrPrgSharp600GraphicLogo1::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec = logoSpec(238, "Graphic Logo 1");
    return kSpec;
}

const db::TableDef& tEcrPrgSharp600GraphicLogo1::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Line", db::FieldKind::LongInt},
        {"Data", db::FieldKind::Bytes, kLineBytes},
    };
    // LinesOf and StoreLines find their rows by this key, the line number.
    static constexpr IndexSpec kIndexes[] = {{"", "Line", true, true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

tEcrPrgSharp600GraphicLogo1::Lines tEcrPrgSharp600GraphicLogo1::LinesOf(db::Table& Table)
{
    Lines lines;
    for (int line = 1; line <= kLines; ++line) {
        QByteArray& bytes = lines[std::size_t(line - 1)];
        if (Table.findKey({line}))
            bytes = Table.value(kLogoData).toByteArray().left(kLineBytes);
        // Brings every line to exactly 45 bytes, found or not; fileOf relies on that when it reads
        // each byte with at().
        bytes = bytes.leftJustified(kLineBytes, '\0');
    }
    return lines;
}

void tEcrPrgSharp600GraphicLogo1::StoreLines(db::Table& Table, const Lines& lines)
{
    for (int line = 1; line <= kLines; ++line) {
        if (Table.findKey({line}))
            Table.edit();
        else
            Table.append();
        Table.setValue(kLogoLine, line);
        Table.setValue(kLogoData, lines[std::size_t(line - 1)].left(kLineBytes).leftJustified(kLineBytes, '\0'));
        Table.post();
    }
}

QByteArray tEcrPrgSharp600GraphicLogo1::fileOf(const Lines& lines) const
{
    QByteArray file(kFileChars, '0');
    for (int line = 0; line < kLines; ++line)
        for (int b = 0; b < kLineBytes; ++b)
            BinNumToBuf(file, line * kLineChars + 2 * b, 2, quint8(lines[std::size_t(line)].at(b)));
    return file;
}

void tEcrPrgSharp600GraphicLogo1::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    if (isFirstBlockOfSend()) {
        BlkLen = WriteSendHeader(Buf);
        ++BlkNum;
        // The whole picture is read once: every send is the register's whole file.
        m_sending = fileOf(LinesOf(Table));
        // Reset with each header block, so the same object can send again even if the last send
        // broke off midway.
        m_sentChars = 0;
        return;
    }
    // Stays 0, with BlkNum unchanged, once the whole file has been placed in blocks.
    BlkLen = 0;
    if (m_sentChars >= m_sending.size())
        return;
    const sharp::FramingPolicy policy = Framing();
    const int chars = int(std::min<qint64>(kBlockChars, m_sending.size() - m_sentChars));
    const int start = GetRecOffset() + policy.sendRecordStart + ExtraHeadChars();
    checkSpan(Buf, start, chars);
    std::copy_n(m_sending.cbegin() + m_sentChars, chars, Buf.begin() + start);
    const bool last = m_sentChars + chars >= m_sending.size();
    // The head counts bytes, two characters each: the second data block gives offset 495 and
    // length 495, the last one 5445 and 405. It has to be written before m_sentChars moves on, as
    // the offset is that of this block's start.
    sharp::BlockFraming::WriteSettingHead(*this, policy, Buf, m_sentChars / 2, chars / 2, last);
    m_sentChars += chars;
    ++BlkNum;
    BlkLen = start + chars;
}

void tEcrPrgSharp600GraphicLogo1::BeforeFileToTbl(db::Table& Table)
{
    m_received.Start();
    tEcrPrgSharp600::BeforeFileToTbl(Table);
}

void tEcrPrgSharp600GraphicLogo1::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    if (!sharp::TakesDataBlock<tEcrPrgSharp600>(*this, Table, Buf))
        return;
    const sharp::FramingPolicy framing = Framing();
    const int head = ExtraHeadChars();
    // The block index counts from 0 at the first data block, and the length is what remains of the
    // block without its framing and extra head.
    m_received.Take(BlkNum() - GetFirstBlkNum(), Buf, framing.receivedRecordStart + head,
                    BlkLen() - framing.receivedBlockExtra - head);
}

void tEcrPrgSharp600GraphicLogo1::EndOfFileToTbl(db::Table& Table)
{
    const QByteArray file = m_received.TakeWhole();
    Lines lines;
    for (int line = 0; line < kLines; ++line) {
        QByteArray& bytes = lines[std::size_t(line)];
        bytes.resize(kLineBytes);
        for (int b = 0; b < kLineBytes; ++b)
            bytes[b] = char(BinNumFromBuf(file, line * kLineChars + 2 * b, 2));
    }
    StoreLines(Table, lines);
}

void tEcrPrgSharp600GraphicLogo1::InitNewTable(db::Table& /*Table*/) {}

const sharp::ProgramSpec& tEcrPrgSharp600GraphicLogo2::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec = logoSpec(239, "Graphic Logo 2");
    return kSpec;
}
