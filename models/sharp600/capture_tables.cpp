/*
 * Describes two register records, the capture jobs and the capture keys, as constant field lists
 * that tie each table column to its place in the record. The classes add no coding of their own:
 * Spec gives the file's code, size and forms, and Layout the columns. The job record repeats one
 * group of fields for each of four prompts, with two small functions working out the offsets.
 */
#include "models/sharp600/capture_tables.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600CaptureJob)
KV_DEFINE_OBJECT(tEcrPrgSharp600CaptureKey)

namespace capture600 {

// The lists the forms offer: a value outside them has no register form.
constexpr qint64 kHighestDataEntry = 2;
constexpr qint64 kHighestDataCapture = 2;
// In table letters. The record spends two characters on a letter, so twelve letters fill 24.
constexpr int kTextChars = 12;

// Prompt n's byte, lengths and text; the data entry type is the byte's high hex digit.
constexpr int promptAt(int n)
{
    // Six characters a prompt after the two of the capture number: prompts 1 to 4 start at 2, 8,
    // 14 and 20, and the last ends at 26, where the texts begin.
    return 2 + 6 * (n - 1);
}
constexpr int promptTextAt(int n)
{
    // Prompt 1's text is at 26 and prompt 4's at 104.
    return 26 + 26 * (n - 1);
}

} // namespace capture600

const ProgramSpec& tEcrPrgSharp600CaptureJob::Spec() const
{
    // The size must agree with the offsets above: the fourth text starts at 104 and takes 26
    // characters, which makes 130.
    static constexpr ProgramSpec kSpec{.code = 168, .name = "Capture Job Preset", .recordSize = 130,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp600CaptureJob",
                                       .listing = "TFrmEcrPrgSharp600CaptureJobQr"};
    return kSpec;
}

// The table keeps each prompt's five fields together, as the register's users know them. The
// register gives a text thirteen letters; the table keeps twelve.
const sharp::RecordLayout& tEcrPrgSharp600CaptureJob::Layout() const
{
    using capture600::promptAt;
    using capture600::promptTextAt;
    using capture600::kHighestDataEntry;
    using capture600::kTextChars;
    // The type and the print flag share a byte. With the byte at hex 24, the high digit gives type
    // 2 and bit 2 is set, so "Print Capture" is false. Four bits could hold 15, hence the explicit
    // range up to 2. Maximum and minimum follow at two and four characters from the byte.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Capture No", FieldKind::LongInt, 0, 2),
        listIndex("Data Entry 1", promptAt(1), 4, 4).within(0, kHighestDataEntry),
        invertedBit("Print Capture 1", promptAt(1), 2),
        bcd("Max 1", FieldKind::LongInt, promptAt(1) + 2, 2),
        bcd("Min 1", FieldKind::LongInt, promptAt(1) + 4, 2),
        text("Text 1", kTextChars, promptTextAt(1), 26),
        listIndex("Data Entry 2", promptAt(2), 4, 4).within(0, kHighestDataEntry),
        invertedBit("Print Capture 2", promptAt(2), 2),
        bcd("Max 2", FieldKind::LongInt, promptAt(2) + 2, 2),
        bcd("Min 2", FieldKind::LongInt, promptAt(2) + 4, 2),
        text("Text 2", kTextChars, promptTextAt(2), 26),
        listIndex("Data Entry 3", promptAt(3), 4, 4).within(0, kHighestDataEntry),
        invertedBit("Print Capture 3", promptAt(3), 2),
        bcd("Max 3", FieldKind::LongInt, promptAt(3) + 2, 2),
        bcd("Min 3", FieldKind::LongInt, promptAt(3) + 4, 2),
        text("Text 3", kTextChars, promptTextAt(3), 26),
        listIndex("Data Entry 4", promptAt(4), 4, 4).within(0, kHighestDataEntry),
        invertedBit("Print Capture 4", promptAt(4), 2),
        bcd("Max 4", FieldKind::LongInt, promptAt(4) + 2, 2),
        bcd("Min 4", FieldKind::LongInt, promptAt(4) + 4, 2),
        text("Text 4", kTextChars, promptTextAt(4), 26),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Capture No", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp600CaptureKey::Spec() const
{
    // Thirty characters: three two-character fields, then 24 of text.
    static constexpr ProgramSpec kSpec{.code = 167, .name = "Capture Key Preset", .recordSize = 30,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp600CaptureKey",
                                       .listing = "TFrmEcrPrgSharp600CaptureKeyQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600CaptureKey::Layout() const
{
    // "Data Capture" has the two low bits, which could also hold 3, so the range stops it at 2. A
    // byte of 6 means "Begin" with bit 2 set, a text that does not print. The text's 24 characters
    // hold exactly the twelve letters the table keeps.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Capture No", FieldKind::LongInt, 0, 2),
        listIndex("Data Capture", 2, 0, 2).within(0, capture600::kHighestDataCapture),
        invertedBit("Print Capture", 2, 2),
        bcd("Job No", FieldKind::LongInt, 4, 2),
        text("Text", capture600::kTextChars, 6, 24),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Capture No", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
