// A 600 of each ROM on "Direct to COM1" against the simulated register: a whole session receives
// its system parameters and sends them back unchanged, the PC's "Broadcast Comm" surviving the
// receive.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "platform/db/table.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::kCom1;
using testsupport::s;
using Tables = sim::Sharp600Tables;

const QString kSrvMachine = QStringLiteral("REG600");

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

class Sharp600SrvSession : public sessiontest::SessionTest, public ::testing::WithParamInterface<RomCase>
{
protected:
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp600Classes();
    }
    void SetUp() override
    {
        SessionTest::SetUp();
        m_sim.setResponder(&m_reg);
        sessiontest::mapCom(1, m_sim.devicePath());
        tMachine machine;
        machine.SetMachineId(kSrvMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(7);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(GetParam().model()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }
    void TearDown() override
    {
        SessionTest::TearDown();
        settings::CloseProgDatabase();
    }

    template <class Action> bool run(const QString& eventName)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kSrvMachine);
        const tEcrPrg* prg = machine->Ecr()->FindPrgByClass(GetParam().program);
        EXPECT_NE(prg, nullptr) << GetParam().program;
        if (prg == nullptr)
            return false;
        auto actn = tActn::Create<Action>(machine.get(), *machine->Ecr());
        actn->SetPrg(prg);
        const std::size_t before = results.size();
        const tHistoryEvent event(false, QStringLiteral("User"), eventName, kSrvMachine, kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(kCom1);
        EXPECT_TRUE(waitIdle(60000));
        return results.size() > before && results.back() == int(EventResult::Succeeded);
    }
    template <class Edit> void withRow(Edit edit)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kSrvMachine);
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(GetParam().program);
        ASSERT_NE(prg, nullptr);
        db::Table& table = prg->OpenTable();
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        edit(table);
        prg->CloseTable();
    }

    bool m_appReady = testsupport::ensureApplication() != nullptr;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;
    Tables m_tables;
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
    m_tables.setRecords(Tables::kSrvCode, {record});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    // The broadcast setting the link reads is the PC's: a receive must not wipe it.
    withRow([&](db::Table& table) {
        table.edit();
        table.setValue(s(rom.broadcast), 1);
        table.post();
    });
    ASSERT_TRUE(run<tActnPrgRec>(QStringLiteral("Save a Prog")));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    withRow([&](db::Table& table) {
        EXPECT_EQ(table.value(s(rom.broadcast)).toInt(), 1);
        EXPECT_TRUE(table.value(s(rom.inLine)).toBool());
    });

    m_tables.setRecords(Tables::kSrvCode, {});
    ASSERT_TRUE(run<tActnPrgSnd>(QStringLiteral("Send a Prog")));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(Tables::kSrvCode), std::vector<QByteArray>{record});
}

INSTANTIATE_TEST_SUITE_P(Roms, Sharp600SrvSession, ::testing::ValuesIn(kRoms),
                         [](const ::testing::TestParamInfo<RomCase>& info) { return info.param.name; });
