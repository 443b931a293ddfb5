// What the poll list may do with a report's polls is stated by its class: every report class of
// every registered model answers as the poll list's rules below say (a family registered later is
// judged by them too, without a table naming its classes), and other makers' classes, which no
// family registers, are known by the stems their registration states.
#include "core/model/polls/consolidation.h"
#include "core/model/polls/export_traits.h"
#include "core/model/tecr_rpt.h"
#include "models/families.h"
#include "models/sharp750/tecr_sharp750.h"
#include "tests/models/common/registered_models.h"
#include "tests/models/model_machine.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

namespace {

using PollListRules = ModelMachine<tEcrSharp750RAC1A, &registerSharpFamilies>;

using testsupport::s;

// Whether the poll list refuses to consolidate a poll of this register and report class: a
// Sharp register's checks, stock levels, clock events, customer records, resets and transaction
// log. The kinds are matched within the class names without regard to case.
bool refusedForConsolidation(const QString& ecrClass, const QString& rptClass, const QString& reportName)
{
    static const char* const kKinds[] = {
        "CustomerSales", "CustSales",   "DepartmentTransZ", "DeptTransZ", "DepartTransZ",
        "GLU",           "GLUClsd",     "PLUstk",           "PluStck",    "DrvThru",
        "DrvThruClsd",   "ClsdDrvThru", "IngrdntStck",      "EmplTim",
    };
    if (!ecrClass.contains(s("Sharp"), Qt::CaseInsensitive))
        return false;
    if (reportName.compare(s("T-Log"), Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(std::begin(kKinds), std::end(kKinds),
                       [&](const char* kind) { return rptClass.contains(s(kind), Qt::CaseInsensitive); });
}

// Whether the poll list refuses to preview a poll of this register and report class: a Sharp
// register's department and transaction resets, matched without regard to case.
bool refusedForPreview(const QString& ecrClass, const QString& rptClass)
{
    return ecrClass.contains(s("Sharp"), Qt::CaseInsensitive) &&
           (rptClass.contains(s("DepartmentTransZ"), Qt::CaseInsensitive) ||
            rptClass.contains(s("DeptTransZ"), Qt::CaseInsensitive));
}

// Report classes a family registers that no model offers now; polls of them may be stored.
const std::set<std::string> kOfferedByNoModel{"tEcrRptSharp520Glu", "tEcrRptSharp520GluClsd",
                                              "tEcrRptSharp770GluClsd", "tEcrRptSharp770PluStck"};

// Each model's reports as the poll list finds them: the consolidation and the preview refused by
// the rules above (a poll's register class is its model's; a Sharp register's for a class no
// model offers), a key capture log copied as it is, not summed. Whatever a class states, the poll
// list takes it from the class: no other maker's stem claims a family's report.
TEST_F(PollListRules, EveryModelsReportsStateWhatThePollListMayDo)
{
    modeltest::forEveryClass(
        modeltest::ClassLists::Reports, {&kOfferedByNoModel},
        [](const TObject& object, const char* where) {
            const auto& report = *static_cast<const tEcrRpt*>(&object);
            const QString rptClass = QString::fromLatin1(report.ClassName());
            const std::string name = rptClass.toStdString();
            const QString ecrClass = std::string(where) == "registered" ? s("tEcrSharp") : s(where);
            EXPECT_EQ(report.Consolidates(), !refusedForConsolidation(ecrClass, rptClass, report.RptName()))
                << where << ": " << name << " \"" << report.RptName().toStdString() << "\"";
            EXPECT_EQ(report.Previewable(), !refusedForPreview(ecrClass, rptClass)) << where << ": " << name;
            EXPECT_EQ(report.ConsolidatesByCopy(), rptClass.contains(s("KeyCapture")))
                << where << ": " << name;
            EXPECT_FALSE(IsUnconsolidatedStem(ecrClass, rptClass)) << where << ": " << name;
        });
}

struct OtherMakersCase
{
    const char* ecrClass;
    const char* rptClass;
    bool unconsolidated;
};

class OtherMakersStems : public ::testing::TestWithParam<OtherMakersCase>
{
protected:
    static void SetUpTestSuite() { registerSharpFamilies(); }
};

TEST_P(OtherMakersStems, AReportClassNoFamilyRegistersIsKnownByItsMakersStems)
{
    const OtherMakersCase& c = GetParam();
    EXPECT_EQ(IsUnconsolidatedStem(s(c.ecrClass), s(c.rptClass)), c.unconsolidated)
        << c.ecrClass << " " << c.rptClass;
}

INSTANTIATE_TEST_SUITE_P(
    Stems, OtherMakersStems,
    ::testing::Values(
        // Whole names, without regard to case; a longer name is another report.
        OtherMakersCase{"tEcrCRS3000", "tEcrRptCrs3000Ej", true},
        OtherMakersCase{"tEcrCRS3000", "TECRRPTCRS3000EJ", true},
        OtherMakersCase{"tEcrCRS3000", "tEcrRptCrs3000EjPlus", false},
        OtherMakersCase{"tEcrCRS3000", "tEcrRptCrs3000ClkPnchs", true},
        OtherMakersCase{"tEcrSam4s", "tEcrRptSam1000PrdMixGrp", true},
        // Parts of names, on the maker's register classes only.
        OtherMakersCase{"tEcrCRS3000", "tEcrRptCrs3000OpnOrdTrkA", true},
        OtherMakersCase{"tEcrSam4s", "tEcrRptSamOpnTbl", true},
        OtherMakersCase{"tEcrTecMa1650", "tEcrRptTecInDrawer", true},
        OtherMakersCase{"tEcrTecMa1650", "tEcrRptTecClkWklyX", true},
        OtherMakersCase{"tEcrTecMa1650", "tEcrRptSamOpnTbl", false},
        OtherMakersCase{"tEcrTecMa1650", "tEcrRptTecPLU", false},
        // A register class of no maker listed, and a Sharp report's name, decide nothing; the
        // Tec stem is matched with its case, so every "tEcr" class does not hold it.
        OtherMakersCase{"NIL", "tEcrRptTecInDrawer", false},
        OtherMakersCase{"tEcrSharp600", "tEcrRptSharp999CustSls", false},
        OtherMakersCase{"tEcrSharp600", "tEcrRptSharp999InDrawer", false}));

TEST(SixPartFinancialReport, ItsPartsAreKnownByTheirStemsAndNames)
{
    registerSharpFamilies();
    EXPECT_EQ(pollexport::SixPartFinancialPartNames(),
              (QStringList{s("Financial"), s("Sales"), s("Receipts"), s("Memo"), s("System Balancing"),
                           s("Table Service")}));
    for (const char* first : {"tEcrRptCrs3000Financial", "tecrrptcrs3000fncl"})
        EXPECT_TRUE(pollexport::IsSixPartFinancialFirstPart(s(first))) << first;
    EXPECT_FALSE(pollexport::IsSixPartFinancialFirstPart(s("tEcrRptCrs3000Sales")));

    struct Later
    {
        const char* rptClass;
        const char* reportName;
        bool later;    // goes only with its first part
        bool filtered; // hidden by the poll list's filter of the parts
    };
    const Later cases[] = {
        {"tEcrRptCrs3000Memo", "Memo", true, true},
        {"tEcrRptCrs3000Rcpts", "Receipts", true, true},
        {"tEcrRptCrs3000SysBal", "System Balancing", true, true},
        {"tEcrRptCrs3000TblSrvc", "Table Service", true, true},
        // The sales part's stem is the sales-and-labour report's too: the filter knows the part
        // by its name.
        {"tEcrRptCrs3000Sales", "Sales", true, true},
        {"tEcrRptCrs3000SalesLabor", "Sales Labor", false, false},
        {"tEcrRptCrs3000SalesX", "Other", true, false},
        {"tEcrRptTestDept", "Sales", false, true},
        {"tEcrRptCrs3000Fncl", "Financial", false, false},
    };
    for (const Later& c : cases) {
        EXPECT_EQ(pollexport::IsSixPartFinancialLaterPart(s(c.rptClass)), c.later) << c.rptClass;
        EXPECT_EQ(pollexport::IsFilteredSixPartFinancialPart(s(c.rptClass), s(c.reportName)), c.filtered)
            << c.rptClass << " " << c.reportName;
    }
}

} // namespace
