/*
 * Builds the two forms that edit the 600's numbered options, from lists with one entry per
 * control. Both hand their list to the shared TFrmEcrPrgSharp3300Srv constructor and differ in
 * where it comes from: the 3b form uses a constant table already written in tab order, while the
 * other takes the entries tEcrPrgSharp600Srv declares in record order and sorts them by a list of
 * field names. The sorted list is made once, on first use, and kept until the program ends.
 * registerSharp600SrvForms() then makes both forms known by name.
 */
#include "models/sharp600/srv_forms.h"

#include "models/sharp600/srv_table.h"
#include "platform/ui/form_builder.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Captions of the six pages. The rows of kEntries3B name their page through these constants, so a
// caption is changed here alone. The rows stand page by page in this same order, and the caption
// gives the options found there: "Gas Function", which programs 904-D, is on the page for 901 to
// 905.
constexpr const char* kPage3B1 = "901-905";
constexpr const char* kPage3B2 = "906-909";
constexpr const char* kPage3B3 = "910-914";
// Option 918 is split between two pages: its parts A and B are here, such as "Red Zero PLU Price"
// at 918-B, and parts C and D open the next page with "KP Recap" at 918-C. A new row for 918 goes
// to the page that holds its letter.
constexpr const char* kPage3B4 = "915-918B";
constexpr const char* kPage3B5 = "915C-925";
// The range has gaps: the rows on this page program options from 926 to 929 and then a single part
// of 980, the "Hash/Gift Dept Effect" check box at 980-B.
constexpr const char* kPage3B6 = "926-980";

