// The 770's server, transactions, employee, markdown, hourly-group and ingredient-stock reports
// read from the simulated 770 over the real link in whole sessions, read (X) and reset (Z),
// imported into their tables and the poll index, and printed to PDF with zero skip on and off.
// The rows stored are the rows the fixtures expect; a poll with a bad clock time imports whole,
// its fault in the session's progress text.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/form_registry.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "models/sharp770/report_dialogs.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_rpt_sharp770.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp770_staff_gt_tables.h"
#include "tests/sim/sharp770_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/qt_application.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Records = sim::Sharp770StaffGtRecords;

const QString kCom1 = QStringLiteral("Direct to COM1");
const QString kMachine = QStringLiteral("REG770");

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(s("pdftotext"), {s("-layout"), path, s("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString fixturePath(const char* fixture)
{
    return QStringLiteral(KERVALE_SHARP770_FIXTURES "/reports/%1.blocks").arg(s(fixture));
}

// The register's Z counters, Transaction Z1 first, all different.
const std::vector<int> kZCounters{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

struct ReportPoll
{
    const char* name;
    const char* reportClass;
    const char* fixture;
    int mode;                          // option 5: 1 resets (Z)
    int zCounter;                      // the Z counter a resetting read of it gets; 0 none
    const char* printedText;           // a text the printout shows with zero skip on
    const char* skippedText = nullptr; // a text it shows with zero skip off only
    const char* note = nullptr;        // a text the session's progress notes
    bool awaitsGrandTotals = false;    // the poll index marks it for the consolidated totals
};

void PrintTo(const ReportPoll& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp770ReportPolls : public sessiontest::SessionTest, public ::testing::WithParamInterface<ReportPoll>
{
protected:
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp770Classes();
    }

    void SetUp() override
    {
        SessionTest::SetUp();
        m_sim.setResponder(&m_reg);
        m_reg.setMachineNumber(1);
        m_tables.setRecords(sim::Sharp770Tables::kZCountsCode,
                            {sim::Sharp770Tables::zCounters770(kZCounters)});
        // The grand totals the link reads before a transactions report are the fixtures'.
        m_tables.setRecords(Records::kGtCurrentCode, {Records::grandTotals({123456, -525, 0, 700})});
        m_tables.setRecords(Records::kGtConsolidatedCode, {Records::grandTotals({9999, 1, -700, 150})});
        m_tables.installInto(m_reg);
        sessiontest::mapCom(1, m_sim.devicePath());
        tMachine machine;
        machine.SetMachineId(kMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(4);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(tEcrSharp770::StaticClass()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
        // The duplicate-record notice is counted, not shown.
        unregisterFormOpener(s(tEcrRptSharp770::kErrorDialogClass));
        registerFormOpener(s(tEcrRptSharp770::kErrorDialogClass),
                           [this](const FormRequest&, std::function<void(bool)> done) {
                               ++m_notices;
                               done(true);
                           });
    }

    void TearDown() override
    {
        unregisterFormOpener(s(tEcrRptSharp770::kErrorDialogClass));
        registerSharp770ReportForms();
        SetPrintoutOutput({});
        RptZeroSkip = false;
        SessionTest::TearDown();
        settings::CloseProgDatabase();
    }

    // Reads the report of class `reportClass` with the options given; the poll's ID.
    qint32 poll(const char* reportClass, const std::vector<std::pair<int, int>>& options)
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        tEcrRpt* rpt = found->Ecr()->FindRptByClass(reportClass);
        EXPECT_NE(rpt, nullptr) << reportClass;
        if (rpt == nullptr)
            return 0;
        for (const auto& [n, value] : options)
            rpt->SetIntOpt(n, value);
        auto actn = tActn::Create<tActnRpt>(found.get(), *found->Ecr());
        actn->SetRpt(rpt);
        const std::size_t before = results.size();
        const tHistoryEvent event(false, s("User"), s("Poll"), kMachine, kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(kCom1);
        EXPECT_TRUE(sim::waitUntil([&] { return results.size() > before; }, 60000));
        EXPECT_TRUE(waitIdle(60000));
        EXPECT_TRUE(results.size() > before && results.back() == int(EventResult::Succeeded)) << reportClass;
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        polls.setIndexName(QString());
        EXPECT_TRUE(polls.last());
        return qint32(polls.field(s(allpolls::kPollId)).asInteger());
    }

    QVariant pollField(qint32 pollId, const char* field)
    {
        TdmAllPolls& index = dmAllPolls();
        EXPECT_TRUE(index.FindPoll(pollId));
        return index.tblAllPolls().value(s(field));
    }

    QString storedRows(const char* reportClass, qint32 pollId)
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        std::unique_ptr<db::Table> rows = OpenRptTable(*found->Ecr()->FindRptByClass(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }

    // The printout of the poll in PDF, as pdftotext reads it.
    QString printed(const char* reportClass, qint32 pollId, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        const QString pdf = m_scratch.filePath(s("poll.pdf"));
        QFile::remove(pdf);
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        Present(*found->Ecr()->FindRptByClass(reportClass), true, pollId);
        return pdfText(pdf);
    }

    bool m_appReady = testsupport::ensureApplication() != nullptr;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;
    sim::Sharp770Tables m_tables;
    QTemporaryDir m_scratch;
    int m_notices = 0;
};

} // namespace

TEST_P(Sharp770ReportPolls, IsReadStoredAndPrinted)
{
    const ReportPoll& row = GetParam();
    QString error;
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(fixturePath(row.fixture), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        sim::applyProgramRows(*fixture, *found->Ecr());
    }
    std::vector<std::pair<int, int>> options = fixture->options;
    options.emplace_back(5, row.mode);
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        tEcrRpt* rpt = found->Ecr()->FindRptByClass(row.reportClass);
        ASSERT_NE(rpt, nullptr);
        m_reg.setReport(rpt->GetRptCode(), fixture->blockTexts);
    }
    const qint32 pollId = poll(row.reportClass, options);
    ASSERT_GT(pollId, 0);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // A report without a job code of its own is read, never reset.
    const std::unique_ptr<tMachine> machine = FindMachine(kMachine);
    const auto* sharpRpt = dynamic_cast<const tEcrRptSharp*>(machine->Ecr()->FindRptByClass(row.reportClass));
    ASSERT_NE(sharpRpt, nullptr);
    const bool resettable = !sharpRpt->GetRjeCode().isEmpty();
    EXPECT_EQ(m_reg.resets(), resettable ? row.mode : 0);

    EXPECT_EQ(pollField(pollId, allpolls::kPollType).toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(pollField(pollId, allpolls::kEcrRptClass).toString(), s(row.reportClass));
    EXPECT_EQ(pollField(pollId, allpolls::kZCounter).toLongLong(), row.mode == 1 ? row.zCounter : 0);
    EXPECT_EQ(pollField(pollId, "Misc Info 2").toInt() == -13, row.awaitsGrandTotals);

    QFile expected(sim::expectedRowsPath(fixturePath(row.fixture)));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    QStringList expectedRows = QString::fromUtf8(expected.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(storedRows(row.reportClass, pollId).split(u'\n', Qt::SkipEmptyParts).join(u'\n').toStdString(),
              expectedRows.join(u'\n').toStdString());
    if (row.note != nullptr) {
        const std::vector<LogRow> log = logRows();
        ASSERT_FALSE(log.empty());
        EXPECT_TRUE(log.back().logEntry.contains(s(row.note))) << log.back().logEntry.toStdString();
    }

    const QString skipped = printed(row.reportClass, pollId, true);
    ASSERT_FALSE(skipped.isEmpty()) << "pdftotext gave nothing";
    EXPECT_TRUE(skipped.contains(kMachine)) << skipped.toStdString();
    EXPECT_TRUE(skipped.contains(s(row.printedText))) << skipped.toStdString();
    const QString all = printed(row.reportClass, pollId, false);
    EXPECT_TRUE(all.contains(s(row.printedText))) << all.toStdString();
    if (row.skippedText != nullptr) {
        EXPECT_FALSE(skipped.contains(s(row.skippedText))) << skipped.toStdString();
        EXPECT_TRUE(all.contains(s(row.skippedText))) << all.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp770ReportPolls,
    ::testing::Values(
        ReportPoll{"EmployeeSalesX", "tEcrRptSharp770EmplSls", "tEcrRptSharp770EmplSls", 0, 0, "$123.46"},
        ReportPoll{"EmployeeSalesZ", "tEcrRptSharp770EmplSls", "tEcrRptSharp770EmplSls", 1, 0, "$2.00"},
        ReportPoll{"MarkdownX", "tEcrRptSharp770DeptMrkDwn", "tEcrRptSharp770DeptMrkDwn", 0, 0,
                   "Dept. Markdown"},
        ReportPoll{"HourlyGroupX", "tEcrRptSharp770HourlyGrp", "tEcrRptSharp770HourlyGrp", 0, 0, "DRINKS"},
        ReportPoll{"HourlyGroupZ", "tEcrRptSharp770HourlyGrp", "tEcrRptSharp770HourlyGrp", 1, 0, "DRINKS"},
        ReportPoll{"IngredientStockX", "tEcrRptSharp770IngrdntStck", "tEcrRptSharp770IngrdntStck", 0, 0,
                   "SUGARCUB"},
        ReportPoll{"IngredientStockZ", "tEcrRptSharp770IngrdntStck", "tEcrRptSharp770IngrdntStck", 1, 0,
                   "FLOUR"}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });
// The reports that name their rows from the 770's server, employee, job-location and grand-total
// tables.
INSTANTIATE_TEST_SUITE_P(
    NamedReports, Sharp770ReportPolls,
    ::testing::Values(
        ReportPoll{"ServerX", "tEcrRptSharp770Srvr", "tEcrRptSharp770Srvr", 0, 0, "SERVER"},
        ReportPoll{"ServerZ", "tEcrRptSharp770Srvr", "tEcrRptSharp770Srvr", 1, 8, "CASH"},
        ReportPoll{"TransactionsX", "tEcrRptSharp770Trans", "tEcrRptSharp770Trans", 0, 0, "Current GT 1"},
        ReportPoll{"TransactionsZ", "tEcrRptSharp770Trans", "tEcrRptSharp770Trans", 1, 6, "Training GT"},
        ReportPoll{"TransactionsInLine", "tEcrRptSharp770Trans", "tEcrRptSharp770Trans-inline", 0, 0,
                   "Consolidated GT 1", nullptr, nullptr, true},
        ReportPoll{"EmployeeTimeX", "tEcrRptSharp770EmplTim", "tEcrRptSharp770EmplTim", 0, 0, "8:45:00"},
        ReportPoll{"EmployeeTimeZ", "tEcrRptSharp770EmplTim", "tEcrRptSharp770EmplTim", 1, 0, "GRILL"},
        ReportPoll{"EmployeeTimeLongShift", "tEcrRptSharp770EmplTim", "tEcrRptSharp770EmplTim-longshift", 0,
                   0, "26:00:00", "Brk-In"},
        ReportPoll{"EmployeeTimeBadTime", "tEcrRptSharp770EmplTim", "tEcrRptSharp770EmplTim-badtime", 0, 0,
                   "Time-In", nullptr, "is not a time of day"}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });

// A transactions poll of an in-line system read over all registers waits in the poll index for
// the consolidated grand totals: the next time they are saved from the register, its four
// grand-total rows take them and the mark is cleared; the register's records stay as read.
TEST_F(Sharp770ReportPolls, TheNextConsolidatedTotalsCompleteAnInLinePoll)
{
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(fixturePath("tEcrRptSharp770Trans-inline"));
    ASSERT_TRUE(fixture.has_value());
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        sim::applyProgramRows(*fixture, *found->Ecr());
    }
    m_reg.setReport(49, fixture->blockTexts);
    std::vector<std::pair<int, int>> options = fixture->options;
    options.emplace_back(5, 0);
    const qint32 pollId = poll("tEcrRptSharp770Trans", options);
    ASSERT_GT(pollId, 0);
    ASSERT_EQ(pollField(pollId, "Misc Info 2").toInt(), -13);

    m_tables.setRecords(Records::kGtConsolidatedCode, {Records::grandTotals({500, -600, 700, 800})});
    m_tables.installInto(m_reg);
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        auto actn = tActn::Create<tActnPrgRec>(found.get(), *found->Ecr());
        actn->SetPrg(found->Ecr()->FindPrgByClass("tEcrPrgSharp770GTCnsldt"));
        const std::size_t before = results.size();
        const tHistoryEvent event(false, s("User"), s("Save a Prog"), kMachine, kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(kCom1);
        ASSERT_TRUE(sim::waitUntil([&] { return results.size() > before; }, 60000));
        ASSERT_TRUE(waitIdle(60000));
        ASSERT_EQ(results.back(), int(EventResult::Succeeded));
    }
    EXPECT_TRUE(pollField(pollId, "Misc Info 2").isNull());
    const QStringList rows = storedRows("tEcrRptSharp770Trans", pollId).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(rows, (QStringList{
                        s("Label=1 | Function=996 | Desc=Consolidated GT 1 | Amount=5.00 | Quantity="),
                        s("Label=2 | Function=997 | Desc=Consolidated GT 2 | Amount=-6.00 | Quantity="),
                        s("Label=3 | Function=998 | Desc=Consolidated GT 3 | Amount=7.00 | Quantity="),
                        s("Label=4 | Function=999 | Desc=Training GT | Amount=8.00 | Quantity="),
                        s("Label=513 | Function=1 | Desc=Undefined | Amount=1.00 | Quantity=1"),
                        s("Label=514 | Function=2 | Desc=Undefined | Amount=-2.00 | Quantity=2"),
                        s("Label=515 | Function=3 | Desc=Undefined | Amount=3.00 | Quantity=-3"),
                    }));
}

// The model's time-keeping answer over a polled employee-time report: the hours of each
// employee and job, from the edited times the poll stored.
TEST_F(Sharp770ReportPolls, TheTimeKeepingAnswerOfAPolledEmployeeTimeReportGivesItsPairs)
{
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(fixturePath("tEcrRptSharp770EmplTim"));
    ASSERT_TRUE(fixture.has_value());
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        sim::applyProgramRows(*fixture, *found->Ecr());
    }
    m_reg.setReport(93, fixture->blockTexts);
    const qint32 pollId = poll("tEcrRptSharp770EmplTim", {{5, 0}});
    ASSERT_GT(pollId, 0);
    const std::unique_ptr<tMachine> found = FindMachine(kMachine);
    QStringList lines{s("36892")};
    found->Ecr()->GetTKPoll(lines, QString::number(pollId));
    // Employee 7 worked 8:00 to the break at 12:00 and 12:30 to the edited 17:15 at job 1;
    // employee 9's time in has no time out yet. A summary row names no job.
    EXPECT_EQ(lines, (QStringList{s("4"), s("7, Job 0"), s("00:00"), s("7, Job 1"), s("08:45"), s("9, Job 0"),
                                  s("00:00"), s("9, Job 2"), s("00:00")}))
        << lines.join(s(" / ")).toStdString();
}
