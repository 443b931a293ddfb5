#pragma once

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

// A new 600 (RAS1F) in a temporary data root, for the tests of the family.
class Sharp600Machine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp600Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp600_1F>();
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
