/*
 * Describes the 550's small programming tables: for each, a spec with its code, names and record
 * size, and a layout that places the columns in the register's record. Auto keys, logo and
 * transaction texts are row files, a stream of one-character records in which a table row spans
 * many; the others are single records whose size must equal the sum of their fields. Date and time
 * takes its layout and values from the shared clock code. Specs and layouts are function statics,
 * as callers get references to them.
 */
#include "models/sharp550/small_tables.h"

#include "models/common/register_clock.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;
using sharp::ProgramSpec;

KV_DEFINE_OBJECT(tEcrPrgSharp550AutoKey)
KV_DEFINE_OBJECT(tEcrPrgSharp550KPPreset)
KV_DEFINE_OBJECT(tEcrPrgSharp550Logo)
KV_DEFINE_OBJECT(tEcrPrgSharp550TransText)
KV_DEFINE_OBJECT(tEcrPrgSharp550DateTime)
KV_DEFINE_OBJECT(tEcrPrgSharp550Preset1)
KV_DEFINE_OBJECT(tEcrPrgSharp550PGM2Code)

namespace small550 {
namespace {

// The unit-stream tables: one hex character a register record, 242 a block.
constexpr RowFile unitFile550(int unitChars, const char* numberField, const char* rows)
{
    // Only the row length and the names differ between the three tables; the block size is the
    // same, and a row need not end where a block does.
    return {.rowChars = unitChars,
            .blockChars = tEcrPrgSharp550::kBlockChars,
            .numberField = numberField,
            .rows = rows};
}

constexpr RowFile kAutoKeyFile550 = unitFile550(tEcrPrgSharp550AutoKey::kUnitChars, "Number", "auto keys");
// Needs no number column: the logo lines are columns of one record, not rows of their own.
constexpr RowFile kLogoFile550 = unitFile550(tEcrPrgSharp550Logo::kUnitChars, "", "logo lines");
constexpr RowFile kTransTextFile550 =
    unitFile550(tEcrPrgSharp550TransText::kUnitChars, "Number", "transaction texts");

constexpr ProgramSpec unitSpec550(qint32 code, const char* name, const char* rje, const char* form,
                                  const char* detail = "", const char* listing = "")
{
    // A record is a single character, so a full block holds kBlockChars records, and record counts
    // are not row counts.
    return {.code = code,
            .name = name,
            .rje = rje,
            .recordSize = 1,
            .perBlock = tEcrPrgSharp550::kBlockChars,
            .form = form,
            .detail = detail,
            .listing = listing};
}

int yearLess2000(int year)
{
    // 2003 becomes 3; the years 2000 to 2099 fit two digits.
    return year - 2000;
}

} // namespace
} // namespace small550

using namespace small550;

// --- Auto Key --------------------------------------------------------------------------------------

tEcrPrgSharp550AutoKey::tEcrPrgSharp550AutoKey() : tEcrPrgSharp550RowFile(kAutoKeyFile550) {}

