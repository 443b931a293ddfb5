/*
 * Defines three small 770 tables, mostly as data: a spec and a layout each for the linked PLUs and
 * the Z counters, and for the key-size table just the framing, the rest coming from its 3300
 * parent. The shared table code places columns by these descriptions, so offsets, lengths and
 * record size have to agree.
 */
#include "models/sharp770/small_tables.h"

#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770LnkPLUTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp770ZCounts)
KV_DEFINE_OBJECT(tEcrPrgSharp770KeySizeTable)

// --- Link PLU ------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp770LnkPLUTbl::Spec() const
{
    // A full block is 30 records of 32 characters, 960 in all.
    static constexpr ProgramSpec kSpec{.code = 18,
                                       .name = "Link PLU Table",
                                       .rje = "4220",
                                       .recordSize = 32,
                                       .perBlock = 30,
                                       .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp750LnkPLUTbl",
                                       .listing = "TfrmEcrPrgSharp750LnkPLUQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp770LnkPLUTbl::Layout() const
{
    // The repeated field yields the columns "Linked PLU 1" to "Linked PLU 5", names the form
    // relies on. The third starts at 2 + 2 * 6 = 14, and the fifth ends at 32, the record size.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Link Tbl Num", FieldKind::LongInt, 0, 2),
        bcd("Linked PLU #", FieldKind::LongInt, 2, 6).times(5, 6),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Link Tbl Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Z counters ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp770ZCounts::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 200, .name = "Z Counters", .recordSize = 52, .caps = 6, .form = "TFrmEcrPrgSharp770ZCounts"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp770ZCounts::Layout() const
{
    // Counting from zero, counter n starts at 4 * n: "Daily" is number 10, at 40. Since counters
    // are placed by position, inserting or reordering a row would shift the ones behind it.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Transaction Z1", FieldKind::LongInt, 0, 4),
        bcd("Cons Trans Z1", FieldKind::LongInt, 4, 4),
        bcd("Server", FieldKind::LongInt, 8, 4),
        bcd("Manager", FieldKind::LongInt, 12, 4),
        bcd("Hourly", FieldKind::LongInt, 16, 4),
        bcd("PLU", FieldKind::LongInt, 20, 4),
        bcd("GLU", FieldKind::LongInt, 24, 4),
        bcd("Drive Thru", FieldKind::LongInt, 28, 4),
        bcd("Transaction Z2", FieldKind::LongInt, 32, 4),
        bcd("Cons Trans Z2", FieldKind::LongInt, 36, 4),
        bcd("Daily", FieldKind::LongInt, 40, 4),
        bcd("Department Z1", FieldKind::LongInt, 44, 4),
        bcd("Department Z2", FieldKind::LongInt, 48, 4),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

void tEcrPrgSharp770ZCounts::InitNewTable(db::Table& Table)
{
    // No field is set between append() and post(), so the stored row's counters are blank, not
    // zero.
    Table.append();
    Table.post();
}

sharp::FramingPolicy tEcrPrgSharp770KeySizeTable::Framing() const
{
    // The parent is a 3300 table, so the 770's policy has to be fetched from tEcrPrgSharp770 by
    // name; inheritance would not supply it.
    return tEcrPrgSharp770::Policy();
}
