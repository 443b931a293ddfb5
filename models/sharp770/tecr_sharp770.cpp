/*
 * Answers what the rest of the program asks about the 770: its name, its link module, its transfer
 * constants and the classes of its programs and reports. Two lists of class names feed
 * ProgramClasses() and ReportClasses(), which resolve them to registered classes when called.
 * Other answers name single classes by role, so a class name can stand in more than one place here
 * and has to be changed in each.
 */
#include "models/sharp770/tecr_sharp770.h"

#include "comm/link/tdm_comm_sharp.h"
#include "models/common/program_classes.h"

KV_DEFINE_OBJECT(tEcrSharp770)

namespace sharp770 {

const std::vector<QByteArray>& ProgramClassNames()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid for callers. The names are plain text: the compiler does not notice a misspelt one.
    static const std::vector<QByteArray> names{
        "tEcrPrgSharp770FileAlloc",   "tEcrPrgSharp750AutoKey",       "tEcrPrgSharp3300CondTbl",
        "tEcrPrgSharp750CurrencyTxt", "tEcrPrgSharp750DateTime",      "tEcrPrgSharp3300Dept",
        "tEcrPrgSharp3300DeptAppend", "tEcrPrgSharp750DeptGrp",       "tEcrPrgSharp770DirectKey",
        "tEcrPrgSharp770Employee",    "tEcrPrgSharp770FuncKeys",      "tEcrPrgSharp750FunctionText",
        "tEcrPrgSharp3300GLUCode",    "tEcrPrgSharp770GTCnsldt",      "tEcrPrgSharp770GTCurnt",
        "tEcrPrgSharp770Ingrdnt",     "tEcrPrgSharp750InlinePreset",  "tEcrPrgSharp770JobLocTbl",
        "tEcrPrgSharp770Keyboard",    "tEcrPrgSharp770LnkPLUTbl",     "tEcrPrgSharp750LogoText",
        "tEcrPrgSharp750Mngr",        "tEcrPrgSharp750MixandMtchTbl", "tEcrPrgSharp770PLU",
        "tEcrPrgSharp770PLUAppend",   "tEcrPrgSharp770PluCO",         "tEcrPrgSharp770PluSale",
        "tEcrPrgSharp750PLUGrp",      "tEcrPrgSharp750PLUHourlyGrp",  "tEcrPrgSharp3300PLUMenu",
        "tEcrPrgSharp770Preset",      "tEcrPrgSharp750Prntr",         "tEcrPrgSharp3300RecipeTbl",
        "tEcrPrgSharp750ScaleTbl",    "tEcrPrgSharp770Server",        "tEcrPrgSharp770ServerAppend",
        "tEcrPrgSharp770Srv",         "tEcrPrgSharp750Ssp",           "tEcrPrgSharp750TaxTbl",
        "tEcrPrgSharp770ZCounts",
    };
    return names;
}

const std::vector<QByteArray>& ReportClassNames()
{
    static const std::vector<QByteArray> names{
        "tEcrRptSharp750Daily",     "tEcrRptSharp3300Dept",       "tEcrRptSharp770DeptMrkDwn",
        "tEcrRptSharp770DrvThru",   "tEcrRptSharp770DrvThruClsd", "tEcrRptSharp770EmplSls",
        "tEcrRptSharp770EmplTim",   "tEcrRptSharp770Glu",         "tEcrRptSharp750Hourly",
        "tEcrRptSharp770HourlyGrp", "tEcrRptSharp770IngrdntStck", "tEcrRptSharp770Plu",
        "tEcrRptSharp770PluByDept", "tEcrRptSharp770Trans",       "tEcrRptSharp770TLog",
        "tEcrRptSharp770Srvr",
    };
    return names;
}

} // namespace sharp770

tEcrSharp770::tEcrSharp770() = default;
tEcrSharp770::~tEcrSharp770() = default;

QString tEcrSharp770::GetModelName() const
{
    return QStringLiteral("770");
}

std::vector<const TClass*> tEcrSharp770::GetSubModels() const
{
    return {&tEcrSharp770::StaticClass()};
}

QObject* tEcrSharp770::CreateCommDm(QObject* owner) const
{
    return new TdmCommSharp(owner);
}

std::vector<const TClass*> tEcrSharp770::ProgramClasses() const
{
    return sharp::RegisteredClasses(sharp770::ProgramClassNames());
}

std::vector<const TClass*> tEcrSharp770::ReportClasses() const
{
    return sharp::RegisteredClasses(sharp770::ReportClassNames());
}

SharpLinkRules tEcrSharp770::LinkRules() const
{
    SharpLinkRules rules;
    // Six digits with leading zeros; code 000000 lies outside the range.
    rules.pluConsolidationRange = "000001-999999";
    // "PLU By Dept" is also the name tEcrRptSharp770::ZCounterField770 compares with, so the two
    // spellings must stay equal.
    rules.pluRegisterCodeReports = {QStringLiteral("PLU"), QStringLiteral("PLU By Dept")};
    rules.serverJobReport = QStringLiteral("Server");
    return rules;
}

SharpTransfer tEcrSharp770::Transfer() const
{
    return sharp::kTransfer3300;
}

QByteArray tEcrSharp770::GetFileAllocPrgName() const
{
    // This name also heads ProgramClassNames(); rename the class in both places.
    return QByteArrayLiteral("tEcrPrgSharp770FileAlloc");
}

QByteArray tEcrSharp770::GetProgramClass(SharpProgram role) const
{
    // Each class named here is in ProgramClassNames() too, so a role leads to a program of the
    // model's own list. C++ wants designated initializers in the order the struct declares its
    // members: a role added here must keep to the order of sharp::ProgramClasses, or the code does
    // not compile.
    static constexpr sharp::ProgramClasses kPrograms{
        .srv = "tEcrPrgSharp770Srv",
        .zCounts = "tEcrPrgSharp770ZCounts",
        .grandTotal = "tEcrPrgSharp770GTCurnt",
        .consolidatedGrandTotal = "tEcrPrgSharp770GTCnsldt",
        .inlinePreset = "tEcrPrgSharp750InlinePreset",
        .plu = "tEcrPrgSharp770PLU",
        .dept = "tEcrPrgSharp3300Dept",
        .employee = "tEcrPrgSharp770Employee",
        .server = "tEcrPrgSharp770Server",
        .functionText = "tEcrPrgSharp750FunctionText",
    };
    return kPrograms.of(role);
}

