/*
 * Describes the 750 to the rest of the program: its ROM versions, transfer sizes, link rules, and
 * the table and report classes each ROM uses. Classes are listed by name, and the ROM classes turn
 * those names into class objects through sharp::RegisteredClasses. The RAC1B lists are derived
 * from the RAC1A ones, so a change to a RAC1A list reaches both ROMs. The bare model class leads
 * on to the choice of a ROM, while the ROM classes inherit its settings and add their name and
 * lists.
 */
#include "models/sharp750/tecr_sharp750.h"

#include "comm/link/tdm_comm_sharp.h"
#include "models/common/program_classes.h"

#include <algorithm>

KV_DEFINE_OBJECT(tEcrSharp750)
KV_DEFINE_OBJECT(tEcrSharp750RAC1A)
KV_DEFINE_OBJECT(tEcrSharp750RAC1B)

namespace sharp750 {

namespace {

// The RAC1A program list; RAC1B lists the same without the server append program.
std::vector<QByteArray> programsOfRac1a()
{
    // Held as plain names, so this source needs no header of the table classes. The order is part
    // of the list and carries over to RAC1B.
    return {
        "tEcrPrgSharp750AutoKey",      "tEcrPrgSharp750CondTbl",       "tEcrPrgSharp750CurrencyTxt",
        "tEcrPrgSharp750DateTime",     "tEcrPrgSharp750Dept",          "tEcrPrgSharp750DeptAppend",
        "tEcrPrgSharp750DeptCO",       "tEcrPrgSharp750DeptGrp",       "tEcrPrgSharp750DirectKey",
        "tEcrPrgSharp750Employee",     "tEcrPrgSharp750FileAlloc",     "tEcrPrgSharp750FuncKeys",
        "tEcrPrgSharp750FunctionText", "tEcrPrgSharp750GLUCode",       "tEcrPrgSharp750GTCnsldt",
        "tEcrPrgSharp750GTCurnt",      "tEcrPrgSharp750Ingrdnt",       "tEcrPrgSharp750InlinePreset",
        "tEcrPrgSharp750JobLocTbl",    "tEcrPrgSharp750Keyboard",      "tEcrPrgSharp750LnkPLUTbl",
        "tEcrPrgSharp750LogoText",     "tEcrPrgSharp750Mngr",          "tEcrPrgSharp750MixandMtchTbl",
        "tEcrPrgSharp750PLU002",       "tEcrPrgSharp750PluAppend",     "tEcrPrgSharp750PluCO",
        "tEcrPrgSharp750PLUGrp",       "tEcrPrgSharp750PLUHourlyGrp",  "tEcrPrgSharp750PLUMenu",
        "tEcrPrgSharp750PLUSale",      "tEcrPrgSharp750Preset",        "tEcrPrgSharp750Prntr",
        "tEcrPrgSharp750RecipeTbl",    "tEcrPrgSharp750ScaleTbl",      "tEcrPrgSharp750Server",
        "tEcrPrgSharp750ServerAppend", "tEcrPrgSharp750SetPLUtbl",     "tEcrPrgSharp750Srv",
        "tEcrPrgSharp750Ssp",          "tEcrPrgSharp750TaxTbl",        "tEcrPrgSharp750ZCounts",
    };
}

std::vector<QByteArray> reportsOfRac1a()
{
    return {
        "tEcrRptSharp750Daily",       "tEcrRptSharp750Dept",    "tEcrRptSharp750DeptMrkDwn",
        "tEcrRptSharp750DrvThru",     "tEcrRptSharp750DrvThruClsd", "tEcrRptSharp750EmplSls",
        "tEcrRptSharp750EmplTim",     "tEcrRptSharp750Glu",     "tEcrRptSharp750GluClsd",
        "tEcrRptSharp750Hourly",      "tEcrRptSharp750HourlyGrp", "tEcrRptSharp750IngrdntStck",
        "tEcrRptSharp750Plu",         "tEcrRptSharp750PluByDept", "tEcrRptSharp750PluStck",
        "tEcrRptSharp750TLog",        "tEcrRptSharp750Trans",   "tEcrRptSharp750Srvr",
    };
}

} // namespace

// Both lists are built at the first call and live until the program ends, so callers may keep the
// reference.
const std::vector<QByteArray>& ProgramClassNames(Rom rom)
{
    static const std::vector<QByteArray> rac1a = programsOfRac1a();
    static const std::vector<QByteArray> rac1b = [] {
        std::vector<QByteArray> names = programsOfRac1a();
        // Removes by exact name and keeps the order of the rest. If the entry were renamed in the
        // RAC1A list alone, nothing would be removed and RAC1B would list it too.
        std::erase(names, QByteArrayLiteral("tEcrPrgSharp750ServerAppend"));
        return names;
    }();
    // Every value other than RAC1A gets the RAC1B list, so a new Rom value needs its own case here
    // and in ReportClassNames.
    return rom == Rom::RAC1A ? rac1a : rac1b;
}

const std::vector<QByteArray>& ReportClassNames(Rom rom)
{
    static const std::vector<QByteArray> rac1a = reportsOfRac1a();
    // RAC1B reads the transactions before the T-LOG.
    static const std::vector<QByteArray> rac1b = [] {
        std::vector<QByteArray> names = reportsOfRac1a();
        auto tlog = std::find(names.begin(), names.end(), QByteArrayLiteral("tEcrRptSharp750TLog"));
        auto trans = std::find(names.begin(), names.end(), QByteArrayLiteral("tEcrRptSharp750Trans"));
        // Both names must be in the RAC1A list: a find that fails answers end(), which iter_swap
        // must not be given. The two are neighbours there, so the swap moves no other report.
        std::iter_swap(tlog, trans);
        return names;
    }();
    return rom == Rom::RAC1A ? rac1a : rac1b;
}

} // namespace sharp750

