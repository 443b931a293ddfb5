#pragma once

// A 600 on COM1 (a RAS1F unless a test chooses its ROM), wired to a simulated register, for the
// family's whole-session tests: programs received and sent through the real link, their tables
// read and edited between.
#include "editing/program_form.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp600_tables.h"

#include <gtest/gtest.h>

#include <memory>

class Sharp600Session : public FamilySession<tEcrSharp600_1F, &registerSharp600Classes, sim::Sharp600Tables>
{
protected:
    Sharp600Session() : FamilySession(QStringLiteral("REG600")) {}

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
};
