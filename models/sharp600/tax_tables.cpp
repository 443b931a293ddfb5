/*
 * Describes two tax files of the 600 to the shared transfer code: the tax tables, whose record and
 * break points come from the common tax code, and a quantity record of a single field. The first
 * class adds only the 600's rounding and a codec that handles all break points at once.
 */
#include "models/sharp600/tax_tables.h"

#include "models/common/tax_breaks.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600TaxTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp600TaxQuantity)

// --- Tax tables ------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600TaxTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 214, .name = "Tax Table", .recordSize = 178, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp600TaxTable",
                                       .listing = "TFrmEcrPrgSharp450TaxTableQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600TaxTbl::Layout() const
{
    // The 600 cuts its amounts to cents, where the other registers round them.
    return tax::TaxTableLayout(base::Rounding::TowardZero);
}

// Acts on the first break point alone; for another special field it writes nothing and does not
// call the base.
void tEcrPrgSharp600TaxTbl::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    // The rounding must be the one Layout() uses, or break points and the other amounts would
    // differ by a cent: 0.129 is cut to 0.12, not rounded to 0.13.
    if (field.name == tax::BreakPointName(1))
        tax::PutBreaks(*this, Buf, Pos, Table, &tax::BreakPointName, base::Rounding::TowardZero);
}

void tEcrPrgSharp600TaxTbl::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    if (field.name == tax::BreakPointName(1))
        tax::TakeBreaks(*this, Buf, Pos, Table);
}

// --- Tax quantity ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600TaxQuantity::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 215, .name = "Tax Quantity Table", .recordSize = 2,
                                       .form = "TFrmEcrPrgSharp600TaxQuantity"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600TaxQuantity::Layout() const
{
    // The two digits fill the whole record, so the quantity cannot exceed 99 although the column
    // is a LongInt.
    static constexpr sharp::RecordField kFields[] = {bcd("Tax Qty", FieldKind::LongInt, 0, 2)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}
