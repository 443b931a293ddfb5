// The link's rules as each family states them (tEcrSharp::LinkRules and the report and program
// classes' values): the request, consolidation, job and broadcast texts the link builds from
// them, one row a model.
#include "comm/link/program_request.h"
#include "comm/link/report_request.h"
#include "models/families.h"
#include "models/sharp3300/direct_key_table.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp3301/keyboard_tables.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "models/sharp410/tecr_sharp410.h"
#include "models/sharp450/tecr_sharp450.h"
#include "models/sharp520/tecr_sharp520.h"
#include "models/sharp550/placeholder_models.h"
#include "models/sharp550/plu_reports.h"
#include "models/sharp550/tecr_sharp550.h"
#include "models/sharp600/glu_reports.h"
#include "models/sharp600/plu_reports.h"
#include "models/sharp600/tecr_sharp600.h"
#include "models/sharp700/tecr_sharp700.h"
#include "models/sharp750/server_report.h"
#include "models/sharp750/stock_reports.h"
#include "models/sharp750/tecr_sharp750.h"
#include "models/sharp770/tecr_sharp770.h"
#include "tests/comm/link/link_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace link_rules {

const sharp::CommandParams kPlain{"1120", {}, {}, "R1", {}};
const sharp::CommandParams kSixDigits{"1120", {}, "000001-999999", "R1", {}};
const sharp::CommandParams kLargePlu{"1120", {}, "000000000001-999999999999", "R1", "07"};
const QByteArray kStandAloneRequest = "0/20-00/00///11000000/";

// What the link builds for a register on its own or of up to 16 in line, unless a row says more.
struct FamilyRow
{
    const char* model;
    std::function<std::unique_ptr<tEcrSharp>()> make;
    // "PLU" with option 7 = 1, and "PLU/UPC" with all registers, on a pattern of 8.
    QByteArray pluRequest = kStandAloneRequest;
    QByteArray pluUpcRequest = "0/20-00/00///10100000/";
    // The "PLU" consolidation of job code "20" for the registers "R1".
    sharp::CommandParams pluConsolidation = kPlain;
    // The T-LOG job and the broadcast of job code "1234".
    QByteArray tlogJob = "0/31-00/5999/";
    QByteArray broadcast = "0/31-00/1234/";
    // The report job of "Server" (job code "10", option 7 = 0): its first parameter.
    QByteArray serverJobMode = "0110";
    bool serverOpt7ToOne = false;
    bool jobNamesRegisters = true;
    int labelledRegisters = 16;
    bool statusAsksReportSub = false;
    bool employeeSalesFromMaster = false;
    QByteArray customerPresetPrerequisite = {};
    bool inLineTables = false;
};

template <typename Model>
std::function<std::unique_ptr<tEcrSharp>()> make()
{
    return [] { return std::unique_ptr<tEcrSharp>(std::make_unique<Model>()); };
}

class LinkRulesOfFamily : public testing::TestWithParam<FamilyRow>
{
protected:
    void SetUp() override { registerSharpFamilies(); }
};

// The first report of the model's lists that answers `is`, or none.
const tEcrRptSharp* listedReport(const tEcr& model, const std::function<bool(const tEcrRptSharp&)>& is)
{
    for (qint32 i = 1; i <= model.RptCount(); ++i) {
        const auto* report = objectCast<tEcrRptSharp>(model.Rpt(i));
        if (report != nullptr && is(*report))
            return report;
    }
    return nullptr;
}

// A machine of the model as one is set up: the model, or its first ROM version, which lists its
// programs and reports.
std::unique_ptr<tEcr> setUpModel(const TClass& cls)
{
    std::unique_ptr<tEcr> model = tEcr::CreateModel(cls);
    while (model->SubModelLevel().has_value()) {
        const TClass& current = model->ClassType();
        const auto subs = model->GetSubModels();
        const auto sub =
            std::find_if(subs.begin(), subs.end(), [&](const TClass* c) { return c != &current; });
        if (sub == subs.end())
            break;
        model = tEcr::CreateModel(**sub);
    }
    return model;
}

