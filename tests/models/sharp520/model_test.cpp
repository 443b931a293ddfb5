// The 520 and 530 models: their constants, their ordered lists (the 530's differs at the keyboard
// only), the model choice, and the field maps with the financial labels as the register codes them.
#include "models/sharp520/tecr_sharp520.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/export_maps.h"
#include "core/storage/object_stream.h"
#include "models/sharp520/sharp520_classes.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/models/model_lists.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using modeltest::expectListsComplete;
using modeltest::programClassesOf;

// One loop runs the same expectations on both classes, so a constant changed in one model alone
// fails here. Only the model names differ, and they are checked after the loop. The trace adds the
// class name to a failure, which would otherwise not tell which of the two models broke.
TEST(tEcrSharp520, BothModelsStateTheSameConstantsAndPrograms)
{
    // Each test registers the classes itself, so it can run alone under a filter. In a full run
    // the call comes several times in one process, so registering again must do no harm.
    registerSharp520Classes();
    for (const TClass* cls : {&tEcrSharp520::StaticClass(), &tEcrSharp530::StaticClass()}) {
        const auto model = tEcr::CreateModel(*cls);
        SCOPED_TRACE(cls->Name().constData());
        // The cast is not checked at run time: a class added to the loop must derive from
        // tEcrSharp, or the calls below are undefined.
        const auto& sharpModel = static_cast<const tEcrSharp&>(*model);
        EXPECT_FALSE(model->SubModelLevel().has_value()) << "no ROM versions";
        EXPECT_EQ(model->RomName(), QStringLiteral("ROM UNDEFINED"));
        EXPECT_EQ(sharpModel.BlkMaxBytes(), 992);
        EXPECT_EQ(sharpModel.PtrnStrLen(), 20);
        EXPECT_EQ(sharpModel.RamFlByteSz(), 4);
        EXPECT_EQ(sharpModel.RAMFileExtraBytes(), 2);
        EXPECT_EQ(sharpModel.GetNumOfHeaderBytes(), 184);
        EXPECT_EQ(sharpModel.GetFileAllocPrgName(), QByteArrayLiteral("tEcrPrgSharp520FileAlloc"));
        EXPECT_EQ(sharpModel.GetProgramClass(SharpProgram::ZCounts), QByteArrayLiteral("tEcrPrgSharp520ZCounts"));
        EXPECT_EQ(sharpModel.GetProgramClass(SharpProgram::GrandTotal), QByteArrayLiteral("tEcrPrgSharp520GTCurnt"));
        EXPECT_EQ(sharpModel.GetProgramClass(SharpProgram::Srv), QByteArrayLiteral("tEcrPrgSharp520Srv"));
        // A program the model lacks is answered with an empty class name, so callers have to test
        // for that before looking the class up.
        EXPECT_TRUE(sharpModel.GetProgramClass(SharpProgram::InlinePreset).isEmpty()) << "no in-line system";
        // The allocations are the first program of both.
        EXPECT_EQ(model->FindPrgByClass("tEcrPrgSharp520FileAlloc"), model->Prg(1));
        QObject owner;
        // qobject_cast gives null for a null link as well as for one of another class, so this one
        // check covers both.
        EXPECT_NE(qobject_cast<TdmCommSharp*>(model->CreateCommDm(&owner)), nullptr);
    }
    EXPECT_EQ(tEcr::CreateModel<tEcrSharp520>()->ModelName(), QStringLiteral("520"));
    EXPECT_EQ(tEcr::CreateModel<tEcrSharp530>()->ModelName(), QStringLiteral("530"));
}

TEST(tEcrSharp520, DeclaresItsListsOnceInTheRegistersOrder)
{
    registerSharp520Classes();
    const std::vector<QByteArray>& programs520 = sharp520::ProgramClassNames520();
    const std::vector<QByteArray>& programs530 = sharp520::ProgramClassNames530();
    const std::vector<QByteArray>& reports = sharp520::ReportClassNames();
    // The sizes are asserted, not just expected, because the fixed indexes below and the loop,
    // which runs to the 520's size while indexing the 530's list too, would otherwise read past
    // the end.
    ASSERT_EQ(programs520.size(), 43u);
    ASSERT_EQ(programs530.size(), 43u);
    ASSERT_EQ(reports.size(), 11u);
    EXPECT_EQ(programs520.front(), "tEcrPrgSharp520FileAlloc");
    EXPECT_EQ(programs520[6], "tEcrPrgSharp750DateTime");
    EXPECT_EQ(programs520[16], "tEcrPrgSharp520GTCurnt");
    EXPECT_EQ(programs520.back(), "tEcrPrgSharp520ZCounts");
    EXPECT_EQ(reports.front(), "tEcrRptSharp520Daily");
    EXPECT_EQ(reports.back(), "tEcrRptSharp520Srvr");
    // Index 18, the keyboard, is left out here and pinned for each model below. Failures count
    // from one: index 16 is reported as position 17.
    for (std::size_t i = 0; i < programs520.size(); ++i)
        if (i != 18) {
            EXPECT_EQ(programs520[i], programs530[i]) << "position " << i + 1;
        }
    EXPECT_EQ(programs520[18], "tEcrPrgSharp520Keyboard");
    EXPECT_EQ(programs530[18], "tEcrPrgSharp530Keyboard");
    // The comparison is of whole names, so tEcrPrgSharp520GTCurnt at index 16 does not count.
    // Searching the 520's list is enough, as the 530's differs from it only at the keyboard.
    EXPECT_EQ(std::count(programs520.begin(), programs520.end(), QByteArray("tEcrPrgSharp520GT")), 0)
        << "the grand-total base stands in no list";

    // A machine holds every class of its lists, in their order.
    expectListsComplete(*tEcr::CreateModel<tEcrSharp520>(), programs520, reports);
    expectListsComplete(*tEcr::CreateModel<tEcrSharp530>(), programs530, reports);
}

