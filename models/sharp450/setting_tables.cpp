/*
 * Describes two of the register's option records as constant tables, where each row holds an
 * option's place in the record and, for a shown option, its form page, caption and choices. The
 * record layout and the form's controls are both derived from the same table, so an option is
 * added or moved in one place. Offsets count characters of hex text, two to a byte, which is why
 * they are even. The table rows describe their own coding except for the three tax methods, which
 * share one code and pass through EncodeSpecial and DecodeSpecial.
 */
#include "models/sharp450/setting_tables.h"

#include "core/model/sharp/hex_text.h"
#include "core/model/tecr_fnct.h"
#include "platform/db/table.h"

#include <array>

using namespace sharp;
using namespace sharp::settings;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp450SRVParameter)
KV_DEFINE_OBJECT(tEcrPrgSharp450Preset)

namespace {

// --- SRV Parameters --------------------------------------------------------------------------------

constexpr const char* kSrvPage1 = "901-912";
// The page is named on each row, so the split lies where the rows change constant: offsets up to
// 46 are on the first page, those from 48 on the second. The fixed byte at 38 belongs to neither,
// as it has no control.
constexpr const char* kSrvPage2 = "913-981";

// Three settings share this offset because the register keeps the three tax methods as one code.
// They are special fields, so none of them is written as bits of its own. The same byte also holds
// "GST EXPT On XZ" in bit 6, so the tax code has to stay within the low four bits.
constexpr int kTaxMethodAt450 = 18;

// In record order, which is also the order of the table's fields.
constexpr Setting kSrvSettings[] = {
    list(listIndex("Tax System", 0, 0, 3, 5), kSrvPage1, "Tax System", "Auto 1-4 & Man|Canadian Tax"),
    list(listIndex("Rounding System", 2, 4, 4, 7), kSrvPage1, "Rounding", "Normal|Singapore"),
    list(listIndex("Tab Setting", 2, 0, 2), kSrvPage1, "Tab Setting", "0|0.0|0.00|0.000"),
    list(listIndex("IR Baud Rate", 8, 4, 4, 2), kSrvPage1, "IR Baud Rate", "2400|4800|9600|19200|38400"),
    list(listIndex("Food Stamp System", 10, 0, 4), kSrvPage1, "Food Stamp",
         "None|Tax Not Payable|Tax Payable|Tax Forgiveness"),
    check(invertedBit("Printing Of Date", 12, 6), kSrvPage1, "Date"),
    check(invertedBit("Printing Of Consec Num", 12, 2), kSrvPage1, "Consec Num"),
    check(invertedBit("Tax 4 Subttl Print On XZ", 16, 6), kSrvPage1, "Tax 4 Sbtl On XZ"),
    check(invertedBit("Gross Refund Tax 4 Prn XZ", 16, 5), kSrvPage1, "Gross Tax 4 On XZ"),
    check(invertedBit("Net Tax 4 Print On XZ", 16, 4), kSrvPage1, "Net Tax 4 On XZ"),
    check(bit("Tax Print When 0 Taxable", 16, 2), kSrvPage1, "Tax If 0 Taxable"),
    check(invertedBit("Tax Print When GST is VAT", 16, 1), kSrvPage1, "Tax If GST Is VAT"),
    check(invertedBit("Tax Print When Tax Is 0", 16, 0), kSrvPage1, "Tax If Tax Is 0"),
    check(invertedBit("GST EXPT On XZ", 18, 6), kSrvPage1, "GST EXPT On XZ"),
    list(special("Tax 1 2 Method", FieldKind::Short, kTaxMethodAt450, 2), kSrvPage1, "Tax 1 And 2",
         "Tax On Tax|Tax On Base"),
    list(special("Tax 3 Method", FieldKind::Short, kTaxMethodAt450, 2), kSrvPage1, "Tax 3 Method",
         "VAT|Tax On Tax (PST)|Tax On Base (PST)|Add On Tax"),
    list(special("Tax 4 Method", FieldKind::Short, kTaxMethodAt450, 2), kSrvPage1, "Tax 4 Method", "VAT|Add On Tax"),
    check(bit("Print Dept And PLU Code", 20, 6), kSrvPage1, "Print Dept And PLU Code"),
    check(bit("Hash Dept Setting", 20, 1), kSrvPage1, "Hash Dept Setting"),
    check(bit("Bottle Return", 20, 2), kSrvPage1, "Bottle Return"),
    list(listIndex("Split Pricing", 22, 6, 1), kSrvPage1, "Split Price", "Quantity|Package"),
    list(listIndex("Multiplication Entry", 22, 4, 2), kSrvPage1, "Multiplication",
         "Multiplication|Successive|Split Pricing"),
    check(invertedBit("UPC Lookup At Refund", 22, 2), kSrvPage1, "UPC Lookup At Refund"),
    check(invertedBit("Presetting Consec Num", 22, 1), kSrvPage1, "Presetting Consec Num"),
    check(bit("Fractional Quantity", 22, 0), kSrvPage1, "Fractional Quantity"),
    check(invertedBit("UPC Code On Journal", 24, 1), kSrvPage1, "UPC Code On Journal"),
    check(invertedBit("UPC Code On Receipt", 24, 0), kSrvPage1, "UPC Code On Receipt"),
    check(bit("Minus Dept PLU", 26, 4), kSrvPage1, "Minus Dept/PLU/UPC"),
    check(invertedBit("GT1 On Z", 28, 6), kSrvPage1, "GT1 On Z"),
    check(invertedBit("GT2 On Z", 28, 5), kSrvPage1, "GT2 On Z"),
    check(invertedBit("GT3 On Z", 28, 4), kSrvPage1, "GT3 On Z"),
    check(bit("GT1 On X", 28, 2), kSrvPage1, "GT1 On X"),
    check(bit("GT2 On X", 28, 1), kSrvPage1, "GT2 On X"),
    check(bit("GT3 On X", 28, 0), kSrvPage1, "GT3 On X"),
    check(bit("Void Mode Trns To Hourly", 30, 6), kSrvPage1, "Void Mode Trns To Hourly"),
    check(invertedBit("Area 1 In Area 2", 30, 5), kSrvPage1, "X1/Z1 In X2/Z2 Mode"),
    check(bit("Reset Consec Num In Z1", 30, 4), kSrvPage1, "Reset Consec Num In Z1"),
    list(listIndex("Printing Of XZ Report", 30, 2, 1), kSrvPage1, "Print XZ Report", "Rcpt & Journal|Journal Only"),
    check(bit("Z1 Resets GT", 30, 0), kSrvPage1, "Z1 Resets GT"),
    check(bit("Print Train GT On X", 32, 5), kSrvPage1, "Print Train GT On X"),
    check(invertedBit("Print Train GT On Z", 32, 4), kSrvPage1, "Print Train GT On Z"),
    check(invertedBit("Print Data On PLU Reset", 32, 2), kSrvPage1, "Print Data On PLU Z"),
    check(invertedBit("Print Data On UPC Reset", 32, 0), kSrvPage1, "Print Data On UPC Z"),
    check(invertedBit("Print Void Ttls On Z1", 34, 5), kSrvPage1, "Print Void Ttls On Z1"),
    check(invertedBit("Print Void Ttls On Z2", 34, 6), kSrvPage1, "Print Void Ttls On Z2"),
    check(bit("Cashier Code Display", 36, 1), kSrvPage1, "Cashier Code Display"),
    list(listIndex("Auto Sign Off", 36, 0, 1), kSrvPage1, "Server Entry", "Stay Down|Auto Sign Off"),
    // The register takes hex 44 here whatever it held.
    fixed(constantBits(38, 0, 8, 0x44)),
    list(listIndex("Fraction Treatment", 40, 4, 2), kSrvPage1, "Fractions", "Round Off|Round Up|Round Down"),
    check(bit("CD Check Of UPC", 40, 2), kSrvPage1, "C/D Check Of UPC"),
    check(bit("CD At PBLU Code", 40, 1), kSrvPage1, "C/D At PBLU Code"),
    list(listIndex("Date Print Format", 44, 4, 2), kSrvPage1, "Date Format", "M / D / Y|D / M / Y|Y / M / D"),
    list(listIndex("Time System", 44, 0, 1), kSrvPage1, "Time System", "12 Hour|24 Hour"),
    list(listIndex("After Transaction Receipt", 46, 6, 1), kSrvPage1, "Trans Rcpt", "Total Only|Detail"),
    check(bit("Copy Receipt Function", 46, 5), kSrvPage1, "Copy Receipt Function"),
    list(listIndex("Footer Print Control", 46, 4, 1), kSrvPage1, "Footer Print", "All Receipts|On Select Key"),
    // Written into bits 0-2; bit 3 is the register's own.
    list(listIndex("Stamp Logo Msg Control", 46, 0, 3), kSrvPage1, "Logo",
         "3 Line Hdr|Graphic Only|Graphic & 3 Line Ftr|6 Line Hdr|Graphic &3 Line Hdr|3 Line Hdr & Ftr"),
    list(listIndex("Content Of Total VP", 48, 4, 1), kSrvPage2, "Total VP", "Total Amt|Tendered Amt"),
    check(bit("Printing Of Subtotal", 48, 2), kSrvPage2, "Print Subtotal"),
    check(bit("Printing Of MDSE Subtotal", 48, 1), kSrvPage2, "Print MDSE Sbttl"),
    check(bit("Escape Compuls Bill Oper", 48, 0), kSrvPage2, "Esc Compuls Bill"),
    list(listIndex("Lock Error Buzzer", 50, 5, 1), kSrvPage2, "Error Buzzer", "For 2 Seconds|Constant"),
    check(invertedBit("Buffered Keyboard", 50, 4), kSrvPage2, "Buffered Keybd"),
    check(bit("Drawer Close Compulsory", 50, 2), kSrvPage2, "Compuls Drwr Close"),
    list(listIndex("Error System", 50, 1, 1), kSrvPage2, "Error System", "All Lock Error|Misoperation"),
    check(invertedBit("Key Touch Sound", 50, 0), kSrvPage2, "Key Touch Sound"),
    check(invertedBit("Receipt At No Sale", 52, 6), kSrvPage2, "Receipt At No Sale"),
    check(invertedBit("No Sale Key Separation", 52, 5), kSrvPage2, "Separate No Sale Key"),
    check(bit("Tax Delete", 52, 4), kSrvPage2, "Tax Delete"),
    check(bit("No Sale After Non Add", 52, 0), kSrvPage2, "No Sale After Non Add"),
    list(listIndex("Paper Near End Lock", 54, 6, 1), kSrvPage2, "Paper Near End Lock",
         "CL Key Unlock|Enforce Paper Replace"),
    check(invertedBit("Void Mode", 54, 5), kSrvPage2, "Void Mode"),
    check(bit("Non Add Code Compulsory", 54, 4), kSrvPage2, "Compuls Non Add"),
    check(invertedBit("Manual Tax", 54, 2), kSrvPage2, "Manual Tax"),
    check(bit("Check Cashing", 54, 1), kSrvPage2, "Check Cashing"),
    check(invertedBit("Non Add Code Entry", 54, 0), kSrvPage2, "Non Add Code Entry"),
    list(listIndex("Amount Symbol", 56, 4, 2), kSrvPage2, "Amt Symbol", "$|*|(Space)"),
    check(invertedBit("Paper Near End Check", 58, 6), kSrvPage2, "Paper End Check"),
    list(listIndex("Num Of Sbtl Disc Per Trns", 58, 5, 1), kSrvPage2, "Discounts Per Trns", "Any Number|Only Once"),
    list(listIndex("Action On Text Overlap", 60, 4, 1), kSrvPage2, "If Text Overlap", "Truncate Text|2-Line Print"),
    check(bit("Finalize By Charge", 60, 2), kSrvPage2, "Finalize By Charge"),
    check(bit("FS Sbtl Before Tend", 60, 0), kSrvPage2, "Compuls FS Sbtl Before Tend"),
    check(invertedBit("Neg Merchandise Sbtl", 62, 6), kSrvPage2, "Neg MDSE Sbtl"),
    check(bit("Compuls Sbtl Before Tend", 62, 5), kSrvPage2, "Compuls Sbtl Before Tend"),
    check(bit("Compuls Sbtl Bfr Non Tend", 62, 4), kSrvPage2, "Compuls Sbtl Bfr Non Tend"),
    check(invertedBit("Print Coupon PLU On XZ", 62, 2), kSrvPage2, "Print Coupon PLU On XZ"),
    check(invertedBit("Print Net Sales Sbtl XZ", 62, 1), kSrvPage2, "Print Net Sales Sbtl XZ"),
    check(invertedBit("Print Check Change On XZ", 62, 0), kSrvPage2, "Print Check Change On XZ"),
    check(invertedBit("Print Tax 1 Sbtl XZ", 64, 6), kSrvPage2, "Print Tax 1 Sbtl XZ"),
    check(invertedBit("Print Tax 1 Gross XZ", 64, 5), kSrvPage2, "Print Tax 1 Gross XZ"),
    check(invertedBit("Print Tax 1 Net XZ", 64, 4), kSrvPage2, "Print Tax 1 Net XZ"),
    check(invertedBit("Print Tax 2 Sbtl XZ", 64, 2), kSrvPage2, "Print Tax 2 Sbtl XZ"),
    check(invertedBit("Print Tax 2 Gross XZ", 64, 1), kSrvPage2, "Print Tax 2 Gross XZ"),
    check(invertedBit("Print Tax 2 Net XZ", 64, 0), kSrvPage2, "Print Tax 2 Net XZ"),
    check(invertedBit("Print Tax 3 Sbtl XZ", 66, 6), kSrvPage2, "Print Tax 3 Sbtl XZ"),
    check(invertedBit("Print Tax 3 Gross XZ", 66, 5), kSrvPage2, "Print Tax 3 Gross XZ"),
    check(invertedBit("Print Tax 3 Net XZ", 66, 4), kSrvPage2, "Print Tax 3 Net XZ"),
    check(invertedBit("Print Total Tax On XZ", 66, 2), kSrvPage2, "Print Total Tax On XZ"),
    check(invertedBit("Print Gross Man Tax XZ", 66, 1), kSrvPage2, "Print Gross Man Tax XZ"),
    check(invertedBit("Print Net Man Tax XZ", 66, 0), kSrvPage2, "Print Net Man Tax XZ"),
    check(bit("Direct Non Tend Finalize", 68, 5), kSrvPage2, "Direct Non Tend Finalize"),
    check(invertedBit("Fract For Non Scale PLU", 68, 0), kSrvPage2, "Frac No Scale PLU/UPC"),
    check(invertedBit("Check Srvr Num On GC", 72, 2), kSrvPage2, "Check Srvr Num On GC"),
    list(listIndex("PBLU Num System", 72, 0, 1), kSrvPage2, "PBLU Code", "Auto Generation|Manual"),
    check(bit("PB Entry Compulsory", 74, 5), kSrvPage2, "PB Entry Compulsory"),
    check(bit("Print Amt If 0 PLU Price", 74, 4), kSrvPage2, "Print Amt If 0 PLU Price"),
    check(invertedBit("Conversion Printing Sbtl", 74, 2), kSrvPage2, "Conversion Printing Sbtl"),
    list(listIndex("Foreign Curr Format", 74, 0, 1), kSrvPage2, "Foreign Curr", "Not|Omit Dig < Tab"),
    check(bit("PGM Reset In PGM2", 100, 2), kSrvPage2, "Prg Reset In PGM2"),
    check(bit("Open Close Store StndAlon", 102, 6), kSrvPage2, "Open/Cls Store Online"),
    check(bit("Send AT With Open Store", 102, 5), kSrvPage2, "Send AT On Open Store"),
    check(bit("Send AT With Close Store", 102, 4), kSrvPage2, "Send AT On Close Store"),
    check(bit("Connect Online In Close", 102, 2), kSrvPage2, "Online If Store Cls"),
    check(bit("Print Slip Logo Text", 108, 4), kSrvPage2, "Print Slip Logo Text"),
    list(listIndex("VP Message On Slip", 108, 1, 1), kSrvPage2, "VP Message", "Check Only|Check & Charge"),
    check(invertedBit("Header On Slip", 108, 0), kSrvPage2, "Print Header On Slip"),
    check(invertedBit("Print PLU On Bill If 0", 110, 6), kSrvPage2, "Print PLU On Bill If 0"),
    check(invertedBit("Print PB On Slip", 110, 2), kSrvPage2, "Print PB On Slip"),
    list(listIndex("Compuls Bill Print System", 110, 0, 2), kSrvPage2, "Compuls Bill Print",
         "Accor To Media|Every Entry|PB Entry"),
    list(listIndex("Tax Status If New PLU", 114, 0, 2, 1), kSrvPage2, "Taxable Status PLU/UPC",
         "Acrdng to Assc Dpt|Non-taxable"),
};

// --- Preset Options --------------------------------------------------------------------------------

constexpr const char* kPresetPage = "Preset Options";

// The field name doubles as the caption, so renaming a preset field also changes the text on the
// form.
constexpr Setting presetCheck(RecordField record)
{
    return check(record, kPresetPage, record.name);
}
// A decimal digit takes one hex character, so the digit count is also the width in the record:
// "Till Timer" has 4 digits at 48 and ends at 51, and the next number starts at 52. The callers
// pass 2 or 4 digits; any count other than 2 gets the limit of 9999. The field kind does not set
// the range: "Till Timer" is Short and the secret codes are LongInt, yet all of them run from 0 to
// 9999.
constexpr Setting presetNumber(const char* name, FieldKind kind, int offset, int digits)
{
    // The lower bound of 0 is what turns a negative number away. The last member, the list of
    // choices, is null because a number is typed rather than picked.
    return {bcd(name, kind, offset, digits).within(0, digits == 2 ? 99 : 9999), kPresetPage, name, nullptr};
}

// In record order; the bytes at 6, 10, 20, 26 and 34 hold nothing the PC keeps.
constexpr Setting kPresetSettings[] = {
    presetCheck(bit("Op XZ Report", 0, 7)),
    presetCheck(bit("PO In Reg Mode", 0, 6)),
    presetCheck(bit("Refund Type In Reg Mode", 0, 5)),
    presetCheck(bit("RFND Key In Reg Mode", 0, 4)),
    presetCheck(bit("Direct Void In Reg", 0, 3)),
    presetCheck(bit("Indirect Void In Reg", 0, 2)),
    presetCheck(bit("Sbtl Void In Reg", 0, 1)),
    presetCheck(bit("Refund VP Compuls", 0, 0)),
    presetCheck(bit("First Item Last Void", 2, 7)),
    presetCheck(bit("Print Num Of Purch", 2, 4)),
    presetCheck(bit("Time Print", 2, 3)),
    presetCheck(bit("Journal Select", 2, 2)),
    presetCheck(bit("Item VP", 2, 1)),
    presetCheck(bit("Disc VP Compuls", 2, 0)),
    presetCheck(bit("Zero Skip UPC", 4, 7)),
    presetCheck(bit("Zero Skip Cashier", 4, 5)),
    presetCheck(bit("Zero Skip Transaction", 4, 4)),
    presetCheck(bit("Zero Skip Department", 4, 3)),
    presetCheck(bit("Zero Skip PLU", 4, 2)),
    presetCheck(bit("Zero Skip Hourly", 4, 1)),
    presetCheck(bit("Zero Skip Daily Net", 4, 0)),
    presetCheck(bit("UPC Price Shift Mgr", 8, 2)),
    presetCheck(bit("UPC Price Shift Auto", 8, 1)),
    presetCheck(bit("Return Timing", 8, 0)),
    presetCheck(bit("No Sale In Reg", 12, 5)),
    presetCheck(bit("Final In Reg If St 0", 12, 4)),
    presetCheck(bit("Print PBLU Item On Slip", 12, 3)),
    presetCheck(bit("Check Cashing VP Comp", 14, 3)),
    presetCheck(bit("RA VP Compuls", 14, 2)),
    presetCheck(bit("PO VP Compuls", 14, 1)),
    presetCheck(bit("Print Birthday", 16, 5)),
    presetCheck(bit("Graphic Footer On Rcpt", 16, 0)),
    presetCheck(bit("Learning Func UPC", 18, 5)),
    presetCheck(bit("Price Change In Reg", 22, 0)),
    presetCheck(bit("Price Shift On Rcpt", 24, 4)),
    presetCheck(bit("EAN8 Code 200 As PLU", 24, 2)),
    presetCheck(bit("Price Entry ISBN or ISSN", 24, 0)),
    presetNumber("Slip Initial Feed", FieldKind::Short, 28, 2),
    presetNumber("Slip Max Line", FieldKind::Short, 30, 2),
    presetNumber("Num Valid Print", FieldKind::Short, 32, 2),
    presetNumber("PGM1 Secret Code", FieldKind::LongInt, 36, 4),
    presetNumber("Area 1 Secret Code", FieldKind::LongInt, 40, 4),
    presetNumber("Area 2 Secret Code", FieldKind::LongInt, 44, 4),
    presetNumber("Till Timer", FieldKind::Short, 48, 4),
    presetNumber("Hourly Report Mem Type", FieldKind::Short, 52, 2),
    presetNumber("Hourly Report Start Time", FieldKind::Short, 54, 2),
    presetNumber("UPC Record Delete", FieldKind::Short, 56, 2),
};

} // namespace

