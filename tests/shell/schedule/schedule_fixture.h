#pragma once

#include "shell/schedule/schedule.h"
#include "tests/comm/queue/queue_fixture.h"

#include <QTime>

#include <memory>

namespace schedtest {

// Machines and scripts of the test model on a data folder, with the schedule classes registered.
class ScheduleTest : public queuetest::QueueTest
{
protected:
    static void SetUpTestSuite()
    {
        QueueTest::SetUpTestSuite();
        registerScheduleClasses();
    }

    void TearDown() override
    {
        CloseSchedFile();
        QueueTest::TearDown();
    }

    // A stored script of the test model with `reports` report actions, made on `machineId`.
    static void addScript(const QString& id, const QString& machineId, int reports = 1)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId);
        auto script = tScrpt::Create(machine->Ecr());
        script->ScrptID = id;
        for (int i = 0; i < reports; ++i)
            script->AddAction(reportAction(machineId));
        AddScript(*script);
    }

    static std::unique_ptr<tSchEvent> event(const QString& machId, const QString& scrptId, const QTime& at)
    {
        auto e = std::make_unique<tSchEvent>();
        e->MachId = machId;
        e->ScrptId = scrptId;
        e->SetPollTimeOfDay(at);
        return e;
    }

    static std::unique_ptr<tSchedule> schedule(const QString& id)
    {
        auto s = std::make_unique<tSchedule>();
        s->ScheduleId = id;
        return s;
    }
};

} // namespace schedtest