// The request of the report the model lists under that name, as its class states it.
QByteArray requestText(const SharpLinkRules& rules, const tEcr& model, const char* report, qint32 opt7)
{
    const tEcrRptSharp* listed =
        listedReport(model, [&](const tEcrRptSharp& r) { return r.RptName() == report; });
    sharp::ReportRequestInput in;
    in.rules = rules;
    in.reportName = QString::fromLatin1(report);
    in.alwaysStandAlone = listed != nullptr && listed->AlwaysStandAlone();
    in.patternLength = 8;
    in.opt6 = 1;
    in.opt7 = opt7;
    const sharp::ReportRequest request = sharp::reportRequest(in);
    return sharp::commandText('0', "20", request.sub, request.params);
}

TEST_P(LinkRulesOfFamily, BuildTheFamilysRequestsAndJobs)
{
    const FamilyRow& row = GetParam();
    const std::unique_ptr<tEcrSharp> model = row.make();
    ASSERT_EQ(model->ModelName(), QString::fromLatin1(row.model));
    const SharpLinkRules rules = model->LinkRules();
    EXPECT_TRUE(tEcrSharp::LinkRulesOf(model.get()) == rules);
    // The link tests' stand-in of the family runs the same rules.
    EXPECT_TRUE(linktest::standInRules(model->ModelName()) == rules);
    const std::unique_ptr<tEcr> listed = setUpModel(model->ClassType());

    EXPECT_EQ(requestText(rules, *listed, "PLU", 1), row.pluRequest);
    EXPECT_EQ(requestText(rules, *listed, "PLU/UPC", 2), row.pluUpcRequest);

    // The consolidation of the model's PLU report.
    sharp::ConsolidationInput c;
    c.rules = rules;
    c.pluRange =
        listedReport(*listed, [](const tEcrRptSharp& r) { return r.ConsolidatesPluRange(); }) != nullptr;
    c.rjeCode = "20";
    c.registerList = "R1";
    EXPECT_EQ(sharp::consolidationParams(c), std::optional(row.pluConsolidation));

    sharp::JobInput j;
    j.rules = rules;
    j.request = SharpReportRequest::TLog;
    EXPECT_EQ(sharp::jobCommand(j).raw, row.tlogJob);
    EXPECT_EQ(sharp::broadcastJobText("1234", rules.jobTail), row.broadcast);
    j.request = SharpReportRequest::Command;
    j.reportName = QStringLiteral("Server");
    j.rjeCode = "10";
    EXPECT_EQ(sharp::jobCommand(j).params[0], row.serverJobMode);
    EXPECT_EQ(sharp::jobCommand(j).serverOpt7ToOne, row.serverOpt7ToOne);

    EXPECT_EQ(sharp::jobRegisterList(rules, 4, "R1"), row.jobNamesRegisters ? QByteArray("R1") : QByteArray());
    EXPECT_EQ(sharp::labelledRegisters(rules), row.labelledRegisters);
    EXPECT_EQ(rules.largeInLineSystem, row.statusAsksReportSub);
    EXPECT_EQ(rules.masterOnlyReports.contains(QStringLiteral("Employee Sales")), row.employeeSalesFromMaster);
    EXPECT_EQ(rules.customerPresetPrerequisite, row.customerPresetPrerequisite);
    EXPECT_EQ(rules.inLineTables.has_value(), row.inLineTables);
}

