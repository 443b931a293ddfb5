// The 550 in its two ROMs and the placeholder 570 and 610: their constants, their ordered lists,
// the model choice with its ROM version, the field maps, and what a placeholder machine keeps.
#include "models/sharp550/tecr_sharp550.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/export_maps.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "models/sharp550/placeholder_models.h"
#include "models/sharp550/sharp550_classes.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/models/model_lists.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using modeltest::expectListsComplete;
using modeltest::programClassesOf;
using modeltest::reportClassesOf;

// Checks what the 550 models answer about themselves and whether they survive being stored. Models
// are made from their class descriptors or through the scripted model choice, then asked for
// constants, program and report lists and field maps. For the store checks a model is moved into a
// machine, the machine is cloned, and the clone's model is compared by class name and contents.
// The classes must be registered first in each test, since models, programs and stored machines
// are looked up by class.
TEST(tEcrSharp550, BothRomsStateTheSameConstantsAndLists)
{
    registerSharp550Classes();
    struct Rom
    {
        const TClass* cls;
        const char* name;
        // The unqualified Rom is this test's own row type; sharp550::Rom is the value the list
        // functions take.
        sharp550::Rom rom;
    };
    // Both rows run through the same expectations, so a constant changed for one ROM alone fails
    // under that ROM's trace name.
    for (const Rom& r : {Rom{&tEcrSharp550RAC1E::StaticClass(), "RAC1E", sharp550::Rom::RAC1E},
                         Rom{&tEcrSharp550RAC1F::StaticClass(), "RAC1F", sharp550::Rom::RAC1F}}) {
        SCOPED_TRACE(r.name);
        const auto model = tEcr::CreateModel(*r.cls);
        const auto& sharpModel = static_cast<const tEcrSharp&>(*model);
        EXPECT_EQ(model->ModelName(), QStringLiteral("550"));
        EXPECT_EQ(model->RomName(), QString::fromLatin1(r.name));
        EXPECT_FALSE(model->SubModelLevel().has_value());
        EXPECT_EQ(sharpModel.BlkMaxBytes(), 0);
        EXPECT_EQ(sharpModel.PtrnStrLen(), 4);
        EXPECT_EQ(sharpModel.RamFlByteSz(), 2);
        EXPECT_EQ(sharpModel.RAMFileExtraBytes(), 0);
        EXPECT_EQ(sharpModel.GetNumOfHeaderBytes(), 0);
        EXPECT_EQ(sharpModel.GetFileAllocPrgName(), QByteArrayLiteral("tEcrPrgSharpFileAlloc"));
        EXPECT_EQ(sharpModel.GetProgramClass(SharpProgram::ZCounts),
                  QByteArrayLiteral("tEcrPrgSharp550CurrentZ"));
        EXPECT_EQ(sharpModel.GetProgramClass(SharpProgram::GrandTotal),
                  QByteArrayLiteral("tEcrPrgSharp550CurrentGT"));
        EXPECT_EQ(sharpModel.GetProgramClass(SharpProgram::ConsolidatedGrandTotal),
                  QByteArrayLiteral("tEcrPrgSharp550ConsolidationGT"));
        EXPECT_EQ(sharpModel.GetProgramClass(SharpProgram::InlinePreset),
                  QByteArrayLiteral("tEcrPrgSharp550InlinePreset"));
        QObject owner;
        // qobject_cast gives null for a missing link as well as for one of another type, so this
        // one check covers both.
        EXPECT_NE(qobject_cast<TdmCommSharp*>(model->CreateCommDm(&owner)), nullptr);

        const std::vector<QByteArray>& programs = sharp550::ProgramClassNames(r.rom);
        const std::vector<QByteArray>& reports = sharp550::ReportClassNames(r.rom);
        // The sizes are asserted before the lists are indexed: programs[28] below would read past
        // the end of a shorter list.
        ASSERT_EQ(programs.size(), 31u);
        ASSERT_EQ(reports.size(), 9u);
        EXPECT_EQ(programs.front(), "tEcrPrgSharpFileAlloc");
        EXPECT_EQ(programs[28], "tEcrPrgSharp550SModeOptions");
        EXPECT_EQ(programs.back(), "tEcrPrgSharp550TransText");
        EXPECT_EQ(reports.front(), "tEcrRptSharp550CashrTotal");
        EXPECT_EQ(reports.back(), "tEcrRptSharp550TranactnTotal");
        // On the RAC1F pass these two lines hold its lists to those of the RAC1E; on the RAC1E
        // pass they compare equal lists by definition.
        EXPECT_EQ(programs, sharp550::ProgramClassNames(sharp550::Rom::RAC1E));
        EXPECT_EQ(reports, sharp550::ReportClassNames(sharp550::Rom::RAC1E));
        // A machine holds every class of its lists, in their order; the RAC1F's own department
        // and PLU classes are stored but listed by neither ROM.
        expectListsComplete(*model, programs, reports);
        // Prg counts from 1, so the first name of the list, programs.front(), is Prg(1). The
        // pointers are compared, so the lookup must return the machine's own object and not an
        // equal one.
        EXPECT_EQ(model->FindPrgByClass("tEcrPrgSharpFileAlloc"), model->Prg(1));
        EXPECT_EQ(model->FindPrgByClass("tEcrPrgSharp550DeptRAC1F"), nullptr);
        EXPECT_EQ(model->FindPrgByClass("tEcrPrgSharp550PLURAC1F"), nullptr);
    }
    // The registry is asked here, not a model: these classes can be found by name for reading
    // although no model's list holds them.
    EXPECT_NE(FindStreamableClass("tEcrPrgSharp550DeptRAC1F"), nullptr);
    EXPECT_NE(FindStreamableClass("tEcrPrgSharp550PLURAC1F"), nullptr);
    EXPECT_EQ(FindStreamableClass("tEcrPrgSharp550"), nullptr) << "the base is not stored";
}

