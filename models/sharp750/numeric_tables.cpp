/*
 * Describes eight small register tables to the shared program code, each through two methods:
 * Spec() gives the program code, the record size and any form names, Layout() the fields with
 * their places in the record and any indexes. Offsets, widths and recordSize all count digits, and
 * the fields of a record have to stay within its recordSize. The descriptions are static inside
 * their functions and handed out by reference, so they last for the whole run and all objects of a
 * class share them. InitNewTable of the in-line preset is the one method here that writes a row.
 */
#include "models/sharp750/numeric_tables.h"

#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

// Each class marked KV_OBJECT in the header has its KV_DEFINE_OBJECT here; a table added there
// needs its line here too.
KV_DEFINE_OBJECT(tEcrPrgSharp750Ssp)
KV_DEFINE_OBJECT(tEcrPrgSharp750Mngr)
KV_DEFINE_OBJECT(tEcrPrgSharp750ScaleTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp750GLUCode)
KV_DEFINE_OBJECT(tEcrPrgSharp750MixandMtchTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp750JobLocTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp750LnkPLUTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp750InlinePreset)

const ProgramSpec& tEcrPrgSharp750Ssp::Spec() const
{
    // Forms and listings are named by text, so the compiler does not notice a name that matches no
    // form.
    static constexpr ProgramSpec kSpec{.code = 192, .name = "SSP", .recordSize = 2, .caps = 6, .form = kGridForm,
                                       .listing = "TfrmEcrPrgSharp750SspQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750Ssp::Layout() const
{
    // The record is only the two digits of the value, 0 to 99. The number takes no digits:
    // rowNumber supplies it, 1 for the first record.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, 1),
        bcd("SSP", FieldKind::LongInt, 0, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    // Built on the first call and kept. The arrays are static too, so they stay valid however long
    // the layout refers to them.
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750Mngr::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 90, .name = "Manager", .rje = "4450", .recordSize = 6, .perBlock = 39, .form = kGridForm};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750Mngr::Layout() const
{
    // Two digits and four fill the record of six: 120034 is manager 12 with secret code 34, as a
    // whole number keeps no leading zeros.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Manager Code", FieldKind::Short, 0, 2),
        bcd("Secret Code", FieldKind::LongInt, 2, 4),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Manager Code", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750ScaleTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 180, .name = "Scale Table", .recordSize = 6, .perBlock = 9,
                                       .form = kGridForm, .listing = "TfrmEcrPrgSharp750ScaleQr"};
    return kSpec;
}

// The tare weight in hundredths.
const sharp::RecordLayout& tEcrPrgSharp750ScaleTbl::Layout() const
{
    // The last argument of "Weight" is its decimal places: the digits 011250 are table 1 with a
    // weight of 12.50, and four digits reach 99.99 at most.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Table Number", FieldKind::LongInt, 0, 2),
        bcd("Weight", FieldKind::Number, 2, 4, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Table Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750GLUCode::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 233, .name = "GLU Table", .recordSize = 32,
                                       .form = "TFrmEcrPrgSharp750Glu", .listing = "TfrmEcrPrgSharp750GluCodeQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750GLUCode::Layout() const
{
    // Four codes of eight digits lie end to end, at 0, 8, 16 and 24, and fill the record of 32.
    // The layout is given no index.
    static constexpr sharp::RecordField kFields[] = {
        bcd("GLU Start Code", FieldKind::LongInt, 0, 8),
        bcd("GLU End Code", FieldKind::LongInt, 8, 8),
        bcd("Drive Thru Start Code", FieldKind::LongInt, 16, 8),
        bcd("Drive Thru End Code", FieldKind::LongInt, 24, 8),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750MixandMtchTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 21, .name = "Mix and Match Table", .rje = "4225", .recordSize = 22,
                                       .form = kGridForm, .listing = "TfrmEcrPrgSharp750MixMatchQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750MixandMtchTbl::Layout() const
{
    // The price has two decimal places, so 00001250 is 12.50. The constant runs at 12 and 17
    // belong to no field but bring the record to its 22 digits; without them the description would
    // stop at 12.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Tbl Num", FieldKind::LongInt, 0, 2),
        bcd("Base Qty", FieldKind::LongInt, 2, 2),
        bcd("Price", FieldKind::Money, 4, 8, 2),
        constantDigits(12, 5, 0),
        constantDigits(17, 5, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Tbl Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750JobLocTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 178, .name = "Job Location Table", .recordSize = 28, .perBlock = 100,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp750JobLocTbl",
                                       .listing = "TfrmEcrPrgSharp750JobLocQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750JobLocTbl::Layout() const
{
    // The list is not in record order: "Text" stands second, yet its digits come last, 12 to 27,
    // two for each of its eight characters. The offsets decide the places, so moving a line does
    // not move its digits.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Tbl Num", FieldKind::LongInt, 0, 2),
        text("Text", 8, 12, 16),
        bcd("Salary Amount", FieldKind::Money, 2, 4, 2),
        bcd("Overtime Rate", FieldKind::Money, 6, 4, 2),
        constantDigits(10, 2, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Tbl Num", true}, {"Text", "Text", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750LnkPLUTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 18, .name = "Link PLU Table", .rje = "4220", .recordSize = 32,
                                       .perBlock = 5, .form = kGridForm, .listing = "TfrmEcrPrgSharp750LnkPLUQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750LnkPLUTbl::Layout() const
{
    // Five repeats, six digits apart, start at 2, 8, 14, 20 and 26; the last ends at 32, the
    // recordSize. Another count needs another recordSize.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Link Tbl Num", FieldKind::LongInt, 0, 2),
        bcd("Linked PLU #", FieldKind::LongInt, 2, 6).times(5, 6),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Link Tbl Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750InlinePreset::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 240, .name = "Inline Preset", .recordSize = 144, .caps = 2};
    return kSpec;
}

// A register's number is kept as its six digits, leading zeros included.
const sharp::RecordLayout& tEcrPrgSharp750InlinePreset::Layout() const
{
    // The sixteen register numbers take digits 12 to 107 and the sixteen terminal numbers 108 to
    // 139, so a change of either count shifts what follows. Digits named by no field, such as 6
    // and 7, do not reach the table.
    static constexpr sharp::RecordField kFields[] = {
        hex("Self Terminal Num", FieldKind::Short, 0, 2),
        hex("Mstr Terminal Num", FieldKind::Short, 2, 2),
        hex("Bckp Mstr Term Num", FieldKind::Short, 4, 2),
        bit("Retry", 8, 0),
        digitText("Register #", 6, 12, 6).times(16, 6),
        hex("Terminal #", FieldKind::Short, 108, 2).times(16, 2),
        bit("Exec End Flag", 140, 0),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// The values go in between append and post, which stores the row. The other fields, "Retry" and
// the register numbers among them, stay as append leaves them.
void tEcrPrgSharp750InlinePreset::InitNewTable(db::Table& Table)
{
    Table.append();
    Table.setValue(QStringLiteral("Self Terminal Num"), 0);
    Table.setValue(QStringLiteral("Mstr Terminal Num"), 0);
    Table.setValue(QStringLiteral("Bckp Mstr Term Num"), 0);
    Table.post();
}
