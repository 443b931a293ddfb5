/*
 * Programs a 124-character register record from one row of options and reads it back, for two
 * tables that name their columns differently. The RAS1F's option list is a delta on the 3300's
 * descriptors; the RAV3B's is that result renamed, with seven descriptors of its own. Each list is
 * built once, on first use, and its record layout is derived from it. Plain fields follow their
 * descriptors, while special ones go through EncodeSpecial and DecodeSpecial: the RAV3B class
 * takes its display format there and hands the rest down to the RAS1F class, which tries SrvCodes
 * and then the 600's base.
 */
#include "models/sharp600/srv_table.h"

#include "core/model/sharp/hex_text.h"
#include "models/common/srv_settings.h"
#include "platform/db/table.h"

#include <algorithm>

using namespace sharp;
using namespace sharp::settings;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600Srv)
KV_DEFINE_OBJECT(tEcrPrgSharp600Srv3B)

namespace {

// Pages of the form. A setting below that has a control names one of these next to its caption;
// the settings wrapped in fixed() name none.
constexpr const char* kSrvPage1 = "901-912";
constexpr const char* kSrvPage2 = "913-919";
constexpr const char* kSrvPage3 = "920-981";

// What the 3300 has and the 600 does not.
constexpr const char* kDropped600[] = {
    "Scale Entry System", "Drive Thru System",  "Compulsory Drive Thru",  "Drive Thru Location",   "SRN Trans Speed",
    "Tax Amount On Screen", "Past Void BS Method", "Repeat Method By Touch", "Function Menu Returns",
};

// Field name, then the caption the 600 shows for it. The field names stay as they are, and must:
// "Printing Of Date" and "Printing Of Consec Num" are also the anchors after which kPlaced600 puts
// the gas settings.
constexpr Caption kCaptions600[] = {
    {"Printing Of Date", "Print Date"},
    {"Printing Of Consec Num", "Print Consecutive #s"},
    {"Print Dept And PLU Code", "Print Dept And PLU Code              "},
};

// The 3300's settings the 600 holds otherwise.
constexpr Setting kReplaced600[] = {
    list(listIndex("Rounding System", 2, 4, 4, 7), kSrvPage1, "Rounding", "Normal|Singapore"),
    list(listIndex("Tab Setting", 2, 0, 2), kSrvPage1, "Tab Setting", "0|0.0|0.00|0.000"),
    list(listIndex("Multiplication Entry", 22, 4, 2), kSrvPage1, "Multiplication",
         "Multiplication|Successive multiplication|Split pricing|FFx (FF sequence + Split pricing)"),
    // The PC's own columns: blank in a new table, kept over a receive.
    fixed(pcColumn("Item Print Disp Recap", FieldKind::Logical)),
    fixed(pcColumn("Broadcast Comm", FieldKind::Short)),
    fixed(pcColumn("SRN Carrier Off Wait", FieldKind::Short)),
    // The last two digits of the count; a count of more is refused, never cut.
    {bcd("Record Num TLog", FieldKind::LongInt, 88, 2), kSrvPage3, "Rec Num TLog", nullptr},
    // In the record, without a control.
    fixed(bit("Server On Off Of CAT Term", 100, 0)),
    list(special("Method Of Presenting Tax", FieldKind::Short, 114, 2), kSrvPage3, "Presenting Tax",
         "Total Tax|Every Tax"),
};

// The 600's own settings, each after the one it follows in the table.
constexpr Placed kPlaced600[] = {
    {"InLine System", list(listIndex("LCD Format", 6, 4, 4, 4), kSrvPage1, "Display Format", "GLU Mode |Check Out Mode")},
    {"Unit Weight For Scale",
     list(listIndex("Food Stamp", 10, 0, 2), kSrvPage1, "Food Stamp",
          "No Food stamps |Tax not payable in Food stamps |Tax payable in Food stamps |Food stamp forgiveness ")},
    {"Printing Of Date",
     list(listIndex("Fractional Qty Gas", 12, 4, 2), kSrvPage1, "Gas Fraction Round", "Round off|Round up|Round down")},
    {"Printing Of Consec Num",
     list(listIndex("Decimal Pos Gas", 12, 0, 2), kSrvPage1, "Gas Dec Pos", "0|0.0|0.00|0.000")},
    {"Decimal Pos Gas",
     list(listIndex("Fractional Qty Gas Disc", 14, 4, 2), kSrvPage1, "Gas Disc Round", "Round Off|Round Up|Round Down")},
    {"Fractional Qty Gas Disc", list(listIndex("Tab Gas Price", 14, 1, 1), kSrvPage1, "Gas TAB", "0.00|0.000")},
    {"Tab Gas Price", check(bit("Gas Function", 14, 0), kSrvPage1, "Gas Function")},
    {"Entry Makes PLU Stk Neg", check(bit("Bottle Return", 20, 2), kSrvPage1, "Bottle Return")},
    // A logical field behind a list: "Quantity" is false.
    {"Hash Dept Setting", list(bit("Split Pricing", 22, 6), kSrvPage1, "Split pricing counting", "Quantity|Package")},
    {"Multiplication Entry", check(invertedBit("Price look up", 22, 2), kSrvPage1, "UPC/PLU Price Look Up")},
    {"Fractional Quantity", check(invertedBit("UPC Journal", 24, 1), kSrvPage1, "Print UPC code on journal")},
    {"UPC Journal", check(invertedBit("UPC Receipt", 24, 0), kSrvPage1, "Print UPC code on receipt")},
    {"Fraction Treatment", check(bit("C/D Check", 40, 2), kSrvPage1, "C/D check of UPC")},
    {"Stamp Logo Msg Control",
     list(listIndex("Total Vp Amount", 48, 4, 1), kSrvPage2, "VP Amount", "Total amount|Tendered amount")},
    {"Tax Delete", list(listIndex("Action when locked", 54, 6, 1), kSrvPage2, "Locking Action",
                        "Unlocked by CL key|Enforces paper roll replacement")},
    {"Finalize By Charge", check(bit("Foodstamp Subtotal", 60, 0), kSrvPage2, "FoodStamp Subtotal")},
    {"Broadcast Comm", check(invertedBit("Automatic Download", 78, 6), kSrvPage3, "Automatic Download")},
    {"Register Is", check(bit("UPCE to UPCA", 80, 6), kSrvPage3, "UPC-E to UPC-A")},
    {"GLU System", check(invertedBit("Bill Printing", 82, 4), kSrvPage3, "Delete item bill printing")},
    {"Tip Paid Is Auto", check(bit("$ Coins", 84, 0), kSrvPage3, "Uses Coin Dispenser")},
    {"Print Past Void On KP", check(bit("Program Reset", 100, 2), kSrvPage3, "Program Reset")},
    {"Send AT With Close Store", check(bit("Reverse Online", 102, 2), kSrvPage3, "Reverse Online channel")},
    {"Reverse Online", check(bit("Print SLIP Logo", 108, 4), kSrvPage3, "Print SLIP logo Text")},
    {"Print SLIP Logo", check(bit("VP on SLIP", 108, 1), kSrvPage3, "Print VP SLIP message")},
    {"VP on SLIP", check(invertedBit("Header Print on Reorder", 108, 0), kSrvPage3, "Print SLIP Header Line")},
    {"Print Assoc PLU On Bill", check(invertedBit("Print PB SERVICE on SLIP", 110, 2), kSrvPage3, "Print SLIP PB Service")},
    // Before the constant 1 in bits 0 to 3 at 112, which sends the bit set whatever the box says.
    {"KP PRint Format Final", check(bit("Trans With Open GLU", 112, 0), kSrvPage3, "Open GLU trans resetting")},
    {"Method Of Presenting Tax", list(special("Tax Status of PLU/UPC", FieldKind::Short, 114, 2), kSrvPage3,
                                      "Tax Status of PLU", "Assoc. DEPT.|Non-taxable")},
};

// Bits sent set that belong to no column: bit 5 at 76 and bit 1 at 96. They stand in the option
// list so that the layout made from it carries them; there is no value to edit and no control.
constexpr Setting kAdded600[] = {
    fixed(constantBits(76, 5, 1, 1)),
    fixed(constantBits(96, 1, 1, 1)),
};

// The RAS1F's complete option list, from which its layout and form entries are made and on which
// settings3B() builds. It is a function rather than a global so that Srv62Settings() is called at
// first use and not during static initialisation, where the order between source files is not
// fixed.
const std::vector<Setting>& settings600()
{
    // An anchor in kPlaced600 may be a setting that is itself placed: "Decimal Pos Gas" goes after
    // "Printing Of Consec Num", then "Fractional Qty Gas Disc" after it, then "Tab Gas Price",
    // then "Gas Function". Keep each such anchor's row above the rows that name it, as now. An
    // anchor may also be a replaced setting, such as "Broadcast Comm", but none is in kDropped600;
    // dropping one means moving whatever follows it.
    static const std::vector<Setting> table =
        withDelta(Srv62Settings(), Delta{.dropped = kDropped600,
                                         .captions = kCaptions600,
                                         .replaced = kReplaced600,
                                         .placed = kPlaced600,
                                         .added = kAdded600});
    // The static vector lives to the end of the program, so the spans that Settings() hands out
    // over it stay valid.
    return table;
}

// --- RAV3B -----------------------------------------------------------------------------------------

constexpr const char* kLcdFormat = "LCDFormat";
// Used by the descriptor, by the rename row and by EncodeSpecial, which reads this column while it
// writes another field. The shared constant keeps the three on one spelling.
constexpr const char* kGiftCardCommand = "GiftCardCommand";
// Place within the record, counted from its start; the codec adds the record's own position, so a
// record that starts at 124 has this at 130. The descriptors of both fields and both special
// methods use it and have to agree.
constexpr int kLcdAt = 6;

// Descriptors for exactly the seven names that kNames3B pairs with nullptr; a row added to one
// list needs its partner in the other. "RecordNumTLog" is here because its column is a Short where
// the RAS1F's is a LongInt, though the place, 88, and the two digits are the same. kLcdFormat is
// special because its four bits include the one kGiftCardCommand owns, which a plain descriptor
// could not share.
constexpr Setting kOwn3B[] = {
    fixed(listIndex("GiftReloadCmnd", 4, 2, 1)),
    fixed(listIndex("RefNumAPCodeEntry", 4, 1, 1)),
    fixed(listIndex(kGiftCardCommand, kLcdAt, 4, 1)),
    fixed(bit("PrintGiftCard", 8, 0)),
    fixed(special(kLcdFormat, FieldKind::Short, kLcdAt, 2)),
    fixed(listIndex("ScaleEntrySymbol", 8, 1, 1)),
    fixed(bcd("RecordNumTLog", FieldKind::Short, 88, 2)),
};

// The RAV3B's column name, then the RAS1F's field whose descriptor it takes, or nullptr when the
// descriptor is in kOwn3B. The right-hand names must be spelled as the RAS1F's list spells them,
// oddities included ("KP PRint Format Final", "Price look up"). A column whose name does not
// change still needs its row, as "Fractional Quantity" shows. The list also serves SrvCodes,
// through CodeNames(), to find the columns of the combined codes, so a name changed here changes
// both the layout and those lookups.
constexpr Renamed kNames3B[] = {
    {"TaxSystem", "Tax System"},
    {"RoundingSystem", "Rounding System"},
    {"TabSetting", "Tab Setting"},
    {"InLineSystem", "InLine System"},
    {"GiftReloadCmnd", nullptr},
    {"IRBaudRate", "IR Baud Rate"},
    {"RefNumAPCodeEntry", nullptr},
    {"TareEntry", "Tare Allowed"},
    {kGiftCardCommand, nullptr},
    {"PrintGiftCard", nullptr},
    {"UnitWeight", "Unit Weight For Scale"},
    {"FoodStamp", "Food Stamp"},
    {"PrintingOfDate", "Printing Of Date"},
    {"FractionalQtyGas", "Fractional Qty Gas"},
    {"PrtConsecNum", "Printing Of Consec Num"},
    {"DecimalPosGas", "Decimal Pos Gas"},
    {"FractionalQtyGasDisc", "Fractional Qty Gas Disc"},
    {"TabGasPrice", "Tab Gas Price"},
    {"GasFunction", "Gas Function"},
    {"PrtTax4SubttlOnXZ", "Tax 4 Subttl Print On XZ"},
    {"PrtGrossRefundTax4XZ", "Gross Refund Tax 4 Prn XZ"},
    {"PrtNetTax4OnXZ", "Net Tax 4 Print On XZ"},
    {"PrtTaxWhenZeroTaxable", "Tax Print When 0 Taxable"},
    {"PrtTaxWhenGSTIsVAT", "Tax Print When GST is VAT"},
    {"PrtTaxWhenTaxIsZero", "Tax Print When Tax Is 0"},
    {"GSTExptOnXZ", "GST EXPT On XZ"},
    {"Tax1_2Method", "Tax 1 2 Method"},
    {"Tax3Method", "Tax 3 Method"},
    {"Tax4Method", "Tax 4 Method"},
    {"PrtDeptAndPLUCode", "Print Dept And PLU Code"},
    {"EntryMakesPLUStkNeg", "Entry Makes PLU Stk Neg"},
    {"BottleReturn", "Bottle Return"},
    {"HashDeptSetting", "Hash Dept Setting"},
    {"SplitPricing", "Split Pricing"},
    {"MultiplicationEntry", "Multiplication Entry"},
    {"PriceLookup", "Price look up"},
    {"PresettingConsecNum", "Presetting Consec Num"},
    {"Fractional Quantity", "Fractional Quantity"},
    {"UPCJournal", "UPC Journal"},
    {"UPCReceipt", "UPC Receipt"},
    {"MinusDeptPLU", "Minus Dept PLU"},
    {"GT1OnZ", "GT1 On Z"},
    {"GT2OnZ", "GT2 On Z"},
    {"GT3OnZ", "GT3 On Z"},
    {"GT1OnX", "GT1 On X"},
    {"GT2OnX", "GT2 On X"},
    {"GT3OnX", "GT3 On X"},
    {"VoidModeTrnsToHourly", "Void Mode Trns To Hourly"},
    {"ResetConsecNumInZ1", "Reset Consec Num In Z1"},
    {"PrintingXZReport", "Printing Of XZ Report"},
    {"Z1ResetsGT", "Z1 Resets GT"},
    {"PrtTrainGTOnX", "Print Train GT On X"},
    {"PrtTrainGTOnZ", "Print Train GT On Z"},
    {"PrtDataOnPLUReset", "Print Data On PLU Reset"},
    {"PrtVoidTtlsOnZ1", "Print Void Ttls On Z1"},
    {"PrtVoidTtlsOnZ2", "Print Void Ttls On Z2"},
    {"DrawerOpenSrvrOnOff", "Drawer Open Srvr On Off"},
    {"ServerEntrySystem", "Server Entry System"},
    {"FractionTreatment", "Fraction Treatment"},
    {"CDCheck", "C/D Check"},
    {"ReceiptSlipHeaderFmt", "Receipt Slip Header Fmt"},
    {"DataPrintFormat", "Data Print Format"},
    {"TimeSystem", "Time System"},
    {"AfterTransactionReceipt", "After Transaction Receipt"},
    {"CopyReceiptFunction", "Copy Receipt Function"},
    {"FooterPrintControl", "Footer Print Control"},
    {"StampLogoMsgControl", "Stamp Logo Msg Control"},
    {"TotalVpAmount", "Total Vp Amount"},
    {"PrintingOfSubtotal", "Printing Of Subtotal"},
    {"PrintingOfMDSESubtotal", "Printing Of MDSE Subtotal"},
    {"EscapeCompulsBillOper", "Escape Compuls Bill Oper"},
    {"LockErrorBuzzer", "Lock Error Buzzer"},
    {"BufferedKeyboard", "Buffered Keyboard"},
    {"DrawerCloseCompulsory", "Drawer Close Compulsory"},
    {"ErrorSystem", "Error System"},
    {"KeyTouchSound", "Key Touch Sound"},
    {"ReceiptAtNoSale", "Receipt At No Sale"},
    {"NoSaleKeySeparation", "No Sale Key Separation"},
    {"TaxDelete", "Tax Delete"},
    {"ActionWhenLocked", "Action when locked"},
    {"NoSaleAfterNonAdd", "No Sale After Non Add"},
    {"VoidMode", "Void Mode"},
    {"NonAddCodeCompulsory", "Non Add Code Compulsory"},
    {"ManualTax", "Manual Tax"},
    {"CheckCashing", "Check Cashing"},
    {"NonAddCodeEntry", "Non Add Code Entry"},
    {"AmountSymbol", "Amount Symbol"},
    {"POSystem", "PO System"},
    {"PaperNearendCheck", "Paper Near End Check"},
    {"NumOfSbtlDiscPerTrns", "Num Of Sbtl Disc Per Trns"},
    {"RASystem", "RA System"},
    {"ActionOnTextOverlap", "Action On Text Overlap"},
    {"FinalizeByCharge", "Finalize By Charge"},
    {"FoodstampSubtotal", "Foodstamp Subtotal"},
    {"NegMerchandiseSbtl", "Neg Merchandise Sbtl"},
    {"CompulsSbtlBeforeTend", "Compuls Sbtl Before Tend"},
    {"CompulsSbtlBfrNonTend", "Compuls Sbtl Bfr Non Tend"},
    {"PrtCouponPLUOnXZ", "Print Coupon PLU On XZ"},
    {"PrtNetSalesSbtlXZ", "Print Net Sales Sbtl XZ"},
    {"PrtCheckChangeOnXZ", "Print Check Change On XZ"},
    {"PrtTax1SbtlXZ", "Print Tax 1 Sbtl XZ"},
    {"PrtTax1GrossXZ", "Print Tax 1 Gross XZ"},
    {"PrtTax1NetXZ", "Print Tax 1 Net XZ"},
    {"PrtTax2SbtlXZ", "Print Tax 2 Sbtl XZ"},
    {"PrtTax2GrossXZ", "Print Tax 2 Gross XZ"},
    {"PrtTax2NetXZ", "Print Tax 2 Net XZ"},
    {"PrtTax3SbtlXZ", "Print Tax 3 Sbtl XZ"},
    {"PrtTax3GrossXZ", "Print Tax 3 Gross XZ"},
    {"PrtTax3NetXZ", "Print Tax 3 Net XZ"},
    {"PrtTotalTaxOnXZ", "Print Total Tax On XZ"},
    {"PrtGrossManTaxXZ", "Print Gross Man Tax XZ"},
    {"PrtNetManTaxXZ", "Print Net Man Tax XZ"},
    {"PrtTextForAssocPLU", "Print Text For Assoc PLU"},
    {"DirectNonTendFinalize", "Direct Non Tend Finalize"},
    {"OutputComboMealToKP", "Output Combo Meal To KP"},
    {"PrtRedZeroPLUPrice", "Print Red If 0 PLU Price"},
    {"FractForNonScalePLU", "Fract For Non Scale PLU"},
    {"KPRecap", "KP Recap"},
    {"PrtPLUOnKPInDbl", "Print PLU on KP in Dbl"},
    {"TipPaidInclCashTip", "Tip Paid Incl Cash Tip"},
    {"ClearTipTtlOnServrZ1", "Clear Tip Ttl On Servr Z1"},
    {"PrtTipTtlOnSrvrRpt", "Print Tip Ttl On Srvr Rpt"},
    {"GLU_PBLUSystem", "GLU PBLU System"},
    {"GLU_PBLUCodeEntryCompu", "GLU PBLU Code Entry Compu"},
    {"CheckSrvrNumOnGC", "Check Srvr Num On GC"},
    {"GCNumSystem", "GC num System"},
    {"PBEntryCompulsory", "PB Entry Compulsory"},
    {"PrtAmtifZeroPLUPrice", "Print Amt If 0 PLU Price"},
    {"ConversionPrintingSbtl", "Conversion Printing Sbtl"},
    {"ForeignCurrFormat", "Foreign Curr Format"},
    {"BackupMasterExists", "Back Up Master Exists"},
    {"SystemReportInBackup", "System Report In Backup"},
    {"BroadcastComm", "Broadcast Comm"},
    {"AutomaticDownload", "Automatic Download"},
    {"ProgramAtSatelite", "Program At Satelite"},
    {"RegisterIs", "Register Is"},
    {"UPCEToUPCA", "UPCE to UPCA"},
    {"GLUSystem", "GLU System"},
    {"BillPrinting", "Bill Printing"},
    {"TipPaidIsAuto", "Tip Paid Is Auto"},
    {"DollarCoins", "$ Coins"},
    {"RecordNumTLog", nullptr},
    {"TLogEnabled", "TLog Enabled"},
    {"PollingCycle", "Polling Cycle"},
    {"LockAfterDailyNetZ", "Lock After Daily Net Z"},
    {"LockAfterTransZ", "Lock After Trans Z"},
    {"VariousIndivReset", "Various Indiv Reset"},
    {"RptPrtWhenConsolDly", "Rpt Print When Consol Dly"},
    {"ResetifServerSignedOn", "Reset If Server Signed On"},
    {"ResetInOpenStore", "Reset In Open Store"},
    {"PrtLastVoidOnKP", "Print Last Void On KP"},
    {"PrtPastVoidOnKP", "Print Past Void On KP"},
    {"ProgramReset", "Program Reset"},
    {"SendRefundDataToKP", "Send Refund Data To KP"},
    {"OpenCloseStoreStndAlon", "Open Close Store StndAlon"},
    {"SendATWithOpenStore", "Send AT With Open Store"},
    {"SendATWithCloseStore", "Send AT With Close Store"},
    {"ReverseOnline", "Reverse Online"},
    {"PrtSlipLogo", "Print SLIP Logo"},
    {"VPOnSlip", "VP on SLIP"},
    {"HeaderPrtOnReorder", "Header Print on Reorder"},
    {"PrtPLUOnBillifZero", "Print PLU On Bill If 0"},
    {"PrtAssocPLUOnBill", "Print Assoc PLU On Bill"},
    {"PrtPBServiceOnSlip", "Print PB SERVICE on SLIP"},
    {"CompulsBillPrtSystem", "Compuls Bill Print System"},
    {"KPPrtFormatFinal", "KP PRint Format Final"},
    {"TransWithOpenGLU", "Trans With Open GLU"},
    {"WhenClosedFileFull", "When Closed File Full"},
    {"MethodOfPresentingTax", "Method Of Presenting Tax"},
    {"TaxStatusOfPLU_UPC", "Tax Status of PLU/UPC"},
    {"HashDeptEffectHrlySls", "Hash Dept Effect Hrly Sls"},
    {kLcdFormat, nullptr},
    {"ScaleEntrySymbol", nullptr},
};

// The RAV3B's option list. It starts from settings600(), so a place or bit changed in the RAS1F's
// tables reaches the renamed fields here too; only the seven in kOwn3B are stated apart and have
// to be changed by hand.
const std::vector<Setting>& settings3B()
{
    // Calling settings600() inside the initialiser makes sure the RAS1F's list is complete before
    // it is renamed, whichever of the two tables is used first.
    static const std::vector<Setting> table = renamed(settings600(), kNames3B, kOwn3B);
    return table;
}

// Ignores case, so the display format is recognised however its column name is capitalised. Were
// it not recognised, it would go down to the RAS1F's codec, which knows nothing of the bit it
// shares.
bool isField(const sharp::RecordLayout::Field& field, const char* name)
{
    return field.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

// --- RAS1F -----------------------------------------------------------------------------------------

std::span<const tEcrPrgSharp600Srv::Setting> tEcrPrgSharp600Srv::Settings()
{
    // A view of the static list, not a copy: callers may keep it.
    return settings600();
}

// Made from the RAS1F's list alone. The method is static and the RAV3B class declares none of its
// own, so calling it through that class gives these same entries with the RAS1F's field names; the
// RAV3B's form has a list of its own in TFrmEcrPrgSharp600Srv3b.
std::span<const sharp::FormEntry> tEcrPrgSharp600Srv::FormEntries()
{
    static const std::vector<sharp::FormEntry> entries = formEntriesOf(settings600());
    return entries;
}

const ProgramSpec& tEcrPrgSharp600Srv::Spec() const
{
    // The RAV3B states the same code, name and record size; only the form differs. The size must
    // cover the last place in use: the tax code at 114 takes two characters and ends at 115,
    // inside the 124.
    static constexpr ProgramSpec kSpec{
        .code = 193, .name = "Srv Parameters", .recordSize = 124, .form = "TFrmEcrPrgSharp600Srv"};
    return kSpec;
}

// Built on the first call and shared by all objects of the class, which is possible because the
// list does not depend on the object.
const sharp::RecordLayout& tEcrPrgSharp600Srv::Layout() const
{
    // Declared before kLayout because the layout is built from it, and static so that it lives as
    // long as the layout does.
    static const std::vector<sharp::RecordField> records = recordsOf(settings600());
    static const sharp::RecordLayout kLayout(records);
    return kLayout;
}

// Empty because this table's columns already have the names SrvCodes looks for. It is virtual so
// that the two special methods below, when reached from a RAV3B object, pass that table's names
// instead.
std::span<const Renamed> tEcrPrgSharp600Srv::CodeNames() const
{
    return {};
}

// Writes a field that a plain descriptor cannot express, such as the tax code at 114, where
// "Method Of Presenting Tax" and "Tax Status of PLU/UPC" share the same two characters. That is
// why the whole row is passed and not one value.
void tEcrPrgSharp600Srv::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table)
{
    // SrvCodes takes the field's own place, the record's start plus its offset: for a record at 0
    // the tax code is at 114, for one at 124 it is at 238. It answers false for a field that is
    // not one of its codes, and the base then gets the plain record start, not the sum.
    if (!SrvCodes::Encode(field.name, Buf, Pos + field.spec.offset, Table, CodeNames()))
        tEcrPrgSharp600::EncodeSpecial(field, Buf, Pos, Table);
}

// The counterpart of EncodeSpecial: it asks SrvCodes first and the base second, with the same
// places and the same names. A code added to one direction needs the other, or a received record
// would not give back what was sent.
void tEcrPrgSharp600Srv::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    if (!SrvCodes::Decode(field.name, Buf, Pos + field.spec.offset, Table, CodeNames()))
        tEcrPrgSharp600::DecodeSpecial(field, Buf, Pos, Table);
}

