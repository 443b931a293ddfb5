/*
 * Describes the 450's tax table and tax quantity records, and moves the tax breaks between a row's
 * pitch columns and one packed area of the record. The fixed fields go through the layout. The
 * breaks, whose width depends on the row's type, go through EncodeSpecial and DecodeSpecial, which
 * call the common tax-break helpers and pass PitchName so that they find the columns.
 */
#include "models/sharp450/tax_tables.h"

#include "models/common/tax_breaks.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp450TaxTable)
KV_DEFINE_OBJECT(tEcrPrgSharp450TaxQuantity)

namespace tax450 {
namespace {

// The pitches a type's break area holds: 73 of two digits, 36 of four; none for the others.
int pitchesOf(qint64 type)
{
    // The break area runs from 32 to 177, which is 146 characters: 73 pitches of two digits fill
    // it, and 36 of four digits take 144 and leave two over.
    return type == 2 ? tEcrPrgSharp450TaxTable::kPitches : type == 3 ? 36 : 0;
}

} // namespace
} // namespace tax450

QString tEcrPrgSharp450TaxTable::PitchName(int n)
{
    return QStringLiteral("Pitch %1").arg(n);
}

const ProgramSpec& tEcrPrgSharp450TaxTable::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 215, .name = "Tax Table", .recordSize = 178, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp450TaxTable",
                                       .listing = "TFrmEcrPrgSharp450TaxTableQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450TaxTable::Layout() const
{
    // The pitch columns all sit at offset 32 with no width and no step: they name columns of the
    // table, while the characters from 32 on belong to the list as a whole. The rate has four
    // decimals, so 7.25 goes as 00072500.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, 1),
        bcd("Type", FieldKind::Short, 0, 2),
        bcd("Rate", FieldKind::Number, 2, 8, 4),
        bcd("Cycle", FieldKind::Money, 10, 4, 2),
        bcd("Lower Limit", FieldKind::Money, 14, 8, 2),
        bcd("Initial Tax", FieldKind::Money, 22, 4, 2),
        bcd("Break Point", FieldKind::Money, 26, 6, 2),
        special("Pitch #", FieldKind::Money, 32, 0).times(kPitches, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// Checks the whole list before writing any break. A blank pitch counts as 0. With type 3, pitches
// 1 to 3 set, 4 at 0 and 5 set, the refusal names "Pitch 4" and "Pitch 5"; zeros that run to the
// end pass. Pitches beyond the type's count are not checked.
void tEcrPrgSharp450TaxTable::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    if (field.name != PitchName(1))
        return;
    // The register stops at the first 0: a break after it would be lost without a word.
    const int pitches = tax450::pitchesOf(Table.value(QStringLiteral("Type")).toLongLong());
    int firstZero = 0;
    for (int n = 1; n <= pitches; ++n) {
        const bool zero = Table.value(PitchName(n)).toDouble() == 0.0;
        if (zero && firstZero == 0)
            firstZero = n;
        else if (!zero && firstZero != 0)
            throw EConvertError(QStringLiteral("\"%1\" is 0 and \"%2\" follows it.  There can not be 0's between "
                                               "break points.")
                                    .arg(PitchName(firstZero), PitchName(n)));
    }
    tax::PutBreaks(*this, Buf, Pos, Table, &PitchName);
}

void tEcrPrgSharp450TaxTable::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    if (field.name == PitchName(1))
        tax::TakeBreaks(*this, Buf, Pos, Table, &PitchName);
}

// --- Tax quantity ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450TaxQuantity::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 226, .name = "Tax Quantity Table", .recordSize = 2,
                                       .form = "TFrmEcrPrgSharp450TaxQuantity"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450TaxQuantity::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {bcd("Dougnut Tax", FieldKind::LongInt, 0, 2)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}
