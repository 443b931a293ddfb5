// The 3301 report decoders, from the blocks a register sends to the rows of the poll, and what
// each of the twenty report classes states. Decoder cases are files under
// tests/fixtures/sharp3301/reports in the 750's fixture form (tests/sim/report_fixture.h):
// <class>[-<case>].blocks and <class>[-<case>].rows; a case named "-rbe2e" (or a class of the
// RBE2E) is read on an RBE2E machine, every other on an RBE1E.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "core/storage/containers.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3301/closed_check_reports.h"
#include "models/sharp3301/employee_time_report.h"
#include "models/sharp3301/report_classes.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"
#include "tests/models/report_poll_machine.h"
#include "tests/models/sharp750/fixture_cases.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Rewrites the .rows files from what the decoders give. Never leave it on.
constexpr bool kUpdateReportFixtures = false;

class Sharp3301ReportDecoders : public ::testing::TestWithParam<FixtureCase>
{
protected:
    void SetUp() override { registerSharp3301Classes(); }
    void TearDown() override
    {
        // The machine and the reports it owns are released before the databases that their tables
        // belong to are closed.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

} // namespace

// With the switch on, the decoder tests would write their own output as the expected rows, and
// could then no longer catch a wrong decoder. This test makes such a build fail visibly.
TEST(Sharp3301ReportFixtures, UpdateSwitchIsOff)
{
    EXPECT_FALSE(kUpdateReportFixtures) << "the fixture update switch must not stay on";
}

TEST_P(Sharp3301ReportDecoders, DecodeThePollIntoItsRows)
{
    // Strips the directory and the last extension only, so the class and the case part of the file
    // name both remain.
    const QString caseName = QFileInfo(GetParam().path).completeBaseName();
    // The part before the first '-' is the class, and a class ending in "2E" needs the RBE2E
    // machine, since the other ROM does not list it. Otherwise the whole name must end in
    // "-rbe2e". Both comparisons respect case, so "-RBE2E" would be read on an RBE1E.
    const bool rbe2e = caseName.section(QLatin1Char('-'), 0, 0).endsWith(QLatin1String("2E")) ||
                       caseName.endsWith(QLatin1String("-rbe2e"));
    m_ecr = tEcr::CreateModel(rbe2e ? tEcrSharp3301_2E::StaticClass() : tEcrSharp3301_1E::StaticClass());
    // The report is looked up in this machine's own list and not created alone, so a decoder can
    // reach the programs of the machine it belongs to. A fixture of a class that the ROM does not
    // list finds no report.
    expectFixtureDecoded(
        GetParam().path, [this](const QByteArray& className) { return m_ecr->FindRptByClass(className); },
        m_root.path(), kUpdateReportFixtures);
}

// The fixtures are collected when the tests are registered, so a new pair of files becomes a test
// without a change here. GoogleTest needs the names unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp3301ReportDecoders,
    ::testing::ValuesIn(discoverFixtures(QStringLiteral(KERVALE_SHARP3301_FIXTURES), "reports", QStringLiteral("*.blocks"))),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return info.param.name; });

// --- What each class states ------------------------------------------------------------------------

struct Report3301Case
{
    const char* name;
    // Looked up in the stream registry by this exact text, so it must match the registered class
    // name.
    const char* rptClass;
    const char* rptName;
    // The value a new report gives before an option is set. For some reports the code depends on
    // the options, as the Daily Net test below shows.
    qint32 code;
    const char* rjeCode;
    const char* code3;
    const char* optionForm;
    const char* printout;
    // Stated separately because it does not always follow the class name: DrvThruClsd keeps its
    // rows in tEcrRptSharp3301DrvCld, and IngrdntStck uses a table with the 750's name.
    const char* table;
};