INSTANTIATE_TEST_SUITE_P(
    Families, LinkRulesOfFamily,
    testing::Values(
        FamilyRow{.model = "410", .make = make<tEcrSharp410>(), .jobNamesRegisters = false},
        FamilyRow{.model = "420", .make = make<tEcrSharp420>(), .jobNamesRegisters = false},
        FamilyRow{.model = "450", .make = make<tEcrSharp450>(), .jobNamesRegisters = false},
        FamilyRow{.model = "520", .make = make<tEcrSharp520>()},
        FamilyRow{.model = "530", .make = make<tEcrSharp530>()},
        FamilyRow{.model = "550",
                  .make = make<tEcrSharp550>(),
                  .pluConsolidation = {"0125", {}, "0001-9999", "R1", {}},
                  .inLineTables = true},
        FamilyRow{.model = "570", .make = make<tEcrSharp570>()},
        FamilyRow{.model = "610", .make = make<tEcrSharp610>()},
        FamilyRow{.model = "750", .make = make<tEcrSharp750>(), .pluConsolidation = kSixDigits},
        FamilyRow{.model = "3300", .make = make<tEcrSharp3300>()},
        FamilyRow{.model = "3301", .make = make<tEcrSharp3301>(), .employeeSalesFromMaster = true},
        FamilyRow{.model = "770",
                  .make = make<tEcrSharp770>(),
                  .pluRequest = "0/20-00/00///01000000/",
                  .pluConsolidation = kSixDigits,
                  .serverJobMode = "1110",
                  .serverOpt7ToOne = true},
        FamilyRow{.model = "600",
                  .make = make<tEcrSharp600>(),
                  .pluUpcRequest = kStandAloneRequest,
                  .pluConsolidation = kLargePlu,
                  .tlogJob = "0/31-00/5999////07/",
                  .broadcast = "0/31-00/1234////07/",
                  .labelledRegisters = 31,
                  .statusAsksReportSub = true,
                  .customerPresetPrerequisite = "tEcrPrgSharp600CustomerSls"},
        FamilyRow{.model = "700",
                  .make = make<tEcrSharp700>(),
                  .pluUpcRequest = kStandAloneRequest,
                  .pluConsolidation = kLargePlu,
                  .tlogJob = "0/31-00/5999////08/",
                  .broadcast = "0/31-00/1234////08/",
                  .labelledRegisters = 31,
                  .statusAsksReportSub = true,
                  .customerPresetPrerequisite = "tEcrPrgSharp600CustomerSls"}),
    [](const testing::TestParamInfo<FamilyRow>& info) { return std::string("Sharp") + info.param.model; });

// --- What report and program classes state ----------------------------------------------------------

TEST(LinkRulesOfClasses, ReportsStateTheirJobsAndProgramsHowTheySend)
{
    EXPECT_EQ(tEcrRptSharp750IngrdntStck().JobKind(), SharpReportJob::IngredientStock);
    EXPECT_EQ(tEcrRptSharp550PLU().JobKind(), SharpReportJob::FourDigitPlu);
    EXPECT_EQ(tEcrRptSharp550PLUByDept().JobKind(), SharpReportJob::FourDigitPlu);
    EXPECT_EQ(tEcrRptSharp600Glu().JobKind(), SharpReportJob::Glu);
    EXPECT_EQ(tEcrRptSharp600Plu().JobKind(), SharpReportJob::LongCodePlu);
    EXPECT_EQ(tEcrRptSharp600PluByDept().JobKind(), SharpReportJob::LongCodePlu);
    EXPECT_EQ(tEcrRptSharp750Srvr().JobKind(), SharpReportJob::Other);
    EXPECT_TRUE(tEcrRptSharp750Srvr().AlwaysStandAlone());
    // The 600's PLU/UPC report is asked for as the stand-alone register's; those that derive
    // from it under other names are not.
    EXPECT_TRUE(tEcrRptSharp600Plu().AlwaysStandAlone());
    EXPECT_FALSE(tEcrRptSharp600PluByDept().AlwaysStandAlone());
    EXPECT_FALSE(tEcrRptSharp600DynUpc().AlwaysStandAlone());
    EXPECT_TRUE(tEcrRptSharp600Plu().ConsolidatesPluRange());
    EXPECT_FALSE(tEcrRptSharp600PluByDept().ConsolidatesPluRange());

    // The 3300's direct keys add to the register's keys; the 3301's replace them.
    EXPECT_EQ(sharp::sendSubCode(tEcrPrgSharp3300DirectKey().SendAddsRows()), "00");
    EXPECT_EQ(sharp::sendSubCode(tEcrPrgSharp3301DirectKey().SendAddsRows()), "01");
}

TEST(LinkRulesOfClasses, TheModelChooserOffersEveryFamilysModelsInItsOrder)
{
    registerSharpFamilies();
    QStringList names;
    for (const TClass* model : tEcrSharp().GetSubModels())
        names << QString::fromLatin1(model->Name());
    EXPECT_EQ(names, (QStringList{"tEcrSharp410", "tEcrSharp420", "tEcrSharp450", "tEcrSharp520", "tEcrSharp530",
                                  "tEcrSharp550", "tEcrSharp570", "tEcrSharp610", "tEcrSharp750", "tEcrSharp3300",
                                  "tEcrSharp3301", "tEcrSharp770", "tEcrSharp600", "tEcrSharp700"}));
}

} // namespace link_rules
