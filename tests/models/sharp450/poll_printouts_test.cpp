// The printouts of the 450's reports, each over a poll imported from its decoder fixture
// (tests/fixtures/sharp450/reports) and showing its captions and the fixture's values, printed to
// PDF with zero skip off and on; the department subtotals; and a consolidated transaction poll's
// grand totals.
#include "models/sharp450/poll_printouts.h"

#include "models/sharp450/sharp450_classes.h"
#include "models/sharp450/tecr_sharp450.h"
#include "tests/models/report_poll_machine.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::s;

// The decoder fixture `fixture` (its file name without ".blocks").
QString fixture450(const char* fixture)
{
    // The macro has to expand to a string literal, since it is joined to the next literal at
    // compile time. "tEcrRptSharp450PLU" gives a path ending in
    // /reports/tEcrRptSharp450PLU.blocks.
    return QStringLiteral(KERVALE_SHARP450_FIXTURES "/reports/%1.blocks").arg(QString::fromLatin1(fixture));
}

using Printouts450 = ReportPollMachine<tEcrSharp450, &registerSharp450Classes>;

// The report class and the fixture are separate members because several fixtures can feed one
// report: Daily and DailyEmpty both print tEcrRptSharp450Daily.
struct Print450
{
    std::string name;
    const char* reportClass;
    const char* fixture;
    QStringList always;   // printed with zero skip off and on
    QStringList zeroRows; // printed with zero skip off only
};

