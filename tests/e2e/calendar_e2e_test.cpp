// The calendar end to end: the program's start-up objects with the calendar active, an auto
// scheduled set naming a schedule whose event falls due on the program's clock; the main form's
// timer builds the day's list, opens the schedule's window 10 minutes ahead, and at the event's
// time the window polls the simulated register through a real session, the history event marked
// as started by the calendar and the poll in "AllPolls.DB".
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/history_status.h"
#include "comm/queue/scripts.h"
#include "comm/session/com_ctrl.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/settings_file.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "shell/calendar_routines.h"
#include "shell/main_menu.h"
#include "shell/schedule/schedule.h"
#include "shell/schedule/schedule_window.h"
#include "shell/startup.h"
#include "tests/comm/session/session_rig.h"
#include "tests/e2e/e2e_model.h"
#include "tests/sim/sharp750_reports.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/time_zone.h"
#include "tests/support/virtual_time.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using testsupport::kCom1;
const QString kCalendarMachine = QStringLiteral("REG750");
const QString kScript = QStringLiteral("Departments");
const QString kSchedule = QStringLiteral("Morning");

using testsupport::s;

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2024, 3, 15), QTime(hour, minute));
}

TfmSchedule* scheduleWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<TfmSchedule*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// The 750 on COM1, a script reading its departments (a Z when `reset`), and a schedule running
// that script each day at `time`.
void addScheduledDepartmentRead(const QString& scheduleId, const QString& scriptId, QTime time, bool reset)
{
    tMachine machine;
    machine.SetMachineId(kCalendarMachine);
    machine.SetCommPort(kCom1);
    machine.SetMachineNumber(1);
    machine.SetStoreNumber(3);
    machine.SetBaudRate(9600);
    machine.SetEcr(tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass()));
    AddMachine(OpenMachineFile(), machine);
    DropCachedMachine();

    const std::unique_ptr<tMachine> stored = FindMachine(kCalendarMachine);
    ASSERT_NE(stored, nullptr);
    SetScrptMachineId(kCalendarMachine);
    auto script = tScrpt::Create(stored->Ecr());
    script->ScrptID = scriptId;
    auto actn = tActn::Create<tActnRpt>(stored.get(), *stored->Ecr());
    actn->SetRpt(stored->Ecr()->FindRptByClass("tEcrRptSharp750Dept"));
    ASSERT_NE(actn->Rpt(), nullptr);
    if (reset)
        actn->Rpt()->SetIntOpt(5, 1);
    script->AddAction(std::move(actn));
    AddScript(*script);

    tSchedule schedule;
    schedule.ScheduleId = scheduleId;
    auto event = std::make_unique<tSchEvent>();
    event->MachId = kCalendarMachine;
    event->ScrptId = scriptId;
    event->SetPollTimeOfDay(time);
    schedule.AddEvent(std::move(event));
    AddSchedule(schedule);
}

class CalendarEndToEnd : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { e2e::registerAsTheProgramDoes(); }

    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        ASSERT_EQ(shell::PrepareDataFolder(), QString());
        // Friday 15 March 2024, some time after 09:30, on time that moves only when nothing else
        // can happen.
        m_time.emplace(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        ASSERT_LT(m_time->now(), at(9, 50)) << "the event must lie more than 10 minutes ahead";
        m_sim = std::make_unique<sim::SimPort>();
        m_sim->setResponder(&m_reg);
        m_reg.setReport(1, sim::sharp750DeptReport({{1, "GROCERY", 1250, 3}, {2, "DELI", 425, 1}}));
        sessiontest::mapCom(1, m_sim->devicePath());

        // The script reads the departments; the schedule runs it at 10:00.
        addScheduledDepartmentRead(kSchedule, kScript, QTime(10, 0), false);
        if (HasFatalFailure())
            return;

        // Every day of March; the previous run of the program built the list of the 14th.
        CalendarRoutines::WriteCalendarFile(
            QDir(base::paths().root()).filePath(QString::fromLatin1(CalendarRoutines::kAutoSetsFile)),
            {kSchedule + s("=03/01/2024,03/31/2024,1,1")});
        auto calendar = settings::OpenSettingsFile(s("CalendarFiles"));
        calendar->writeBool(s("Active"), true);
        calendar->writeFloat(s("Start Time"), 0.25);
        calendar->writeFloat(s("Last Time Ran"), 45365.9); // 14 March 2024, 21:36

        shell::Startup::Options options;
        options.helpOpener = [](const QUrl&) { return true; };
        options.noticeFolder = m_scratch.filePath(s("notice"));
        m_startup = std::make_unique<shell::Startup>(std::move(options));
        m_startup->mainForm().FormActivate();
    }

    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TfmSchedule*>(widget) != nullptr)
                delete widget;
        }
        m_startup.reset();
        CloseSchedFile();
        CloseScriptFile();
        SetScrptMachineId({});
        sessiontest::closeSessionStores();
    }

    TfmComCtrl& controller() { return dynamic_cast<TfmComCtrl&>(*m_startup->sessionController()); }

    testsupport::TempDataRoot m_root;
    QTemporaryDir m_scratch;
    std::optional<testsupport::VirtualTime> m_time;
    std::unique_ptr<sim::SimPort> m_sim;
    sim::SharpRegisterResponder m_reg;
    std::unique_ptr<shell::Startup> m_startup;
};

