/*
 * Describes the Sharp 550 to the rest of the program: its ROM versions, its program and report
 * classes, its transaction codes and the rules of its link. The model class offers the two ROM
 * classes as sub-models; a ROM class names itself and turns its list of class names into
 * registered classes. Classes are referred to by name throughout, so a misspelt name compiles and
 * shows up only at run time. The lists and codes are built on first use and shared from then on.
 */
#include "models/sharp550/tecr_sharp550.h"

#include "comm/link/tdm_comm_sharp.h"
#include "models/common/program_classes.h"

KV_DEFINE_OBJECT(tEcrSharp550)
KV_DEFINE_OBJECT(tEcrSharp550RAC1E)
KV_DEFINE_OBJECT(tEcrSharp550RAC1F)

namespace sharp550 {

namespace {

// The ROMs hold the same lists; each keeps its own so that one can change without the other.
std::vector<QByteArray> programs550()
{
    // Each name must equal the one its class is registered under. The names used in LinkRules and
    // GetProgramClass below appear here too, so a renamed class has to be changed in both places.
    return {
        "tEcrPrgSharpFileAlloc",        "tEcrPrgSharp550AutoKey",         "tEcrPrgSharp550CshrAppend",
        "tEcrPrgSharp550CshrPreset",    "tEcrPrgSharp550ConsolidationGT", "tEcrPrgSharp550CurrentGT",
        "tEcrPrgSharp550CurrentZ",      "tEcrPrgSharp550DateTime",        "tEcrPrgSharp550Dept",
        "tEcrPrgSharp550DeptAppend",    "tEcrPrgSharp550DeptCO",          "tEcrPrgSharp550DirectKey",
        "tEcrPrgSharp550FreeKeyLayout", "tEcrPrgSharp550InlineBroadcast", "tEcrPrgSharp550InlinePreset",
        "tEcrPrgSharp550Keyboard",      "tEcrPrgSharp550KPPreset",        "tEcrPrgSharp550LinkPLU",
        "tEcrPrgSharp550Logo",          "tEcrPrgSharp550PGM2Code",        "tEcrPrgSharp550PLU",
        "tEcrPrgSharp550PluAppend",     "tEcrPrgSharp550PluCO",           "tEcrPrgSharp550PLULevel",
        "tEcrPrgSharp550PLUSale",       "tEcrPrgSharp550Preset1",         "tEcrPrgSharp550ScaleTable",
        "tEcrPrgSharp550SetPLU",        "tEcrPrgSharp550SModeOptions",    "tEcrPrgSharp550TransactnPrst",
        "tEcrPrgSharp550TransText",
    };
}

std::vector<QByteArray> reports550()
{
    return {
        "tEcrRptSharp550CashrTotal",  "tEcrRptSharp550Dept",      "tEcrRptSharp550DeptTransZ",
        "tEcrRptSharp550DlyConTotal", "tEcrRptSharp550DlyTotal",  "tEcrRptSharp550HrlyTotal",
        "tEcrRptSharp550PLU",         "tEcrRptSharp550PLUByDept", "tEcrRptSharp550TranactnTotal",
    };
}

} // namespace

// The lists are function statics: built once, on the first call, and alive until the program ends,
// so callers may keep the reference. A value other than RAC1E gets the RAC1F list, so a third ROM
// would need a branch of its own.
const std::vector<QByteArray>& ProgramClassNames(Rom rom)
{
    static const std::vector<QByteArray> rac1e = programs550();
    static const std::vector<QByteArray> rac1f = programs550();
    return rom == Rom::RAC1E ? rac1e : rac1f;
}

const std::vector<QByteArray>& ReportClassNames(Rom rom)
{
    static const std::vector<QByteArray> rac1e = reports550();
    static const std::vector<QByteArray> rac1f = reports550();
    return rom == Rom::RAC1E ? rac1e : rac1f;
}

// The order is that of the field map, not of the numbers: 0x1201 stands before 0x1001, and 0x3001
// far ahead of 0x3002. Sorting the list would break the match with the map, and a binary search by
// code would miss entries.
const std::vector<sharp::FinancialCode>& FinancialCodes()
{
    // In the numbered groups the last digit of the code is the number in the label: 0x1203 is
    // "(-)3", 0x2302 "REFUND TAX2" and 0x9105 "CHARGE5". The first of a group may go without its
    // number, as 0x7001 "CASH" beside 0x7002 "CASH2".
    static const std::vector<sharp::FinancialCode> codes{
        {0x1201, "(-)1"},
        {0x1202, "(-)2"},
        {0x1203, "(-)3"},
        {0x1204, "(-)4"},
        {0x1001, "1%"},
        {0x1002, "2%"},
        {0x1003, "3%"},
        {0x1004, "4%"},
        {0x3001, "NET1"},
        {0x1400, "COUPON PLU"},
        {0x2001, "TAXABLE1 ST"},
        {0x2002, "TAXABLE2 ST"},
        {0x2003, "TAXABLE3 ST"},
        {0x2004, "TAXABLE4 ST"},
        {0x2101, "NET TAX1"},
        {0x2102, "NET TAX2"},
        {0x2103, "NET TAX3"},
        {0x2104, "NET TAX4"},
        {0x2201, "GROSS TAX1"},
        {0x2202, "GROSS TAX2"},
        {0x2203, "GROSS TAX3"},
        {0x2204, "GROSS TAX4"},
        {0x2301, "REFUND TAX1"},
        {0x2302, "REFUND TAX2"},
        {0x2303, "REFUND TAX3"},
        {0x2304, "REFUND TAX4"},
        {0x2400, "NET M-TAX"},
        {0x2500, "GROSS M-TAX"},
        {0x2600, "REFUND M-TAX"},
        {0x2700, "TOTAL TAX"},
        {0x2801, "FS TAX1"},
        {0x2802, "FS TAX2"},
        {0x2803, "FS TAX3"},
        {0x2900, "GST EXPT"},
        {0x2A00, "PST TOTAL"},
        {0x2B00, "GST TOTAL"},
        {0x3002, "NET2"},
        {0x3003, "NET3"},
        {0x4000, "REFUND"},
        {0x4100, "DIRECT VOID"},
        {0x4200, "VOID MODE"},
        {0x4300, "MANAGER VOID"},
        {0x4400, "SBTL VOID"},
        {0x4500, "HASH REFUND"},
        {0x4600, "HASH DIRECT VOID"},
        {0x5000, "TRANS CT"},
        {0x5100, "NO SALE"},
        {0x5300, "VP COUNTER"},
        {0x5400, "DRAWER COUNTER"},
        {0x7001, "CASH"},
        {0x7002, "CASH2"},
        {0x7100, "CASH IN DRAWER"},
        {0x7200, "CASH CHECKING ID"},
        {0x8001, "CHECK"},
        {0x8200, "CHECK CHANGE"},
        {0x8300, "CASH CHECKING"},
        {0x9101, "CHARGE1"},
        {0x9102, "CHARGE2"},
        {0x9103, "CHARGE3"},
        {0x9104, "CHARGE4"},
        {0x9105, "CHARGE5"},
        {0x9106, "CHARGE6"},
        {0x9107, "CHARGE7"},
        {0x9108, "CHARGE8"},
        {0x9201, "REFUND CHARGE1"},
        {0x9202, "REFUND CHARGE2"},
        {0x9203, "REFUND CHARGE3"},
        {0x9204, "REFUND CHARGE4"},
        {0x9205, "REFUND CHARGE5"},
        {0x9206, "REFUND CHARGE6"},
        {0x9207, "REFUND CHARGE7"},
        {0x9208, "REFUND CHARGE8"},
        {0xB001, "CONV 1"},
        {0xB002, "CONV 2"},
        {0xB003, "CONV 3"},
        {0xB004, "CONV 4"},
        {0xC000, "FS SALE"},
        {0xC100, "FS ID"},
        {0xC200, "FS CHANGE"},
        {0xD001, "RA"},
        {0xD002, "RA2"},
        {0xD101, "PO"},
        {0xD102, "PO2"},
    };
    return codes;
}

} // namespace sharp550

