/*
 * Lays out the 600's combo meal record and codes it, building on the 3300's combo meal table. Its
 * kitchen-printer text is optional: it stands after the fixed part and is there only if the
 * register's field widths include it. GetPrgRecSize takes the record's size from those widths,
 * WidthsRefusal turns down widths the layout cannot follow, and EncodeSpecial and DecodeSpecial
 * handle the text by the same test.
 */
#include "models/sharp600/combo_meal_table.h"

#include "models/sharp600/tecr_prg_sharp600.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600ComboMealTbl)

namespace combo600 {
namespace {

// EncodeSpecial and DecodeSpecial recognise the field by this name, so it must equal the one in
// Layout.
const QString kPrinterText = QStringLiteral("KP Text");
// The record with the kitchen-printer text.
constexpr int kRecordWithTextChars =
    tEcrPrgSharp600ComboMealTbl::kRecordChars + tEcrPrgSharp600ComboMealTbl::kPrinterTextChars;

// A kitchen-printer number held in four bits of a byte.
constexpr sharp::RecordField printerNibble(const char* name, int offset, int firstBit)
{
    // Bit 4 picks the high hex digit and bit 0 the low one. A byte of hex 35 at offset 8 is
    // printer 3 for "Kp. No 1" and printer 5 for "Kp. No 2". The range 0 to 15 is all that four
    // bits hold.
    return {.name = name, .kind = FieldKind::LongInt, .codec = sharp::Codec::Index, .offset = offset, .bit = firstBit,
            .count = 4, .low = 0, .high = 15};
}

} // namespace
} // namespace combo600

QString tEcrPrgSharp600ComboMealTbl::PluField(int n)
{
    // The number replaces the two marks with a leading zero: 1 gives "PLU 01", as in the repeated
    // fields of Layout.
    return sharp::RecordLayout::repeatName("PLU ##", n);
}

QString tEcrPrgSharp600ComboMealTbl::PriceField(int n)
{
    return sharp::RecordLayout::repeatName("Price ##", n);
}

QString tEcrPrgSharp600ComboMealTbl::Price2Field(int n)
{
    return sharp::RecordLayout::repeatName("Price2 ##", n);
}

const ProgramSpec& tEcrPrgSharp600ComboMealTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 172, .name = "Combo Meal Table", .rje = "4228",
                                       .recordSize = kRecordChars, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp600Combo",
                                       .listing = "TFrmEcrPrgSharp3300ComboMealTblQr"};
    return kSpec;
}

// The prices of a PLU lie side by side: Price 01 at 140, Price2 01 at 146, Price 02 at 152...
const sharp::RecordLayout& tEcrPrgSharp600ComboMealTbl::Layout() const
{
    // The blocks join without a gap: nine PLUs of 14 digits from 14 end at 140, nine price pairs
    // of 12 end at 248, then come the key entry, the text at 250 and the CVM character at 282. In
    // the byte at 10, printer 3 has the high four bits, the two options bits 0 and 1, and the
    // constant bits 2 and 3.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Combo Number", FieldKind::LongInt, 0, 2),
        bcd("Table Number", FieldKind::LongInt, 2, 2),
        text("Text", 16, 250, 32),
        combo600::printerNibble("Kp. No 1", 8, 4),
        combo600::printerNibble("Kp. No 2", 8, 0),
        combo600::printerNibble("Kp. No 3", 10, 4),
        bit("Chit Receipt", 10, 0),
        bit("Modified", 10, 1),
        hex("Attribute", FieldKind::LongInt, 12, 2),
        // Fourteen digits: more than a long holds.
        bcd("PLU ##", FieldKind::Number, 14, 14).times(kPlus, 14),
        bcd("Price ##", FieldKind::Money, 140, 6, 2).times(kPlus, 12),
        bcd("Price2 ##", FieldKind::Money, 146, 6, 2).times(kPlus, 12),
        hex("Key Entry", FieldKind::LongInt, 248, 2),
        bit("Cond Entry", 4, 0),
        bit("Cond Type", 4, 1),
        bcd("Cond Tbl Num", FieldKind::LongInt, 6, 2),
        hex("CVM", FieldKind::LongInt, 282, 2),
        special("KP Text", FieldKind::Alpha, kRecordChars, kPrinterTextChars, 16),
        // The bits of the condiment byte and of the printer byte that no field holds go out clear.
        constantBits(4, 2, 6, 0),
        constantBits(10, 2, 2, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Combo Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

sharp::FramingPolicy tEcrPrgSharp600ComboMealTbl::Framing() const
{
    // Framing is the 600's, although the class extends the 3300's table.
    return tEcrPrgSharp600::Policy();
}

bool tEcrPrgSharp600ComboMealTbl::HdrIncludesAllFields() const
{
    return true;
}

qint32 tEcrPrgSharp600ComboMealTbl::GetPrgRecSize() const
{
    const qint32 size = WidthsOf(0, tEcrPrgSharp600::kAllocWidths);
    // A sum of 0 means there are no widths to go by, and the record is taken without the printer
    // text.
    return size != 0 ? size : kRecordChars;
}

QString tEcrPrgSharp600ComboMealTbl::WidthsRefusal() const
{
    const qint32 sum = WidthsOf(0, tEcrPrgSharp600::kAllocWidths);
    const qint32 text = FieldLen(kPrinterTextField);
    // Sum and text width must both match. A right total with some other text width would still
    // break the coding, which puts a text of fixed length right after the fixed part. An empty
    // answer means the widths are accepted.
    if (sum == 0 || (text == 0 && sum == kRecordChars) || (text == kPrinterTextChars && sum == combo600::kRecordWithTextChars))
        return {};
    return QStringLiteral("%1 cannot be laid out with the register's field widths: the record is %2 characters "
                          "with %3 for the kitchen-printer text (field 36); it is %4 without that text, or %5 with "
                          "%6 for it")
        .arg(GetPrgName())
        .arg(sum)
        .arg(text)
        .arg(kRecordChars)
        .arg(combo600::kRecordWithTextChars)
        .arg(kPrinterTextChars);
}

void tEcrPrgSharp600ComboMealTbl::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                                db::Table& Table)
{
    // Any other special field keeps the 3300's coding.
    if (field.name != combo600::kPrinterText) {
        tEcrPrgSharp3300ComboMealTbl::EncodeSpecial(field, Buf, Pos, Table);
        return;
    }
    // With no width for the text the record ends at kRecordChars, so writing here would run past
    // it.
    if (FieldLen(kPrinterTextField) != 0)
        TextToBuf(Buf, Pos + kRecordChars, kPrinterTextChars, Table.value(field.name).toString());
}

void tEcrPrgSharp600ComboMealTbl::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                                db::Table& Table)
{
    if (field.name != combo600::kPrinterText) {
        tEcrPrgSharp3300ComboMealTbl::DecodeSpecial(field, Buf, Pos, Table);
        return;
    }
    // Without the text in the record the column is set empty, so a text from before does not
    // linger in the row.
    Table.setValue(field.name,
                   FieldLen(kPrinterTextField) != 0 ? TextFromBuf(Buf, Pos + kRecordChars, kPrinterTextChars) : QString());
}
