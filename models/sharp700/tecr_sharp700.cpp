/*
 * Describes the 700 to the model framework as a set of changes to the 600: a name, a job tail, two
 * ROM sub-models and an ordered program list for each ROM. The lists start as class names in
 * programsOf1F(), and programsOf3B() edits a copy of them. ProgramClassNames() keeps both, and
 * ProgramClasses() turns the names into registered classes. The RAV3B class takes its other
 * differences from the Rav3b helpers, while a plain 700 object and the 1F class share the first
 * list.
 */
#include "models/sharp700/tecr_sharp700.h"

#include "models/common/program_classes.h"

#include <algorithm>

KV_DEFINE_OBJECT(tEcrSharp700)
KV_DEFINE_OBJECT(tEcrSharp700_1F)
KV_DEFINE_OBJECT(tEcrSharp700_3B)

namespace sharp700 {

namespace {

// The base for both ROMs. programsOf3B() inserts by position and finds entries by exact spelling,
// so moving or renaming one here can change the RAV3B's list too.
std::vector<QByteArray> programsOf1F()
{
    return {
        "tEcrPrgSharp600FileAlloc",     "tEcrPrgSharp600AutoKey",
        "tEcrPrgSharp600CaptureJob",    "tEcrPrgSharp600CaptureKey",
        "tEcrPrgSharp600Customer",      "tEcrPrgSharp600CustomerSls",
        "tEcrPrgSharp600ComboMealTbl",  "tEcrPrgSharp600CondTbl",
        "tEcrPrgSharp750CurrencyTxt",   "tEcrPrgSharp600CustomerMaintDL",
        "tEcrPrgSharp750DateTime",      "tEcrPrgSharp600Dept",
        "tEcrPrgSharp600DeptAppend",    "tEcrPrgSharp600DeptCO",
        "tEcrPrgSharp750DeptGrp",       "tEcrPrgSharp600DirectKey",
        "tEcrPrgSharp600DynUpc",        "tEcrPrgSharp600DynUPCSale",
        "tEcrPrgSharp600FuncKeys",      "tEcrPrgSharp750FunctionText",
        "tEcrPrgSharp600GLUCode",       "tEcrPrgSharp600GraphicLogo1",
        "tEcrPrgSharp600GraphicLogo2",  "tEcrPrgSharp600GTCurnt",
        "tEcrPrgSharp600GTCnsldt",      "tEcrPrgSharp600InlinePreset",
        "tEcrPrgSharp600KPMessage",     "tEcrPrgSharp700Keyboard",
        "tEcrPrgSharp600LnkPLUTbl",     "tEcrPrgSharp600LogoText",
        "tEcrPrgSharp600MixandMtchTbl", "tEcrPrgSharp600Negative",
        "tEcrPrgSharp600PLU",           "tEcrPrgSharp600PLUAppend",
        "tEcrPrgSharp600PluCO",         "tEcrPrgSharp750PLUGrp",
        "tEcrPrgSharp600PLUMenu",       "tEcrPrgSharp600PluSale",
        "tEcrPrgSharp600Positive",      "tEcrPrgSharp600Preset",
        "tEcrPrgSharp600ScaleTbl",      "tEcrPrgSharp600Server",
        "tEcrPrgSharp600Ssp",           "tEcrPrgSharp600Srv",
        "tEcrPrgSharp600TaxQuantity",   "tEcrPrgSharp600TaxTbl",
        "tEcrPrgSharp600VPText",        "tEcrPrgSharp600ZCounts",
    };
}

void replaceName(std::vector<QByteArray>& names, const QByteArray& from, const QByteArray& to)
{
    // Whole names are compared, so replacing "tEcrPrgSharp600Dept" leaves
    // "tEcrPrgSharp600DeptAppend" alone, and the new name keeps the old one's place. A name the
    // list lacks changes nothing and raises no error.
    std::replace(names.begin(), names.end(), from, to);
}

// The RAV3B's: the customer maintenance send seventh, its own departments and system parameters,
// no graphic logos.
std::vector<QByteArray> programsOf3B()
{
    std::vector<QByteArray> names = programsOf1F();
    const QByteArray maintenance = "tEcrPrgSharp600CustomerMaintDL";
    // The name has to be in the base list: otherwise find() gives end(), which erase() must not be
    // handed.
    names.erase(std::find(names.begin(), names.end(), maintenance));
    // The entry moves from index 9 to index 6, between CustomerSls and ComboMealTbl. It stood
    // behind that point, so erasing it first shifts none of the six names ahead of it.
    names.insert(names.begin() + 6, maintenance);
    replaceName(names, "tEcrPrgSharp600Dept", "tEcrPrgSharp600Dept3B");
    replaceName(names, "tEcrPrgSharp600Srv", "tEkfQpsCxrsl732Jdu9I");
    std::erase(names, QByteArray("tEcrPrgSharp600GraphicLogo1"));
    std::erase(names, QByteArray("tEcrPrgSharp600GraphicLogo2"));
    return names;
}

} // namespace

const std::vector<QByteArray>& ProgramClassNames(Rom rom)
{
    // Both lists are built on the first call and kept, so the returned reference stays valid for
    // later use.
    static const std::vector<QByteArray> ras1f = programsOf1F();
    static const std::vector<QByteArray> rav3b = programsOf3B();
    return rom == Rom::RAV3B ? rav3b : ras1f;
}

} // namespace sharp700

// --- tEcrSharp700 --------------------------------------------------------------------------------

QString tEcrSharp700::GetModelName() const
{
    return QStringLiteral("700");
}

SharpLinkRules tEcrSharp700::LinkRules() const
{
    // Starts from the 600's rules and replaces the tail alone, so a change to the 600's link
    // reaches the 700 as well.
    SharpLinkRules rules = tEcrSharp600::LinkRules();
    rules.jobTail = "08";
    return rules;
}

std::vector<const TClass*> tEcrSharp700::GetSubModels() const
{
    return {&tEcrSharp700_1F::StaticClass(), &tEcrSharp700_3B::StaticClass()};
}

std::vector<const TClass*> tEcrSharp700::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp700::ProgramClassNames(sharp700::Rom::RAS1F));
}

// --- ROM versions --------------------------------------------------------------------------------

std::optional<ModelChooser::Level> tEcrSharp700_1F::SubModelLevel() const
{
    return std::nullopt;
}

QString tEcrSharp700_3B::GetRomName() const
{
    return QStringLiteral("RAV3B");
}

std::optional<ModelChooser::Level> tEcrSharp700_3B::SubModelLevel() const
{
    return std::nullopt;
}

std::vector<const TClass*> tEcrSharp700_3B::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp700::ProgramClassNames(sharp700::Rom::RAV3B));
}

QByteArray tEcrSharp700_3B::GetProgramClass(SharpProgram role) const
{
    // The base version is called by its qualified name, since a plain virtual call would come back
    // here. Its answer goes to the helper along with the role.
    return Rav3bProgramClass(role, tEcrSharp700::GetProgramClass(role));
}

SharpInLineFields tEcrSharp700_3B::GetInLineFields() const
{
    return Rav3bInLineFields();
}

GroupPrgFields tEcrSharp700_3B::GetGroupPrgFields() const
{
    return Rav3bGroupPrgFields();
}