const ProgramSpec& tEcrPrgSharp550AutoKey::Spec() const
{
    // The grid shows the sequences and the detail form edits one of them; that form must be
    // registered under this name.
    static constexpr ProgramSpec kSpec =
        unitSpec550(212, "Auto Key", "", sharp::kGridForm, "TFrmEcrPrgSharp550AutoKeyFm",
                    "TFrmEcrPrgSharp550AutoKeyQr");
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550AutoKey::Layout() const
{
    // Number has no offset in the register's characters, so the keys start at 0: Key 1 at 0, Key 2
    // at 4, Key 25 at 96, ending at 100.
    static constexpr sharp::RecordField kFields[] = {
        pcColumn("Number", FieldKind::LongInt),
        bcd("Key #", FieldKind::LongInt, 0, 4).times(kKeys, 4),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Kitchen Printer Preset ------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp550KPPreset::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 241, .name = "Kitchen Printer Preset", .recordSize = 10, .form = "TfrmEcrPrgSharp550KP"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550KPPreset::Layout() const
{
    // Five fields of 2 characters fill the spec's recordSize of 10. The range 1 to 5 matches the
    // five speeds the form offers.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Baud Rate", FieldKind::LongInt, 0, 2).within(1, 5),
        special("Exists", FieldKind::Logical, 2, 2),
        special("Skip Code", FieldKind::Logical, 4, 2),
        special("Skip Price", FieldKind::Logical, 6, 2),
        special("Skip Amount", FieldKind::Logical, 8, 2),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Logo Text -------------------------------------------------------------------------------------

tEcrPrgSharp550Logo::tEcrPrgSharp550Logo() : tEcrPrgSharp550RowFile(kLogoFile550) {}

bool tEcrPrgSharp550Logo::SendsEmptyTable() const
{
    return true;
}

const ProgramSpec& tEcrPrgSharp550Logo::Spec() const
{
    static constexpr ProgramSpec kSpec = unitSpec550(210, "Logo Text", "4614", "TfrmEcrPrgSharp550Logo");
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550Logo::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {text("Logo #", 21, 0, 42).times(kLines, 42)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Transaction Text ------------------------------------------------------------------------------

tEcrPrgSharp550TransText::tEcrPrgSharp550TransText() : tEcrPrgSharp550RowFile(kTransTextFile550) {}

const ProgramSpec& tEcrPrgSharp550TransText::Spec() const
{
    static constexpr ProgramSpec kSpec = unitSpec550(214, "Transaction Text", "", sharp::kGridForm);
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550TransText::Layout() const
{
    // The text begins at 0 and takes the whole unit of kUnitChars; as with the auto keys, Number
    // is no part of it.
    static constexpr sharp::RecordField kFields[] = {
        pcColumn("Number", FieldKind::LongInt),
        text("Text", 8, 0, kUnitChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Date And Time ---------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp550DateTime::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 208,
                                       .name = "Date And Time",
                                       .rje = "4610",
                                       .recordSize = 12,
                                       .form = "TfrmEcrPrgSharp550DateTime"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550DateTime::Layout() const
{
    // Layout, send values and the new table's contents come from the same shared clock code, so a
    // change to one has to fit the other two.
    return sharp::RegisterClockLayout();
}

QVariant tEcrPrgSharp550DateTime::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    // The base works out the plain value first; the clock code then gets it with the column's name
    // and the table, and its result is what is returned.
    return sharp::RegisterClockSendValue(field.name, tEcrPrgSharp550::SendValue(field, Table), Table);
}

void tEcrPrgSharp550DateTime::InitNewTable(db::Table& Table)
{
    // The year function is handed over so that a new table starts with the year in the form the
    // 550 keeps.
    sharp::InitRegisterClockTable(Table, &yearLess2000);
}

// --- Preset 1 --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp550Preset1::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 209,
                                       .name = "Preset 1",
                                       .rje = "4600",
                                       .recordSize = 42,
                                       .form = "TfrmEcrPrgSharp550Preset1"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550Preset1::Layout() const
{
    // The record adds up to the spec's 42: seven options of 2 reach 14, four constant digits reach
    // 18, and the fields after them run on to 40 + 2. Without the constant there would be a gap
    // from 14 to 18. The hourly printout names its slots from the last two columns.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Option #", FieldKind::Short, 0, 2).times(7, 2),
        constantDigits(14, 4, 0),
        bcd("VP Print", FieldKind::LongInt, 18, 2),
        bcd("Feed Line", FieldKind::LongInt, 20, 2),
        bcd("PGM1 Code", FieldKind::LongInt, 22, 4),
        bcd("X1Z1 Code", FieldKind::LongInt, 26, 4),
        bcd("X2Z2 Code", FieldKind::LongInt, 30, 4),
        bcd("Till Timer", FieldKind::LongInt, 34, 4),
        bcd("Hourly Start Type", FieldKind::LongInt, 38, 2),
        bcd("Hourly Start Hour", FieldKind::LongInt, 40, 2),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- PRGM 2 Secret Code ----------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp550PGM2Code::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 194, .name = "PRGM 2 Secret Code", .recordSize = 4, .form = "TfhqKekScaPluwi895Iyv1Pvfh"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550PGM2Code::Layout() const
{
    // Fills the whole record: 4 characters, as the spec's recordSize says.
    static constexpr sharp::RecordField kFields[] = {bcd("Code", FieldKind::LongInt, 0, 4)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}
