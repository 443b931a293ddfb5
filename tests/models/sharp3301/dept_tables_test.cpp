// The 3301's department programs: the 3300's on the 3301's own table, "changes only" weighing
// the 3301's department transfers, and the append program's place in the keyboard send chain.
#include "models/sharp3301/dept_tables.h"

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks that the 3301's three department programs, plain, append and "changes only", work as one
// group on one table. Rows added through one program are counted through another, and transfer
// dates set on two of them decide what the third treats as changed. The last test switches the
// model's send chain on and asks each program what follows it. The programs are all found in
// m_ecr, so they share its state within a test, and each test starts with a new model and data
// root.
class Sharp3301Depts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp3301Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp3301_1E>();
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    // Looks the program up by class name and casts it to T. Only tests that need a derived class's
    // own methods name a T; the others use the base.
    template <class T = tEcrPrg> T* program(const char* className) const
    {
        auto* prg = objectCast<T>(m_ecr->FindPrgByClass(className));
        EXPECT_NE(prg, nullptr) << className;
        return prg;
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

} // namespace

TEST_F(Sharp3301Depts, AllThreeWorkOnThe3301sOwnDepartmentTable)
{
    for (const char* name : {"tEcrPrgSharp3301Dept", "tEcrPrgSharp3301DeptAppend", "tEcrPrgSharp3301DeptCO"}) {
        tEcrPrg* prg = program(name);
        ASSERT_NE(prg, nullptr);
        // The append and "changes only" programs must answer with the plain department program's
        // table name, not with one built from their own class.
        EXPECT_EQ(prg->ProgramTableName(), QStringLiteral("Default.tEcrPrgSharp3301Dept")) << name;
    }
    EXPECT_EQ(program("tEcrPrgSharp3301DeptAppend")->GetPrgName(), QStringLiteral("Dept Append"));
    // The capabilities are compared with a fresh 3300 program instead of a fixed number, so the
    // test follows the 3300 if its set changes.
    EXPECT_EQ(program("tEcrPrgSharp3301DeptCO")->PrgCapSet().bits(),
              tEcrPrgSharp3300DeptCO().GetPrgCapSet().bits());

    // A department added through the 3301 program is what its append program sends; the 3300's
    // table stays untouched.
    db::Table& depts = program("tEcrPrgSharp3301Dept")->OpenTable();
    // The count is compared with its own start value, since a new table may already hold rows.
    const qint64 before = depts.recordCount();
    depts.append();
    depts.setValue(QStringLiteral("Dept Num"), 77);
    depts.post();
    // The row is posted and the table closed before the append program opens it, so the new count
    // is read through the other program.
    program("tEcrPrgSharp3301Dept")->CloseTable();
    EXPECT_EQ(program("tEcrPrgSharp3301DeptAppend")->OpenTable().recordCount(), before + 1);
    // Opening and editing the 3301's departments must not even create the 3300's table.
    EXPECT_FALSE(tEcrPrg::ProgDatabase()->tableExists(QStringLiteral("Default.tEcrPrgSharp3300Dept")));
}

TEST_F(Sharp3301Depts, ChangesOnlyWeighsTheTransfersOfThe3301sDepartmentPrograms)
{
    auto* changes = program<tEcrPrgSharp3301DeptCO>("tEcrPrgSharp3301DeptCO");
    const tEcrPrgSharp3300DeptCO::TransferPrograms programs = changes->DeptTransferPrograms();
    // STREQ compares the characters of the names; comparing the pointers would say nothing about
    // the text.
    EXPECT_STREQ(programs.dept, "tEcrPrgSharp3301Dept");
    EXPECT_STREQ(programs.changesOnly, "tEcrPrgSharp3301DeptCO");
    EXPECT_STREQ(programs.append, "tEcrPrgSharp3301DeptAppend");

    const QDateTime sent(QDate(2026, 12, 1), QTime(10, 0));
    const QDateTime received(QDate(2026, 12, 5), QTime(9, 30));
    program("tEcrPrgSharp3301DeptAppend")->SetLastSnt(sent);
    program("tEcrPrgSharp3301Dept")->SetLastSvd(received);
    // The append program sent on 1 December at 10:00 and the department program received on 5
    // December at 9:30. The later of the two is the answer, although one is a send and the other a
    // receive.
    EXPECT_EQ(changes->ChangedSince(), received);
}

TEST_F(Sharp3301Depts, TheAppendProgramGoesOnToThe3301PluAppendOnlyInAKeyboardChain)
{
    auto& model = static_cast<tEcrSharp3301&>(*m_ecr);
    tEcrPrg* append = program("tEcrPrgSharp3301DeptAppend");
    EXPECT_EQ(append->NextPrgClass(), nullptr);
    // The flag belongs to the model, not to the program, and it stays on to the end of the test,
    // so the null results below are checked within a running chain.
    model.SetSendChain(true);
    const TClass* next = append->NextPrgClass();
    // The successor is looked up by name, so it is checked only when a class of that name is
    // registered.
    if (FindStreamableClass("tEcrPrgSharp3301PluAppend") != nullptr) {
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->Name(), QByteArray("tEcrPrgSharp3301PluAppend"));
    }
    // The department program itself and "changes only" never continue a 3301 chain.
    EXPECT_EQ(program("tEcrPrgSharp3301Dept")->NextPrgClass(), nullptr);
    EXPECT_EQ(program("tEcrPrgSharp3301DeptCO")->NextPrgClass(), nullptr);
}
