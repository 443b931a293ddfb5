/*
 * Describes four register tables by giving each a program specification and a layout that maps
 * table fields to positions in the register's record. Plain fields are declared as bcd entries and
 * need no further code. Fields declared as special go through the class's own EncodeSpecial and
 * DecodeSpecial, which must agree on position and width for a record to survive a round trip.
 * Sizes and offsets are tied together, so a change to one field's width or count has to be carried
 * into the record size.
 */
#include "models/sharp750/plu_list_tables.h"

#include "models/common/auto_key_steps.h"
#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750AutoKey)
KV_DEFINE_OBJECT(tEcrPrgSharp750CondTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp750SetPLUtbl)
KV_DEFINE_OBJECT(tEcrPrgSharp750PLUMenu)

// --- Auto keys -------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750AutoKey::Spec() const
{
    // The record size follows from the layout: 4 places for the number leave 100 for the 25 steps,
    // which is 4 each.
    static constexpr ProgramSpec kSpec{.code = 181, .name = "Auto Key", .recordSize = 104, .form = kGridForm,
                                       .listing = "TfrmEcrPrgSharp750AutoKeyQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750AutoKey::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        bcd("Auto Num", FieldKind::LongInt, 0, 4),
        special("SKSN ##", FieldKind::LongInt, 4, autokey::kStepChars).times(25, autokey::kStepChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Auto Num", true}};
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The field and index arrays are static as well.
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp750AutoKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table)
{
    // The field's offset counts from the start of the record, so Pos is added to reach it in the
    // buffer. A blank step converts to 0, the table's value for no key.
    autokey::PutStep(*this, Buf, Pos + field.spec.offset, Table.value(field.name).toLongLong());
}

void tEcrPrgSharp750AutoKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                           db::Table& Table)
{
    Table.setValue(field.name, autokey::TakeStep(*this, Buf, Pos + field.spec.offset));
}

// --- Condiment tables ------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750CondTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 20, .name = "Condiment Table", .recordSize = 310, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp750CondTbl", .listing = "TfrmEcrPrgSharp750CondTblQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750CondTbl::Layout() const
{
    // "Next Tbl Num" is second in the table but last in the record: the PLU codes run from 2 for
    // 51 times 6 places, ending at 308, and its 2 places complete the 310.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Cond Tbl Num", FieldKind::LongInt, 0, 2),
        bcd("Next Tbl Num", FieldKind::LongInt, 308, 2),
        bcd("PLU ##", FieldKind::LongInt, 2, 6).times(51, 6),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Cond Tbl Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Set PLU tables --------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750SetPLUtbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 19, .name = "Set PLU Table", .recordSize = 152, .perBlock = 2,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp750SetPluTbl",
                                       .listing = "TfrmEcrPrgSharp750SetPluQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750SetPLUtbl::Layout() const
{
    // The 2 places of the number and 25 codes of 6 make 2 + 150 = 152, the record size in the
    // specification.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Table Number", FieldKind::LongInt, 0, 2),
        bcd("PLU ##", FieldKind::LongInt, 2, 6).times(25, 6),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Table Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- PLU menus -------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750PLUMenu::Spec() const
{
    // The record size here is only the fixed part, 2 + 30 × 6 = 182, which is also where the title
    // begins. GetPrgRecSize gives the full size.
    static constexpr ProgramSpec kSpec{.code = 171, .name = "PLU Menu", .rje = "4218", .recordSize = kTitleOffset,
                                       .perBlock = 4, .form = kGridForm, .detail = "TFrmEcrPrgSharpPLUMenuFm"};
    return kSpec;
}

qint32 tEcrPrgSharp750PLUMenu::GetPrgRecSize() const
{
    // Computed on each call because the title's width can change with the register's file: a width
    // of 16 gives 198, a width of 0 leaves 182.
    return kTitleOffset + FieldLen(4);
}

const sharp::RecordLayout& tEcrPrgSharp750PLUMenu::Layout() const
{
    // The title is a special field because its width is not known when this table is compiled; the
    // two methods below take it from FieldLen(4).
    static constexpr sharp::RecordField kFields[] = {
        bcd("Number", FieldKind::LongInt, 0, 2),
        special("Text", FieldKind::Alpha, kTitleOffset, 0, 16), // as wide as field 4 of the file
        bcd("PLU #", FieldKind::LongInt, 2, 6).times(30, 6),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp750PLUMenu::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table)
{
    // With a width of 0 the record ends at the title's offset, so nothing may be written there.
    if (FieldLen(4) > 0)
        TextToBuf(Buf, Pos + field.spec.offset, FieldLen(4), Table.value(field.name).toString());
}

void tEcrPrgSharp750PLUMenu::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                           db::Table& Table)
{
    // With no width there is nothing to read, and the title is set to an empty text, replacing
    // whatever the row held.
    Table.setValue(field.name, FieldLen(4) > 0 ? TextFromBuf(Buf, Pos + field.spec.offset, FieldLen(4)) : QString());
}
