/*
 * Holds the system parameters as one list of settings, each joining a field of the 120-character
 * record with its page, caption and list items. Both the record layout and the form's entries are
 * derived from that list, so a setting added once reaches the transfer and the screen together.
 * The 750's own arrays are interleaved with blocks shared with another record. Settings that do
 * not fit a plain bit or number go through EncodeSpecial and DecodeSpecial, which try the shared
 * SrvCodes first and then the base class.
 */
#include "models/sharp750/srv_table.h"

#include "core/model/tecr_prg.h"
#include "models/common/srv_settings.h"
#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using namespace sharp::settings;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750Srv)

namespace {

// Of the 750's own settings, those up to character 46 are on the first page, those from 54 to 74
// on the second and those from 76 on the third. The form's page is looked up by this text, so
// settings meant to stand together must use the same one.
constexpr const char* kPage1 = "901-912";
constexpr const char* kPage2 = "913-919";
constexpr const char* kPage3 = "920-981";

// In record order (by character, and within a byte from the highest bit down), which is also
// the order of the table's fields: the 750's own settings around the blocks it holds as the
// 62-byte record does.
constexpr Setting k750Head[] = {
    list(listIndex("Rounding System", 2, 4, 4, 7), kPage1, "Rounding", "Normal|Singapole"),
    list(listIndex("Tab Setting", 2, 0, 2, 1), kPage1, "Tab Setting", "0.0|0.00|0.000"),
    check(bit("InLine System", 4, 4), kPage1, "InLine System"),
    list(listIndex("IR Baud Rate", 8, 4, 4, 2), kPage1, "IR Baud Rate", "2400|4800|9600|19200|38400|57600|115200"),
    list(listIndex("Symbol Of Scale Entry", 8, 0, 2, 1), kPage1, "Scale Symbol", "LB|KG"),
    list(listIndex("Scale Entry System", 10, 6, 1), kPage1, "Scale System", "Manual|Automatic"),
    check(bit("Tare Allowed", 10, 5), kPage1, "Tare Allowed"),
    list(listIndex("Unit Weight For Scale", 10, 4, 1), kPage1, "Scale Weight", "2id(3id)+2dd|1id(2id)+3dd"),
    check(invertedBit("Printing Of Date", 12, 6), kPage1, "Date"),
    check(invertedBit("Printing Of Consec Num", 12, 2), kPage1, "Consec Num"),
    check(invertedBit("Tax 4 Subttl Print On XZ", 16, 6), kPage1, "Tax 4 Sbtl On XZ"),
    check(invertedBit("Gross Refund Tax 4 Prn XZ", 16, 5), kPage1, "Gross Tax 4 On XZ"),
    check(invertedBit("Net Tax 4 Print On XZ", 16, 4), kPage1, "Net Tax 4 On XZ"),
    check(bit("Tax Print When 0 Taxable", 16, 2), kPage1, "Tax If 0 Taxable"),
    check(invertedBit("Tax Print When Tax Is 0", 16, 0), kPage1, "Tax If Tax Is 0"),
    fixed(constantDigits(18, 2, 5)),
    check(bit("Print Dept And PLU Code", 20, 6), kPage1, "Print Dept And PLU Code"),
    list(listIndex("Entry Makes PLU Stk Neg", 20, 4, 2), kPage1, "PLU Stock Neg",
         "Allow Always|Allow If Error|Inhibited"),
    check(invertedBit("Hash Dept Setting", 20, 1), kPage1, "Hash Dept Setting"),
    list(listIndex("Split Price Count", 22, 6, 1), kPage1, "Split Price Counter", "Quantity|Package"),
    list(listIndex("Multiplication Entry", 22, 4, 2, 1), kPage1, "Multiplication",
         "Multiplication|Split Pricing|FF Seq+Split Price"),
    check(bit("Presetting Consec Num", 22, 1), kPage1, "Presetting Consec Num"),
};

// An array of its own because character 34 falls between two shared blocks; merged into the head,
// these fields would lose their place in the record order.
constexpr Setting k750VoidTotals[] = {
    check(invertedBit("Print Void Ttls On Z1", 34, 6), kPage1, "Print Void Ttls On Z1"),
    check(invertedBit("Print Void Ttls On Z2", 34, 5), kPage1, "Print Void Ttls On Z2"),
};

// A special setting gives its place and size but no bits. Its two characters at 46 are written and
// read by EncodeSpecial and DecodeSpecial, which know it by its field name, so the name here and
// in SrvCodes must agree.
constexpr Setting k750StampLogo[] = {
    list(special("Stamp Logo Msg Control", FieldKind::Short, 46, 2), kPage1, "Stamp Logo",
         "3 Line Hdr|Logo Only|Logo & 3 Line Ftr|6 Line Hdr|3 Line Hdr & Ftr"),
};

// Kept apart for the same reason of order: character 54 lies between the shared subtotal block and
// the void and tax block.
constexpr Setting k750MachineLock[] = {
    list(listIndex("Machine Lock Receipt", 54, 6, 1), kPage2, "Machine Lck Rcpt",
         "UnLocked by CL key|Enforce paper replacement"),
};

// Several settings share one byte, so none may overwrite its neighbours: at 72 the two "GLU PBLU"
// codes sit beside "Check Srvr Num On GC" in bit 2 and "GC num System" in bit 0. The speed and the
// wait both occupy 86 and are coded as a pair. Fixed entries have no caption or page and only fill
// the record: at 92 the upper four bits hold 1 and the lower four hold 4, which makes the byte
// 0x14. "Polling Cycle" stores the seconds themselves, since item 0 is "0 Sec" and item 9 is "9
// Sec".
constexpr Setting k750Tail[] = {
    list(listIndex("Output Combo Meal To KP", 68, 4, 1), kPage2, "PLU To KP", "By Assoc PLU|Set PLUs KP"),
    check(bit("Print Red If 0 PLU Price", 68, 1), kPage2, "Print Red If 0 PLU Price"),
    check(invertedBit("Fract For Non Scale PLU", 68, 0), kPage2, "Fract For Non Scale PLU"),
    check(invertedBit("KP Recap", 70, 5), kPage2, "KP Recap"),
    check(invertedBit("Print PLU on KP in Dbl", 70, 4), kPage2, "Print PLU on KP in Dbl"),
    check(invertedBit("Tip Paid Incl Cash Tip", 70, 2), kPage2, "Tip Paid Incl Cash Tip"),
    check(bit("Clear Tip Ttl On Servr Z1", 70, 1), kPage2, "Clear Tip Ttl On Servr Z1"),
    check(bit("Print Tip Ttl On Srvr Rpt", 70, 0), kPage2, "Print Tip Ttl On Srvr Rpt"),
    list(special("GLU PBLU System", FieldKind::Short, 72, 2), kPage2, "GLU / PBLU", "PBLU|GLU"),
    check(special("GLU PBLU Code Entry Compu", FieldKind::Logical, 72, 2), kPage2, "GLU Code Compuls"),
    check(invertedBit("Check Srvr Num On GC", 72, 2), kPage2, "Check Srvr Num On GC"),
    list(listIndex("GC num System", 72, 0, 1), kPage2, "GC Number", "Auto Generation|Manual"),
    check(bit("PB Entry Compulsory", 74, 5), kPage2, "PB Entry Compulsory"),
    check(bit("Print Amt If 0 PLU Price", 74, 4), kPage2, "Print Amt If 0 PLU Price"),
    check(invertedBit("Conversion Printing Sbtl", 74, 2), kPage2, "Conversion Printing Sbtl"),
    list(listIndex("Foreign Curr Format", 74, 0, 1), kPage2, "Foreign Curr", "Dec Dig Printed|Omit Dig < Tab"),
    check(bit("Back Up Master Exists", 76, 4), kPage3, "Back Up Master Exists"),
    check(bit("System Report In Backup", 76, 2), kPage3, "System Rpt In Backup"),
    list(listIndex("Broadcast Comm", 78, 6, 1), kPage3, "Broadcast Comm", "Exist|Nothing"),
    check(bit("Program At Satelite", 78, 4), kPage3, "Program At Satelite"),
    list(listIndex("Register Is", 78, 0, 2), kPage3, "Register Is", "Stand Alone|Satellite|Master|Back Up Master"),
    list(listIndex("GLU System", 80, 2, 1), kPage3, "GLU System", "Centralized|Individual"),
    list(listIndex("Drive Thru System", 80, 1, 1), kPage3, "Drive Thru", "Centralized|Individual"),
    check(bit("Compulsory Drive Thru", 80, 0), kPage3, "Compuls Drive Thru"),
    list(special("SRN Trans Speed", FieldKind::Short, 86, 2), kPage3, "Trans Speed", "480 Kbps|1 Mbps"),
    // Its items depend on the speed chosen: see SpeedCodes.
    list(special("SRN Carrier Off Wait", FieldKind::Short, 86, 2), kPage3, "Carrier Off Wait", ""),
    {bcd("Record Num TLog", FieldKind::LongInt, 88, 2), kPage3, "Rec Num TLog", nullptr},
    check(bit("TLog Enabled", 90, 4), kPage3, "TLog Enabled"),
    list(listIndex("Polling Cycle", 90, 0, 4), kPage3, "Polling Cycle",
         "0 Sec|1 Sec|2 Sec|3 Sec|4 Sec|5 Sec|6 Sec|7 Sec|8 Sec|9 Sec"),
    fixed(constantBits(92, 4, 4, 1)),
    fixed(constantBits(92, 0, 4, 4)),
    fixed(constantBits(94, 4, 4, 3)),
    check(invertedBit("Lock After Daily Net Z", 94, 1), kPage3, "Lock After Daily Z"),
    check(invertedBit("Lock After Trans Z", 94, 0), kPage3, "Lock After Trans Z"),
    check(bit("Various Indiv Reset", 96, 0), kPage3, "Various Indiv Reset"),
    list(listIndex("Rpt Print When Consol Dly", 98, 4, 2), kPage3, "Rpt If Consol Dly",
         "Indiv & Consol|Consolidation|Individuals"),
    check(bit("Reset If Server Signed On", 98, 1), kPage3, "Z If Server Signed On"),
    check(bit("Reset In Open Store", 98, 0), kPage3, "Z In Open Store"),
    list(listIndex("Print Last Void On KP", 100, 5, 1), kPage3, "Last Void On KP", "Both Printed|Aren't Printed"),
    list(listIndex("Print Past Void On KP", 100, 4, 1), kPage3, "Past Void On KP", "Both Printed|Aren't Printed"),
    check(invertedBit("Send Refund Data To KP", 100, 1), kPage3, "Refund To KP"),
    check(bit("Open Close Store StndAlon", 102, 6), kPage3, "Stnd Aln Open/Cls Store"),
    check(bit("Send AT With Open Store", 102, 5), kPage3, "Send AT On Open Store"),
    check(bit("Send AT With Close Store", 102, 4), kPage3, "Send AT On Close Store"),
    check(bit("Reverse OnLine Channel", 102, 2), kPage3, "Reverse OnLine Channel"),
    check(invertedBit("Print PLU On Bill If 0", 110, 6), kPage3, "Print PLU On Bill If 0"),
    check(invertedBit("Print Assoc PLU On Bill", 110, 5), kPage3, "Print Assoc PLU On Bill"),
    list(listIndex("Compuls Bill Print System", 110, 0, 2), kPage3, "Compuls Bill Print",
         "Accor To Media|Every Entry|PB Entry"),
    list(listIndex("KP PRint Format Final", 112, 4, 1), kPage3, "KP Print Finalize", "Simple|Detail"),
    fixed(constantBits(112, 0, 4, 1)),
    list(listIndex("When Closed File Full", 114, 4, 1), kPage3, "If Closed File Full", "Inhibited|Continue"),
    check(bit("Tax Amount On Screen", 116, 6), kPage3, "Tax Amount On Screen"),
};

// The order of the blocks in this join is the order of the table's fields, so a new block must go
// where its characters lie. The list is built once, on first use, and both FormEntries() and
// Layout() read it, which keeps the form and the record in agreement.
const std::vector<Setting>& settings750()
{
    static const std::vector<Setting> table =
        joined({k750Head, SrvGrandTotalsAndResets(), k750VoidTotals, SrvServersAndReceipts(), k750StampLogo,
                SrvSubtotalsAndNoSale(), k750MachineLock, SrvVoidAndTaxPrinting(), k750Tail});
    return table;
}

} // namespace

