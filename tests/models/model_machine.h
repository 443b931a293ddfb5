#pragma once

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/tecr.h"
#include "core/settings/databases.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

// A new machine of one model in a temporary data root, for the tests of its family: the family's
// classes are registered first, and the databases the machine opened are closed after the test.
// A test may replace the machine with another model of the family (make()).
template <class Model, void (*registerFamily)()>
class ModelMachine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerFamily();
        make(Model::StaticClass());
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    // The machine's register counts whole units, as its system parameters were read to say; a
    // test of another scale learns that instead (RegisterSettings::Learn).
    void make(const TClass& model)
    {
        m_ecr = tEcr::CreateModel(model);
        RegisterSettings::Learn(m_ecr.get(), {false});
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};
