// A 3300 on the real link against the simulated register: its receive keys are padded to the
// model's 20 characters, and a send that cannot be made fails before anything goes out, the
// reason in the session's progress and no box waiting for anyone (a send may run unattended).
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_prg_sharp3300.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "platform/db/table.h"
#include "tests/comm/link/link_rig.h"
#include "tests/models/sharp3300/numbered_program.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp3300_tables.h"
#include "tests/sim/wait.h"
#include "tests/support/scripted_prompter.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using framingtest::Numbered;

struct LinkFailureCase
{
    std::string name;
    bool allocated; // the saved file allocation lists the table's file
    qint64 number;  // the one row's number
    QString progress;
};

void PrintTo(const LinkFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp3300Link : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp3300Classes();
        std::unique_ptr<tEcr> model = tEcr::CreateModel(tEcrSharp33002A::StaticClass());
        m_ecr = model.get();
        rig.machine.SetEcr(std::move(model));
    }
    void TearDown() override
    {
        rig.machine.TakeEcr().reset();
        settings::CloseProgDatabase();
    }

    testsupport::ScriptedPrompter m_prompter;
    linktest::LinkRig rig{QStringLiteral("3300")};
    tEcr* m_ecr = nullptr;

    // One exchange run to its result: true when the link reported success.
    template <class Start> bool run(Start start)
    {
        rig.session.results.clear();
        start();
        if (!sim::waitUntil([&] { return !rig.session.results.empty(); }, 60000))
            return false;
        sim::waitUntil([&] { return rig.sim.isIdle(); }, 60000);
        return rig.session.results.size() == 1 && rig.session.results[0].second == ExchangeResult::MpmSuccessfull;
    }
};

class Sharp3300LinkFailure : public Sharp3300Link, public ::testing::WithParamInterface<LinkFailureCase>
{
};

} // namespace

TEST_F(Sharp3300Link, AReceiveKeyIsPaddedToTwentyCharacters)
{
    ASSERT_TRUE(rig.lineOpened);
    sim::Sharp3300Tables tables;
    tables.setRecords(0xA2, {"0001" "43415348" "00000000", "0002" "43484B00" "00000000"});
    tables.installInto(rig.reg);
    rig.reg.setPatternLength(20);
    tEcrPrg* texts = m_ecr->FindPrgByClass("tEcrPrgSharp750FunctionText");
    ASSERT_NE(texts, nullptr);
    texts->SetIntOpt(9, 0x21); // start at function 33
    ASSERT_TRUE(run([&] { rig.link.GetPrg(*texts); })) << rig.window.lines.join('\n').toStdString();
    EXPECT_TRUE(rig.reg.badBlocks().isEmpty());
    const auto& commands = rig.reg.commands();
    const auto request = std::find_if(commands.begin(), commands.end(), [](const auto& c) { return c.cmd == "20"; });
    ASSERT_NE(request, commands.end());
    EXPECT_EQ(request->params.value(3), "21000000000000000000");
    db::Table& table = texts->OpenTable();
    EXPECT_EQ(table.recordCount(), 2);
    texts->CloseTable();
}

TEST_P(Sharp3300LinkFailure, SendsNothingAndSaysWhyInTheProgress)
{
    const LinkFailureCase& c = GetParam();
    ASSERT_TRUE(rig.lineOpened);
    if (c.allocated) {
        const QString path = QDir(rig.dataRoot.path()).filePath(QStringLiteral("ALLOC.ECR"));
        workfile::write(path, {allocationBlock(0x15, 3, 200, {4})});
        ASSERT_TRUE(m_ecr->FindPrgByClass("tEcrPrgSharp3300FileAlloc")->FileToTbl(path).ok);
    }
    tEcrPrg* prg = m_ecr->AddPrg(std::make_unique<Numbered<tEcrPrgSharp3300>>(0x15, 8, false));
    db::Table& table = prg->OpenTable();
    table.first();
    table.edit();
    table.setValue(QStringLiteral("Number"), c.number);
    table.post();
    prg->CloseTable();

    rig.link.SndPrg(*prg);
    ASSERT_TRUE(sim::waitUntil([&] { return !rig.session.results.empty(); }, 60000));
    // The same table would fail the same way later: the send is failed for good, with its reason.
    EXPECT_EQ(rig.session.results.front().second, ExchangeResult::MpmFailedCannotMend);
    EXPECT_TRUE(rig.link.CannotMendReason().contains(c.progress)) << rig.link.CannotMendReason().toStdString();
    EXPECT_TRUE(rig.window.lines.join('\n').contains(c.progress)) << rig.window.lines.join('\n').toStdString();
    EXPECT_TRUE(rig.reg.receivedTables().empty());
    for (const auto& command : rig.reg.commands())
        EXPECT_NE(command.cmd, "10") << "no table went out";
    EXPECT_TRUE(m_prompter.shown().empty()) << m_prompter.texts().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sends, Sharp3300LinkFailure,
    ::testing::Values(LinkFailureCase{"WithoutItsAllocationRow", false, 1,
                                      QStringLiteral("Save the file allocations from the register first")},
                      LinkFailureCase{"ARecordThatCannotBeEncoded", true, 12345,
                                      QStringLiteral("Got Exception Converting Data, Aborting: ")}),
    [](const ::testing::TestParamInfo<LinkFailureCase>& info) { return info.param.name; });
