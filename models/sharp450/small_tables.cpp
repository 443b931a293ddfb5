/*
 * Describes the 450's small programming tables as data: Spec() gives a table's code, name, record
 * length and forms, and Layout() places named fields at character positions in the record. The
 * base classes work from these descriptions, so a plain table needs no transfer code of its own.
 * Mix and match and the non-PLU formats each mark one field special and convert it in
 * EncodeSpecial and DecodeSpecial. When a field is added or moved, its offset, its width and the
 * spec's recordSize must still agree.
 */
#include "models/sharp450/small_tables.h"

#include "models/common/code_layouts.h"
#include "platform/base/rounding.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp450Cashier)
KV_DEFINE_OBJECT(tEcrPrgSharp450LinkPLU)
KV_DEFINE_OBJECT(tEcrPrgSharp450LogoText)
KV_DEFINE_OBJECT(tEcrPrgSharp450MixMatch)
KV_DEFINE_OBJECT(tEcrPrgSharp450NonPLU)
KV_DEFINE_OBJECT(tEcrPrgSharp450PBLUCode)
KV_DEFINE_OBJECT(tEcrPrgSharp450PGM2Code)
KV_DEFINE_OBJECT(tEcrPrgSharp450ScaleTare)
KV_DEFINE_OBJECT(tEcrPrgSharp450SlipLogoText)
KV_DEFINE_OBJECT(tEcrPrgSharp450SlipVPText)

namespace small450 {
namespace {

const QString kDataType = QStringLiteral("Data Type");
// Characters the adjustment takes in the record; kAdjustHighest is the largest number they can
// hold, so the two change together.
constexpr int kAdjustDigits = 6;
constexpr qint64 kAdjustHighest = 999999;
constexpr int kSignDigits = 2;
// The "Data Type" of an EAN 13 format. It is compared with the first digits of the record, not
// with the sign, whose own special value also happens to be 2.
constexpr qint64 kEan13 = 2;

} // namespace
} // namespace small450

