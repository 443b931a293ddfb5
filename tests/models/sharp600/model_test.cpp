/*
 * Checks the 600's model objects without running a session. Each test registers the family's
 * classes first, then creates models by class and compares what they state with fixed values or
 * with the declared name lists. The two ROM versions are held against each other throughout: they
 * share most of their programs and differ in the department and system parameter classes. One test
 * also follows a model from the maker's choice prompts into a machine and through a copy of that
 * machine.
 */
#include "models/sharp600/tecr_sharp600.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/export_maps.h"
#include "core/storage/object_stream.h"
#include "models/sharp600/sharp600_classes.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/models/model_lists.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using modeltest::expectListsComplete;
using modeltest::programClassesOf;
using sharp600::Rom;

TEST(tEcrSharp600, StatesTheModelsConstants)
{
    registerSharp600Classes();
    const auto model = tEcr::CreateModel<tEcrSharp600_1F>();
    EXPECT_EQ(model->ModelName(), QStringLiteral("600"));
    EXPECT_EQ(model->RomName(), QStringLiteral("RAS1F"));
    EXPECT_EQ(model->BlkMaxBytes(), 992);
    EXPECT_EQ(model->PtrnStrLen(), 20);
    EXPECT_EQ(model->RamFlByteSz(), 4);
    EXPECT_EQ(model->RAMFileExtraBytes(), 2);
    EXPECT_EQ(model->GetNumOfHeaderBytes(), 184);
    EXPECT_EQ(model->GetFileAllocPrgName(), QByteArrayLiteral("tEcrPrgSharp600FileAlloc"));
    EXPECT_EQ(model->GetProgramClass(SharpProgram::ZCounts), QByteArrayLiteral("tEcrPrgSharp600ZCounts"));
    EXPECT_EQ(model->GetProgramClass(SharpProgram::Srv), QByteArrayLiteral("tEcrPrgSharp600Srv"));
    QObject owner;
    // qobject_cast gives null for an object of another class, so this checks the kind of link and
    // not merely that one was created.
    EXPECT_NE(qobject_cast<TdmCommSharp*>(model->CreateCommDm(&owner)), nullptr);

    const auto rav3b = tEcr::CreateModel<tEcrSharp600_3B>();
    EXPECT_EQ(rav3b->RomName(), QStringLiteral("RAV3B"));
    EXPECT_EQ(rav3b->GetProgramClass(SharpProgram::Srv), QByteArrayLiteral("tEcrPrgSharp600Srv3B"));
    EXPECT_EQ(rav3b->GetProgramClass(SharpProgram::Dept), QByteArrayLiteral("tEcrPrgSharp600Dept3B"));
    EXPECT_EQ(rav3b->GetProgramClass(SharpProgram::ZCounts), QByteArrayLiteral("tEcrPrgSharp600ZCounts"));
    // The two ROMs spell this column differently: the RAV3B without a space, the RAS1F with one. A
    // lookup by the other version's name would miss it.
    EXPECT_EQ(rav3b->GetInLineFields().inLine, QStringLiteral("InLineSystem"));
    EXPECT_EQ(model->GetInLineFields().inLine, QStringLiteral("InLine System"));
}

TEST(tEcrSharp600, DeclaresEachRomsListsOnce)
{
    registerSharp600Classes();
    const std::vector<QByteArray>& ras1f = sharp600::ProgramClassNames(Rom::RAS1F);
    const std::vector<QByteArray>& rav3b = sharp600::ProgramClassNames(Rom::RAV3B);
    // The sizes are asserted because the loop and the fixed indexes below read both lists up to
    // entry 46.
    ASSERT_EQ(ras1f.size(), 46u);
    ASSERT_EQ(rav3b.size(), 46u);
    EXPECT_EQ(sharp600::ReportClassNames().size(), 18u);
    EXPECT_EQ(ras1f.front(), "tEcrPrgSharp600FileAlloc");
    EXPECT_EQ(ras1f.back(), "tEcrPrgSharp600ZCounts");
    // The versions differ in their departments (entry 12) and system parameters (entry 42).
    for (std::size_t i = 0; i < ras1f.size(); ++i) {
        // Indexes count from 0, so entries 12 and 42 are 11 and 41. Both are checked by name after
        // the loop.
        if (i == 11 || i == 41)
            continue;
        EXPECT_EQ(ras1f[i], rav3b[i]) << "entry " << i + 1;
    }
    EXPECT_EQ(ras1f[11], "tEcrPrgSharp600Dept");
    EXPECT_EQ(rav3b[11], "tEcrPrgSharp600Dept3B");
    EXPECT_EQ(ras1f[41], "tEcrPrgSharp600Srv");
    EXPECT_EQ(rav3b[41], "tEcrPrgSharp600Srv3B");
    // Looking through the RAS1F list is enough: the RAV3B list has been shown equal to it except
    // for two entries whose names are checked above.
    for (const char* unlisted : {"tEcrPrgSharp600ServerAppend", "tEcrPrgSharp600GraphicLogo1", "tEcrPrgSharp600GT"})
        EXPECT_EQ(std::count(ras1f.begin(), ras1f.end(), QByteArray(unlisted)), 0) << unlisted;

    // A bare 600 is the RAS1F; every class of both lists is built.
    const auto bare = tEcr::CreateModel<tEcrSharp600>();
    // The declared lists are only names. programClassesOf() takes them from the model's built
    // list, so a name without a registered class, or one out of order, shows as a difference.
    EXPECT_EQ(programClassesOf(*bare), ras1f);
    EXPECT_EQ(programClassesOf(*tEcr::CreateModel<tEcrSharp600_3B>()), rav3b);
}