// --- SRV Parameters --------------------------------------------------------------------------------

std::span<const tEcrPrgSharp450SRVParameter::Setting> tEcrPrgSharp450SRVParameter::Settings()
{
    // The array has static storage, so the span stays valid for the whole run. The table is
    // private to this file, and this is the way for other code to read it.
    return kSrvSettings;
}

std::span<const sharp::FormEntry> tEcrPrgSharp450SRVParameter::FormEntries()
{
    // Built on the first call and then kept. It has to be static, because the function returns a
    // span that only points into the vector; with a plain local the caller would be left with
    // freed memory.
    static const std::vector<sharp::FormEntry> entries = formEntriesOf(kSrvSettings);
    return entries;
}

const ProgramSpec& tEcrPrgSharp450SRVParameter::Spec() const
{
    // The size counts hex characters, so 120 stands for 60 bytes. The last setting sits at 114 and
    // fills 114 and 115, which leaves the end of the record, like the stretch from 76 to 99,
    // without a setting. The size therefore cannot be worked out from the table and has to be
    // stated here.
    static constexpr ProgramSpec kSpec{.code = 193, .name = "SRV Parameters", .recordSize = 120,
                                       .form = "TFrmEcrPrgSharp450SrvParameter"};
    return kSpec;
}

// Turns the option rows into the record's fields. A list row gives offset, lowest bit, width in
// bits and, for some, a bias that is taken off the register's value. "Tax System" has three bits
// and a bias of 5: the bits hold 0 to 7, so only 6 and 7 read above 0, as 1 and 2, one for each of
// its two choices. A received 5 reads as 0, which is no choice.
const sharp::RecordLayout& tEcrPrgSharp450SRVParameter::Layout() const
{
    // Worked out by the compiler, so a row that recordsOf cannot evaluate stops the build instead
    // of failing at run time. Both objects are static: the layout is returned by reference and
    // shared by all instances, so nothing that belongs to one object or one poll may be put in it.
    static constexpr auto kRecords = recordsOf(kSrvSettings);
    static const sharp::RecordLayout kLayout(kRecords);
    return kLayout;
}

