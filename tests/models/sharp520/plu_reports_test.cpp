// The 520's PLU/UPC and dynamic UPC reports: their constants, the request by the PLU file's
// allocation and the area, the decoders on fixtures of the blocks the register sends (each asked
// for first, as the link does), a read without the PLU file's allocation, and the printouts
// printed to PDF with zero skip on and off, and where the printouts place their columns and
// header texts.
#include "models/sharp520/plu_reports.h"

#include "models/sharp520/plu_printouts.h"
#include "models/sharp600/report_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_prg.h"
#include "models/sharp520/report_classes.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "platform/report/report.h"
#include "tests/models/sharp520/machine_520.h"
#include "tests/sim/fixture_import.h"
#include "tests/support/names.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

namespace {

using testsupport::s;

class Sharp520PluReports : public Sharp520Machine
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp520Machine::SetUp();
    }
    void TearDown() override
    {
        RptZeroSkip = false;
        dmAllPolls().CloseAllPolls();
        Sharp520Machine::TearDown();
    }

    static QString fixturePath(const char* fixture)
    {
        return QStringLiteral(KERVALE_SHARP520_FIXTURES "/reports/%1.blocks").arg(s(fixture));
    }

    tEcrRptSharp& report(const char* reportClass)
    {
        auto* rpt = dynamic_cast<tEcrRptSharp*>(m_ecr->FindRptByClass(reportClass));
        EXPECT_NE(rpt, nullptr) << reportClass;
        return *rpt;
    }

    // The allocation row of the PLU file; none when `codeBytes` is nullopt. Another file's row
    // stands first, where a search that misses would leave the cursor.
    void allocatePluFile(std::optional<int> codeBytes, int namesBytes = 16)
    {
        db::Table& table = program("tEcrPrgSharp520FileAlloc").OpenTable();
        while (table.first())
            table.deleteRecord();
        const auto add = [&](int file, int code, int names) {
            table.append();
            table.setValue(s("File Number"), file);
            table.setValue(s("Field 03"), code);
            table.setValue(s("Field 04"), names);
            table.post();
        };
        add(12, 9, 99);
        if (codeBytes)
            add(17, *codeBytes, namesBytes);
        program("tEcrPrgSharp520FileAlloc").CloseTable();
    }

    // The fixture's program rows given to the machine and its blocks written, as the link writes
    // them, to the work file RPT.ECR: that file's path.
    QString fixtureWorkFile(const char* fixture)
    {
        return sim::writeFixtureWorkFile(fixturePath(fixture), *m_ecr, m_root.path());
    }

    // The fixture's poll asked for as the link asks (its options and the machine's tables as the
    // fixture states them), then imported: its rows and notes as a .rows file holds them.
    QString askedAndImported(const char* reportClass, const char* fixture)
    {
        QString error;
        const std::optional<sim::ReportFixture> read = sim::readReportFixture(fixturePath(fixture), &error);
        EXPECT_TRUE(read.has_value()) << error.toStdString();
        if (!read)
            return {};
        tEcrRptSharp& rpt = report(reportClass);
        for (const auto& [n, value] : read->options)
            rpt.SetIntOpt(n, value);
        sim::applyProgramRows(*read, *m_ecr);
        (void)rpt.GetCode3();
        return sim::importFixtureRows(rpt, *read, m_root.path());
    }

    // The poll printed to PDF with zero skip as given: the PDF's text.
    QString printed(const char* reportClass, qint32 pollId, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        const QString pdf = m_scratch.filePath(QStringLiteral("poll.pdf"));
        QFile::remove(pdf);
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        Present(report(reportClass), true, pollId);
        SetPrintoutOutput({});
        return testsupport::pdfText(pdf);
    }

    QString storedRows(const char* reportClass, qint32 pollId)
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(report(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }

    qint32 lastPollId()
    {
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        polls.setIndexName(QString());
        EXPECT_TRUE(polls.last());
        return qint32(polls.field(QString::fromLatin1(allpolls::kPollId)).asInteger());
    }

    QTemporaryDir m_scratch;
};