// Page by page in tab order: the check boxes, then the lists, each with the option it programs.
// Some names differ in case from the table's: fields match without regard to it.
constexpr sharp::FormEntry kEntries3B[] = {
    {"GasFunction", kPage3B1, "Gas Function", nullptr, "904-D"},
    {"InLineSystem", kPage3B1, "Inline System", nullptr, "902-A"},
    {"PrintGiftCard", kPage3B1, "Printing of Gift Card for Act/Reload", nullptr, "903-B"},
    {"TareEntry", kPage3B1, "Tare Allowed", nullptr, "903-C"},
    {"PrintingOfDate", kPage3B1, "Print Date", nullptr, "904-A"},
    {"PrtConsecNum", kPage3B1, "Print Consecutive #s", nullptr, "904-B"},
    {"PrtTax4SubttlOnXZ", kPage3B1, "Tax 4 Sbtl on XZ", nullptr, "905-A"},
    {"PrtGrossRefundTax4XZ", kPage3B1, "Gross Tax 4 on XZ", nullptr, "905-A"},
    {"PrtNetTax4OnXZ", kPage3B1, "Net Tax 4 on XZ", nullptr, "905-A"},
    {"GSTExptOnXZ", kPage3B1, "GST Expt on XZ", nullptr, "905-C"},
    {"PrtTaxWhenZeroTaxable", kPage3B1, "Print if Taxable is 0", nullptr, "905-B"},
    {"PrtTaxWhenGSTIsVAT", kPage3B1, "Print if GST is VAT", nullptr, "905-B"},
    {"PrtTaxWhenTaxIsZero", kPage3B1, "Print if Tax is 0", nullptr, "905-B"},
    {"TaxSystem", kPage3B1, "Tax System", "Auto 1-4 & Man|Canadian Tax|Canadian Tax (11)", "901-B"},
    {"RoundingSystem", kPage3B1, "Rounding", "Normal |Singapore", "901-C"},
    {"TabSetting", kPage3B1, "Tab Setting", "0|0.0|0.00|0.000", "901-D"},
    {"GiftReloadCmnd", kPage3B1, "Gift Rel. Command", "AT&UM8|AT&UM20", "902-B"},
    {"RefNumAPCodeEntry", kPage3B1, "Ref # and AP Code", "Compulsory|Not Compulsory", "902-B"},
    {"GiftCardCommand", kPage3B1, "Gift Card Command", "AT&UM4|AT&UM5", "902-C"},
    {"LCDFormat", kPage3B1, "Display Format", "GLU Mode|Check Out Mode", "902-C"},
    {"IRBaudRate", kPage3B1, "IR Baud Rate", "2400|4800|9600|19200|38400|57600|115200", "903-A"},
    {"ScaleEntrySymbol", kPage3B1, "Scale Symbol", "LB |KG", "903-B"},
    {"UnitWeight", kPage3B1, "Scale Weight", "2id(3id)+2dd|1id(2id)+3dd", "903-C"},
    {"FoodStamp", kPage3B1, "Food Stamp", "No Food Stamps|Tax Not Payable in FS|Tax Payable in FS|FS Forgiveness", "903-D"},
    {"FractionalQtyGas", kPage3B1, "Gas Frac Rnd", "Round Off|Round Up|Round Down", "904-A"},
    {"DecimalPosGas", kPage3B1, "Gas Dec Pos", "0|0.0|0.00|0.000", "904-B"},
    {"FractionalQtyGasDisc", kPage3B1, "Gas Disc Rnd", "Round Off|Round Up|Round Down", "904-C"},
    {"TabGasPrice", kPage3B1, "Gas TAB", "0.00|0.000", "904-D"},
    {"Tax4Method", kPage3B1, "Tax 4 Method", "VAT|Add on Tax", "905-D"},
    {"Tax3Method", kPage3B1, "Tax 3 Method", "VAT|Tax on Tax (PST)|Tax on Base (PST)|Add on Tax", "905-D"},
    {"Tax1_2Method", kPage3B1, "Tax 1 && 2", "Tax on Tax|Tax on Base", "905-D"},
    {"PrtDeptAndPLUCode", kPage3B2, "Print Dept and PLU", nullptr, "906-A"},
    {"BottleReturn", kPage3B2, "Bottle Return", nullptr, "906-B"},
    {"HashDeptSetting", kPage3B2, "Hash Dept", nullptr, "906-B"},
    {"PriceLookup", kPage3B2, "UPC/PLU Price Lookup", nullptr, "906-D"},
    {"PresettingConsecNum", kPage3B2, "Preset Consec Num", nullptr, "906-D"},
    {"Fractional Quantity", kPage3B2, "Fractional Quantity", nullptr, "906-D"},
    {"UPCJournal", kPage3B2, "UPC Journal", nullptr, "907-B"},
    {"UPCReceipt", kPage3B2, "UPC Receipt", nullptr, "907-B"},
    {"MinusDeptPLU", kPage3B2, "Minus Dept/PLU/UPC", nullptr, "907-C"},
    {"GT1OnZ", kPage3B2, "GT1 On Z", nullptr, "908-A"},
    {"GT2OnZ", kPage3B2, "GT2 On Z", nullptr, "908-A"},
    {"GT3OnZ", kPage3B2, "GT3 On Z", nullptr, "908-A"},
    {"GT1OnX", kPage3B2, "GT1 on X", nullptr, "908-B"},
    {"GT2OnX", kPage3B2, "GT2 On X", nullptr, "908-B"},
    {"GT3OnX", kPage3B2, "GT3 On X", nullptr, "908-B"},
    {"VoidModeTrnsToHourly", kPage3B2, "Print Void To Hourly", nullptr, "908-C"},
    {"ResetConsecNumInZ1", kPage3B2, "Reset Consecutive Number", nullptr, "908-C"},
    {"Z1ResetsGT", kPage3B2, "Z1 that Resets GT", nullptr, "908-D"},
    {"PrtTrainGTOnX", kPage3B2, "Training GT on X", nullptr, "909-A"},
    {"PrtTrainGTOnZ", kPage3B2, "Training GT on Z", nullptr, "909-A"},
    {"PrtDataOnPLUReset", kPage3B2, "Data on PLU Report", nullptr, "909-B"},
    {"PrtVoidTtlsOnZ2", kPage3B2, "Void Totals on Z2", nullptr, "909-C"},
    {"PrtVoidTtlsOnZ1", kPage3B2, "Void Totals on Z1", nullptr, "909-C"},
    {"EntryMakesPLUStkNeg", kPage3B2, "PLU Stock Neg", "Allow Always|Allow if Error|Inhibited", "906-A"},
    {"SplitPricing", kPage3B2, "Split Pricing", "Quantity|Package", "906-C"},
    {"MultiplicationEntry", kPage3B2, "Multiplication", "Multiplication|Successive Multiplication|Split Pricing|FFx(FF Seq + Split Pricing)", "906-C"},
    {"PrintingXZReport", kPage3B2, "Printing of X/Z", "Receipt & Journal|Journal Only", "908-D"},
    {"DrawerOpenSrvrOnOff", kPage3B3, "Drawer Open", nullptr, "910-A"},
    {"CDCheck", kPage3B3, "C/D Check", nullptr, "911-B"},
    {"CopyReceiptFunction", kPage3B3, "Copy Receipt", nullptr, "912-C"},
    {"PrintingOfSubtotal", kPage3B3, "Print Subtotal", nullptr, "913-B"},
    {"PrintingOfMDSESubtotal", kPage3B3, "Print MDSE Sbtl", nullptr, "913-B"},
    {"EscapeCompulsBillOper", kPage3B3, "Esc Compulsory Bill", nullptr, "913-B"},
    {"BufferedKeyboard", kPage3B3, "Buff Keyboard", nullptr, "913-C"},
    {"DrawerCloseCompulsory", kPage3B3, "Drawer Comp", nullptr, "913-D"},
    {"KeyTouchSound", kPage3B3, "Key Sound", nullptr, "913-D"},
    {"ReceiptAtNoSale", kPage3B3, "Receipt at No Sale", nullptr, "914-A"},
    {"NoSaleKeySeparation", kPage3B3, "No Sale Key", nullptr, "914-A"},
    {"TaxDelete", kPage3B3, "Tax Delete", nullptr, "914-A"},
    {"NoSaleAfterNonAdd", kPage3B3, "No Sale after Non Add", nullptr, "914-B"},
    {"VoidMode", kPage3B3, "Void Mode", nullptr, "914-C"},
    {"NonAddCodeCompulsory", kPage3B3, "Non Add Code Entry", nullptr, "914-C"},
    {"ManualTax", kPage3B3, "Manual Tax", nullptr, "914-D"},
    {"CheckCashing", kPage3B3, "Check Cashing", nullptr, "914-D"},
    {"NonAddCodeEntry", kPage3B3, "Non Add Code Entry", nullptr, "914-D"},
    {"LockErrorBuzzer", kPage3B3, "Error Buzzer", "For 2 Sec|Constant", "913-C"},
    {"FractionTreatment", kPage3B3, "Fraction", "Round Off|Round Up|Round Down", "911-A"},
    {"ReceiptSlipHeaderFmt", kPage3B3, "Rcpt Header Fmt", "Format 1|Format 2|Format 3", "911-D"},
    {"DataPrintFormat", kPage3B3, "Date Format", "M / D / Y|D / M / Y|Y / M / D", "912-A"},
    {"TimeSystem", kPage3B3, "Time System", "12 Hour|24 Hour", "912-B"},
    {"AfterTransactionReceipt", kPage3B3, "After Tran Rcpt", "Total Only|Detail", "912-C"},
    {"FooterPrintControl", kPage3B3, "Footer Print", "All Receipts|On Select Key", "912-C"},
    {"StampLogoMsgControl", kPage3B3, "Stamp Logo", "3 Line Hdr|Stamp Only|Stamp & 3 Line Ftr|6 Line Hdr|3 Line Hdr & Ftr", "912-D"},
    {"TotalVpAmount", kPage3B3, "VP Amount", "Total Amount|Tendered Amount", "913-A"},
    {"ServerEntrySystem", kPage3B3, "Server Entry", "Stay Down|Auto Sign Off", "910-C"},
    {"ErrorSystem", kPage3B3, "Error System", "All Lock Error|Misoperation", "913-D"},
    {"ActionWhenLocked", kPage3B3, "Action at Locked", "Unlocked by CL Key|Enforces Paper Roll Replacement", "914-C"},
    {"PaperNearEndCheck", kPage3B4, "Paper Near End", nullptr, "915-C"},
    {"FoodstampSubtotal", kPage3B4, "Food Stamp Subtotal", nullptr, "916-B"},
    {"FinalizeByCharge", kPage3B4, "Finalize by Charge", nullptr, "916-B"},
    {"NegMerchandiseSbtl", kPage3B4, "Negative Merch Sbtl", nullptr, "916-C"},
    {"CompulsSbtlBeforeTend", kPage3B4, "Sbtl before Tend", nullptr, "916-C"},
    {"CompulsSbtlBfrNonTend", kPage3B4, "Sbtl before Non Tend", nullptr, "916-C"},
    {"PrtCouponPLUOnXZ", kPage3B4, "Coupon PLU on XZ", nullptr, "916-D"},
    {"PrtNetSalesSbtlXZ", kPage3B4, "Net Sales on XZ", nullptr, "916-D"},
    {"PrtCheckChangeOnXZ", kPage3B4, "Check Change on XZ", nullptr, "916-D"},
    {"PrtTax1SbtlXZ", kPage3B4, "Tax1 Sbtl on XZ", nullptr, "917-A"},
    {"PrtTax1GrossXZ", kPage3B4, "Tax1 Gross on XZ", nullptr, "917-A"},
    {"PrtTax1NetXZ", kPage3B4, "Tax1 Net on XZ", nullptr, "917-A"},
    {"PrtTax2NetXZ", kPage3B4, "Tax2 Net on XZ", nullptr, "917-B"},
    {"PrtTax2SbtlXZ", kPage3B4, "Tax2 Sbtl on XZ", nullptr, "917-B"},
    {"PrtTax2GrossXZ", kPage3B4, "Tax2 Gross on XZ", nullptr, "917-B"},
    {"PrtTax3SbtlXZ", kPage3B4, "Tax3 Sbtl on XZ", nullptr, "917-C"},
    {"PrtTax3GrossXZ", kPage3B4, "Tax3 Gross on XZ", nullptr, "917-C"},
    {"PrtTax3NetXZ", kPage3B4, "Tax3 Net on XZ", nullptr, "917-C"},
    {"PrtTotalTaxOnXZ", kPage3B4, "Total Tax on XZ", nullptr, "917-D"},
    {"PrtGrossManTaxXZ", kPage3B4, "Gross Manual Tax on XZ", nullptr, "917-D"},
    {"PrtNetManTaxXZ", kPage3B4, "Net Manual Tax on XZ", nullptr, "917-D"},
    {"PrtTextForAssocPLU", kPage3B4, "Print Associated PLU", nullptr, "918-A"},
    {"DirectNonTendFinalize", kPage3B4, "Direct Non Tend", nullptr, "918-A"},
    {"PrtRedZeroPLUPrice", kPage3B4, "Red Zero PLU Price", nullptr, "918-B"},
    {"FractForNonScalePLU", kPage3B4, "Fract Non Scale PLU", nullptr, "918-B"},
    {"AmountSymbol", kPage3B4, "Amount Symbol", "$|*|(Space)", "915-A"},
    {"POSystem", kPage3B4, "PO System", "Mixed Entry|Cash Only Entry", "915-B"},
    {"RASystem", kPage3B4, "RA System", "Mixed Entry|Cash Only Entry", "915-C"},
    {"NumOfSbtlDiscPerTrns", kPage3B4, "Sbt Per Trans", "Any Number|Only Once", "915-C"},
    {"ActionOnTextOverlap", kPage3B4, "Over Lap Action", "Truncate Text|2-Line Print", "916-A"},
    {"OutputComboMealToKP", kPage3B4, "Combo Output", "By Assoc PLU|Combo's KP", "918-A"},
    {"KPRecap", kPage3B5, "KP Recap", nullptr, "918-C"},
    {"PrtPLUOnKPInDbl", kPage3B5, "PLU on KP Double", nullptr, "918-C"},
    {"TipPaidInclCashTip", kPage3B5, "Tip Paid Include Cash Tip", nullptr, "918-D"},
    {"ClearTipTtlOnServrZ1", kPage3B5, "Clear Tip on Server Z1", nullptr, "918-D"},
    {"PrtTipTtlOnSrvrRpt", kPage3B5, "Print Tip Total on Server", nullptr, "918-D"},
    {"GLU_PBLUCodeEntryCompu", kPage3B5, "GLU Code Compulsory", nullptr, "919-A"},
    {"CheckSrvrNumOnGC", kPage3B5, "Check Server Num on GC", nullptr, "919-B"},
    {"PBEntryCompulsory", kPage3B5, "PB Entry Compulsory", nullptr, "919-C"},
    {"PrtAmtIfZeroPLUPrice", kPage3B5, "Amount when PLU = 0", nullptr, "919-C"},
    {"ConversionPrintingSbtl", kPage3B5, "Conversion Printing Sbtl", nullptr, "919-D"},
    {"BackupMasterExists", kPage3B5, "Backup Master Exists", nullptr, "920-A"},
    {"SystemReportInBackup", kPage3B5, "System Rpt Enabled Bckup Master", nullptr, "920-B"},
    {"AutomaticDownload", kPage3B5, "Automatic Download", nullptr, "920-C"},
    {"ProgramAtSatelite", kPage3B5, "Program at Satellite", nullptr, "920-C"},
    {"UPCEToUPCA", kPage3B5, "UPCE to UPCA", nullptr, "921-A"},
    {"BillPrinting", kPage3B5, "Bill Printing", nullptr, "921-C"},
    {"TipPaidIsAuto", kPage3B5, "Tip Paid is Auto", nullptr, "921-D"},
    {"DollarCoins", kPage3B5, "Dollar Coins", nullptr, "922-B"},
    {"TLogEnabled", kPage3B5, "T Log Enabled", nullptr, "923-C"},
    {"LockAfterDailyNetZ", kPage3B5, "Lock after Daily Net Z", nullptr, "924-D"},
    {"LockAfterTransZ", kPage3B5, "Lock after Trans Z", nullptr, "924-D"},
    {"VariousIndivReset", kPage3B5, "Individual Reset", nullptr, "925-B"},
    {"ResetIfServerSignedOn", kPage3B5, "Reset if Signed on", nullptr, "925-D"},
    {"ResetInOpenStore", kPage3B5, "Reset Open Store", nullptr, "925-D"},
    {"RecordNumTLog", kPage3B5, "Rec Num TLog", nullptr, "923-A,B"},
    {"GLU_PBLUSystem", kPage3B5, "GLU / PBLU", "PBLU|GLU", "919-A"},
    {"GCNumSystem", kPage3B5, "GC Num Sys", "Auto Generation|Manual", "919-B"},
    {"ForeignCurrFormat", kPage3B5, "Foreign Curr", "Dec Dig Printed|Omit Dig < Tab", "919-D"},
    {"RegisterIs", kPage3B5, "Register Is", "Stand Alone|Satellite|Master|Back Up Master", "920-D"},
    {"GLUSystem", kPage3B5, "GLU System", "Centralized|Individual", "921-B"},
    {"PollingCycle", kPage3B5, "Polling Cycle", "0 Sec|1 Sec|2 Sec|3 Sec|4 Sec|5 Sec|6 Sec|7 Sec|8 Sec|9 Sec", "923-D"},
    {"RptPrtWhenConsolDly", kPage3B5, "Rpt If Consol Dly", "Indiv & Consol|Consolidation|Individuals", "925-C"},
    {"ProgramReset", kPage3B6, "Program Reset", nullptr, "926-B"},
    {"SendRefundDataToKP", kPage3B6, "Refund Data to KP", nullptr, "926-B"},
    {"OpenCloseStoreStndAlon", kPage3B6, "Open/Close Store", nullptr, "926-C"},
    {"SendATWithOpenStore", kPage3B6, "AT with Open Store", nullptr, "926-C"},
    {"SendATWithCloseStore", kPage3B6, "AT with Closed Store", nullptr, "926-C"},
    {"ReverseOnline", kPage3B6, "Reverse Online", nullptr, "926-D"},
    {"PrtSlipLogo", kPage3B6, "Print Slip Logo", nullptr, "928-A"},
    {"VPOnSlip", kPage3B6, "VP on Slip", nullptr, "928-B"},
    {"HeaderPrtOnReorder", kPage3B6, "Header Print on Record", nullptr, "928-B"},
    {"PrtPLUOnBillIfZero", kPage3B6, "Print PLU Bill if Zero", nullptr, "928-C"},
    {"PrtAssocPLUOnBill", kPage3B6, "Print Assoc PLU on Bill", nullptr, "928-C"},
    {"PrtPBServiceOnSlip", kPage3B6, "PB\\Service on Slip", nullptr, "928-D"},
    {"TransWithOpenGLU", kPage3B6, "Tran with Open GLU", nullptr, "929-B"},
    {"HashDeptEffectHrlySls", kPage3B6, "Hash/Gift Dept Effect", nullptr, "980-B"},
    {"PrtLastVoidOnKP", kPage3B6, "Last Void On KP", "Both Printed|Aren't Printed", "926-A"},
    {"PrtPastVoidOnKP", kPage3B6, "Past Void On KP", "Both Printed|Aren't Printed", "926-A"},
    {"CompulsBillPrtSystem", kPage3B6, "Comp bill Sys", "Accor To Media|Every Entry|PB Entry", "928-D"},
    {"KPPrtFormatFinal", kPage3B6, "KP Prt Format Final", "Simple |Detail", "929-A"},
    {"WhenClosedFileFull", kPage3B6, "When Closed File Full", "Inhibited|Continue", "929-C"},
    {"MethodOfPresentingTax", kPage3B6, "Method of Pressenting Tax", "Total Tax|Every Tax", "929-D"},
    {"TaxStatusOfPLU_UPC", kPage3B6, "Tax Status of PLU/UPC", "Assoc Dept|Non Taxable", "929-D"},
};

