/*
 * Presents the 450 as a model to the rest of the program: its name, its communication module, its
 * link rules and the program and report classes that serve it. The classes are held as names and
 * looked up on request, so this code needs none of their headers, but they must be registered
 * before the lists are asked for. The financial codes are a constant list that pairs a register
 * code with its label.
 */
#include "models/sharp450/tecr_sharp450.h"

#include "comm/link/tdm_comm_sharp.h"
#include "models/common/program_classes.h"

KV_DEFINE_OBJECT(tEcrSharp450)

namespace sharp450 {

// A new table class has to be named here as well as defined and registered. The names are plain
// text that the compiler cannot check, and each must equal the class name given to KV_OBJECT. The
// base tEcrPrgSharp450 is not listed, since it describes no table itself.
const std::vector<QByteArray>& ProgramClassNames()
{
    static const std::vector<QByteArray> names{
        "tEcrPrgSharp450AutoKey",        "tEcrPrgSharp450Cashier",       "tEcrPrgSharp450CurrentGT",
        "tEcrPrgSharp450CurrentZCount",  "tEcrPrgSharp450DateTime",      "tEcrPrgSharp450Dept",
        "tEcrPrgSharp450DeptAppend",     "tEcrPrgSharp450DeptCO",        "tEcrPrgSharp450DirectKey",
        "tEcrPrgSharp450FileAlloc",      "tEcrPrgSharp450FreeKey",       "tEcrPrgSharp450FunctionKey",
        "tEcrPrgSharp450GraphicLogo1",   "tEcrPrgSharp450GraphicLogo2",  "tEcrPrgSharp450LinkPLU",
        "tEcrPrgSharp450LogoText",       "tEcrPrgSharp450MixMatch",      "tEcrPrgSharp450NonPLU",
        "tEcrPrgSharp450PBLUCode",       "tEcrPrgSharp450PGM2Code",      "tEcrPrgSharp450PLU",
        "tEcrPrgSharp450PluCO",          "tEcrPrgSharp450PLUSale",       "tEcrPrgSharp450Preset",
        "tEcrPrgSharp450ScaleTare",      "tEcrPrgSharp450SlipLogoText",  "tEcrPrgSharp450SlipVPText",
        "tEcrPrgSharp450SRVParameter",   "tEcrPrgSharp450StackReport",   "tEcrPrgSharp450TaxQuantity",
        "tEcrPrgSharp450TaxTable",       "tEcrPrgSharp450TransactionText", "tEcrPrgSharp450UPCEAN",
        "tEcrPrgSharp450UPCAppend",      "tEcrPrgSharp450UPCEANLink",    "tEcrPrgSharp450UPCSale",
        "tEcrPrgSharp450UPCCO",
    };
    return names;
}

// Follows the same rule as the program names: the concrete reports are listed and their base
// tEcrRptSharp450 is not.
const std::vector<QByteArray>& ReportClassNames()
{
    static const std::vector<QByteArray> names{
        "tEcrRptSharp450Cashier",  "tEcrRptSharp450Daily",       "tEcrRptSharp450Department",
        "tEcrRptSharp450DepartmentTransZ", "tEcrRptSharp450Hourly", "tEcrRptSharp450PBLU",
        "tEcrRptSharp450PLU",      "tEcrRptSharp450PLUByDept",   "tEcrRptSharp450Transaction",
        "tEcrRptSharp450UPCByDept", "tEcrRptSharp450UPCEAN",
    };
    return names;
}

// In the numbered tax and charge families the high byte is the kind and the low byte the number:
// 0x2203 is GROSS TAX3, 0x2303 is REFUND TAX3 and 0x9104 is GROSS CHARGE4. The list is not in code
// order, as 0x1201 stands before 0x1001, so a binary search on it would fail. Each code appears
// once; a second entry would give it two labels.
const std::vector<sharp::FinancialCode>& FinancialCodes()
{
    static const std::vector<sharp::FinancialCode> codes{
        {0x1201, "(-)1"}, {0x1202, "(-)2"}, {0x1203, "(-)3"}, {0x1204, "(-)4"}, {0x1001, "1%"}, {0x1002, "2%"},
        {0x1003, "3%"}, {0x1004, "4%"}, {0x3001, "NET1"}, {0x2001, "TAXABLE1 ST"}, {0x2201, "GROSS TAX1"},
        {0x2301, "REFUND TAX1"}, {0x2101, "NET TAX1"}, {0x2F01, "EXEMPT TAX1"}, {0x2002, "TAXABLE2 ST"},
        {0x2202, "GROSS TAX2"}, {0x2302, "REFUND TAX2"}, {0x2102, "NET TAX2"}, {0x2F02, "EXEMPT TAX2"},
        {0x2003, "TAXABLE3 ST"}, {0x2203, "GROSS TAX3"}, {0x2303, "REFUND TAX3"}, {0x2103, "NET TAX3"},
        {0x2F03, "EXEMPT TAX3"}, {0x2004, "TAXABLE4 ST"}, {0x2204, "GROSS TAX4"}, {0x2304, "REFUND TAX4"},
        {0x2104, "NET TAX4"}, {0x2F04, "EXEMPT TAX4"}, {0x2500, "GROSS M-TAX"}, {0x2600, "REFUND M-TAX"},
        {0x2400, "NET M-TAX"}, {0x2900, "NON GST SUBTOTAL"}, {0x2A00, "PST TOTAL"}, {0x2B00, "GST TOTAL"},
        {0x2801, "FS1 FORGIVE"}, {0x2802, "FS2 FORGIVE"}, {0x2803, "FS3 FORGIVE"}, {0x2700, "TOTAL TAX"},
        {0x3000, "NET"}, {0x3002, "NET2"}, {0x1400, "COUPON PLU"}, {0x1700, "VENDER COUPON UPC"},
        {0x4100, "VOID"}, {0x4400, "SBTL VOID"}, {0x4300, "MANAGER VOID"}, {0x4200, "VOID MODE"},
        {0x4000, "REFUND"}, {0x4D08, "HASH VOID"}, {0x4500, "HASH REFUND"}, {0x5100, "NO SALE"},
        {0x5300, "VP COUNTER"}, {0x5900, "BILL COUNTER"}, {0x5400, "DRAWER COUNTER"}, {0x6000, "PBAL COUNTER"},
        {0x6100, "SERVICE COUNTER"}, {0x6500, "DEPOSIT"}, {0x6600, "DEPOSIT REFUND"}, {0x5000, "CUSTOMER"},
        {0x3003, "NET3 (SALES)"}, {0x7001, "CASH"}, {0x7002, "CASH2"}, {0xC000, "FS SALE"}, {0xD001, "RA1"},
        {0xD002, "RA2"}, {0xD101, "PO1"}, {0xD102, "PO2"}, {0x8300, "CHECK CASHING"}, {0x8200, "CHECK CHANGE"},
        {0xC200, "FS CHANGE"}, {0xB001, "CONV 1"}, {0xB002, "CONV 2"}, {0xB003, "CONV 3"}, {0xB004, "CONV 4"},
        {0xC100, "FS IN DRAWER"}, {0x9101, "GROSS CHARGE1"}, {0x9201, "REFUND CHARGE1"},
        {0x9102, "GROSS CHARGE2"}, {0x9202, "REFUND CHARGE2"}, {0x9103, "GROSS CHARGE3"},
        {0x9203, "REFUND CHARGE3"}, {0x9104, "GROSS CHARGE4"}, {0x9204, "REFUND CHARGE4"},
        {0x9105, "GROSS CHARGE5"}, {0x9205, "REFUND CHARGE5"}, {0x8001, "CHECK"}, {0x8002, "CHECK2"},
        {0x7200, "CASH+CHECK IN DRAWER"}, {0x7100, "CASH IN DRAWER"},
    };
    return codes;
}

} // namespace sharp450

