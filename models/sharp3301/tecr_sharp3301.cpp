/*
 * Defines the 3301 model and its two ROM versions: their table and report classes, transfer
 * constants, link rules and keyboard send chain. The class-name lists near the top feed
 * ProgramClasses() and ReportClasses(), which choose the list of their ROM and have
 * RegisteredClasses turn the names into classes. The RBE1E lists are written out, and the RBE2E
 * lists are copies with four names replaced. The base model answers with the RBE1E lists, so only
 * the RBE2E class overrides those methods.
 */
#include "models/sharp3301/tecr_sharp3301.h"

#include "comm/link/tdm_comm_sharp.h"
#include "models/common/program_classes.h"

#include <algorithm>
#include <utility>

KV_DEFINE_OBJECT(tEcrSharp3301)
KV_DEFINE_OBJECT(tEcrSharp3301_1E)
KV_DEFINE_OBJECT(tEcrSharp3301_2E)

namespace sharp3301 {

namespace {

// The names are plain strings, so a misspelt one still compiles; its class is then missing from
// the model's list, just like a class that is not registered.
std::vector<QByteArray> programsOf1E()
{
    return {
        "tEcrPrgSharp3301AttributeTbl", "tEcrPrgSharp3301AutoKey",      "tEcrPrgSharp3301ComboMealTbl",
        "tEcrPrgSharp3301CondTbl",      "tEcrPrgSharp3301CurrencyTxt",  "tEcrPrgSharp3301DateTime",
        "tEcrPrgSharp3301Dept",         "tEcrPrgSharp3301DeptAppend",   "tEcrPrgSharp3301DeptCO",
        "tEcrPrgSharp3301DeptGrp",      "tEcrPrgSharp3301DirectKey",    "tEcrPrgSharp3301Employee",
        "tEcrPrgSharp3301FileAlloc",    "tEcrPrgSharp3301FuncKeys",     "tEcrPrgSharp3301FunctionText",
        "tEcrPrgSharp3301GLUCode",      "tEcrPrgSharp3301GTCnsldt",     "tEcrPrgSharp3301GTCurnt",
        "tEcrPrgSharp3301Ingrdnt",      "tEcrPrgSharp3301InlinePreset", "tEcrPrgSharp3301JobLocTbl",
        "tEcrPrgSharp3301Keyboard",     "tEcrPrgSharp3301KeySizeTable", "tEcrPrgSharp3301LnkPLUTbl",
        "tEcrPrgSharp3301LogoText",     "tEcrPrgSharp3301Mngr",         "tEcrPrgSharp3301MixandMtchTbl",
        "tEcrPrgSharp3301PLU",          "tEcrPrgSharp3301PluAppend",    "tEcrPrgSharp3301PluCO",
        "tEcrPrgSharp3301PLUSale",      "tEcrPrgSharp3301PLUGrp",       "tEcrPrgSharp3301PLUHourlyGrp",
        "tEcrPrgSharp3301PLUMenu",      "tEcrPrgSharp3301Preset",       "tEcrPrgSharp3301Prntr",
        "tEcrPrgSharp3301RecipeTbl",    "tEcrPrgSharp3301ScaleTbl",     "tEcrPrgSharp3301SecretCode",
        "tEcrPrgSharp3301Server",       "tEcrPrgSharp3301ServerAppend", "tEcrPrgSharp3301Srv",
        "tEcrPrgSharp3301Ssp",          "tEcrPrgSharp3301ZCounts",
    };
}

std::vector<QByteArray> reportsOf1E()
{
    return {
        "tEcrRptSharp3301Daily",    "tEcrRptSharp3301Dept",      "tEcrRptSharp3301DeptMrkDwn",
        "tEcrRptSharp3301DrvThru",  "tEcrRptSharp3301DrvThruClsd", "tEcrRptSharp3301EmplSls",
        "tEcrRptSharp3301EmplTim",  "tEcrRptSharp3301Glu",       "tEcrRptSharp3301GluClsd",
        "tEcrRptSharp3301Hourly",   "tEcrRptSharp3301HourlyGrp", "tEcrRptSharp3301IngrdntStck",
        "tEcrRptSharp3301Plu",      "tEcrRptSharp3301PluByDept", "tEcrRptSharp3301PluStck",
        "tEcrRptSharp3301TLog",     "tEcrRptSharp3301Trans",     "tEcrRptSharp3301Srvr",
    };
}

// RBE2E lists the RBE1E classes with these in their places.
std::vector<QByteArray> substituted(std::vector<QByteArray> names,
                                    std::initializer_list<std::pair<const char*, const char*>> substitutions)
{
    // Whole names are compared, so replacing "tEcrPrgSharp3301PLU" leaves
    // "tEcrPrgSharp3301PLUSale" and "tEcrPrgSharp3301PLUGrp" alone. Each new name takes the
    // position of the old one, which keeps the order of the list. A name that is not found changes
    // nothing.
    for (const auto& [from, to] : substitutions)
        std::replace(names.begin(), names.end(), QByteArray(from), QByteArray(to));
    return names;
}

} // namespace

const std::vector<QByteArray>& ProgramClassNames(Rom rom)
{
    // Both lists are static because callers receive a reference to them.
    static const std::vector<QByteArray> rbe1e = programsOf1E();
    static const std::vector<QByteArray> rbe2e =
        substituted(programsOf1E(), {{"tEcrPrgSharp3301LnkPLUTbl", "tEcrPrgSharp3301LnkPLUTbl2E"},
                                     {"tEcrPrgSharp3301PLU", "tEcrPrgSharp3301PLU2E"}});
    // Every value other than RBE1E gets the RBE2E list, so a further ROM version would need a
    // branch of its own here and in ReportClassNames().
    return rom == Rom::RBE1E ? rbe1e : rbe2e;
}

const std::vector<QByteArray>& ReportClassNames(Rom rom)
{
    static const std::vector<QByteArray> rbe1e = reportsOf1E();
    // Two of the eighteen reports differ between the ROMs. "tEcrRptSharp3301PluStck" stays shared,
    // although its name begins like a replaced one.
    static const std::vector<QByteArray> rbe2e =
        substituted(reportsOf1E(), {{"tEcrRptSharp3301Plu", "tEcrRptSharp3301Plu2E"},
                                    {"tEcrRptSharp3301PluByDept", "tEcrRptSharp3301PluByDept2E"}});
    return rom == Rom::RBE1E ? rbe1e : rbe2e;
}

} // namespace sharp3301