// The RAS1F's controls in the order the keys go through them, page by page; they are declared
// in the order of the register's record.
constexpr const char* kTabOrder600[] = {
    "Tax System", "Rounding System", "Tab Setting", "InLine System", "LCD Format", "IR Baud Rate",
    "Symbol Of Scale Entry", "Tare Allowed", "Unit Weight For Scale", "Food Stamp", "Printing Of Date",
    "Fractional Qty Gas", "Printing Of Consec Num", "Decimal Pos Gas", "Fractional Qty Gas Disc", "Tab Gas Price",
    "Gas Function", "Tax 4 Method", "Tax 3 Method", "Tax 1 2 Method", "Print Dept And PLU Code",
    "Entry Makes PLU Stk Neg", "Bottle Return", "Hash Dept Setting", "Split Pricing", "Multiplication Entry",
    "Price look up", "Presetting Consec Num", "Fractional Quantity", "UPC Journal", "UPC Receipt", "Minus Dept PLU",
    "GT1 On Z", "GT2 On Z", "GT3 On Z", "GT1 On X", "GT2 On X", "GT3 On X", "Void Mode Trns To Hourly",
    "Reset Consec Num In Z1", "Printing Of XZ Report", "Z1 Resets GT", "Print Train GT On X", "Print Train GT On Z",
    "Print Data On PLU Reset", "Print Void Ttls On Z1", "Print Void Ttls On Z2", "Drawer Open Srvr On Off",
    "Server Entry System", "Fraction Treatment", "C/D Check", "Receipt Slip Header Fmt", "Data Print Format",
    "Time System", "After Transaction Receipt", "Copy Receipt Function", "Footer Print Control",
    "Stamp Logo Msg Control", "Tax 4 Subttl Print On XZ", "Gross Refund Tax 4 Prn XZ", "Net Tax 4 Print On XZ",
    "Tax Print When 0 Taxable", "Tax Print When GST is VAT", "Tax Print When Tax Is 0", "GST EXPT On XZ",
    "Total Vp Amount", "Printing Of Subtotal", "Printing Of MDSE Subtotal", "Escape Compuls Bill Oper",
    "Lock Error Buzzer", "Buffered Keyboard", "Drawer Close Compulsory", "Error System", "Key Touch Sound",
    "Receipt At No Sale", "No Sale Key Separation", "Tax Delete", "No Sale After Non Add", "Action when locked",
    "Void Mode", "Non Add Code Compulsory", "Manual Tax", "Check Cashing", "Non Add Code Entry", "Amount Symbol",
    "PO System", "Paper Near End Check", "Num Of Sbtl Disc Per Trns", "RA System", "Action On Text Overlap",
    "Finalize By Charge", "Foodstamp Subtotal", "Neg Merchandise Sbtl", "Compuls Sbtl Before Tend",
    "Compuls Sbtl Bfr Non Tend", "Print Coupon PLU On XZ", "Print Net Sales Sbtl XZ", "Print Check Change On XZ",
    "Print Tax 1 Sbtl XZ", "Print Tax 1 Gross XZ", "Print Tax 1 Net XZ", "Print Tax 2 Sbtl XZ",
    "Print Tax 2 Gross XZ", "Print Tax 2 Net XZ", "Print Tax 3 Sbtl XZ", "Print Tax 3 Gross XZ", "Print Tax 3 Net XZ",
    "Print Total Tax On XZ", "Print Gross Man Tax XZ", "Print Net Man Tax XZ", "Print Text For Assoc PLU",
    "Direct Non Tend Finalize", "Output Combo Meal To KP", "Print Red If 0 PLU Price", "Fract For Non Scale PLU",
    "KP Recap", "Print PLU on KP in Dbl", "Tip Paid Incl Cash Tip", "Clear Tip Ttl On Servr Z1",
    "Print Tip Ttl On Srvr Rpt", "GLU PBLU System", "GLU PBLU Code Entry Compu", "Check Srvr Num On GC",
    "GC num System", "PB Entry Compulsory", "Print Amt If 0 PLU Price", "Conversion Printing Sbtl",
    "Foreign Curr Format", "Back Up Master Exists", "System Report In Backup", "Automatic Download",
    "Program At Satelite", "Register Is", "UPCE to UPCA", "GLU System", "Bill Printing", "Tip Paid Is Auto",
    "$ Coins", "Record Num TLog", "TLog Enabled", "Polling Cycle", "Lock After Daily Net Z", "Lock After Trans Z",
    "Various Indiv Reset", "Rpt Print When Consol Dly", "Reset If Server Signed On", "Reset In Open Store",
    "Print Last Void On KP", "Print Past Void On KP", "Program Reset", "Send Refund Data To KP",
    "Open Close Store StndAlon", "Send AT With Close Store", "Send AT With Open Store", "Reverse Online",
    "Print SLIP Logo", "VP on SLIP", "Header Print on Reorder", "Print PLU On Bill If 0", "Print Assoc PLU On Bill",
    "Print PB SERVICE on SLIP", "Hash Dept Effect Hrly Sls", "Compuls Bill Print System", "KP PRint Format Final",
    "Trans With Open GLU", "When Closed File Full", "Method Of Presenting Tax", "Tax Status of PLU/UPC",
};

