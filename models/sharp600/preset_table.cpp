/*
 * Describes the 600's preset record, so that the shared record code can turn the register's
 * characters into one table row. Spec() gives the program's identity and the record's length, and
 * Layout() gives the place of each field within it. One flag shares its bit with another field, so
 * it is marked special and handled by the two methods at the end: decoding copies the bit,
 * encoding leaves the buffer alone. Offsets count characters, two to a byte of flags.
 */
#include "models/sharp600/preset_table.h"

#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600Preset)

namespace {

// A flag read from a bit another field owns, and not written back.
constexpr RecordField sharedBit(const char* name, int offset, int bitNo)
{
    // Codec::Special takes the field away from the ordinary bit handling and gives it to
    // EncodeSpecial and DecodeSpecial. The offset and bit are still filled in because
    // DecodeSpecial reads them from here. The width of 2 is the pair of characters that holds
    // eight flags.
    return {.name = name, .kind = FieldKind::Logical, .codec = Codec::Special, .offset = offset, .width = 2, .bit = bitNo};
}

} // namespace

const sharp::ProgramSpec& tEcrPrgSharp600Preset::Spec() const
{
    // The record size must cover the whole layout: the last field starts at 36 and takes 2, and
    // the unnamed byte at 38 brings it to 40. The spec is static because a reference to it is
    // returned.
    static constexpr sharp::ProgramSpec kSpec{.code = 209,
                                                 .name = "Preset",
                                                 .rje = "4600",
                                                 .recordSize = 40,
                                                 .caps = 6,
                                                 .form = "TfrmEcrPrgSharp600Preset"};
    return kSpec;
}

// In the order of the table's fields. Every flag is set in the register when the field is true;
// the numbers are decimal digits, refused (never cut) when they do not fit. The bytes at 4, 20
// and 38 and the bits no field names come from the record as received (a new row's are 0).
const sharp::RecordLayout& tEcrPrgSharp600Preset::Layout() const
{
    // The order here makes the order of the table's columns, not that of the record: "UPC Learning
    // Function" comes after the flags at 6 though it lies at 0. Each bit has a single owner, apart
    // from bit 4 at offset 2, which "Neg entry" also reads. Some bits have no field, such as bit 1
    // at 22 and bit 2 at 14, so do not take a gap in the numbers for a slip.
    static constexpr sharp::RecordField kFields[] = {
        bit("Open GLU Display", 0, 6),
        bit("Indirect VoidRefundReturn", 0, 5),
        bit("Trans In Out In REG", 0, 4),
        bit("Tip Paid In REG", 0, 3),
        bit("Final In REG Zero Subttl", 0, 2),
        bit("No Sale In REG", 0, 1),
        bit("Void Mode In REG", 0, 0),
        bit("Subtotal Void In REG", 2, 7),
        bit("OP XZ Report", 2, 0),
        bit("PO Operation In REG", 2, 1),
        bit("Refund Return In REG", 2, 2),
        bit("RFND SALES key", 2, 3),
        bit("First Last Item Void", 2, 4),
        sharedBit("Neg entry", 2, 4),
        bit("Indirect Void In REG", 2, 6),
        bit("Direct Void In REG", 2, 5),
        bit("Opening Customer File", 6, 1),
        bit("UPC Price Change", 6, 0),
        bit("UPC Learning Function", 0, 7),
        bit("PLU Level Shift Mode", 8, 0),
        bit("PLU Price Shift Type", 8, 1),
        bit("PLU Price Shift Mode", 8, 2),
        bit("Level Returns To One", 8, 3),
        bit("Return Timing", 8, 4),
        bit("Person Number Entry", 8, 5),
        bit("Cover Count Entry", 8, 6),
        bit("Tip Entry Method", 8, 7),
        bit("PLU Level Shift Type", 10, 7),
        bit("Tip In Paid VP", 10, 6),
        bit("PO VP", 10, 5),
        bit("RA VP", 10, 4),
        bit("CACHK VP", 10, 3),
        bit("Neg VP", 10, 2),
        bit("Refund VP", 10, 1),
        bit("Item VP", 10, 0),
        bit("Capture Data Full", 12, 4),
        bit("TLog full", 12, 1),
        bit("Server Popup", 12, 0),
        bit("Customer Data", 14, 7),
        bit("Compuls Condmt Cancel", 14, 5),
        bit("Price Entry", 14, 6),
        bit("Auto Hourly Report", 14, 3),
        pcColumn("Employee Sales", FieldKind::Logical),
        bit("Shift Key Action", 14, 1),
        bit("Server Drawer Assignment", 14, 0),
        bit("Birthday Printing", 16, 0),
        bit("Tax Status RJ", 16, 1),
        bit("Tax Status Bill", 16, 2),
        bit("Tax Status KP", 16, 3),
        bit("Print Num Of Purchases", 18, 0),
        bit("Time Print", 18, 1),
        bit("Journal Select", 18, 2),
        bit("Print on Journal", 18, 3),
        bit("Print GLU On Roll", 18, 4),
        bit("Share Print Int Dept", 18, 5),
        bit("Reorder KP", 18, 6),
        bit("Nonpayment Customer Rpt", 18, 7),
        bit("Zero Skip Server", 22, 0),
        bit("Zero Skip Trans", 22, 2),
        bit("Zero Skip Dept", 22, 3),
        bit("Zero Skip PLU", 22, 4),
        bit("Zero Skip Hourly", 22, 5),
        bit("Zero Skip Daily", 22, 6),
        bcd("Till Timer", FieldKind::LongInt, 24, 4),
        bcd("Screen Saver", FieldKind::LongInt, 28, 2),
        bcd("Hourly Rpt Type", FieldKind::LongInt, 30, 2),
        bcd("Hourly Rpt Start", FieldKind::LongInt, 32, 2),
        bcd("EAN Delete Term", FieldKind::LongInt, 34, 2),
        bcd("Customer Delete Term", FieldKind::LongInt, 36, 2),
    };
    // The unnamed index is the table's key. The program holds one record, so a single logical
    // field is enough to key it.
    static constexpr IndexSpec kIndexes[] = {{"", "Open GLU Display", true}};
    // Built once, at the first call, and kept, since callers receive a reference. The two arrays
    // it is built from are static as well, so they last as long as the layout does.
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// The bit belongs to "First Last Item Void", which stands earlier in the layout; a write here
// could replace the value that field has just put there. A special field added later that does
// need writing would be dropped without notice until this body handles it.
void tEcrPrgSharp600Preset::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& /*Buf*/,
                                          int /*Pos*/, db::Table& /*Table*/)
{
}

void tEcrPrgSharp600Preset::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    // Pos is where the record starts in the buffer, so the field's own offset is added: with a
    // record at 100, "Neg entry" is read from bit 4 at 102. Name, offset and bit all come from the
    // layout entry, so another sharedBit field would need no change here.
    Table.setValue(field.name, BoolFromBuf(Buf, Pos + field.spec.offset, field.spec.bit));
}