TEST(tEcrSharp600, TheModelListOffersBothRomsAndTheChosenMachineReadsBack)
{
    registerSharp600Classes();
    registerMachineClasses();
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    // The 600's place in the maker's list is searched, so adding another model to that list does
    // not break the test. The assertion must precede the subtraction that turns the iterator into
    // an answer.
    const auto at = std::find(models.begin(), models.end(), &tEcrSharp600::StaticClass());
    ASSERT_NE(at, models.end());
    const struct
    {
        int rom;
        const char* className;
        Rom list;
    } cases[] = {{0, "tEcrSharp600_1F", Rom::RAS1F}, {1, "tEcrSharp600_3B", Rom::RAV3B}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        FakeChooser chooser;
        // Two prompts are answered: first the model's place in the maker's list, then the ROM, 0
        // for RAS1F and 1 for RAV3B. A new chooser in each pass keeps the prompt count at two.
        chooser.modelAnswers = {int(at - models.begin()), c.rom};
        std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
        ASSERT_NE(chosen, nullptr);
        ASSERT_EQ(chooser.modelPrompts.size(), 2u);
        EXPECT_EQ(chooser.modelPrompts[1].items, QStringList({"RAS1F", "RAV3B"}));
        ASSERT_EQ(chosen->ClassName(), c.className);
        EXPECT_EQ(tEcr::GetModel(tEcr::CreateModel<tEcrSharp600_3B>())->ClassName(), "tEcrSharp600_3B")
            << "a ROM object answers itself";
        expectListsComplete(*chosen, sharp600::ProgramClassNames(c.list), sharp600::ReportClassNames());
        // The names are taken now because `chosen` is handed to the machine below and can no
        // longer be asked.
        const std::vector<QByteArray> programs = programClassesOf(*chosen);

        tMachine machine;
        machine.SetEcr(std::move(chosen));
        const std::unique_ptr<tMachine> back = CloneAs(&machine);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->Ecr(), nullptr);
        // The copy must come back as the ROM's own class. As a bare tEcrSharp600 it would list the
        // RAS1F's programs, which is wrong for a RAV3B.
        EXPECT_EQ(back->Ecr()->ClassName(), c.className);
        EXPECT_EQ(programClassesOf(*back->Ecr()), programs);
    }
}

TEST(tEcrSharp600, FieldMapsNameThe600Tables)
{
    registerSharp600Classes();
    const auto model = tEcr::CreateModel<tEcrSharp600_1F>();
    const FnclRptFields financial = model->GetFnclRptFields();
    EXPECT_EQ(financial.rptClass, QStringLiteral("tEcrRptSharp600Trans"));
    EXPECT_TRUE(financial.coded);
    EXPECT_EQ(financial.pairCount, 167);
    // Two column names come first, then 167 pairs of code and label, which makes 336 entries. Pair
    // n, counted from 0, starts at 2 + 2 * n.
    ASSERT_EQ(financial.fields.size(), 2 + 2 * 167);
    EXPECT_EQ(financial.fields.mid(0, 4), QStringList({"Label", "Amount", "1", "Current GT 1"}));
    // Entry 10 is 2 + 2 * 4, the fifth pair.
    EXPECT_EQ(financial.fields.mid(10, 2), QStringList({"4609", "(-)1"}));
    // Entry 332 is 2 + 2 * 165, so these four are the last two pairs. The code 57344 is 0xE000 and
    // occurs twice in the list; a search from the front finds the earlier pair, not this one.
    EXPECT_EQ(financial.fields.mid(332, 4), QStringList({"32773", "CHECK 5", "57344", "CASH+CHECK IN DRAWER"}));
    // 0xE000 stands first as "GRATUITY".
    EXPECT_EQ(financial.fields.at(financial.fields.indexOf(QStringLiteral("57344")) + 1), QStringLiteral("GRATUITY"));

    const PLUPrgFields plu = model->GetPLUPrgFields();
    EXPECT_EQ(plu.prgClass, QStringLiteral("tEcrPrgSharp600PLU"));
    EXPECT_EQ(plu.priceFields, QStringList({"Price 1", "Price 2", "Price 3", "Price 4", "Price 5", "Price 6"}));
    EXPECT_EQ(plu.fieldCount, 13);
    EXPECT_EQ(model->GetPLURptFields().rptClass, QStringLiteral("tEcrRptSharp600Plu"));
    EXPECT_EQ(model->GetGroupPrgFields().prgClass, QStringLiteral("tEcrPrgSharp600Dept"));
    // The group fields follow the ROM's department class, so the RAV3B names its own table here.
    EXPECT_EQ(tEcr::CreateModel<tEcrSharp600_3B>()->GetGroupPrgFields().prgClass,
              QStringLiteral("tEcrPrgSharp600Dept3B"));
    EXPECT_EQ(model->GetGroupRptFields().rptClass, QStringLiteral("tEcrRptSharp600Dept"));
}
