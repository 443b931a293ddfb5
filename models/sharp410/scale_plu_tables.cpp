/*
 * Describes the program tables for the scale tares, the barcode reader, Set PLU and the slip logo
 * as data: a spec with the program's code, name, record size and form, and a layout that places
 * the fields in the record. Sizes and offsets count characters, and in these tables the record
 * size equals the end of the layout's last field, so the two have to change together. The Set PLU
 * tables also set two field lengths that add up to the record.
 */
#include "models/sharp410/scale_plu_tables.h"

using namespace sharp;
using db::FieldKind;

// The 420 classes have no code of their own below: they inherit the spec and layout of their 410
// parents.
KV_DEFINE_OBJECT(tEcrPrgSharp410ScaleTare)
KV_DEFINE_OBJECT(tEcrPrgSharp420ScaleTare)
KV_DEFINE_OBJECT(tEcrPrgSharp410BarcodeTable)
KV_DEFINE_OBJECT(tEcrPrgSharp420BarcodeTable)
KV_DEFINE_OBJECT(tEcrPrgSharp410SetPLU)
KV_DEFINE_OBJECT(tEcrPrgSharp420SetPLU)
KV_DEFINE_OBJECT(tEcrPrgSharp410SetPLU2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420SetPLU2A)
KV_DEFINE_OBJECT(tEcrPrgSharp410SlipText)
KV_DEFINE_OBJECT(tEcrPrgSharp420SlipText)

namespace {

// The Set PLU programs of the two ROMs differ here in the record size alone, so the rest of the
// spec is written once. The detail name is the one the form is registered under.
constexpr ProgramSpec setPlu410Spec(qint32 recordSize)
{
    return {.code = 19,
            .name = "Set PLU",
            .recordSize = recordSize,
            .caps = 7,
            .form = kGridForm,
            .detail = "TFrmEcrPrgSharp410SetPLU"};
}

constexpr IndexSpec kSetPlu410Indexes[] = {{"", "Number", true}};

} // namespace

// --- Scale tares -----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410ScaleTare::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 218, .name = "Scale Tare Preset", .recordSize = 36, .form = "TFrmEcrPrgSharp410ScaleTare"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410ScaleTare::Layout() const
{
    // Nine tares, four digits apart: Tare 9 starts at 32 and ends the record of 36. With two of
    // the digits as decimals, 1.25 is held as 0125.
    static constexpr sharp::RecordField kFields[] = {bcd("Tare #", FieldKind::Number, 0, 4, 2).cutToPlaces().times(9, 4)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Barcode reader --------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410BarcodeTable::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 219, .name = "Barcode Reader Table", .recordSize = 8, .form = "TfrmEcrPrgSharp410BarcodeReader"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410BarcodeTable::Layout() const
{
    // Four fields of two characters fill the record of 8. Parity stands before the stop bit here,
    // though the form shows them the other way round; the form goes by name, so the orders need
    // not agree.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Data Bit", FieldKind::Number, 0, 2),
        bcd("Parity Bit", FieldKind::Number, 2, 2),
        bcd("Stop Bit", FieldKind::Number, 4, 2),
        bcd("Baud Rate", FieldKind::Number, 6, 2),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Set PLU ---------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410SetPLU::Spec() const
{
    static constexpr ProgramSpec kSpec = setPlu410Spec(68);
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410SetPLU::Layout() const
{
    // 2 for the number, 6 for the code and 10 times 6 for the tied codes make 68; Tied PLU 10
    // starts at 8 + 9 * 6 = 62.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Number", FieldKind::Short, 0, 2),
        bcd("PLU Code", FieldKind::LongInt, 2, 6),
        bcd("Tied PLU #", FieldKind::LongInt, 8, 6).times(10, 6),
    };
    static const sharp::RecordLayout kLayout(kFields, kSetPlu410Indexes);
    return kLayout;
}

void tEcrPrgSharp410SetPLU::InitFieldWidths()
{
    tEcrPrgSharp410::InitFieldWidths();
    // Set after the base's own widths so that these stand; 2 and 66 add up to the record of 68.
    SetFieldLen(0, 2);
    SetFieldLen(1, 66);
}

const ProgramSpec& tEcrPrgSharp410SetPLU2A::Spec() const
{
    static constexpr ProgramSpec kSpec = setPlu410Spec(156);
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410SetPLU2A::Layout() const
{
    // 2 + 14 + 10 * 14 = 156. The codes are Number and not LongInt, as fourteen digits are beyond
    // a 32-bit integer, which ends at 2147483647.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Number", FieldKind::Short, 0, 2),
        bcd("PLU Code", FieldKind::Number, 2, 14),
        bcd("Tied PLU #", FieldKind::Number, 16, 14).times(10, 14),
    };
    static const sharp::RecordLayout kLayout(kFields, kSetPlu410Indexes);
    return kLayout;
}

void tEcrPrgSharp410SetPLU2A::InitFieldWidths()
{
    tEcrPrgSharp410::InitFieldWidths();
    // The number's 2 and the 154 of the eleven codes make the record of 156.
    SetFieldLen(0, 2);
    SetFieldLen(1, 154);
}

// --- Slip logo text --------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410SlipText::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 210, .name = "Slip Logo Text", .recordSize = 288, .form = "TFrmEcrPrgSharp410SlipText"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410SlipText::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {text("Logo #", 24, 0, 48).times(6, 48)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}