struct PluFixture520
{
    const char* name;
    const char* reportClass;
    const char* fixture;
};

void PrintTo(const PluFixture520& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp520PluFixtures : public Sharp520PluReports, public ::testing::WithParamInterface<PluFixture520>
{
};

} // namespace

TEST_P(Sharp520PluFixtures, StoresTheFixturesRows)
{
    const PluFixture520& row = GetParam();
    const QString text = askedAndImported(row.reportClass, row.fixture);
    sim::expectFixtureRows(fixturePath(row.fixture), text, false);
}

INSTANTIATE_TEST_SUITE_P(
    PluReports, Sharp520PluFixtures,
    ::testing::Values(
        PluFixture520{"PluOnePriceWithWaste", "tEcrRptSharp520Plu", "tEcrRptSharp520Plu"},
        PluFixture520{"PluSeveralPricesArea2", "tEcrRptSharp520Plu", "tEcrRptSharp520Plu-area2"},
        PluFixture520{"PluSeveralPricesArea1", "tEcrRptSharp520Plu", "tEcrRptSharp520Plu-multi"},
        PluFixture520{"PluByDept", "tEcrRptSharp520PluByDept", "tEcrRptSharp520PluByDept"},
        PluFixture520{"DynUpc", "tEcrRptSharp520DynUpc", "tEcrRptSharp520DynUpc"},
        PluFixture520{"DynUpcByDept", "tEcrRptSharp520DynUpcByDept", "tEcrRptSharp520DynUpcByDept"},
        PluFixture520{"Stock", "tEcrRptSharp520PluStck", "tEcrRptSharp520PluStck"},
        PluFixture520{"StockSentTwice", "tEcrRptSharp520PluStck", "tEcrRptSharp520PluStck-duplicate"}),
    [](const ::testing::TestParamInfo<PluFixture520>& info) { return std::string(info.param.name); });

