// The 600's department, department group, markdown, GLU, hourly, server, transactions, key capture
// and T-LOG reports polled from the simulated 600 over the real link in whole sessions, read (X)
// and, where their option forms allow, reset (Z): the request, the job after the read, the poll
// index row and the rows stored are the fixtures'. Each is printed to PDF with zero skip on and
// off.
#include "tests/models/sharp600/report_session_600.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "models/common/grand_total_lookup.h"
#include "models/sharp600/report_printouts.h"
#include "platform/db/table.h"
#include "tests/support/names.h"

#include <string>

namespace {

using testsupport::s;

struct ReportPollII
{
    const char* name;
    const char* reportClass;
    const char* fixture;
    int mode;          // option 5: 1 resets (Z)
    int zCounter;      // the poll's Z counter after a resetting read; 0 none
    int code;          // the report code asked for
    const char* code3; // the parameter string the request carries (before its eight zeros); nullptr unchecked
    const char* job;   // the last parameter of the report job after the read; nullptr: no report job
};

void PrintTo(const ReportPollII& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp600ReportPollsII : public Sharp600ReportSession, public ::testing::WithParamInterface<ReportPollII>
{
};

TEST_P(Sharp600ReportPollsII, AsksReadsAndStoresTheReport)
{
    const ReportPollII& row = GetParam();
    const std::optional<Options> options = holdFixture(row.reportClass, s(row.fixture), {{5, row.mode}});
    ASSERT_TRUE(options.has_value());
    const qint32 pollId = poll(row.reportClass, *options);
    ASSERT_GT(pollId, 0);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    const auto requests = commandsOf("20");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().params.value(0), QByteArray::number(row.code, 16).toUpper().rightJustified(2, '0'));
    if (row.code3 != nullptr) {
        EXPECT_EQ(requests.back().params.value(3), QByteArray(row.code3) + "00000000");
    }
    const auto jobs = commandsOf("32");
    if (row.job == nullptr) {
        EXPECT_TRUE(jobs.empty());
    } else {
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs.back().params.value(4), QByteArray(row.job));
        EXPECT_EQ(m_reg.resets(), row.mode);
    }

