/*
 * Describes two register programs, the SRV parameters and the preset options, as tables of
 * settings: one table for the RCC1A and a set of changes that turns it into the RCC2A's. A setting
 * joins a field's place in the record with its page, caption and list items. The record layout
 * comes from that table, and so do the controls of the SRV form; the preset form has a control
 * list of its own, tied to the fields by name. Fields marked special go through EncodeSpecial and
 * DecodeSpecial. The RCC2A tables are built on first use and then kept.
 */
#include "models/sharp410/setting_tables.h"

#include "core/model/sharp/hex_text.h"
#include "core/model/tecr_fnct.h"
#include "platform/db/table.h"

#include <vector>

using namespace sharp;
using namespace sharp::settings;
using sharp::ProgramSpec;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp410SRVParameter)
KV_DEFINE_OBJECT(tEcrPrgSharp420SRVParameter)
KV_DEFINE_OBJECT(tEcrPrgSharp410SRVParameter2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420SRVParameter2A)
KV_DEFINE_OBJECT(tEcrPrgSharp410Preset)
KV_DEFINE_OBJECT(tEcrPrgSharp420Preset)
KV_DEFINE_OBJECT(tEcrPrgSharp410Preset2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420Preset2A)

namespace {

// --- SRV Parameters --------------------------------------------------------------------------------

constexpr const char* kSrvPage1of410 = "901-912";
// The settings held in bytes 0 to 23 are shown on the first page, those from byte 24 on the
// second. The RCC2A additions keep to the same split.
constexpr const char* kSrvPage2of410 = "913-981";

// Byte n of the record is at character 2n.
constexpr int at410(int byte)
{
    // A byte is written as two hex digits, so byte 9 starts at character 18, and the record's 128
    // characters are 64 bytes.
    return 2 * byte;
}

// The three tax method fields are all placed here, because the register keeps one four-bit code
// for the three together.
constexpr int kTaxMethodAt410 = at410(9);
// Byte 5 is shared: the food stamp system has bits 0 and 1, the scale's unit starts at bit 4, and
// Tare Entry is read from bit 5.
constexpr int kScaleAt410 = at410(5);
constexpr int kTareEntryBit410 = 5;
// "IR Baud Rate" in bits 4-6 of byte 4, held as its value + 4.
constexpr int kBaudAt410 = at410(4);
// Three bits from bit 4 hold 0 to 7 and leave bits 0 and 1 of the same byte to Scale Symbol. With
// the bias of 4 taken off, the table sees -4 to 3: 9600 is item 0 and goes out as 4, 19200 is item
// 1 and goes out as 5.
constexpr int kBaudBit410 = 4;
constexpr int kBaudBits410 = 3;
constexpr int kBaudBias410 = 4;

// Without a caption the field's own name is the text on the form, as for "GT1 On Z". A caption
// changes that text and leaves the field's name alone.
constexpr Setting check1(RecordField record, const char* caption = nullptr)
{
    return check(record, kSrvPage1of410, caption != nullptr ? caption : record.name);
}
constexpr Setting check2(RecordField record, const char* caption = nullptr)
{
    return check(record, kSrvPage2of410, caption != nullptr ? caption : record.name);
}

// In the order of the table's fields.
constexpr Setting kSrvSettings410[] = {
    list(listIndex("Tax System", at410(0), 0, 3, 5), kSrvPage1of410, "Tax System",
         "Auto Tax 1-4 & Manual Tax|Canadian Tax (Type 1 to Type 10)|Canadian Tax (Type II: VAT on VAT)"),
    list(listIndex("Rounding System", at410(1), 4, 4, 7), kSrvPage1of410, "Rounding", "Normal|Singapore"),
    list(listIndex("Tab Setting", at410(1), 0, 2), kSrvPage1of410, "Tab Setting", "0|0.0|0.00|0.000"),
    list(special("IR Baud Rate", FieldKind::Short, kBaudAt410, 2), kSrvPage1of410, "IR Baud Rate", "9600|19200"),
    list(listIndex("Scale Symbol", at410(4), 0, 2, 1), kSrvPage1of410, "Scale Symbol", "LB|KG"),
    // Read from bit 5, which the two-bit unit after it owns on sending.
    list(special("Tare Entry", FieldKind::Logical, kScaleAt410, 2), kSrvPage1of410, "Tare Entry", "Disallowed|Allowed"),
    list(listIndex("Scale Weight Unit", kScaleAt410, 4, 2), kSrvPage1of410, "Unit of Wt.",
         "2ID (3ID) + 2DD|1ID(2ID) + 3DD|2ID(3ID) + 2DD|1ID(2ID) + 3DD"),
    list(listIndex("Food Stamp System", at410(5), 0, 2), kSrvPage1of410, "Food Stamp",
         "No FoodStamps|Tax Not Payable|Tax Payable|Tax Forgiveness"),
    check1(invertedBit("Printing Of Date", at410(6), 6), "Date"),
    check1(invertedBit("Printing Of Consec Num", at410(6), 2), "Consec Num"),
    check1(invertedBit("Tax 4 Subttl Print On XZ", at410(8), 6), "Tax 4 Sbtl On XZ"),
    check1(invertedBit("Gross Refund Tax 4 Prn XZ", at410(8), 5), "Gross Tax 4 On XZ"),
    check1(invertedBit("Net Tax 4 Print On XZ", at410(8), 4), "Net Tax 4 On XZ"),
    check1(bit("Tax Print When 0 Taxable", at410(8), 2), "Tax If 0 Taxable"),
    check1(invertedBit("Tax Print When GST is VAT", at410(8), 1), "Tax If GST Is VAT"),
    check1(invertedBit("Tax Print When Tax Is 0", at410(8), 0), "Tax If Tax Is 0"),
    check1(invertedBit("GST EXPT On XZ", at410(9), 6)),
    list(special("Tax 1 2 Method", FieldKind::Short, kTaxMethodAt410, 2), kSrvPage1of410, "Tax 1 And 2",
         "Tax On Tax|Tax On Base"),
    list(special("Tax 3 Method", FieldKind::Short, kTaxMethodAt410, 2), kSrvPage1of410, "Tax 3 Method",
         "VAT|Tax On Tax (PST)|Tax On Base (PST)|Add On Tax"),
    list(special("Tax 4 Method", FieldKind::Short, kTaxMethodAt410, 2), kSrvPage1of410, "Tax 4 Method",
         "VAT|Add On Tax"),
    check1(bit("Print PLU Code", at410(10), 6)),
    list(listIndex("Negative Stock PLU", at410(10), 4, 2), kSrvPage1of410, "Negative PLU ",
         "Allowed unconditionally|Operation allowed despite error|Inhibited"),
    check1(bit("Hash Dept Setting", at410(10), 1)),
    check1(bit("Bottle Return", at410(10), 2)),
    list(listIndex("Split Pricing", at410(11), 6, 1), kSrvPage1of410, "Split Price", "Quantity|Package"),
    list(listIndex("Multiplication Entry", at410(11), 4, 2), kSrvPage1of410, "Multiplication",
         "Multiplication|Successive|Split Pricing"),
    check1(invertedBit("Presetting Consec Num", at410(11), 1)),
    check1(bit("Fractional Quantity", at410(11), 0)),
    check1(bit("X Rpt Before CCD", at410(13), 6), "X Rpt before CCD entry"),
    check1(bit("Minus Dept PLU", at410(13), 4)),
    list(listIndex("CCD Compulsory", at410(13), 0, 2), kSrvPage1of410, "CCD Compulsory",
         "Non Compulsory|For Individual Cashier|For All Cashiers"),
    check1(invertedBit("GT1 On Z", at410(14), 6)),
    check1(invertedBit("GT2 On Z", at410(14), 5)),
    check1(invertedBit("GT3 On Z", at410(14), 4)),
    check1(bit("GT1 On X", at410(14), 2)),
    check1(bit("GT2 On X", at410(14), 1)),
    check1(bit("GT3 On X", at410(14), 0)),
    check1(bit("Void Mode Trns To Hourly", at410(15), 6)),
    check1(invertedBit("Area 1 In Area 2", at410(15), 5), "X1/Z1 In X2/Z2 Mode"),
    check1(bit("Reset Consec Num In Z1", at410(15), 4)),
    list(listIndex("Printing Of XZ Report", at410(15), 2, 1), kSrvPage1of410, "Print XZ Report",
         "Rcpt & Journal|Journal Only"),
    check1(bit("Z1 Resets GT", at410(15), 0)),
    check1(bit("Print Train GT On X", at410(16), 5)),
    check1(invertedBit("Print Train GT On Z", at410(16), 4)),
    check1(invertedBit("Print Data On PLU Reset", at410(16), 2), "Print Data On PLU Z"),
    check1(invertedBit("Print Void Ttls On Z1", at410(17), 5)),
    check1(invertedBit("Print Void Ttls On Z2", at410(17), 6)),
    check1(bit("Cashier Code Display", at410(18), 1)),
    list(listIndex("Auto Sign Off", at410(18), 0, 1), kSrvPage1of410, "Server Auto Sign Off",
         "No (After Z1 only)|Yes (Everytime)"),
    // The register takes 4 here whatever it held.
    fixed(constantBits(at410(19), 0, 4, 4)),
    list(listIndex("Fraction Treatment", at410(20), 4, 2), kSrvPage1of410, "Fractions",
         "Round Off|Round Up|Disregarding"),
    list(listIndex("Date Print Format", at410(22), 4, 2), kSrvPage1of410, "Date Format",
         "Month/Day/Year|Day/Month/Year|Year/Month/Day"),
    list(listIndex("Time System", at410(22), 0, 1), kSrvPage1of410, "Time System", "12 Hour|24 Hour"),
    list(listIndex("After Transaction Receipt", at410(23), 6, 1), kSrvPage1of410, "Rcpt After Trans",
         "Total Only|Detail"),
    check1(bit("Copy Receipt Function", at410(23), 5)),
    list(listIndex("Footer Print Control", at410(23), 4, 1), kSrvPage1of410, "Footer Print",
         "All Receipts|On Select Key"),
    list(listIndex("Stamp Logo Msg Control", at410(23), 0, 4), kSrvPage1of410, "Logo",
         "3 Line Hdr|Graphic Only|Graphic & 3 Line Ftr|6 Line Hdr|Graphic &3 Line Hdr|3 Line Hdr & Ftr"),
    list(listIndex("Content Of Total VP", at410(24), 4, 1), kSrvPage2of410, "Total VP", "Total Amt|Tendered Amt"),
    check2(bit("Printing Of Subtotal", at410(24), 2), "Print Subtotal"),
    check2(bit("Printing Of MDSE Subtotal", at410(24), 1), "Print MDSE Sbttl"),
    check2(bit("Escape Compuls Bill Oper", at410(24), 0), "Esc Compuls Bill"),
    list(listIndex("Lock Error Buzzer", at410(25), 5, 1), kSrvPage2of410, "Error Buzzer", "For 2 Seconds|Constant"),
    check2(invertedBit("Buffered Keyboard", at410(25), 4), "Buffered Keybd"),
    check2(bit("Drawer Close Compulsory", at410(25), 2), "Compuls Drwr Close"),
    list(listIndex("Error System", at410(25), 1, 1), kSrvPage2of410, "Error System", "All Lock Error|Misoperation"),
    check2(invertedBit("Key Touch Sound", at410(25), 0)),
    check2(invertedBit("Receipt At No Sale", at410(26), 6)),
    check2(invertedBit("No Sale Key Separation", at410(26), 5), "Separate No Sale Key"),
    check2(bit("Tax Delete", at410(26), 4)),
    check2(bit("No Sale After Non Add", at410(26), 0)),
    check2(invertedBit("Void Mode", at410(27), 5)),
    check2(bit("Non Add Code Compulsory", at410(27), 4), "Compuls Non Add"),
    check2(invertedBit("Manual Tax", at410(27), 2)),
    check2(bit("Check Cashing", at410(27), 1)),
    check2(invertedBit("Non Add Code Entry", at410(27), 0)),
    list(listIndex("ST Repeat", at410(29), 4, 2, 1), kSrvPage2of410, "ST(-) ST(%)", "Unlimited|Once Only"),
    // Two options the register record does not carry: the PC keeps them.
    check2(pcColumn("Paper Near End Check", FieldKind::Logical), "Paper End Check"),
    fixed(pcColumn("Num Of Sbtl Disc Per Trns", FieldKind::Short)),
    list(listIndex("Action On Text Overlap", at410(30), 4, 1), kSrvPage2of410, "If Text Overlap",
         "Truncate Text|2-Line Print"),
    check2(bit("Finalize By Charge", at410(30), 2)),
    check2(bit("FS Sbtl Before Tend", at410(30), 0), "Compuls FS Sbtl Before Tend"),
    check2(invertedBit("Neg Merchandise Sbtl", at410(31), 6), "Neg MDSE Sbtl"),
    check2(bit("Compuls Sbtl Before Tend", at410(31), 5)),
    check2(bit("Compuls Sbtl Bfr Non Tend", at410(31), 4)),
    check2(invertedBit("Print Coupon PLU On XZ", at410(31), 2)),
    check2(invertedBit("Print Net Sales Sbtl XZ", at410(31), 1)),
    check2(invertedBit("Print Check Change On XZ", at410(31), 0)),
    check2(invertedBit("Print Tax 1 Sbtl XZ", at410(32), 6)),
    check2(invertedBit("Print Tax 1 Gross XZ", at410(32), 5)),
    check2(invertedBit("Print Tax 1 Net XZ", at410(32), 4)),
    check2(invertedBit("Print Tax 2 Sbtl XZ", at410(32), 2)),
    check2(invertedBit("Print Tax 2 Gross XZ", at410(32), 1)),
    check2(invertedBit("Print Tax 2 Net XZ", at410(32), 0)),
    check2(invertedBit("Print Tax 3 Sbtl XZ", at410(33), 6)),
    check2(invertedBit("Print Tax 3 Gross XZ", at410(33), 5)),
    check2(invertedBit("Print Tax 3 Net XZ", at410(33), 4)),
    check2(invertedBit("Print Total Tax On XZ", at410(33), 2)),
    check2(invertedBit("Print Gross Man Tax XZ", at410(33), 1)),
    check2(invertedBit("Print Net Man Tax XZ", at410(33), 0)),
    check2(invertedBit("Print Tied PLU", at410(34), 6)),
    check2(bit("Direct Non Tend Finalize", at410(34), 5)),
    check2(invertedBit("Fract For Non Scale PLU", at410(34), 0), "Frac No Scale PLU/UPC"),
    check2(invertedBit("Check Srvr Num On GC", at410(36), 2)),
    list(listIndex("PBLU Num System", at410(36), 0, 1), kSrvPage2of410, "PBLU Code", "Auto Generation|Manual"),
    check2(bit("PB Entry Compulsory", at410(37), 5)),
    check2(bit("Print Amt If 0 PLU Price", at410(37), 4)),
    check2(invertedBit("Conversion Printing Sbtl", at410(37), 2)),
    list(listIndex("Foreign Curr Format", at410(37), 0, 1), kSrvPage2of410, "Foreign Curr", "Not|Omit Dig < Tab"),
    check2(bit("Dispense Dollar Coins", at410(42), 0)),
    check2(bit("PGM Reset In PGM2", at410(50), 2), "Prg Reset In PGM2"),
    check2(bit("Print Slip Logo Text", at410(54), 4)),
    list(listIndex("VP Message On Slip", at410(54), 1, 1), kSrvPage2of410, "VP Message", "Check Only|Check & Charge"),
    check2(invertedBit("Header On Slip", at410(54), 0), "Print Header On Slip"),
    check2(invertedBit("Print PLU On Bill If 0", at410(55), 6)),
    check2(invertedBit("Print Tied PLU On Slip", at410(55), 5)),
    check2(invertedBit("Print PB/NBAL On Slip", at410(55), 2)),
    list(listIndex("Compuls Slip Print System", at410(55), 0, 2), kSrvPage2of410, "Compuls Slip Print",
         "According To Media Preset|Compulsory for Every Entry|Compulsory for PB Entry"),
    list(listIndex("Tax Status If New PLU", at410(57), 0, 2, 1), kSrvPage2of410, "Taxable Status PLU",
         "Acording to Assc Dpt|Non-taxable"),
    check2(bit("Stock function Enabled", at410(58), 4), "Stock Function Enabled"),
    check2(bit("Hash Eff Hrly Sales TTl", at410(58), 0), "Hash Effects Hourly Sales"),
    check2(bit("RCPT Sep From RCPT_PO key", at410(59), 1), "RCPT Separate From RCPT/PO"),
    check2(invertedBit("PLU Price 2 Enabled", at410(59), 0)),
};

// RCC2A: "Tare Entry" and "Scale Weight Unit" each own a bit of byte 5, the PC's paper-end
// switch has no control, and twelve flags follow.
constexpr Setting kSrvReplaced2A[] = {
    list(bit("Tare Entry", kScaleAt410, kTareEntryBit410), kSrvPage1of410, "Tare Entry", "Disallowed|Allowed"),
    list(listIndex("Scale Weight Unit", kScaleAt410, 4, 1), kSrvPage1of410, "Unit of Wt.",
         "2ID (3ID) + 2DD|1ID(2ID) + 3DD"),
    fixed(pcColumn("Paper Near End Check", FieldKind::Logical)),
};
// These come after the RCC1A settings, so the existing fields keep their order. In bytes shared
// with older settings they take bits that are free there: byte 18 already uses bits 0 and 1, and
// Overlapped Cashier takes bit 4.
constexpr Setting kSrvAdded2A[] = {
    check1(invertedBit("UPC Code on Journal", at410(12), 1)),
    check1(invertedBit("UPC Code on Receipt", at410(12), 0)),
    check1(bit("Overlapped Cashier", at410(18), 4), "Overlapped Cashier Function"),
    check1(bit("UPC CD Check", at410(20), 0), "C/D check of UPC"),
    check2(bit("Set PLU to KP", at410(34), 4), "Output of set PLU to KP"),
    check2(bit("UPC Red KP", at410(34), 1), "Red on KP when UPC is Zero"),
    check2(invertedBit("KP Recap", at410(35), 5), "Kitchen Printer Recapitulation"),
    check2(bit("Bold PLU on KP", at410(35), 4), "Printing UPC/DEPT/PLU bold on KP"),
    check2(invertedBit("Last Void on KP", at410(50), 6), "Sending \"Last Void data\" to KP"),
    check2(invertedBit("Past Void on KP", at410(50), 4), "Sending \"Past Void data\" to KP"),
    check2(invertedBit("Refund on KP", at410(50), 1), "Sending \"Refund Data\" on KP"),
    check2(bit("KP final", at410(56), 4), "Detailed KP print format when Final."),
};

// The RCC2A settings are the RCC1A table with three rows exchanged and twelve added, so a change
// to a shared row above reaches both ROMs.
const std::vector<Setting>& srvSettings2A()
{
    // Built once, on the first call. It has to be static, as the caller gets a reference to it and
    // the span given out by Settings points into it.
    static const std::vector<Setting> settings =
        withDelta(kSrvSettings410, Delta{.dropped = {}, .captions = {}, .replaced = kSrvReplaced2A, .placed = {},
                                         .added = kSrvAdded2A});
    return settings;
}

// --- Preset Options --------------------------------------------------------------------------------

constexpr const char* kPresetPage410 = "Preset Options";

// The offset counts characters, not bytes as the argument of at410 does: "Zero Skip Cashier" at 4
// is in the third byte, where its bit 5 counts as 0x20. The field's name doubles as the caption in
// this table; the form takes its wording from the entries further down.
constexpr Setting presetBit410(const char* name, int offset, int bitNo)
{
    return check(bit(name, offset, bitNo), kPresetPage410, name);
}
constexpr Setting presetNumber410(const char* name, FieldKind kind, int offset, int digits)
{
    // The width is in characters: Till Timer at 34 with 4 digits runs to 37, and Hourly Report
    // Type starts right behind it at 38. The last member is the list of items, which a number does
    // not have.
    return {bcd(name, kind, offset, digits), kPresetPage410, name, nullptr};
}

// In the order of the table's fields; the bytes at 10, 20 and 54 hold nothing the PC keeps.
constexpr Setting kPresetSettings410[] = {
    presetBit410("Op XZ Report", 0, 7),
    presetBit410("PO In Reg Mode", 0, 6),
    presetBit410("Refund Type In Reg Mode", 0, 5),
    presetBit410("RFND Key In Reg Mode", 0, 4),
    presetBit410("Direct Void In Reg", 0, 3),
    presetBit410("Indirect Void In Reg", 0, 2),
    presetBit410("Sbtl Void In Reg", 0, 1),
    presetBit410("Refund VP Compuls", 0, 0),
    presetBit410("First Item Last Void", 2, 7),
    presetBit410("PLU Shift Reset", 2, 6),
    presetBit410("PLU Level Shift", 2, 5),
    presetBit410("Print Num Of Purch", 2, 4),
    presetBit410("Time Print", 2, 3),
    presetBit410("Journal Select", 2, 2),
    presetBit410("Item VP", 2, 1),
    presetBit410("Disc VP Compuls", 2, 0),
    presetBit410("Zero Skip Cashier", 4, 5),
    presetBit410("Zero Skip Transaction", 4, 4),
    presetBit410("Zero Skip Department", 4, 3),
    presetBit410("Zero Skip PLU", 4, 2),
    presetBit410("Zero Skip Hourly", 4, 1),
    presetBit410("Zero Skip Daily Net", 4, 0),
    presetBit410("PLU Shift Auto Reset", 6, 0),
    presetBit410("PLU Price Shift", 8, 2),
    presetBit410("PLU Price Level Reset", 8, 1),
    presetBit410("PLU Reset Timing", 8, 0),
    presetBit410("No Sale In Reg", 12, 5),
    presetBit410("Final In Reg If St 0", 12, 4),
    presetBit410("Print PBLU Item On Slip", 12, 3),
    presetBit410("Check Cashing VP Comp", 14, 3),
    presetBit410("RA VP Compuls", 14, 2),
    presetBit410("PO VP Compuls", 14, 1),
    presetBit410("Print Birthday", 16, 5),
    presetBit410("Graphic Footer On Rcpt", 16, 0),
    presetBit410("Price Shift On Rcpt", 24, 4),
    presetNumber410("Slip Initial Feed", FieldKind::Short, 26, 2),
    presetNumber410("Slip Max Line", FieldKind::Short, 28, 2),
    presetNumber410("Num Valid Print", FieldKind::Short, 30, 2),
    presetNumber410("Till Timer", FieldKind::Short, 34, 4),
    presetNumber410("Num Lines After ST", FieldKind::Short, 32, 2),
    presetNumber410("Hourly Report Type", FieldKind::Short, 38, 2),
    presetNumber410("Hourly Report Start Time", FieldKind::Short, 40, 2),
    presetNumber410("PGM1 Secret Code", FieldKind::LongInt, 42, 4),
    presetNumber410("Area 1 Secret Code", FieldKind::LongInt, 46, 4),
    presetNumber410("Area 2 Secret Code", FieldKind::LongInt, 50, 4),
    presetNumber410("Power Saving Time", FieldKind::Short, 56, 4),
    {listIndex("Power Saving Mode", 60, 7, 1), kPresetPage410, "Power Saving Mode", "Enabled|Disabled"},
    presetNumber410("Doughnut Exempt Count", FieldKind::Short, 62, 2),
};

// Each row gives the name of a field in the table and the setting to place by it. Two rows name a
// field that the row before them adds (Learning Function and EAN8 as PLU), so the order of the
// rows matters. The bits are ones the RCC1A table does not use: at 24 it has bit 4, and the new
// settings take bits 2 and 0.
constexpr Placed kPresetPlaced2A[] = {
    {"Check Cashing VP Comp", presetBit410("RA Entry", 14, 4)},
    {"Graphic Footer On Rcpt", presetBit410("Learning Function", 18, 5)},
    {"Learning Function", presetBit410("Price Chg Function", 22, 0)},
    {"Price Shift On Rcpt", presetBit410("EAN8 as PLU", 24, 2)},
    {"EAN8 as PLU", presetBit410("Price Entry ISBN", 24, 0)},
};

// Nothing is replaced or dropped for the RCC2A: the RCC1A rows stay as they are and five are put
// in among them.
const std::vector<Setting>& presetSettings2A()
{
    // Static because the layout and the span from Settings are made from this vector, which
    // therefore has to last as long as they do.
    static const std::vector<Setting> settings = withDelta(
        kPresetSettings410, Delta{.dropped = {}, .captions = {}, .replaced = {}, .placed = kPresetPlaced2A, .added = {}});
    return settings;
}

// The form's controls: the check boxes with the register's wording, the edits bounded as the
// register takes them, the two lists by their item numbers.
constexpr PresetEntry presetCheck410(const char* field, const char* caption)
{
    // The field has to be the name of a setting above, letter for letter, since it ties the
    // control to the table; the caption is free wording. "First Item Last Void", for example, is
    // shown as "Disable First Item Last Void".
    return {field, kPresetPage410, caption};
}
constexpr PresetEntry presetEdit410(const char* field, const char* caption, qint64 low = 0, qint64 high = -1)
{
    // An edit without limits of its own carries 0 and -1, a high below its low; the secret codes
    // and the doughnut count are left that way. A limit has to fit the field's digits too: Slip
    // Max Line has two and stops at 99.
    return {field, kPresetPage410, caption, nullptr, true, false, low, high};
}
constexpr PresetEntry presetList410(const char* field, const char* caption, const char* items)
{
    // The items are separated by bars and an item's place is its number, so "60 Min" is 1. The
    // limits are left at what PresetEntry itself gives them.
    return {field, kPresetPage410, caption, items, false, true};
}

// The order is that of the form and not that of the record: "PLU Level Shift" is bit 5 of its
// byte, yet it follows "Disc VP Compuls" from bit 0. The boxes match the settings made with
// presetBit410 one to one, so a bit added there needs a row here to be seen on the form.
constexpr PresetEntry kPresetChecks410[] = {
    presetCheck410("Op XZ Report", "Op XZ Report"),
    presetCheck410("PO In Reg Mode", "PO In Reg Mode"),
    presetCheck410("Refund Type In Reg Mode", "Refund Type In Reg Mode"),
    presetCheck410("RFND Key In Reg Mode", "RFND Key In Reg Mode"),
    presetCheck410("Direct Void In Reg", "Direct Void In Reg"),
    presetCheck410("Indirect Void In Reg", "Indirect Void In Reg"),
    presetCheck410("Sbtl Void In Reg", "Sbtl Void In Reg"),
    presetCheck410("Refund VP Compuls", "Refund VP Compulsory"),
    presetCheck410("First Item Last Void", "Disable First Item Last Void"),
    presetCheck410("Print Num Of Purch", "Print Number Of Purchase"),
    presetCheck410("Time Print", "Time Print"),
    presetCheck410("Journal Select", "Journal Select Not Full"),
    presetCheck410("Item VP", "Item VP Disable"),
    presetCheck410("Disc VP Compuls", "Disc VP Compulsory"),
    presetCheck410("PLU Level Shift", "Mgr Only PLU Level Shift"),
    presetCheck410("Zero Skip Cashier", "Zero Skip Cashier"),
    presetCheck410("Zero Skip Transaction", "Zero Skip Transaction"),
    presetCheck410("Zero Skip Department", "Zero Skip Department"),
    presetCheck410("Zero Skip PLU", "Zero Skip PLU"),
    presetCheck410("Zero Skip Hourly", "Zero Skip Hourly"),
    presetCheck410("Zero Skip Daily Net", "Zero Skip Daily Net"),
    presetCheck410("PLU Reset Timing", "PLU Shift Auto Reset Timing/Receipt"),
    presetCheck410("PLU Price Level Reset", "Manual PLU Price Level Reset"),
    presetCheck410("PLU Shift Reset", "Manual PLU Shift Level Reset"),
    presetCheck410("No Sale In Reg", "No Sale In Reg Mode"),
    presetCheck410("Final In Reg If St 0", "Final In Reg If Sbtl 0"),
    presetCheck410("Print PBLU Item On Slip", "Print PBLU Item On Slip"),
    presetCheck410("Check Cashing VP Comp", "Check Cashing VP Comp"),
    presetCheck410("RA VP Compuls", "RA VP Compulsory"),
    presetCheck410("PO VP Compuls", "PO VP Compulsory"),
    presetCheck410("Print Birthday", "Print Birthday"),
    presetCheck410("Graphic Footer On Rcpt", "Graphic Footer On Rcpt"),
    presetCheck410("PLU Shift Auto Reset", "PLU Shift Auto Reset/Receipt"),
    presetCheck410("PLU Price Shift", "Mgr Only PLU Price Shift"),
    presetCheck410("Price Shift On Rcpt", "Price Shift On Rcpt"),
};
constexpr PresetEntry kPresetChecks2A[] = {
    presetCheck410("RA Entry", "Always Entry of RA & RA2"),
    presetCheck410("Learning Function", "UPC (EAN) Learning Function"),
    presetCheck410("Price Chg Function", "Price change function inREG"),
    presetCheck410("EAN8 as PLU", "Treat Ean8 code 200 as PLU"),
    presetCheck410("Price Entry ISBN", "Price entry after ISBN or ISSN"),
};
// The limits are often tighter than the field's digits: Till Timer has four digits but stops at
// 255, and Hourly Report Start Time has two but stops at 23. The two lists close the table and so
// come last on the form.
constexpr PresetEntry kPresetEdits410[] = {
    presetEdit410("Slip Initial Feed", "Initial Slip Feed Line", 0, 64),
    presetEdit410("Slip Max Line", "Slip Print Max Line", 0, 99),
    presetEdit410("Num Valid Print", "Validation Print Counter", 0, 9),
    presetEdit410("PGM1 Secret Code", "PGM1 Secret Code"),
    presetEdit410("Area 1 Secret Code", "Area 1 Secret Code"),
    presetEdit410("Area 2 Secret Code", "Area 2 Secret Code"),
    presetEdit410("Till Timer", "Till Timer", 0, 255),
    presetEdit410("Hourly Report Start Time", "Hourly Report Start Time", 0, 23),
    presetEdit410("Num Lines After ST", "Number of Lines After ST", 0, 9),
    // 1 to 254, or 999: the form's OK tells the gap apart.
    presetEdit410("Power Saving Time", "Power Saving Time", 1, 999),
    presetEdit410("Doughnut Exempt Count", "Doughnut Exempt Count"),
    presetList410("Hourly Report Type", "Hourly Report Mem Type", "30 Min|60 Min"),
    presetList410("Power Saving Mode", "Power Saving Mode", "Enabled|Disabled"),
};

// Puts the entries of the preset form in order: the shared boxes, then the RCC2A's if asked for,
// then the edits and lists. The vector is new at each call, and the FormEntries methods keep their
// own copy of it.
std::vector<PresetEntry> presetEntries(bool rcc2A)
{
    std::vector<PresetEntry> entries(std::begin(kPresetChecks410), std::end(kPresetChecks410));
    // The RCC1A has to go without these, as its table lacks the five fields they would show.
    if (rcc2A)
        entries.insert(entries.end(), std::begin(kPresetChecks2A), std::end(kPresetChecks2A));
    entries.insert(entries.end(), std::begin(kPresetEdits410), std::end(kPresetEdits410));
    return entries;
}

} // namespace

