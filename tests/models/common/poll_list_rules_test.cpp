// What the poll list may do with a report's polls is stated by its class: every report class of
// every registered model answers as the tables below say, and other makers' classes, which no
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

#include <set>
#include <string>

namespace {

using PollListRules = ModelMachine<tEcrSharp750RAC1A, &registerSharpFamilies>;

using testsupport::s;

// The report classes whose polls are never consolidated: checks (drive-thru and GLU), stock
// levels, clock events, customer records, and the department and transaction resets.
const std::set<std::string> kUnconsolidated{
    "tEcrRptSharp3300DrvThru",
    "tEcrRptSharp3300EmplTim",
    "tEcrRptSharp3300PluStck",
    "tEcrRptSharp3301DrvThru",
    "tEcrRptSharp3301DrvThruClsd",
    "tEcrRptSharp3301EmplTim",
    "tEcrRptSharp3301Glu",
    "tEcrRptSharp3301GluClsd",
    "tEcrRptSharp3301IngrdntStck",
    "tEcrRptSharp3301PluStck",
    "tEcrRptSharp410DepartmentTransZ",
    "tEcrRptSharp420DepartmentTransZ",
    "tEcrRptSharp450DepartmentTransZ",
    "tEcrRptSharp520DepartmentTransZ",
    "tEcrRptSharp520Glu",
    "tEcrRptSharp520GluClsd",
    "tEcrRptSharp520PluStck",
    "tEcrRptSharp550DeptTransZ",
    "tEcrRptSharp600CustSales",
    "tEcrRptSharp600CustSales1",
    "tEcrRptSharp600Glu",
    "tEcrRptSharp600GluClsd",
    "tEcrRptSharp600PluStck",
    "tEcrRptSharp750DrvThru",
    "tEcrRptSharp750DrvThruClsd",
    "tEcrRptSharp750EmplTim",
    "tEcrRptSharp750Glu",
    "tEcrRptSharp750GluClsd",
    "tEcrRptSharp750IngrdntStck",
    "tEcrRptSharp750PluStck",
    "tEcrRptSharp770DrvThru",
    "tEcrRptSharp770DrvThruClsd",
    "tEcrRptSharp770EmplTim",
    "tEcrRptSharp770Glu",
    "tEcrRptSharp770GluClsd",
    "tEcrRptSharp770IngrdntStck",
    "tEcrRptSharp770PluStck",
};

// The report classes whose polls are never previewed: the department and transaction resets.
const std::set<std::string> kNotPreviewed{
    "tEcrRptSharp410DepartmentTransZ", "tEcrRptSharp420DepartmentTransZ", "tEcrRptSharp450DepartmentTransZ",
    "tEcrRptSharp520DepartmentTransZ", "tEcrRptSharp550DeptTransZ",
};

// The report classes whose polls a consolidation copies as they are: the key capture log.
const std::set<std::string> kCopiedWhole{"tEcrRptSharp600KeyCapture"};

void expectPollListValues(const tEcrRpt& report, const char* where)
{
    const std::string name = report.ClassName().toStdString();
    EXPECT_EQ(report.Consolidates(), !kUnconsolidated.contains(name)) << where << ": " << name;
    EXPECT_EQ(report.Previewable(), !kNotPreviewed.contains(name)) << where << ": " << name;
    EXPECT_EQ(report.ConsolidatesByCopy(), kCopiedWhole.contains(name)) << where << ": " << name;
}

TEST_F(PollListRules, EveryModelsReportsStateWhatThePollListMayDo)
{
    modeltest::forEveryClass(modeltest::ClassLists::Reports, {&kUnconsolidated, &kNotPreviewed},
                             [](const TObject& report, const char* where) {
                                 expectPollListValues(*static_cast<const tEcrRpt*>(&report), where);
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
        // A register class of no maker listed, and a Sharp report's name, decide nothing.
        OtherMakersCase{"NIL", "tEcrRptTecInDrawer", false},
        OtherMakersCase{"tEcrSharp600", "tEcrRptSharp999CustSls", false}));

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
