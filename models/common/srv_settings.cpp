/*
 * The option table of the 62-byte Sharp system-parameter record, put together from pieces so that
 * another record can reuse the middle ones. Each entry ties a field name to a place in the record,
 * given as a character offset and bits, and to its control on the form. Two characters make one
 * byte, so offset 122 is byte 61, the last. Four blocks are handed out singly through accessors;
 * Srv62Settings joins them with the pieces that belong to this record alone. Field names act as
 * keys: withDelta and SrvCodes find settings by them, so renaming one here also affects the tables
 * and codes that refer to it.
 */
#include "models/common/srv_settings.h"

using namespace sharp;
using namespace sharp::settings;
using db::FieldKind;

namespace {

// The page is what makes a setting visible: formEntriesOf takes the settings that have one, so a
// fixed() constant is part of the record but gets no control. The pages follow the record, with
// characters 0 to 46 on the first, 48 to 74 on the second and 76 onward on the third. An entry put
// in out of its range would still compile, but a page's entries would then no longer stand
// together in table order.
constexpr const char* kPage1 = "901-912";
constexpr const char* kPage2 = "913-919";
constexpr const char* kPage3 = "920-981";

// The three tax method settings share this position because together they form one code, held in
// bits 0-3 at character 18, which SrvCodes works out from all three. They have to move together.
// The byte is not theirs alone: "GST EXPT On XZ" is bit 6 at the same offset, written there as a
// plain 18, so it does not follow a change made here. The lists allow 2 x 4 x 2 = 16 combinations,
// while codes 10 to 15 name no "Tax 3 Method", so at least six combinations have no code of their
// own and TaxMethodRefusal has to be asked.
constexpr int kTaxMethodAt = 18;

// In record order (by character, and within a byte from the highest bit down), which is also
// the order of the table's fields: the 62-byte record's own settings before the first block,
constexpr Setting kSrv62Head[] = {
    list(listIndex("Tax System", 0, 0, 3, 5), kPage1, "Tax System", "Auto 1-4 & Man|Canadian Tax |Canadian Tax (11)"),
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
    check(invertedBit("Tax Print When GST is VAT", 16, 1), kPage1, "Tax If GST Is VAT"),
    check(invertedBit("Tax Print When Tax Is 0", 16, 0), kPage1, "Tax If Tax Is 0"),
    check(invertedBit("GST EXPT On XZ", 18, 6), kPage1, "GST EXPT On XZ"),
    list(special("Tax 1 2 Method", FieldKind::Short, kTaxMethodAt, 2), kPage1, "Tax 1 And 2", "Tax On Tax|Tax On Base"),
    list(special("Tax 3 Method", FieldKind::Short, kTaxMethodAt, 2), kPage1, "Tax 3 Method",
         "VAT|Tax On Tax (PST)|Tax On Base (PST)|Add On Tax"),
    list(special("Tax 4 Method", FieldKind::Short, kTaxMethodAt, 2), kPage1, "Tax 4 Method", "VAT|Add On Tax"),
    check(bit("Print Dept And PLU Code", 20, 6), kPage1, "Print Dept And PLU Code"),
    list(listIndex("Entry Makes PLU Stk Neg", 20, 4, 2), kPage1, "PLU Stock Neg",
         "Allow Always|Allow If Error|Inhibited"),
    check(bit("Hash Dept Setting", 20, 1), kPage1, "Hash Dept Setting"),
    list(listIndex("Multiplication Entry", 22, 4, 2, 2), kPage1, "Multiplication", "Multiplication|FF Seq+Split Price"),
    check(invertedBit("Presetting Consec Num", 22, 1), kPage1, "Presetting Consec Num"),
};

// The blocks both records hold alike.
constexpr Setting kGrandTotalsAndResets[] = {
    check(bit("Fractional Quantity", 22, 0), kPage1, "Fractional Quantity"),
    check(bit("Minus Dept PLU", 26, 4), kPage1, "Minus Dept PLU"),
    check(invertedBit("GT1 On Z", 28, 6), kPage1, "GT1 On Z"),
    check(invertedBit("GT2 On Z", 28, 5), kPage1, "GT2 On Z"),
    check(invertedBit("GT3 On Z", 28, 4), kPage1, "GT3 On Z"),
    check(bit("GT1 On X", 28, 2), kPage1, "GT1 On X"),
    check(bit("GT2 On X", 28, 1), kPage1, "GT2 On X"),
    check(bit("GT3 On X", 28, 0), kPage1, "GT3 On X"),
    check(bit("Void Mode Trns To Hourly", 30, 6), kPage1, "Void Mode Trns To Hourly"),
    check(bit("Reset Consec Num In Z1", 30, 4), kPage1, "Reset Consec Num In Z1"),
    list(listIndex("Printing Of XZ Report", 30, 2, 1), kPage1, "Print XZ Report", "Rcpt & Journal|Journal Only"),
    check(bit("Z1 Resets GT", 30, 0), kPage1, "Z1 Resets GT"),
    check(bit("Print Train GT On X", 32, 5), kPage1, "Print Train GT On X"),
    check(invertedBit("Print Train GT On Z", 32, 4), kPage1, "Print Train GT On Z"),
    check(invertedBit("Print Data On PLU Reset", 32, 2), kPage1, "Print Data On PLU Z"),
};

// between the first and the second,
constexpr Setting kSrv62VoidTotals[] = {
    check(invertedBit("Print Void Ttls On Z1", 34, 5), kPage1, "Print Void Ttls On Z1"),
    check(invertedBit("Print Void Ttls On Z2", 34, 6), kPage1, "Print Void Ttls On Z2"),
};

// Covers characters 36 to 46 and stops in the middle of a byte: at character 46 it takes bits 6, 5
// and 4, and the 62-byte record puts its stamp and logo code into the same byte straight
// afterwards. A record that reuses this block must therefore not treat character 46 as finished.
// The constant at character 38 fills bits 0-3 with 4, next to the server entry choice in bit 5.
// List items stand in index order, so reordering "Round Off|Round Up|Round Down" would change the
// meaning of values already stored, and a new item belongs at the end, within the bits given: two
// bits leave room for one more.
constexpr Setting kServersAndReceipts[] = {
    check(bit("Drawer Open Srvr On Off", 36, 5), kPage1, "Drwr Open On Srvr In/Out"),
    list(listIndex("Server Entry System", 38, 5, 1), kPage1, "Server Entry", "Stay Down|Auto Sign Off"),
    fixed(constantBits(38, 0, 4, 4)),
    list(listIndex("Fraction Treatment", 40, 4, 2), kPage1, "Fractions", "Round Off|Round Up|Round Down"),
    list(listIndex("Receipt Slip Header Fmt", 42, 1, 2), kPage1, "Slip Header", "Format 1|Format 2|Format 3"),
    list(listIndex("Data Print Format", 44, 4, 2), kPage1, "Date Format", "M / D / Y|D / M / Y|Y / M / D"),
    list(listIndex("Time System", 44, 0, 1), kPage1, "Time System", "12 Hour|24 Hour"),
    list(listIndex("After Transaction Receipt", 46, 6, 1), kPage1, "Trans Rcpt", "Total Only|Detail"),
    check(bit("Copy Receipt Function", 46, 5), kPage1, "Copy Receipt Function"),
    list(listIndex("Footer Print Control", 46, 4, 1), kPage1, "Footer Print", "All Receipts|On Select Key"),
};

// between the second and the third,
constexpr Setting kSrv62StampLogo[] = {
    list(special("Stamp Logo Msg Control", FieldKind::Short, 46, 2), kPage1, "Stamp Logo",
         "3 Line Hdr|Stamp Only|Stamp & 3 Line Ftr|6 Line Hdr|3 Line Hdr & Ftr"),
};

// Characters 48 to 52, the start of the second page. The choice between bit and invertedBit is
// part of the register's format and not a matter of style: the two take the same arguments, so
// swapping them compiles and silently turns the option round. Neighbours differ, as at character
// 50, where "Drawer Close Compulsory" is a plain bit and "Key Touch Sound" an inverted one, so
// check the sense for each entry when adding or copying a line.
constexpr Setting kSubtotalsAndNoSale[] = {
    check(bit("Printing Of Subtotal", 48, 2), kPage2, "Print Subtotal"),
    check(bit("Printing Of MDSE Subtotal", 48, 1), kPage2, "Print MDSE Sbttl"),
    check(bit("Escape Compuls Bill Oper", 48, 0), kPage2, "Esc Compuls Bill"),
    list(listIndex("Lock Error Buzzer", 50, 5, 1), kPage2, "Error Buzzer", "For 2 Seconds|Constant"),
    check(invertedBit("Buffered Keyboard", 50, 4), kPage2, "Buffered Keybd"),
    check(bit("Drawer Close Compulsory", 50, 2), kPage2, "Compuls Drwr Close"),
    list(listIndex("Error System", 50, 1, 1), kPage2, "Error System", "All Lock Error|Misoperation"),
    check(invertedBit("Key Touch Sound", 50, 0), kPage2, "Key Touch Sound"),
    check(invertedBit("Receipt At No Sale", 52, 6), kPage2, "Receipt At No Sale"),
    check(invertedBit("No Sale Key Separation", 52, 5), kPage2, "Separate No Sale Key"),
    check(bit("Tax Delete", 52, 4), kPage2, "Tax Delete"),
    check(bit("No Sale After Non Add", 52, 0), kPage2, "No Sale After Non Add"),
};

// Characters 54 to 68. The tax report switches follow a pattern that helps when checking offsets:
// each tax has subtotal, gross and net in three neighbouring bits, with tax 1 in bits 6-4 and tax
// 2 in bits 2-0 of character 64, tax 3 in bits 6-4 of character 66, and the total and manual tax
// lines in bits 2-0 there. The matching tax 4 switches are at character 16, in the 62-byte
// record's own head. The block ends at bit 5 of character 68; the lower bits of that byte belong
// to kSrv62Tail.
constexpr Setting kVoidAndTaxPrinting[] = {
    check(invertedBit("Void Mode", 54, 5), kPage2, "Void Mode"),
    check(bit("Non Add Code Compulsory", 54, 4), kPage2, "Compuls Non Add"),
    check(invertedBit("Manual Tax", 54, 2), kPage2, "Manual Tax"),
    check(bit("Check Cashing", 54, 1), kPage2, "Check Cashing"),
    check(invertedBit("Non Add Code Entry", 54, 0), kPage2, "Non Add Code Entry"),
    list(listIndex("Amount Symbol", 56, 4, 2), kPage2, "Amt Symbol", "$|*|(Space)"),
    list(listIndex("PO System", 56, 0, 1), kPage2, "PO System", "Mixed Entry|Cash Only Entry"),
    check(invertedBit("Paper Near End Check", 58, 6), kPage2, "Paper End Check"),
    list(listIndex("Num Of Sbtl Disc Per Trns", 58, 5, 1), kPage2, "Discounts Per Trns", "Any Number|Only Once"),
    list(listIndex("RA System", 58, 4, 1), kPage2, "RA System", "Mixed Entry|Cash Only Entry"),
    list(listIndex("Action On Text Overlap", 60, 4, 1), kPage2, "If Text Overlap", "Truncate Text|2-Line Print"),
    check(bit("Finalize By Charge", 60, 2), kPage2, "Finalize By Charge"),
    check(invertedBit("Neg Merchandise Sbtl", 62, 6), kPage2, "Neg MDSE Sbtl"),
    check(bit("Compuls Sbtl Before Tend", 62, 5), kPage2, "Compuls Sbtl Before Tend"),
    check(bit("Compuls Sbtl Bfr Non Tend", 62, 4), kPage2, "Compuls Sbtl Bfr Non Tend"),
    check(invertedBit("Print Coupon PLU On XZ", 62, 2), kPage2, "Print Coupon PLU On XZ"),
    check(invertedBit("Print Net Sales Sbtl XZ", 62, 1), kPage2, "Print Net Sales Sbtl XZ"),
    check(invertedBit("Print Check Change On XZ", 62, 0), kPage2, "Print Check Change On XZ"),
    check(invertedBit("Print Tax 1 Sbtl XZ", 64, 6), kPage2, "Print Tax 1 Sbtl XZ"),
    check(invertedBit("Print Tax 1 Gross XZ", 64, 5), kPage2, "Print Tax 1 Gross XZ"),
    check(invertedBit("Print Tax 1 Net XZ", 64, 4), kPage2, "Print Tax 1 Net XZ"),
    check(invertedBit("Print Tax 2 Sbtl XZ", 64, 2), kPage2, "Print Tax 2 Sbtl XZ"),
    check(invertedBit("Print Tax 2 Gross XZ", 64, 1), kPage2, "Print Tax 2 Gross XZ"),
    check(invertedBit("Print Tax 2 Net XZ", 64, 0), kPage2, "Print Tax 2 Net XZ"),
    check(invertedBit("Print Tax 3 Sbtl XZ", 66, 6), kPage2, "Print Tax 3 Sbtl XZ"),
    check(invertedBit("Print Tax 3 Gross XZ", 66, 5), kPage2, "Print Tax 3 Gross XZ"),
    check(invertedBit("Print Tax 3 Net XZ", 66, 4), kPage2, "Print Tax 3 Net XZ"),
    check(invertedBit("Print Total Tax On XZ", 66, 2), kPage2, "Print Total Tax On XZ"),
    check(invertedBit("Print Gross Man Tax XZ", 66, 1), kPage2, "Print Gross Man Tax XZ"),
    check(invertedBit("Print Net Man Tax XZ", 66, 0), kPage2, "Print Net Man Tax XZ"),
    check(invertedBit("Print Text For Assoc PLU", 68, 6), kPage2, "Print Text For Assoc PLU"),
    check(bit("Direct Non Tend Finalize", 68, 5), kPage2, "Direct Non Tend Finalize"),
};

// and after the last.
constexpr Setting kSrv62Tail[] = {
    list(listIndex("Output Combo Meal To KP", 68, 4, 1), kPage2, "Combo To KP", "By Assoc PLU|Combo's KP"),
    check(bit("Print Red If 0 PLU Price", 68, 1), kPage2, "Print Red If 0 PLU Price"),
    check(invertedBit("Fract For Non Scale PLU", 68, 0), kPage2, "Fract For Non Scale PLU"),
    check(invertedBit("KP Recap", 70, 5), kPage2, "KP Recap"),
    check(bit("Print PLU on KP in Dbl", 70, 4), kPage2, "Print PLU on KP in Dbl"),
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
    check(invertedBit("Item Print Disp Recap", 76, 6), kPage3, "Item Print Disp Recap"),
    check(bit("Back Up Master Exists", 76, 4), kPage3, "Back Up Master Exists"),
    check(bit("System Report In Backup", 76, 2), kPage3, "System Rpt In Backup"),
    list(listIndex("Broadcast Comm", 78, 6, 1), kPage3, "Broadcast Comm", "Exist|By Term Num"),
    check(bit("Program At Satelite", 78, 4), kPage3, "Program At Satelite"),
    list(listIndex("Register Is", 78, 0, 2), kPage3, "Register Is", "Stand Alone|Satellite|Master|Back Up Master"),
    list(listIndex("GLU System", 80, 2, 1), kPage3, "GLU System", "Centralized|Individual"),
    list(listIndex("Drive Thru System", 80, 1, 1), kPage3, "Drive Thru", "Centralized|Individual"),
    check(bit("Compulsory Drive Thru", 80, 0), kPage3, "Compuls Drive Thru"),
    check(invertedBit("Tip Paid Is Auto", 82, 2), kPage3, "Tip Paid Is Auto"),
    list(listIndex("Drive Thru Location", 82, 0, 2), kPage3, "Drive Thru Loc", "Cashier Station|Order Taker|Counter"),
    list(special("SRN Trans Speed", FieldKind::Short, 86, 2), kPage3, "Trans Speed", "480 Kbps|1 Mbps"),
    // Its items depend on the speed chosen.
    list(special("SRN Carrier Off Wait", FieldKind::Short, 86, 2), kPage3, "Carrier Off Wait", ""),
    {special("Record Num TLog", FieldKind::LongInt, 88, 2), kPage3, "Rec Num TLog", nullptr},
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
    check(bit("Server On Off Of CAT Term", 100, 0), kPage3, "Server On Off Of CAT Term"),
    check(bit("Open Close Store StndAlon", 102, 6), kPage3, "Stnd Aln Open/Cls Store"),
    check(bit("Send AT With Open Store", 102, 5), kPage3, "Send AT On Open Store"),
    check(bit("Send AT With Close Store", 102, 4), kPage3, "Send AT On Close Store"),
    check(invertedBit("Print PLU On Bill If 0", 110, 6), kPage3, "Print PLU On Bill If 0"),
    check(invertedBit("Print Assoc PLU On Bill", 110, 5), kPage3, "Print Assoc PLU On Bill"),
    list(listIndex("Compuls Bill Print System", 110, 0, 2), kPage3, "Compuls Bill Print",
         "Accor To Media|Every Entry|PB Entry"),
    list(listIndex("KP PRint Format Final", 112, 4, 1), kPage3, "KP Print Finalize", "Simple|Detail"),
    fixed(constantBits(112, 0, 4, 1)),
    list(listIndex("When Closed File Full", 114, 4, 1), kPage3, "If Closed File Full", "Inhibited|Continue"),
    list(listIndex("Method Of Presenting Tax", 114, 2, 1), kPage3, "Presenting Tax", "Total Tax|Every Tax"),
    check(bit("Hash Dept Effect Hrly Sls", 116, 0), kPage3, "Hash Dept Effect Hrly Sls"),
    check(bit("Tax Amount On Screen", 120, 6), kPage3, "Tax Amt On Screen"),
    list(listIndex("Past Void BS Method", 120, 4, 1), kPage3, "Past Void BS", "By Touch|By Cursor"),
    list(listIndex("Repeat Method By Touch", 122, 2, 1), kPage3, "Repeat By Touch", "All Key|Cursor & Ten Key"),
    list(listIndex("Function Menu Returns", 122, 1, 1), kPage3, "Fnct Menu Return", "Auto|Manual"),
};

} // namespace