// GoogleTest finds this by argument lookup and shows the case name in a failure. Without it the
// struct would be printed as raw bytes.
void PrintTo(const Report3301Case& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp3301ReportClasses : public ::testing::TestWithParam<Report3301Case>
{
protected:
    // Once for the suite is enough, as the tests only read the registry. It has to run before the
    // first lookup by name.
    static void SetUpTestSuite() { registerSharp3301Classes(); }
};

TEST_P(Sharp3301ReportClasses, StateTheirCodesFormsPrintoutsAndTables)
{
    const Report3301Case& c = GetParam();
    // The next line calls through the same lookup, so an unregistered class must end the test
    // here.
    ASSERT_NE(GetStreamableClass(c.rptClass), nullptr) << c.rptClass;
    // The blank object belongs to no machine, so each getter has to answer from the class alone.
    // The smart pointer keeps ownership, and report below only borrows it.
    std::unique_ptr<TObject> object = GetStreamableClass(c.rptClass)->CreateBlank();
    auto* report = objectCast<tEcrRptSharp>(object.get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetRptName(), QString::fromLatin1(c.rptName));
    EXPECT_EQ(report->GetRptCode(), c.code);
    EXPECT_EQ(report->GetRjeCode(), QByteArray(c.rjeCode));
    EXPECT_EQ(report->GetCode3(), QByteArray(c.code3));
    EXPECT_EQ(report->GetOptFrmClass(), QString::fromLatin1(c.optionForm));
    EXPECT_EQ(report->GetRptFormClass(), QString::fromLatin1(c.printout));
    EXPECT_EQ(report->GetTableName(), QString::fromLatin1(c.table));
}

// Several reports share a code and differ elsewhere: PLU, PLU By Dept and PLU Stock all state 17,
// but the stock report has RJE code 24 in place of 20. The RBE2E variants differ from their RBE1E
// partners in class and table alone. An empty RJE code, as for EmplSls, is a stated value and not
// a gap in the table.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp3301ReportClasses,
    ::testing::Values(
        Report3301Case{"Daily", "tEcrRptSharp3301Daily", "Daily Net", 121, "70", "010000000000",
                       "TfrmEcrRptOptSharp3301NoArea1NoZero", "TQrEcrRptSharp750Daily", "tEcrRptSharp3301Daily"},
        Report3301Case{"Dept", "tEcrRptSharp3301Dept", "Department", 1, "10", "", "TfmEcrRptOptSharp3301",
                       "TQrEcrRptSharp3300Dept", "tEcrRptSharp3301Dept"},
        Report3301Case{"DeptMrkDwn", "tEcrRptSharp3301DeptMrkDwn", "Dept. Markdown", 2, "19", "",
                       "TfrmEcrRptOptSharp3301NoZNoZero", "TQrEcrRptSharp750DeptMrkDwn", "tEcrRptSharp3301DeptMrkdwn"},
        Report3301Case{"DrvThru", "tEcrRptSharp3301DrvThru", "Drive Thru", 147, "85", "800000000000",
                       "TfmEcrRptOptSharp3301DrvThru", "TQrEcrRptSharp3300DrvThru", "tEcrRptSharp3301DrvThru"},
        Report3301Case{"DrvThruClsd", "tEcrRptSharp3301DrvThruClsd", "Drive Thru Closed", 148, "87", "800000000000",
                       "TfrmEcrRptOptSharp3301NoArea2NoZero", "TQrEcrRptSharp3301DrvThruClsd", "tEcrRptSharp3301DrvCld"},
        Report3301Case{"EmplSls", "tEcrRptSharp3301EmplSls", "Employee Sales", 92, "", "800000000000",
                       "TfmEcrRptOptSharp3301EmpSales", "TQrEcrRptSharp3300EmplSls", "tEcrRptSharp3301EmplSls"},
        Report3301Case{"EmplTim", "tEcrRptSharp3301EmplTim", "Employee Time", 93, "55", "800000000000",
                       "TfrmEcrRptOptSharp3301EmplTime", "TQrEcrRptSharp3301EmplTim", "tEcrRptSharp3301EmplTim"},
        Report3301Case{"Glu", "tEcrRptSharp3301Glu", "GLU", 145, "80", "800000000000",
                       "TfrmEcrRptOptSharp3301NoArea2NoZero", "TQrEcrRptSharp600GLU", "tEcrRptSharp3301Glu"},
        Report3301Case{"GluClsd", "tEcrRptSharp3301GluClsd", "Glu Closed", 146, "82", "800000000000",
                       "TfrmEcrRptOptSharp3301NoArea2NoZero", "TQrEcrRptSharp3301GluClsd", "tEcrRptSharp3301GluClsd"},
        Report3301Case{"Hourly", "tEcrRptSharp3301Hourly", "Hourly", 97, "60", "", "TfrmEcrRptOptSharp3301NoArea2",
                       "TQrEcrRptSharp750Hourly", "tEcrRptSharp3301Hourly"},
        Report3301Case{"HourlyGrp", "tEcrRptSharp3301HourlyGrp", "Hourly Group", 98, "29", "",
                       "TfrmEcrRptOptSharp3301NoArea2", "TQrEcrRptSharp750HourlyGrp", "tEcrRptSharp3301HrGp"},
        Report3301Case{"IngrdntStck", "tEcrRptSharp3301IngrdntStck", "Ingredient Stock", 23, "75", "140000000000",
                       "TfrmEcrRptOptSharp3301NoArea2NoZNoZero", "TQrEcrRptSharp750IngrdntStck",
                       "tEcrRptSharp750IgdStk"},
        Report3301Case{"Plu", "tEcrRptSharp3301Plu", "PLU", 17, "20", "010000000000", "TfmEcrRptOptSharp3301",
                       "TQrEcrRptSharp3300PLU", "tEcrRptSharp3301Plu"},
        Report3301Case{"Plu2E", "tEcrRptSharp3301Plu2E", "PLU", 17, "20", "010000000000", "TfmEcrRptOptSharp3301",
                       "TQrEcrRptSharp3300PLU", "tEcrRptSharp3301Plu2E"},
        Report3301Case{"PluByDept", "tEcrRptSharp3301PluByDept", "PLU By Dept", 17, "20", "010000000000",
                       "TfmEcrRptOptSharp3301", "TQrEcrRptSharp3300PLUByDept", "tEcrRptSharp3301PluByDept"},
        Report3301Case{"PluByDept2E", "tEcrRptSharp3301PluByDept2E", "PLU By Dept", 17, "20", "010000000000",
                       "TfmEcrRptOptSharp3301", "TQrEcrRptSharp3300PLUByDept", "tEcrRptSharp3301PluByDept2E"},
        Report3301Case{"PluStck", "tEcrRptSharp3301PluStck", "PLU Stock", 17, "24", "140000000000",
                       "TfrmEcrRptOptSharp3301NoArea2NoZNoZero", "TQrEcrRptSharp3300PLUStck", "tEcrRptSharp3301PluStck"},
        Report3301Case{"Srvr", "tEcrRptSharp3301Srvr", "Server", 82, "40", "", "TfmEcrRptOptSharp3301Srvr",
                       "TQrEcrRptSharp750Srvr", "tEcrRptSharp3301Srvr"},
        Report3301Case{"TLog", "tEcrRptSharp3301TLog", "T-LOG", 136, "", "", "TfrmEcrRptOptSharp3301TLog",
                       "TQrEcrRptSharp750TLog", "tEcrRptSharp3301TLog"},
        Report3301Case{"Trans", "tEcrRptSharp3301Trans", "Transactions", 49, "30", "", "TfmEcrRptOptSharp3301",
                       "TQrEcrRptSharp750Trans", "tEcrRptSharp3301Trans"}),
    [](const ::testing::TestParamInfo<Report3301Case>& info) { return std::string(info.param.name); });

