// A schedule run down the whole road: "Communicate > Scheduled" on the main form, the schedule
// chosen in the "Schedule List" to run as a list now, its three events started by the "Schedule"
// window's timer, their scripts queued and polled by real sessions against two simulated
// registers (one of them silent), the rows coloured by how their steps ended, and the reports
// exported into the run's own file.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/modal_runner.h"
#include "comm/queue/scripts.h"
#include "comm/session/com_ctrl.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"
#include "platform/base/clock.h"
#include "shell/main_menu.h"
#include "shell/schedule/schedule.h"
#include "shell/schedule/schedule_forms.h"
#include "shell/schedule/schedule_window.h"
#include "shell/startup.h"
#include "tests/comm/session/session_rig.h"
#include "tests/e2e/e2e_model.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/virtual_time.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using testsupport::kCom1;
const QString kCom2 = QStringLiteral("Direct to COM2");
const QString kLive = QStringLiteral("REG1");
const QString kSilent = QStringLiteral("REG2");
// Upper limit, in milliseconds, for each runUntil call; a condition still unmet by then fails the
// test through its ASSERT_TRUE.
constexpr int kCeilingMs = 120000;

// Builds two machines, two scripts and a stored three-event schedule, then starts the shell over
// them. Each test opens the run through runFromTheMenu and drives it by advancing m_time until its
// condition holds.
class ScheduleRunEndToEnd : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        e2e::registerAsTheProgramDoes();
    }

    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        ASSERT_EQ(shell::PrepareDataFolder(), QString());
        // Held in an optional so that virtual time begins here, once the application and the data
        // folder are ready, and not when the fixture is constructed.
        m_time.emplace();
        m_live.setResponder(&m_reg);
        sessiontest::mapCom(1, m_live.devicePath());
        // No responder: the second register never answers.
        sessiontest::mapCom(2, m_silent.devicePath());
        sim::Sharp750Tables().installInto(m_reg);
        QString error;
        const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(
            QStringLiteral(KERVALE_SHARP750_FIXTURES "/reports/tEcrRptSharp750Daily.blocks"), &error);
        ASSERT_TRUE(fixture.has_value()) << error.toStdString();

        addMachine(kLive, kCom1);
        addMachine(kSilent, kCom2);
        // "Good" reads the daily report, which the live register holds; "Mixed" reads it and then
        // the department report, which it refuses.
        const std::unique_ptr<tMachine> machine = FindMachine(kLive);
        SetScrptMachineId(kLive);
        m_dailyCode = addScript(*machine, QStringLiteral("Good"), {"tEcrRptSharp750Daily"});
        // The register can be given the report only now, because its code comes from the script
        // just added. No text is set for the department report, which makes "Mixed" end with one
        // step read and one refused.
        m_reg.setReport(m_dailyCode, fixture->blockTexts);
        (void)addScript(*machine, QStringLiteral("Mixed"), {"tEcrRptSharp750Daily", "tEcrRptSharp750Dept"});

        tSchedule schedule;
        schedule.ScheduleId = QStringLiteral("Nightly");
        schedule.AutoExport = true;
        // With a new file for each run, the name below serves only as a pattern: the first test
        // expects a dated file beside it and no "Polls.txt".
        schedule.AppendFile = tSchedule::NewFilePerRun;
        schedule.FileName = m_scratch.filePath(QStringLiteral("Polls.txt"));
        // The order matters: the events become rows 0, 1 and 2 of the window, and the first test
        // checks text and colour by those indexes.
        for (const auto& [machineId, script] :
             {std::pair{kLive, "Good"}, {kLive, "Mixed"}, {kSilent, "Good"}}) {
            auto event = std::make_unique<tSchEvent>();
            event->MachId = machineId;
            event->ScrptId = QString::fromLatin1(script);
            // The tests choose RunAsListNow in the dialog, so they do not move the clock to this
            // hour.
            event->SetPollTimeOfDay(QTime(23, 0));
            schedule.AddEvent(std::move(event));
        }
        AddSchedule(schedule);

        shell::Startup::Options options;
        // Reports success without opening anything, so no browser starts during the test.
        options.helpOpener = [](const QUrl&) { return true; };
        options.noticeFolder = m_scratch.filePath(QStringLiteral("notice"));
        m_startup = std::make_unique<shell::Startup>(std::move(options));
        m_startup->mainForm().FormActivate();
    }

    void TearDown() override
    {
        // The window goes before the shell that opened it. When a test has already closed it, the
        // QPointer is null and the delete does nothing.
        delete m_window.data();
        // Objects handed to deleteLater are destroyed here, as no event loop is left running to do
        // it before the stores close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_startup.reset();
        CloseSchedFile();
        CloseScriptFile();
        SetScrptMachineId({});
        sessiontest::closeSessionStores();
    }

    // Both machines share machine number, store, speed and model; only the id and the port tell
    // them apart, so the silent register differs from the live one solely in its lack of answers.
    static void addMachine(const QString& id, const QString& port)
    {
        tMachine machine;
        machine.SetMachineId(id);
        machine.SetCommPort(port);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(7);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(*GetStreamableClass("tEcrSharp750RAC1A")));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }

    // Stores a script of report polls; answers the register's code of the first report.
    static int addScript(const tMachine& machine, const QString& id,
                         std::initializer_list<const char*> reports)
    {
        auto script = tScrpt::Create(machine.Ecr());
        script->ScrptID = id;
        // Stays -1 when none of the reports is found. For "Mixed" the result would be the daily
        // report's code, as only the first report found sets it; that caller discards it.
        int firstCode = -1;
        for (const char* cls : reports) {
            tEcrRpt* rpt = machine.Ecr()->FindRptByClass(QByteArray(cls));
            // EXPECT with a continue, since GoogleTest's ASSERT macros return without a value and
            // cannot be used in a function that answers an int.
            EXPECT_NE(rpt, nullptr) << cls;
            if (rpt == nullptr)
                continue;
            if (firstCode < 0)
                firstCode = rpt->GetRptCode();
            auto actn = tActn::Create<tActnRpt>(&machine, *machine.Ecr());
            actn->SetRpt(rpt);
            script->AddAction(std::move(actn));
        }
        AddScript(*script);
        return firstCode;
    }

    // A reference cast, so a session controller of another type throws std::bad_cast instead of
    // yielding a null pointer.
    TfmComCtrl& controller() { return dynamic_cast<TfmComCtrl&>(*m_startup->sessionController()); }

    bool queueEnded()
    {
        // Both conditions are needed: having no session open does not show that the queue is
        // empty, because steps may still be waiting to start. The history is checked for null
        // before it is read.
        return controller().SessionCount() == 0 && GlobalHistory() != nullptr &&
               GlobalHistory()->PendingList().isEmpty();
    }

    // "Communicate > Scheduled", "Nightly" run as a list now; answers its "Schedule" window.
    TfmSchedule* runFromTheMenu()
    {
        QStringList dialogs;
        // Has to be in scope before the menu action is triggered, as it answers the modal dialog
        // that the action opens. The lambda's return value stands for the dialog's result.
        queue::ScopedModalRunner runner([&](QDialog& dialog) {
            dialogs.append(dialog.windowTitle());
            // Any other dialog makes this cast throw, so an unexpected message box cannot be
            // answered by mistake.
            auto& list = dynamic_cast<TfmSchedSelct&>(dialog);
            const QList<QListWidgetItem*> found =
                list.SchedList()->findItems(QStringLiteral("Nightly"), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            // Without the schedule in the list the dialog is cancelled, which lets the trigger
            // return and the failed expectation be reported.
            if (found.isEmpty())
                return int(QDialog::Rejected);
            list.SchedList()->setCurrentItem(found[0]);
            list.setModeIndex(tSchedule::RunAsListNow);
            list.btnSelectClick();
            return list.result();
        });
        QAction* scheduled = m_startup->mainForm().menuAction(QStringLiteral("Communicate > Scheduled"));
        EXPECT_NE(scheduled, nullptr);
        if (scheduled == nullptr)
            return nullptr;
        // Taken right before the trigger, because the first test rebuilds the export file's name
        // from this moment down to the second.
        m_runStart = base::clock().now();
        scheduled->trigger();
        EXPECT_EQ(dialogs, QStringList{QStringLiteral("Schedule List")});
        // The action hands back no window, so the visible TfmSchedule is looked for among the
        // top-level widgets. If there is none, m_window stays null and the caller's ASSERT_NE
        // stops the test.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<TfmSchedule*>(widget); window != nullptr && window->isVisible())
                m_window = window;
        }
        return m_window.data();
    }

    // Declared first and therefore destroyed last, so the data folder outlasts the shell and the
    // ports declared after it.
    testsupport::TempDataRoot m_root;
    QTemporaryDir m_scratch;
    std::optional<testsupport::VirtualTime> m_time;
    sim::SimPort m_live;
    sim::SimPort m_silent;
    sim::SharpRegisterResponder m_reg;
    std::unique_ptr<shell::Startup> m_startup;
    // Turns null by itself when the window is destroyed, which lets the wait conditions and
    // TearDown test it at any time.
    QPointer<TfmSchedule> m_window;
    QDateTime m_runStart;
    int m_dailyCode = -1;
};

