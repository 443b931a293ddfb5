/*
 * Defines four small PLU-related tables of the 550, each by a Spec that names the program and its
 * record size and a Layout that places the fields in the record. The two must agree: offsets and
 * widths in a Layout have to fill exactly the recordSize of its Spec. Link and set PLUs carry
 * their own code in the record, while level ranges and tare weights are known by row number alone.
 * Each Spec and Layout is a static that is built once and returned by reference.
 */
#include "models/sharp550/link_tables.h"

using sharp::ProgramSpec;
using db::FieldKind;
using namespace sharp;

KV_DEFINE_OBJECT(tEcrPrgSharp550LinkPLU)
KV_DEFINE_OBJECT(tEcrPrgSharp550SetPLU)
KV_DEFINE_OBJECT(tEcrPrgSharp550PLULevel)
KV_DEFINE_OBJECT(tEcrPrgSharp550ScaleTable)

const ProgramSpec& tEcrPrgSharp550LinkPLU::Spec() const
{
    // The record size is 4 for the PLU code plus 5 * 4 for the linked PLUs, 24 in all.
    static constexpr ProgramSpec kSpec{.code = 18, .name = "Link PLU", .rje = "4220", .recordSize = 24,
                                       .form = sharp::kGridForm, .listing = "TFrmEcrPrgSharp550LinkPLUQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550LinkPLU::Layout() const
{
    // The repeated field starts at 4 and steps by 4, so the five linked PLUs lie at 4, 8, 12, 16
    // and 20.
    static constexpr RecordField kFields[] = {
        bcd("PLU Code", FieldKind::LongInt, 0, 4),
        bcd("Linked PLU #", FieldKind::LongInt, 4, 4).times(5, 4),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "PLU Code", true}};
    // The field and index arrays are static like the layout, so they live as long as anything that
    // refers to them.
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp550SetPLU::Spec() const
{
    // Twice as many PLUs as a link record holds: 4 + 10 * 4 = 44. A change to the count in Layout
    // must change this size too.
    static constexpr ProgramSpec kSpec{.code = 19, .name = "Set PLU", .rje = "4221", .recordSize = 44,
                                       .form = sharp::kGridForm, .listing = "TFrmEcrPrgSharp550SetPLUQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550SetPLU::Layout() const
{
    static constexpr RecordField kFields[] = {
        bcd("PLU Code", FieldKind::LongInt, 0, 4),
        bcd("Linked PLU #", FieldKind::LongInt, 4, 4).times(10, 4),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "PLU Code", true}};
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp550PLULevel::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 217, .name = "PLU Level Range", .recordSize = 8,
                                       .form = sharp::kGridForm, .listing = "TFrmEcrPrgSharp550PLULevelQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550PLULevel::Layout() const
{
    // "Number" takes no room in the record, so "Start" begins at 0 and the two codes fill all 8
    // places.
    static constexpr RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, 1),
        bcd("Start", FieldKind::LongInt, 0, 4),
        bcd("End", FieldKind::LongInt, 4, 4),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp550ScaleTable::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 218, .name = "Scale Table", .recordSize = 4,
                                       .form = sharp::kGridForm, .listing = "TFrmEcrPrgSharp550ScaleTableQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550ScaleTable::Layout() const
{
    // The weight alone fills the 4 places of the record; its number comes from the row's position.
    static constexpr RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, 1),
        bcd("Tare Weight", FieldKind::LongInt, 0, 4),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