TEST(Sharp3301Reports, DailyNetAndTLogRequestsFollowTheirOptions)
{
    tEcrRptSharp3301Daily daily;
    struct Row
    {
        qint32 registers;
        qint32 code;
        const char* code3;
    };
    // Option 7 is the choice of registers. The value 1, the register alone, changes the report
    // code to 113, while 2, all registers, keeps 121 and changes Code3. The value 0 gives what a
    // blank report states. The same object serves all three rows, so the answers must follow the
    // present option and not an earlier one.
    for (const Row& row : {Row{1, 113, "010000000000"}, Row{2, 121, "001000000000"}, Row{0, 121, "010000000000"}}) {
        daily.SetIntOpt(7, row.registers);
        EXPECT_EQ(daily.GetRptCode(), row.code) << row.registers;
        EXPECT_EQ(daily.GetCode3(), QByteArray(row.code3)) << row.registers;
    }
    tEcrRptSharp3301TLog tlog;
    // Option 5 is the mode. Only the reset, 1, gives the T-LOG an RJE code; a plain read, 0, has
    // none.
    tlog.SetIntOpt(5, 0);
    EXPECT_EQ(tlog.GetRjeCode(), QByteArray());
    tlog.SetIntOpt(5, 1);
    EXPECT_EQ(tlog.GetRjeCode(), QByteArray("5999"));
}

