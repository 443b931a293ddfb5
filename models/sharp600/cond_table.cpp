/*
 * Describes the condiment table program and its record as static data, which the base class gets
 * through Spec and Layout.
 */
#include "models/sharp600/cond_table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600CondTbl)

QString tEcrPrgSharp600CondTbl::PluField(int n)
{
    return sharp::RecordLayout::repeatName("PLU ##", n);
}

const ProgramSpec& tEcrPrgSharp600CondTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 20, .name = "Condiment Table", .recordSize = 216, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp600CondTbl",
                                       .listing = "TFrmEcrPrgSharp600CondTblQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600CondTbl::Layout() const
{
    // The fields leave no gap: the PLUs run from 2 to 2 + 15 * 14 = 212, where the next table
    // number starts, and the repeat count ends at 216, the record size. A change of kPlus would
    // shift both offsets and that size.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Cond Tbl Num", FieldKind::LongInt, 0, 2),
        bcd("Next Tbl Num", FieldKind::LongInt, 212, 2),
        bcd("PLU ##", FieldKind::Number, 2, 14).times(kPlus, 14),
        bcd("Repeat", FieldKind::LongInt, 214, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Cond Tbl Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