TEST_F(CalendarEndToEnd, AScheduleOfTheDayRunsFromTheCalendarAndPollsTheRegister)
{
    // The first tick builds the list of the 14th, whose Morning ran before; the next one, in the
    // calendar day that began at 06:00, lists Morning at 10:00 and its window opens at 09:50.
    ASSERT_TRUE(m_time->runUntil([] { return scheduleWindow() != nullptr; }, 60000));
    const QDateTime opened = m_time->now();
    EXPECT_GE(opened, at(9, 50));
    EXPECT_LT(opened, at(9, 51));
    const QStringList log = m_startup->mainForm().Memo1()->toPlainText().split(u'\n');
    ASSERT_EQ(log.size(), 2) << log.join(u'|').toStdString();
    EXPECT_TRUE(log[0].startsWith(s("Loaded - 03/15/2024 9:"))) << log[0].toStdString();
    EXPECT_EQ(log[1], s("Morning10:00:00 AM"));

    ASSERT_NE(GlobalHistory(), nullptr);
    EXPECT_TRUE(GlobalHistory()->PendingList().isEmpty()) << "nothing is queued before the event's time";
    ASSERT_TRUE(m_time->runUntil(
        [&] {
            return !GlobalHistory()->HistoryIds().isEmpty() && controller().SessionCount() == 0 &&
                   GlobalHistory()->PendingList().isEmpty();
        },
        60000));
    EXPECT_GE(m_time->now(), at(10, 0));

    const QStringList ids = GlobalHistory()->HistoryIds();
    ASSERT_EQ(ids.size(), 1);
    const std::unique_ptr<tHistoryEvent> done = GlobalHistory()->FindHistoryEvent(ids.first());
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->Calendar);
    EXPECT_EQ(done->SchedId, kSchedule);
    EXPECT_EQ(done->ScriptId, kScript);
    EXPECT_EQ(done->MachId, kCalendarMachine);
    EXPECT_EQ(done->Success, THistoryStatus::Successful);

    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    db::Table& polls = index.tblAllPolls();
    int count = 0;
    for (bool more = polls.first(); more; more = polls.next()) {
        ++count;
        EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kMachineId)).asString(), kCalendarMachine);
        EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kEcrRptClass)).asString(),
                  s("tEcrRptSharp750Dept"));
    }
    index.CloseAllPolls();
    EXPECT_EQ(count, 1);
}

