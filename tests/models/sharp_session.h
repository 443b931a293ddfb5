#pragma once

// A machine of one Sharp model on COM1, wired to a simulated register, for the families'
// whole-session tests: programs received and sent through the real link, their tables read and
// edited between. A family's fixture names the machine and its model and holds the register's
// tables.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "platform/db/table.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// The simulated register on COM1 and the events of the machine `machineId()` run against it; the
// test adds the machine (addMachine), of the model it chooses.
class SharpRegisterSession : public sessiontest::SessionTest
{
protected:
    explicit SharpRegisterSession(QString machineId, qint32 storeNumber = 7)
        : m_machineId(std::move(machineId)), m_storeNumber(storeNumber)
    {
    }

    void SetUp() override
    {
        SessionTest::SetUp();
        m_sim.setResponder(&m_reg);
        sessiontest::mapCom(1, m_sim.devicePath());
    }
    void TearDown() override
    {
        SessionTest::TearDown();
        settings::CloseProgDatabase();
    }

    const QString& machineId() const { return m_machineId; }
    void setMachineId(QString machineId) { m_machineId = std::move(machineId); }

    // Stores the machine `machineId()`, a `model` on COM1.
    void addMachine(const TClass& model)
    {
        tMachine machine;
        machine.SetMachineId(machineId());
        machine.SetCommPort(testsupport::kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(m_storeNumber);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(model));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }

    // Queues an event of the machine for `actn`; it runs when the port starts.
    void queueAction(const tActn& actn, const QString& eventName)
    {
        const tHistoryEvent event(false, QStringLiteral("User"), eventName, machineId(), testsupport::kCom1,
                                  actn, [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
    }
    // Queues an `Action` event for the machine's program of class `className`; false when the
    // machine has no such program.
    template <class Action> bool queue(const char* className, const QString& eventName)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        EXPECT_NE(machine, nullptr) << machineId().toStdString();
        if (machine == nullptr)
            return false;
        const tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        if (prg == nullptr)
            return false;
        auto actn = tActn::Create<Action>(machine.get(), *machine->Ecr());
        actn->SetPrg(prg);
        queueAction(*actn, eventName);
        return true;
    }
    // Starts the port, so that what is queued runs, and waits until no session runs (at most
    // `limitMs`); the results of the events that ended meanwhile.
    std::vector<int> startPort(int limitMs)
    {
        const std::size_t before = results.size();
        EnsureGlobalHistory().StartPort(testsupport::kCom1);
        EXPECT_TRUE(waitIdle(limitMs));
        return {results.begin() + std::ptrdiff_t(before), results.end()};
    }

    // Runs one action on the machine; whether its event succeeded.
    bool runAction(std::unique_ptr<tActn> actn, const QString& eventName)
    {
        queueAction(*actn, eventName);
        const std::vector<int> ended = startPort(m_sessionLimitMs);
        EXPECT_EQ(ended.size(), 1u);
        return !ended.empty() && ended.back() == int(EventResult::Succeeded);
    }
    template <class Action> bool run(const char* className, const QString& eventName)
    {
        if (!queue<Action>(className, eventName))
            return false;
        const std::vector<int> ended = startPort(m_sessionLimitMs);
        EXPECT_EQ(ended.size(), 1u);
        return !ended.empty() && ended.back() == int(EventResult::Succeeded);
    }
    // Polls the report of class `reportClass` with the integer options given, in an event named
    // `eventName`; the poll's ID, or nothing when the event failed. The poll index stands on the
    // poll's row.
    std::optional<qint32> pollReport(const char* reportClass, const std::vector<std::pair<int, int>>& options,
                                     const QString& eventName = QStringLiteral("Poll"))
    {
        {
            const std::unique_ptr<tMachine> machine = FindMachine(machineId());
            tEcrRpt* rpt = machine->Ecr()->FindRptByClass(reportClass);
            EXPECT_NE(rpt, nullptr) << reportClass;
            if (rpt == nullptr)
                return std::nullopt;
            for (const auto& [n, value] : options)
                rpt->SetIntOpt(n, value);
            auto actn = tActn::Create<tActnRpt>(machine.get(), *machine->Ecr());
            actn->SetRpt(rpt);
            if (!runAction(std::move(actn), eventName))
                return std::nullopt;
        }
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        polls.setIndexName(QString());
        if (!polls.last())
            return std::nullopt;
        return qint32(polls.field(QString::fromLatin1(allpolls::kPollId)).asInteger());
    }
    bool receive(const char* className) { return run<tActnPrgRec>(className, QStringLiteral("Save a Prog")); }
    bool send(const char* className) { return run<tActnPrgSnd>(className, QStringLiteral("Send a Prog")); }

    // Runs `edit` on the table of the machine's program `className` (given the program too when
    // it takes both), then closes the table.
    template <class Edit> void withTable(const char* className, Edit edit)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        ASSERT_NE(machine, nullptr) << machineId().toStdString();
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        if constexpr (std::is_invocable_v<Edit&, tEcrPrg&, db::Table&>)
            edit(*prg, prg->OpenTable());
        else
            edit(prg->OpenTable());
        prg->CloseTable();
    }

    // The data records of the last table the register was sent, `recordChars` characters each.
    std::vector<QByteArray> lastSentRecords(int recordChars) const
    {
        std::vector<QByteArray> records;
        const std::vector<QByteArray>& blocks = m_reg.receivedTables().back();
        for (std::size_t b = 1; b < blocks.size(); ++b) {
            const int count = blocks[b].mid(4, 2).toInt(nullptr, 16);
            for (int i = 0; i < count; ++i)
                records.push_back(blocks[b].mid(8 + i * recordChars, recordChars));
        }
        return records;
    }
    // The number of data records of the last table the register was sent.
    int lastSentCount() const
    {
        int count = 0;
        const std::vector<QByteArray>& blocks = m_reg.receivedTables().back();
        for (std::size_t b = 1; b < blocks.size(); ++b)
            count += blocks[b].mid(4, 2).toInt(nullptr, 16);
        return count;
    }

    // The pty's notifiers need the application before the port is made.
    bool m_appReady = testsupport::ensureApplication() != nullptr;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;
    // How long one event's session may run before the test stops waiting for it.
    int m_sessionLimitMs = 60000;

private:
    QString m_machineId;
    qint32 m_storeNumber;
};

// The simulated register on COM1 and the machine `machineId()` of model `modelClass()`, stored
// before each test.
class SharpMachineSession : public SharpRegisterSession
{
protected:
    using SharpRegisterSession::SharpRegisterSession;

    void SetUp() override
    {
        SharpRegisterSession::SetUp();
        addMachine(modelClass());
    }

    virtual const TClass& modelClass() const = 0;
};

// A family's session fixture: the machine a `Model` (unless the test's modelClass says
// otherwise), the family's classes registered once for the suite, and the register's tables
// (`Tables`, the family's simulated files). `Base` is SharpMachineSession or a fixture on it
// that adds helpers of its own.
template <class Model, void (*registerFamily)(), class Tables, class Base = SharpMachineSession>
class FamilySession : public Base
{
protected:
    using Base::Base;

    static void SetUpTestSuite()
    {
        Base::SetUpTestSuite();
        registerFamily();
    }

    const TClass& modelClass() const override { return Model::StaticClass(); }

    Tables m_tables;
};