tEcrSharp550::tEcrSharp550() = default;
tEcrSharp550::~tEcrSharp550() = default;

QString tEcrSharp550::GetModelName() const
{
    return QStringLiteral("550");
}

std::vector<const TClass*> tEcrSharp550::GetSubModels() const
{
    return {&tEcrSharp550RAC1E::StaticClass(), &tEcrSharp550RAC1F::StaticClass()};
}

// Tells the model class from a ROM class by the program list, which the ROM classes override. A
// ROM object with programs has nothing left to choose and answers nullopt; without programs the
// ROM version is still to be picked. A ROM class therefore counts as a final choice only once at
// least one of its programs is registered.
std::optional<ModelChooser::Level> tEcrSharp550::SubModelLevel() const
{
    if (!ProgramClasses().empty())
        return std::nullopt;
    return ModelChooser::Level::RomVersion;
}

// Each call makes a new link object and hands it the given owner.
QObject* tEcrSharp550::CreateCommDm(QObject* owner) const
{
    return new TdmCommSharp(owner);
}

SharpLinkRules tEcrSharp550::LinkRules() const
{
    // The 550 numbers its in-line jobs apart and keeps its in-line settings in two programs of
    // their own: the S-mode option 902 and the broadcast flag.
    SharpLinkRules rules;
    // Rules not set here keep the defaults of SharpLinkRules.
    rules.inLineJobCodePlusFive = true;
    rules.pluConsolidationRange = "0001-9999";
    // Two places to look: "Param 1" in the S-mode options row with key 902, and "Broadcast" in the
    // broadcast program. Both classes and both fields are found by these strings, so they must
    // follow any renaming in the tables.
    rules.inLineTables = SharpInLineTables{.inLineClass = "tEcrPrgSharp550SModeOptions",
                                           .inLineKey = 902,
                                           .inLineField = QStringLiteral("Param 1"),
                                           .broadcastClass = "tEcrPrgSharp550InlineBroadcast",
                                           .broadcastField = QStringLiteral("Broadcast")};
    return rules;
}

