#pragma once

#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_sharp750.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <memory>

// A 750 (RAC1A) stored as "REG750" on "Direct to COM1", whose far end is the simulated register
// holding m_tables: whole sessions (queued events, the controller, the log-on, the real link)
// run against it.
namespace session750 {

using testsupport::kCom1;
inline const QString kMachine = QStringLiteral("REG750");

class Session750Test : public sessiontest::SessionTest
{
protected:
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp750Classes();
    }
    void SetUp() override
    {
        SessionTest::SetUp();
        m_sim.setResponder(&m_reg);
        sessiontest::mapCom(1, m_sim.devicePath());

        tMachine machine;
        machine.SetMachineId(kMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(7);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }
    // An `Action` event ("Save a Prog", "Send a Prog") for one program of the machine, queued.
    template <class Action> void queueProgram(const char* className, const QString& eventName)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kMachine);
        ASSERT_NE(machine, nullptr);
        const tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        auto actn = tActn::Create<Action>(machine.get(), *machine->Ecr());
        actn->SetPrg(prg);
        const tHistoryEvent event(false, QStringLiteral("User"), eventName, kMachine, kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
    }

    // The pty's notifiers need the application before the port is made.
    bool m_appReady = testsupport::ensureApplication() != nullptr;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;
    sim::Sharp750Tables m_tables;
};

} // namespace session750
