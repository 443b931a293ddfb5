/*
 * Checks what the 450 model object answers about itself: its constants, the class names of its
 * programs and reports, its place in the maker's model list and its field maps. Each test
 * registers the classes first and then builds the model through CreateModel or the maker's
 * selection, so a test can run alone or in any order. The class lists are compared both as
 * declared and as a built machine holds them, and one test takes a chosen model through a tMachine
 * and its clone.
 */
#include "models/sharp450/tecr_sharp450.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/export_maps.h"
#include "core/storage/object_stream.h"
#include "models/sharp450/sharp450_classes.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/models/model_lists.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using modeltest::expectListsComplete;
using modeltest::programClassesOf;

TEST(tEcrSharp450, StatesTheModelsConstantsAndPrograms)
{
    registerSharp450Classes();
    const auto model = tEcr::CreateModel<tEcrSharp450>();
    EXPECT_EQ(model->ModelName(), QStringLiteral("450"));
    EXPECT_FALSE(model->SubModelLevel().has_value()) << "no ROM versions";
    EXPECT_EQ(model->BlkMaxBytes(), 0);
    EXPECT_EQ(model->PtrnStrLen(), 4);
    EXPECT_EQ(model->RamFlByteSz(), 4);
    EXPECT_EQ(model->RAMFileExtraBytes(), 2);
    EXPECT_EQ(model->GetNumOfHeaderBytes(), 0);
    EXPECT_EQ(model->GetFileAllocPrgName(), QByteArrayLiteral("tEcrPrgSharp450FileAlloc"));
    EXPECT_EQ(model->GetProgramClass(SharpProgram::ZCounts), QByteArrayLiteral("tEcrPrgSharp450CurrentZCount"));
    EXPECT_EQ(model->GetProgramClass(SharpProgram::GrandTotal), QByteArrayLiteral("tEcrPrgSharp450CurrentGT"));
    EXPECT_EQ(model->GetProgramClass(SharpProgram::Srv), QByteArrayLiteral("tEcrPrgSharp450SRVParameter"));
    // An empty class name is the answer for a program the model does not have.
    EXPECT_TRUE(model->GetProgramClass(SharpProgram::ConsolidatedGrandTotal).isEmpty()) << "no in-line system";
    QObject owner;
    // qobject_cast gives null both for a null pointer and for an object of another type, so this
    // one check covers creation and type.
    EXPECT_NE(qobject_cast<TdmCommSharp*>(model->CreateCommDm(&owner)), nullptr);
}

TEST(tEcrSharp450, DeclaresItsListsOnceInTheRegistersOrder)
{
    registerSharp450Classes();
    const std::vector<QByteArray>& programs = sharp450::ProgramClassNames();
    const std::vector<QByteArray>& reports = sharp450::ReportClassNames();
    // The sizes are asserted, not just expected, because index 27 and the front and back look-ups
    // below would read past the end of a shorter list.
    ASSERT_EQ(programs.size(), 37u);
    ASSERT_EQ(reports.size(), 11u);
    EXPECT_EQ(programs.front(), "tEcrPrgSharp450AutoKey");
    // Positions 9 and 27 count from zero and pin the order inside the list, which the two ends
    // alone would not show.
    EXPECT_EQ(programs[9], "tEcrPrgSharp450FileAlloc");
    EXPECT_EQ(programs[27], "tEcrPrgSharp450SRVParameter");
    EXPECT_EQ(programs.back(), "tEcrPrgSharp450UPCCO");
    EXPECT_EQ(reports.front(), "tEcrRptSharp450Cashier");
    EXPECT_EQ(reports.back(), "tEcrRptSharp450UPCEAN");
    EXPECT_EQ(std::count(programs.begin(), programs.end(), QByteArray("tEcrPrgSharp450PLUAppend")), 0)
        << "the base of the PLU changes-only program stands in no list";

    // The machine holds every class of the lists, in their order.
    const auto model = tEcr::CreateModel<tEcrSharp450>();
    expectListsComplete(*model, programs, reports);
    const std::vector<QByteArray> held = programClassesOf(*model);
    // A count of exactly 1 fails both for a class the machine lacks and for one it holds twice.
    for (const char* name : {"tEcrPrgSharp450CurrentZCount", "tEcrPrgSharp450FileAlloc", "tEcrPrgSharp450SRVParameter",
                             "tEcrPrgSharp450Dept", "tEcrPrgSharp450PluCO", "tEcrPrgSharp450UPCEANLink",
                             "tEcrPrgSharp450AutoKey", "tEcrPrgSharp450FreeKey", "tEcrPrgSharp450TaxTable"})
        EXPECT_EQ(std::count(held.begin(), held.end(), QByteArray(name)), 1) << name;
    EXPECT_EQ(std::count(held.begin(), held.end(), QByteArray("tEcrPrgSharp450PLUAppend")), 0)
        << "registered, but the machine lists it nowhere";
}

