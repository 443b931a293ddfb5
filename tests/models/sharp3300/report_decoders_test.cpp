// The 3300 report decoders, from the blocks a register sends to the rows of the poll. Cases are
// files under tests/fixtures/sharp3300/reports, in the 750's fixture form (tests/sim/
// report_fixture.h): <class>[-<case>].blocks, the poll with the PC's program rows, and
// <class>[-<case>].rows, the rows in key order and a "note: " line per progress note.
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3300/employee_time_report.h"
#include "models/sharp3300/plu_reports.h"
#include "models/sharp3300/report_classes.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "tests/models/report_poll_machine.h"
#include "tests/models/sharp750/fixture_cases.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Rewrites the .rows files from what the decoders give. Never leave it on.
constexpr bool kUpdateReportFixtures = false;

class Sharp3300ReportDecoders : public ::testing::TestWithParam<FixtureCase>
{
protected:
    void SetUp() override
    {
        registerSharp3300Classes();
        // Of the three ROM versions tested below, this is the one whose list holds the PLU by
        // department report, so the lookup by class name can serve its fixtures too.
        m_ecr = tEcr::CreateModel(tEcrSharp33002A::StaticClass());
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

} // namespace

TEST(Sharp3300ReportFixtures, UpdateSwitchIsOff)
{
    // With the switch on, the expected rows come from the decoders themselves and a comparison
    // with them proves nothing. This test fails for as long as that is so.
    EXPECT_FALSE(kUpdateReportFixtures) << "the fixture update switch must not stay on";
}

TEST_P(Sharp3300ReportDecoders, DecodeThePollIntoItsRows)
{
    // The lambda looks the report up in this fixture's own model, so the decoder runs as part of a
    // machine and not as a lone object.
    expectFixtureDecoded(
        GetParam().path, [this](const QByteArray& className) { return m_ecr->FindRptByClass(className); },
        m_root.path(), kUpdateReportFixtures);
}

// Each .blocks file found becomes a test of its own, named after the fixture, so a new case needs
// files but no change here.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp3300ReportDecoders,
    ::testing::ValuesIn(discoverFixtures(QStringLiteral(KERVALE_SHARP3300_FIXTURES), "reports", QStringLiteral("*.blocks"))),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return info.param.name; });

// --- What each class states ------------------------------------------------------------------------

struct ReportClassCase
{
    // Becomes the last part of the gtest name, so it must be unique within the suite and hold no
    // spaces or punctuation.
    const char* name;
    // Serves twice: as the key for creating the report and as the table name it is expected to
    // give.
    const char* rptClass;
    const char* rptName;
    qint32 code;
    // Empty where the report states no such code, as for EmplSls and PluStck.
    const char* rjeCode;
    // What GetCode3 gives on a blank report with no option set. For the PLU reports this changes
    // with the options, which Sharp3300PluRequest covers.
    const char* code3;
    const char* optionForm;
    const char* printout;
};

// gtest finds this overload by the argument's type and prints the case name in messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const ReportClassCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp3300ReportClasses : public ::testing::TestWithParam<ReportClassCase>
{
protected:
    // Done once for the suite, and before any case runs, because GetStreamableClass finds the
    // classes by name.
    static void SetUpTestSuite() { registerSharp3300Classes(); }
};

TEST_P(Sharp3300ReportClasses, StateTheirCodesFormsAndPrintouts)
{
    const ReportClassCase& c = GetParam();
    // The report is made from its class name alone, with no machine behind it, so the values
    // checked are those the class states by itself.
    std::unique_ptr<TObject> object = GetStreamableClass(c.rptClass)->CreateBlank();
    auto* report = objectCast<tEcrRptSharp3300>(object.get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetRptName(), QString::fromLatin1(c.rptName));
    EXPECT_EQ(report->GetRptCode(), c.code);
    EXPECT_EQ(report->GetRjeCode(), QByteArray(c.rjeCode));
    EXPECT_EQ(report->GetCode3(), QByteArray(c.code3));
    EXPECT_EQ(report->GetOptFrmClass(), QString::fromLatin1(c.optionForm));
    EXPECT_EQ(report->GetRptFormClass(), QString::fromLatin1(c.printout));
    EXPECT_EQ(report->GetTableName(), QString::fromLatin1(c.rptClass));
}

