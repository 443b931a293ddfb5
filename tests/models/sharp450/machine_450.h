#pragma once

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "models/sharp450/sharp450_classes.h"
#include "models/sharp450/tecr_sharp450.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

// A new 450 in a temporary data root, for the tests of the family.
class Sharp450Machine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp450Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp450>();
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};
