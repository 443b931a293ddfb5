/*
 * Answers what the program asks of a 600: its names, ROM versions, program and report classes,
 * link rules and the class that fills a given role. Ordered lists of class names are built once,
 * and sharp::RegisteredClasses turns them into class objects. The base class answers as the RAS1F;
 * the RAV3B class overrides where it differs, exchanging the department and system-parameter
 * names. Those names stand both in a list and in the answer by role, so a change to one place has
 * to be made in the other too.
 */
#include "models/sharp600/tecr_sharp600.h"

#include "comm/link/tdm_comm_sharp.h"
#include "models/common/program_classes.h"

KV_DEFINE_OBJECT(tEcrSharp600)
KV_DEFINE_OBJECT(tEcrSharp600_1F)
KV_DEFINE_OBJECT(tEcrSharp600_3B)

namespace sharp600 {

namespace {

// Entries 12 and 42 of the lists: the tables the two versions hold apart.
constexpr std::size_t kDeptEntry = 11;
// Both positions count from zero, so they are one less than the entry numbers: Dept ends the
// fourth row of three names (4 * 3 - 1 = 11) and Srv the fourteenth (14 * 3 - 1 = 41).
constexpr std::size_t kSrvEntry = 41;

std::vector<QByteArray> programsOf1F()
{
    // The order matters, since programsOf3B replaces names by position. A name added before Dept
    // moves both positions, and one added between Dept and Srv moves the second. The 750 names are
    // tables the 600 shares with that model unchanged.
    return {
        "tEcrPrgSharp600FileAlloc",      "tEcrPrgSharp600AutoKey",      "tEcrPrgSharp600CaptureJob",
        "tEcrPrgSharp600CaptureKey",     "tEcrPrgSharp600Customer",     "tEcrPrgSharp600CustomerSls",
        "tEcrPrgSharp600CustomerMaintDL", "tEcrPrgSharp600ComboMealTbl", "tEcrPrgSharp600CondTbl",
        "tEcrPrgSharp750CurrencyTxt",    "tEcrPrgSharp750DateTime",     "tEcrPrgSharp600Dept",
        "tEcrPrgSharp600DeptAppend",     "tEcrPrgSharp600DeptCO",       "tEcrPrgSharp750DeptGrp",
        "tEcrPrgSharp600DirectKey",      "tEcrPrgSharp600DynUpc",       "tEcrPrgSharp600DynUPCSale",
        "tEcrPrgSharp600FuncKeys",       "tEcrPrgSharp750FunctionText", "tEcrPrgSharp600GLUCode",
        "tEcrPrgSharp600GTCurnt",        "tEcrPrgSharp600GTCnsldt",     "tEcrPrgSharp600InlinePreset",
        "tEcrPrgSharp600KPMessage",      "tEcrPrgSharp600Keyboard",     "tEcrPrgSharp600LnkPLUTbl",
        "tEcrPrgSharp600LogoText",       "tEcrPrgSharp600MixandMtchTbl", "tEcrPrgSharp600Negative",
        "tEcrPrgSharp600PLU",            "tEcrPrgSharp600PLUAppend",    "tEcrPrgSharp600PluCO",
        "tEcrPrgSharp750PLUGrp",         "tEcrPrgSharp600PLUMenu",      "tEcrPrgSharp600PluSale",
        "tEcrPrgSharp600Positive",       "tEcrPrgSharp600Preset",       "tEcrPrgSharp600ScaleTbl",
        "tEcrPrgSharp600Server",         "tEcrPrgSharp600Ssp",          "tEcrPrgSharp600Srv",
        "tEcrPrgSharp600TaxQuantity",    "tEcrPrgSharp600TaxTbl",       "tEcrPrgSharp600VPText",
        "tEcrPrgSharp600ZCounts",
    };
}

std::vector<QByteArray> programsOf3B()
{
    // Starting from the RAS1F list keeps the two ROMs in the same order and lets a table added
    // there reach both. The indexing is unchecked: with one name inserted at the front and
    // kDeptEntry left at 11, "tEcrPrgSharp750DateTime" would be overwritten and the RAS1F
    // departments would stay in the RAV3B list.
    std::vector<QByteArray> names = programsOf1F();
    names[kDeptEntry] = "tEcrPrgSharp600Dept3B";
    names[kSrvEntry] = "tEcrPrgSharp600Srv3B";
    return names;
}

} // namespace

const std::vector<QByteArray>& ProgramClassNames(Rom rom)
{
    // Both lists are built on the first call, whichever ROM is asked for, and live until the
    // program ends, so callers may hold the reference. A value other than RAV3B gets the RAS1F
    // list.
    static const std::vector<QByteArray> ras1f = programsOf1F();
    static const std::vector<QByteArray> rav3b = programsOf3B();
    return rom == Rom::RAV3B ? rav3b : ras1f;
}

const std::vector<QByteArray>& ReportClassNames()
{
    // There is one report list for both ROMs; the RAV3B class inherits ReportClasses and so
    // answers with these same names.
    static const std::vector<QByteArray> names{
        "tEcrRptSharp600CustSales1", "tEcrRptSharp600CustSales", "tEcrRptSharp600Daily",
        "tEcrRptSharp600Dept",       "tEcrRptSharp600DeptGrp",   "tEcrRptSharp600DeptMrkDwn",
        "tEcrRptSharp600DynUpc",     "tEcrRptSharp600DynUpcByDept", "tEcrRptSharp600Glu",
        "tEcrRptSharp600GluClsd",    "tEcrRptSharp600Hourly",    "tEcrRptSharp600KeyCapture",
        "tEcrRptSharp600Plu",        "tEcrRptSharp600PluByDept", "tEcrRptSharp600PluStck",
        "tEcrRptSharp600Trans",      "tEcrRptSharp600TLog",      "tEcrRptSharp600Srvr",
    };
    return names;
}

const std::vector<sharp::FinancialCode>& FinancialCodes()
{
    // Numbered totals carry their number in the low byte, in hexadecimal: 0x1A0A is "GAS
    // DISCOUNT10" and 0x1A13 is "GAS DISCOUNT19", as 0x13 is 19. For charges the high byte tells
    // gross from refund, so 0x9103 and 0x9203 both belong to charge 3. Because one code occurs
    // twice, a container keyed by code alone could not hold the whole list; keep it a sequence and
    // keep its order.
    static const std::vector<sharp::FinancialCode> codes{
        {0x0001, "Current GT 1"}, {0x0002, "Current GT 2"}, {0x0003, "Current GT 3"},
        {0x0004, "Current Training GT"}, {0x1201, "(-)1"}, {0x1202, "(-)2"}, {0x1203, "(-)3"}, {0x1204, "(-)4"},
        {0x1205, "(-)5"}, {0x1001, "1%"}, {0x1002, "2%"}, {0x1003, "3%"}, {0x1004, "4%"}, {0x1005, "5%"},
        {0x1901, "GAS DISCOUNT %1"}, {0x1902, "GAS DISCOUNT %2"}, {0x1903, "GAS DISCOUNT %3"},
        {0x1A01, "GAS DISCOUNT1"}, {0x1A02, "GAS DISCOUNT2"}, {0x1A03, "GAS DISCOUNT3"},
        {0x1A04, "GAS DISCOUNT4"}, {0x1A05, "GAS DISCOUNT5"}, {0x1A06, "GAS DISCOUNT6"},
        {0x1A07, "GAS DISCOUNT7"}, {0x1A08, "GAS DISCOUNT8"}, {0x1A09, "GAS DISCOUNT9"},
        {0x1A0A, "GAS DISCOUNT10"}, {0x1A0B, "GAS DISCOUNT11"}, {0x1A0C, "GAS DISCOUNT12"},
        {0x1A0D, "GAS DISCOUNT13"}, {0x1A0E, "GAS DISCOUNT14"}, {0x1A0F, "GAS DISCOUNT15"},
        {0x1A10, "GAS DISCOUNT16"}, {0x1A11, "GAS DISCOUNT17"}, {0x1A12, "GAS DISCOUNT18"},
        {0x1A13, "GAS DISCOUNT19"}, {0x3001, "NET1"}, {0x2001, "TAXABLE1 ST"}, {0x2201, "GROSS TAX1"},
        {0x2301, "REFUND TAX1"}, {0x2101, "NET TAX1"}, {0x2F01, "EXEMPT TAX1"}, {0x2002, "TAXABLE2 ST"},
        {0x2202, "GROSS TAX2"}, {0x2302, "REFUND TAX2"}, {0x2102, "NET TAX2"}, {0x2F02, "EXEMPT TAX2"},
        {0x2003, "TAXABLE3 ST"}, {0x2203, "GROSS TAX3"}, {0x2303, "REFUND TAX3"}, {0x2103, "NET TAX3"},
        {0x2F03, "EXEMPT TAX3"}, {0x2004, "TAXABLE4 ST"}, {0x2204, "GROSS TAX4"}, {0x2304, "REFUND TAX4"},
        {0x2104, "NET TAX4"}, {0x2F04, "EXEMPT TAX4"}, {0x2500, "GROSS M-TAX"}, {0x2600, "REFUND M-TAX"},
        {0x2400, "NET M-TAX"}, {0x2900, "NON GST SUBTOTAL"}, {0x2A00, "PST TOTAL"}, {0x2B00, "GST TOTAL"},
        {0x2700, "TOTAL TAX"}, {0x2801, "FS1 FORGIVE"}, {0x2802, "FS2 FORGIVE"}, {0x2803, "FS3 FORGIVE"},
        {0x3000, "NET"}, {0x3002, "NET2"}, {0x9B01, "COMBO1"}, {0x9B02, "COMBO2"}, {0x9B03, "COMBO3"},
        {0x9B04, "COMBO4"}, {0x9B05, "COMBO5"}, {0x9B06, "COMBO6"}, {0x9B07, "COMBO7"}, {0x9B08, "COMBO8"},
        {0x9B09, "COMBO9"}, {0x9B0A, "COMBO10"}, {0x9B0B, "COMBO11"}, {0x9B0C, "COMBO12"}, {0x9B0D, "COMBO13"},
        {0x9B0E, "COMBO14"}, {0x9B0F, "COMBO15"}, {0x9B10, "COMBO16"}, {0x9B11, "COMBO17"}, {0x9B12, "COMBO18"},
        {0x9B13, "COMBO19"}, {0x9B14, "COMBO20"}, {0x1400, "COUPON PLU"}, {0x1700, "VENDER COUPON UPC"},
        {0xA101, "EAT IN 1"}, {0xA102, "EAT IN 2"}, {0xA103, "EAT IN 3"}, {0x4100, "DIRECT VOID"},
        {0x4B00, "PAST VOID"}, {0x4400, "SBTL VOID"}, {0x4300, "MANAGER VOID"}, {0x4200, "VOID MODE"},
        {0x4000, "REFUND"}, {0x4001, "RETURN"}, {0x4600, "HASH DIRECT VOID"}, {0x4C00, "HASH PAST VOID"},
        {0x4500, "HASH REFUND"}, {0x4501, "HASH RETURN"}, {0x5100, "NO SALE"}, {0x5300, "VP COUNTER"},
        {0x5900, "BILL COUNTER"}, {0x5A00, "TRAY ST COUNTER"}, {0x5400, "DRAWER COUNTER"},
        {0x6200, "TRANS OUT"}, {0x6300, "TRANS IN"}, {0x6000, "PBAL"}, {0x6100, "SERVICE"},
        {0x5700, "COVER COUNT"}, {0x5000, "CUSTOMER"}, {0xE000, "GRATUITY"}, {0x3003, "NET3 (SALES)"},
        {0x3300, "HASH TOTAL"}, {0x7001, "CASH"}, {0x7002, "CASH2"}, {0x7003, "CASH3"}, {0x7004, "CASH4"},
        {0x7005, "CASH5"}, {0x7100, "****CID"}, {0x7200, "CA+CH ID"}, {0xC000, "FS SALE"}, {0xD001, "RA"},
        {0xD002, "RA2"}, {0xD101, "PO"}, {0xD102, "PO2"}, {0x8301, "CHECK CASHING 1"},
        {0x8302, "CHECK CASHING 2"}, {0x8303, "CHECK CASHING 3"}, {0x8304, "CHECK CASHING 4"},
        {0x8305, "CHECK CASHING 5"}, {0x8200, "CHECK CHANGE"}, {0xC200, "FS CHANGE"}, {0xB001, "CONV 1"},
        {0xB002, "CONV 2"}, {0xB003, "CONV 3"}, {0xB004, "CONV 4"}, {0xC100, "FS IN DRAWER"},
        {0x9101, "GROSS CHARGE1"}, {0x9201, "REFUND CHARGE1"}, {0x9102, "GROSS CHARGE2"},
        {0x9202, "REFUND CHARGE2"}, {0x9103, "GROSS CHARGE3"}, {0x9203, "REFUND CHARGE3"},
        {0x9104, "GROSS CHARGE4"}, {0x9204, "REFUND CHARGE4"}, {0x9105, "GROSS CHARGE5"},
        {0x9205, "REFUND CHARGE5"}, {0x9106, "GROSS CHARGE6"}, {0x9206, "REFUND CHARGE6"},
        {0x9107, "GROSS CHARGE7"}, {0x9207, "REFUND CHARGE7"}, {0x9108, "GROSS CHARGE8"},
        {0x9208, "REFUND CHARGE8"}, {0x9109, "GROSS CHARGE9"}, {0x9209, "REFUND CHARGE9"}, {0x8001, "CHECK 1"},
        {0x8002, "CHECK2"}, {0x8003, "CHECK 3"}, {0x8004, "CHECK 4"}, {0x8005, "CHECK 5"},
        {0xE000, "CASH+CHECK IN DRAWER"},
    };
    return codes;
}

} // namespace sharp600