// Plu, PluByDept and PluStck share report code 17. The first two also share the request code and
// differ by printout, while the stock report has a request code of its own. Trans prints through
// the 750's form.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp3300ReportClasses,
    ::testing::Values(
        ReportClassCase{"Dept", "tEcrRptSharp3300Dept", "Department", 1, "10", "", "TfmEcrRptOptSharp3300",
                        "TQrEcrRptSharp3300Dept"},
        ReportClassCase{"DrvThru", "tEcrRptSharp3300DrvThru", "Drive Thru", 147, "85", "800000000000",
                        "TfmEcrRptOptSharp3300", "TQrEcrRptSharp3300DrvThru"},
        ReportClassCase{"EmplSls", "tEcrRptSharp3300EmplSls", "Employee Sales", 92, "", "800000000000",
                        "TfmEcrRptOptSharp3300EmpSales", "TQrEcrRptSharp3300EmplSls"},
        ReportClassCase{"EmplTim", "tEcrRptSharp3300EmplTim", "Employee Time", 93, "55", "800000000000",
                        "TfrmEcrRptOptSharp3300EmplTime", "TQrEcrRptSharp3300EmplTim"},
        ReportClassCase{"Plu", "tEcrRptSharp3300Plu", "PLU", 17, "20", "010000000000", "TfmEcrRptOptSharp3300",
                        "TQrEcrRptSharp3300PLU"},
        ReportClassCase{"PluByDept", "tEcrRptSharp3300PluByDept", "PLU By Dept", 17, "20", "010000000000",
                        "TfmEcrRptOptSharp3300", "TQrEcrRptSharp3300PLUByDept"},
        ReportClassCase{"PluStck", "tEcrRptSharp3300PluStck", "PLU Stock", 17, "", "140000000000",
                        "TfrmEcrRptOptSharp3300NoArea2NoZNoZero", "TQrEcrRptSharp3300PLUStck"},
        ReportClassCase{"Trans", "tEcrRptSharp3300Trans", "Transactions", 49, "30", "", "TfmEcrRptOptSharp3300",
                        "TQrEcrRptSharp750Trans"}),
    [](const ::testing::TestParamInfo<ReportClassCase>& info) { return std::string(info.param.name); });

struct PluRequestCase
{
    const char* name;
    // A bit mask as option 7 stores it: 1 is the stand-alone machine, 2 all registers, and
    // register n has bit n + 1, so register 3 is 1 << 4. 0 means nothing was chosen.
    qint32 registers; // option 7
    qint32 area;      // option 1
    const char* code3;
};

void PrintTo(const PluRequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp3300PluRequest : public ::testing::TestWithParam<PluRequestCase>
{
};

TEST_P(Sharp3300PluRequest, FollowsTheRegistersAndTheArea)
{
    tEcrRptSharp3300PluByDept byDept;
    // Options are set and read through the base type, so the cases cover the request code that
    // PluByDept shares with Plu.
    tEcrRptSharp3300Plu& plu = byDept;
    plu.SetIntOpt(7, GetParam().registers);
    plu.SetIntOpt(1, GetParam().area);
    EXPECT_EQ(plu.GetCode3(), QByteArray(GetParam().code3));
    // Building the request must leave option 8 at 0.
    EXPECT_EQ(plu.GetIntOpt(8), 0);
}

// The area matters only for the stand-alone machine or an empty choice: periodic gives 008 and
// daily 010 at the front. Once other registers are chosen the code starts with 001, shown here
// with area 1 for all registers and with area 0 for register 3.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp3300PluRequest,
    ::testing::Values(PluRequestCase{"StandAlonePeriodic", 1, 1, "008000000000"},
                      PluRequestCase{"StandAloneDaily", 1, 0, "010000000000"},
                      PluRequestCase{"NothingChosenPeriodic", 0, 1, "008000000000"},
                      PluRequestCase{"AllRegisters", 2, 1, "001000000000"},
                      PluRequestCase{"Register3", 1 << 4, 0, "001000000000"}),
    [](const ::testing::TestParamInfo<PluRequestCase>& info) { return std::string(info.param.name); });

TEST(Sharp3300Reports, SizeTheirRecordsFromTheLatestHeader)
{
    tEcrRptSharp3300Dept dept;
    // Only field 4 is given a length. The result is 20 more than those 32, so a department record
    // has a part that does not depend on this call.
    dept.SetFieldLen(4, 32);
    EXPECT_EQ(dept.GetPrgRecSize(), 52);
    tEcrRptSharp3300Plu plu;
    plu.SetFieldLen(0, 6);
    plu.SetFieldLen(8, 10);
    plu.SetFieldLen(47, 2);
    // The plain sum of the three lengths, 6 + 10 + 2.
    EXPECT_EQ(plu.GetPrgRecSize(), 18);
    tEcrRptSharp3300PluStck stock;
    stock.SetFieldLen(0, 6);
    stock.SetFieldLen(4, 160);
    stock.SetFieldLen(5, 4);
    stock.SetFieldLen(6, 16);
    // 182 equals 6 + 160 + 16. The length 4 set for field 5 is not in that sum, so a size taken
    // from all four lengths would be 186 and fail.
    EXPECT_EQ(stock.GetPrgRecSize(), 182);
}

