/*
 * Describes the condiment table record as data: the program's identity, its record size and the
 * place of each field.
 */
#include "models/sharp3300/cond_table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300CondTbl)

QString tEcrPrgSharp3300CondTbl::PluField(int n)
{
    // Uses the same pattern as the layout below, so the name matches the column made for entry n.
    return sharp::RecordLayout::repeatName("PLU ##", n);
}

const ProgramSpec& tEcrPrgSharp3300CondTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 20, .name = "Condiment Table", .rje = "4223", .recordSize = 312,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp3300CondTbl",
                                       .listing = "TfrmEcrPrgSharp3300CondTblQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp3300CondTbl::Layout() const
{
    // 51 PLUs of 6 characters run from 2 to 308, where the next table number starts; the repeat
    // count ends the record at 312.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Cond Tbl Num", FieldKind::LongInt, 0, 2),
        bcd("Next Tbl Num", FieldKind::LongInt, 308, 2),
        bcd("Repeat", FieldKind::LongInt, 310, 2),
        bcd("PLU ##", FieldKind::LongInt, 2, 6).times(kPlus, 6),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Cond Tbl Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