// A shop's week: the calendar runs a 22:00 Z every day, on a PC switched off each night, which
// one evening is not on at all, over the spring change of the clocks. The register is reset
// exactly once for each day: the missed evening's Z once, as overdue, the next evening.
class CalendarWeekEndToEnd : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { e2e::registerAsTheProgramDoes(); }

    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        ASSERT_EQ(shell::PrepareDataFolder(), QString());
        switchOn(QDateTime(QDate(2024, 3, 28), QTime(12, 0)));
        m_sim = std::make_unique<sim::SimPort>();
        m_sim->setResponder(&m_reg);
        sim::Sharp750Tables().installInto(m_reg);
        const std::vector<QByteArray> departments = sim::sharp750DeptReport({{1, "GROCERY", 1250, 3}});
        m_reg.setReport(1, departments);
        m_reg.setReportAfterReset(1, departments);
        sessiontest::mapCom(1, m_sim->devicePath());

        addScheduledDepartmentRead(s("Daily Z"), s("Z"), QTime(22, 0), true);
        if (HasFatalFailure())
            return;

        CalendarRoutines::WriteCalendarFile(
            QDir(base::paths().root()).filePath(QString::fromLatin1(CalendarRoutines::kAutoSetsFile)),
            {s("Daily Z=03/01/2024,04/30/2024,1,1")});
        auto calendar = settings::OpenSettingsFile(s("CalendarFiles"));
        calendar->writeBool(s("Active"), true);
        switchOff();
    }

    void TearDown() override { switchOff(); }

    // The PC comes on at `moment` and the program starts.
    void switchOn(const QDateTime& moment)
    {
        m_time.reset();
        // The program's time begins a little after where its clock starts.
        m_time.emplace(moment.addMSecs(-1'000'000));
        if (m_sim == nullptr)
            return; // the data folder is being prepared
        shell::Startup::Options options;
        options.helpOpener = [](const QUrl&) { return true; };
        options.noticeFolder = m_scratch.filePath(s("notice"));
        m_startup = std::make_unique<shell::Startup>(std::move(options));
        m_startup->mainForm().FormActivate();
    }

    // The program runs until `moment`, when the PC is switched off: every window goes with it.
    void runUntil(const QDateTime& moment)
    {
        ASSERT_TRUE(m_time->runUntil([&] { return m_time->now() >= moment; }, 240000)) << "the program hung";
    }

    void switchOff()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TfmSchedule*>(widget) != nullptr ||
                qobject_cast<TfrmOvedueSched*>(widget) != nullptr)
                delete widget;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_startup.reset();
        CloseSchedFile();
        CloseScriptFile();
        SetScrptMachineId({});
        sessiontest::closeSessionStores();
    }

    // The Z polls stored, by the day they were read.
    QList<QDateTime> zPolls()
    {
        QList<QDateTime> dates;
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        for (bool more = polls.first(); more; more = polls.next()) {
            if (polls.field(QString::fromLatin1(allpolls::kPollType)).asString() == s("Z"))
                dates.append(polls.field(QString::fromLatin1(allpolls::kPollDate)).asDateTime());
        }
        index.CloseAllPolls();
        return dates;
    }

    const testsupport::ScopedTimeZone m_zone{"Europe/Berlin"};
    testsupport::TempDataRoot m_root;
    QTemporaryDir m_scratch;
    std::optional<testsupport::VirtualTime> m_time;
    std::unique_ptr<sim::SimPort> m_sim;
    sim::SharpRegisterResponder m_reg;
    std::unique_ptr<shell::Startup> m_startup;
};

TEST_F(CalendarWeekEndToEnd, OneZEachDayWithThePcOffEachNightAndOneEveningMissed)
{
    const QDate first(2024, 3, 28);
    for (int d = 0; d < 7; ++d) {
        const QDate day = first.addDays(d);
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        if (day == QDate(2024, 3, 30)) {
            // On in the morning only: the evening's Z is missed.
            switchOn(QDateTime(day, QTime(9, 0)));
            runUntil(QDateTime(day, QTime(10, 0)));
        } else {
            switchOn(QDateTime(day, QTime(21, 30)));
            runUntil(QDateTime(day, QTime(22, 45)));
        }
        switchOff();
    }
    // The 31st, the day the clocks went forward, ran the 30th's Z (overdue) and its own.
    EXPECT_EQ(m_reg.resets(), 7);
    const QList<QDateTime> polls = zPolls();
    QList<QDate> days;
    for (const QDateTime& poll : polls)
        days.append(poll.date());
    EXPECT_EQ(days, (QList<QDate>{first, first.addDays(1), first.addDays(3), first.addDays(3),
                                  first.addDays(4), first.addDays(5), first.addDays(6)}));
    ASSERT_EQ(polls.size(), 7);
    EXPECT_LT(polls[2].time(), QTime(21, 45)) << "the missed Z ran once, offered at the evening's first tick";
    for (int i : {0, 1, 3, 4, 5, 6})
        EXPECT_EQ(polls[i].time().hour(), 22) << i;
}

} // namespace