TEST(Sharp3301Reports, ClosedChecksAndEmployeeTimeCountTheirRecordsInTheBlockLess13)
{
    registerSharp3301Classes();
    std::unique_ptr<tEcr> ecr = tEcr::CreateModel(tEcrSharp3301_1E::StaticClass());
    auto* checks = objectCast<tEcrRptSharp3301>(ecr->FindRptByClass("tEcrRptSharp3301DrvThruClsd"));
    ASSERT_NE(checks, nullptr);
    // These two reports state the 13 bytes that the base count does not deduct by itself: passing
    // it 13 bytes too many throws, as the model tests show.
    EXPECT_EQ(checks->GetBlkAdnlBytes(), 13);
    EXPECT_EQ(checks->GetMaxRecsInBlk(), 2);
    auto* clock = objectCast<tEcrRptSharp3301>(ecr->FindRptByClass("tEcrRptSharp3301EmplTim"));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetBlkAdnlBytes(), 13);
    EXPECT_EQ(clock->GetRecOffset(), 0);
    // Integer division gives 17 records, with 40 bytes over. Taking the 13 bytes off first gives
    // the same, since 979 / 56 is also 17.
    EXPECT_EQ(clock->GetMaxRecsInBlk(), 992 / 56);
}

// The lists hold column names as plain text, so a misspelt one would otherwise come to light only
// when the consolidation query runs. Each name is therefore looked up in the table's definition.
TEST(Sharp3301Reports, ClosedDriveThruConsolidatesOnlyFieldsItsTableHas)
{
    tEcrRptSharp3301DrvThruClsd checks;
    const db::TableDef& def = checks.tableDef();
    for (const auto& list : {checks.SQLGroupList(), checks.SQLFieldsList(), checks.SQLSumFieldsList()}) {
        ASSERT_TRUE(list.has_value());
        for (const QString& field : *list)
            EXPECT_NE(def.field(field), nullptr) << field.toStdString();
    }
    // Dereferencing is valid here because the assertion in the loop leaves the test if a list has
    // no value.
    EXPECT_EQ(*checks.SQLGroupList(), QStringList{QStringLiteral("Server")});
    EXPECT_EQ(*checks.SQLSumFieldsList(), QStringList{QStringLiteral("Amount")});
}

struct HourCase
{
    const char* name;
    // Counted from 1: period 1 begins at the preset start itself, and 0 is not a period.
    qint64 period;
    // A time of day written as the number HHMM: 800 is 08:00 and 1030 is 10:30.
    qint64 start;
    // Selects the step: 1 is a quarter of an hour, 2 a full hour, and the cases with 0 expect half
    // an hour.
    qint64 memoryType;
    const char* hour; // empty: none
};

