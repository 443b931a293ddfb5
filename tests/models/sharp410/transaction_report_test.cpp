// The 410's and 420's transaction report beyond its decoder fixtures: the register's financial
// labels the report and the field map share, and the printout over a poll imported from the
// fixture (tests/fixtures/sharp410/reports), printed to PDF, a consolidated poll included.
#include "models/sharp410/report_printouts.h"
#include "models/sharp410/transaction_report.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/sim/fixture_import.h"
#include "tests/support/names.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_application.h"

#include <QTemporaryDir>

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

class Sharp410TransactionPrintout : public Sharp410Machine
{
protected:
    void SetUp() override
    {
        Sharp410Machine::SetUp();
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
    }
    void TearDown() override
    {
        RptZeroSkip = false;
        ConsolidationStartPollId = 0;
        ConsolidationFirstPollId = 0;
        ConsolidationFlag = false;
        Sharp410Machine::TearDown();
    }

    tEcrRpt& report() { return *m_ecr->FindRptByClass("tEcrRptSharp410Transaction"); }

    // Imports the 410's transaction fixture; the poll's ID.
    qint32 imported()
    {
        QString error;
        const std::optional<sim::ReportFixture> poll = sim::readReportFixture(
            QStringLiteral(KERVALE_SHARP410_FIXTURES "/reports/tEcrRptSharp410Transaction.blocks"), &error);
        EXPECT_TRUE(poll.has_value()) << error.toStdString();
        if (!poll)
            return 0;
        EXPECT_FALSE(sim::importFixtureRows(report(), *poll, m_root.path()).isEmpty());
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        polls.setIndexName(QString());
        return polls.last() ? qint32(polls.field(QString::fromLatin1(allpolls::kPollId)).asInteger()) : 0;
    }
    QString printed(qint32 pollId, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        const QString pdf = m_scratch.filePath(s("poll.pdf"));
        QFile::remove(pdf);
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        Present(report(), true, pollId);
        SetPrintoutOutput({});
        return testsupport::pdfText(pdf);
    }

    QTemporaryDir m_scratch;
};

// The grand totals print their amounts; a zero one (GT 3) is left out with zero skip on, as is a
// row with neither count nor amount.
TEST_F(Sharp410TransactionPrintout, PrintsTheGrandTotalsAndCountersZeroSkipOffAndOn)
{
    const qint32 pollId = imported();
    ASSERT_GT(pollId, 0);
    for (const bool zeroSkip : {false, true}) {
        const QString text = printed(pollId, zeroSkip);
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
    const qint32 start = imported();
    const qint32 consolidated = imported();
    ASSERT_GT(consolidated, start);
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(report());
        for (const auto& [desc, sum] : {std::pair{"Current GT 2", 3000.0}, std::pair{"Current Training", 37.5}}) {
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

    const QString text = printed(consolidated, false);
    for (const char* shown : {"CONSOLIDATION", "-$5.25", "$7.00"})
        EXPECT_TRUE(text.contains(s(shown))) << shown << "\n" << text.toStdString();
    for (const char* summed : {"$3,000.00", "$37.50"})
        EXPECT_FALSE(text.contains(s(summed))) << summed << "\n" << text.toStdString();
}

} // namespace