// --- tEcrSharp600 --------------------------------------------------------------------------------

tEcrSharp600::tEcrSharp600() = default;
tEcrSharp600::~tEcrSharp600() = default;

QString tEcrSharp600::GetModelName() const
{
    return QStringLiteral("600");
}

QString tEcrSharp600::GetRomName() const
{
    // The RAS1F class does not override this, so it and a bare 600 object give the same name.
    return QStringLiteral("RAS1F");
}

std::vector<const TClass*> tEcrSharp600::GetSubModels() const
{
    // The two ROM classes inherit this answer and would list themselves as their own versions;
    // what marks them as complete is the empty SubModelLevel each of them returns.
    return {&tEcrSharp600_1F::StaticClass(), &tEcrSharp600_3B::StaticClass()};
}

std::optional<ModelChooser::Level> tEcrSharp600::SubModelLevel() const
{
    return ModelChooser::Level::RomVersion;
}

QObject* tEcrSharp600::CreateCommDm(QObject* owner) const
{
    return new TdmCommSharp(owner);
}

std::vector<const TClass*> tEcrSharp600::ProgramClasses() const
{
    // The ROM is fixed here and not derived from GetRomName, so a ROM class with other tables has
    // to override this method as well as its name.
    return sharp::RegisteredClasses(sharp600::ProgramClassNames(sharp600::Rom::RAS1F));
}