// --- SRV Parameters --------------------------------------------------------------------------------

std::span<const tEcrPrgSharp410SRVParameter::Setting> tEcrPrgSharp410SRVParameter::Settings()
{
    return kSrvSettings410;
}

std::span<const sharp::FormEntry> tEcrPrgSharp410SRVParameter::FormEntries()
{
    // Derived from the settings, so a setting added to the table needs no second list for its
    // control. Static, because the span returned only points at the vector.
    static const std::vector<sharp::FormEntry> entries = formEntriesOf(kSrvSettings410);
    return entries;
}

const ProgramSpec& tEcrPrgSharp410SRVParameter::Spec() const
{
    // The settings reach byte 59, at characters 118 and 119; the rest of the 128 characters has no
    // field.
    static constexpr ProgramSpec kSpec{.code = 193, .name = "SRV Parameters", .recordSize = 128,
                                       .form = "TFrmEcrPrgSharp410SrvParameter"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410SRVParameter::Layout() const
{
    // The compiler works the array out from the settings; being static, it is there for as long as
    // the layout made from it.
    static constexpr auto kRecords = recordsOf(kSrvSettings410);
    static const sharp::RecordLayout kLayout(kRecords);
    return kLayout;
}

// Writes the fields that need more than a plain copy of bits. Pos is where the record starts in
// Buf, and the values are read from the table's current row. A value that cannot be sent is
// refused by throwing, and that happens before this call has changed Buf.
void tEcrPrgSharp410SRVParameter::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                                db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    // Unit 2 is binary 10 and so sets bit 5, which Tare Entry reads as allowed. Writing the bit
    // from here too would make the result depend on which of the two fields came last.
    if (field.name == QLatin1String("Tare Entry")) {
        // RCC1A: bit 5 is the unit's; what the register held there goes back through it.
        return;
    }
    if (field.name == QLatin1String("IR Baud Rate")) {
        // A blank value converts to 0, which is 9600 and goes out as 4.
        const qint64 value = Table.value(field.name).toLongLong();
        // 1 << 3 is 8, so the highest value is 8 - 1 - 4 = 3, and the lowest is -4. The range is
        // wider than the two listed rates, which lets a code such as 2, received as -2, go back
        // unchanged.
        const qint64 highest = (1 << kBaudBits410) - 1 - kBaudBias410;
        // Tested before the bias is added and the bits are written: a value of 4 would become 8,
        // which three bits cannot hold.
        if (value < -kBaudBias410 || value > highest)
            throw EValueOutOfRange(value, -kBaudBias410, highest);
        BitsToBuf(Buf, at, kBaudBit410, kBaudBits410, qint32(value + kBaudBias410));
        return;
    }
    // What reaches this point is one of the three tax methods, as the names above have returned. A
    // new special field needs its own branch before this line, or it would write the tax code at
    // its own place in the record.
    const QVariant tax12 = Table.value(QStringLiteral("Tax 1 2 Method"));
    const QVariant tax3 = Table.value(QStringLiteral("Tax 3 Method"));
    const QVariant tax4 = Table.value(QStringLiteral("Tax 4 Method"));
    // A blank "Tax 3 Method" (a code the fields cannot name was received) writes nothing: the
    // register's code of the kept record goes back as it came.
    if (tax3.isNull())
        return;
    // An empty text means that the three methods go together. This has to be asked before the code
    // is fetched, since the code is dereferenced below without a test.
    const QString refusal = SrvCodes::TaxMethodRefusal(tax12, tax3, tax4);
    if (!refusal.isEmpty())
        throw EFieldLayout(refusal);
    // One code covers the three methods, so a call for any of them writes the same bits 0 to 3 and
    // the order of the calls does not matter. "GST EXPT On XZ", in bit 6 of this byte, lies
    // outside them.
    BitsToBuf(Buf, at, 0, 4, *SrvCodes::TaxMethodCode(tax12, tax3, tax4));
}

// The reverse of EncodeSpecial, filling the table's current row from the record. Tare Entry is the
// exception to the symmetry: it is read here but not written there.
void tEcrPrgSharp410SRVParameter::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                                db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    if (field.name == QLatin1String("Tare Entry")) {
        // This is the upper of the unit's two bits, so units 2 and 3 give true and units 0 and 1
        // give false.
        Table.setValue(field.name, BoolFromBuf(Buf, at, kTareEntryBit410));
        return;
    }
    if (field.name == QLatin1String("IR Baud Rate")) {
        // A code of 5 gives 1, the second rate. A code below 4 gives a negative value, which
        // matches no list item but passes the range check on sending.
        Table.setValue(field.name, BitsFromBuf(Buf, at, kBaudBit410, kBaudBits410) - kBaudBias410);
        return;
    }
    // Decode answers false for a field it does not handle, and the base class then gets its turn.
    // The tax methods are read this way, as the two names above have already returned.
    if (!SrvCodes::Decode(field.name, Buf, at, Table))
        tEcrPrgSharp410::DecodeSpecial(field, Buf, Pos, Table);
}

