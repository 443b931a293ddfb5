// The printouts of the 450's item and financial reports, each over a poll imported from its
// decoder fixture (tests/fixtures/sharp450/reports), printed to PDF with zero skip off and on;
// the department subtotals; and a consolidated transaction poll's grand totals.
#include "models/sharp450/poll_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/sim/fixture_import.h"
#include "tests/support/names.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_application.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::s;

class Printouts450 : public Sharp450Machine
{
protected:
    void SetUp() override
    {
        Sharp450Machine::SetUp();
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
    }
    void TearDown() override
    {
        RptZeroSkip = false;
        ConsolidationStartPollId = 0;
        ConsolidationFirstPollId = 0;
        ConsolidationFlag = false;
        Sharp450Machine::TearDown();
    }

    // Imports the fixture of `reportClass` (`fixture`: its file name without ".blocks"); the
    // poll's ID.
    qint32 imported(const char* reportClass, const char* fixture)
    {
        QString error;
        const std::optional<sim::ReportFixture> poll = sim::readReportFixture(
            QStringLiteral(KERVALE_SHARP450_FIXTURES "/reports/%1.blocks").arg(QString::fromLatin1(fixture)),
            &error);
        EXPECT_TRUE(poll.has_value()) << error.toStdString();
        if (!poll)
            return 0;
        tEcrRpt* report = m_ecr->FindRptByClass(reportClass);
        EXPECT_FALSE(sim::importFixtureRows(*report, *poll, m_root.path()).isEmpty());
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        polls.setIndexName(QString());
        return polls.last() ? qint32(polls.field(QString::fromLatin1(allpolls::kPollId)).asInteger()) : 0;
    }
    QString printed(const char* reportClass, qint32 pollId, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        const QString pdf = m_scratch.filePath(s("poll.pdf"));
        QFile::remove(pdf);
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        Present(*m_ecr->FindRptByClass(reportClass), true, pollId);
        SetPrintoutOutput({});
        return testsupport::pdfText(pdf);
    }

    QTemporaryDir m_scratch;
};

struct Print450
{
    std::string name;
    const char* reportClass;
    const char* fixture;
    QStringList always;   // printed with zero skip off and on
    QStringList zeroRows; // printed with zero skip off only
};

void PrintTo(const Print450& c, std::ostream* os)
{
    *os << c.name;
}

class PollPrintouts450 : public Printouts450, public ::testing::WithParamInterface<Print450>
{
};

const Print450 kPrints450[] = {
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
     {s("Undefined"), s("ANN"), s("BOB"), s("-$6.00")},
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
    const qint32 pollId = imported(c.reportClass, c.fixture);
    ASSERT_GT(pollId, 0);
    const QString all = printed(c.reportClass, pollId, false);
    ASSERT_FALSE(all.isEmpty()) << "pdftotext gave nothing";
    for (const QString& text : c.always + c.zeroRows)
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
    const QString skipped = printed(c.reportClass, pollId, true);
    for (const QString& text : c.always)
        EXPECT_TRUE(skipped.contains(text)) << text.toStdString() << "\n" << skipped.toStdString();
    for (const QString& text : c.zeroRows)
        EXPECT_FALSE(skipped.contains(text)) << text.toStdString() << "\n" << skipped.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reports, PollPrintouts450, ::testing::ValuesIn(kPrints450),
                         [](const auto& info) { return info.param.name; });

TEST(TQrEcrRptSharp450PLUByDept, WritesSubtotalsWithTwoFixedDecimalsHoweverLarge)
{
    EXPECT_EQ(TQrEcrRptSharp450PLUByDept::SubtotalText(0), s("0.00"));
    EXPECT_EQ(TQrEcrRptSharp450PLUByDept::SubtotalText(12345), s("1.23"));
    EXPECT_EQ(TQrEcrRptSharp450PLUByDept::SubtotalText(1234567890123), s("123456789.01"));
    EXPECT_EQ(TQrEcrRptSharp450PLUByDept::SubtotalText(-25000), s("-2.50"));
}

TEST_F(Printouts450, AUpcDepartmentOfZeroLinesPrintsNoFooterWithZeroSkipOn)
{
    const qint32 pollId = imported("tEcrRptSharp450UPCByDept", "tEcrRptSharp450UPCByDept");
    ASSERT_GT(pollId, 0);
    EXPECT_TRUE(printed("tEcrRptSharp450UPCByDept", pollId, false).contains(s("0.00")))
        << "the subtotals of dept 2";
    EXPECT_FALSE(printed("tEcrRptSharp450UPCByDept", pollId, true).contains(s("0.00")));
}

// A consolidated transaction poll shows on its grand-total rows the amounts of the poll the
// consolidation started from, not the sums.
TEST_F(Printouts450, AConsolidatedTransactionPollPrintsTheStartPollsGrandTotals)
{
    const qint32 start = imported("tEcrRptSharp450Transaction", "tEcrRptSharp450Transaction");
    const qint32 consolidated = imported("tEcrRptSharp450Transaction", "tEcrRptSharp450Transaction");
    ASSERT_GT(consolidated, start);
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(*m_ecr->FindRptByClass("tEcrRptSharp450Transaction"));
        for (const auto& [desc, sum] :
             {std::pair{"Current GT 2", 3000.0}, std::pair{"Current Training GT", 37.5}}) {
            ASSERT_TRUE(rows->locate({s("Poll Id"), s("Descriptor")}, {consolidated, s(desc)}));
            rows->edit();
            rows->setValue(s("Amount"), sum);
            rows->post();
        }
    }
    TdmAllPolls& index = dmAllPolls();
    ASSERT_TRUE(index.FindPoll(consolidated));
    index.tblAllPolls().edit();
    index.tblAllPolls().setValue(allpolls::MiscInfo(3), allpolls::kConsolidatedMark);
    index.tblAllPolls().post();
    ConsolidationStartPollId = start;
    ConsolidationFirstPollId = start;
    ConsolidationFlag = false;

    const QString text = printed("tEcrRptSharp450Transaction", consolidated, false);
    for (const char* shown : {"CONSOLIDATION", "-$5.25", "$7.00"})
        EXPECT_TRUE(text.contains(s(shown))) << shown << "\n" << text.toStdString();
    for (const char* summed : {"$3,000.00", "$37.50"})
        EXPECT_FALSE(text.contains(s(summed))) << summed << "\n" << text.toStdString();
}

} // namespace