// --- Cashiers --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450Cashier::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 65, .name = "Cashier", .recordSize = 28, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp450Cashier",
                                       .listing = "TFrmEcrPrgSharp450CashierQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450Cashier::Layout() const
{
    // The fields fill the 28 characters without a gap: number at 0, drawer byte at 2, code at 4,
    // zeros from 6 to 11, then the descriptor at 12, whose eight characters take 16, two apiece.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Cashier Num", FieldKind::LongInt, 0, 2),
        text("Descriptor", 8, 12, 16),
        bcd("Code", FieldKind::LongInt, 4, 2),
        listIndex("Drawer Open", 2, 0, 2),
        constantDigits(6, 6, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Cashier Num", true}};
    // Built on the first call and shared by later ones. The field and index arrays are static too,
    // so they last as long as the layout made from them.
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Link PLU --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450LinkPLU::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 18, .name = "Link PLU", .recordSize = 36, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp450LinkPLU",
                                       .listing = "TFrmEcrPrgSharp450LinkPLUQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450LinkPLU::Layout() const
{
    // times(5, 6) repeats the field five times, six characters apart: the linked PLUs start at 6,
    // 12, 18, 24 and 30, and the last one ends at 36, the record size.
    static constexpr sharp::RecordField kFields[] = {
        bcd("PLU Code", FieldKind::LongInt, 0, 6),
        bcd("Link PLU #", FieldKind::LongInt, 6, 6).times(5, 6),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "PLU Code", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Logo text -------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450LogoText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 210, .name = "Logo Text", .recordSize = 48, .form = kGridForm,
                                       .listing = "TFrmEcrPrgSharp450LogoTextQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450LogoText::Layout() const
{
    // The row number takes no characters of the record, so the text starts at 0 and its 24
    // characters fill all 48.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::Short, 1),
        text("Logo", 24, 0, 48),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Mix and match ---------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450MixMatch::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 21, .name = "Mix And Match", .recordSize = 22, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp450MixMatch",
                                       .listing = "TFrmEcrPrgSharp450MixMatchQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450MixMatch::Layout() const
{
    // The two constant runs cover what the named fields leave free: 4 to 5, and 12 to 21, where
    // the record ends. The adjustment is special because the register's unit is a hundred of the
    // table's.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Table Num", FieldKind::LongInt, 0, 2),
        bcd("Match Count", FieldKind::Short, 2, 2),
        special("Adjust Amount", FieldKind::LongInt, 6, small450::kAdjustDigits),
        constantDigits(4, 2, 0),
        constantDigits(12, 10, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Table Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// Rounds to hundreds first and checks the range afterwards, so the check is made on the number
// that will be sent: 1350 is 13.5 hundreds and goes as 000014. A refusal is thrown before Buf is
// touched.
void tEcrPrgSharp450MixMatch::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    // The upper bound named in the refusal follows from this rounding: 99999949 gives 999999 and
    // fits, while 99999950 lies exactly half way and goes to the even 1000000, which has seven
    // digits.
    const qint64 hundreds = base::divideRoundHalfEven(Table.value(field.name).toLongLong(), 100);
    // The refusal speaks the field's own amounts, not the register's hundreds.
    if (hundreds < 0 || hundreds > small450::kAdjustHighest)
        throw EValueOutOfRange(Table.value(field.name).toLongLong(), 0, small450::kAdjustHighest * 100 + 49,
                               field.name);
    BcdNumToBuf(Buf, Pos + field.spec.offset, small450::kAdjustDigits, false, hundreds);
}

// An amount that has been received once is stable: 1200 goes out as 12 and comes back as 1200.
// Only the first send of an amount such as 1250 loses the part below a hundred.
void tEcrPrgSharp450MixMatch::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    Table.setValue(field.name, BcdNumFromBuf(Buf, Pos + field.spec.offset, small450::kAdjustDigits, false) * 100);
}

// --- Non-PLU formats -------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450NonPLU::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 232, .name = "Non PLU Format", .recordSize = 16, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp450NonPLU"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450NonPLU::Layout() const
{
    // "Length Field 2" ends at 8 and "Meaning Field 2" starts at 10; the constant zeros fill the
    // two characters between them. DecodeSpecial reads the data type from the start of the record,
    // so "Data Type" must stay at offset 0 with two digits.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, 1),
        bcd("Data Type", FieldKind::Short, 0, 2),
        special("System Sign", FieldKind::Alpha, 2, small450::kSignDigits, 2),
        bcd("Length Field 1", FieldKind::Short, 4, 2),
        bcd("Length Field 2", FieldKind::Short, 6, 2),
        bcd("Meaning Field 2", FieldKind::Short, 10, 2),
        bit("Check Digit Used", 12, 0),
        bcd("Tab Field 2", FieldKind::Short, 14, 2),
        constantDigits(8, 2, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// Spaces around the sign are dropped and a blank sign goes as 0. "2" and "02" both become the
// digits 02, so the record itself does not tell which of the two was typed; DecodeSpecial settles
// it from the data type.
void tEcrPrgSharp450NonPLU::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    const QString sign = Table.value(field.name).toString().trimmed();
    bool ok = true;
    // An empty string is not converted, because toLongLong would report it as a failure and a
    // blank sign would then be refused.
    const qint64 number = sign.isEmpty() ? 0 : sign.toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("\"%1\" is not a number").arg(sign));
    BcdNumToBuf(Buf, Pos + field.spec.offset, small450::kSignDigits, false, number);
}

// Takes the data type from the record and not from the table, so the result does not depend on the
// order in which fields are decoded. The digits 02 give "02" with data type 2 and "2" with another
// type; the digits 05 give "5" with either.
void tEcrPrgSharp450NonPLU::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    const qint64 sign = BcdNumFromBuf(Buf, Pos + field.spec.offset, small450::kSignDigits, false);
    const bool ean13 = BcdNumFromBuf(Buf, Pos, 2, false) == small450::kEan13;
    Table.setValue(field.name, sign == 2 && ean13 ? QStringLiteral("02") : QString::number(sign));
}

// --- PBLU codes and the PGM 2 code -----------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450PBLUCode::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 233, .name = "PBLU Code Format", .recordSize = 12, .form = "TFrmEcrPrgSharp450PBLUCode"};
    return kSpec;
}

// The layout is the common one, while the length of 12 is stated in the spec above; the two must
// agree, with three codes of four digits each.
const sharp::RecordLayout& tEcrPrgSharp450PBLUCode::Layout() const
{
    return PbluCodeFormatLayout();
}

const ProgramSpec& tEcrPrgSharp450PGM2Code::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 194, .name = "PGM 2 Secret Code", .recordSize = 4, .form = "TFjxBgkZufPbghs339LWD8Pkis"};
    return kSpec;
}

// Also a common layout: a change to its digits is made there and needs the spec's recordSize of 4
// changed here.
const sharp::RecordLayout& tEcrPrgSharp450PGM2Code::Layout() const
{
    return SecretCodeLayout();
}

// --- Scale tares -----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450ScaleTare::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 218, .name = "Scale Tare Preset", .recordSize = 36, .form = "TFrmEcrPrgSharp450ScaleTare"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450ScaleTare::Layout() const
{
    // Four digits with two decimals: a tare of 1.25 goes as 0125. Tare n starts at 4 * (n - 1), so
    // the ninth fills 32 to 35 and closes the 36 characters.
    static constexpr sharp::RecordField kFields[] = {bcd("Tare #", FieldKind::Number, 0, 4, 2).times(9, 4)};
    // No index is given: the nine tares are columns of one record, and there is no number field to
    // key rows by.
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Slip texts ------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450SlipLogoText::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 221, .name = "Slip Logo Text", .recordSize = 144, .form = "TFrmEcrPrgSharp450SlipLogoText"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450SlipLogoText::Layout() const
{
    // Line n starts at 48 * (n - 1), and three lines make the 144 characters.
    // tEcrPrgSharp450SlipVPText inherits this layout, so a change here changes both records.
    static constexpr sharp::RecordField kFields[] = {text("Logo #", 24, 0, 48).times(3, 48)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// Only the spec differs from the parent class: another code and name, with the same form. Since
// the layout is inherited, recordSize has to stay equal to the parent's.
const ProgramSpec& tEcrPrgSharp450SlipVPText::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 222, .name = "Slip VP Text", .recordSize = 144, .form = "TFrmEcrPrgSharp450SlipLogoText"};
    return kSpec;
}
