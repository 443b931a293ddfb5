/*
 * Checks the model object and what hangs from it: the program and report lists, lookups by class,
 * copies by name, the choice of a model or program through a replaceable chooser, and the option
 * forms of reports. The fixture builds a new test model for each test, and the selection tests add
 * a fake chooser. Those tests set the chooser's answers first, make the call, and then look at
 * both the result and the prompts the chooser was given.
 */
#include "core/model/tecr.h"

#include "core/model/form_registry.h"
#include "core/storage/containers.h"
#include "platform/db/table_def.h"
#include "tests/support/scripted_prompter.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/core/model/test_model.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

class tEcrTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test in the same process, so registering the classes again has to be
        // harmless.
        registerTestModelClasses();
        m_ecr = tEcr::CreateModel<tEcrTest>();
    }
    std::unique_ptr<tEcrTest> m_ecr;
};

using tEcrLists = tEcrTestBase;

TEST_F(tEcrLists, CreateModelBuildsTheDeclaredObjectsOwnedByTheModel)
{
    ASSERT_EQ(m_ecr->PrgCount(), 2);
    ASSERT_EQ(m_ecr->RptCount(), 2);
    // Positions in the lists count from 1.
    EXPECT_EQ(m_ecr->Prg(1)->ClassName(), "tEcrPrgTestItem");
    EXPECT_EQ(m_ecr->Prg(2)->ClassName(), "tEcrPrgTestFlags");
    EXPECT_EQ(m_ecr->Rpt(2)->ClassName(), "tEcrRptTestSalesByHour");
    EXPECT_EQ(m_ecr->Prg(2)->Owner(), m_ecr.get());
    EXPECT_EQ(m_ecr->Rpt(1)->Owner(), m_ecr.get());
    EXPECT_EQ(m_ecr->Prgs()->CompareFunc(), &ComparePrgs);
    EXPECT_TRUE(m_ecr->Prgs()->OwnsObjects());
    // CreateModel has already built the lists; building them again must not append a second set of
    // objects.
    m_ecr->BuildLists();
    EXPECT_EQ(m_ecr->PrgCount(), 2) << "a second build doubled the lists";
}

TEST(tEcrBare, HasNoListsAndTheBaseNames)
{
    // Constructed directly and not through CreateModel, so its lists are null pointers and not
    // empty lists. The lookup at the end has to cope with that.
    const tEcr bare;
    EXPECT_EQ(bare.Prgs(), nullptr);
    EXPECT_EQ(bare.Rpts(), nullptr);
    EXPECT_EQ(bare.MfgName(), QStringLiteral("Manufacturer Undefined"));
    EXPECT_EQ(bare.ModelName(), QStringLiteral("Model Undefined"));
    EXPECT_EQ(bare.RomName(), QStringLiteral("ROM UNDEFINED"));
    EXPECT_EQ(bare.CreateCommDm(nullptr), nullptr);
    EXPECT_EQ(bare.FindPrgByClass("tEcrPrgTestItem"), nullptr);
}

TEST_F(tEcrLists, FindPrgByClassMatchesCaseFindRptByClassIgnoresIt)
{
    EXPECT_EQ(m_ecr->FindPrgByClass("tEcrPrgTestFlags"), m_ecr->Prg(2));
    // Program lookup needs the exact case, unlike the report lookup further down, which finds a
    // class written in capitals.
    EXPECT_EQ(m_ecr->FindPrgByClass("tecrprgtestflags"), nullptr);
    EXPECT_EQ(m_ecr->FindPrgByClass("tEcrPrg"), nullptr) << "a base class is no match";
    // The static form takes the model as an argument and answers a null model with null.
    EXPECT_EQ(tEcr::FindPrgByClass(nullptr, "tEcrPrgTestFlags"), nullptr);
    EXPECT_EQ(m_ecr->FindRptByClass("TECRRPTTESTSALESBYHOUR"), m_ecr->Rpt(2));
    EXPECT_EQ(m_ecr->FindRptByClass("tEcrRptTestSales"), m_ecr->Rpt(1));
    EXPECT_EQ(m_ecr->FindRptByClass("tEcrRptTestNone"), nullptr);
    EXPECT_EQ(tEcr::FindRptByClass(nullptr, "tEcrRptTestSales"), nullptr);
}

