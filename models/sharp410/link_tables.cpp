/*
 * Defines the records of the link PLU program, in a short form for the RCC1A and a long one for
 * the RCC2A, and of mix and match. For each table, Layout places the fields and InitFieldWidths
 * splits the same characters into a leading number of two and the rest. The offsets, the widths
 * and any fixed record size must add up to the same total, so change them together.
 */
#include "models/sharp410/link_tables.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp410LinkPLU)
KV_DEFINE_OBJECT(tEcrPrgSharp420LinkPLU)
KV_DEFINE_OBJECT(tEcrPrgSharp410LinkPLU2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420LinkPLU2A)
KV_DEFINE_OBJECT(tEcrPrgSharp410MixMatch)
KV_DEFINE_OBJECT(tEcrPrgSharp420MixMatch)

namespace {

constexpr ProgramSpec linkPlu410Spec(qint32 recordSize)
{
    // The two ROMs' programs differ only in record size; they share the code, the detail form and
    // the listing.
    return {.code = 18,
            .name = "Link PLU",
            .recordSize = recordSize,
            .caps = 7,
            .form = kGridForm,
            .detail = "TfrmEcrPrgSharp410LinkPLU",
            .listing = "TFrmEcrPrgSharp410LinkPLUQr"};
}

constexpr IndexSpec kLinkPlu410Indexes[] = {{"", "Number", true}};
constexpr IndexSpec kMixMatch410Indexes[] = {{"", "Table Num", true}};
// The fields end here: 2 for the table number, 2 for the count and 6 for the amount.
constexpr int kMixMatch410FieldChars = 10;

} // namespace

// --- Link PLU ------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410LinkPLU::Spec() const
{
    // 2 for the number, 6 for the PLU code and 5 x 6 for the links make 38.
    static constexpr ProgramSpec kSpec = linkPlu410Spec(38);
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410LinkPLU::Layout() const
{
    // The last entry stands for five fields, "Link PLU 1" to "Link PLU 5", each 6 characters after
    // the one before: they start at 8, 14, 20, 26 and 32, and the last ends at 38.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Number", FieldKind::Short, 0, 2),
        bcd("PLU Code", FieldKind::LongInt, 2, 6),
        bcd("Link PLU #", FieldKind::LongInt, 8, 6).times(5, 6),
    };
    static const sharp::RecordLayout kLayout(kFields, kLinkPlu410Indexes);
    return kLayout;
}

void tEcrPrgSharp410LinkPLU::InitFieldWidths()
{
    // The base runs first, so nothing it sets can overwrite the two lengths below, which add up to
    // 2 + 36 = 38.
    tEcrPrgSharp410::InitFieldWidths();
    SetFieldLen(0, 2);
    SetFieldLen(1, 36);
}

const ProgramSpec& tEcrPrgSharp410LinkPLU2A::Spec() const
{
    // 2 + 14 + 5 x 14 = 86 characters.
    static constexpr ProgramSpec kSpec = linkPlu410Spec(86);
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410LinkPLU2A::Layout() const
{
    // Fourteen digits exceed a 32-bit integer, and the codes here are of kind Number instead of
    // LongInt. The links start at 16 and step by 14, so the fifth runs from 72 to 86.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Number", FieldKind::Short, 0, 2),
        bcd("PLU Code", FieldKind::Number, 2, 14),
        bcd("Link PLU #", FieldKind::Number, 16, 14).times(5, 14),
    };
    static const sharp::RecordLayout kLayout(kFields, kLinkPlu410Indexes);
    return kLayout;
}

void tEcrPrgSharp410LinkPLU2A::InitFieldWidths()
{
    // Calls the common base directly, so the RCC1A's length of 36 is not applied; here the split
    // is 2 + 84.
    tEcrPrgSharp410::InitFieldWidths();
    SetFieldLen(0, 2);
    SetFieldLen(1, 84);
}

// --- Mix and match -------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410MixMatch::Spec() const
{
    // Gives no record size, because RecordSizeFollowsWidths below makes it follow the field
    // widths.
    static constexpr ProgramSpec kSpec{.code = 21,
                                       .name = "Mix And Match",
                                       .caps = 7,
                                       .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp410MixMatchFm"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410MixMatch::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        bcd("Table Num", FieldKind::LongInt, 0, 2),
        bcd("Match Count", FieldKind::Short, 2, 2),
        bcd("Adjust Amount", FieldKind::Money, 4, 6, 2),
    };
    static const sharp::RecordLayout kLayout(kFields, kMixMatch410Indexes);
    return kLayout;
}

void tEcrPrgSharp410MixMatch::InitFieldWidths()
{
    tEcrPrgSharp410::InitFieldWidths();
    SetFieldLen(0, 2);
    // With the two characters of the table number this reaches the 10 that the layout needs.
    SetFieldLen(1, 8);
}

bool tEcrPrgSharp410MixMatch::RecordSizeFollowsWidths() const
{
    return true;
}

QString tEcrPrgSharp410MixMatch::WidthsRefusal() const
{
    // As the size follows the widths, it could fall below what the fields cover; ten characters is
    // the least they need, and the widths set above give exactly that.
    return ShortRecordRefusal(kMixMatch410FieldChars);
}