TEST_F(ScheduleRunEndToEnd, RowsEndByTheirStepsAndThePollsAreExportedToTheRunsFile)
{
    TfmSchedule* window = runFromTheMenu();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->lbSchedule()->count(), 3);
    // The wait also ends if the window disappears, so that the lambda never reads through a null
    // pointer; the ASSERT_NE after it tells that case from a finished run.
    ASSERT_TRUE(
        m_time->runUntil([&] { return m_window == nullptr || m_window->Schedule() == nullptr; }, kCeilingMs))
        << "the run did not end: " << controller().SessionCount() << " sessions";
    ASSERT_NE(m_window, nullptr);
    EXPECT_TRUE(queueEnded());

    // Rows in the order REG1 Good, REG1 Mixed, REG2 Good.
    EXPECT_TRUE(window->RowText(0).endsWith(QStringLiteral("REG1  Good  Successfull")))
        << window->RowText(0).toStdString();
    EXPECT_TRUE(window->RowText(1).endsWith(QStringLiteral("REG1  Mixed  Partial")))
        << window->RowText(1).toStdString();
    EXPECT_TRUE(window->RowText(2).endsWith(QStringLiteral("REG2  Good  Failed")))
        << window->RowText(2).toStdString();
    // Each outcome has its own colour: green for a full success, dark red for a partial one,
    // bright red for a failure.
    EXPECT_EQ(window->RowColor(0), QColor(0, 128, 0));
    EXPECT_EQ(window->RowColor(1), QColor(128, 0, 0));
    EXPECT_EQ(window->RowColor(2), QColor(255, 0, 0));

    // The live register gave the daily report twice; the department report it refused (each
    // time the queue tried it again).
    const QByteArray daily = QByteArray::number(m_dailyCode, 16).toUpper().rightJustified(2, '0');
    // The code as two upper-case hex digits, the form compared with the command's first parameter:
    // a code of 10 gives "a", then "A", then "0A". Commands other than "20" are not counted.
    int dailyReads = 0;
    int otherReads = 0;
    for (const auto& command : m_reg.commands()) {
        if (command.cmd == "20")
            ++(command.params.value(0) == daily ? dailyReads : otherReads);
    }
    // One read for "Good" and one for "Mixed", both on REG1. The other count has only a lower
    // bound, since a refused report may be asked for several times.
    EXPECT_EQ(dailyReads, 2);
    EXPECT_GE(otherReads, 1);
    // The silent one heard the program knock.
    EXPECT_FALSE(m_silent.received().isEmpty());

    // The run's own file took both daily reports; the named file itself is never written.
    const QDate d = m_runStart.date();
    const QTime t = m_runStart.time();
    // The numbers carry no leading zeros: a run begun on 5 March 2024 at 14:07:09 is expected in
    // "Polls 3-5-2024 14.7.9.txt".
    const QString runFile = m_scratch.filePath(QStringLiteral("Polls %1-%2-%3 %4.%5.%6.txt")
                                                   .arg(d.month())
                                                   .arg(d.day())
                                                   .arg(d.year())
                                                   .arg(t.hour())
                                                   .arg(t.minute())
                                                   .arg(t.second()));
    QFile exported(runFile);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly))
        << runFile.toStdString() << " in " << QDir(m_scratch.path()).entryList().join(u',').toStdString();
    EXPECT_GT(exported.size(), 0);
    EXPECT_FALSE(QFile::exists(m_scratch.filePath(QStringLiteral("Polls.txt"))));
}