std::vector<const TClass*> tEcrSharp600::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp600::ReportClassNames());
}

SharpLinkRules tEcrSharp600::LinkRules() const
{
    // Up to 256 registers in line; the customer presets refer to the customer sales table.
    SharpLinkRules rules;
    // The remaining rules keep the defaults of SharpLinkRules. The consolidation range is text
    // with twelve digits on either side and starts at 1, so code 0 lies outside it. The
    // prerequisite is a class name that both ROM lists contain; renaming that class means changing
    // it here too.
    rules.largeInLineSystem = true;
    rules.jobTail = "07";
    rules.pluConsolidationRange = "000000000001-999999999999";
    rules.customerPresetPrerequisite = "tEcrPrgSharp600CustomerSls";
    return rules;
}

SharpTransfer tEcrSharp600::Transfer() const
{
    return sharp::kTransfer3300;
}

QByteArray tEcrSharp600::GetFileAllocPrgName() const
{
    return QByteArrayLiteral("tEcrPrgSharp600FileAlloc");
}

QByteArray tEcrSharp600::GetProgramClass(SharpProgram role) const
{
    // Designated initializers have to follow the order in which sharp::ProgramClasses declares its
    // members. The names given here also stand in the RAS1F list, among them the function texts,
    // which are the 750's class. The table holds the RAS1F's departments and system parameters;
    // the RAV3B exchanges those two afterwards in Rav3bProgramClass.
    static constexpr sharp::ProgramClasses kPrograms{
        .srv = "tEcrPrgSharp600Srv",
        .zCounts = "tEcrPrgSharp600ZCounts",
        .grandTotal = "tEcrPrgSharp600GTCurnt",
        .consolidatedGrandTotal = "tEcrPrgSharp600GTCnsldt",
        .inlinePreset = "tEcrPrgSharp600InlinePreset",
        .plu = "tEcrPrgSharp600PLU",
        .dept = "tEcrPrgSharp600Dept",
        .employee = "",
        .server = "tEcrPrgSharp600Server",
        .functionText = "tEcrPrgSharp750FunctionText",
    };
    return kPrograms.of(role);
}

