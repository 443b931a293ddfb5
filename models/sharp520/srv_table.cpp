/*
 * Maps the 520's system parameter record to table fields and form controls from one list. Each
 * entry of kSrvSettings520 gives a place in the record and, where there is a control, its page,
 * caption and items; Layout() takes the record from it and FormEntries() the form, so both change
 * together. Plain bits and lists need no code here. Fields marked special pass through
 * EncodeSpecial() on the way to the register and DecodeSpecial() on the way back: the baud rate
 * and the scale symbol are handled here, the rest by SrvCodes or the base class.
 */
#include "models/sharp520/srv_table.h"

#include "core/model/sharp/hex_text.h"
#include "platform/db/table.h"

using namespace sharp;
using namespace sharp::settings;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp520Srv)

namespace {

// The pages divide the record by position; this one takes the settings from 0 to 33.
constexpr const char* kSrvPage901 = "901 - 909";
// Positions 35 to 62. The constant digit at 38 falls in this stretch but has no page.
constexpr const char* kSrvPage910 = "910 - 916";
// Positions 63 to 116. "Waste1" and "Waste2" at 69 and 70 lie in between and name no page, as they
// have no control.
constexpr const char* kSrvPage917 = "917 - 929";

// The register's baud rates 9600, 19200 and 38400 are its digits 4 to 6; the list holds them as
// items 0 to 2. A digit outside them is kept as it came and goes back unchanged.
constexpr int kFirstBaudDigit = 4;
// Has to equal the number of items in the "IR Baud Rate" list, since it bounds the shift in both
// directions: EncodeSpecial() adds 4 to the items below it and DecodeSpecial() takes 4 off the
// digits 4, 5 and 6. A fourth rate would need a fourth item and this count raised with it; its
// digit, 7, is the last that fits in three bits.
constexpr int kBaudRates = 3;
// "KG" (item 1) is the register's digit 2.
constexpr int kScaleKgItem = 1;
// The list has "LB" as item 0 and "KG" as item 1, while the register's digits are 0 and 2, so KG
// is the one that needs translating.
constexpr int kScaleKgDigit = 2;

// Compared with the field's name at run time, so it repeats the name written in the settings list.
// If the two drifted apart, the field would miss its branch and fall through to SrvCodes and the
// base class without the shift by 4.
const QString kBaudRate = QStringLiteral("IR Baud Rate");
// The field's name, not the caption "Scale Symbol" that the form shows.
const QString kScaleSymbol = QStringLiteral("Symbol Of Scale Entry");

// In record order, which is also the order of the table's fields. Every option sits in bits 0-3
// of its byte: the second character of the byte that starts at its position.
constexpr Setting kSrvSettings520[] = {
    list(listIndex("Tax System", 0, 0, 3, 5), kSrvPage901, "Tax System",
         "Auto 1-4 & Man|Canadian Tax |Canadian Tax (11)"),
    list(listIndex("Rounding System", 1, 0, 4, 7), kSrvPage901, "Rounding",
         "Normal|Singapore"),
    list(listIndex("Tab Setting", 2, 0, 2), kSrvPage901, "Tab Setting",
         "0|0.0|0.00|0.000"),
    list(special("IR Baud Rate", FieldKind::Short, 7, 2), kSrvPage901, "IR Baud Rate",
         "9600|19200|38400"),
    list(special("Symbol Of Scale Entry", FieldKind::Short, 8, 2), kSrvPage901, "Scale Symbol",
         "LB|KG"),
    check(bit("Tare Allowed", 9, 1), kSrvPage901, "Tare Allowed"),
    list(listIndex("Unit Weight For Scale", 9, 0, 1), kSrvPage901, "Scale Weight",
         "2id(3id)+2dd|1id(2id)+3dd"),
    list(listIndex("Food Stamp", 10, 0, 2), kSrvPage901, "Food Stamp",
         "No Food stamps |Tax not payable in Food stamps |Tax payable in Food stamps |Food stamp forgiveness "),
    check(invertedBit("Printing Of Date", 11, 2), kSrvPage901, "Print Date"),
    list(listIndex("Fractional Qty Gas", 11, 0, 2), kSrvPage901, "Gas Fraction Treat",
         "Rounding|Raising To Unit|Disregarding"),
    check(invertedBit("Printing Of Consec Num", 12, 2), kSrvPage901, "Print Consecutive #s"),
    list(listIndex("Decimal Pos Gas", 12, 0, 2), kSrvPage901, "Gas Dec Pos",
         "0|0.0|0.00|0.000"),
    list(listIndex("Fractional Qty Gas Disc", 13, 0, 2), kSrvPage901, "Gas Disc Round",
         "Rounding|Raising to Unit|Disregarding"),
    list(listIndex("Tab Gas Price", 14, 1, 1), kSrvPage901, "Gas TAB",
         "0.00|0.000"),
    check(bit("Gas Function", 14, 0), kSrvPage901, "Gas Function"),
    check(invertedBit("Tax 4 Subttl Print On XZ", 15, 2), kSrvPage901, "Print Tax 4 Sbtl On XZ"),
    check(invertedBit("Gross Refund Tax 4 Prn XZ", 15, 1), kSrvPage901, "Print Gross Tax 4 On XZ"),
    check(invertedBit("Net Tax 4 Print On XZ", 15, 0), kSrvPage901, "Print Net Tax 4 On XZ"),
    check(bit("Tax Print When 0 Taxable", 16, 2), kSrvPage901, "Print Tax If 0 Taxable"),
    check(invertedBit("Tax Print When GST is VAT", 16, 1), kSrvPage901, "Print Tax If GST Is VAT"),
    check(invertedBit("Tax Print When Tax Is 0", 16, 0), kSrvPage901, "Print Tax If Tax Is 0"),
    check(invertedBit("GST EXPT On XZ", 17, 2), kSrvPage901, "Print GST EXPT On XZ"),
    list(special("Tax 1 2 Method", FieldKind::Short, 18, 2), kSrvPage901, "Tax 1 And 2",
         "Tax On Tax|Tax On Base"),
    list(special("Tax 3 Method", FieldKind::Short, 18, 2), kSrvPage901, "Tax 3 Method",
         "VAT|Tax On Tax (PST)|Tax On Base (PST)|Add On Tax"),
    list(special("Tax 4 Method", FieldKind::Short, 18, 2), kSrvPage901, "Tax 4 Method",
         "VAT|Add On Tax"),
    check(bit("Print Dept And PLU Code", 19, 2), kSrvPage901, "Print Dept And PLU Code              "),
    list(listIndex("Entry Makes PLU Stk Neg", 19, 0, 2), kSrvPage901, "PLU Stock Neg",
         "Allow Always|Allow If Error|Inhibited"),
    check(bit("Bottle Return", 20, 2), kSrvPage901, "Bottle Return"),
    check(bit("Hash Dept Setting", 20, 1), kSrvPage901, "Hash Dept Setting"),
    list(listIndex("Split Pricing", 21, 2, 1), kSrvPage901, "Split pricing counting",
         "Quantity|Package"),
    list(listIndex("Multiplication Entry", 21, 0, 2), kSrvPage901, "Multiplication",
         "Multiplication|Successive multiplication|Split pricing|FFx (FF sequence + Split pricing)"),
    check(invertedBit("Price look up", 22, 2), kSrvPage901, "UPC/PLU Price Look Up"),
    check(invertedBit("Presetting Consec Num", 22, 1), kSrvPage901, "Presetting Consec Num"),
    check(bit("Fractional Quantity", 22, 0), kSrvPage901, "Fractional Quantity"),
    check(invertedBit("UPC Journal", 24, 1), kSrvPage901, "Print UPC code on journal"),
    check(invertedBit("UPC Receipt", 24, 0), kSrvPage901, "Print UPC code on receipt"),
    check(bit("X Report Before CCD Entry", 25, 1), kSrvPage901, "X Report Before CCD Entry"),
    check(bit("Minus Dept PLU", 25, 0), kSrvPage901, "Minus Dept PLU"),
    list(listIndex("CCD Compulsion", 26, 0, 2), kSrvPage901, "CCD Compulsion",
         "For All Server|For Individual Server|Non-Compulsory"),
    check(invertedBit("GT1 On Z", 27, 2), kSrvPage901, "GT1 On Z"),
    check(invertedBit("GT2 On Z", 27, 1), kSrvPage901, "GT2 On Z"),
    check(invertedBit("GT3 On Z", 27, 0), kSrvPage901, "GT3 On Z"),
    check(bit("GT1 On X", 28, 2), kSrvPage901, "GT1 On X"),
    check(bit("GT2 On X", 28, 1), kSrvPage901, "GT2 On X"),
    check(bit("GT3 On X", 28, 0), kSrvPage901, "GT3 On X"),
    check(bit("Void Mode Trns To Hourly", 29, 2), kSrvPage901, "Void Mode Trns To Hourly"),
    check(invertedBit("X1Z1 Report at X2Z2 mode", 29, 1), kSrvPage901, "X1/Z1 Report at X2/Z2"),
    check(bit("Reset Consec Num In Z1", 29, 0), kSrvPage901, "Reset Consec Num In Z1"),
    list(listIndex("Printing Of XZ Report", 30, 2, 1), kSrvPage901, "Print XZ Report",
         "Rcpt & Journal|Journal Only"),
    check(bit("Z1 Resets GT", 30, 0), kSrvPage901, "Z1 Resets GT"),
    check(bit("Print Train GT On X", 31, 1), kSrvPage901, "Print Train GT On X"),
    check(invertedBit("Print Train GT On Z", 31, 0), kSrvPage901, "Print Train GT On Z"),
    check(invertedBit("Print Data On PLU Reset", 32, 2), kSrvPage901, "Print Data On PLU Z"),
    check(invertedBit("Print Void Ttls On Z1", 33, 1), kSrvPage901, "Print Void Ttls On Z1"),
    check(invertedBit("Print Void Ttls On Z2", 33, 2), kSrvPage901, "Print Void Ttls On Z2"),
    check(bit("Overlapped Server Fn", 35, 0), kSrvPage910, "Overlapped Server/Cashier Function"),
    list(listIndex("Code Display", 36, 1, 1), kSrvPage910, "Code Display",
         "Hidden|Appear"),
    list(listIndex("Auto Sign Off", 36, 0, 1), kSrvPage910, "Auto Sign Off",
         "No(After Server/Cashier Z1 Only)|Yes(Everytime"),
    list(listIndex("Fraction Treatment", 39, 0, 2), kSrvPage910, "Fraction Treatment",
         "Round Off|Round Up Unit|Round Down Unit"),
    check(bit("CD Check of UPC", 40, 2), kSrvPage910, "C/D check of UPC"),
    check(bit("CD Check Manual PBCB", 40, 0), kSrvPage910, "C/D Check Manual PB/CB"),
    list(listIndex("Receipt Slip Header Fmt", 42, 0, 3), kSrvPage910, "Slip Header",
         "Format 1|Format 2|Format 3"),
    list(listIndex("Date Print Format", 43, 0, 2), kSrvPage910, "Date Format",
         "M / D / Y|D / M / Y|Y / M / D"),
    list(listIndex("Time System", 44, 0, 1), kSrvPage910, "Time System",
         "12 Hour|24 Hour"),
    list(listIndex("After Transaction Receipt", 45, 2, 1), kSrvPage910, "Trans Rcpt",
         "Totals Only|Detail"),
    check(bit("Copy Receipt Function", 45, 1), kSrvPage910, "Copy Receipt Function"),
    list(listIndex("Footer Print Control", 45, 0, 1), kSrvPage910, "Footer Print",
         "All Receipts|On Select Key"),
    list(special("Stamp Logo Msg Control", FieldKind::Short, 46, 2), kSrvPage910, "Stamp Logo",
         "3 Line Hdr|Stamp Only|Stamp & 3 Line Ftr|6 Line Hdr|3 Line Hdr & Ftr"),
    list(listIndex("Total Vp Amount", 47, 0, 1), kSrvPage910, "VP Amount",
         "Total amount|Tendered amount"),
    check(bit("Printing Of Subtotal", 48, 2), kSrvPage910, "Print Subtotal"),
    check(bit("Printing Of MDSE Subtotal", 48, 1), kSrvPage910, "Print MDSE Sbttl"),
    check(bit("Escape Compuls Bill Oper", 48, 0), kSrvPage910, "Esc Compuls Bill"),
    list(listIndex("Lock Error Buzzer", 49, 1, 1), kSrvPage910, "Error Buzzer",
         "For 2 Seconds|Constant"),
    check(invertedBit("Buffered Keyboard", 49, 0), kSrvPage910, "Buffered Keyboard"),
    list(listIndex("Drawer Close Compulsory", 50, 2, 1), kSrvPage910, "Drawer Close Compls",
         "Non-Compulsory|Compulsory"),
    list(listIndex("Error System", 50, 1, 1), kSrvPage910, "Error System",
         "All Lock Error|Misoperation"),
    check(invertedBit("Key Touch Sound", 50, 0), kSrvPage910, "Key Touch Sound"),
    check(invertedBit("Receipt At No Sale", 51, 2), kSrvPage910, "Receipt At No Sale"),
    check(invertedBit("No Sale Key Separation", 51, 1), kSrvPage910, "Separate No Sale Key"),
    check(bit("Tax Delete", 51, 0), kSrvPage910, "Tax Delete"),
    check(bit("No Sale After Non Add", 52, 0), kSrvPage910, "No Sale After Non Add"),
    check(invertedBit("Void Mode", 53, 1), kSrvPage910, "Void Mode"),
    list(listIndex("Non Add Code Compulsory", 53, 0, 1), kSrvPage910, "Compuls Non Add",
         "Non-Compulsory|Compulsory"),
    check(invertedBit("Manual Tax", 54, 2), kSrvPage910, "Manual Tax"),
    check(bit("Check Cashing", 54, 1), kSrvPage910, "Check Cashing"),
    check(invertedBit("Non Add Code Entry", 54, 0), kSrvPage910, "Non Add Code Entry"),
    list(listIndex("Num Of Sbtl Disc Per Trns", 57, 1, 1), kSrvPage910, "Discounts Per Trns",
         "Any Number|Only Once"),
    list(listIndex("Action On Text Overlap", 59, 0, 1), kSrvPage910, "If Text Overlap",
         "Truncate Text|2-Line Print"),
    list(listIndex("Finalize By Charge", 60, 2, 1), kSrvPage910, "Finalize By Charge",
         "RFND type of Sales Only |Always"),
    list(listIndex("Foodstamp Subtotal", 60, 0, 1), kSrvPage910, "Food Stamp Sbtl",
         "Non-Compulsory|Compulsory"),
    check(invertedBit("Neg Merchandise Sbtl", 61, 2), kSrvPage910, "Neg MDSE Sbtl"),
    list(listIndex("Compuls Sbtl Before Tend", 61, 1, 1), kSrvPage910, "Sbtl Before Tend",
         "Non-Compulsory|Compulsory"),
    list(listIndex("Compuls Sbtl Bfr Non Tend", 61, 0, 1), kSrvPage910, "Sbtl Before Non Tend",
         "Non-Compulsory|Compulsory"),
    check(invertedBit("Print Coupon PLU On XZ", 62, 2), kSrvPage910, "Print Coupon PLU On XZ"),
    check(invertedBit("Print Net Sales Sbtl XZ", 62, 1), kSrvPage910, "Print Net Sales Sbtl XZ"),
    check(invertedBit("Print Check Change On XZ", 62, 0), kSrvPage910, "Print Check Change On XZ"),
    check(invertedBit("Print Tax 1 Sbtl XZ", 63, 2), kSrvPage917, "Print Tax 1 Sbtl XZ"),
    check(invertedBit("Print Tax 1 Gross XZ", 63, 1), kSrvPage917, "Print Tax 1 Gross XZ"),
    check(invertedBit("Print Tax 1 Net XZ", 63, 0), kSrvPage917, "Print Tax 1 Net XZ"),
    check(invertedBit("Print Tax 2 Sbtl XZ", 64, 2), kSrvPage917, "Print Tax 2 Sbtl XZ"),
    check(invertedBit("Print Tax 2 Gross XZ", 64, 1), kSrvPage917, "Print Tax 2 Gross XZ"),
    check(invertedBit("Print Tax 2 Net XZ", 64, 0), kSrvPage917, "Print Tax 2 Net XZ"),
    check(invertedBit("Print Tax 3 Sbtl XZ", 65, 2), kSrvPage917, "Print Tax 3 Sbtl XZ"),
    check(invertedBit("Print Tax 3 Gross XZ", 65, 1), kSrvPage917, "Print Tax 3 Gross XZ"),
    check(invertedBit("Print Tax 3 Net XZ", 65, 0), kSrvPage917, "Print Tax 3 Net XZ"),
    check(invertedBit("Print Total Tax On XZ", 66, 2), kSrvPage917, "Print Total Tax On XZ"),
    check(invertedBit("Print Gross Man Tax XZ", 66, 1), kSrvPage917, "Print Gross Man Tax XZ"),
    check(invertedBit("Print Net Man Tax XZ", 66, 0), kSrvPage917, "Print Net Man Tax XZ"),
    check(invertedBit("Print Text For Assoc PLU", 67, 2), kSrvPage917, "Print Text For Assoc PLU"),
    check(bit("Direct Non Tend Finalize", 67, 1), kSrvPage917, "Direct Non Tend Finalize"),
    check(invertedBit("Fract For Non Scale PLU", 68, 0), kSrvPage917, "Fract For Non Scale PLU"),
    check(invertedBit("Check Srvr Num On GC", 72, 2), kSrvPage917, "Check Srvr Num On GC"),
    list(listIndex("GC num System", 72, 0, 1), kSrvPage917, "GC Number",
         "Auto Generation|Manual"),
    list(listIndex("PB Entry Compulsory", 73, 1, 1), kSrvPage917, "PB Entry Compulsory",
         "Non-Compulsory|Compulsory"),
    check(bit("Print Amt If 0 PLU Price", 73, 0), kSrvPage917, "Print Amt If 0 PLU Price"),
    check(invertedBit("Conversion Printing Sbtl", 74, 2), kSrvPage917, "Conversion Printing Sbtl"),
    list(listIndex("Foreign Curr Format", 74, 0, 1), kSrvPage917, "Foreign Curr",
         "Dec Dig Printed|Omit Dig < Tab"),
    check(invertedBit("Item Print Disp Recap", 75, 2), kSrvPage917, "Item Print Display Recap"),
    check(bit("Cnvt UPCE to UPCA Length", 79, 2), kSrvPage917, "Convert UPCE to UPCA"),
    list(listIndex("Bill Printing", 81, 0, 1), kSrvPage917, "Bill Printing",
         "Items Printed and Deleted|Items are Reprinted"),
    check(invertedBit("Tip Paid Is Auto", 82, 2), kSrvPage917, "Tip Paid is Auto"),
    check(bit("Dollar Coins", 84, 0), kSrvPage917, "$ Coins"),
    list(listIndex("Print Last Void On KP", 99, 1, 1), kSrvPage917, "Print Last Void on KP",
         "Both are Printed|Past Void no Print"),
    list(listIndex("Print Past Void On KP", 99, 0, 1), kSrvPage917, "Print Past Void on KP",
         "Both are Printed|Past  Data no Print"),
    check(bit("Program Reset", 100, 2), kSrvPage917, "Program Reset"),
    check(invertedBit("Send Refund Data To KP", 100, 1), kSrvPage917, "Send Refund Data to KP"),
    check(bit("Print SLIP Logo", 107, 0), kSrvPage917, "Print Slip Logo"),
    list(listIndex("VP on SLIP", 108, 1, 1), kSrvPage917, "VP on SLIP",
         "Check Only|Check & Credit"),
    check(invertedBit("Header Print on Reorder", 108, 0), kSrvPage917, "Header Print on Reorder"),
    check(invertedBit("Print PLU On Bill If 0", 109, 2), kSrvPage917, "Print PLU on Bill if 0"),
    check(invertedBit("Print Assoc PLU On Bill", 109, 1), kSrvPage917, "Print Associated PLU on Bill"),
    check(invertedBit("Print PB SERVICE on SLIP", 110, 2), kSrvPage917, "Print PB Service on Slip"),
    list(listIndex("Compuls Bill Print System", 110, 0, 2), kSrvPage917, "Compuls Bill Print System",
         "According to Each Media Preset|Compulsory for Every Entry|Compulsory for PB"),
    list(listIndex("KP PRint Format Final", 111, 0, 1), kSrvPage917, "KP Print Format",
         "Simple |Detail"),
    check(bit("Trans With Open GLU", 112, 0), kSrvPage917, "Transaction with Open GLU"),
    list(listIndex("When Closed File Full", 113, 0, 1), kSrvPage917, "When Closed Check File is full",
         "Inhibit Registration|Registration Continued"),
    list(listIndex("Method Of Presenting Tax", 114, 0, 1), kSrvPage917, "Method of Presenting Tax",
         "Non-Taxable|According To Associated Dept"),
    check(bit("Hash Dept Effect Hrly Sls", 116, 0), kSrvPage917, "Hash Dept Effect Hrly Sales"),
    {listIndex("Waste1", 69, 0, 3)},
    {listIndex("Waste2", 70, 0, 3)},
    {listIndex("Waste3", 117, 0, 3)},
    {listIndex("Waste4", 118, 0, 3)},
    // The register takes these digits whatever it held.
    fixed(constantBits(38, 0, 3, 4)),
    fixed(constantBits(71, 0, 2, 3)),
};

} // namespace