TEST_F(ScheduleRunEndToEnd, ClosingTheWindowWhileStepsAreQueuedLetsThemEndUnheard)
{
    TfmSchedule* window = runFromTheMenu();
    ASSERT_NE(window, nullptr);
    // All three events have started while the queue still holds work, as the next check confirms,
    // so the window is closed in the middle of the run.
    ASSERT_TRUE(m_time->runUntil([&] { return m_window->Started() == 3; }, kCeilingMs));
    EXPECT_FALSE(queueEnded());
    window->btnCancel()->click();
    // Carries out the window's deferred deletion at once. From here on the plain pointer window
    // dangles, and only m_window may be consulted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_window, nullptr);
    // Every step still runs to its end; none of them reaches the events that went with the window.
    ASSERT_TRUE(m_time->runUntil([&] { return queueEnded(); }, kCeilingMs));
    int finished = 0;
    for (const QString& id : GlobalHistory()->HistoryIds()) {
        const std::unique_ptr<tHistoryEvent> event = GlobalHistory()->FindHistoryEvent(id);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->SchedId, QStringLiteral("Nightly"));
        ++finished;
    }
    // One history entry for each script step: one for "Good" on REG1, two for "Mixed" and one for
    // "Good" on REG2.
    EXPECT_EQ(finished, 4);
}

} // namespace