// GoogleTest finds this by argument-dependent look-up, so it must stay in the namespace of
// Print450; without it a failure would show the parameter as raw bytes.
void PrintTo(const Print450& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter apart from Printouts450, which the plain TEST_F tests below use without one.
class PollPrintouts450 : public Printouts450, public ::testing::WithParamInterface<Print450>
{
};

// A zero amount can still belong in the texts of both prints: DailyEmpty expects $0.00 with zero
// skip off and on, while TEA in PLUByDept must go when it is on. The cases also cover negative
// amounts (-$5.25), thousands separators (-3,000.000) and both clock styles (23:30 - 24:00 and
// 11:30 - 12:00 PM).
const Print450 kPrints450[] = {
    {"Daily",
     "tEcrRptSharp450Daily",
     "tEcrRptSharp450Daily",
     {s("Date"), s("Quantity"), s("01/01/2099"), s("-$5.25"), s("$455.64")},
     {}},
    {"DailyEmpty", "tEcrRptSharp450Daily", "tEcrRptSharp450Daily-empty", {s("Date"), s("Totals"), s("$0.00")}, {}},
    {"Department",
     "tEcrRptSharp450Department",
     "tEcrRptSharp450Department",
     {s("Dept Num"), s("Descriptor"), s("DEPT 23"), s("$287.50"), s("-273.766")},
     {}},
    {"DepartmentWholeUnits",
     "tEcrRptSharp450Department",
     "tEcrRptSharp450Department-whole",
     {s("Dept Num"), s("DEPT 3"), s("-3,000.000")},
     {}},
    {"DepartmentTransZ",
     "tEcrRptSharp450DepartmentTransZ",
     "tEcrRptSharp450DepartmentTransZ-tail",
     {s("Department"), s("Totals"), s("$0.00")},
     {}},
    {"Hourly", "tEcrRptSharp450Hourly", "tEcrRptSharp450Hourly", {s("Hour"), s("23:30 - 24:00"), s("$48.00")}, {}},
    {"Hourly12",
     "tEcrRptSharp450Hourly",
     "tEcrRptSharp450Hourly-12hour",
     {s("Hour"), s("11:30 - 12:00 PM"), s("$129.05")},
     {}},
    {"PLU",
     "tEcrRptSharp450PLU",
     "tEcrRptSharp450PLU",
     {s("PLU Num"), s("COFFEE"), s("$1.99"), s("Totals")},
     {}},
    {"PLUByDept",
     "tEcrRptSharp450PLUByDept",
     "tEcrRptSharp450PLUByDept",
     {s("PLU By Dept"), s("Dept:"), s("COFFEE"), s("1.99"), s("0.00")},
     {s("TEA")}},
    {"UPCEAN",
     "tEcrRptSharp450UPCEAN",
     "tEcrRptSharp450UPCEAN",
     {s("Price Level"), s("MILK"), s("$3.98")},
     {}},
    {"UPCByDept",
     "tEcrRptSharp450UPCByDept",
     "tEcrRptSharp450UPCByDept",
     {s("UPC By Dept"), s("UPC Number"), s("MILK"), s("3.98")},
     {s("GUM")}},
    {"Transaction",
     "tEcrRptSharp450Transaction",
     "tEcrRptSharp450Transaction",
     {s("Current GT 1"), s("$1,234.56"), s("DISC ONE"), s("Undefined"), s("CASH IN DRAWER")},
     {s("Current GT 3")}},
    {"Cashier",
     "tEcrRptSharp450Cashier",
     "tEcrRptSharp450Cashier",
     {s("Cashier"), s("Undefine"), s("ANN"), s("BOB"), s("-$6.00")},
     {}},
    {"PBLU",
     "tEcrRptSharp450PBLU",
     "tEcrRptSharp450PBLU",
     {s("PBLU Code:"), s("Previous Balance"), s("$15.00"), s("123.400"), s("Final")},
     {s("Gross TAXABLE 4")}},
};

TEST_P(PollPrintouts450, PrintToPdfWithZeroSkipOffAndOn)
{
    const Print450& c = GetParam();
    const qint32 pollId = imported(c.reportClass, fixture450(c.fixture));
    // An id above zero stands for an imported poll; both prints below need one, so the test stops
    // here without it.
    ASSERT_GT(pollId, 0);
    const QString all = printed(c.reportClass, pollId, false);
    ASSERT_FALSE(all.isEmpty()) << "pdftotext gave nothing";
    for (const QString& text : c.always + c.zeroRows)
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
    // The same poll is printed again with just the flag changed, so a difference between the two
    // texts comes from zero skip.
    const QString skipped = printed(c.reportClass, pollId, true);
    for (const QString& text : c.always)
        EXPECT_TRUE(skipped.contains(text)) << text.toStdString() << "\n" << skipped.toStdString();
    // The first print had to contain these texts, so their absence here shows that the row was
    // skipped and not that the fixture lacks it.
    for (const QString& text : c.zeroRows)
        EXPECT_FALSE(skipped.contains(text)) << text.toStdString() << "\n" << skipped.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reports, PollPrintouts450, ::testing::ValuesIn(kPrints450),
                         [](const auto& info) { return info.param.name; });

TEST(TQrEcrRptSharp450PLUByDept, WritesSubtotalsWithTwoFixedDecimalsHoweverLarge)
{
    // The amount is an integer in ten-thousandths: 12345 is 1.2345 and prints as 1.23, and -25000
    // is -2.5 and prints as -2.50. The third case, 1234567890123, needs more than 32 bits and
    // prints its nine whole digits without separators.
    EXPECT_EQ(TQrEcrRptSharp450PLUByDept::SubtotalText(0), s("0.00"));
    EXPECT_EQ(TQrEcrRptSharp450PLUByDept::SubtotalText(12345), s("1.23"));
    EXPECT_EQ(TQrEcrRptSharp450PLUByDept::SubtotalText(1234567890123), s("123456789.01"));
    EXPECT_EQ(TQrEcrRptSharp450PLUByDept::SubtotalText(-25000), s("-2.50"));
}

TEST_F(Printouts450, AUpcDepartmentOfZeroLinesPrintsNoFooterWithZeroSkipOn)
{
    const qint32 pollId = imported("tEcrRptSharp450UPCByDept", fixture450("tEcrRptSharp450UPCByDept"));
    ASSERT_GT(pollId, 0);
    EXPECT_TRUE(printed("tEcrRptSharp450UPCByDept", pollId, false).contains(s("0.00")))
        << "the subtotals of dept 2";
    // The search also matches inside longer numbers, so an amount such as 10.00 would fail this
    // check; the fixture's other amounts must not contain 0.00.
    EXPECT_FALSE(printed("tEcrRptSharp450UPCByDept", pollId, true).contains(s("0.00")));
}

// A consolidated transaction poll shows on its grand-total rows the amounts of the poll the
// consolidation started from, not the sums.
TEST_F(Printouts450, AConsolidatedTransactionPollPrintsTheStartPollsGrandTotals)
{
    expectStartPollGrandTotals("tEcrRptSharp450Transaction", fixture450("tEcrRptSharp450Transaction"),
                               "Current Training");
}

} // namespace
