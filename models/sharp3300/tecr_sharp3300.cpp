/*
 * Describes the 3300 to the rest of the program: its ROM versions, its link and transfer
 * constants, and the program and report classes each ROM offers. The lists are written once for
 * Ver.2.A as class names; the Ver.1 lists are derived from them, and the ROM classes turn names
 * into registered classes when asked. The model class also hands its keyboard chain to
 * KeyboardSendChain, where programs that can stand for the same step share a number, such as 3 for
 * the three department programs.
 */
#include "models/sharp3300/tecr_sharp3300.h"

#include "comm/link/tdm_comm_sharp.h"
#include "models/common/program_classes.h"

#include <algorithm>

KV_DEFINE_OBJECT(tEcrSharp3300)
KV_DEFINE_OBJECT(tEcrSharp33001E)
KV_DEFINE_OBJECT(tEcrSharp33001F)
KV_DEFINE_OBJECT(tEcrSharp33002A)

namespace sharp3300 {

namespace {

// The Ver.2.A program list; Ver.1.E and Ver.1.F list the same without the three programs of
// kVer2AOnlyPrograms.
std::vector<QByteArray> programsOf2A()
{
    // The order written here is the order of every ROM's list, because the Ver.1 lists are made by
    // removing names from this one. A program added here therefore appears in all three versions
    // unless it is also named among the exclusions in ProgramClassNames.
    return {
        "tEcrPrgSharp3300AttributeTbl", "tEcrPrgSharp3300AutoKey",      "tEcrPrgSharp3300ComboMealTbl",
        "tEcrPrgSharp3300CondTbl",      "tEcrPrgSharp750CurrencyTxt",   "tEcrPrgSharp750DateTime",
        "tEcrPrgSharp3300Dept",         "tEcrPrgSharp3300DeptAppend",   "tEcrPrgSharp3300DeptCO",
        "tEcrPrgSharp750DeptGrp",       "tEcrPrgSharp3300DirectKey",    "tEcrPrgSharp3300Employee",
        "tEcrPrgSharp3300FileAlloc",    "tEcrPrgSharp3300FuncKeys",     "tEcrPrgSharp750FunctionText",
        "tEcrPrgSharp3300GLUCode",      "tEcrPrgSharp750GTCnsldt",      "tEcrPrgSharp750GTCurnt",
        "tEcrPrgSharp750Ingrdnt",       "tEcrPrgSharp750InlinePreset",  "tEcrPrgSharp750JobLocTbl",
        "tEcrPrgSharp3300Keyboard",     "tEcrPrgSharp3300KeySizeTable", "tEcrPrgSharp750LnkPLUTbl",
        "tEcrPrgSharp750LogoText",      "tEcrPrgSharp750Mngr",          "tEcrPrgSharp750MixandMtchTbl",
        "tEcrPrgSharp3300PLU",          "tEcrPrgSharp3300PluAppend",    "tEosUgoBkttv8972DodEZ",
        "tEcrPrgSharp3300PLUSale",      "tEcrPrgSharp750PLUGrp",        "tEcrPrgSharp750PLUHourlyGrp",
        "tEcrPrgSharp3300PLUMenu",      "tEcrPrgSharp3300Preset",       "tEcrPrgSharp750Prntr",
        "tEcrPrgSharp3300RecipeTbl",    "tEcrPrgSharp750ScaleTbl",      "tEcrPrgSharp3300SecretCode",
        "tEcrPrgSharp750Server",        "tEcrPrgSharp750ServerAppend",  "tEcrPrgSharp3300Srv",
        "tEcrPrgSharp750Ssp",           "tEcrPrgSharp750ZCounts",
    };
}

std::vector<QByteArray> reportsOf2A()
{
    return {
        "tEcrRptSharp750Daily",   "tEcrRptSharp3300Dept",     "tEcrRptSharp750DeptMrkDwn",
        "tEcrRptSharp3300DrvThru", "tEcrRptSharp750DrvThruClsd", "tEcrRptSharp3300EmplSls",
        "tEcrRptSharp3300EmplTim", "tEcrRptSharp750Glu",       "tEcrRptSharp750GluClsd",
        "tEcrRptSharp750Hourly",   "tEcrRptSharp750HourlyGrp", "tEcrRptSharp750IngrdntStck",
        "tEcrRptSharp3300Plu",     "tEcrRptSharp3300PluByDept", "tEcrRptSharp3300PluStck",
        "tEcrRptSharp750TLog",     "tEcrRptSharp3300Trans",    "tEcrRptSharp750Srvr",
    };
}

// What Ver.2.A adds to the lists of Ver.1.E and Ver.1.F.
std::vector<QByteArray> without2AOnly(std::vector<QByteArray> names, std::initializer_list<const char*> only2A)
{
    // Removal is by exact name and keeps the order of what remains. A name that matches nothing is
    // passed over silently, so a class renamed in the full list must be renamed in the exclusions
    // too, or Ver.1 would start to offer it.
    for (const char* name : only2A)
        std::erase(names, QByteArray(name));
    return names;
}

} // namespace

const std::vector<QByteArray>& ProgramClassNames(Rom rom)
{
    static const std::vector<QByteArray> ver2A = programsOf2A();
    // Ver.1.E and Ver.1.F share this one list: 44 programs less 3 leaves 41. Both vectors are
    // built once and live until the program ends, so callers may keep the returned reference.
    static const std::vector<QByteArray> ver1 = without2AOnly(
        programsOf2A(), {"tEcrPrgSharp3300DeptCO", "tEosUgoBkttv8972DodEZ", "tEcrPrgSharp3300SecretCode"});
    return rom == Rom::Ver2A ? ver2A : ver1;
}

const std::vector<QByteArray>& ReportClassNames(Rom rom)
{
    static const std::vector<QByteArray> ver2A = reportsOf2A();
    // The same derivation for reports: 18 less the one by department leaves 17.
    static const std::vector<QByteArray> ver1 = without2AOnly(reportsOf2A(), {"tEcrRptSharp3300PluByDept"});
    return rom == Rom::Ver2A ? ver2A : ver1;
}

} // namespace sharp3300

