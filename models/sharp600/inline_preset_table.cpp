/*
 * Receives the in-line preset, a setting file spread over several blocks, and keeps it as one row.
 * BeforeFileToTbl starts the gathering, BufToTbl adds the data blocks, and EndOfFileToTbl decodes
 * the whole file through writeRow. A new table's first row goes through the same decoding, from a
 * file of zeros.
 */
#include "models/sharp600/inline_preset_table.h"

#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600InlinePreset)

namespace {

// Where the file keeps the register and terminal entries, and the end-of-run flag.
constexpr int kRegistersAt = 16;
// The areas adjoin: 254 register entries of six characters from 16 end at 1540, and 254 terminal
// entries of two characters end at 2048, where the flag lies. Moving one start means moving those
// after it.
constexpr int kTerminalsAt = 1540;
constexpr int kExecEndAt = 2048;
constexpr int kTexts = 26;

// The entries text m (from 1) gathers: entries 10(m - 1) + 1 to 10m, the last text the four
// left.
int entriesOfText(int m)
{
    // Text 1 gets min(10, 254) = 10 entries, text 26 gets min(10, 254 - 250) = 4.
    return std::min(tEcrPrgSharp600InlinePreset::kEntriesAText,
                    tEcrPrgSharp600InlinePreset::kEntries - tEcrPrgSharp600InlinePreset::kEntriesAText * (m - 1));
}

} // namespace

tEcrPrgSharp600InlinePreset::tEcrPrgSharp600InlinePreset()
    : m_file(kFileChars, 990, true, QStringLiteral("the in-line preset"), QStringLiteral("registers"))
{
}

tEcrPrgSharp600InlinePreset::~tEcrPrgSharp600InlinePreset() = default;

const sharp::ProgramSpec& tEcrPrgSharp600InlinePreset::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec{.code = 240, .name = "Inline Preset", .recordSize = 990, .caps = 2};
    return kSpec;
}

// The table only: the record is read whole from the gathered file (writeRow).
const sharp::RecordLayout& tEcrPrgSharp600InlinePreset::Layout() const
{
    // The widths follow from ten entries a text: 60 letters for six-digit registers, 30 for
    // three-digit terminals. The "#" columns become "Register 1" to "Register 26" and likewise for
    // "Terminal", the names writeRow sets.
    static constexpr sharp::RecordField kFields[] = {
        pcColumn("IP Address High", FieldKind::LongInt),
        pcColumn("Self Terminal Num", FieldKind::Short),
        pcColumn("Mstr Terminal Num", FieldKind::Short),
        pcColumn("Bckp Mstr Term Num", FieldKind::Short),
        pcColumn("Retry", FieldKind::Logical),
        pcColumn("Look Up", FieldKind::Logical),
        pcColumn("Positive", FieldKind::Logical),
        pcColumn("Negative", FieldKind::Logical),
        pcColumn("Register #", FieldKind::Alpha, 60).times(kTexts, 0),
        pcColumn("Terminal #", FieldKind::Alpha, 30).times(kTexts, 0),
        pcColumn("Exec End Flag", FieldKind::Logical),
        pcColumn("IP Mask Address", FieldKind::Short),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

void tEcrPrgSharp600InlinePreset::BeforeFileToTbl(db::Table& Table)
{
    m_file.Start();
    tEcrPrgSharp600::BeforeFileToTbl(Table);
}

void tEcrPrgSharp600InlinePreset::BufToTbl(db::Table& /*Table*/, const QByteArray& Buf)
{
    // Blocks outside the data range, such as a header, carry no preset characters and must not
    // reach the gathering.
    if (BlkNum() < GetFirstBlkNum() || BlkNum() > GetLastBlkNum())
        return;
    const sharp::FramingPolicy framing = Framing();
    const int head = ExtraHeadChars();
    m_file.Take(BlkNum() - GetFirstBlkNum(), Buf, framing.receivedRecordStart + head,
                BlkLen() - framing.receivedBlockExtra - head);
}

void tEcrPrgSharp600InlinePreset::EndOfFileToTbl(db::Table& Table)
{
    // Taken before the append, so a failure here leaves no half-made row.
    const QByteArray file = m_file.TakeWhole();
    Table.append();
    writeRow(Table, file);
    Table.post();
}

// The caller must have opened a row with append and posts it afterwards; this only sets values.
void tEcrPrgSharp600InlinePreset::writeRow(db::Table& Table, const QByteArray& File)
{
    Table.setValue(QStringLiteral("IP Address High"), BcdNumFromBuf(File, 0, 6, false));
    // The three terminal numbers are binary, written in hex, while the entries below are decimal
    // digits: the characters "10" mean 16 here and 10 there.
    Table.setValue(QStringLiteral("Self Terminal Num"), BinNumFromBuf(File, 6, 2));
    Table.setValue(QStringLiteral("Mstr Terminal Num"), BinNumFromBuf(File, 8, 2));
    Table.setValue(QStringLiteral("Bckp Mstr Term Num"), BinNumFromBuf(File, 10, 2));
    const char* const flags[] = {"Retry", "Look Up", "Positive", "Negative"};
    for (int bit = 0; bit < 4; ++bit)
        Table.setValue(QString::fromLatin1(flags[bit]), BoolFromBuf(File, 12, bit));
    for (int m = 1; m <= kTexts; ++m) {
        QString registers;
        QString terminals;
        for (int i = 0; i < entriesOfText(m); ++i) {
            // Entry 12 is m = 2, i = 1, so k = 11: its register is read at 16 + 66 = 82 and its
            // terminal at 1540 + 22 = 1562. Zero padding gives every entry a fixed width, so it
            // can be found by position in the joined text.
            const int k = kEntriesAText * (m - 1) + i; // entry k + 1
            registers += QString::number(BcdNumFromBuf(File, kRegistersAt + 6 * k, 6, false)).rightJustified(6, u'0');
            terminals += QString::number(BcdNumFromBuf(File, kTerminalsAt + 2 * k, 2, false)).rightJustified(3, u'0');
        }
        Table.setValue(QStringLiteral("Register %1").arg(m), registers);
        Table.setValue(QStringLiteral("Terminal %1").arg(m), terminals);
    }
    Table.setValue(QStringLiteral("Exec End Flag"), BoolFromBuf(File, kExecEndAt, 0));
}

void tEcrPrgSharp600InlinePreset::InitNewTable(db::Table& Table)
{
    Table.append();
    writeRow(Table, QByteArray(kFileChars, '0'));
    // The file has no place for this column, so writeRow does not set it.
    Table.setValue(QStringLiteral("IP Mask Address"), 0);
    Table.post();
}