TEST(tEcrSharp550, TheBareModelIsChosenFurtherAndListsNothing)
{
    registerSharp550Classes();
    const auto bare = tEcr::CreateModel<tEcrSharp550>();
    // SubModelLevel is an optional. Here it must hold the ROM level, which says a further choice
    // is due; in the two ROM classes it is empty, which ends the choosing.
    EXPECT_EQ(bare->SubModelLevel(), ModelChooser::Level::RomVersion);
    EXPECT_EQ(bare->PrgCount(), 0);
    EXPECT_EQ(bare->RptCount(), 0);
    EXPECT_EQ(bare->RomName(), QStringLiteral("ROM UNDEFINED"));
}

TEST(tEcrSharp550, EachRomChosenInTheModelChoiceStoresAndReadsBack)
{
    registerSharp550Classes();
    registerMachineClasses();
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    // The 550 is found by the address of its class descriptor, so the test does not depend on its
    // place among the Sharp models.
    const auto at = std::find(models.begin(), models.end(), &tEcrSharp550::StaticClass());
    ASSERT_NE(at, models.end());
    for (int rom : {0, 1}) {
        FakeChooser chooser;
        // The answers are used in order: the 550's place in the model list, then the ROM's place
        // in its own list. With rom 1 the second answer picks RAC1F. The chooser is not passed to
        // SelectModel, so it has to exist before the call.
        chooser.modelAnswers = {int(at - models.begin()), rom};
        std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
        ASSERT_NE(chosen, nullptr);
        // Two prompts are asserted before the second one is read by index.
        ASSERT_EQ(chooser.modelPrompts.size(), 2u);
        EXPECT_EQ(chooser.modelPrompts[1].level, ModelChooser::Level::RomVersion);
        EXPECT_EQ(chooser.modelPrompts[1].items, QStringList({"RAC1E", "RAC1F"}));
        EXPECT_EQ(chosen->ClassName(), rom == 0 ? "tEcrSharp550RAC1E" : "tEcrSharp550RAC1F");
        // The class list is taken before chosen is moved into the machine, because the pointer is
        // empty afterwards.
        const std::vector<QByteArray> programs = programClassesOf(*chosen);

        tMachine machine;
        machine.SetEcr(std::move(chosen));
        const std::unique_ptr<tMachine> back = CloneAs(&machine);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->Ecr(), nullptr);
        EXPECT_EQ(back->Ecr()->ClassName(), rom == 0 ? "tEcrSharp550RAC1E" : "tEcrSharp550RAC1F");
        // The same names in the same order must come back, not just the same model class.
        EXPECT_EQ(programClassesOf(*back->Ecr()), programs);
    }
}

