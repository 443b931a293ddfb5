// A 3300 (Ver.2.A) on "Direct to COM1" against the simulated register in the 3300's arithmetic:
// whole sessions (queued events, the controller, the log-on, the real link) receive its file
// allocation, Z counters and 750 text tables, send the tables back, and poll its Daily Net.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp3300/session_3300.h"
#include "tests/sim/sharp750_reports.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kLogoCode = 0xA1;
// This code is 162 in decimal and appears as the characters A2 in the header block checked at the
// end of the round trip.
constexpr int kFunctionTextCode = 0xA2;
constexpr int kZCounterCode = 200;

// Writes each byte as two upper-case hex digits and fills up with '0' to `chars`: "FUNC7" in 16
// characters is 46554E4337 followed by six zeros. The text must fit into chars / 2 bytes, as a
// longer one is not cut.
QByteArray hexText(const QByteArray& text, int chars)
{
    const QByteArray hex = text.toHex().toUpper();
    return hex + QByteArray(chars - hex.size(), '0');
}

class Session3300 : public Sharp3300Session<>
{
protected:
    void TearDown() override
    {
        // The Daily Net test installs an output that refers to its local file path, so the output
        // is cleared before the session is taken down.
        SetPrintoutOutput({});
        Sharp3300Session::TearDown();
    }
};

} // namespace