std::span<const tEcrPrgSharp410SRVParameter::Setting> tEcrPrgSharp410SRVParameter2A::Settings()
{
    return srvSettings2A();
}

std::span<const sharp::FormEntry> tEcrPrgSharp410SRVParameter2A::FormEntries()
{
    // Made from the merged settings, so the form shows the exchanged controls, such as the unit
    // list with two items instead of four, and leaves out the paper-end switch, which is marked
    // fixed there.
    static const std::vector<sharp::FormEntry> entries = formEntriesOf(srvSettings2A());
    return entries;
}

const ProgramSpec& tEcrPrgSharp410SRVParameter2A::Spec() const
{
    // Code, name and size are those of the RCC1A; the form alone differs, as the added flags sit
    // in bytes the record already had.
    static constexpr ProgramSpec kSpec{.code = 193, .name = "SRV Parameters", .recordSize = 128,
                                       .form = "TFrmEcrPrgSharp410SrvParameter2A"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410SRVParameter2A::Layout() const
{
    // A vector and not a constexpr array, because the settings are merged at run time. It is
    // declared before the layout since the layout is made from it, and a function's statics are
    // set up in the order in which control reaches them.
    static const std::vector<RecordField> records = recordsOf(srvSettings2A());
    static const sharp::RecordLayout kLayout(records);
    return kLayout;
}

// --- Preset Options --------------------------------------------------------------------------------

std::span<const tEcrPrgSharp410Preset::Setting> tEcrPrgSharp410Preset::Settings()
{
    return kPresetSettings410;
}

std::span<const sharp::PresetEntry> tEcrPrgSharp410Preset::FormEntries()
{
    // false leaves out the RCC2A boxes. The list is written by hand and not made with
    // formEntriesOf, since the form's wording and limits are not in the settings.
    static const std::vector<PresetEntry> entries = presetEntries(false);
    return entries;
}

const ProgramSpec& tEcrPrgSharp410Preset::Spec() const
{
    // Doughnut Exempt Count takes characters 62 and 63 and so ends the record of 64.
    static constexpr ProgramSpec kSpec{.code = 209, .name = "Preset Options", .recordSize = 64,
                                       .form = "TFrmEcrPrgSharp410Preset"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410Preset::Layout() const
{
    static constexpr auto kRecords = recordsOf(kPresetSettings410);
    static const sharp::RecordLayout kLayout(kRecords);
    return kLayout;
}

std::span<const tEcrPrgSharp410Preset::Setting> tEcrPrgSharp410Preset2A::Settings()
{
    return presetSettings2A();
}

std::span<const sharp::PresetEntry> tEcrPrgSharp410Preset2A::FormEntries()
{
    // true adds the five RCC2A boxes between the shared boxes and the edits. This static is
    // separate from the RCC1A's, so the two forms do not disturb each other's list.
    static const std::vector<PresetEntry> entries = presetEntries(true);
    return entries;
}

const ProgramSpec& tEcrPrgSharp410Preset2A::Spec() const
{
    // Two characters longer than the RCC1A record. The settings placed for the RCC2A all lie
    // before character 26, so the added end has no field.
    static constexpr ProgramSpec kSpec{.code = 209, .name = "Preset Options", .recordSize = 66,
                                       .form = "TFrmEcrPrgSharp410Preset2A"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410Preset2A::Layout() const
{
    // Putting new settings in among the old ones moves the later fields along in the table, but
    // not in the record, since a setting carries its own offset. Code that goes by a field's index
    // therefore cannot treat the two ROMs alike.
    static const std::vector<RecordField> records = recordsOf(presetSettings2A());
    static const sharp::RecordLayout kLayout(records);
    return kLayout;
}
