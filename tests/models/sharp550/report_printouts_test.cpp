// The printouts of the 550's reports, printed to PDF with zero skip off and on: their columns,
// the readable time slots of the hourly report and the department groups of the PLU report; and
// every report fixture's captions and values.
#include "models/sharp550/report_printouts.h"

#include "core/model/polls/printout.h"
#include "core/model/tecr_rpt.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/report_poll_machine.h"
#include "tests/models/sharp550/reports_550.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Carries a made-up poll the whole way to readable text: imported() stores the records and returns
// the poll id, printed() presents that id, writes the document to PDF and reads the text back. The
// tests therefore compare words and amounts, not layout.
class Printouts550 : public Sharp550Reports
{
protected:
    void SetUp() override
    {
        Sharp550Reports::SetUp();
        // Drawing text into a PDF uses Qt's fonts, which need an application object. A fatal
        // failure here keeps the test body from running.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
    }
    void TearDown() override
    {
        // The flag is global and printed() leaves it as last set, so without this a test ending
        // with zero skip on would change what the next one prints.
        RptZeroSkip = false;
        Sharp550Reports::TearDown();
    }

    tEcrRptSharp550& report(const char* className)
    {
        auto* rpt = dynamic_cast<tEcrRptSharp550*>(m_ecr->FindRptByClass(className));
        EXPECT_NE(rpt, nullptr) << className;
        return *rpt;
    }
    // Wraps the records in an allocation block and a data block and imports the two. The count
    // goes into both, so it must equal the number of records joined in the array. A failed import
    // is reported but still returns its poll id, since ASSERT macros cannot be used in a function
    // that returns a value.
    qint32 imported(const char* className, const QByteArray& records, int count)
    {
        const ReportImportResult result = import(
            report(className),
            std::vector<QByteArray>{allocationBlock(0x11, 1, count, widths550(12), 16), dataBlock(records, count, true)});
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.pollId;
    }
    // Can be called again for the same poll id, since zero skip is set when presenting and not
    // when importing; the tests print one poll with the flag off and then on.
    QString printed(const char* className, qint32 pollId, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        const QString pdf = m_scratch.filePath(QStringLiteral("poll.pdf"));
        // Without this a presentation that makes no document would leave the previous call's file
        // in place, and its text would pass for the new one.
        QFile::remove(pdf);
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        Present(report(className), true, pollId);
        // The output function refers to the local path, so it must be taken out before this method
        // returns.
        SetPrintoutOutput({});
        return testsupport::pdfText(pdf);
    }

    QTemporaryDir m_scratch;
};

// Two digits of department number, the name, ten digits of amount in cents and eight of count.
// Number 1 with 1250 and 3 starts with 01 and prints as $12.50 and 3.00. Numbers must stay below
// 100: padding does not cut, so a longer one would shift the fields after it.
QByteArray deptRecord(int number, const QByteArray& name, qint64 cents, qint64 count)
{
    return QByteArray::number(number).rightJustified(2, '0') + hexName(name, 24) + signedDigits(cents, 10) +
           signedDigits(count, 8);
}

// The layout of deptRecord but with a four-digit number, so PLU 1 goes out as 0001 and the later
// fields start two places further on.
QByteArray pluRecord(int number, const QByteArray& name, qint64 cents, qint64 count)
{
    return QByteArray::number(number).rightJustified(4, '0') + hexName(name, 24) + signedDigits(cents, 10) +
           signedDigits(count, 8);
}

} // namespace

TEST(TQrEcrRptSharp550Hourly, NamesTheSlotsFromThePresetsStartHourAndSlotLength)
{
    struct Case
    {
        qint64 startHour;
        qint64 startType;
        // Counts from 1, so a slot begins slot - 1 steps after the start hour.
        qint64 slot;
        const char* label;
    };
    // Start type 0 steps by 30 minutes, type 1 by 15. Slot 12 from 6 with type 0 begins at 6:00 +
    // 11 x 30 minutes = 11:30; slot 3 from 9 with type 1 begins at 9:00 + 2 x 15 = 9:30. Hour 24
    // reads as hour 0, and slot 49, past the 48 half hours of a day, gives asterisks. One-digit
    // hours keep a leading blank.
    const Case cases[] = {
        {6, 0, 1, " 6:00 AM -  6:30 AM"},  {6, 0, 2, " 6:30 AM -  7:00 AM"},  {6, 0, 12, "11:30 AM - 12:00 PM"},
        {0, 0, 1, "12:00 AM - 12:30 AM"},  {0, 0, 2, "12:30 AM -  1:00 AM"},  {9, 1, 3, " 9:30 AM -  9:45 AM"},
        {9, 1, 4, " 9:45 AM - 10:00 AM"},  {24, 0, 1, "12:00 AM - 12:30 AM"}, {13, 0, 1, " 1:00 PM -  1:30 PM"},
        {6, 0, 49, "**:** - **:**"},       {20, 0, 8, "11:30 PM - 12:00 AM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQrEcrRptSharp550Hourly::SlotLabel(c.startHour, c.startType, c.slot), QString::fromLatin1(c.label))
            << c.startHour << "/" << c.startType << " slot " << c.slot;
}

TEST_F(Printouts550, DepartmentsPrintTheirSumsAndZeroSkipLeavesOutEmptyRows)
{
    // The three rows cover the zero skip cases: amount and count, neither, and an amount with a
    // count of 0. Their amounts add up to 1250 + 0 + 500 = 1750 cents, the $17.50 looked for
    // below.
    const qint32 poll = imported("tEcrRptSharp550Dept",
                                 deptRecord(1, "MEAT", 1250, 3) + deptRecord(2, "EMPTY", 0, 0) +
                                     deptRecord(3, "FISH", 500, 0),
                                 3);
    const QString all = printed("tEcrRptSharp550Dept", poll, false);
    ASSERT_FALSE(all.isEmpty()) << "pdftotext gave nothing";
    for (const char* text : {"Department Report", "Polled Register:", "Stand Alone Register", "MEAT", "EMPTY",
                             "FISH", "$12.50", "$17.50", "3.00"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(text))) << text << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("CONSOLIDATION")));
    const QString skipped = printed("tEcrRptSharp550Dept", poll, true);
    EXPECT_FALSE(skipped.contains(QStringLiteral("EMPTY"))) << skipped.toStdString();
    EXPECT_TRUE(skipped.contains(QStringLiteral("FISH"))) << "an amount without a count prints";
}

