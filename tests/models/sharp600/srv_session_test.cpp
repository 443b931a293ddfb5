// A 600 of each ROM on "Direct to COM1" against the simulated register: a whole session receives
// its system parameters and sends them back unchanged, the PC's "Broadcast Comm" surviving the
// receive.
#include "models/sharp600/tecr_sharp600.h"
#include "platform/db/table.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;
using Tables = sim::Sharp600Tables;

// What differs between the ROMs. The columns are named per case because the 1F spells them with
// spaces ("Broadcast Comm") and the 3B without; `record` is a function, called when the test runs.
struct RomCase
{
    std::string name;
    const TClass& (*model)();
    const char* program;
    QByteArray (*record)();
    const char* broadcast;
    const char* inLine;
};

void PrintTo(const RomCase& c, std::ostream* os)
{
    *os << c.name;
}

// One test body serves both ROMs: modelClass() hands the base session the model of the current
// parameter.
class Sharp600SrvSession : public Sharp600Session, public ::testing::WithParamInterface<RomCase>
{
protected:
    const TClass& modelClass() const override { return GetParam().model(); }

    // Runs `edit` on the single parameter row. A failed count returns from the lambda only, so
    // `edit` is skipped and the test goes on.
    template <class Edit> void withRow(Edit edit)
    {
        withTable(GetParam().program, [&](db::Table& table) {
            ASSERT_EQ(table.recordCount(), 1);
            table.first();
            edit(table);
        });
    }
};

const RomCase kRoms[] = {
    {"RAS1F", &tEcrSharp600_1F::StaticClass, "tEcrPrgSharp600Srv", &Tables::systemParameters600, "Broadcast Comm",
     "InLine System"},
    {"RAV3B", &tEcrSharp600_3B::StaticClass, "tEcrPrgSharp600Srv3B", &Tables::systemParameters600_3B, "BroadcastComm",
     "InLineSystem"},
};

} // namespace

TEST_P(Sharp600SrvSession, ReceivesTheSystemParametersKeepingBroadcastCommAndSendsThemBackUnchanged)
{
    const RomCase& rom = GetParam();
    const QByteArray record = rom.record();
    // The records are loaded before the register gets them, and takeSendsOf() has to be in place
    // before the send below, because the last check reads what it collected.
    m_tables.setRecords(Tables::kSrvCode, {record});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    // The broadcast setting the link reads is the PC's: a receive must not wipe it.
    withRow([&](db::Table& table) {
        table.edit();
        table.setValue(s(rom.broadcast), 1);
        table.post();
    });
    ASSERT_TRUE(receive(rom.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    withRow([&](db::Table& table) {
        EXPECT_EQ(table.value(s(rom.broadcast)).toInt(), 1);
        // This flag comes from the register's record, so it shows that the receive did write the
        // row and the kept broadcast value isn't just an untouched row.
        EXPECT_TRUE(table.value(s(rom.inLine)).toBool());
    });

    // Emptied first, so the record compared at the end can only have come from the send.
    m_tables.setRecords(Tables::kSrvCode, {});
    ASSERT_TRUE(send(rom.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(Tables::kSrvCode), std::vector<QByteArray>{record});
}

INSTANTIATE_TEST_SUITE_P(Roms, Sharp600SrvSession, ::testing::ValuesIn(kRoms),
                         [](const ::testing::TestParamInfo<RomCase>& info) { return info.param.name; });