namespace sharp::settings {

// Copies the parts one after another into a new table, in the order given. Nothing is sorted,
// merged or checked for a field that occurs twice, so the caller must list the parts in record
// order. An empty part adds nothing, and no parts give an empty table. The parts need to live only
// for the call, but the copied settings still point to the same caption and item texts, which must
// outlive the table; string literals do.
std::vector<Setting> joined(std::initializer_list<std::span<const Setting>> parts)
{
    std::vector<Setting> table;
    for (const std::span<const Setting> part : parts)
        table.insert(table.end(), part.begin(), part.end());
    return table;
}

// The view is of a constant array that lasts as long as the program, so callers may keep it, and
// it is ready even while other files' static objects are being set up. Its elements are const: a
// model that differs builds its own table, for instance with withDelta. The block begins at bit 0
// of character 22, whose bits 5, 4 and 1 the 62-byte record fills from its own head.
std::span<const Setting> SrvGrandTotalsAndResets()
{
    return kGrandTotalsAndResets;
}

// The 62-byte record places this block after its void totals at character 34 and follows it with
// its stamp and logo setting.
std::span<const Setting> SrvServersAndReceipts()
{
    return kServersAndReceipts;
}

// This block and SrvVoidAndTaxPrinting stand directly next to each other in the 62-byte record. As
// they are handed out separately, another record can put settings of its own between them.
std::span<const Setting> SrvSubtotalsAndNoSale()
{
    return kSubtotalsAndNoSale;
}

std::span<const Setting> SrvVoidAndTaxPrinting()
{
    return kVoidAndTaxPrinting;
}

// The whole table in record order, constants included, for both the codec and the form. Every call
// returns a view of the same table, so the result can be kept and compared cheaply, but it must
// not be used after static objects are destroyed at program exit.
std::span<const Setting> Srv62Settings()
{
    // Built on the first call, which C++ guarantees happens once even when threads race for it,
    // and not changed afterwards, so the returned views stay valid. The parts are constant arrays,
    // so a first call from another file's static initialiser works too. Their order matters,
    // because three seams fall inside a byte: the head ends at bit 1 of character 22 and the next
    // block starts at bit 0, and characters 46 and 68 are likewise split between neighbours.
    // Swapping parts would break the record order of the table's fields.
    static const std::vector<Setting> table =
        joined({kSrv62Head, kGrandTotalsAndResets, kSrv62VoidTotals, kServersAndReceipts, kSrv62StampLogo, kSubtotalsAndNoSale, kVoidAndTaxPrinting, kSrv62Tail});
    return table;
}

} // namespace sharp::settings