TEST_F(Printouts550, HourlyRowsShowTheirTimeSlots)
{
    putRow("tEcrPrgSharp550Preset1", {{QStringLiteral("Hourly Start Hour"), 6}, {QStringLiteral("Hourly Start Type"), 0}});
    // A record is a two-digit slot, ten digits of amount and six of count. Slot 49 has no time of
    // day, yet its row prints and its 200 cents still count in the total: 100 + 200 = $3.00.
    const QByteArray records = "02" + signedDigits(100, 10) + signedDigits(1, 6) + "49" + signedDigits(200, 10) +
                               signedDigits(2, 6);
    const qint32 poll = imported("tEcrRptSharp550HrlyTotal", records, 2);
    const QString all = printed("tEcrRptSharp550HrlyTotal", poll, false);
    for (const char* text : {"Hourly Report", "Time Period", "6:30 AM", "7:00 AM", "**:** - **:**", "TOTALS:", "$3.00"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(text))) << text << "\n" << all.toStdString();
}

TEST_F(Printouts550, TheHourlyPresentationHandsPreset1ToThePrintoutAndSaysWhenItCannotPrint)
{
    // Differs from the 6 and 0 of the test above, so a label made from fixed values could not pass
    // both.
    putRow("tEcrPrgSharp550Preset1",
           {{QStringLiteral("Hourly Start Hour"), 9}, {QStringLiteral("Hourly Start Type"), 1}});
    const QByteArray records = "03" + signedDigits(100, 10) + signedDigits(1, 6);
    const qint32 poll = imported("tEcrRptSharp550HrlyTotal", records, 1);
    const QString quarters = printed("tEcrRptSharp550HrlyTotal", poll, false);
    // Quarter hours from 9 (the PDF's text runs blanks together).
    EXPECT_TRUE(quarters.contains(QStringLiteral("9:30 AM - 9:45 AM"))) << quarters.toStdString();

    // A printout that cannot be made: said in the report's words, nothing raised.
    ASSERT_TRUE(unregisterPrintoutClass(QStringLiteral("TQrEcrRptSharp550Hourly")));
    {
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Information,
                        QStringLiteral("Report Undefined!  Call for assistance."), ui::Button::Ok);
        // The poll is the one printed just above, so its data is known to print and only the
        // unregistered class stands in the way.
        EXPECT_NO_THROW(Present(report("tEcrRptSharp550HrlyTotal"), true, poll));
    }
    // The registration is shared by the whole test program; without this, later tests that print
    // the hourly report in the same run would get the message instead.
    registerSharp550Printouts();
}

TEST_F(Printouts550, EveryDepartmentGroupPrintsWithItsOwnTotals)
{
    // The groups come from these rows, as the poll's records carry no department. PLU 1 and 2 fall
    // in department 2, PLU 3 in 5, and PLU 4 has no row and lands in department 0. Department 2
    // alone has a descriptor.
    putRow("tEcrPrgSharp550PLU", {{QStringLiteral("PLU Code"), 1}, {QStringLiteral("Dept Num"), 2}});
    putRow("tEcrPrgSharp550PLU", {{QStringLiteral("PLU Code"), 2}, {QStringLiteral("Dept Num"), 2}});
    putRow("tEcrPrgSharp550PLU", {{QStringLiteral("PLU Code"), 3}, {QStringLiteral("Dept Num"), 5}});
    putRow("tEcrPrgSharp550Dept", {{QStringLiteral("Dept Num"), 2}, {QStringLiteral("Descriptor"), QStringLiteral("DAIRY")}});
    // Department 2 adds up to 150 + 425 = 575 cents. No single record has that amount, so the 5.75
    // below can only be a group's total.
    const QByteArray records = pluRecord(1, "MILK", 150, 1) + pluRecord(2, "CHEESE", 425, 2) +
                               pluRecord(3, "BREAD", 300, 3) + pluRecord(4, "LOOSE", 0, 0);
    const qint32 poll = imported("tEcrRptSharp550PLUByDept", records, 4);
    const QString all = printed("tEcrRptSharp550PLUByDept", poll, false);
    for (const char* text : {"PLU By Dept Report", "Dept:", "DAIRY", "MILK", "CHEESE", "BREAD", "LOOSE", "5.75", "3.00",
                             "Totals:"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(text))) << text << "\n" << all.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("Dept Totals:")), 3) << "departments 0, 2 and 5, the first too\n"
                                                           << all.toStdString();
    const QString skipped = printed("tEcrRptSharp550PLUByDept", poll, true);
    EXPECT_FALSE(skipped.contains(QStringLiteral("LOOSE")));
    EXPECT_TRUE(skipped.contains(QStringLiteral("CHEESE")));
}