TEST(tEcrSharp550, AnswersItsFieldMaps)
{
    registerSharp550Classes();
    // The RAC1F is used on purpose for its own PLU class: the map must still name
    // tEcrPrgSharp550PLU, the class that stands in the program list of both ROMs.
    const auto model = tEcr::CreateModel<tEcrSharp550RAC1F>();
    const PLUPrgFields plu = model->GetPLUPrgFields();
    EXPECT_EQ(plu.prgClass, QStringLiteral("tEcrPrgSharp550PLU"));
    EXPECT_EQ(plu.keyField, QStringLiteral("PLU Code"));
    EXPECT_EQ(plu.descField, QStringLiteral("Descriptor"));
    EXPECT_EQ(plu.priceFields, QStringList{QStringLiteral("Price")});
    EXPECT_TRUE(plu.spare.isEmpty());
    EXPECT_EQ(plu.fieldCount, 4);
    EXPECT_EQ(plu.modifiedField, QStringLiteral("DtModified"));
    EXPECT_EQ(plu.addedField, QStringLiteral("DtAdded"));
    EXPECT_EQ(plu.signField, QStringLiteral("Negative"));
    EXPECT_EQ(plu.deptField, QStringLiteral("Dept Num"));
    EXPECT_EQ(plu.descriptionField, QStringLiteral("Dept Name"));
    EXPECT_EQ(plu.scaleField, QStringLiteral("Scale Entry"));
    EXPECT_EQ(plu.keyType, QStringLiteral("Integer"));

    const PLURptFields pluRpt = model->GetPLURptFields();
    EXPECT_EQ(pluRpt.rptClass, QStringLiteral("tEcrRptSharp550PLU"));
    EXPECT_EQ(pluRpt.keyField, QStringLiteral("PLU Num"));
    // An empty name means the report has no level field, so code using this map must not look one
    // up.
    EXPECT_TRUE(pluRpt.levelField.isEmpty());
    EXPECT_EQ(pluRpt.qtyField, QStringLiteral("Quantity"));
    EXPECT_EQ(pluRpt.amountField, QStringLiteral("Amount"));

    const FnclRptFields fncl = model->GetFnclRptFields();
    EXPECT_EQ(fncl.rptClass, QStringLiteral("tEcrRptSharp550TranactnTotal"));
    EXPECT_TRUE(fncl.coded);
    EXPECT_EQ(fncl.pairCount, 83);
    // The list is flat: two leading field names, then a code and its label for each of the 83
    // pairs, which makes 2 + 2 * 83 = 168 entries. A new pair changes pairCount by 1 and this size
    // by 2.
    ASSERT_EQ(fncl.fields.size(), 168);
    EXPECT_EQ(fncl.fields.mid(0, 2), QStringList({"Trans Label", "Amount"}));
    EXPECT_EQ(fncl.fields.mid(2, 2), QStringList({"4609", "(-)1"}));
    const qsizetype refundTax4 = fncl.fields.indexOf(QStringLiteral("8964"));
    // indexOf gives -1 for a missing code, and 0 or 1 would lie in the leading names. From 2 on,
    // the label is the entry right after its code.
    ASSERT_GE(refundTax4, 2);
    EXPECT_EQ(fncl.fields.at(refundTax4 + 1), QStringLiteral("REFUND TAX4"));
    // The last pair starts at 2 + 2 * 82 = 166, so this also fixes the end of the list.
    EXPECT_EQ(fncl.fields.mid(166, 2), QStringList({"53506", "PO2"}));

    const GroupPrgFields group = model->GetGroupPrgFields();
    EXPECT_EQ(group.prgClass, QStringLiteral("tEcrPrgSharp550Dept"));
    const GroupRptFields groupRpt = model->GetGroupRptFields();
    EXPECT_EQ(groupRpt.rptClass, QStringLiteral("tEcrRptSharp550Dept"));
    EXPECT_EQ(groupRpt.groupField, QStringLiteral("Dept Num"));
    EXPECT_EQ(groupRpt.amountField, QStringLiteral("Amount"));
}