TEST(tEcrSharp520, TheModelListOffersBothAndAChosenMachineReadsBack)
{
    registerSharp520Classes();
    registerMachineClasses();
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    for (const TClass* cls : {&tEcrSharp520::StaticClass(), &tEcrSharp530::StaticClass()}) {
        SCOPED_TRACE(cls->Name().constData());
        // The class is searched for by address, so the test does not depend on where the maker's
        // list places the two models.
        const auto at = std::find(models.begin(), models.end(), cls);
        ASSERT_NE(at, models.end());
        // The chooser is not passed to SelectModel, so it has to exist before that call. A new one
        // for each model keeps the prompt count below to a single choice.
        FakeChooser chooser;
        // The answer is the index from zero in the offered list: a class found third is chosen
        // with 2.
        chooser.modelAnswers = {int(at - models.begin())};
        std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chooser.modelPrompts.size(), 1u) << "no ROM version is asked for";
        ASSERT_EQ(chosen->ClassName(), cls->Name());
        // The program classes are noted now because the move into the machine below leaves
        // `chosen` null.
        const std::vector<QByteArray> programs = programClassesOf(*chosen);

        tMachine machine;
        machine.SetEcr(std::move(chosen));
        const std::unique_ptr<tMachine> back = CloneAs(&machine);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->Ecr(), nullptr);
        EXPECT_EQ(back->Ecr()->ClassName(), cls->Name());
        EXPECT_EQ(programClassesOf(*back->Ecr()), programs);
    }
}

TEST(tEcrSharp520, AnswersItsFieldMaps)
{
    registerSharp520Classes();
    for (const TClass* cls : {&tEcrSharp520::StaticClass(), &tEcrSharp530::StaticClass()}) {
        const auto model = tEcr::CreateModel(*cls);
        const PLUPrgFields plu = model->GetPLUPrgFields();
        EXPECT_EQ(plu.prgClass, QStringLiteral("tEcrPrgSharp520PLU"));
        EXPECT_EQ(plu.keyField, QStringLiteral("PLU Num"));
        EXPECT_EQ(plu.descField, QStringLiteral("Price Name 1"));
        EXPECT_EQ(plu.priceFields, (QStringList{"Price 1", "Price 2", "Price 3", "Price 4", "Price 5", "Price 6"}));
        EXPECT_TRUE(plu.spare.isEmpty());
        EXPECT_EQ(plu.fieldCount, 13);
        EXPECT_EQ(plu.modifiedField, QStringLiteral("DtModified"));
        EXPECT_EQ(plu.scaleField, QStringLiteral("Scale"));
        const PLURptFields pluReport = model->GetPLURptFields();
        EXPECT_EQ(pluReport.rptClass, QStringLiteral("tEcrRptSharp520Plu"));
        EXPECT_EQ(pluReport.levelField, QStringLiteral("Level"));

        const FnclRptFields financial = model->GetFnclRptFields();
        EXPECT_EQ(financial.rptClass, QStringLiteral("tEcrRptSharp520Trans"));
        EXPECT_TRUE(financial.coded);
        EXPECT_EQ(financial.pairCount, 167);
        // Two leading entries and 167 pairs of code and label make 2 + 2 * 167 = 336. Row n has
        // its code at 2 + 2 * (n - 1) and its label right after it. The assert protects the
        // indexes below, which go up to 335.
        ASSERT_EQ(financial.fields.size(), 336);
        EXPECT_EQ(financial.fields[0], QStringLiteral("Label"));
        EXPECT_EQ(financial.fields[2], QStringLiteral("1"));
        EXPECT_EQ(financial.fields[3], QStringLiteral("Current GT 1"));
        // Row 5: 2 + 2 * 4 = 10. Codes are held as decimal text, so 0x1201 reads 4096 + 512 + 1 =
        // 4609.
        EXPECT_EQ(financial.fields[10], QStringLiteral("4609")) << "0x1201";
        // 0xE000 twice, "GRATUITY" (row 117) first; "CHECK2" without a blank (row 163).
        EXPECT_EQ(financial.fields[2 + 2 * 116], QStringLiteral("57344"));
        EXPECT_EQ(financial.fields[3 + 2 * 116], QStringLiteral("GRATUITY"));
        EXPECT_EQ(financial.fields[3 + 2 * 162], QStringLiteral("CHECK2"));
        // The last row, 167, at 2 + 2 * 166 = 334, repeats the code of row 117. A code alone
        // therefore does not identify a label, and a search from the front stops at GRATUITY.
        EXPECT_EQ(financial.fields[334], QStringLiteral("57344"));
        EXPECT_EQ(financial.fields[335], QStringLiteral("CASH+CHECK IN DRAWER"));

        // The group maps answer with the department classes. The number field is named differently
        // on each side, "Dept Num" in the program and "Department" in the report, so one name
        // cannot serve for both tables.
        EXPECT_EQ(model->GetGroupPrgFields().prgClass, QStringLiteral("tEcrPrgSharp520Dept"));
        EXPECT_EQ(model->GetGroupPrgFields().numberField, QStringLiteral("Dept Num"));
        EXPECT_EQ(model->GetGroupRptFields().rptClass, QStringLiteral("tEcrRptSharp520Dept"));
        EXPECT_EQ(model->GetGroupRptFields().groupField, QStringLiteral("Department"));
    }
}