// --- tEcrSharp750 ------------------------------------------------------------------------------

tEcrSharp750::tEcrSharp750() = default;
tEcrSharp750::~tEcrSharp750() = default;

QString tEcrSharp750::GetModelName() const
{
    return QStringLiteral("750");
}

std::vector<const TClass*> tEcrSharp750::GetSubModels() const
{
    return {&tEcrSharp750RAC1A::StaticClass(), &tEcrSharp750RAC1B::StaticClass()};
}

std::optional<ModelChooser::Level> tEcrSharp750::SubModelLevel() const
{
    // A class with programs of its own is already a ROM version and leaves nothing to choose. The
    // test is on the registered classes, so a ROM class with none of its programs registered would
    // still ask for a ROM.
    if (!ProgramClasses().empty())
        return std::nullopt;
    return ModelChooser::Level::RomVersion;
}

QObject* tEcrSharp750::CreateCommDm(QObject* owner) const
{
    return new TdmCommSharp(owner);
}

SharpLinkRules tEcrSharp750::LinkRules() const
{
    // Only the consolidation range is set; the other rules keep the values a new SharpLinkRules
    // starts with.
    SharpLinkRules rules;
    rules.pluConsolidationRange = "000001-999999";
    return rules;
}

SharpTransfer tEcrSharp750::Transfer() const
{
    // RAC1B derives from RAC1A, so this one test gives both ROMs 392, as it would any later class
    // derived from them. Only an object outside that branch gets 244.
    const qint16 blockChars = InheritsFrom(tEcrSharp750RAC1A::StaticClass()) ? 392 : 244;
    return {.blkMaxBytes = blockChars, .ptrnStrLen = 12, .ramFlByteSz = 2, .headerBytes = 120};
}

QByteArray tEcrSharp750::GetFileAllocPrgName() const
{
    return QByteArrayLiteral("tEcrPrgSharp750FileAlloc");
}

// Lets shared Sharp code ask for a table by its role without knowing the model; the Z counter of a
// report poll is found this way through the ZCounts role. Each name has to match its entry in the
// program list letter for letter. The initialisers must follow the order in which ProgramClasses
// declares its members, or the code does not compile.
QByteArray tEcrSharp750::GetProgramClass(SharpProgram role) const
{
    static constexpr sharp::ProgramClasses kPrograms{
        .srv = "tEcrPrgSharp750Srv",
        .zCounts = "tEcrPrgSharp750ZCounts",
        .grandTotal = "tEcrPrgSharp750GTCurnt",
        .consolidatedGrandTotal = "tEcrPrgSharp750GTCnsldt",
        .inlinePreset = "tEcrPrgSharp750InlinePreset",
        .plu = "tEcrPrgSharp750PLU002",
        .dept = "tEcrPrgSharp750Dept",
        .employee = "tEcrPrgSharp750Employee",
        .server = "tEcrPrgSharp750Server",
        .functionText = "tEcrPrgSharp750FunctionText",
    };
    return kPrograms.of(role);
}

bool tEcrSharp750::BlankFractionalQuantityIsSet() const
{
    return true;
}

// --- ROM versions --------------------------------------------------------------------------------

QString tEcrSharp750RAC1A::GetRomName() const
{
    return QStringLiteral("RAC1A");
}

// A name without a registered class is left out, so the result can be shorter than the name list.
std::vector<const TClass*> tEcrSharp750RAC1A::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp750::ProgramClassNames(sharp750::Rom::RAC1A));
}

std::vector<const TClass*> tEcrSharp750RAC1A::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp750::ReportClassNames(sharp750::Rom::RAC1A));
}

QString tEcrSharp750RAC1B::GetRomName() const
{
    return QStringLiteral("RAC1B");
}

// RAC1B has to override both lists, since it would otherwise inherit those of RAC1A, with the
// server append program and the T-LOG ahead of the transactions.
std::vector<const TClass*> tEcrSharp750RAC1B::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp750::ProgramClassNames(sharp750::Rom::RAC1B));
}

std::vector<const TClass*> tEcrSharp750RAC1B::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp750::ReportClassNames(sharp750::Rom::RAC1B));
}
