#pragma once

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "models/sharp700/sharp700_classes.h"
#include "models/sharp700/tecr_sharp700.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

// A new 700 (RAS1F) in a temporary data root, for the tests of the family.
class Sharp700Machine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp700Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp700_1F>();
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