namespace {

// The keyboard send chain: the keyboard, attributes, combo meals, departments, PLU append.
constexpr sharp::ChainLink kKeyboardChain[] = {
    {"tEcrPrgSharp3300Keyboard", 0},
    {"tEcrPrgSharp3300AttributeTbl", 1},
    {"tEcrPrgSharp3300ComboMealTbl", 2},
    {"tEcrPrgSharp3300DeptAppend", 3},
    {"tEcrPrgSharp3300Dept", 3},
    {"tEcrPrgSharp3300DeptCO", 3},
    {"tEcrPrgSharp3300PluAppend", 4},
    {"tEosUgoBkttv8972DodEZ", 4},
};

} // namespace

// --- tEcrSharp3300 -------------------------------------------------------------------------------

tEcrSharp3300::tEcrSharp3300() : KeyboardSendChain(kKeyboardChain) {}
tEcrSharp3300::~tEcrSharp3300() = default;

QString tEcrSharp3300::GetModelName() const
{
    return QStringLiteral("3300");
}

std::vector<const TClass*> tEcrSharp3300::GetSubModels() const
{
    return {&tEcrSharp33001E::StaticClass(), &tEcrSharp33001F::StaticClass(), &tEcrSharp33002A::StaticClass()};
}

std::optional<ModelChooser::Level> tEcrSharp3300::SubModelLevel() const
{
    // A class with programs is already a ROM version and has no further level to choose; an empty
    // list marks the model itself, which asks for the ROM. The ROM lists hold registered classes
    // only, so this answer is meaningful only after registration has run.
    if (!ProgramClasses().empty())
        return std::nullopt;
    return ModelChooser::Level::RomVersion;
}

QObject* tEcrSharp3300::CreateCommDm(QObject* owner) const
{
    return new TdmCommSharp(owner);
}

QString tEcrSharp3300::GetDefaultRomId() const
{
    // This is the short id, not the "Ver.2.A" that GetRomName returns; the two strings do not
    // compare equal.
    return QStringLiteral("2A");
}

SharpTransfer tEcrSharp3300::Transfer() const
{
    return sharp::kTransfer3300;
}

QByteArray tEcrSharp3300::GetFileAllocPrgName() const
{
    return QByteArrayLiteral("tEcrPrgSharp3300FileAlloc");
}

QByteArray tEcrSharp3300::GetProgramClass(SharpProgram role) const
{
    // Maps each role to a class, some of them the 750's own where the 3300 has no separate one.
    // All ten names are in the lists of all three ROMs, so one table serves them all; a
    // Ver.2.A-only program placed here would give the Ver.1 machines a class they do not list.
    static constexpr sharp::ProgramClasses kPrograms{
        .srv = "tEcrPrgSharp3300Srv",
        .zCounts = "tEcrPrgSharp750ZCounts",
        .grandTotal = "tEcrPrgSharp750GTCurnt",
        .consolidatedGrandTotal = "tEcrPrgSharp750GTCnsldt",
        .inlinePreset = "tEcrPrgSharp750InlinePreset",
        .plu = "tEcrPrgSharp3300PLU",
        .dept = "tEcrPrgSharp3300Dept",
        .employee = "tEcrPrgSharp3300Employee",
        .server = "tEcrPrgSharp750Server",
        .functionText = "tEcrPrgSharp750FunctionText",
    };
    return kPrograms.of(role);
}

// --- ROM versions --------------------------------------------------------------------------------

QString tEcrSharp33001E::GetRomName() const
{
    return QStringLiteral("Ver.1.E");
}

std::vector<const TClass*> tEcrSharp33001E::ProgramClasses() const
{
    // Names are resolved on each call rather than cached, so a class registered after an earlier
    // call is still picked up by the next one.
    return sharp::RegisteredClasses(sharp3300::ProgramClassNames(sharp3300::Rom::Ver1E));
}

std::vector<const TClass*> tEcrSharp33001E::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp3300::ReportClassNames(sharp3300::Rom::Ver1E));
}

QString tEcrSharp33001F::GetRomName() const
{
    return QStringLiteral("Ver.1.F");
}

std::vector<const TClass*> tEcrSharp33001F::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp3300::ProgramClassNames(sharp3300::Rom::Ver1F));
}

std::vector<const TClass*> tEcrSharp33001F::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp3300::ReportClassNames(sharp3300::Rom::Ver1F));
}

QString tEcrSharp33002A::GetRomName() const
{
    return QStringLiteral("Ver.2.A");
}

std::vector<const TClass*> tEcrSharp33002A::ProgramClasses() const
{
    // This class inherits from Ver.1.F, so without its own overrides it would offer the shorter
    // lists, lacking the changes-only programs, the secret codes and the PLU report by department.
    return sharp::RegisteredClasses(sharp3300::ProgramClassNames(sharp3300::Rom::Ver2A));
}

std::vector<const TClass*> tEcrSharp33002A::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp3300::ReportClassNames(sharp3300::Rom::Ver2A));
}
