#pragma once

// The report polls of a register in the 750's report arithmetic (a 3300 or a 3301): its grand
// totals, in-line set-up and Z counters kept by a Sharp750ReportRegister on the simulated
// register, the counters counting each resetting job. The machine is number 1 of store 4.
#include "tests/models/report_poll_session.h"
#include "tests/sim/sharp750_report_register.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

template <class Model, void (*registerFamily)(), class Tables>
class CountedReportSession : public FamilySession<Model, registerFamily, Tables, ReportPollSession>
{
    using Base = FamilySession<Model, registerFamily, Tables, ReportPollSession>;

protected:
    explicit CountedReportSession(QString machineId) : Base(std::move(machineId), 4) {}

    void SetUp() override
    {
        Base::SetUp();
        this->m_reg.setMachineNumber(1);
        m_register = std::make_unique<sim::Sharp750ReportRegister>(this->m_reg, this->m_tables);
    }
    void TearDown() override
    {
        m_register.reset();
        Base::TearDown();
    }

    std::unique_ptr<sim::Sharp750ReportRegister> m_register;
};