TEST(tEcrSharp3300Reports, OnlyVer2AListsThePluByDepartmentReport)
{
    registerSharp3300Classes();
    // The ROMs are compared by the address of their class object further down, so the list holds
    // pointers to those same objects.
    for (const TClass* rom : {&tEcrSharp33001E::StaticClass(), &tEcrSharp33001F::StaticClass(),
                              &tEcrSharp33002A::StaticClass()}) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*rom);
        for (const char* name : {"tEcrRptSharp3300Dept", "tEcrRptSharp3300DrvThru", "tEcrRptSharp3300EmplSls",
                                 "tEcrRptSharp3300EmplTim", "tEcrRptSharp3300Plu", "tEcrRptSharp3300PluStck",
                                 "tEcrRptSharp3300Trans"})
            EXPECT_NE(ecr->FindRptByClass(name), nullptr) << rom->Name().constData() << " " << name;
        // Comparing two booleans checks both directions at once: the report must be there on
        // 33002A and must be absent on the other two.
        EXPECT_EQ(ecr->FindRptByClass("tEcrRptSharp3300PluByDept") != nullptr, rom == &tEcrSharp33002A::StaticClass())
            << rom->Name().constData();
        // The one report more is PluByDept. A report added to or dropped from any list has to
        // change these counts as well.
        EXPECT_EQ(ecr->RptCount(), rom == &tEcrSharp33002A::StaticClass() ? 18 : 17) << rom->Name().constData();
    }
}

// --- Worked time -----------------------------------------------------------------------------------

struct WorkedTimeCase
{
    const char* name;
    // In the order they happened. The cases all start from that order, and none tests events out
    // of sequence.
    std::vector<sharp3300::ClockEvent> events;
    // Hours run past 24 and take no leading zero, as in 25:10:00, but a time below one hour starts
    // with 00, as in 00:40:00.
    const char* text;
};

void PrintTo(const WorkedTimeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp3300WorkedTime : public ::testing::TestWithParam<WorkedTimeCase>
{
};

TEST_P(Sharp3300WorkedTime, CountsFromTimeInToTimeOutLessBreaks)
{
    EXPECT_EQ(sharp3300::WorkedTimeText(sharp3300::WorkedMinutes(GetParam().events)), QString::fromLatin1(GetParam().text));
}

namespace {

// An event nobody edited: the clock time is given again as the edited time. The hour is passed on
// unchecked, which lets a case use 25:00.
sharp3300::ClockEvent at(const char* type, int day, int hours, int minutes)
{
    return {QString::fromLatin1(type), QDate(2024, 3, day), hours, minutes, hours, minutes};
}

// Fixed to 7 March, the day most cases use, so that it pairs with at(..., 7, ...). The clock time
// and the edited time differ here.
sharp3300::ClockEvent edited(const char* type, int hours, int minutes, int editHours, int editMinutes)
{
    return {QString::fromLatin1(type), QDate(2024, 3, 7), hours, minutes, editHours, editMinutes};
}

// Has a valid time but no date, so it cannot be placed on a day.
sharp3300::ClockEvent undated(const char* type, int hours, int minutes)
{
    return {QString::fromLatin1(type), std::nullopt, hours, minutes, hours, minutes};
}

} // namespace

// WithABreak is 8:00 to 16:30, 8:30 less a break of 0:30. A break left open ends the count at its
// start: OutDuringABreak gives 3:00 from 8:00 to 11:00, and the Time-Out at 15:00 adds nothing.
// EditedTimeCounts runs from 8:45, not 9:00, to 10:00. An undated event or one at 25:00 is passed
// over without closing the span, so the next valid Time-Out closes it, at 11:00 and at 9:40.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp3300WorkedTime,
    ::testing::Values(
        WorkedTimeCase{"InAndOut", {at("Time-In", 7, 9, 0), at("Time-Out", 7, 17, 30)}, "8:30:00"},
        WorkedTimeCase{"WithABreak",
                       {at("Time-In", 7, 8, 0), at("Brk-In", 7, 12, 0), at("Brk-Out", 7, 12, 30),
                        at("Time-Out", 7, 16, 30)},
                       "8:00:00"},
        WorkedTimeCase{"EndsOnABreak", {at("Time-In", 7, 8, 0), at("Brk-In", 7, 12, 0)}, "4:00:00"},
        WorkedTimeCase{"OverADay", {at("Time-In", 7, 20, 0), at("Time-Out", 8, 21, 10)}, "25:10:00"},
        WorkedTimeCase{"OutDuringABreak",
                       {at("Time-In", 7, 8, 0), at("Brk-In", 7, 11, 0), at("Time-Out", 7, 15, 0)}, "3:00:00"},
        WorkedTimeCase{"EditedTimeCounts", {edited("Time-In", 9, 0, 8, 45), at("Time-Out", 7, 10, 0)}, "1:15:00"},
        WorkedTimeCase{"UndatedEventCountsNot",
                       {at("Time-In", 7, 9, 0), undated("Time-Out", 10, 0), at("Time-Out", 7, 11, 0)}, "2:00:00"},
        WorkedTimeCase{"NoTimeOfDayCountsNot",
                       {at("Time-In", 7, 9, 0), at("Time-Out", 7, 25, 0), at("Time-Out", 7, 9, 40)}, "00:40:00"},
        WorkedTimeCase{"TimeOutWithoutTimeIn", {at("Time-Out", 7, 17, 0)}, "00:00:00"},
        WorkedTimeCase{"Nothing", {}, "00:00:00"}),
    [](const ::testing::TestParamInfo<WorkedTimeCase>& info) { return std::string(info.param.name); });