SharpTransfer tEcrSharp550::Transfer() const
{
    return sharp550::kTransfer;
}

// Maps a role that shared code asks for to the 550 class that fills it. An empty name means the
// 550 has no program for that role, so callers must test for it before they look up a class.
QByteArray tEcrSharp550::GetProgramClass(SharpProgram role) const
{
    // The in-line settings are S Mode Options, read by the link under their own name; no employees,
    // servers or function texts on the 550.
    static constexpr sharp::ProgramClasses kPrograms{
        .srv = "",
        .zCounts = "tEcrPrgSharp550CurrentZ",
        .grandTotal = "tEcrPrgSharp550CurrentGT",
        .consolidatedGrandTotal = "tEcrPrgSharp550ConsolidationGT",
        .inlinePreset = "tEcrPrgSharp550InlinePreset",
        .plu = "tEcrPrgSharp550PLU",
        .dept = "tEcrPrgSharp550Dept",
        .employee = "",
        .server = "",
        .functionText = "",
    };
    return kPrograms.of(role);
}

QString tEcrSharp550RAC1E::GetRomName() const
{
    return QStringLiteral("RAC1E");
}

std::vector<const TClass*> tEcrSharp550RAC1E::ProgramClasses() const
{
    // The names become class objects on each call, so a program registered later appears in the
    // next answer. The same holds for the reports and for the other ROM.
    return sharp::RegisteredClasses(sharp550::ProgramClassNames(sharp550::Rom::RAC1E));
}

std::vector<const TClass*> tEcrSharp550RAC1E::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp550::ReportClassNames(sharp550::Rom::RAC1E));
}

QString tEcrSharp550RAC1F::GetRomName() const
{
    return QStringLiteral("RAC1F");
}

std::vector<const TClass*> tEcrSharp550RAC1F::ProgramClasses() const
{
    // Asks for its own ROM's list although both are equal today, so a difference between the ROMs
    // needs a change in the list functions alone.
    return sharp::RegisteredClasses(sharp550::ProgramClassNames(sharp550::Rom::RAC1F));
}

std::vector<const TClass*> tEcrSharp550RAC1F::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp550::ReportClassNames(sharp550::Rom::RAC1F));
}
