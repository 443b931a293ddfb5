// The 600's condiment tables: received from the simulated register in a whole session and sent
// back byte for byte, PLU numbers of 14 digits and all; the form storing a received table back
// unchanged and closing gaps between PLUs with one post; the listing.
#include "models/sharp600/cond_form.h"
#include "models/sharp600/cond_table.h"

#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;
using Tables = sim::Sharp600Tables;

constexpr int kCondCode = Tables::kCondimentCode;

QByteArray condRecord(int number, const std::vector<qint64>& plus, int next, int repeat)
{
    return Tables::condiment600(number, plus, next, repeat);
}

// Each test follows one path: hold() loads the simulated register and receives from it into the
// PC's table, onForm() optionally edits that table, and sendsBack() transmits it so that m_tables
// can be compared with what was held.
class Sharp600CondSession : public Sharp600Session
{
protected:
    void hold(const std::vector<QByteArray>& records)
    {
        // The register must hold the records before the receive starts, since the receive reads
        // them from there.
        m_tables.setCondiments600(records);
        receiveHeld("tEcrPrgSharp600CondTbl");
    }
    // The detail form on the first table, driven by `drive`, then closed.
    template <class Drive> void onForm(Drive drive)
    {
        onDetailForm("tEcrPrgSharp600CondTbl", [](db::Table& table) { return table.first(); }, drive);
    }
    // A send that reports success still fails here if the register noted a bad block.
    bool sendsBack() { return send("tEcrPrgSharp600CondTbl") && m_reg.badBlocks().isEmpty(); }
};

} // namespace

TEST_F(Sharp600CondSession, TheTablesComeFromTheRegisterAndGoBackByteForByte)
{
    std::vector<QByteArray> records;
    // Next-table numbers form a ring: n % 9 + 1 gives 2 for table 1 and wraps to 1 for table 9.
    // The PLU numbers at both ends exceed 32 bits, and the last is the largest 14-digit value.
    for (int n = 1; n <= 9; ++n)
        records.push_back(condRecord(n, {Q_INT64_C(12345678901234), n, Q_INT64_C(99999999999999)}, n % 9 + 1, n));
    hold(records);
    withTable("tEcrPrgSharp600CondTbl", [](db::Table& tables) {
        EXPECT_EQ(tables.recordCount(), 9);
        // The reads below use the row this lookup lands on, so a miss must stop the block. Table 4
        // was built with next 4 % 9 + 1 = 5 and repeat 4.
        ASSERT_TRUE(tables.findKey({4}));
        EXPECT_EQ(tables.value(s("PLU 01")).toLongLong(), Q_INT64_C(12345678901234));
        EXPECT_EQ(tables.value(s("PLU 03")).toLongLong(), Q_INT64_C(99999999999999));
        EXPECT_EQ(tables.value(s("Next Tbl Num")).toInt(), 5);
        EXPECT_EQ(tables.value(s("Repeat")).toInt(), 4);
    });
    // Through the form, unchanged.
    onForm([](TFrmEcrPrgMnt& form, db::Table&) { EXPECT_TRUE(form.btnOKClick()); });
    // Emptying the register first means the comparison below can pass only on records that the
    // send delivered.
    m_tables.setRecords(kCondCode, {});
    ASSERT_TRUE(sendsBack());
    EXPECT_EQ(m_tables.records(kCondCode), records);
}

TEST_F(Sharp600CondSession, ZerosBetweenPlusCloseUpWithOnePostAndOneMessage)
{
    // Table 1 has two gaps, so a message or post per gap would show up as a count of two; table 2
    // has none and must come back unchanged.
    hold({condRecord(1, {1, 0, 3, 0, 5}, 0, 0), condRecord(2, {1, 2, 3}, 0, 0)});
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information,
                    s("You had 0 as a PLU number between 2 non-zero PLU numbers. The data will be rearranged so that "
                      "this gap does not exist."),
                    ui::Button::Ok);
    onForm([](TFrmEcrPrgMnt& form, db::Table& table) {
        int posts = 0;
        table.hooks().afterPost = [&posts](db::Table&) { ++posts; };
        EXPECT_TRUE(form.btnOKClick());
        EXPECT_EQ(posts, 1);
        // The hook holds a reference to the local counter, so it is removed before that counter
        // goes out of scope.
        table.hooks().afterPost = {};
    });
    EXPECT_EQ(prompter.shown().size(), 1u);
    m_tables.setRecords(kCondCode, {});
    ASSERT_TRUE(sendsBack());
    EXPECT_EQ(m_tables.records(kCondCode),
              (std::vector<QByteArray>{condRecord(1, {1, 3, 5}, 0, 0), condRecord(2, {1, 2, 3}, 0, 0)}));
}

TEST_F(Sharp600CondSession, StatesItsConstantsAndPrintsItsTables)
{
    hold({condRecord(7, {Q_INT64_C(12345678901234)}, 8, 2)});
    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    tEcrPrg* prg = machine->Ecr()->FindPrgByClass("tEcrPrgSharp600CondTbl");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetPrgName(), s("Condiment Table"));
    EXPECT_EQ(prg->GetPrgCode(), 20);
    EXPECT_EQ(prg->GetPrgRecSize(), 216);
    EXPECT_EQ(prg->GetMaxRecsInBlk(), 4);
    const GridListingFactory* factory = findGridListing(prg->GetGrdRptForm());
    // The factory is dereferenced below, so a listing that was not found has to end the test here.
    ASSERT_NE(factory, nullptr);
    const report::Document document = (*factory)(*tEcrPrg::ProgDatabase(), prg->ProgramTableName(), QString())->Layout();
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    for (const char* text : {"Condiment Table", "PLU #", "Repeat", "15", "12345678901234"})
        EXPECT_TRUE(texts.contains(s(text))) << text << ": " << texts.join(u'|').toStdString();
}