namespace {

// The keyboard send chain: the keyboard, attributes, combo meals, departments, PLU append.
constexpr sharp::ChainLink kKeyboardChain[] = {
    {"tEcrPrgSharp3301Keyboard", 0},
    {"tEcrPrgSharp3301AttributeTbl", 1},
    {"tEcrPrgSharp3301ComboMealTbl", 2},
    {"tEcrPrgSharp3301DeptAppend", 3},
    {"tEcrPrgSharp3301PluAppend", 4},
    {"tEcrPrgSharp3301PluCO", 4},
};

} // namespace

// --- tEcrSharp3301 -------------------------------------------------------------------------------

tEcrSharp3301::tEcrSharp3301() : KeyboardSendChain(kKeyboardChain) {}
tEcrSharp3301::~tEcrSharp3301() = default;

QString tEcrSharp3301::GetModelName() const
{
    return QStringLiteral("3301");
}

std::vector<const TClass*> tEcrSharp3301::GetSubModels() const
{
    return {&tEcrSharp3301_1E::StaticClass(), &tEcrSharp3301_2E::StaticClass()};
}

std::optional<ModelChooser::Level> tEcrSharp3301::SubModelLevel() const
{
    // The bare class is a complete RBE1E machine when read back, but choosing it offers both ROM
    // versions: otherwise no RBE2E machine could ever be made.
    if (&ClassType() == &tEcrSharp3301::StaticClass())
        return ModelChooser::Level::RomVersion;
    // Reached by the two ROM classes, which inherit this method: ClassType() gives the class of
    // the object itself, so they fail the comparison above without needing an override.
    return std::nullopt;
}

QObject* tEcrSharp3301::CreateCommDm(QObject* owner) const
{
    return new TdmCommSharp(owner);
}

QString tEcrSharp3301::GetDefaultRomId() const
{
    // Has to agree with tEcrSharp3301_1E::GetRomName() and with the lists this class answers,
    // which are those of RBE1E.
    return QStringLiteral("RBE1E");
}

std::vector<const TClass*> tEcrSharp3301::ProgramClasses() const
{
    // tEcrSharp3301_1E inherits this list. The result holds registered classes only, so it can be
    // shorter than the list of names, and registration has to come first.
    return sharp::RegisteredClasses(sharp3301::ProgramClassNames(sharp3301::Rom::RBE1E));
}

std::vector<const TClass*> tEcrSharp3301::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp3301::ReportClassNames(sharp3301::Rom::RBE1E));
}

SharpLinkRules tEcrSharp3301::LinkRules() const
{
    // The 3301 reads its employees' sales from the master alone.
    SharpLinkRules rules;
    // The entry is the report's name, not its class name as in the lists above. The other rules
    // keep the defaults of SharpLinkRules.
    rules.masterOnlyReports = {QStringLiteral("Employee Sales")};
    return rules;
}

SharpTransfer tEcrSharp3301::Transfer() const
{
    return sharp::kTransfer3300;
}

QByteArray tEcrSharp3301::GetFileAllocPrgName() const
{
    // The same name stands in programsOf1E() and is not among the substitutions, so it holds for
    // both ROM versions.
    return QByteArrayLiteral("tEcrPrgSharp3301FileAlloc");
}

QByteArray tEcrSharp3301::GetProgramClass(SharpProgram role) const
{
    // Designated initializers must follow the order in which sharp::ProgramClasses declares its
    // members, so a new role goes in at its declared place and not simply at the end. A role left
    // out keeps the default of its member.
    static constexpr sharp::ProgramClasses kPrograms{
        .srv = "tEcrPrgSharp3301Srv",
        .zCounts = "tEcrPrgSharp3301ZCounts",
        .grandTotal = "tEcrPrgSharp3301GTCurnt",
        .consolidatedGrandTotal = "tEcrPrgSharp3301GTCnsldt",
        .inlinePreset = "tEcrPrgSharp3301InlinePreset",
        .plu = "tEcrPrgSharp3301PLU",
        .dept = "tEcrPrgSharp3301Dept",
        .employee = "tEcrPrgSharp3301Employee",
        .server = "tEcrPrgSharp3301Server",
        .functionText = "tEcrPrgSharp3301FunctionText",
    };
    return kPrograms.of(role);
}

// --- ROM versions --------------------------------------------------------------------------------

QString tEcrSharp3301_1E::GetRomName() const
{
    return QStringLiteral("RBE1E");
}

QString tEcrSharp3301_2E::GetRomName() const
{
    return QStringLiteral("RBE2E");
}

std::vector<const TClass*> tEcrSharp3301_2E::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp3301::ProgramClassNames(sharp3301::Rom::RBE2E));
}

std::vector<const TClass*> tEcrSharp3301_2E::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp3301::ReportClassNames(sharp3301::Rom::RBE2E));
}
