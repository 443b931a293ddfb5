#pragma once

#include "comm/queue/history.h"
#include "comm/queue/modal_runner.h"
#include "comm/queue/scripts.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr.h"
#include "core/settings/databases.h"
#include "core/storage/bde_driver.h"
#include "core/storage/object_database.h"
#include "core/storage/storage_classes.h"
#include "platform/db/query.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/core/model/test_model.h"
#include "tests/core/storage/damage_row.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace queuetest {

// Records the sessions the queue starts instead of running them.
class FakeStarter final : public SessionStarter
{
public:
    struct Started
    {
        QString machineId;
        QString port;
        QString hisEvId;
        std::unique_ptr<tHistoryEvent> event;
    };

    FakeStarter() : m_previous(setSessionStarter(this)) {}
    ~FakeStarter() override { setSessionStarter(m_previous); }

    void startSession(const tMachine& machine, const tHistoryEvent& event) override
    {
        started.push_back({machine.MachineId(), event.ComPort, event.HisEvId, event.Copy()});
    }

    std::vector<Started> started;

private:
    SessionStarter* m_previous;
};

// A data folder with the stored classes registered, the test model family and machines on it.
class QueueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static bool registered = false;
        if (registered)
            return;
        registered = true;
        registerStorageClasses();
        registerObjectDatabaseClasses();
        registerBdeOdbDriver();
        registerTestModelClasses();
        registerHistoryClasses();
        registerScriptClasses();
    }

    void SetUp() override { testsupport::ensureApplication(); }

    void TearDown() override
    {
        FreeGlobalHistory();
        CloseScriptFile();
        CloseMachineFile();
        settings::ObjectDatabaseUsers() = 0;
        settings::CloseObjectDatabase();
        SetActnMachineId({});
        SetScrptMachineId({});
    }

    // A stored machine of the test model on `port`.
    static void addMachine(const QString& id, const QString& port)
    {
        tMachine machine;
        machine.SetMachineId(id);
        machine.SetCommPort(port);
        machine.SetEcr(tEcr::CreateModel<tEcrTest>());
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }

    // A report action ("Sales") on the stored machine `machineId`.
    static std::unique_ptr<tActnRpt> reportAction(const QString& machineId)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId);
        auto actn = tActn::Create<tActnRpt>(machine.get(), *machine->Ecr());
        actn->SetRpt(machine->Ecr()->Rpt(1));
        return actn;
    }

    // Shows the notices the queue keeps until its lists are released (they wait for the event
    // loop).
    static void showNotices() { QCoreApplication::sendPostedEvents(); }

    static void damageRow(const QString& table, const QString& keyField, const QString& key)
    {
        storagetest::damageRow(table, keyField, key);
    }

    testsupport::TempDataRoot root;
    testsupport::FakeClock clock;
};

} // namespace queuetest