bool tEcrSharp600::BlankFractionalQuantityIsSet() const
{
    return true;
}

// --- ROM versions --------------------------------------------------------------------------------

std::optional<ModelChooser::Level> tEcrSharp600_1F::SubModelLevel() const
{
    // No further choice follows a ROM class, so the level is empty, where the base would ask for a
    // ROM version again.
    return std::nullopt;
}

QString tEcrSharp600_3B::GetRomName() const
{
    return QStringLiteral("RAV3B");
}

std::optional<ModelChooser::Level> tEcrSharp600_3B::SubModelLevel() const
{
    return std::nullopt;
}

std::vector<const TClass*> tEcrSharp600_3B::ProgramClasses() const
{
    // The lookup is the base's with the other ROM's list; the result differs from it at the
    // department and system-parameter entries.
    return sharp::RegisteredClasses(sharp600::ProgramClassNames(sharp600::Rom::RAV3B));
}

QByteArray tEcrSharp600_3B::GetProgramClass(SharpProgram role) const
{
    // The base answer is worked out first and passed in as the fallback. The call has to be
    // qualified, since an unqualified one would come back to this override without end. For the
    // PLU role the base's "tEcrPrgSharp600PLU" comes back unchanged; for Dept it is dropped in
    // favour of "tEcrPrgSharp600Dept3B".
    return Rav3bProgramClass(role, tEcrSharp600::GetProgramClass(role));
}

SharpInLineFields tEcrSharp600_3B::GetInLineFields() const
{
    return Rav3bInLineFields();
}

QByteArray tEcrSharp600::Rav3bProgramClass(SharpProgram role, const QByteArray& otherwise)
{
    // Being static and taking the fallback as an argument, this serves a derived model that has
    // its own names for the other roles. The two names have to match those programsOf3B puts in
    // the list.
    if (role == SharpProgram::Srv)
        return QByteArrayLiteral("tEcrPrgSharp600Srv3B");
    if (role == SharpProgram::Dept)
        return QByteArrayLiteral("tEcrPrgSharp600Dept3B");
    return otherwise;
}

SharpInLineFields tEcrSharp600::Rav3bInLineFields()
{
    // The names fill the result by position, so their order has to follow the members of
    // SharpInLineFields.
    return {QStringLiteral("InLineSystem"), QStringLiteral("BroadcastComm")};
}