// Hands out the whole list, including the entries at its end that have no control: the four Waste
// fields and the two constants. The array lasts as long as the program, so the span stays valid.
std::span<const tEcrPrgSharp520Srv::Setting> tEcrPrgSharp520Srv::Settings()
{
    return kSrvSettings520;
}

// Static, so that TFrmEcrPrg520SrvFm can call it while constructing its base. The items of a list
// are separated by bars, and an item's place is the number in the field: "24 Hour" is item 1 of
// "Time System". Reordering items would change what the stored numbers mean.
std::span<const sharp::FormEntry> tEcrPrgSharp520Srv::FormEntries()
{
    // Made at the first call and constant from then on. It has to be static because the returned
    // span only points at its elements; a local vector would be gone before the caller read them.
    static const std::vector<sharp::FormEntry> entries = formEntriesOf(kSrvSettings520);
    return entries;
}

const ProgramSpec& tEcrPrgSharp520Srv::Spec() const
{
    // The record is longer than the list needs: the highest position is 118, whose byte covers
    // characters 118 and 119, so 120 to 131 have no entry.
    static constexpr ProgramSpec kSpec{.code = 193, .name = "Srv Parameters", .recordSize = 132,
                                       .form = "TFrmEcrPrg520SrvFm"};
    return kSpec;
}

