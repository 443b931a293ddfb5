// A 3300 (Ver.2.A) on "Direct to COM1" against the simulated register: whole sessions receive
// its system parameters, preset and secret codes and send them back unchanged; a file of more
// secret codes than job areas fails its receive and keeps the table.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "platform/db/table.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/sharp3300_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::kCom1;
const QString kSettingsMachine = QStringLiteral("REG3300");

using Tables = sim::Sharp3300Tables;

class Settings3300Session : public sessiontest::SessionTest
{
protected:
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp3300Classes();
    }
    void SetUp() override
    {
        SessionTest::SetUp();
        m_sim.setResponder(&m_reg);
        sessiontest::mapCom(1, m_sim.devicePath());
        tMachine machine;
        machine.SetMachineId(kSettingsMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(7);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(tEcrSharp33002A::StaticClass()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }
    void TearDown() override
    {
        SessionTest::TearDown();
        settings::CloseProgDatabase();
    }

    template <class Action> bool runProgram(const char* className, const QString& eventName)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kSettingsMachine);
        const tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        if (prg == nullptr)
            return false;
        auto actn = tActn::Create<Action>(machine.get(), *machine->Ecr());
        actn->SetPrg(prg);
        const std::size_t before = results.size();
        const tHistoryEvent event(false, QStringLiteral("User"), eventName, kSettingsMachine, kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(kCom1);
        EXPECT_TRUE(waitIdle(60000));
        return results.size() > before && results.back() == int(EventResult::Succeeded);
    }
    bool receive(const char* className) { return runProgram<tActnPrgRec>(className, QStringLiteral("Save a Prog")); }
    bool send(const char* className) { return runProgram<tActnPrgSnd>(className, QStringLiteral("Send a Prog")); }

    template <class Read> void readTable(const char* className, Read read)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kSettingsMachine);
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        read(prg->OpenTable());
        prg->CloseTable();
    }

    bool m_appReady = testsupport::ensureApplication() != nullptr;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;
    Tables m_tables;
};

} // namespace

TEST_F(Settings3300Session, ReceivesTheSettingFilesAndSendsThemBackUnchanged)
{
    const QByteArray srv = Tables::systemParameters3300();
    const QByteArray preset = Tables::preset3300();
    const std::vector<QByteArray> codes = Tables::secretCodes(95);
    m_tables.setRecords(Tables::kSrvCode, {srv});
    m_tables.setRecords(Tables::kPresetCode, {preset});
    m_tables.setRecords(Tables::kSecretCodeCode, codes);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    EXPECT_TRUE(receive("tEcrPrgSharp3300Srv"));
    EXPECT_TRUE(receive("tEcrPrgSharp3300Preset"));
    EXPECT_TRUE(receive("tEcrPrgSharp3300SecretCode"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    readTable("tEcrPrgSharp3300Srv", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_EQ(table.value(QStringLiteral("Tax System")).toInt(), 1);
        EXPECT_TRUE(table.value(QStringLiteral("InLine System")).toBool());
        EXPECT_EQ(table.value(QStringLiteral("Record Num TLog")).toInt(), 1200);
        EXPECT_EQ(table.value(QStringLiteral("SRN Trans Speed")).toInt(), 1);
    });
    readTable("tEcrPrgSharp3300Preset", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_EQ(table.value(QStringLiteral("Till Timer")).toInt(), 130);
        EXPECT_EQ(table.value(QStringLiteral("Hourly Report Start Time")).toInt(), 1400);
    });
    readTable("tEcrPrgSharp3300SecretCode", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 95);
        ASSERT_TRUE(table.findKey({95}));
        EXPECT_EQ(table.value(QStringLiteral("Job Area")).toString(), QStringLiteral("Maint D/L Transaction Preset"));
        EXPECT_EQ(table.value(QStringLiteral("Code")).toInt(), 1095);
    });

    // The register is cleared, then gets back exactly what it sent.
    m_tables.setRecords(Tables::kSrvCode, {});
    m_tables.setRecords(Tables::kPresetCode, {});
    m_tables.setRecords(Tables::kSecretCodeCode, {});
    EXPECT_TRUE(send("tEcrPrgSharp3300Srv"));
    EXPECT_TRUE(send("tEcrPrgSharp3300Preset"));
    EXPECT_TRUE(send("tEcrPrgSharp3300SecretCode"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(Tables::kSrvCode), std::vector<QByteArray>{srv});
    EXPECT_EQ(m_tables.records(Tables::kPresetCode), std::vector<QByteArray>{preset});
    // The register keeps a setting file as its bytes: the codes one after the other.
    const auto joined = [](const std::vector<QByteArray>& records) {
        QByteArray all;
        for (const QByteArray& record : records)
            all += record;
        return all;
    };
    EXPECT_EQ(joined(m_tables.records(Tables::kSecretCodeCode)), joined(codes));
}

TEST_F(Settings3300Session, MoreSecretCodesThanJobAreasFailTheReceiveAndKeepTheTable)
{
    m_tables.setRecords(Tables::kSecretCodeCode, Tables::secretCodes(95));
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp3300SecretCode"));

    m_tables.setRecords(Tables::kSecretCodeCode, Tables::secretCodes(96));
    m_tables.installInto(m_reg);
    EXPECT_FALSE(receive("tEcrPrgSharp3300SecretCode"));
    readTable("tEcrPrgSharp3300SecretCode", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 95);
        ASSERT_TRUE(table.findKey({1}));
        EXPECT_EQ(table.value(QStringLiteral("Code")).toInt(), 1001);
    });
}