    EXPECT_EQ(pollField(pollId, "Poll Type").toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(pollField(pollId, "EcrRptClass").toString(), s(row.reportClass));
    EXPECT_EQ(pollField(pollId, "Z Counter").toLongLong(), row.mode == 1 ? row.zCounter : 0);
    EXPECT_EQ(storedRows(row.reportClass, pollId).toStdString(), expectedRows(s(row.fixture)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    DepartmentReports, Sharp600ReportPollsII,
    ::testing::Values(
        ReportPollII{"DeptX", "tEcrRptSharp600Dept", "tEcrRptSharp600Dept", 0, 0, 1, nullptr, "07"},
        ReportPollII{"DeptZ", "tEcrRptSharp600Dept", "tEcrRptSharp600Dept", 1, 15, 1, nullptr, "07"},
        ReportPollII{"DeptGroupX", "tEcrRptSharp600DeptGrp", "tEcrRptSharp600DeptGrp", 0, 0, 1, nullptr, "07"},
        ReportPollII{"MarkdownX", "tEcrRptSharp600DeptMrkDwn", "tEcrRptSharp600DeptMrkDwn", 0, 0, 2, nullptr, "07"}),
    [](const ::testing::TestParamInfo<ReportPollII>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    GluReports, Sharp600ReportPollsII,
    ::testing::Values(
        ReportPollII{"GluX", "tEcrRptSharp600Glu", "tEcrRptSharp600Glu", 0, 0, 145, "800000000000", "08"},
        ReportPollII{"GluZ", "tEcrRptSharp600Glu", "tEcrRptSharp600Glu", 1, 11, 145, "800000000000", "08"},
        ReportPollII{"GluClosedX", "tEcrRptSharp600GluClsd", "tEcrRptSharp600GluClsd", 0, 0, 146, "800000000000", "08"},
        ReportPollII{"GluClosedZ", "tEcrRptSharp600GluClsd", "tEcrRptSharp600GluClsd", 1, 0, 146, "800000000000", "08"}),
    [](const ::testing::TestParamInfo<ReportPollII>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    FixedRecordReports, Sharp600ReportPollsII,
    ::testing::Values(
        ReportPollII{"HourlyX", "tEcrRptSharp600Hourly", "tEcrRptSharp600Hourly", 0, 0, 97, nullptr, "07"},
        ReportPollII{"HourlyZ", "tEcrRptSharp600Hourly", "tEcrRptSharp600Hourly", 1, 9, 97, nullptr, "07"},
        ReportPollII{"ServerX", "tEcrRptSharp600Srvr", "tEcrRptSharp600Srvr", 0, 0, 82, nullptr, "07"},
        ReportPollII{"ServerZ", "tEcrRptSharp600Srvr", "tEcrRptSharp600Srvr", 1, 8, 82, nullptr, "07"},
        ReportPollII{"TransactionsX", "tEcrRptSharp600Trans", "tEcrRptSharp600Trans", 0, 0, 49, nullptr, "07"},
        ReportPollII{"TransactionsZ", "tEcrRptSharp600Trans", "tEcrRptSharp600Trans", 1, 6, 49, nullptr, "07"},
        ReportPollII{"TransactionsInLineX", "tEcrRptSharp600Trans", "tEcrRptSharp600Trans-inline", 0, 0, 49, nullptr,
                   "07"},
        ReportPollII{"KeyCaptureX", "tEcrRptSharp600KeyCapture", "tEcrRptSharp600KeyCapture", 0, 0, 169, nullptr,
                   nullptr},
        ReportPollII{"TLogX", "tEcrRptSharp600TLog", "tEcrRptSharp600TLog", 0, 0, 136, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<ReportPollII>& info) { return std::string(info.param.name); });

// A T-LOG read with reset clears the register's log with the job "5999" for the 600, and only
// once the log is stored: the poll is in the index when the job comes.
TEST_F(Sharp600ReportPollsII, ClearsTheTLogOnlyAfterItIsStored)
{
    const std::optional<Options> options = holdFixture("tEcrRptSharp600TLog", s("tEcrRptSharp600TLog"), {{5, 1}});
    ASSERT_TRUE(options.has_value());
    qint32 rowsWhenCleared = -1;
    m_reg.setCommandHook([&](const sim::SharpRegisterResponder::Command& command) {
        if (command.cmd != "31")
            return;
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*machine->Ecr()->FindRptByClass("tEcrRptSharp600TLog"));
        rowsWhenCleared = qint32(rows->recordCount());
    });
    const qint32 pollId = poll("tEcrRptSharp600TLog", *options);
    ASSERT_GT(pollId, 0);
    EXPECT_EQ(m_reg.tLogClears(), 1);
    const auto clears = commandsOf("31");
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears.front().params.value(0), QByteArray("5999"));
    EXPECT_EQ(clears.front().params.value(4), QByteArray("07"));
    EXPECT_GT(rowsWhenCleared, 0);
    EXPECT_EQ(storedRows("tEcrRptSharp600TLog", pollId).toStdString(),
              expectedRows(s("tEcrRptSharp600TLog")).toStdString());
}

// What each printout shows of its fixture's poll, and what zero skip leaves out.
struct ReportPrint600
{
    const char* name;
    const char* reportClass;
    const char* fixture;
    std::vector<const char*> shown;   // with zero skip on and off
    std::vector<const char*> skipped; // shown only with zero skip off
};

void PrintTo(const ReportPrint600& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp600ReportPrints : public Sharp600ReportSession, public ::testing::WithParamInterface<ReportPrint600>
{
};

TEST_P(Sharp600ReportPrints, PrintsThePollWithAndWithoutZeroSkip)
{
    const ReportPrint600& row = GetParam();
    const std::optional<Options> options = holdFixture(row.reportClass, s(row.fixture), {{5, 0}});
    ASSERT_TRUE(options.has_value());
    const qint32 pollId = poll(row.reportClass, *options);
    ASSERT_GT(pollId, 0);
    for (const bool zeroSkip : {false, true}) {
        const QString text = printed(row.reportClass, pollId, zeroSkip);
        ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
        for (const char* shown : row.shown)
            EXPECT_TRUE(text.contains(s(shown))) << shown << " zero skip " << zeroSkip << "\n" << text.toStdString();
        for (const char* skipped : row.skipped)
            EXPECT_EQ(text.contains(s(skipped)), !zeroSkip) << skipped << " zero skip " << zeroSkip << "\n"
                                                            << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp600ReportPrints,
    ::testing::Values(
        ReportPrint600{"Dept", "tEcrRptSharp600Dept", "tEcrRptSharp600Dept", {"Department Report", "MILK", "$25.00", "TEA"},
                    {"EGGS"}},
        ReportPrint600{"DeptGroup",
                    "tEcrRptSharp600DeptGrp",
                    "tEcrRptSharp600DeptGrp",
                    {"Department Group", "DAIRY", "DPT GR-4", "$318.00", "25.75", "Totals:"},
                    {}},
        ReportPrint600{"Markdown", "tEcrRptSharp600DeptMrkDwn", "tEcrRptSharp600DeptMrkDwn", {"Dept. Markdown", "$6.00"}, {}},
        ReportPrint600{"Glu", "tEcrRptSharp600Glu", "tEcrRptSharp600Glu", {"GLU Report", "3/7/2005", "$3.75"}, {}},
        ReportPrint600{"GluClosed",
                    "tEcrRptSharp600GluClsd",
                    "tEcrRptSharp600GluClsd",
                    {"GLU Closed Report", "3/7/2005", "9:15", "Check Total:", "Total:"},
                    {"999999"}},
        ReportPrint600{"Hourly", "tEcrRptSharp600Hourly", "tEcrRptSharp600Hourly", {"Hourly Report", "$2.50"}, {}},
        ReportPrint600{"Server",
                       "tEcrRptSharp600Srvr",
                       "tEcrRptSharp600Srvr",
                       {"Server Report", "Func No", "SALES", "$10.00"},
                       {}},
        ReportPrint600{"Transactions",
                    "tEcrRptSharp600Trans",
                    "tEcrRptSharp600Trans",
                    {"Transaction Report", "Current GT 1", "$1,000.00", "SALES", "$123.45"},
                    {"Undefined"}},
        ReportPrint600{"KeyCapture",
                    "tEcrRptSharp600KeyCapture",
                    "tEcrRptSharp600KeyCapture",
                    {"Key Capture", "03/07/2005", "ANN", "ROOM", "NAME", "Undefined", "SMITH"},
                    {}},
        ReportPrint600{"TLog", "tEcrRptSharp600TLog", "tEcrRptSharp600TLog", {"T-LOG", "COLA"}, {}},
        ReportPrint600{"CustomerSales",
                       "tEcrRptSharp600CustSales",
                       "tEcrRptSharp600CustSales",
                       {"Customer Sales", "JONES", "CHARGE", "$25.00", "3/5/2004", "GIFT", "SANDWICH", "012345678905",
                        "TOTALS:"},
                       {"0000000003003"}},
        ReportPrint600{"Plu", "tEcrRptSharp600Plu", "tEcrRptSharp600Plu", {"PLU/UPC Report", "COLA", "CHOCOLATE", "Totals:"}, {}},
        ReportPrint600{"PluByDept",
                       "tEcrRptSharp600PluByDept",
                       "tEcrRptSharp600PluByDept",
                       {"PLU/UPC By Dept", "Dept:", "COLA", "$5.00", "5.00", "Combo"},
                       {}},
        ReportPrint600{"PluStock", "tEcrRptSharp600PluStck", "tEcrRptSharp600PluStck", {"PLU Stock", "Name", "COLA", "DEPOSIT"}, {}},
        ReportPrint600{"DynUpc", "tEcrRptSharp600DynUpc", "tEcrRptSharp600DynUpc",
                       {"Dynamic UPC Report", "Waste", "Refund", "Net Sales", "$3.35", "$11.20"}, {}},
        ReportPrint600{"DynUpcByDept", "tEcrRptSharp600DynUpcByDept", "tEcrRptSharp600DynUpcByDept",
                       {"Dynamic UPC Report", "Dept:", "Net Sales", "$4.20", "$5.50"}, {}}),
    [](const ::testing::TestParamInfo<ReportPrint600>& info) { return std::string(info.param.name); });

// A consolidated poll of the report, as the all-polls browser leaves it: its poll index row marked.
void markConsolidated(qint32 pollId)
{
    TdmAllPolls& index = dmAllPolls();
    ASSERT_TRUE(index.FindPoll(pollId));
    index.tblAllPolls().edit();
    index.tblAllPolls().setValue(allpolls::MiscInfo(3), allpolls::kConsolidatedMark);
    index.tblAllPolls().post();
}

class Sharp600ConsolidatedPrints : public Sharp600ReportSession
{
protected:
    void TearDown() override
    {
        ConsolidationStartPollId = 0;
        ConsolidationFirstPollId = 0;
        ConsolidationFlag = false;
        Sharp600ReportSession::TearDown();
    }

    // Sets `field` of the stored row of `reportClass` that `keyField` = `key` names in `pollId`.
    void setStored(const char* reportClass, qint32 pollId, const char* keyField, const QVariant& key,
                   const char* field, const QVariant& value)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*machine->Ecr()->FindRptByClass(reportClass));
        ASSERT_TRUE(rows->locate({s("Poll Id"), s(keyField)}, {pollId, key}));
        rows->edit();
        rows->setValue(s(field), value);
        rows->post();
    }
};

// A consolidated transactions poll shows on its grand-total rows the amounts of the poll the
// consolidation started from, read through a second cursor, not the sums; its other rows show
// their sums.
TEST_F(Sharp600ConsolidatedPrints, TransactionsPrintTheStartPollsGrandTotals)
{
    const std::optional<Options> options = holdFixture("tEcrRptSharp600Trans", s("tEcrRptSharp600Trans"), {{5, 0}});
    ASSERT_TRUE(options.has_value());
    const qint32 start = poll("tEcrRptSharp600Trans", *options);
    const qint32 consolidated = poll("tEcrRptSharp600Trans", *options);
    ASSERT_GT(start, 0);
    ASSERT_GT(consolidated, start);
    // The sums a consolidation of three polls leaves in its rows.
    setStored("tEcrRptSharp600Trans", consolidated, "Desc", s("Current GT 1"), "Amount", 3000.0);
    setStored("tEcrRptSharp600Trans", consolidated, "Desc", s("Current GT 3"), "Amount", 9000.0);
    setStored("tEcrRptSharp600Trans", consolidated, "Desc", s("Current Training GT"), "Amount", 37.5);
    setStored("tEcrRptSharp600Trans", consolidated, "Desc", s("SALES"), "Amount", 370.35);
    markConsolidated(consolidated);
    ConsolidationStartPollId = start;
    ConsolidationFirstPollId = start;
    ConsolidationFlag = false;

    const QString text = printed("tEcrRptSharp600Trans", consolidated);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
    for (const char* shown : {"CONSOLIDATION", "$1000.00", "$3000.00", "$12.5", "$370.35"})
        EXPECT_TRUE(text.contains(s(shown))) << shown << "\n" << text.toStdString();
    for (const char* summed : {"$3,000.00", "$9,000.00", "$37.50"})
        EXPECT_FALSE(text.contains(s(summed))) << summed << "\n" << text.toStdString();
    EXPECT_TRUE(ConsolidationFlag);
}

// A consolidated PLU/UPC poll names each price level by the machine's price name as it prints,
// and writes nothing: its stored rows stay as they were.
TEST_F(Sharp600ConsolidatedPrints, PluPrintNamesLevelsAndWritesNothing)
{
    const std::optional<Options> options = holdFixture("tEcrRptSharp600Plu", s("tEcrRptSharp600Plu"), {{5, 0}});
    ASSERT_TRUE(options.has_value());
    const qint32 pollId = poll("tEcrRptSharp600Plu", *options);
    ASSERT_GT(pollId, 0);
    markConsolidated(pollId);
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* plus = machine->Ecr()->FindPrgByClass("tEcrPrgSharp600PLU");
        db::Table& table = plus->OpenTable();
        ASSERT_TRUE(table.locate({s("PLU Num"), s("Type")}, {1.0, s("PLU")}));
        table.edit();
        table.setValue(s("Price Name 3"), s("COLA L3"));
        table.post();
        plus->CloseTable();
    }
    const QString before = storedRows("tEcrRptSharp600Plu", pollId);
    const QString text = printed("tEcrRptSharp600Plu", pollId);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
    EXPECT_TRUE(text.contains(s("COLA L3"))) << text.toStdString();
    EXPECT_EQ(storedRows("tEcrRptSharp600Plu", pollId).toStdString(), before.toStdString());
}

// The texts the printouts write themselves: a looked-up grand total as the general conversion
// writes it, a department's subtotals with two fixed decimals however large (never in exponent
// notation).
TEST(Sharp600PrintoutTexts, WriteGrandTotalsAndSubtotals)
{
    const struct
    {
        double amount;
        const char* text;
    } totals[] = {{0, "$0.00"}, {12.5, "$12.5"}, {-12.5, "-$12.5"}, {1000, "$1000.00"}, {1234.56, "$1234.56"}};
    for (const auto& c : totals)
        EXPECT_EQ(sharp::GrandTotalMoneyText(c.amount).toStdString(), c.text) << c.amount;
    EXPECT_EQ(TQrEcrRptSharp600ByDeptPrintout::SubtotalQuantityText(123456789012345).toStdString(),
              "12345678901.23");
    EXPECT_EQ(TQrEcrRptSharp600ByDeptPrintout::SubtotalQuantityText(-25000).toStdString(), "-2.50");
    EXPECT_EQ(TQrEcrRptSharp600ByDeptPrintout::SubtotalAmountText(123456789012345).toStdString(),
              "$12,345,678,901.23");
}

} // namespace
