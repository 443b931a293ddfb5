#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"
#include "models/sharp750/tecr_sharp750.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

namespace db {
class Table;
}

// A 750 machine model on a fresh data root and a fake clock, for the tests of the family.
class Machine750Test : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The model's program of that class (a test failure when it has none).
    tEcrPrgSharp750* program(const char* className) const;
    // The program's table emptied, then given the rows `fill` appends.
    db::Table& emptyTable(tEcrPrg& prg);
    // The register's allocation row of the program's file, stating the widths the program holds
    // now, as the saved "File Allocations" would: a table below the setting files is sent only
    // with it.
    void allocate(const char* className, int table = 1, int records = 100);

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcrSharp750> m_ecr;
};
