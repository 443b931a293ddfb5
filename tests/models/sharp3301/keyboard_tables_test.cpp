// The 3301's keyboard tables: the keyboard and direct keys saved and edited but never offered
// for sending, and the keyboard send chain run on the 3301 model's own flag.
#include "models/sharp3301/keyboard_tables.h"

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests revolve around one piece of shared state, the SendChain flag in the model.
// NextPrgClass both reads and changes it, so the order in which programs are asked for their
// successor is part of what is tested.
class Sharp3301KeyboardTables : public ::testing::Test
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
    tEcrPrg& program(const char* className) const
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
    // The unchecked cast holds because SetUp creates a 3301 model and nothing else is assigned to
    // m_ecr.
    tEcrSharp3301& model() const { return static_cast<tEcrSharp3301&>(*m_ecr); }
    // Gives "none" for a null class, so a broken chain fails as a readable comparison instead of a
    // null dereference.
    static QByteArray nameOf(const TClass* cls) { return cls != nullptr ? cls->Name() : QByteArray("none"); }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

} // namespace

TEST_F(Sharp3301KeyboardTables, KeyboardAndDirectKeysAreSavedAndEditedButNeverOfferedForSending)
{
    tEcrPrg& keyboard = program("tEcrPrgSharp3301Keyboard");
    tEcrPrg& directKeys = program("tEcrPrgSharp3301DirectKey");
    // 14 is 2 + 4 + 8, three capabilities; the lists gathered below show that sending is not among
    // them.
    EXPECT_EQ(keyboard.PrgCapSet().bits(), 14);
    EXPECT_EQ(directKeys.PrgCapSet().bits(), 14);
    EXPECT_EQ(keyboard.GetFormClass(), QStringLiteral("TfrmEcrPrgSharp3301Keyboard"));
    // Compared with a 3300 program made on the spot, so the check follows that class if its form
    // name changes.
    EXPECT_EQ(directKeys.GetFormClass(), tEcrPrgSharp3300DirectKey().GetFormClass());
    EXPECT_EQ(keyboard.ProgramTableName(), QStringLiteral("Default.tEcrPrgSharp3301Keyboard"));
    EXPECT_EQ(directKeys.ProgramTableName(), QStringLiteral("Default.tEcrPrgSharp3301DirectKey"));

    QStringList send;
    QStringList sendAll;
    QStringList save;
    QStringList maintain;
    m_ecr->PrgsToSend(send);
    m_ecr->PrgsToSendAll(sendAll);
    m_ecr->PrgsToSave(save);
    m_ecr->PrgsToMaint(maintain);
    // Absent from both send lists yet present in the other two, so the names are known to the
    // model and not missing for some other reason.
    for (const QString& name : {keyboard.PrgName(), directKeys.PrgName()}) {
        EXPECT_FALSE(send.contains(name)) << name.toStdString();
        EXPECT_FALSE(sendAll.contains(name)) << name.toStdString();
        EXPECT_TRUE(save.contains(name)) << name.toStdString();
        EXPECT_TRUE(maintain.contains(name)) << name.toStdString();
    }
    // The 3301 names no direct-key screen after another.
    EXPECT_EQ(directKeys.NextPrgClass(), nullptr);
}

// Follows the chain keyboard, attributes, combo meals, department append, PLU append. Asking the
// keyboard for its successor sets the flag, the three in the middle name one only while it is set,
// and asking the PLU append clears it.
TEST_F(Sharp3301KeyboardTables, AKeyboardSendStartsTheChainThatThePluAppendEnds)
{
    tEcrPrg& attributes = program("tEcrPrgSharp3301AttributeTbl");
    tEcrPrg& combos = program("tEcrPrgSharp3301ComboMealTbl");
    tEcrPrg& deptAppend = program("tEcrPrgSharp3301DeptAppend");
    tEcrPrg& pluAppend = program("tEcrPrgSharp3301PluAppend");

    // Sent on their own, the tables of the chain name no successor.
    EXPECT_EQ(attributes.NextPrgClass(), nullptr);
    EXPECT_EQ(combos.NextPrgClass(), nullptr);
    EXPECT_EQ(deptAppend.NextPrgClass(), nullptr);

    EXPECT_EQ(nameOf(program("tEcrPrgSharp3301Keyboard").NextPrgClass()), "tEcrPrgSharp3301AttributeTbl");
    EXPECT_TRUE(model().SendChain());
    // Asked again, each gives the same answer.
    for (int ask = 0; ask < 2; ++ask) {
        // Asking the middle programs must not alter the flag, or a second question would get
        // another answer than the first.
        EXPECT_EQ(nameOf(attributes.NextPrgClass()), "tEcrPrgSharp3301ComboMealTbl");
        EXPECT_EQ(nameOf(combos.NextPrgClass()), "tEcrPrgSharp3301DeptAppend");
        EXPECT_EQ(nameOf(deptAppend.NextPrgClass()), "tEcrPrgSharp3301PluAppend");
    }
    // Returns no successor and ends the chain in the same call, so the attributes asked afterwards
    // stand alone again.
    EXPECT_EQ(pluAppend.NextPrgClass(), nullptr);
    EXPECT_FALSE(model().SendChain());
    EXPECT_EQ(attributes.NextPrgClass(), nullptr);
}

// A run can stop at any of the five programs, and SendRunEnded on that one has to clear the flag.
// Otherwise a later send of the attributes alone would pull the rest of the chain along.
TEST_F(Sharp3301KeyboardTables, ARunOfSendsEndingInsideTheChainEndsIt)
{
    for (const char* endsAt : {"tEcrPrgSharp3301Keyboard", "tEcrPrgSharp3301AttributeTbl",
                               "tEcrPrgSharp3301ComboMealTbl", "tEcrPrgSharp3301DeptAppend",
                               "tEcrPrgSharp3301PluAppend"}) {
        // Starts the chain afresh in each round, as the round before left the flag cleared.
        ASSERT_NE(program("tEcrPrgSharp3301Keyboard").NextPrgClass(), nullptr);
        ASSERT_TRUE(model().SendChain());
        program(endsAt).SendRunEnded();
        EXPECT_FALSE(model().SendChain()) << endsAt;
        EXPECT_EQ(program("tEcrPrgSharp3301AttributeTbl").NextPrgClass(), nullptr) << endsAt;
    }
}

// Both models exist at the same time. Starting the chain on the 3300's keyboard must leave the
// 3301's flag alone, which would fail if the flag were shared between models.
TEST_F(Sharp3301KeyboardTables, The3300sChainFlagIsNotThe3301s)
{
    const auto ecr3300 = tEcr::CreateModel(*FindStreamableClass("tEcrSharp33002A"));
    ASSERT_NE(ecr3300, nullptr);
    tEcrPrg* keyboard3300 = ecr3300->FindPrgByClass("tEcrPrgSharp3300Keyboard");
    ASSERT_NE(keyboard3300, nullptr);
    EXPECT_EQ(nameOf(keyboard3300->NextPrgClass()), "tEcrPrgSharp3300AttributeTbl");
    EXPECT_FALSE(model().SendChain());
    EXPECT_EQ(program("tEcrPrgSharp3301AttributeTbl").NextPrgClass(), nullptr);
}
