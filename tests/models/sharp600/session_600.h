#pragma once

// A 600 on COM1 (a RAS1F unless a test chooses its ROM), wired to a simulated register, for the
// family's whole-session tests: programs received and sent through the real link, their tables
// read and edited between.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "editing/program_form.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <memory>

class Sharp600Session : public sessiontest::SessionTest
{
protected:
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp600Classes();
    }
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

    static QString machineId() { return QStringLiteral("REG600"); }
    virtual const TClass& modelClass() const { return tEcrSharp600_1F::StaticClass(); }

    template <class Action> bool run(const char* className, const QString& eventName)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        const tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        if (prg == nullptr)
            return false;
        auto actn = tActn::Create<Action>(machine.get(), *machine->Ecr());
        actn->SetPrg(prg);
        const std::size_t before = results.size();
        const tHistoryEvent event(false, QStringLiteral("User"), eventName, machineId(), testsupport::kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(testsupport::kCom1);
        EXPECT_TRUE(waitIdle(60000));
        EXPECT_EQ(results.size(), before + 1);
        return results.size() > before && results.back() == int(EventResult::Succeeded);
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

    // The register holding what m_tables holds now; the allocation and `className` received
    // from it.
    void receiveHeld(const char* className)
    {
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
        ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
        ASSERT_TRUE(receive(className));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    }

    // The detail form of `className` on the row `find` moves its table to, shown and activated,
    // given to `drive` (the form and the table), then closed.
    template <class Find, class Drive> void onDetailForm(const char* className, Find find, Drive drive)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg->GetDetailForm());
        ASSERT_NE(factory, nullptr);
        db::Table& table = prg->OpenTable();
        ASSERT_TRUE(find(table));
        {
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, prg, table, nullptr));
            form->show();
            form->FormActivate();
            drive(*form, table);
        }
        prg->CloseTable();
    }

    bool m_appReady = testsupport::ensureApplication() != nullptr;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;
    sim::Sharp600Tables m_tables;
};
