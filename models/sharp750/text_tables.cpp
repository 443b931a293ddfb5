/*
 * Describes six register text tables for the tEcrPrgSharp750 base, each through two overrides:
 * Spec gives the job's code, name, record size and form, and Layout gives the fields with their
 * places in the record and the table's indexes. The two have to agree, because the field lengths
 * of a layout add up to the recordSize of its spec. Both return references to function-local
 * statics, so these classes add no state of their own. Only the function texts also fill a new
 * table.
 */
#include "models/sharp750/text_tables.h"

#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750CurrencyTxt)
KV_DEFINE_OBJECT(tEcrPrgSharp750FunctionText)
KV_DEFINE_OBJECT(tEcrPrgSharp750LogoText)
KV_DEFINE_OBJECT(tEcrPrgSharp750PLUGrp)
KV_DEFINE_OBJECT(tEcrPrgSharp750PLUHourlyGrp)
KV_DEFINE_OBJECT(tEcrPrgSharp750DeptGrp)

// --- Currency descriptors ----------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750CurrencyTxt::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 166, .name = "Currency Descriptor Text", .recordSize = 10,
                                       .form = kGridForm, .listing = "TfrmEcrPrgSharp750CurrencyTextQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750CurrencyTxt::Layout() const
{
    // The number takes positions 0 and 1 and the text the 8 after them: 2 + 8 = 10, the recordSize
    // in Spec. A text character takes two positions, so 8 positions carry the 4 characters the
    // table keeps. If a length changes, the offsets behind it and recordSize have to follow.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Currency Descriptor Num", FieldKind::LongInt, 0, 2),
        text("Currency Text", 4, 2, 8),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Currency Descriptor Num", true}};
    // Built on the first call and then reused, since callers get a reference. The two arrays are
    // static as well, so they last as long as the layout made from them.
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Function texts ------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750FunctionText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 162, .name = "Function Text", .recordSize = 20, .form = kGridForm,
                                       .listing = "TfrmEcrPrgSharp750FuncTextQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750FunctionText::Layout() const
{
    // Function Num takes no room in the record, so Label also starts at offset 0; 4 + 16 = 20
    // gives the record size.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Function Num", FieldKind::Short, 0),
        hex("Label", FieldKind::LongInt, 0, 4),
        text("Text", 8, 4, 16),
    };
    static constexpr IndexSpec kIndexes[] = {
        {"", "Function Num", true},
        {"Text", "Text", false, false, true},
        {"Label", "Label"},
    };
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp750FunctionText::InitNewTable(db::Table& Table)
{
    for (int n = 1; n <= 3; ++n) {
        // The values are set between append, which opens the row, and post, which stores it.
        // Function Num is the field of the first index, and taking it from n keeps it different in
        // each row.
        Table.append();
        Table.setValue(QStringLiteral("Function Num"), n);
        Table.setValue(QStringLiteral("Label"), n - 1);
        Table.setValue(QStringLiteral("Text"), QStringLiteral("Text%1").arg(n));
        Table.post();
    }
}

// --- Logo lines ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750LogoText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 161, .name = "Logo Text", .recordSize = 82, .form = kGridForm};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750LogoText::Layout() const
{
    // 2 + 80 = 82 positions, the 80 carrying a line of 40 characters.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Logo Num", FieldKind::LongInt, 0, 2),
        text("Logo Text", 40, 2, 80),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Logo Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- PLU groups ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750PLUGrp::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 164, .name = "PLU Group Text", .recordSize = 18, .form = kGridForm,
                                       .listing = "TfrmEcrPrgSharp750PluGrpQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750PLUGrp::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        bcd("Num", FieldKind::LongInt, 0, 2),
        text("Text", 8, 2, 16),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750PLUHourlyGrp::Spec() const
{
    // With 13 records to a block and 18 positions to a record, a block comes to 234 positions; a
    // change of recordSize changes that too.
    static constexpr ProgramSpec kSpec{.code = 165, .name = "PLU Hourly Group", .recordSize = 18, .perBlock = 13,
                                       .form = kGridForm, .listing = "TfrmEcrPrgSharp750PluHrlyGrpQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750PLUHourlyGrp::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        bcd("Number", FieldKind::LongInt, 0, 2),
        text("Text", 8, 2, 16),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Department groups -----------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750DeptGrp::Spec() const
{
    // Nine records of 18 positions make a block of 162.
    static constexpr ProgramSpec kSpec{.code = 163, .name = "Department Group", .recordSize = 18, .perBlock = 9,
                                       .form = kGridForm, .listing = "TfrmEcrPrgSharp750DeptGrpQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750DeptGrp::Layout() const
{
    // Here the table width is not half the record length as in the other texts: 16 positions carry
    // 8 characters, so characters 9 to 16 of a description exist in the table alone.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Dept Num", FieldKind::LongInt, 0, 2),
        text("Desc", 16, 2, 16),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Dept Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
