// The 410's and 420's transaction report beyond its decoder fixtures: the register's financial
// labels the report and the field map share, and the printout over a poll imported from the
// fixture (tests/fixtures/sharp410/reports), printed to PDF, a consolidated poll included.
#include "models/sharp410/report_printouts.h"
#include "models/sharp410/transaction_report.h"

#include "models/sharp410/sharp410_classes.h"
#include "models/sharp410/tecr_sharp410.h"
#include "tests/models/report_poll_machine.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::s;

TEST(Sharp410FinancialCodes, HoldTheRegistersNinetyNineDistinctCodesInItsOrder)
{
    const std::vector<sharp::FinancialCode>& codes = sharp410::FinancialCodes();
    ASSERT_EQ(codes.size(), 99u);
    std::set<int> distinct;
    for (const sharp::FinancialCode& code : codes)
        distinct.insert(code.code);
    EXPECT_EQ(distinct.size(), codes.size());
    struct Entry
    {
        std::size_t place; // from 1
        int code;
        const char* label;
    };
    for (const Entry& e : {Entry{1, 4609, "(-)1"}, Entry{9, 12289, "NET1"}, Entry{29, 12036, "EXEMPT TAX4"},
                           Entry{49, 17664, "HASH REFUND"}, Entry{85, 37381, "REFUND CHARGE5"},
                           Entry{88, 29184, "CASH+CHECK IN DRAWER"}, Entry{98, 13577, "COMMISSION SALE9"},
                           Entry{99, 13824, "NON COM."}}) {
        EXPECT_EQ(codes[e.place - 1].code, e.code) << e.place;
        EXPECT_STREQ(codes[e.place - 1].label, e.label) << e.place;
    }
}

TEST(Sharp410FinancialCodes, NameACodeByTheRegistersLabelCutToSixteenLetters)
{
    EXPECT_EQ(TransactionLabel410(0x3001, nullptr), s("NET1"));
    EXPECT_EQ(TransactionLabel410(0x7200, nullptr), s("CASH+CHECK IN DR"));
    EXPECT_EQ(TransactionLabel410(0, nullptr), s("Unknown"));
}

const char* const kTransaction410 = "tEcrRptSharp410Transaction";
const QString kTransaction410Fixture =
    QStringLiteral(KERVALE_SHARP410_FIXTURES "/reports/tEcrRptSharp410Transaction.blocks");

using Sharp410TransactionPrintout = ReportPollMachine<tEcrSharp4101A, &registerSharp410Classes>;

// The grand totals print their amounts; a zero one (GT 3) is left out with zero skip on, as is a
// row with neither count nor amount.
TEST_F(Sharp410TransactionPrintout, PrintsTheGrandTotalsAndCountersZeroSkipOffAndOn)
{
    const qint32 pollId = imported(kTransaction410, kTransaction410Fixture);
    ASSERT_GT(pollId, 0);
    for (const bool zeroSkip : {false, true}) {
        const QString text = printed(kTransaction410, pollId, zeroSkip);
        for (const char* shown : {"Transaction", "Current GT 1", "$1,234.56", "Current Training", "NET SALES",
                                  "$123.45", "CASH+CHECK IN DR", "NON COM."})
            EXPECT_TRUE(text.contains(s(shown))) << shown << " zero skip " << zeroSkip << "\n" << text.toStdString();
        EXPECT_EQ(text.contains(s("Current GT 3")), !zeroSkip) << text.toStdString();
    }
}

// A consolidated poll shows on its grand-total rows the amounts of the poll the consolidation
// started from, not the sums; the training total is found under its 16-letter name.
TEST_F(Sharp410TransactionPrintout, AConsolidatedPollPrintsTheStartPollsGrandTotals)
{
    expectStartPollGrandTotals(kTransaction410, kTransaction410Fixture, "Current Training");
}

} // namespace