std::span<const sharp::FormEntry> tEcrPrgSharp750Srv::FormEntries()
{
    // Static because the caller receives only a span, a view that does not keep its elements
    // alive; the form reads it in its constructor.
    static const std::vector<sharp::FormEntry> entries = formEntriesOf(settings750());
    return entries;
}

const ProgramSpec& tEcrPrgSharp750Srv::Spec() const
{
    // Offsets count characters, two to a byte, so the record is 60 bytes long; a new setting has
    // to end within the 120 characters.
    static constexpr ProgramSpec kSpec{.code = 193, .name = "Srv Parameters", .recordSize = 120,
                                       .form = "TFrmEcrPrgSharp750Srv"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750Srv::Layout() const
{
    // Takes the fixed entries along with the editable ones, because the register expects them in
    // the record too. It must be built before kLayout, which reads it.
    static const std::vector<sharp::RecordField> records = recordsOf(settings750());
    static const sharp::RecordLayout kLayout(records);
    return kLayout;
}

void tEcrPrgSharp750Srv::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table)
{
    // Encode() reports whether it knows the field's name, and only an unknown one goes on to the
    // base class. SrvCodes needs the final place, so with a record starting at 10 the speed is
    // written from 96, whereas the base gets the record's start and the field. The whole table is
    // passed, so a code made from two columns, such as speed and wait, can read both.
    if (!sharp::SrvCodes::Encode(field.name, Buf, Pos + field.spec.offset, Table))
        tEcrPrgSharp750::EncodeSpecial(field, Buf, Pos, Table);
}

void tEcrPrgSharp750Srv::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    // Mirrors EncodeSpecial with the same place and the same fallback. A special setting must be
    // known to both directions, or a value sent to the register would not come back into its
    // column.
    if (!sharp::SrvCodes::Decode(field.name, Buf, Pos + field.spec.offset, Table))
        tEcrPrgSharp750::DecodeSpecial(field, Buf, Pos, Table);
}
