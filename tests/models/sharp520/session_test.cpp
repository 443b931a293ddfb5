// A 520 and a 530 on "Direct to COM1" against the simulated register: whole sessions receive the
// file allocations, grand totals and Z counters, send the system options, preset and kitchen
// printers back byte for byte, and poll a Z report numbered from the counters read just before it.
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_rpt.h"
#include "models/sharp520/tecr_rpt_sharp520.h"
#include "platform/db/table.h"
#include "tests/models/sharp520/session_520.h"
#include "tests/models/test_totals_report.h"
#include "tests/sim/sharp520_tables.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// A resetting report of the tests under the daily report's name and code: 6-character records,
// "Number" (two digits) and "Amount" (four digits in cents).
class tEcrRptSharp520TestDaily : public TestTotalsReport<tEcrRptSharp520>
{
    KV_OBJECT(tEcrRptSharp520TestDaily, tEcrRptSharp520)
public:
    // The poll test's header block carries this code as two hex digits: 113 is 0x71, the "71"
    // after "/HDR1/". The code under which the simulated register offers the report comes from
    // here too, so a new value needs a new header.
    static constexpr int kCode = 113;

    qint32 GetRptCode() const override { return kCode; }
    QString GetRptName() const override { return QStringLiteral("Daily Net"); }
    QByteArray GetRjeCode() const override { return QByteArrayLiteral("70"); }
};

// A 530 that also lists the report of the tests.
class tEcrSharp530WithTestDaily : public tEcrSharp530
{
    KV_OBJECT(tEcrSharp530WithTestDaily, tEcrSharp530)
public:
    // The list returned holds just the report of the tests; the base's own list is not merged in.
    std::vector<const TClass*> ReportClasses() const override { return {&tEcrRptSharp520TestDaily::StaticClass()}; }
};

KV_DEFINE_OBJECT(tEcrRptSharp520TestDaily)
KV_DEFINE_OBJECT(tEcrSharp530WithTestDaily)

namespace {

using testsupport::s;
using Tables = sim::Sharp520Tables;

// Adds nothing to the base; a class of its own gives these tests their own suite name and gives
// the round-trip fixture below something to derive from.
class Session520 : public Sharp520Session
{
};

// The 530, with the report of the tests.
class Session530 : public Sharp520Session
{
protected:
    // A static function hides the base's one instead of overriding it, so the base's setup has to
    // be called by hand, and before the test classes are registered on top of it.
    static void SetUpTestSuite()
    {
        Sharp520Session::SetUpTestSuite();
        // The static local runs the registration once per process, even when gtest repeats the
        // suite, so neither class is registered twice.
        static const bool registered = [] {
            registerEcrRptClass<tEcrRptSharp520TestDaily>();
            registerEcrClass<tEcrSharp530WithTestDaily>();
            return true;
        }();
        (void)registered;
    }
    const TClass& modelClass() const override { return tEcrSharp530WithTestDaily::StaticClass(); }