// Writes the one code that stands for all three tax methods. It reads the three fields whichever
// of them it is called for, so repeated calls for the same row put the same code in the same
// place. The field's name is not looked at, which works because the tax methods are the only
// special settings in the table. Another kind of special setting would need a branch here, or the
// tax code would be written at its offset.
void tEcrPrgSharp450SRVParameter::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                                db::Table& Table)
{
    const QVariant tax12 = Table.value(QStringLiteral("Tax 1 2 Method"));
    const QVariant tax3 = Table.value(QStringLiteral("Tax 3 Method"));
    const QVariant tax4 = Table.value(QStringLiteral("Tax 4 Method"));
    // A blank "Tax 3 Method" (a code the fields cannot name was received) writes nothing: the
    // register's code of the kept record goes back as it came.
    if (tax3.isNull())
        return;
    // The refusal has to be tested before the code is used: the code is an optional that is read
    // below without a test of its own, so a combination that has no code must already have been
    // turned away. The exception leaves the buffer's tax code unwritten.
    const QString refusal = SrvCodes::TaxMethodRefusal(tax12, tax3, tax4);
    if (!refusal.isEmpty())
        throw EFieldLayout(refusal);
    const std::optional<int> code = SrvCodes::TaxMethodCode(tax12, tax3, tax4);
    // Pos is where the row's record starts and the offset is counted from there. Only bits 0 to 3
    // are written, which keeps the neighbour in bit 6: a byte of hex 40 with a tax code of 3
    // becomes hex 43. Writing the whole byte would clear that bit, and as "GST EXPT On XZ" is an
    // inverted switch, it would then read as on.
    sharp::BitsToBuf(Buf, Pos + field.spec.offset, 0, 4, *code);
}