TEST_F(Session3300, ReceivesAllocationZCountersAndTextTablesAndSendsThemBackByteForByte)
{
    // 60 function texts: two blocks of the register's 992 characters (49 and 11 records).
    std::vector<QByteArray> functionTexts;
    // Each record is 4 characters of number and 16 of text, 20 in all. 992 / 20 leaves room for 49
    // whole records, so the remaining 11 go into a second block.
    for (int n = 0; n < 60; ++n)
        functionTexts.push_back(QByteArray::number(0x1000 + n, 16).toUpper() + hexText("FUNC" + QByteArray::number(n), 16));
    const std::vector<QByteArray> logos{"01" + hexText("THANK YOU", 80), "02" + hexText("COME AGAIN", 80),
                                        "03" + QByteArray(80, '0')};
    // Field sizes count register bytes of two characters each: 1 + 40 makes a logo record of 82
    // characters, and 2 + 8 a function text of 20. The records set below must have these lengths.
    m_tables.setFile({kLogoCode, 4, 3, {1, 40}});
    m_tables.setFile({kFunctionTextCode, 5, 60, {2, 8}});
    m_tables.setRecords(kLogoCode, logos);
    m_tables.setRecords(kFunctionTextCode, functionTexts);
    // All twelve values differ, so a counter read into its neighbour's field would be noticed: the
    // first is Transaction Z1, the tenth Daily and the last Department Z2.
    m_tables.setZCounters({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 41});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    // The header block plus the two blocks of records.
    ASSERT_EQ(m_tables.tableBlocks(kFunctionTextCode).size(), 3u);
    ASSERT_EQ(m_tables.tableBlocks(kFunctionTextCode)[0].size(), 184);
    ASSERT_EQ(m_tables.tableBlocks(kZCounterCode)[1].left(10), "000000" "18" "01");

    EXPECT_TRUE(receive("tEcrPrgSharp3300FileAlloc"));
    EXPECT_TRUE(receive("tEcrPrgSharp750ZCounts"));
    EXPECT_TRUE(receive("tEcrPrgSharp750FunctionText"));
    EXPECT_TRUE(receive("tEcrPrgSharp750LogoText"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    withTable("tEcrPrgSharp3300FileAlloc", [](db::Table& alloc) {
        EXPECT_EQ(alloc.recordCount(), 2);
        // The allocation has one row per file, found by its code. The sizes {2, 8} are numbered
        // from 00, which puts the 8 into Field 01.
        ASSERT_TRUE(alloc.findKey({kFunctionTextCode}));
        EXPECT_EQ(alloc.value(QStringLiteral("Records")).toInt(), 60);
        EXPECT_EQ(alloc.value(QStringLiteral("Field 01")).toInt(), 8);
    });
    withTable("tEcrPrgSharp750ZCounts", [](db::Table& counts) {
        ASSERT_EQ(counts.recordCount(), 1);
        EXPECT_EQ(counts.value(QStringLiteral("Transaction Z1")).toInt(), 5);
        EXPECT_EQ(counts.value(QStringLiteral("Daily")).toInt(), 14);
        EXPECT_EQ(counts.value(QStringLiteral("Department Z2")).toInt(), 41);
    });
    withTable("tEcrPrgSharp750FunctionText", [](db::Table& texts) {
        EXPECT_EQ(texts.recordCount(), 60);
        texts.last();
        // The last record carries 0x1000 + 59 = 0x103B, of which the table shows only 59 as the
        // number.
        EXPECT_EQ(texts.value(QStringLiteral("Function Num")).toInt(), 59);
        EXPECT_EQ(texts.value(QStringLiteral("Text")).toString(), QStringLiteral("FUNC59"));
    });

    // The register is cleared, then gets back exactly what it sent.
    m_tables.setRecords(kFunctionTextCode, {});
    // With both files empty in the register, the comparison below can succeed only with records
    // that were really sent.
    m_tables.setRecords(kLogoCode, {});
    EXPECT_TRUE(send("tEcrPrgSharp750FunctionText"));
    EXPECT_TRUE(send("tEcrPrgSharp750LogoText"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(kFunctionTextCode), functionTexts);
    EXPECT_EQ(m_tables.records(kLogoCode), logos);
    // Received tables are kept in the order they were sent, so the first one is the function text.
    ASSERT_EQ(m_reg.receivedTables().size(), 2u);
    const QByteArray& header = m_reg.receivedTables()[0].front();
    EXPECT_EQ(header.size(), 184);
    // After the file code and its 05 comes the record count in hex, 003C for 60. The field sizes 2
    // and 8 follow at character 24, as 02 and 08.
    EXPECT_EQ(header.left(24), "/HDR1/" "A2" "05" "003C" "000000" "01" "01");
    EXPECT_EQ(header.mid(24, 4), "0208");
}

TEST_F(Session3300, AZDailyNetPollCarriesItsZCounterAndPrints)
{
    // Only the tenth counter, Daily, is set; the poll must pick that one out of the twelve.
    m_tables.setZCounters({0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 0, 0});
    m_tables.installInto(m_reg);
    std::vector<QByteArray> daily = sim::sharp750DailyReport({{QDate(2026, 12, 13), 123456, 78}});
    // The daily report's first block is filled up with zeros to 184 characters, the length of this
    // register's header blocks.
    daily.front() = daily.front().leftJustified(184, '0');
    m_reg.setReport(0x71, daily);
    // The counters have to be received before the poll, because the poll's own Z counter is worked
    // out from them.
    ASSERT_TRUE(receive("tEcrPrgSharp750ZCounts"));

    // A reset (Z) of the stand-alone register.
    const std::optional<qint32> pollId =
        pollReport("tEcrRptSharp750Daily", {{5, 1}, {7, 1}}, QStringLiteral("Poll Daily"));
    ASSERT_TRUE(pollId.has_value());
    EXPECT_EQ(m_reg.resets(), 1);

    db::Table& polls = dmAllPolls().tblAllPolls();
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kPollType)).toString(), QStringLiteral("Z"));
    // The register stood at 14 when its counters were received, and this reset is the next one, so
    // the poll is number 15.
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kZCounter)).toInt(), 15);
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kReportName)).toString(), QStringLiteral("Daily Net"));

    const QString pdf = QDir(root.path()).filePath(QStringLiteral("daily.pdf"));
    SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
    // The machine is looked up again, and the report belongs to it, so `reader` has to live until
    // the presentation is done.
    const std::unique_ptr<tMachine> reader = FindMachine(machineId());
    Present(*reader->Ecr()->FindRptByClass("tEcrRptSharp750Daily"), true, *pollId);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}