// Neighbouring positions overlap. A byte is two characters but positions can follow each other by
// one, so the byte at 9 covers characters 9 and 10, and character 9 is already the option digit of
// position 8. A setting therefore has to stay within bits 0 to 3, its second character; bits 4 to
// 7 belong to the position before it.
const sharp::RecordLayout& tEcrPrgSharp520Srv::Layout() const
{
    // Worked out at compile time from the settings list, so there is no second list of record
    // fields to keep in step. Being static, the records stay in place for kLayout.
    static constexpr auto kRecords = recordsOf(kSrvSettings520);
    static const sharp::RecordLayout kLayout(kRecords);
    return kLayout;
}

// Writes one special field from the table into the record text, which starts at Pos in Buf. The
// two fields known here are tried by name, then SrvCodes, then the base class, and the first that
// takes the field ends the search. Left to those two are the three tax methods, which share
// position 18, and "Stamp Logo Msg Control".
void tEcrPrgSharp520Srv::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    // The offset comes from the settings list, 7 for the baud rate and 8 for the scale symbol.
    // With Pos 0 the baud rate's byte is characters 7 and 8, and its digit is character 8.
    const int at = Pos + field.spec.offset;
    if (field.name.compare(kBaudRate, Qt::CaseInsensitive) == 0) {
        // A negative number counts as 0. Without this limit -1 would pass the test below and
        // become -1 + 4 = 3, which is none of the three rates; with it the digit is 4, for 9600.
        const qint64 value = std::max<qint64>(Table.value(field.name).toLongLong(), 0);
        // Items 0, 1 and 2 become the digits 4, 5 and 6; a larger number such as 7 is passed on as
        // it is. Three bits from bit 0 hold 0 to 7 and leave out the upper half of the byte, which
        // is the previous position's digit.
        BitsToBuf(Buf, at, 0, 3, int(value < kBaudRates ? value + kFirstBaudDigit : value));
        return;
    }
    if (field.name.compare(kScaleSymbol, Qt::CaseInsensitive) == 0) {
        // A negative number becomes 0 here too, which is "LB".
        const qint64 value = std::max<qint64>(Table.value(field.name).toLongLong(), 0);
        // Item 1 goes out as digit 2 and item 0 as 0; two bits hold both.
        BitsToBuf(Buf, at, 0, 2, int(value == kScaleKgItem ? kScaleKgDigit : value));
        return;
    }
    // SrvCodes gets the finished position and answers whether the field was one of its own. The
    // base class gets Pos instead, because its method takes the start of the record together with
    // the field; passing `at` would count the offset twice.
    if (!SrvCodes::Encode(field.name, Buf, at, Table))
        tEcrPrgSharp520::EncodeSpecial(field, Buf, Pos, Table);
}

