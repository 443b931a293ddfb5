/*
 * Sets up everything a communication session needs in a test and clears it away again. The test
 * register model supplies the link, either one that does a real status exchange or whatever a
 * test's factory makes, and each link reports the end of a step by posting a result. The factory,
 * the script and the read counter are static and shared by all links, so SetUp resets them before
 * the controller exists. TearDown destroys the controller first and then closes the global stores
 * the sessions used.
 */
#include "tests/comm/session/session_rig.h"

#include "comm/session/comm_log.h"
#include "comm/session/communicate_window.h"
#include "core/machines/machine_file.h"
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "core/storage/bde_driver.h"
#include "core/storage/object_database.h"
#include "core/storage/storage_classes.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/sim/wait.h"
#include "tests/support/qt_application.h"

#include <QCoreApplication>
#include <QEvent>

namespace sessiontest {

KV_DEFINE_OBJECT(tEcrRptSessionSales)
KV_DEFINE_OBJECT(tEcrSessionTest)
std::function<QObject*(QObject*)> tEcrSessionTest::linkFactory;
int SessionProbeLink::reads = 0;
// Static because the model creates the link, out of the test's reach: a test can fill in the
// script beforehand, and a second link goes on where the first one stopped.
ScriptedLink::Script ScriptedLink::script;

std::vector<const TClass*> tEcrSessionTest::ReportClasses() const
{
    return {&tEcrRptSessionSales::StaticClass()};
}

QObject* tEcrSessionTest::CreateCommDm(QObject* owner) const
{
    // An empty std::function tests false, so a test that sets no factory gets the probe link.
    if (linkFactory)
        return linkFactory(owner);
    return new SessionProbeLink(owner);
}

// The report itself is not touched. No result is posted here; that happens in afterRead, the
// handler given to the status check.
void SessionProbeLink::ReadRpt(tEcrRpt&)
{
    ++reads;
    AddStatusLine(QStringLiteral("Reading Sales"), true);
    StartStatusCheck(handler(&SessionProbeLink::afterRead));
}

void SessionProbeLink::afterRead()
{
    ClearHandler();
    PostResult(StatusCheckSucceeded());
}

// With logOns holding false and then true, the first log-on is refused, the second answered, and
// all later ones are answered because the queue is empty.
void ScriptedLink::LogOn()
{
    ++script.logOnCalls;
    // A hanging log-on posts nothing and takes no entry from the queue, though it has been
    // counted.
    if (script.logOnHangs) {
        AddStatusLine(QStringLiteral("Logon waiting"));
        return;
    }
    bool good = true;
    if (!script.logOns.empty()) {
        good = script.logOns.front();
        script.logOns.pop_front();
    }
    AddStatusLine(good ? QStringLiteral("Logon answered") : QStringLiteral("Logon refused"));
    PostResult(good);
}

void ScriptedLink::DoAction(const tActn&)
{
    ++script.actionCalls;
    // The count is raised before this test. With hangingActions at 2, calls 1 and 2 stay silent
    // and call 3 takes the first entry of actions, since the silent calls took none.
    if (script.actionsHang || script.actionCalls <= script.hangingActions) {
        AddStatusLine(QStringLiteral("Action waiting"));
        return;
    }
    bool good = true;
    if (!script.actions.empty()) {
        good = script.actions.front();
        script.actions.pop_front();
    }
    // The outcome is already chosen and is captured by value; the timer delays only its status
    // line and its posting.
    if (script.actionTakesMs > 0) {
        AddStatusLine(QStringLiteral("Action under way"));
        serial::timerPolicy().singleShot(script.actionTakesMs, this, [this, good] {
            AddStatusLine(good ? QStringLiteral("Action done") : QStringLiteral("Action failed"));
            PostResult(good);
        });
        return;
    }
    AddStatusLine(good ? QStringLiteral("Action done") : QStringLiteral("Action failed"));
    PostResult(good);
}

void SessionTest::SetUpTestSuite()
{
    // GoogleTest runs this once for each suite, and several suites can inherit it in one program,
    // so the flag keeps the classes from being registered twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerStorageClasses();
    registerObjectDatabaseClasses();
    registerBdeOdbDriver();
    registerModelClasses();
    registerEcrRptClass<tEcrRptSessionSales>();
    registerEcrClass<tEcrSessionTest>();
    registerHistoryClasses();
}

void SessionTest::SetUp()
{
    // Qt needs an application object to deliver events, so it comes before the controller.
    testsupport::ensureApplication();
    SessionProbeLink::reads = 0;
    ScriptedLink::script = {};
    tEcrSessionTest::linkFactory = nullptr;
    ctrl = std::make_unique<TfmComCtrl>();
    QObject::connect(ctrl.get(), &TfmComCtrl::sessionStarted, ctrl.get(), [this](int slot) { slotsStarted.push_back(slot); });
    QObject::connect(ctrl.get(), &TfmComCtrl::sessionReleased, ctrl.get(), [this](int slot) { slotsReleased.push_back(slot); });
}

void SessionTest::TearDown()
{
    ctrl.reset();
    // Objects handed to deleteLater wait for an event loop that is no longer running here. Sending
    // their deletion events by hand destroys them before the stores are closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeSessionStores();
    // A factory may capture locals of the test that set it, so it must not stay behind.
    tEcrSessionTest::linkFactory = nullptr;
}

void closeSessionStores()
{
    FreeGlobalHistory();
    CloseMachineFile();
    // Set to zero outright, not counted down, so that a user left by one test does not carry over
    // into the next.
    settings::ObjectDatabaseUsers() = 0;
    settings::CloseObjectDatabase();
    settings::CloseProgDatabase();
    SetActnMachineId({});
    CloseDataDatabase();
    DevicesInUse().clear();
}

void SessionTest::addMachine(const QString& id, const QString& port, int machineNumber, const QString& switchType,
                             int switchNumber)
{
    tMachine machine;
    machine.SetMachineId(id);
    machine.SetCommPort(port);
    machine.SetMachineNumber(machineNumber);
    machine.SetStoreNumber(7);
    machine.SetBaudRate(9600);
    machine.SetDialStr(QStringLiteral("5551234"));
    machine.SetSwitchType(switchType);
    machine.SetSwitchNumber(switchNumber);
    machine.SetEcr(tEcr::CreateModel<tEcrSessionTest>());
    AddMachine(OpenMachineFile(), machine);
    DropCachedMachine();
}

QString SessionTest::queueReport(const QString& machineId, const QString& eventName, int mode)
{
    const std::unique_ptr<tMachine> machine = FindMachine(machineId);
    EXPECT_NE(machine, nullptr);
    // EXPECT_NE records the failure but carries on, and ASSERT_NE cannot be used in a function
    // that returns a value, so this return guards the uses of machine below.
    if (!machine)
        return {};
    auto actn = tActn::Create<tActnRpt>(machine.get(), *machine->Ecr());
    actn->SetRpt(machine->Ecr()->Rpt(1));
    if (actn->Rpt())
        actn->Rpt()->SetIntOpt(5, mode);
    // The callback holds the fixture's this pointer and appends to results, so the event must be
    // gone before the fixture is; TearDown frees the queue.
    const tHistoryEvent event(false, QStringLiteral("User"), eventName, machineId, machine->CommPort(), *actn,
                              [this](EventResult result) { results.push_back(int(result)); });
    EnsureGlobalHistory().AddPendingEvent(event);
    return event.HisEvId;
}

void mapCom(int comNumber, const QString& device)
{
    settings::OpenSettingsFile(QStringLiteral("Ports"))->writeString(QStringLiteral("COM%1").arg(comNumber), device);
}

void SessionTest::setHistorySetting(const QString& key, const QString& value)
{
    settings::OpenSettingsFile(QStringLiteral("History"))->writeString(key, value);
}

std::vector<std::unique_ptr<tHistoryEvent>> SessionTest::historyEvents(const QString& machineId)
{
    std::vector<std::unique_ptr<tHistoryEvent>> events;
    tHistory& history = EnsureGlobalHistory();
    for (const QString& id : history.HistoryIds()) {
        std::unique_ptr<tHistoryEvent> event = history.FindHistoryEvent(id);
        // An ID whose event is not found is passed over, and the rest keep the order of
        // HistoryIds.
        if (event && event->MachId == machineId)
            events.push_back(std::move(event));
    }
    return events;
}

std::unique_ptr<tHistoryEvent> SessionTest::pending(const QString& hisEvId)
{
    return EnsureGlobalHistory().FindPendingEvent(hisEvId);
}

bool SessionTest::waitIdle(int limitMs)
{
    return sim::waitUntil([this] { return ctrl->SessionCount() == 0; }, limitMs);
}

std::vector<SessionTest::LogRow> SessionTest::logRows()
{
    std::vector<LogRow> rows;
    db::Database* database = OpenDataDatabase();
    // Before anything is logged there may be no table yet; that reads as no rows, not as an error.
    if (database == nullptr || !database->tableExists(QString::fromLatin1(commlog::kTableName)))
        return rows;
    db::Table table(*database, QString::fromLatin1(commlog::kTableName));
    table.open();
    for (bool more = table.first(); more; more = table.next()) {
        LogRow row;
        row.id = table.value(QStringLiteral("ID")).toLongLong();
        row.result = table.value(QStringLiteral("Result")).toString();
        row.machineId = table.value(QStringLiteral("MachineID")).toString();
        row.duration = table.value(QStringLiteral("Duration")).toString();
        row.logEntry = table.value(QStringLiteral("LogEntry")).toString();
        row.hasEnd = !table.value(QStringLiteral("EndTime")).isNull();
        row.machineNumber = qint32(table.value(QStringLiteral("MachineNumber")).toLongLong());
        row.storeNumber = qint32(table.value(QStringLiteral("StoreNumber")).toLongLong());
        rows.push_back(row);
    }
    return rows;
}

} // namespace sessiontest