TEST_F(tEcrLists, ProgramListsFollowTheCapabilities)
{
    // The entry already in the list tells the two habits apart: a method that appends keeps it,
    // and one that clears first drops it.
    QStringList send{QStringLiteral("kept")};
    m_ecr->PrgsToSend(send);
    EXPECT_EQ(send, QStringList({"kept", "Items", "Flags"})) << "PrgsToSend appends";

    QStringList sendAll;
    m_ecr->PrgsToSendAll(sendAll);
    EXPECT_EQ(sendAll, QStringList({"Items"})) << "Flags is left out of send-all";

    QStringList save{QStringLiteral("kept")};
    m_ecr->PrgsToSave(save);
    EXPECT_EQ(save, QStringList({"kept", "Items", "Flags"}));

    QStringList maint{QStringLiteral("dropped")};
    m_ecr->PrgsToMaint(maint);
    EXPECT_EQ(maint, QStringList({"Items"})) << "PrgsToMaint clears first";
}

TEST(tEcrPrgCapSet, HoldsOneBitPerCapability)
{
    const tEcrPrgCapSet caps{tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgNotSendAll};
    // Send is bit 0 and the exclusion from send-all is bit 3, which makes 1001. The base class's 7
    // is bits 0 to 2, so a program is part of send-all unless it sets the extra bit.
    EXPECT_EQ(caps.bits(), 0b1001);
    EXPECT_TRUE(caps.contains(tEcrPrgCaps::EcrPrgNotSendAll));
    EXPECT_FALSE(caps.contains(tEcrPrgCaps::EcrPrgMaint));
    EXPECT_EQ(tEcrPrg().GetPrgCapSet().bits(), 7) << "the base offers send, receive and maintain";
}

TEST_F(tEcrLists, ReportListNamesEachNameOnce)
{
    QStringList names{QStringLiteral("dropped")};
    m_ecr->MakeRptLstBx(names);
    // Two reports of the model share the name "Sales", yet the list shows it once; the old entry
    // is dropped because the list is cleared first.
    EXPECT_EQ(names, QStringList({"Sales"}));
}

TEST_F(tEcrLists, CloneByNameIgnoresCaseAndGivesAnOwnCopy)
{
    // Set on the original before copying, so the copy has to take over the option values and not
    // just the class.
    m_ecr->Prg(1)->SetIntOpt(9, 42);
    std::unique_ptr<tEcrPrg> copy = m_ecr->ClonePrgByName(QStringLiteral("ITEMS"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), m_ecr->Prg(1));
    EXPECT_EQ(copy->ClassName(), "tEcrPrgTestItem");
    EXPECT_EQ(copy->GetIntOpt(9), 42);
    EXPECT_EQ(copy->Owner(), m_ecr.get()) << "a copy still finds its siblings";
    // The copy belongs to the caller: it names the model as its owner but is not added to the
    // model's list.
    EXPECT_EQ(m_ecr->PrgCount(), 2);
    EXPECT_EQ(m_ecr->ClonePrgByName(QStringLiteral("Nothing")), nullptr);

    // Both reports match this name, and list order decides which one is copied.
    std::unique_ptr<tEcrRpt> report = m_ecr->CloneRptByName(QStringLiteral("sales"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->ClassName(), "tEcrRptTestSales") << "the first of that name";
}

// --- Selection ---------------------------------------------------------------------------------

class tEcrSelection : public tEcrTestBase
{
protected:
    // SelectModel takes no chooser argument, so the fake has to exist before the call; as a member
    // it is there for the whole test.
    FakeChooser m_chooser;
};

TEST_F(tEcrSelection, DrillsDownToTheChosenRom)
{
    const tEcrTestMaker maker;
    // Answers are zero-based positions in the list shown at each level and are used up in order.
    m_chooser.modelAnswers = {1, 0}; // model T2, then ROM A
    std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->ClassName(), "tEcrTestRomsA");
    EXPECT_EQ(chosen->PrgCount(), 1);
    ASSERT_EQ(m_chooser.modelPrompts.size(), 2u);
    EXPECT_EQ(m_chooser.modelPrompts[0].level, ModelChooser::Level::Model);
    EXPECT_EQ(m_chooser.modelPrompts[0].items, QStringList({"T1", "T2"}));
    EXPECT_EQ(m_chooser.modelPrompts[1].level, ModelChooser::Level::RomVersion);
    EXPECT_EQ(m_chooser.modelPrompts[1].items, QStringList({"ROM A", "ROM B"}));
}