// The tax code is tried first, by field name. A false result means that the name is not one of the
// codes handled there, and the field goes on to the base class. The buffer position is the same
// sum of record start and field offset that EncodeSpecial writes to, so both sides have to change
// together.
void tEcrPrgSharp450SRVParameter::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                                db::Table& Table)
{
    if (!SrvCodes::Decode(field.name, Buf, Pos + field.spec.offset, Table))
        tEcrPrgSharp450::DecodeSpecial(field, Buf, Pos, Table);
}

// --- Preset Options --------------------------------------------------------------------------------

std::span<const tEcrPrgSharp450Preset::Setting> tEcrPrgSharp450Preset::Settings()
{
    // These rows are single bits and decimal numbers, with no special field among them, so this
    // class needs no EncodeSpecial or DecodeSpecial of its own.
    return kPresetSettings;
}

std::span<const sharp::FormEntry> tEcrPrgSharp450Preset::FormEntries()
{
    // Static for the same reason as in the SRV Parameters: the returned span points into it.
    static const std::vector<sharp::FormEntry> entries = formEntriesOf(kPresetSettings);
    return entries;
}

const ProgramSpec& tEcrPrgSharp450Preset::Spec() const
{
    // 58 hex characters are 29 bytes. Here the table reaches the very end: "UPC Record Delete"
    // starts at 56 and its 2 digits fill 56 and 57. A number added after it would need a larger
    // size.
    static constexpr ProgramSpec kSpec{.code = 209, .name = "Preset Options", .recordSize = 58,
                                       .form = "TFrmEcrPrgSharp450Preset"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450Preset::Layout() const
{
    // The field order follows the table, so rows are to be inserted at their place in the record
    // and not appended at the end.
    static constexpr auto kRecords = recordsOf(kPresetSettings);
    static const sharp::RecordLayout kLayout(kRecords);
    return kLayout;
}
