// A 450 on "Direct to COM1" against the simulated register: whole sessions receive its file
// allocation, counters, clock, preset and system parameters, send the last three back byte for
// byte, and poll a Z report numbered from the counters read just before it, or not at all when
// they could not be read.
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_rpt.h"
#include "models/sharp450/tecr_rpt_sharp450.h"
#include "platform/db/table.h"
#include "tests/models/sharp450/session_450.h"
#include "tests/models/test_totals_report.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// A resetting report of the tests under the daily report's name and code: 6-character records,
// "Number" (two digits) and "Amount" (four digits in cents).
class tEcrRptSharp450TestDaily : public TestTotalsReport<tEcrRptSharp450>
{
    KV_OBJECT(tEcrRptSharp450TestDaily, tEcrRptSharp450)
public:
    // Blocks and commands carry the code in hex: 113 is the 71 in the report headers below and in
    // the check that the report was not asked for.
    static constexpr int kCode = 113;

    qint32 GetRptCode() const override { return kCode; }
    QString GetRptName() const override { return QStringLiteral("Daily"); }
    QByteArray GetRjeCode() const override { return QByteArrayLiteral("70"); }
};

// A 450 that also lists the report of the tests.
class tEcrSharp450WithTestDaily : public tEcrSharp450
{
    KV_OBJECT(tEcrSharp450WithTestDaily, tEcrSharp450)
public:
    std::vector<const TClass*> ReportClasses() const override { return {&tEcrRptSharp450TestDaily::StaticClass()}; }
};

KV_DEFINE_OBJECT(tEcrRptSharp450TestDaily)
KV_DEFINE_OBJECT(tEcrSharp450WithTestDaily)

namespace {

using testsupport::s;
using Tables = sim::Sharp450Tables;

// Session fixture whose machine is a 450 that knows the test report. modelClass() names the model
// class and SetUpTestSuite() registers it together with its report class, so a change to one must
// be matched in the other.
class Session450 : public Sharp450Session
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's, so GoogleTest runs only this one and the base's
        // set-up has to be called by name.
        Sharp450Session::SetUpTestSuite();
        // Set-up runs once for the plain tests and again for the round-trip suite, which inherits
        // it. The function-local static runs its lambda on the first call alone, so the two
        // classes are registered once per process.
        static const bool registered = [] {
            registerEcrRptClass<tEcrRptSharp450TestDaily>();
            registerEcrClass<tEcrSharp450WithTestDaily>();
            return true;
        }();
        (void)registered;
    }
    const TClass& modelClass() const override { return tEcrSharp450WithTestDaily::StaticClass(); }

    // Polls the test report in Z of area 2; the poll's ID, or nothing when the event failed.
    std::optional<qint32> pollDailyZ()
    {
        return pollReport("tEcrRptSharp450TestDaily", {{1, 1}, {5, 1}, {7, 1}}, s("Poll Daily"));
    }
    // Searches the whole command log of the simulated register. A null `firstParam` matches the
    // command whatever its parameters are; otherwise the first parameter must be equal, such as C8
    // for the Z counters.
    bool asked(const char* cmd, const char* firstParam) const
    {
        const auto& commands = m_reg.commands();
        return std::any_of(commands.begin(), commands.end(), [&](const sim::SharpRegisterResponder::Command& c) {
            return c.cmd == cmd && (firstParam == nullptr || c.params.value(0) == firstParam);
        });
    }
};

struct RoundTrip
{
    std::string name;
    const char* program;
    int code;
    // A function rather than the bytes themselves: the case table then holds only a pointer, and
    // the record is built when the test runs instead of during static initialisation.
    QByteArray (*record)();
};

void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

// Wraps the clock record in a function without arguments, as RoundTrip::record needs. The values
// stand for Saturday 28 February 2026, 23:58, with Saturday as day 6.
QByteArray clockRecord()
{
    return Tables::clock450(26, 2, 28, 6, 23, 58);
}

class Session450RoundTrip : public Session450, public ::testing::WithParamInterface<RoundTrip>
{
};

const RoundTrip kRoundTrips[] = {
    {"DateAndTime", "tEcrPrgSharp450DateTime", Tables::kDateTimeCode, &clockRecord},
    {"PresetOptions", "tEcrPrgSharp450Preset", Tables::kPresetCode, &Tables::preset450},
    {"SrvParameters", "tEcrPrgSharp450SRVParameter", Tables::kSrvCode, &Tables::systemParameters450},
};

} // namespace

