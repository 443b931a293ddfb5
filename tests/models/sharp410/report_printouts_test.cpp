// The printouts of the 410's and 420's reports, each over a poll imported from its decoder fixture
// (tests/fixtures/sharp410/reports) on the first model that lists the report: each shows its
// captions and the fixture's values, so a wrong field or caption fails.
#include "models/sharp410/report_printouts.h"

#include "models/sharp410/sharp410_classes.h"
#include "models/sharp410/tecr_sharp410.h"
#include "tests/models/report_poll_machine.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::s;

// Runs one print test for each row of kPrints410. A row names a model, a fixture file and the
// texts to look for. The test builds that model, imports the fixture as a poll, prints the poll
// and searches the text taken from the PDF. The poll id is the only link between import and print,
// so the import has to succeed first. To cover another report or fixture, add a row; the test body
// stays as it is.
struct Print410
{
    std::string name;
    const TClass& model;
    const char* fixture; // <report class>[-<case>]
    QStringList shown;   // captions and values, zero skip off
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Print410;
// failures then show the case name instead of the struct's bytes.
void PrintTo(const Print410& c, std::ostream* os)
{
    *os << c.name;
}

class Printouts410 : public ReportPollMachine<tEcrSharp4101A, &registerSharp410Classes>,
                     public ::testing::WithParamInterface<Print410>
{
};

TEST_P(Printouts410, ShowTheirCaptionsAndTheFixturesValues)
{
    const Print410& c = GetParam();
    make(c.model);
    // The part before the first dash is the report class, and the whole name picks the file:
    // tEcrRptSharp410Hourly-twelve is imported as tEcrRptSharp410Hourly from its own .blocks file.
    // A name without a dash is the class itself.
    const QByteArray reportClass = QByteArray(c.fixture).split('-').front();
    const qint32 pollId = imported(reportClass.constData(),
                                   QStringLiteral(KERVALE_SHARP410_FIXTURES "/reports/%1.blocks").arg(s(c.fixture)));
    ASSERT_GT(pollId, 0);
    // With the zero skip off, lines of zeros stay in the print, which the $0.00 of
    // DepartmentTransZ relies on.
    const QString text = printed(reportClass.constData(), pollId, false);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
    // Each text is a plain substring, so its place on the page is not checked. The dollar sign
    // guards the amounts: $3.00 does not match inside $13.00. EXPECT lets one run report all the
    // missing texts.
    for (const QString& shown : c.shown)
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
}

const TClass& k4101A = tEcrSharp4101A::StaticClass();
const TClass& k4102A = tEcrSharp4102A::StaticClass();
const TClass& k4201A = tEcrSharp4201A::StaticClass();
const TClass& k4202A = tEcrSharp4202A::StaticClass();

const Print410 kPrints410[] = {
    {"Cashier", k4101A, "tEcrRptSharp410Cashier", {s("Cashier"), s("Label"), s("ANN"), s("Cshr 2"), s("-$0.75")}},
    {"Daily", k4101A, "tEcrRptSharp410Daily", {s("Daily"), s("Date"), s("12/31/2099"), s("-$5.25"), s("$677.20")}},
    {"Department", k4101A, "tEcrRptSharp410Department",
     {s("Dept Num"), s("Descriptor"), s("MEAT~FISH"), s("-$25.00"), s("1.234")}},
    {"Department2A", k4102A, "tEcrRptSharp410Department2A-whole", {s("Dept Num"), s("DEPT 1"), s("1,234.000")}},
    {"DepartmentTransZ", k4101A, "tEcrRptSharp410DepartmentTransZ-tail", {s("Department"), s("Totals"), s("$0.00")}},
    {"Hourly", k4101A, "tEcrRptSharp410Hourly-twelve", {s("Hour"), s("11:30 - 12:00 PM"), s("$48.00")}},
    {"Hourly2A", k4102A, "tEcrRptSharp410Hourly2A-fresh", {s("Hour"), s("0:30 - 1:00"), s("$2.00")}},
    {"Pblu", k4101A, "tEcrRptSharp410PBLU",
     {s("PBLU Code:"), s("Cashier Name:"), s("TWELVE"), s("Undefine"), s("Previous Balance"), s("$12.34"),
      s("1,234.500")}},
    {"Plu", k4101A, "tEcrRptSharp410PLU", {s("PLU Num"), s("Level 2"), s("COFFEE"), s("$123.45"), s("$5.00")}},
    {"PluByDept", k4101A, "tEcrRptSharp410PLUByDept", {s("Dept:"), s("Totals:"), s("COFFEE"), s("TEA"), s("$3.00")}},
    {"Transaction", k4101A, "tEcrRptSharp410Transaction",
     {s("Label"), s("Current GT 1"), s("$1,234.56"), s("NET SALES"), s("CASH+CHECK IN DR")}},
    {"TransactionNewMachine", k4101A, "tEcrRptSharp410Transaction-fresh",
     {s("Descriptor"), s("Unknown"), s("$0.99"), s("NET1")}},
    {"Daily420", k4201A, "tEcrRptSharp420Daily", {s("Date"), s("02/07/2026"), s("$280.00")}},
    {"Department420", k4201A, "tEcrRptSharp420Department-whole", {s("Dept Num"), s("MEAT~FISH"), s("-2,000.000")}},
    {"Hourly2A420", k4202A, "tEcrRptSharp420Hourly2A", {s("Hour"), s("23:30 - 24:00"), s("$48.00")}},
    {"Pblu2A420", k4202A, "tEcrRptSharp420PBLU2A", {s("Cashier Name:"), s("THREE"), s("12,345.000")}},
    {"Plu2A420", k4202A, "tEcrRptSharp420PLU2A", {s("Level 1"), s("999999999999"), s("TOP"), s("$3.00")}},
    {"PluByDept2A420", k4202A, "tEcrRptSharp420PLUByDept2A",
     {s("Dept:"), s("UPC E"), s("12345678905"), s("901234567894"), s("$21.00")}},
    {"Transaction420", k4201A, "tEcrRptSharp420Transaction", {s("Quantity"), s("CASH"), s("-$1.50"), s("$123.45")}},
};

// The row's name ends the test's name, so GoogleTest needs it to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Reports, Printouts410, ::testing::ValuesIn(kPrints410),
                         [](const auto& info) { return info.param.name; });

} // namespace
