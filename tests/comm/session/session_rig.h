#pragma once

#include "comm/link/tdm_comm_sharp.h"
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/session/com_ctrl.h"
#include "core/machines/machine.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "platform/serial/timer_policy.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/virtual_time.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace sessiontest {

// The report the test register offers.
class tEcrRptSessionSales : public tEcrRpt
{
    KV_OBJECT(tEcrRptSessionSales, tEcrRpt)
public:
    QString GetRptName() const override { return QStringLiteral("Sales"); }
    qint32 GetRptCode() const override { return 1; }
};

// A register model whose link the test chooses: the Sharp link with a stand-in report read by
// default, a scripted link when a test sets linkFactory.
class tEcrSessionTest : public tEcr
{
    KV_OBJECT(tEcrSessionTest, tEcr)
public:
    QString GetMfgName() const override { return QStringLiteral("Testmaker"); }
    QString GetModelName() const override { return QStringLiteral("S1"); }
    std::vector<const TClass*> ReportClasses() const override;
    QObject* CreateCommDm(QObject* owner) const override;

    static std::function<QObject*(QObject*)> linkFactory;
};

// The Sharp link, whose report read is a status exchange with the register: the log-on is the
// real one, and the "report" succeeds exactly when the register answers its status.
class SessionProbeLink final : public TdmCommSharp
{
public:
    using TdmCommSharp::TdmCommSharp;
    void ReadRpt(tEcrRpt& rpt) override;
    static int reads;

private:
    void afterRead();
};

// A link that answers from a script: each log-on and each action takes the next result (true
// when the script is used up). Results are posted as the real link posts them.
class ScriptedLink final : public TdmCommBase
{
public:
    using TdmCommBase::TdmCommBase;
    void LogOn() override;
    void DoAction(const tActn& action) override;

    struct Script
    {
        std::deque<bool> logOns;
        std::deque<bool> actions;
        // An action that never answers (a register gone quiet), for cancel tests.
        bool actionsHang = false;
        // A log-on that never answers.
        bool logOnHangs = false;
        // The first this many actions never answer; those after them follow actions.
        int hangingActions = 0;
        // An action answers after this long, as a long read does.
        qint64 actionTakesMs = 0;
        int logOnCalls = 0;
        int actionCalls = 0;
    };
    static Script script;
};

// Closes what a run of sessions leaves open: the queue, the machine file, the object, program
// and data databases, the action machine and the devices in use. The controller goes first.
void closeSessionStores();

// "Direct to COMn" leads to `device` (the settings' [Ports]).
void mapCom(int comNumber, const QString& device);

// A data folder with the object tables, the test model registered, a controller and the
// queue; machines on ports that lead to simulated registers.
class SessionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A stored machine of the test model on `port` ("Direct to COM1" or a modem name).
    static void addMachine(const QString& id, const QString& port, int machineNumber = 1,
                           const QString& switchType = {}, int switchNumber = 0);
    // A report event for the machine, queued (not started); answers its ID. `mode` is the
    // report's option 5 (1: a resetting read).
    QString queueReport(const QString& machineId, const QString& eventName = QStringLiteral("Script"),
                        int mode = 0);
    static void setHistorySetting(const QString& key, const QString& value);

    // The machine's finished events in "History", in the order they finished.
    std::vector<std::unique_ptr<tHistoryEvent>> historyEvents(const QString& machineId);
    std::unique_ptr<tHistoryEvent> pending(const QString& hisEvId);
    // Runs the event loop until no session runs (or the limit passes).
    bool waitIdle(int limitMs = 8000);

    struct LogRow
    {
        qint64 id = 0;
        QString result;
        QString machineId;
        QString duration;
        QString logEntry;
        bool hasEnd = false;
        qint32 machineNumber = 0;
        qint32 storeNumber = 0;
    };
    std::vector<LogRow> logRows();

    testsupport::TempDataRoot root;
    testsupport::VirtualTime time;
    std::unique_ptr<TfmComCtrl> ctrl;
    std::vector<int> results; // the callbacks, in order
    std::vector<int> slotsStarted;
    std::vector<int> slotsReleased;
};

} // namespace sessiontest