// --- RAV3B -----------------------------------------------------------------------------------------

std::span<const tEcrPrgSharp600Srv3B::Setting> tEcrPrgSharp600Srv3B::Settings()
{
    // The base's static Settings() is hidden, not overridden: the class named in the call decides
    // which list is returned, whatever the object.
    return settings3B();
}

// The same list that CodeNames() returns, open to callers that have no object.
std::span<const Renamed> tEcrPrgSharp600Srv3B::Names()
{
    return kNames3B;
}

const ProgramSpec& tEcrPrgSharp600Srv3B::Spec() const
{
    // The register sees the same file as for the RAS1F, code 193 with 124 characters; what changes
    // is the form opened for it.
    static constexpr ProgramSpec kSpec{
        .code = 193, .name = "Srv Parameters", .recordSize = 124, .form = "TFrmEcrPrgSharp600Srv3b"};
    return kSpec;
}

// Needed although the record is the same: the inherited layout would look up the RAS1F's column
// names, which this table does not have.
const sharp::RecordLayout& tEcrPrgSharp600Srv3B::Layout() const
{
    static const std::vector<sharp::RecordField> records = recordsOf(settings3B());
    static const sharp::RecordLayout kLayout(records);
    return kLayout;
}

// Lets the inherited codec work on this table: SrvCodes can tell from it that "TaxStatusOfPLU_UPC"
// stands for "Tax Status of PLU/UPC".
std::span<const Renamed> tEcrPrgSharp600Srv3B::CodeNames() const
{
    return kNames3B;
}

