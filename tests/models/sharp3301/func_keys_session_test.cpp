// The 3300's and the 3301's function keys in whole sessions against the simulated register: the
// file comes in four data blocks and goes back character for character where the model lists it
// for sending; the 3301 only saves and edits it, and its send is refused with nothing written.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/sharp3300_func_keys.h"
#include "tests/sim/sharp3300_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::kCom1;
const QString kFuncKeysMachine = QStringLiteral("REG33XX");

using sim::Sharp3300FuncKeyFile;

struct ModelCase
{
    const char* name;
    std::function<const TClass&()> model;
    const char* program;
    std::vector<int> lengths;
    int keys;
    int key;               // a key whose record runs across two blocks
    QByteArray keyRecord;  // and its record
    bool sendable;         // the model lists the table for sending
};

void PrintTo(const ModelCase& c, std::ostream* os)
{
    *os << c.name;
}

class FuncKeysSession : public sessiontest::SessionTest, public ::testing::WithParamInterface<ModelCase>
{
protected:
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp3301Classes();
    }
    void SetUp() override
    {
        SessionTest::SetUp();
        m_sim.setResponder(&m_reg);
        sessiontest::mapCom(1, m_sim.devicePath());
        tMachine machine;
        machine.SetMachineId(kFuncKeysMachine);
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
        const std::unique_ptr<tMachine> machine = FindMachine(kFuncKeysMachine);
        const tEcrPrg* prg = machine->Ecr()->FindPrgByClass(GetParam().program);
        EXPECT_NE(prg, nullptr);
        if (prg == nullptr)
            return false;
        auto actn = tActn::Create<Action>(machine.get(), *machine->Ecr());
        actn->SetPrg(prg);
        const std::size_t before = results.size();
        const tHistoryEvent event(false, QStringLiteral("User"), eventName, kFuncKeysMachine, kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(kCom1);
        EXPECT_TRUE(waitIdle(60000));
        return results.size() > before && results.back() == int(EventResult::Succeeded);
    }

    bool m_appReady = testsupport::ensureApplication() != nullptr;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;
    sim::Sharp3300Tables m_tables;
};

} // namespace

TEST_P(FuncKeysSession, TheFileComesInFourBlocksAndGoesBackCharacterForCharacter)
{
    const ModelCase& c = GetParam();
    const QByteArray file = Sharp3300FuncKeyFile::numbered(c.lengths);
    Sharp3300FuncKeyFile keys(file);
    const std::vector<QByteArray> served = keys.blocks();
    ASSERT_EQ(served.size(), 5u);
    keys.installInto(m_reg);
    keys.takeSendsOf(m_reg, m_tables);

    ASSERT_TRUE(run<tActnPrgRec>(QStringLiteral("Save a Prog")));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kFuncKeysMachine);
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(c.program);
        ASSERT_NE(prg, nullptr);
        db::Table& table = prg->OpenTable();
        EXPECT_EQ(table.recordCount(), c.keys);
        ASSERT_TRUE(table.findKey({c.key}));
        EXPECT_EQ(table.value(QStringLiteral("Options")).toByteArray().left(c.keyRecord.size()), c.keyRecord);
        prg->CloseTable();
    }

    // The register forgets its keys, then gets back exactly what it sent.
    const QByteArray forgotten(file.size(), 'F');
    keys = Sharp3300FuncKeyFile(forgotten);
    keys.installInto(m_reg);
    if (!c.sendable) {
        EXPECT_FALSE(run<tActnPrgSnd>(QStringLiteral("Send a Prog")));
        EXPECT_EQ(keys.file(), forgotten);
        EXPECT_TRUE(m_reg.receivedTables().empty());
        return;
    }
    ASSERT_TRUE(run<tActnPrgSnd>(QStringLiteral("Send a Prog")));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(keys.file(), file);
    ASSERT_EQ(keys.blocks().size(), 5u);
    for (std::size_t b = 1; b < 5; ++b)
        EXPECT_EQ(keys.blocks()[b], served[b]) << "block " << b + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Models, FuncKeysSession,
    ::testing::Values(ModelCase{"Sharp3300", []() -> const TClass& { return tEcrSharp33002A::StaticClass(); },
                                "tEcrPrgSharp3300FuncKeys", Sharp3300FuncKeyFile::lengths3300(), 61, 49,
                                QByteArray("31").repeated(13), true},
                      ModelCase{"Sharp3301", []() -> const TClass& { return tEcrSharp3301_2E::StaticClass(); },
                                "tEcrPrgSharp3301FuncKeys", Sharp3300FuncKeyFile::lengths3301(), 67, 47,
                                QByteArray("2F").repeated(15), false}),
    [](const auto& info) { return std::string(info.param.name); });
