#pragma once

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "models/sharp410/sharp410_classes.h"
#include "models/sharp410/tecr_sharp410.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

// A new 410 or 420 of either ROM in a temporary data root, for the tests of the family: an
// RCC1A 410 unless a test makes another (make()).
class Sharp410Machine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp410Classes();
        make(tEcrSharp4101A::StaticClass());
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    void make(const TClass& model) { m_ecr = tEcr::CreateModel(model); }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};
