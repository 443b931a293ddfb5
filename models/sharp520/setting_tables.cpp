/*
 * Describes two of the 520's setting records, the presets and the kitchen printers, as data: a
 * spec with program code, record size and form name, and a layout that ties each table field to
 * its place in the record. The classes add no conversion code here; they override Spec() and
 * Layout() and leave reading and writing to their base. The forms find their columns by these
 * field names, so a rename has to be made in both places.
 */
#include "models/sharp520/setting_tables.h"

using namespace sharp;
using sharp::ProgramSpec;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp520Preset)
KV_DEFINE_OBJECT(tEcrPrgSharp520KP)

// --- Preset --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520Preset::Spec() const
{
    // The size has to cover the last field of the layout: "UPC Record Delete" starts at 64 and
    // takes two characters, which ends the record at 66. The form name must be one that
    // registerSharp520Forms() registers.
    static constexpr ProgramSpec kSpec{.code = 209, .name = "Preset", .recordSize = 66,
                                       .form = "TfrmEcrPrgSharp520Preset"};
    return kSpec;
}

// In record order; the bytes at 10, 20 and 54 hold no feature.
const sharp::RecordLayout& tEcrPrgSharp520Preset::Layout() const
{
    // Offsets count record characters, two to a byte, hence the steps of two between option bytes.
    // A four-digit number moves the next field by four: "Secret Code X1Z1" at 46 ends where
    // "Secret Code X2Z2" starts, at 50. invertedBit marks an option whose field is the opposite of
    // the register's bit, so exchanging it with bit would turn the option round.
    static constexpr sharp::RecordField kFields[] = {
        invertedBit("OP XZ Report", 0, 7),
        invertedBit("PO Operation In REG", 0, 6),
        invertedBit("Refund Return In REG", 0, 5),
        invertedBit("RFND SALES key", 0, 4),
        invertedBit("Direct Void In Reg", 0, 3),
        invertedBit("Indirect Void In REG", 0, 2),
        invertedBit("Subtotal Void In REG", 0, 1),
        bit("RFNDandRTN", 0, 0),
        invertedBit("First Last Item Void", 2, 7),
        bit("PLU Shift Lvl Reset", 2, 6),
        bit("PLU Lvl Shift", 2, 5),
        bit("Print num Purch", 2, 4),
        invertedBit("Time Print", 2, 3),
        bit("Journal", 2, 2),
        invertedBit("Item VP", 2, 1),
        bit("Neg VP", 2, 0),
        invertedBit("Zero Skip Server", 4, 5),
        invertedBit("Zero Skip Trans", 4, 4),
        invertedBit("Zero Skip Dept", 4, 3),
        invertedBit("Zero Skip PLU", 4, 2),
        invertedBit("Zero Skip Hourly", 4, 1),
        invertedBit("Zero Skip Daily", 4, 0),
        invertedBit("SharePrctInDept", 6, 7),
        bit("TipEntry", 6, 6),
        bit("CoverCountEntry", 6, 2),
        bit("PLUShiftAutoReset", 6, 0),
        bit("PLU Price Shift", 8, 2),
        bit("PLU Price Level Reset", 8, 1),
        bit("PLU Price Level Auto", 8, 0),
        invertedBit("Void Mode In REG", 12, 7),
        invertedBit("No Sale In REG", 12, 5),
        invertedBit("Final In REG Zero Subttl", 12, 4),
        invertedBit("Prnt GLUPBLU on Slip", 12, 3),
        invertedBit("Tip Paid In REG", 12, 2),
        invertedBit("Trans In Out In REG", 12, 1),
        bit("RA Entry", 14, 4),
        bit("CACHK VP", 14, 3),
        bit("RA VP", 14, 2),
        bit("PO VP", 14, 1),
        bit("Tip VP", 14, 0),
        invertedBit("Birthday Printing", 16, 5),
        bit("FooterLogo Print", 16, 0),
        invertedBit("UPC Learning Function", 18, 5),
        invertedBit("Price Change in Reg", 22, 0),
        invertedBit("Price Shift Prnt", 24, 4),
        invertedBit("Price Entry ISBN", 24, 0),
        bcd("Initial Slip Line", FieldKind::LongInt, 26, 2),
        bcd("Slip Max Line", FieldKind::LongInt, 28, 2),
        bcd("VP Num", FieldKind::LongInt, 30, 2),
        bcd("Feed After Print", FieldKind::LongInt, 32, 2),
        bcd("Drawer Alarm", FieldKind::LongInt, 34, 4),
        bcd("Hourly Rpt", FieldKind::LongInt, 38, 4),
        bcd("Secret Code Pgm1", FieldKind::LongInt, 42, 4),
        bcd("Secret Code X1Z1", FieldKind::LongInt, 46, 4),
        bcd("Secret Code X2Z2", FieldKind::LongInt, 50, 4),
        bcd("Power Saving Time", FieldKind::LongInt, 56, 4),
        invertedBit("Power Saving", 60, 0),
        bcd("Doughnut Tax Ex Count", FieldKind::LongInt, 62, 2),
        bcd("UPC Record Delete", FieldKind::LongInt, 64, 2),
    };
    // Built on the first call and kept, so the returned reference stays valid.
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Kitchen printers ----------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520KP::Spec() const
{
    // The chit's byte at 64 and its two characters make up the 66.
    static constexpr ProgramSpec kSpec{.code = 241, .name = "Kitchen Printer Table", .recordSize = 66,
                                       .form = "TFrmEcrPrgSharp520KP"};
    return kSpec;
}

// KP 1 from 0, KP 2 from 32, the chit at 64; each name twelve characters.
const sharp::RecordLayout& tEcrPrgSharp520KP::Layout() const
{
    // KP 2 repeats KP 1 with 32 added to each offset, so the name at 8 moves to 40. A name takes
    // 24 places for its 12 characters: KP 1 ends at 8 + 24 = 32 and KP 2 at 40 + 24 = 64, where
    // the chit follows. The chit uses bits 0 to 4 just as the printers do in their bytes at 2 and
    // 34.
    static constexpr sharp::RecordField kFields[] = {
        bit("KP1 Logo Txt Prnt", 0, 0),
        bit("KP1 Auto Cut", 0, 1),
        bit("KP1 Tax Prnt", 2, 0),
        bit("KP1 Qty Prnt", 2, 1),
        bit("KP1 DeptPlu Prnt", 2, 2),
        bit("KP1 Price Prnt", 2, 3),
        bit("KP1 Amount Prnt", 2, 4),
        bcd("KP1 Printer", FieldKind::LongInt, 4, 2),
        bcd("KP1 Second KP", FieldKind::LongInt, 6, 2),
        text("KP1 Name", 12, 8, 24),
        bit("KP2 Logo Txt Prnt", 32, 0),
        bit("KP2 Auto Cut", 32, 1),
        bit("KP2 Tax Prnt", 34, 0),
        bit("KP2 Qty Prnt", 34, 1),
        bit("KP2 DeptPlu Prnt", 34, 2),
        bit("KP2 Price Prnt", 34, 3),
        bit("KP2 Amount Prnt", 34, 4),
        bcd("KP2 Printer", FieldKind::LongInt, 36, 2),
        bcd("KP2 Second KP", FieldKind::LongInt, 38, 2),
        text("KP2 Name", 12, 40, 24),
        bit("Chit Tax Prnt", 64, 0),
        bit("Chit Qty Prnt", 64, 1),
        bit("Chit DeptPlu Prnt", 64, 2),
        bit("Chit Price Prnt", 64, 3),
        bit("Chit Amount Prnt", 64, 4),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}