TEST_F(Session450, ReceivesTheFileAllocationsAndTheCurrentTotalsAndCounters)
{
    // Widths count from zero: the fifth entry, 12, is read back as "Field 04", and in the next
    // file the sixteenth, 9, as "Field 15". "Field 16" lies past the stated widths and must read
    // 0. The next file's code 0x31 is the key 49 looked up below.
    m_tables.setFile({0x01, 1, 99, {1, 1, 4, 5, 12}});
    m_tables.setFile({0x31, 2, 40, {7, 1, 2, 3, 8, 0, 0, 0, 4, 4, 0, 0, 0, 0, 0, 9}});
    // Totals are given in cents, so 123456 reads as 1234.56 and -525 as -5.25. The fourth value,
    // 700, is the one that lands in "Train GT" as 7.00.
    m_tables.setRecords(Tables::kGrandTotalsCode, {Tables::grandTotals450({123456, -525, 0, 700})});
    // Nine counters go in by position: the first, 41, is read as "General Z1", the third, 3, as
    // "Hourly Z1" and the eighth, 8, as "Daily Z2".
    m_tables.setRecords(Tables::kZCountsCode, {Tables::zCounters450({41, 9999, 3, 4, 5, 6, 7, 8, 1234})});
    m_tables.installInto(m_reg);

    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    withTable("tEcrPrgSharp450FileAlloc", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({49}));
        EXPECT_EQ(table.value(s("Table Name")).toString(), s("UPC/EAN"));
        EXPECT_EQ(table.value(s("Field 15")).toInt(), 9);
        EXPECT_EQ(table.value(s("Field 16")).toInt(), 0);
        ASSERT_TRUE(table.findKey({1}));
        EXPECT_EQ(table.value(s("Table Name")).toString(), s("Department"));
        EXPECT_EQ(table.value(s("Field 04")).toInt(), 12);
    });

    ASSERT_TRUE(receive("tEcrPrgSharp450CurrentGT"));
    withTable("tEcrPrgSharp450CurrentGT", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_DOUBLE_EQ(table.value(s("GT 1")).toDouble(), 1234.56);
        EXPECT_DOUBLE_EQ(table.value(s("GT 2")).toDouble(), -5.25);
        EXPECT_DOUBLE_EQ(table.value(s("Train GT")).toDouble(), 7.0);
    });
    ASSERT_TRUE(receive("tEcrPrgSharp450CurrentZCount"));
    withTable("tEcrPrgSharp450CurrentZCount", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_EQ(table.value(s("General Z1")).toInt(), 41);
        EXPECT_EQ(table.value(s("Hourly Z1")).toInt(), 3);
        EXPECT_EQ(table.value(s("Daily Z2")).toInt(), 8);
    });
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
}

TEST_P(Session450RoundTrip, ReceivesTheTableAndSendsItBackByteForByte)
{
    const RoundTrip& c = GetParam();
    const QByteArray record = c.record();
    m_tables.setRecords(c.code, {record});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    ASSERT_TRUE(receive(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    withTable(c.program, [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        // The clock goes back as read only when the row says so; the others ignore the field.
        if (table.fieldIndex(s("Computer")) >= 0) {
            table.first();
            table.edit();
            // A received clock row has no value here, and a send without the 1 would carry the
            // PC's clock, so the byte comparison at the end would fail.
            table.setValue(s("Computer"), 1);
            table.post();
        }
    });

    // Empties the simulated register's copy first, so the record found after the send can only
    // have come from the send and not from the set-up above.
    m_tables.setRecords(c.code, {});
    ASSERT_TRUE(send(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(c.code), std::vector<QByteArray>{record});
}

INSTANTIATE_TEST_SUITE_P(Tables, Session450RoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

TEST_F(Session450, AZPollIsNumberedFromTheCountersReadJustBeforeIt)
{
    m_tables.setRecords(Tables::kZCountsCode, {Tables::zCounters450({41, 0, 3, 4, 5, 6, 7, 8, 0})});
    m_tables.installInto(m_reg);
    // The data block holds two 6-character records after its first eight characters: number 01
    // with 1234 cents and number 02 with 50 cents.
    m_reg.setReport(tEcrRptSharp450TestDaily::kCode,
                    {QByteArray("/HDR1/" "71" "01" "0002" "000000" "01" "01" "0102").leftJustified(56, '0'),
                     "0000" "02" "01" "011234" "020050"});

    ASSERT_TRUE(pollDailyZ().has_value());
    // The index is read without a search, so these checks rely on the poll leaving the table on
    // the row it has just stored.
    db::Table& polls = dmAllPolls().tblAllPolls();
    EXPECT_EQ(polls.value(s("Z Counter")).toInt(), 9) << "\"Daily Z2\" 8, plus 1";
    EXPECT_EQ(polls.value(s("Polled Area")).toString(), s("AREA 2"));
    EXPECT_TRUE(asked("32", nullptr)) << "the reset follows the stored report";
}

TEST_F(Session450, AZReportWhoseCountersCannotBeReadIsNotAskedForNorReset)
{
    // The register answers no Z counters.
    m_tables.installInto(m_reg);
    // The report itself is available, so the failed poll below comes from the counters and not
    // from a register that has nothing to send.
    m_reg.setReport(tEcrRptSharp450TestDaily::kCode,
                    {QByteArray("/HDR1/" "71" "01" "0002" "000000" "01" "01" "0102").leftJustified(56, '0'),
                     "0000" "02" "01" "011234" "020050"});

    EXPECT_FALSE(pollDailyZ().has_value());
    // Command 20 asks for a record by its hex code, so the two checks that follow tell the request
    // for the counters from the one for the report.
    EXPECT_TRUE(asked("20", "C8")) << "the counters were asked for";
    EXPECT_FALSE(asked("20", "71")) << "the report was not";
    EXPECT_FALSE(asked("32", nullptr)) << "nor its reset";
    EXPECT_EQ(m_reg.resets(), 0);
}