TEST(tEcrSharp550, ThePlaceholdersAreStoredButOfferNothingAndHaveNoLink)
{
    registerSharp550Classes();
    registerMachineClasses();
    struct Placeholder
    {
        const TClass* cls;
        const char* name;
        const char* program;
        const char* report;
        // The table name is the program's class name without its leading t: tEcrPrgSharp570PLU
        // keeps its rows in EcrPrgSharp570PLU.
        const char* table;
    };
    for (const Placeholder& p : {Placeholder{&tEcrSharp570::StaticClass(), "570", "tEcrPrgSharp570PLU",
                                             "tEcrRptSharp", "EcrPrgSharp570PLU"},
                                 Placeholder{&tEcrSharp610::StaticClass(), "610", "tEcrPrgSharp610PLU",
                                             "tEcrRptSharp610", "EcrPrgSharp610PLU"}}) {
        SCOPED_TRACE(p.name);
        auto model = tEcr::CreateModel(*p.cls);
        const auto& sharpModel = static_cast<const tEcrSharp&>(*model);
        EXPECT_EQ(model->ModelName(), QString::fromLatin1(p.name));
        EXPECT_EQ(model->RomName(), QStringLiteral("ROM UNDEFINED"));
        EXPECT_FALSE(model->SubModelLevel().has_value());
        EXPECT_EQ(sharpModel.PtrnStrLen(), 0);
        EXPECT_EQ(sharpModel.RamFlByteSz(), 0);
        QObject owner;
        // A placeholder has no link, and null is how it says so; a caller has to test the result
        // before using it.
        EXPECT_EQ(model->CreateCommDm(&owner), nullptr);

        // The count is asserted first because Prg(1) is dereferenced on the next line.
        ASSERT_EQ(model->PrgCount(), 1);
        const tEcrPrg& plu = *model->Prg(1);
        EXPECT_EQ(plu.ClassName(), QByteArray(p.program));
        EXPECT_EQ(plu.PrgName(), QStringLiteral("PLU"));
        EXPECT_EQ(plu.GetPrgCode(), 0);
        EXPECT_EQ(plu.PrgCapSet(), tEcrPrgCapSet{}) << "in no send, save or edit list";
        EXPECT_TRUE(plu.GetFormClass().isEmpty());
        EXPECT_EQ(plu.GetTableName(), QString::fromLatin1(p.table));
        ASSERT_EQ(model->RptCount(), 1);
        EXPECT_EQ(model->Rpt(1)->ClassName(), QByteArray(p.report));
        EXPECT_EQ(model->Rpt(1)->RptName(), QStringLiteral("Undefined"));

        tMachine machine;
        machine.SetEcr(std::move(model));
        const std::unique_ptr<tMachine> back = CloneAs(&machine);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->Ecr(), nullptr);
        // The expected name comes from the class descriptor, since model was moved into the
        // machine and is empty by now.
        EXPECT_EQ(back->Ecr()->ClassName(), p.cls->Name());
        EXPECT_EQ(back->Ecr()->PrgCount(), 1);
    }
}
