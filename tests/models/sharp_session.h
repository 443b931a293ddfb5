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
#include <utility>

class SharpMachineSession : public sessiontest::SessionTest
{
protected:
    explicit SharpMachineSession(QString machineId) : m_machineId(std::move(machineId)) {}

    void SetUp() override
    {
        SessionTest::SetUp();
        m_sim.setResponder(&m_reg);
        sessiontest::mapCom(1, m_sim.devicePath());
        tMachine machine;
        machine.SetMachineId(machineId());
        machine.SetCommPort(testsupport::kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(7);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(modelClass()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }
    void TearDown() override
    {
        SessionTest::TearDown();
        settings::CloseProgDatabase();
    }

    const QString& machineId() const { return m_machineId; }
    virtual const TClass& modelClass() const = 0;

    // Runs one action on the machine; whether its event succeeded.
    bool runAction(std::unique_ptr<tActn> actn, const QString& eventName)
    {
        const std::size_t before = results.size();
        const tHistoryEvent event(false, QStringLiteral("User"), eventName, machineId(), testsupport::kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(testsupport::kCom1);
        EXPECT_TRUE(waitIdle(60000));
        EXPECT_EQ(results.size(), before + 1);
        return results.size() > before && results.back() == int(EventResult::Succeeded);
    }
    template <class Action> bool run(const char* className, const QString& eventName)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        const tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        if (prg == nullptr)
            return false;
        auto actn = tActn::Create<Action>(machine.get(), *machine->Ecr());
        actn->SetPrg(prg);
        return runAction(std::move(actn), eventName);
    }
    // Polls the report of class `reportClass` with the integer options given; the poll's ID, or
    // nothing when the event failed.
    std::optional<qint32> pollReport(const char* reportClass, const std::vector<std::pair<int, int>>& options)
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
            if (!runAction(std::move(actn), QStringLiteral("Poll")))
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

    template <class Edit> void withTable(const char* className, Edit edit)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        edit(prg->OpenTable());
        prg->CloseTable();
    }

    bool m_appReady = testsupport::ensureApplication() != nullptr;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;

private:
    QString m_machineId;
};

// A family's session fixture: the machine `machineId` a `Model`, the family's classes registered
// once for the suite, and the register's tables (`Tables`, the family's simulated files).
template <class Model, void (*registerFamily)(), class Tables> class FamilySession : public SharpMachineSession
{
protected:
    explicit FamilySession(QString machineId) : SharpMachineSession(std::move(machineId)) {}

    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerFamily();
    }

    const TClass& modelClass() const override { return Model::StaticClass(); }

    Tables m_tables;
};
