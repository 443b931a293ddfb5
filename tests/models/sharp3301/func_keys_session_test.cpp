// The 3300's and the 3301's function keys in whole sessions against the simulated register: the
// file comes in four data blocks and goes back character for character where the model lists it
// for sending; the 3301 only saves and edits it, and its send is refused with nothing written.
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp3300_func_keys.h"
#include "tests/sim/sharp3300_tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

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

// Registering the 3301's classes registers the 3300's they stand on.
class FuncKeysSession
    : public FamilySession<tEcrSharp3301_2E, &registerSharp3301Classes, sim::Sharp3300Tables>,
      public ::testing::WithParamInterface<ModelCase>
{
protected:
    FuncKeysSession() : FamilySession(QStringLiteral("REG33XX")) {}

    const TClass& modelClass() const override { return GetParam().model(); }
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

    ASSERT_TRUE(receive(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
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
        EXPECT_FALSE(send(c.program));
        EXPECT_EQ(keys.file(), forgotten);
        EXPECT_TRUE(m_reg.receivedTables().empty());
        return;
    }
    ASSERT_TRUE(send(c.program));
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