TEST_F(Sharp520PluReports, EachClassStatesItsConstants)
{
    const struct
    {
        const char* cls;
        const char* name;
        qint32 code;
        const char* rje;
        const char* table;
        const char* optionForm;
        const char* printout;
        qint32 option8;
    } cases[] = {
        {"tEcrRptSharp520Plu", "PLU/UPC", 17, "20", "tEcrRptSharp520Plu", "TfmEcrRptOptSharp",
         "TQrEcrRptSharp520PLU", 1},
        {"tEcrRptSharp520PluByDept", "PLU/UPC By Dept", 17, "20", "tEcrRptSharp520PluByDept",
         "TfmEcrRptOptSharp", "TQrEcrRptSharp520PLUByDept", 1},
        {"tEcrRptSharp520PluStck", "PLU/UPC Stock", 17, "24", "tEcrRptSharp520PluStck",
         "TfmEcrRptOptSharp520NoZorArea2", "TQrEcrRptSharp520PLUstk", 0},
        {"tEcrRptSharp520DynUpc", "Dynamic UPC", 50, "69", "tEcrRptSharp520DynUPC", "TfmEcrRptOptSharp",
         "TQrEcrRptSharp520PLU", 1},
        {"tEcrRptSharp520DynUpcByDept", "Dynamic UPC By Dept", 50, "69", "tEcrRptSharp520DynUpcByDept",
         "TfmEcrRptOptSharp", "TQrEcrRptSharp520UPCByDept", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrRptSharp& rpt = report(c.cls);
        EXPECT_EQ(rpt.RptName(), s(c.name));
        EXPECT_EQ(rpt.GetRptCode(), c.code);
        EXPECT_EQ(rpt.GetRjeCode(), QByteArray(c.rje));
        EXPECT_EQ(rpt.GetTableName(), s(c.table));
        EXPECT_EQ(rpt.GetOptFrmClass(), s(c.optionForm));
        EXPECT_EQ(rpt.GetRptFormClass(), s(c.printout));
        EXPECT_EQ(rpt.GetIntOpt(8), c.option8);
        // Records as long as the header's widths add up to.
        rpt.SetFieldLen(0, 14);
        rpt.SetFieldLen(4, 16);
        rpt.SetFieldLen(79, 2);
        EXPECT_EQ(rpt.GetPrgRecSize(), 32);
    }
    EXPECT_TRUE(dynamic_cast<tEcrRptSharp520Plu*>(&report("tEcrRptSharp520DynUpc")) != nullptr);
}

// A consolidation of PLU/UPC polls groups by level, item and kind; one of dynamic UPC polls finds
// no lists although the dynamic UPC report is a PLU/UPC report.
TEST_F(Sharp520PluReports, OnlyThePluSalesReportsConsolidate)
{
    EXPECT_EQ(report("tEcrRptSharp520Plu").SQLGroupList(),
              std::optional<QStringList>({s("Level"), s("PLU NUM"), s("Type")}));
    EXPECT_EQ(report("tEcrRptSharp520Plu").SQLSumFieldsList(),
              std::optional<QStringList>({s("Amount"), s("Quantity"), s("Waste Amt"), s("Waste Qty")}));
    EXPECT_EQ(
        report("tEcrRptSharp520PluByDept").SQLFieldsList(),
        std::optional<QStringList>({s("Dept"), s("Description"), s("PLU NUM"), s("DeptDesc"), s("Level"),
                                    s("Type"), s("Amount"), s("Quantity"), s("Waste Amt"), s("Waste Qty")}));
    for (const char* cls :
         {"tEcrRptSharp520DynUpc", "tEcrRptSharp520DynUpcByDept", "tEcrRptSharp520PluStck"}) {
        EXPECT_FALSE(report(cls).SQLGroupList().has_value()) << cls;
        EXPECT_FALSE(report(cls).SQLFieldsList().has_value()) << cls;
        EXPECT_FALSE(report(cls).SQLSumFieldsList().has_value()) << cls;
    }
}

TEST_F(Sharp520PluReports, AsksByTheAreaAndThePluFilesAllocation)
{
    const struct
    {
        const char* cls;
        int area;
        std::optional<int> codeBytes;
        int namesBytes;
        const char* code3;
        bool multiPrice;
        bool multiName;
    } cases[] = {
        {"tEcrRptSharp520Plu", 0, 3, 16, "010001000180", false, false},
        {"tEcrRptSharp520Plu", 0, 4, 17, "010001000100", true, true},
        {"tEcrRptSharp520Plu", 1, 3, 16, "008000800080", false, false},
        {"tEcrRptSharp520Plu", 1, 4, 96, "018001800180", true, true},
        {"tEcrRptSharp520PluByDept", 1, 4, 16, "018001800180", true, false},
        {"tEcrRptSharp520DynUpc", 0, 4, 16, "010001000100", true, false},
        // Without the PLU file's row: the plain request, never the widths of another file's row.
        {"tEcrRptSharp520Plu", 0, std::nullopt, 0, "010001000180", false, false},
        {"tEcrRptSharp520Plu", 1, std::nullopt, 0, "008000800080", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.code3);
        allocatePluFile(c.codeBytes, c.namesBytes);
        auto& rpt = dynamic_cast<sharp520::PluSalesReport&>(report(c.cls));
        rpt.SetIntOpt(1, c.area);
        EXPECT_EQ(rpt.GetCode3(), QByteArray(c.code3));
        EXPECT_EQ(rpt.MultiPrice(), c.multiPrice);
        EXPECT_EQ(rpt.MultiName(), c.multiName);
        EXPECT_TRUE(rpt.RequestNotes().contains(s("PLU File Allocated: %1").arg(c.codeBytes ? 1 : 0)));
    }
    EXPECT_EQ(report("tEcrRptSharp520PluStck").GetCode3(), QByteArray("140000000000"));
    EXPECT_EQ(report("tEcrRptSharp520DynUpcByDept").GetCode3(), QByteArray());
}

// Read without the PLU file's allocation, the records' layout is not known: the import fails,
// naming the file, stores nothing and keeps the read in "Failed" to be imported again.
TEST_F(Sharp520PluReports, AReadWithoutThePluFilesAllocationFailsAndIsKept)
{
    const QString work = fixtureWorkFile("tEcrRptSharp520Plu");
    ASSERT_FALSE(work.isEmpty());
    allocatePluFile(std::nullopt);
    tEcrRptSharp& plu = report("tEcrRptSharp520Plu");
    ASSERT_EQ(plu.GetCode3(), QByteArray("010001000180"));
    const ReportImportResult result = FileToTbl(plu, work);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(s("no row for file 17"))) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(s("Save the file allocations from the register first")));
    ASSERT_FALSE(result.failedFile.isEmpty());
    EXPECT_TRUE(result.failedFile.startsWith(base::paths().failed())) << result.failedFile.toStdString();
    EXPECT_TRUE(QFile::exists(result.failedFile));
    EXPECT_EQ(OpenRptTable(plu)->recordCount(), 0);

    // Once the allocations are saved, and they give the layout the request asked for, it goes in.
    allocatePluFile(3, 96);
    const ReportImportResult again = ImportFailedReport(plu, result.failedFile);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    QFile expected(sim::expectedRowsPath(fixturePath("tEcrRptSharp520Plu")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(storedRows("tEcrRptSharp520Plu", again.pollId), QString::fromUtf8(expected.readAll()));
}

// Saved allocations that give another layout than the one the request asked for do not let the
// read go in.
TEST_F(Sharp520PluReports, AKeptReadStaysOutWhileTheAllocationsGiveAnotherLayout)
{
    const QString work = fixtureWorkFile("tEcrRptSharp520Plu");
    ASSERT_FALSE(work.isEmpty());
    allocatePluFile(std::nullopt);
    tEcrRptSharp& plu = report("tEcrRptSharp520Plu");
    (void)plu.GetCode3();
    const ReportImportResult result = FileToTbl(plu, work);
    ASSERT_FALSE(result.ok);
    allocatePluFile(4, 96);
    const ReportImportResult again = ImportFailedReport(plu, result.failedFile);
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.error.contains(s("gives another layout than the one it was asked for")))
        << again.error.toStdString();
}