    // Polls the test report in Z; the poll's ID, or nothing when the event failed.
    std::optional<qint32> pollDailyZ()
    {
        return pollReport("tEcrRptSharp520TestDaily", {{5, 1}, {7, 1}}, s("Poll Daily Net"));
    }
};

// One round trip: the program to receive and send, the code its records are kept under in the
// simulated register, and the record to serve.
struct RoundTrip520
{
    // Becomes the last part of the test's name, so it must be unique in the array and hold
    // letters, digits or underscores, with no spaces.
    std::string name;
    const char* program;
    int code;
    // A function instead of the bytes themselves: the array is initialised at program start, and
    // the record is built when the test calls it.
    QByteArray (*record)();
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip520; without it a failing case would be printed as raw bytes.
void PrintTo(const RoundTrip520& c, std::ostream* os)
{
    *os << c.name;
}

// Session520 already is a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class Session520RoundTrip : public Session520, public ::testing::WithParamInterface<RoundTrip520>
{
};

const RoundTrip520 kRoundTrips520[] = {
    {"SrvParameters", "tEcrPrgSharp520Srv", Tables::kSrvCode, &Tables::systemParameters520},
    {"Preset", "tEcrPrgSharp520Preset", Tables::kPresetCode, &Tables::preset520},
    {"KitchenPrinters", "tEcrPrgSharp520KP", Tables::kKitchenPrinterCode, &Tables::kitchenPrinters520},
};

} // namespace

TEST_F(Session520, ReceivesTheFileAllocationsAndTheCurrentTotalsAndCounters)
{
    // File 0x01 gets five widths, the last of them 12, which the table has to show as "Field 04"
    // because the field names count from zero.
    m_tables.setFile({0x01, 1, 99, {1, 1, 4, 5, 12}});
    std::vector<int> widths(80, 0);
    widths[36] = 12;
    widths[79] = 3;
    // 0x11 is the key 17 looked up below. Widths 36 and 79 are set to show that a field from the
    // middle and the very last of the 80 land under their own numbers.
    m_tables.setFile({0x11, 2, 400, widths});
    // Amounts are given in cents: 123456 is read back as 1234.56, -525 as -5.25, and the fifth
    // value, 99, as a "Balance GT" of 0.99.
    m_tables.setRecords(Tables::kGrandTotalsCode, {Tables::grandTotals520({123456, -525, 0, 700, 99})});
    // The second value, 9999, belongs to no counter: "Hourly Z1" has to come out as the third
    // value, 3, and "Daily Z2" as the eighth, 8.
    m_tables.setRecords(Tables::kZCountsCode, {Tables::zCounters520({41, 9999, 3, 4, 5, 6, 7, 8})});
    m_tables.installInto(m_reg);

    ASSERT_TRUE(receive("tEcrPrgSharp520FileAlloc"));
    withTable("tEcrPrgSharp520FileAlloc", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({17}));
        EXPECT_EQ(table.value(s("Table Name")).toString(), s("PLU/UPC"));
        EXPECT_EQ(table.value(s("Records")).toInt(), 400);
        EXPECT_EQ(table.value(s("Field 36")).toInt(), 12);
        EXPECT_EQ(table.value(s("Field 79")).toInt(), 3);
        ASSERT_TRUE(table.findKey({1}));
        EXPECT_EQ(table.value(s("Field 04")).toInt(), 12);
    });
    ASSERT_TRUE(receive("tEcrPrgSharp520GTCurnt"));
    withTable("tEcrPrgSharp520GTCurnt", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_DOUBLE_EQ(table.value(s("GT 1")).toDouble(), 1234.56);
        EXPECT_DOUBLE_EQ(table.value(s("GT 2")).toDouble(), -5.25);
        EXPECT_DOUBLE_EQ(table.value(s("Balance GT")).toDouble(), 0.99);
    });
    ASSERT_TRUE(receive("tEcrPrgSharp520ZCounts"));
    withTable("tEcrPrgSharp520ZCounts", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_EQ(table.value(s("General Z1")).toInt(), 41);
        EXPECT_EQ(table.value(s("Hourly Z1")).toInt(), 3);
        EXPECT_EQ(table.value(s("Daily Z2")).toInt(), 8);
    });
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
}

TEST_P(Session520RoundTrip, ReceivesTheTableAndSendsItBackByteForByte)
{
    const RoundTrip520& c = GetParam();
    const QByteArray record = c.record();
    m_tables.setRecords(c.code, {record});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    ASSERT_TRUE(receive(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    withTable(c.program, [](db::Table& table) { EXPECT_EQ(table.recordCount(), 1); });

    // Empties the register's table before the send. Otherwise the record installed for the receive
    // would still be there and the last comparison would pass without anything being sent.
    m_tables.setRecords(c.code, {});
    ASSERT_TRUE(send(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(c.code), std::vector<QByteArray>{record});
}

// "Tables" is here the prefix of the test names, as in Tables/Session520RoundTrip, and has nothing
// to do with the alias above.
INSTANTIATE_TEST_SUITE_P(Tables, Session520RoundTrip, ::testing::ValuesIn(kRoundTrips520),
                         [](const ::testing::TestParamInfo<RoundTrip520>& info) { return info.param.name; });

TEST_F(Session530, AZPollIsNumberedFromTheCountersReadJustBeforeIt)
{
    // The eighth counter, 41, is "Daily Z2". The test does not receive the counter table itself,
    // so the number the poll ends up with has to be read by the poll.
    m_tables.setRecords(Tables::kZCountsCode, {Tables::zCounters520({5, 0, 6, 7, 8, 9, 10, 41})});
    m_tables.installInto(m_reg);
    // The header's 28 characters are filled with zeros up to 184. The data block ends in two
    // 6-character records: "011234" is number 1 with 12.34, "020050" number 2 with 0.50.
    m_reg.setReport(tEcrRptSharp520TestDaily::kCode,
                    {QByteArray("/HDR1/" "71" "01" "0002" "000000" "01" "01" "0102").leftJustified(184, '0'),
                     "0000" "02" "01" "011234" "020050"});

    ASSERT_TRUE(pollDailyZ().has_value());
    // The values are read without a lookup, so these checks rely on the table of polls still
    // standing on the row the poll has just made.
    db::Table& polls = dmAllPolls().tblAllPolls();
    EXPECT_EQ(polls.value(s("Z Counter")).toInt(), 42) << "\"Daily Z2\" 41, plus 1";
    EXPECT_EQ(polls.value(s("Poll Type")).toString(), s("Z"));
    EXPECT_EQ(polls.value(s("Misc Data 1")).toString(), s("Stand Alone Register"));
}