TEST(tEcrSharp450, TheModelListOffersItAndTheChosenMachineReadsBack)
{
    registerSharp450Classes();
    registerMachineClasses();
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    // Classes are compared by the address of their TClass object, so StaticClass must return the
    // same object the maker's list points to.
    const auto at = std::find(models.begin(), models.end(), &tEcrSharp450::StaticClass());
    ASSERT_NE(at, models.end());
    FakeChooser chooser;
    // The scripted answer is the model's index in the maker's list, worked out here so that a
    // model added ahead of it does not break the test.
    chooser.modelAnswers = {int(at - models.begin())};
    std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chooser.modelPrompts.size(), 1u) << "no ROM version is asked for";
    ASSERT_EQ(chosen->ClassName(), "tEcrSharp450");
    // Read before the move below, after which chosen is null.
    const std::vector<QByteArray> programs = programClassesOf(*chosen);

    tMachine machine;
    machine.SetEcr(std::move(chosen));
    const std::unique_ptr<tMachine> back = CloneAs(&machine);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Ecr(), nullptr);
    EXPECT_EQ(back->Ecr()->ClassName(), "tEcrSharp450");
    // Vector equality demands the same classes in the same order in the clone as in the chosen
    // model.
    EXPECT_EQ(programClassesOf(*back->Ecr()), programs);
}

TEST(tEcrSharp450, AnswersItsFieldMaps)
{
    registerSharp450Classes();
    const auto model = tEcr::CreateModel<tEcrSharp450>();
    const PLUPrgFields plu = model->GetPLUPrgFields();
    EXPECT_EQ(plu.prgClass, QStringLiteral("tEcrPrgSharp450PLU"));
    EXPECT_EQ(plu.keyField, QStringLiteral("PLU Code"));
    EXPECT_EQ(plu.priceFields, QStringList{QStringLiteral("Price")});
    EXPECT_EQ(plu.fieldCount, 6);
    EXPECT_EQ(plu.deptField, QStringLiteral("Dept Num"));
    EXPECT_EQ(plu.scaleField, QStringLiteral("Scale Entry"));
    const PLUPrgFields upc = model->GetUPCPrgFields();
    EXPECT_EQ(upc.prgClass, QStringLiteral("tEcrPrgSharp450UPCEAN"));
    EXPECT_EQ(upc.keyField, QStringLiteral("UPCEAN Code"));
    EXPECT_EQ(upc.priceFields, QStringList{QStringLiteral("Price")});
    EXPECT_EQ(upc.fieldCount, 14);
    const PLURptFields pluReport = model->GetPLURptFields();
    EXPECT_EQ(pluReport.rptClass, QStringLiteral("tEcrRptSharp450PLU"));
    EXPECT_EQ(pluReport.keyField, QStringLiteral("PLU"));
    EXPECT_TRUE(pluReport.levelField.isEmpty());

    const FnclRptFields financial = model->GetFnclRptFields();
    EXPECT_EQ(financial.rptClass, QStringLiteral("tEcrRptSharp450Transaction"));
    EXPECT_TRUE(financial.coded);
    EXPECT_EQ(financial.pairCount, 89);
    // Two entries stand before the pairs, so 2 + 2 x 89 = 180. Pair k has its code at 2 + 2k and
    // its caption at 3 + 2k: the first is 4609 with (-)1 at 2 and 3, the last, k = 88, is 28928
    // with its caption at 178 and 179. The size is asserted because these look-ups depend on it.
    ASSERT_EQ(financial.fields.size(), 180);
    EXPECT_EQ(financial.fields[2], QStringLiteral("4609"));
    EXPECT_EQ(financial.fields[3], QStringLiteral("(-)1"));
    EXPECT_EQ(financial.fields[178], QStringLiteral("28928"));
    EXPECT_EQ(financial.fields[179], QStringLiteral("CASH IN DRAWER"));

    const GroupPrgFields dept = model->GetGroupPrgFields();
    EXPECT_EQ(dept.prgClass, QStringLiteral("tEcrPrgSharp450Dept"));
    EXPECT_EQ(dept.numberField, QStringLiteral("Dept Code"));
    EXPECT_EQ(model->GetGroupRptFields().rptClass, QStringLiteral("tEcrRptSharp450Department"));
}