TEST_F(tEcrSelection, ACompleteModelIsItsOwnChoice)
{
    const tEcrTestMaker maker;
    m_chooser.modelAnswers = {0};
    // T1 has no ROM versions below it, so one prompt settles the choice and the second level is
    // skipped.
    std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->ClassName(), "tEcrTest");
    EXPECT_EQ(m_chooser.modelPrompts.size(), 1u);
}

TEST_F(tEcrSelection, CancelAtTheRomLevelGivesNothing)
{
    const tEcrTestMaker maker;
    // An empty answer means cancel. The choice of T2 made before it must not come back as a
    // half-finished result.
    m_chooser.modelAnswers = {1, std::nullopt};
    EXPECT_EQ(maker.SelectModel(1), nullptr);
    EXPECT_EQ(m_chooser.modelPrompts.size(), 2u);
}

TEST_F(tEcrSelection, AnUnknownModeIsRefusedBeforeAnythingIsShown)
{
    const tEcrTestMaker maker;
    try {
        (void)maker.SelectModel(3);
        FAIL() << "mode 3 accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unknown Mode in SelectModel");
    }
    // The mode is checked first, so the user is not asked a question whose answer could not be
    // used.
    EXPECT_TRUE(m_chooser.modelPrompts.empty());
}

TEST_F(tEcrSelection, SelectAPrgGivesACopyOfTheChosenProgram)
{
    m_chooser.programAnswer = QStringLiteral("Flags");
    std::unique_ptr<tEcrPrg> chosen = m_ecr->SelectAPrg(ModelChooser::ProgramList::ToSave);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->ClassName(), "tEcrPrgTestFlags");
    EXPECT_EQ(m_chooser.programNames, QStringList({"Items", "Flags"}));

    // Without an answer the fake cancels, which gives null. The names offered are still recorded
    // and show that the maintenance list leaves out Flags.
    m_chooser.programAnswer.reset();
    EXPECT_EQ(m_ecr->SelectAPrg(ModelChooser::ProgramList::ToMaintain), nullptr);
    EXPECT_EQ(m_chooser.programNames, QStringList({"Items"}));
}

TEST_F(tEcrSelection, SelectPrgsTellsCancelFromAnEmptyChoice)
{
    // No answer has been set yet, so this is a cancel and gives an empty optional; an empty list
    // of names gives an optional that holds no programs.
    EXPECT_FALSE(m_ecr->SelectPrgs(ModelChooser::ProgramList::ToSend).has_value());

    m_chooser.programsAnswer = QStringList();
    auto none = m_ecr->SelectPrgs(ModelChooser::ProgramList::ToSend);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    // Chosen in the reverse of the model's order, and the result must keep the order of the
    // choice.
    m_chooser.programsAnswer = QStringList({"Flags", "Items"});
    auto two = m_ecr->SelectPrgs(ModelChooser::ProgramList::ToSend);
    ASSERT_TRUE(two.has_value());
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].name, QStringLiteral("Flags"));
    EXPECT_EQ((*two)[0].program->ClassName(), "tEcrPrgTestFlags");
    EXPECT_EQ((*two)[1].program->ClassName(), "tEcrPrgTestItem");
}