void PrintTo(const HourCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp3301HourlyPeriods : public ::testing::TestWithParam<HourCase>
{
};

// The expected time is the start plus (period - 1) steps. Period 5 from 800 in quarters is 08:00
// plus 4 times 15 minutes, so 09:00; period 2 from 1030 in half hours is 11:00.
TEST_P(Sharp3301HourlyPeriods, StartAtThePresetTimeInStepsOfItsMemoryType)
{
    const HourCase& c = GetParam();
    const std::optional<QTime> start = tEcrRptSharp3301Hourly::PeriodStart(c.period, c.start, c.memoryType);
    // A case without an hour expects no value at all, and must return before the dereference at
    // the end.
    if (*c.hour == '\0') {
        EXPECT_FALSE(start.has_value());
        return;
    }
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->toString(QStringLiteral("HH:mm")), QString::fromLatin1(c.hour));
}

// The edges are the last hour of the day (period 24 from 0 is 23:00), the wrap past midnight
// (period 3 from 2300 by the hour is 01:00), period 0, and 2460, which is no time of day. The last
// two give no value; they are neither clamped nor wrapped.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp3301HourlyPeriods,
    ::testing::Values(HourCase{"QuarterFirst", 1, 800, 1, "08:00"}, HourCase{"QuarterSecond", 2, 800, 1, "08:15"},
                      HourCase{"QuarterFifth", 5, 800, 1, "09:00"}, HourCase{"HourFromMidnight", 1, 0, 2, "00:00"},
                      HourCase{"HourLast", 24, 0, 2, "23:00"}, HourCase{"HalfHourOtherType", 3, 1100, 0, "12:00"},
                      HourCase{"StartWithMinutes", 2, 1030, 0, "11:00"}, HourCase{"PastMidnightWraps", 3, 2300, 2, "01:00"},
                      HourCase{"PeriodZero", 0, 800, 1, ""}, HourCase{"StartNoTimeOfDay", 1, 2460, 1, ""}),
    [](const ::testing::TestParamInfo<HourCase>& info) { return std::string(info.param.name); });

// The inputs are the ends of two runs of nine keys. Keys 1 to 9 lead to records 9 to 17, which is
// key + 8, and keys 10 to 18 to records 0 to 8, which is key - 10. Key 19 lies past both runs and
// gives -1, so a caller has to test for that before using the record number.
TEST(Sharp3301Reports, MarkdownKeysNameFunctionTextRecords)
{
    EXPECT_EQ(tEcrRptSharp3301DeptMrkDwn::FunctionTextRecord(1), 9);
    EXPECT_EQ(tEcrRptSharp3301DeptMrkDwn::FunctionTextRecord(9), 17);
    EXPECT_EQ(tEcrRptSharp3301DeptMrkDwn::FunctionTextRecord(10), 0);
    EXPECT_EQ(tEcrRptSharp3301DeptMrkDwn::FunctionTextRecord(18), 8);
    EXPECT_EQ(tEcrRptSharp3301DeptMrkDwn::FunctionTextRecord(19), -1);
}

TEST(Sharp3301Reports, ListsOfBothRomsHoldEveryReportRegistered)
{
    registerSharp3301Classes();
    for (const TClass* rom : {&tEcrSharp3301_1E::StaticClass(), &tEcrSharp3301_2E::StaticClass()}) {
        std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*rom);
        ASSERT_NE(ecr->Rpts(), nullptr);
        ASSERT_NE(ecr->Prgs(), nullptr);
        EXPECT_EQ(ecr->Prgs()->Count(), 44);
        // Twenty report classes are stated in the table above, and each ROM leaves out the two PLU
        // variants of the other, which makes 18.
        EXPECT_EQ(ecr->Rpts()->Count(), 18);
        const bool rbe2e = rom == &tEcrSharp3301_2E::StaticClass();
        // Comparing "found" with the ROM flag checks both directions at once: the 2E class must be
        // present on the RBE2E and absent on the RBE1E.
        EXPECT_EQ(ecr->FindRptByClass("tEcrRptSharp3301Plu2E") != nullptr, rbe2e);
        EXPECT_EQ(ecr->FindRptByClass("tEcrRptSharp3301PluByDept2E") != nullptr, rbe2e);
        EXPECT_EQ(ecr->FindRptByClass("tEcrRptSharp3301Plu") != nullptr, !rbe2e);
    }
}