TEST_F(Printouts550, TheFinancialPrintoutsNameTheirRows)
{
    // Served before the import, because the transaction printout shows the register's grand totals
    // beside the report's own rows: 123456 cents as $1,234.56.
    serve("tEcrPrgSharp550CurrentGT", {sim::Sharp550Tables::grandTotals550({123456, 0, 0, 0})});
    const qint32 trans = imported("tEcrRptSharp550TranactnTotal", financial(0x7001, 2500, 4), 1);
    const QString transText = printed("tEcrRptSharp550TranactnTotal", trans, false);
    for (const char* text : {"Transaction Report", "Current GT 1", "$1,234.56", "$25.00"})
        EXPECT_TRUE(transText.contains(QString::fromLatin1(text))) << text << "\n" << transText.toStdString();

    // A negative amount keeps its sign before the currency mark: -600 cents reads -$6.00.
    const qint32 cashier = imported("tEcrRptSharp550CashrTotal", financial(0x1201, -600, 1), 1);
    const QString cashierText = printed("tEcrRptSharp550CashrTotal", cashier, false);
    for (const char* text : {"Cashier Report", "Cashier Num", "-$6.00"})
        EXPECT_TRUE(cashierText.contains(QString::fromLatin1(text))) << text << "\n" << cashierText.toStdString();
}

namespace {

// Every fixture's printout (tests/fixtures/sharp550/reports) shows its captions and values.
struct Print550
{
    // Becomes the end of the test's name, so it must be unique in the table and made of letters
    // and digits.
    std::string name;
    const char* fixture; // <report class>[-<case>]
    // Each text must occur somewhere in the printout; a match says nothing of its row or column.
    QStringList shown;
};

// GoogleTest finds this by the argument's type; without it a failure would show the parameter as
// raw bytes.
void PrintTo(const Print550& c, std::ostream* os)
{
    *os << c.name;
}

class FixturePrintouts550 : public Printouts550, public ::testing::WithParamInterface<Print550>
{
};

TEST_P(FixturePrintouts550, ShowTheirCaptionsAndTheFixturesValues)
{
    const Print550& c = GetParam();
    // The part before the dash names the report class, the whole string the file. So the PLU
    // in-line case reads its own fixture but prints through the same class as the plain one.
    const QByteArray reportClass = QByteArray(c.fixture).split('-').front();
    const qint32 pollId = importFixturePoll(
        report(reportClass.constData()),
        QStringLiteral(KERVALE_SHARP550_FIXTURES "/reports/%1.blocks").arg(QString::fromLatin1(c.fixture)),
        m_root.path());
    ASSERT_GT(pollId, 0);
    const QString text = printed(reportClass.constData(), pollId, false);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
    for (const QString& shown : c.shown)
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
}

const Print550 kPrints550[] = {
    {"Cashier", "tEcrRptSharp550CashrTotal", {"Cashier Report", "Cashier Name", "$1.04", "$2.04"}},
    {"Department", "tEcrRptSharp550Dept", {"Department Report", "Dept Name", "DEPT3", "-$1.50", "$30.00"}},
    {"DailyConsolidation", "tEcrRptSharp550DlyConTotal", {"Daily Report", "Date Label", "12/31/2026", "$455.25"}},
    {"Daily", "tEcrRptSharp550DlyTotal", {"Daily Report", "Date Label", "01/12/2026", "$785.25"}},
    {"Hourly", "tEcrRptSharp550HrlyTotal", {"Hourly Report", "Time Period", "11:30 PM - 12:00 AM", "$75.75"}},
    {"Plu", "tEcrRptSharp550PLU", {"PLU Report", "PLU Name", "NOWHERE", "$35.00"}},
    {"PluInLine", "tEcrRptSharp550PLU-inline", {"PLU Report", "PLU Name", "PLU3", "$7.50"}},
    {"Transaction", "tEcrRptSharp550TranactnTotal", {"Transaction Report", "Current GT 1", "$14.00"}},
    {"TransactionInLine", "tEcrRptSharp550TranactnTotal-inline",
     {"Transaction Report", "Current Training", "$8.00"}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, FixturePrintouts550, ::testing::ValuesIn(kPrints550),
                         [](const auto& info) { return info.param.name; });

} // namespace