TEST_F(tEcrSelection, SelectARptAndEditPrgIdsGoThroughTheChooser)
{
    m_chooser.reportAnswer = QStringLiteral("Sales");
    std::unique_ptr<tEcrRpt> report = m_ecr->SelectARpt();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(m_chooser.reportNames, QStringList({"Sales"}));
    m_ecr->EditPrgIds(QStringLiteral("Store2"));
    EXPECT_EQ(m_chooser.editProgramIdsCalls, 1);
    EXPECT_EQ(m_chooser.editDefaultId, QStringLiteral("Store2"));
}

// --- Reports --------------------------------------------------------------------------------

class tEcrRptTestWithOptions : public tEcrRptTestSales
{
    KV_OBJECT(tEcrRptTestWithOptions, tEcrRptTestSales)
public:
    // Names a form that is not registered at first, so the test can run the same report with and
    // without it.
    QString GetOptFrmClass() const override { return QStringLiteral("TfmTestSalesOpt"); }
};
KV_DEFINE_OBJECT(tEcrRptTestWithOptions)

TEST(tEcrRpt, StatesItsNamesAndTable)
{
    const tEcrRpt base;
    EXPECT_EQ(base.RptName(), QStringLiteral("Undefined"));
    EXPECT_EQ(base.GetOptFrmClass(), QStringLiteral("TfmEcrRptOptNone"));
    EXPECT_TRUE(base.GetRptFormClass().isEmpty());
    const tEcrRptTestSalesByHour byHour;
    // The table is named after the class and not after the report name, so two reports both called
    // "Sales" keep separate tables.
    EXPECT_EQ(byHour.ReportTableDef().name, QStringLiteral("tEcrRptTestSalesByHour"));
    EXPECT_EQ(byHour.RptName(), QStringLiteral("Sales"));
}

TEST(tEcrRpt, OptionFormsAreFoundByClassName)
{
    tEcrRptTestSales plain;
    {
        testsupport::ScriptedPrompter prompter; // nothing may be shown
        // A report without an option form has nothing to ask and counts as accepted.
        EXPECT_TRUE(plain.MntRptOpts());
    }

    tEcrRptTestWithOptions withOptions;
    {
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Information, QStringLiteral("Not Implemented"), ui::Button::Ok);
        EXPECT_FALSE(withOptions.MntRptOpts()) << "an option form that is not there accepted";
    }

    QString caption;
    ASSERT_TRUE(registerForm(QStringLiteral("TfmTestSalesOpt"), [&](const FormRequest& request) {
        caption = request.caption;
        // The form changes the report itself through the request, so the option stays set although
        // the form then returns false.
        request.owner.SetIntOpt(5, 1);
        return false;
    }));
    EXPECT_FALSE(registerForm(QStringLiteral("TfmTestSalesOpt"), [](const FormRequest&) { return true; }))
        << "a second registration replaced the first";
    // The refused second form would have returned true, so a false result shows that the first one
    // is still in place.
    EXPECT_FALSE(withOptions.MntRptOpts());
    unregisterForm(QStringLiteral("TfmTestSalesOpt"));
    EXPECT_EQ(caption, QStringLiteral("Sales"));
    EXPECT_EQ(withOptions.GetIntOpt(5), 1);
}

TEST(ModelChooserDefault, CancelsWhenNoneIsInstalled)
{
    // This test uses no fixture, so no fake chooser is installed, and the selection has to end as
    // if the user had cancelled.
    registerTestModelClasses();
    const tEcrTestMaker maker;
    EXPECT_EQ(maker.SelectModel(1), nullptr);
}

} // namespace