// A price level past the six names of the PLU table has no name to take: noted and stored
// empty, and the rest of the poll goes in.
TEST_F(Sharp520PluReports, ALevelPastTheSixNamesIsNoted)
{
    const QString path = m_scratch.filePath(s("levels.blocks"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray records;
    for (int level = 1; level <= 7; ++level)
        records += " 00000000000001000000100C0000001C";
    file.write("@arithmetic 3300\n"
               "@row tEcrPrgSharp520PLU | PLU Num=1 | Type=PLU | Index=1 | Price Name 1=A | Price Name 6=F\n"
               "@row tEcrPrgSharp520FileAlloc | File Number=17 | Field 03=4 | Field 04=96\n"
               "@header 0=7 8=5 9=4\n@data" +
               records + "\n");
    file.close();
    const std::optional<sim::ReportFixture> read = sim::readReportFixture(path);
    ASSERT_TRUE(read.has_value());
    sim::applyProgramRows(*read, *m_ecr);
    tEcrRptSharp& plu = report("tEcrRptSharp520Plu");
    (void)plu.GetCode3();
    const QString text = sim::importFixtureRows(plu, *read, m_root.path());
    EXPECT_TRUE(text.contains(s("Level=6 | Type=PLU | Description=F |"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("Level=7 | Type=PLU | Description= |"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("note: Description: price level 7 has no name field; stored empty")))
        << text.toStdString();
}

// --- Printouts -----------------------------------------------------------------------------------

// Zero skip leaves out a PLU line whose quantity, amount and waste quantity are all zero; the
// dynamic UPC report prints with the same printout under its own title.
TEST_F(Sharp520PluReports, ThePluPrintoutSkipsZeroLinesAndNamesTheDynamicUpcReport)
{
    ASSERT_FALSE(askedAndImported("tEcrRptSharp520Plu", "tEcrRptSharp520Plu").isEmpty());
    const qint32 pluPoll = lastPollId();
    const QString all = printed("tEcrRptSharp520Plu", pluPoll, false);
    EXPECT_TRUE(all.contains(s("PLU/UPC Report"))) << all.toStdString();
    EXPECT_TRUE(all.contains(s("Waste Qty")));
    EXPECT_TRUE(all.contains(s("COLA L2")));
    EXPECT_TRUE(all.contains(s("MINT L4")));
    const QString skipped = printed("tEcrRptSharp520Plu", pluPoll, true);
    EXPECT_TRUE(skipped.contains(s("WATER L2")));
    EXPECT_FALSE(skipped.contains(s("COLA L2"))) << skipped.toStdString();

    ASSERT_FALSE(askedAndImported("tEcrRptSharp520DynUpc", "tEcrRptSharp520DynUpc").isEmpty());
    const QString dynamic = printed("tEcrRptSharp520DynUpc", lastPollId(), false);
    EXPECT_TRUE(dynamic.contains(s("Dyn UPC Report"))) << dynamic.toStdString();
    EXPECT_TRUE(dynamic.contains(s("RICE L2")));
}

// A consolidated PLU poll shows "CONSOLIDATION" and names a level's line by that level's name of
// the PLU table, unless the line already carries the item's first name; the stored rows stay as
// they are.
TEST_F(Sharp520PluReports, AConsolidatedPollIsNamedByLevelWithoutWritingIntoThePoll)
{
    ASSERT_FALSE(askedAndImported("tEcrRptSharp520Plu", "tEcrRptSharp520Plu").isEmpty());
    const qint32 pollId = lastPollId();
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(report("tEcrRptSharp520Plu"));
        rows->setRange({pollId}, {pollId});
        for (bool more = rows->first(); more; more = rows->next()) {
            rows->edit();
            // A consolidated row arrives without a name; one carries its item's first name.
            const int number = rows->value(s("Number")).toInt();
            rows->setValue(s("Description"), number == 20 ? s("COLA") : QString());
            rows->post();
        }
    }
    TdmAllPolls& index = dmAllPolls();
    ASSERT_TRUE(index.FindPoll(pollId));
    index.tblAllPolls().edit();
    index.tblAllPolls().setValue(allpolls::MiscInfo(3), allpolls::kConsolidatedMark);
    index.tblAllPolls().post();
    const QString before = storedRows("tEcrRptSharp520Plu", pollId);

    const QString text = printed("tEcrRptSharp520Plu", pollId, false);
    EXPECT_TRUE(text.contains(s("CONSOLIDATION"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("CHOC L3")));
    EXPECT_TRUE(text.contains(s("WATER L2")));
    EXPECT_TRUE(text.contains(s("GUM L4")));
    EXPECT_FALSE(text.contains(s("COLA L2"))) << text.toStdString();
    EXPECT_EQ(storedRows("tEcrRptSharp520Plu", pollId), before);
}

// Each department's group ends with its subtotals of every line, printed or zero-skipped; the
// department's name stands beside its number; each item has its waste line, and a dynamic UPC
// item its net sales line too.
TEST_F(Sharp520PluReports, TheByDepartmentPrintoutsGroupAndSubtotal)
{
    ASSERT_FALSE(askedAndImported("tEcrRptSharp520PluByDept", "tEcrRptSharp520PluByDept").isEmpty());
    const qint32 pluPoll = lastPollId();
    const QString all = printed("tEcrRptSharp520PluByDept", pluPoll, false);
    EXPECT_TRUE(all.contains(s("PLU/UPC By Dept"))) << all.toStdString();
    EXPECT_TRUE(all.contains(s("DRINKS")));
    EXPECT_TRUE(all.contains(s("Waste")));
    // Department 2: $2.00 and $3.00.
    EXPECT_TRUE(all.contains(s("$5.00"))) << all.toStdString();
    const QString skipped = printed("tEcrRptSharp520PluByDept", pluPoll, true);
    EXPECT_LT(skipped.count(s("Waste")), all.count(s("Waste")));

    ASSERT_FALSE(askedAndImported("tEcrRptSharp520DynUpcByDept", "tEcrRptSharp520DynUpcByDept").isEmpty());
    const qint32 upcPoll = lastPollId();
    const QString upc = printed("tEcrRptSharp520DynUpcByDept", upcPoll, false);
    EXPECT_TRUE(upc.contains(s("Dynamic UPC Report"))) << upc.toStdString();
    EXPECT_TRUE(upc.contains(s("Net Sales")));
    EXPECT_TRUE(upc.contains(s("RICE")));
    // Department 0: 0.5 + 1 - 1 of quantity, in ten-thousandths and shown with two decimals.
    EXPECT_TRUE(upc.contains(s("0.50"))) << upc.toStdString();
    const QString upcSkipped = printed("tEcrRptSharp520DynUpcByDept", upcPoll, true);
    EXPECT_FALSE(upcSkipped.contains(s("Waste"))) << upcSkipped.toStdString();
    EXPECT_EQ(upcSkipped.count(s("Net Sales")), 4);
}

TEST_F(Sharp520PluReports, TheStockPrintoutSkipsItemsWithoutStock)
{
    ASSERT_FALSE(askedAndImported("tEcrRptSharp520PluStck", "tEcrRptSharp520PluStck").isEmpty());
    const qint32 pollId = lastPollId();
    std::unique_ptr<db::Table> rows = OpenRptTable(report("tEcrRptSharp520PluStck"));
    rows->setRange({pollId}, {pollId});
    ASSERT_TRUE(rows->first());
    rows->edit();
    rows->setValue(s("Stock"), 0.0);
    rows->post();
    const QString all = printed("tEcrRptSharp520PluStck", pollId, false);
    EXPECT_TRUE(all.contains(s("PLU Stock"))) << all.toStdString();
    EXPECT_TRUE(all.contains(s("COLA")));
    const QString skipped = printed("tEcrRptSharp520PluStck", pollId, true);
    EXPECT_FALSE(skipped.contains(s("COLA"))) << skipped.toStdString();
    EXPECT_TRUE(skipped.contains(s("WATER")));
}

// The names of the PLU table are read once and kept from one poll to the next: a name changed in
// between, here or through another connection to the file, is what the next poll stores.
TEST_F(Sharp520PluReports, ANameChangedBetweenTwoPollsIsTheNextPollsName)
{
    ASSERT_TRUE(askedAndImported("tEcrRptSharp520Plu", "tEcrRptSharp520Plu").contains(s("Description=WATER |")));
    const QString work = fixtureWorkFile("tEcrRptSharp520Plu");
    ASSERT_FALSE(work.isEmpty());
    const auto waterOfNextPoll = [&] {
        const ReportImportResult result = FileToTbl(report("tEcrRptSharp520Plu"), work);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        const QString rows = storedRows("tEcrRptSharp520Plu", result.pollId);
        const qsizetype at = rows.indexOf(s("PLU NUM=5 | Level=1 | Type=PLU | Description="));
        return at < 0 ? QString() : rows.mid(at).section(u'=', 4, 4).section(u' ', 0, 0);
    };
    const auto renameWater = [](db::Table& plus, const char* name) {
        ASSERT_TRUE(plus.locate({s("PLU Num"), s("Type")}, {5.0, s("PLU")}));
        plus.edit();
        plus.setValue(s("Price Name 1"), s(name));
        plus.post();
    };
    EXPECT_EQ(waterOfNextPoll().toStdString(), "WATER");

    renameWater(program("tEcrPrgSharp520PLU").OpenTable(), "SPRING");
    EXPECT_EQ(waterOfNextPoll().toStdString(), "SPRING");

    const QFileInfo file(tEcrPrg::ProgDatabase()->filePath());
    db::Database elsewhere(file.absolutePath(), file.fileName());
    db::Table plus(elsewhere, program("tEcrPrgSharp520PLU").OpenTable().name());
    plus.open();
    renameWater(plus, "FOUNTAIN");
    EXPECT_EQ(waterOfNextPoll().toStdString(), "FOUNTAIN");
}

// --- Printout layouts ----------------------------------------------------------------------------

namespace {

enum class Dept520Figure { None, Quantity, Amount };

// Which figure a band item shows: a caption by its text, a figure by its mask (money for the
// amounts); the item number's mask is no figure.
Dept520Figure dept520FigureOf(const report::Item& item)
{
    if (item.kind() == report::ItemKind::Label) {
        if (item.text() == s("Quantity") || item.text() == s("SubQty"))
            return Dept520Figure::Quantity;
        if (item.text() == s("Amount") || item.text() == s("SubAmt"))
            return Dept520Figure::Amount;
        return Dept520Figure::None;
    }
    const QString& mask = item.format().mask;
    if (mask.isEmpty() || item.field() == s("PLU NUM"))
        return Dept520Figure::None;
    return mask.startsWith(QLatin1Char('$')) ? Dept520Figure::Amount : Dept520Figure::Quantity;
}

void dept520CollectBands(report::Band& band, std::vector<report::Band*>& bands)
{
    bands.push_back(&band);
    for (const auto& child : band.children())
        dept520CollectBands(*child, bands);
}

// The left edges of the quantities and the amounts over every band of a department printout,
// and how many bands show both.
struct Dept520FigurePlaces
{
    std::set<qreal> quantities;
    std::set<qreal> amounts;
    int bandsWithBoth = 0;
};

Dept520FigurePlaces dept520FigurePlaces(TQrEcrRpt& printout)
{
    report::Report& layout = printout.Printout();
    std::vector<report::Band*> bands;
    for (report::BandKind kind :
         {report::BandKind::ColumnHeader, report::BandKind::Detail, report::BandKind::Summary})
        dept520CollectBands(*layout.band(kind), bands);
    for (report::Band* group : layout.groupHeaders())
        bands.push_back(group->footer());
    Dept520FigurePlaces places;
    for (report::Band* band : bands) {
        bool quantity = false;
        bool amount = false;
        for (const auto& item : band->items()) {
            switch (dept520FigureOf(*item)) {
            case Dept520Figure::Quantity:
                quantity = true;
                places.quantities.insert(item->rect().left());
                break;
            case Dept520Figure::Amount:
                amount = true;
                places.amounts.insert(item->rect().left());
                break;
            case Dept520Figure::None:
                break;
            }
        }
        places.bandsWithBoth += quantity && amount ? 1 : 0;
    }
    return places;
}

} // namespace

// The 520's department printouts show the quantity before the amount on every band (header,
// item, waste and net sales lines, subtotals, totals); the 600's keep the amount first.
TEST_F(Sharp520PluReports, TheByDepartmentPrintoutsPlaceTheirFiguresAlikeOnEveryBand)
{
    using Make = std::function<std::unique_ptr<TQrEcrRpt>(tEcrRpt&)>;
    const struct
    {
        const char* printout;
        Make make;
        bool quantityFirst;
        int bandsWithBoth;
    } cases[] = {
        {"TQrEcrRptSharp520PLUByDept",
         [](tEcrRpt& owner) { return std::make_unique<TQrEcrRptSharp520PLUByDept>(owner); }, true, 5},
        {"TQrEcrRptSharp520UPCByDept",
         [](tEcrRpt& owner) { return std::make_unique<TQrEcrRptSharp520UPCByDept>(owner); }, true, 6},
        {"TQrEcrRptSharp600PLUByDept",
         [](tEcrRpt& owner) { return std::make_unique<TQrEcrRptSharp600PLUByDept>(owner); }, false, 5},
        {"TQrEcrRptSharp600UPCByDept",
         [](tEcrRpt& owner) { return std::make_unique<TQrEcrRptSharp600UPCByDept>(owner); }, false, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printout);
        // The owner only names the item tables read while printing.
        const std::unique_ptr<TQrEcrRpt> printout = c.make(report("tEcrRptSharp520PluByDept"));
        const Dept520FigurePlaces places = dept520FigurePlaces(*printout);
        EXPECT_EQ(places.bandsWithBoth, c.bandsWithBoth);
        ASSERT_EQ(places.quantities.size(), 1u);
        ASSERT_EQ(places.amounts.size(), 1u);
        EXPECT_EQ(*places.quantities.begin() < *places.amounts.begin(), c.quantityFirst);
    }
}

// On a consolidated poll the PLU printout moves the poll's dates, its Z counter and the second
// register text to its own place; a poll of one register keeps the common header's places, and
// the department printout keeps the common header's consolidated places.
TEST_F(Sharp520PluReports, AConsolidatedPollMovesThePluPrintoutsHeaderTexts)
{
    const auto consolidatedPoll = [&](const char* reportClass, bool consolidated) {
        EXPECT_FALSE(askedAndImported(reportClass, reportClass).isEmpty());
        const qint32 pollId = lastPollId();
        TdmAllPolls& index = dmAllPolls();
        EXPECT_TRUE(index.FindPoll(pollId));
        index.tblAllPolls().edit();
        index.tblAllPolls().setValue(allpolls::MiscInfo(3),
                                     consolidated ? QVariant(allpolls::kConsolidatedMark) : QVariant());
        index.tblAllPolls().post();
        return pollId;
    };
    const QStringList moved{s("qrPollDate"), s("qrEcrDate"), s("qrZCounter"), s("qrMiscData2")};
    const auto lefts = [&](TQrEcrRptSharp750Printout& printout) {
        std::vector<qreal> places;
        for (const QString& name : moved)
            places.push_back(printout.Item(name).rect().left());
        return places;
    };
    const auto leftsAfterLayout = [&](TQrEcrRptSharp750Printout& printout, qint32 pollId) {
        EXPECT_EQ(printout.OpenPoll(pollId), TQrEcrRpt::PollState::Ready);
        (void)printout.Layout();
        return lefts(printout);
    };
    tEcrRpt& plu = report("tEcrRptSharp520Plu");
    const std::vector<qreal> designed = lefts(*std::make_unique<TQrEcrRptSharp520PLU>(plu));

    const qint32 consolidated = consolidatedPoll("tEcrRptSharp520Plu", true);
    TQrEcrRptSharp520PLU printout(plu);
    // 458 pixels of the design at 96 dpi.
    EXPECT_EQ(leftsAfterLayout(printout, consolidated), std::vector<qreal>(moved.size(), 343.5));

    const qint32 plain = consolidatedPoll("tEcrRptSharp520Plu", false);
    TQrEcrRptSharp520PLU plainPrintout(plu);
    EXPECT_EQ(leftsAfterLayout(plainPrintout, plain), designed);

    const qint32 byDeptPoll = consolidatedPoll("tEcrRptSharp520PluByDept", true);
    TQrEcrRptSharp520PLUByDept byDept(report("tEcrRptSharp520PluByDept"));
    // The common header's consolidated place (370 pixels); the register text stays.
    EXPECT_EQ(leftsAfterLayout(byDept, byDeptPoll),
              (std::vector<qreal>{277.5, 277.5, 277.5, designed.back()}));
}