// The way back from EncodeSpecial(): reads one special field from the record text and stores it in
// the table, trying the same handlers in the same order. A number translated there is translated
// back here, so the two methods have to be edited as a pair.
void tEcrPrgSharp520Srv::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    if (field.name.compare(kBaudRate, Qt::CaseInsensitive) == 0) {
        // The same three bits that EncodeSpecial() writes, so the digit is 0 to 7.
        const int digit = BitsFromBuf(Buf, at, 0, 3);
        // True for 4, 5 and 6. The test is needed before the subtraction, since digit 3 would
        // otherwise give item -1.
        const bool listed = digit >= kFirstBaudDigit && digit < kFirstBaudDigit + kBaudRates;
        // Digit 5 is stored as item 1, 19200. Digit 7 is no listed rate and is stored as 7.
        Table.setValue(field.name, listed ? digit - kFirstBaudDigit : digit);
        return;
    }
    if (field.name.compare(kScaleSymbol, Qt::CaseInsensitive) == 0) {
        const int digit = BitsFromBuf(Buf, at, 0, 2);
        // Digit 2 is stored as 1, so that the list shows "KG"; digit 0 needs no change and shows
        // "LB".
        Table.setValue(field.name, digit == kScaleKgDigit ? kScaleKgItem : digit);
        return;
    }
    // False means that the field is not one that SrvCodes knows, and only then is the base class
    // asked to read it.
    if (!SrvCodes::Decode(field.name, Buf, at, Table))
        tEcrPrgSharp520::DecodeSpecial(field, Buf, Pos, Table);
}