// The three tax-print switches stand together under one label.
constexpr const char* kPrintBox600 = "Print:";
// These names are compared with the declared field names by sameName(), so apart from case they
// must be spelled as the table spells them, spaces included. A name that matches no entry is
// passed over without a message, and that switch would then keep the group it was declared with.
// The three also stand next to each other in kTabOrder600, which keeps the switches together in
// tab order as well as under the label.
constexpr const char* kPrintBoxFields600[] = {"Tax Print When 0 Taxable", "Tax Print When GST is VAT",
                                              "Tax Print When Tax Is 0"};

// Compares two field names without regard to case but with regard to everything else. "KP PRint
// Format Final" equals "KP Print Format Final", while "InLine System" and "InLineSystem" differ
// because of the space. Both the sorting and the grouping below rest on it, so a stricter
// comparison would send fields to the end of the tab order wherever the two lists differ in case.
bool sameName(const char* a, const char* b)
{
    // compare() returns 0 for equal strings and a negative or positive number otherwise, hence the
    // test against 0. Reading both sides as Latin-1 takes one byte as one character, which suits
    // these plain ASCII names.
    return QString::fromLatin1(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Returns the entries declared by tEcrPrgSharp600Srv in the order of kTabOrder600, with the
// tax-print switches grouped. It moves entries one at a time from a working copy to the result,
// then adds what is left over. Suppose the table declared "Tab Setting", "Tax System" and a field
// X that has no place in the order: "Tax System" is taken first, "Rounding System" is not found
// and skipped, "Tab Setting" follows, and X comes last. The result holds as many entries as were
// declared, whatever the name list contains.
std::vector<sharp::FormEntry> entriesInTabOrder600()
{
    // A copy, because the search below erases from it and the table's own list has to keep its
    // record order. FormEntries() is called twice here, once for each end of the range, so both
    // calls must refer to the same stored list; a function that built a new one on each call would
    // give two ends that do not belong together.
    std::vector<sharp::FormEntry> declared(tEcrPrgSharp600Srv::FormEntries().begin(),
                                           tEcrPrgSharp600Srv::FormEntries().end());
    std::vector<sharp::FormEntry> ordered;
    // The names drive the loop and not the entries, and this is what puts the result in tab order:
    // whatever position an entry has in the record, it is appended when its name comes up. The
    // search is linear for each name, a small cost since the whole function runs once per program.
    for (const char* field : kTabOrder600) {
        // Finds the first entry still waiting under this name. Should the table declare the same
        // field twice, the second one stays in the working copy and ends up behind the ordered
        // entries, unless the name is also listed twice in kTabOrder600.
        const auto found = std::find_if(declared.begin(), declared.end(),
                                        [field](const sharp::FormEntry& e) { return sameName(e.field, field); });
        // A name without an entry is skipped, so kTabOrder600 may list a field the table does not
        // declare and no control results. The same rule hides a misspelt name: its control is
        // still made, but moves to the end of the tab order. The test has to come before the
        // iterator is used, because end() must not be dereferenced.
        if (found == declared.end())
            continue;
        // Copied out before the erase below, which invalidates the iterator and moves the later
        // entries down.
        ordered.push_back(*found);
        // Taking the entry out keeps it from being added a second time with the leftovers, so that
        // after the loop the working copy holds exactly those entries that no name has claimed.
        // The iterator is not used again; the next name searches afresh from the beginning.
        declared.erase(found);
    }
    // Leftovers follow in the order they were declared. A field newly added to the table therefore
    // gets its control even before anyone gives it a place in kTabOrder600, only at the end of the
    // list. When every entry has been claimed, the range is empty and nothing is added.
    ordered.insert(ordered.end(), declared.begin(), declared.end());
    // Runs after the leftovers have joined, so a tax-print switch gets its label whether or not it
    // had a place in the tab order. The loop variable is a reference because the group is written
    // into the stored entry; with a copy the label would be lost.
    for (sharp::FormEntry& entry : ordered) {
        // True when the entry carries one of the three names. For the others the group stays as
        // the table declared it. The change touches this form's own entries only, and the list
        // held by tEcrPrgSharp600Srv is left as it was.
        if (std::any_of(std::begin(kPrintBoxFields600), std::end(kPrintBoxFields600),
                        [&entry](const char* field) { return sameName(entry.field, field); }))
            entry.group = kPrintBox600;
    }
    return ordered;
}

} // namespace

// The unqualified FormEntries() is this class's own sorted list, not the one of the table class
// with the same method name, which is in record order. It can be called before the base is
// constructed because it is static and uses nothing of the object. The base receives a view and
// not a copy, which stays valid because the entries behind it live as long as the program.
TFrmEcrPrgSharp600Srv::TFrmEcrPrgSharp600Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp3300Srv(AOwner, Prg, Table, Source, FormEntries())
{
}

// Gives the entries of this form in tab order, as a read-only view that callers may hold on to.
// The first call does the sorting, and later calls return the same stored list, so two calls give
// views of the same elements.
std::span<const sharp::FormEntry> TFrmEcrPrgSharp600Srv::FormEntries()
{
    // Static for two reasons. The sorting happens once, and the vector outlives the call: a span
    // owns nothing, so one over an ordinary local vector would point to freed memory as soon as
    // the function returned. Building it at the first call also means that the table's entries are
    // not asked for while global objects are still being set up.
    static const std::vector<sharp::FormEntry> entries = entriesInTabOrder600();
    return entries;
}

// Uses the same base as the form above with another list. kEntries3B goes in as it stands, without
// sorting or regrouping, so the order of its rows is the order of the controls: a new row belongs
// on its page, among the check boxes if its fourth value is null and among the lists behind them
// if it has choices.
TFrmEcrPrgSharp600Srv3b::TFrmEcrPrgSharp600Srv3b(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                 ui::TableModel* Source)
    : TFrmEcrPrgSharp3300Srv(AOwner, Prg, Table, Source, kEntries3B)
{
}

// The counterpart of the sorted list above, but with nothing to build: the view covers the whole
// constant array, whose length follows from its rows, so an added row is included without a count
// to adjust.
std::span<const sharp::FormEntry> TFrmEcrPrgSharp600Srv3b::FormEntries()
{
    return kEntries3B;
}

// Names the ancestor TFrmEcrPrgMntCtrl in the call, which goes straight to that version and passes
// over any activation step of the classes in between. Something added later to the activation of
// TFrmEcrPrgSharp3300Srv would therefore not reach this form unless it is called here too.
void TFrmEcrPrgSharp600Srv3b::FormActivate()
{
    // The row into its controls; the page shown stays (the form has no line settings to follow).
    TFrmEcrPrgMntCtrl::FormActivate();
}

// Called by registerSharp600Classes() after the tables have been registered. Each call ties a form
// class to the text it is found by; the compiler does not compare the two, so renaming a class
// means changing the string as well, together with any spec that names the form.
void registerSharp600SrvForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp600Srv>(QStringLiteral("TFrmEcrPrgSharp600Srv"));
    // The form's name ends in a small "b", while the table class tEcrPrgSharp600Srv3B has a
    // capital one. Keep the two spellings apart when a form name is written as text.
    registerMaintenanceForm<TFrmEcrPrgSharp600Srv3b>(QStringLiteral("TFrmEcrPrgSharp600Srv3b"));
}