// Handles the display format itself, because its lowest bit is also the gift card command, and
// leaves the other special fields to the RAS1F's method.
void tEcrPrgSharp600Srv3B::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table)
{
    if (!isField(field, kLcdFormat)) {
        tEcrPrgSharp600Srv::EncodeSpecial(field, Buf, Pos, Table);
        return;
    }
    // The format in all four bits, then the gift card command over the lowest, as the register
    // reads them; written here whatever the order of the fields, each refused when too wide.
    const int at = Pos + kLcdAt;
    // Writing four bits overwrites bit 4, which the command's own field may already have set,
    // since kNames3B lists the command first; hence the second write below. With format 2 (0010)
    // and the command on, the bits become 0011; with format 3 and the command off, 0010. In both
    // cases the command's column wins. A blank format counts as 0 and a negative one is raised to
    // 0.
    BitsToBuf(Buf, at, 4, 4, int(std::max<qint64>(Table.value(field.name).toLongLong(), 0)));
    // The command's own field, written before, has refused a value wider than its bit.
    BitsToBuf(Buf, at, 4, 1, Table.value(QString::fromLatin1(kGiftCardCommand)).toInt() > 0 ? 1 : 0);
}

// Reads the display format as the register holds it and passes the other special fields down.
void tEcrPrgSharp600Srv3B::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                         db::Table& Table)
{
    // All four bits go into the column, the command's included, so a row sent with format 2 and
    // the command on comes back with format 3. "GiftCardCommand" is read from the same place
    // through its own descriptor, and sending the received row again gives the same bits.
    if (isField(field, kLcdFormat))
        Table.setValue(field.name, BitsFromBuf(Buf, Pos + kLcdAt, 4, 4));
    else
        tEcrPrgSharp600Srv::DecodeSpecial(field, Buf, Pos, Table);
}
