/*
 * Describes the 600's small number tables as data: a ProgramSpec holds a program's code, record
 * size and form names, and a RecordLayout places its fields in the record. The two must agree,
 * since the record size has to cover the offsets and widths of the layout. Columns made with
 * pcColumn have no offset and take no room in the record. The SSP table differs: it builds on the
 * 750's class and replaces just the framing.
 */
#include "models/sharp600/number_tables.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600GLUCode)
KV_DEFINE_OBJECT(tEcrPrgSharp600LnkPLUTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp600MixandMtchTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp600ScaleTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp600Positive)
KV_DEFINE_OBJECT(tEcrPrgSharp600Negative)
KV_DEFINE_OBJECT(tEcrPrgSharp600Ssp)

namespace numtables600 {
namespace {

// Width of the descriptor columns kept on the PC. No record size depends on it; the link PLU
// record takes its descriptor width from FieldLen() instead.
constexpr int kDescriptorSize = 32;

} // namespace
} // namespace numtables600

// --- GLU -------------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600GLUCode::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 233,
                                       .name = "GLU Table",
                                       .recordSize = 24,
                                       .form = "TFrmEcrPrgSharp600Glu",
                                       .listing = "TfrmEcrPrgSharp3300GluCodeQr"};
    // The spec is static, so the reference stays valid after the call; the other Spec() and
    // Layout() methods work the same way.
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600GLUCode::Layout() const
{
    // The two codes fill characters 0 to 7 of the 24; the four PC columns add nothing to that.
    static constexpr sharp::RecordField kFields[] = {
        bcd("GLU Start Code", FieldKind::LongInt, 0, 4),
        bcd("GLU End Code", FieldKind::LongInt, 4, 4),
        pcColumn("GLU Time", FieldKind::Time),
        pcColumn("Drive Thru Code", FieldKind::LongInt),
        pcColumn("Drive Thru Start Code", FieldKind::LongInt),
        pcColumn("Drive Thru End Code", FieldKind::LongInt),
    };
    // Built on the first call and then shared. kFields is static as well, so it lasts as long as
    // the layout made from it.
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Link PLU --------------------------------------------------------------------------------------

QString tEcrPrgSharp600LnkPLUTbl::PluField(int n)
{
    // Uses the same pattern as the repeated field in Layout(), so the two must change together. n
    // runs from 1 to kPlus.
    return sharp::RecordLayout::repeatName("Linked PLU #", n);
}

// The spec's 72 covers just the fixed part. If field 10 is 16 wide, a record is 72 + 16 = 88
// characters.
qint32 tEcrPrgSharp600LnkPLUTbl::GetPrgRecSize() const
{
    return kFixedChars + FieldLen(kDescriptorField);
}

const ProgramSpec& tEcrPrgSharp600LnkPLUTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 18,
                                       .name = "Link PLU Table",
                                       .rje = "4220",
                                       .recordSize = kFixedChars,
                                       .perBlock = 13,
                                       .form = kGridForm,
                                       .listing = "TFrmEcrPrgSharp600LnkPLUTblQr"};
    return kSpec;
}

// PLU numbers of 14 digits: beyond a long, exact in a number field.
const sharp::RecordLayout& tEcrPrgSharp600LnkPLUTbl::Layout() const
{
    // PLU n starts at 2 + 14 * (n - 1): PLU 1 at 2 and PLU 5 at 58, ending at 72, which is
    // kFixedChars. Another PLU or a wider number must change that constant too.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Link Tbl Num", FieldKind::LongInt, 0, 2),
        bcd("Linked PLU #", FieldKind::Number, 2, 14).times(kPlus, 14),
        pcColumn("Descriptor", FieldKind::Alpha, numtables600::kDescriptorSize),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Link Tbl Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Mix and match ---------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600MixandMtchTbl::Spec() const
{
    // The detail name must match the one its form is registered under, or the form cannot be found
    // by it.
    static constexpr ProgramSpec kSpec{.code = 21,
                                       .name = "Mix and Match Table",
                                       .rje = "5225",
                                       .recordSize = 22,
                                       .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp600MixandMtchTbl",
                                       .listing = "TfrmEcrPrgSharp600MixMatchQr"};
    return kSpec;
}

// The price in cents; ten characters after it the register reads as zeros.
const sharp::RecordLayout& tEcrPrgSharp600MixandMtchTbl::Layout() const
{
    // A base quantity of 3 at 5.00 in table 1 gives 01, 03, 00000500 and then ten zeros: 2 + 2 + 8
    // + 10 = 22 characters, the spec's record size.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Tbl Num", FieldKind::LongInt, 0, 2),
        bcd("Base Qty", FieldKind::LongInt, 2, 2),
        bcd("Price", FieldKind::Money, 4, 8, 2),
        pcColumn("Descriptor", FieldKind::Alpha, numtables600::kDescriptorSize),
        constantDigits(12, 5, 0),
        constantDigits(17, 5, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Tbl Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Scale -----------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600ScaleTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 180,
                                       .name = "Scale Table",
                                       .recordSize = 6,
                                       .perBlock = 9,
                                       .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp600ScaleTbl",
                                       .listing = "TfrmEcrPrgSharp600ScaleQr"};
    return kSpec;
}

// The weight in hundredths.
const sharp::RecordLayout& tEcrPrgSharp600ScaleTbl::Layout() const
{
    // Four digits with two places: 1.25 in table 3 becomes 03 and 0125, and 99.99 is the largest
    // weight that fits.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Table Number", FieldKind::LongInt, 0, 2),
        bcd("Weight", FieldKind::Number, 2, 4, 2),
        pcColumn("Descriptor", FieldKind::Alpha, numtables600::kDescriptorSize),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Table Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Customer numbers ------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600Positive::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 187,
                                       .name = "Positive #",
                                       .recordSize = 16,
                                       .form = kGridForm,
                                       .listing = "TFrmEcrPrgSharp600PositiveQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600Positive::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        digitText("Customer", kCustomerDigits, 0, kCustomerDigits),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Customer", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp600Negative::Spec() const
{
    // The size is the 16 digits plus two characters for the byte with the inhibit code.
    static constexpr ProgramSpec kSpec{.code = 191,
                                       .name = "Negative #",
                                       .recordSize = 18,
                                       .form = kGridForm,
                                       .listing = "TFrmEcrPrgSharp600NegativeQr"};
    return kSpec;
}

// An inhibit code above 3 is refused, never cut to its two low bits.
const sharp::RecordLayout& tEcrPrgSharp600Negative::Layout() const
{
    // Shared with the positive list, so the offset of the inhibit byte follows the width of the
    // number.
    static constexpr int kDigits = tEcrPrgSharp600Positive::kCustomerDigits;
    // Two bits from bit 0 hold 0 to 3. Code 5 is binary 101 and would turn into 1 if cut to two
    // bits, hence the range on the field.
    static constexpr sharp::RecordField kFields[] = {
        digitText("Customer", kDigits, 0, kDigits),
        listIndex("Inhibit", kDigits, 0, 2).within(0, 3),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Customer", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- SSP -------------------------------------------------------------------------------------------

sharp::FramingPolicy tEcrPrgSharp600Ssp::Framing() const
{
    // The base is the 750's class, not tEcrPrgSharp600, so the 600's policy has to be asked for by
    // name.
    return tEcrPrgSharp600::Policy();
}