tEcrSharp450::tEcrSharp450() = default;
tEcrSharp450::~tEcrSharp450() = default;

QString tEcrSharp450::GetModelName() const
{
    return QStringLiteral("450");
}

// An empty optional means that there is no further level to choose below the model.
std::optional<ModelChooser::Level> tEcrSharp450::SubModelLevel() const
{
    return std::nullopt;
}

// Makes a new module on each call and passes it the owner; no pointer to it is kept here.
QObject* tEcrSharp450::CreateCommDm(QObject* owner) const
{
    return new TdmCommSharp(owner);
}

// Nothing is cached here: each call passes the names to the lookup again and returns pointers to
// class descriptions, not to new table objects.
std::vector<const TClass*> tEcrSharp450::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp450::ProgramClassNames());
}

std::vector<const TClass*> tEcrSharp450::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp450::ReportClassNames());
}

// Only this one rule is set; the others keep the defaults of SharpLinkRules.
SharpLinkRules tEcrSharp450::LinkRules() const
{
    // The registers keep no list of the registers a report job names.
    SharpLinkRules rules;
    rules.jobNamesRegisters = false;
    return rules;
}

SharpTransfer tEcrSharp450::Transfer() const
{
    return sharp450::kTransfer;
}

// The 450 framing policy sets requiresAllocationProgram, so a send depends on the table of this
// class. The name must stay the same as the one in ProgramClassNames().
QByteArray tEcrSharp450::GetFileAllocPrgName() const
{
    return QByteArrayLiteral("tEcrPrgSharp450FileAlloc");
}

// The classes named for the parameters, Z counters, grand totals, PLUs and departments also stand
// in ProgramClassNames(), so a renamed class has to be changed in both places. The Z counters and
// grand totals matter to reports as well: tEcrRptSharp450 declares that the programs read ahead of
// a report are required.
QByteArray tEcrSharp450::GetProgramClass(SharpProgram role) const
{
    // No in-line system, employees or servers on the 450: its cashiers are programs of their own.
    static constexpr sharp::ProgramClasses kPrograms{
        .srv = "tEcrPrgSharp450SRVParameter",
        .zCounts = "tEcrPrgSharp450CurrentZCount",
        .grandTotal = "tEcrPrgSharp450CurrentGT",
        .consolidatedGrandTotal = "",
        .inlinePreset = "",
        .plu = "tEcrPrgSharp450PLU",
        .dept = "tEcrPrgSharp450Dept",
        .employee = "",
        .server = "",
        .functionText = "",
    };
    return kPrograms.of(role);
}
