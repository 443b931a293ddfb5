/*
 * Checks the 770 register model at four levels: its constants, its program and report class lists,
 * its selection from the maker's model list, and the field maps that tell shared code which tables
 * and fields to read. Three of the tests register the model's classes first, because they create
 * the model or look up its parts by class name. The selection test goes furthest: a scripted
 * chooser picks the model, a machine takes ownership of it, and a clone of that machine must hold
 * the same program classes. The field map test works on a model constructed directly.
 */
#include "models/sharp770/tecr_sharp770.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/tecr_prg.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "models/sharp770/sharp770_classes.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/models/model_lists.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using modeltest::expectListsComplete;
using modeltest::programClassesOf;

TEST(tEcrSharp770, StatesTheModelsConstants)
{
    registerSharp770Classes();
    registerSharp770Classes(); // a second call does nothing
    const auto model = tEcr::CreateModel<tEcrSharp770>();
    EXPECT_EQ(model->ModelName(), QStringLiteral("770"));
    EXPECT_EQ(model->RomName(), QStringLiteral("ROM UNDEFINED"));
    EXPECT_EQ(model->MfgName(), QStringLiteral("Sharp"));
    EXPECT_EQ(model->BlkMaxBytes(), 992);
    EXPECT_EQ(model->PtrnStrLen(), 20);
    EXPECT_EQ(model->RamFlByteSz(), 4);
    EXPECT_EQ(model->RAMFileExtraBytes(), 2);
    EXPECT_EQ(model->GetNumOfHeaderBytes(), 184);
    EXPECT_EQ(model->GetFileAllocPrgName(), QByteArrayLiteral("tEcrPrgSharp770FileAlloc"));
    EXPECT_EQ(model->GetProgramClass(SharpProgram::Srv), QByteArrayLiteral("tEcrPrgSharp770Srv"));
    EXPECT_EQ(model->GetProgramClass(SharpProgram::ZCounts), QByteArrayLiteral("tEcrPrgSharp770ZCounts"));
    // The cast gives null for an object of another class, so this checks the kind of link the
    // model creates and not merely that it creates one.
    QObject owner;
    EXPECT_NE(qobject_cast<TdmCommSharp*>(model->CreateCommDm(&owner)), nullptr);
}

TEST(tEcrSharp770, DeclaresItsListsOnceInOrder)
{
    registerSharp770Classes();
    const std::vector<QByteArray>& programs = sharp770::ProgramClassNames();
    const std::vector<QByteArray>& reports = sharp770::ReportClassNames();
    // Both sizes are asserted, not just expected, because the fixed positions read below would be
    // out of range in a shorter list.
    ASSERT_EQ(programs.size(), 40u);
    ASSERT_EQ(reports.size(), 16u);
    EXPECT_EQ(programs.front(), "tEcrPrgSharp770FileAlloc");
    EXPECT_EQ(programs.back(), "tEcrPrgSharp770ZCounts");
    // The 770 keeps its departments in the 3300's tables.
    EXPECT_EQ(programs[5], "tEcrPrgSharp3300Dept");
    EXPECT_EQ(programs[6], "tEcrPrgSharp3300DeptAppend");
    // The four PLU tables stand together.
    const auto plu = std::find(programs.begin(), programs.end(), QByteArray("tEcrPrgSharp770PLU"));
    // The next three checks count from this position, so the test has to stop here if the PLU
    // table is not in the list.
    ASSERT_NE(plu, programs.end());
    EXPECT_EQ(*(plu + 1), "tEcrPrgSharp770PLUAppend");
    EXPECT_EQ(*(plu + 2), "tEcrPrgSharp770PluCO");
    EXPECT_EQ(*(plu + 3), "tEcrPrgSharp770PluSale");
    EXPECT_EQ(reports.front(), "tEcrRptSharp750Daily");
    EXPECT_EQ(reports[1], "tEcrRptSharp3300Dept");
    EXPECT_EQ(reports.back(), "tEcrRptSharp770Srvr");
    // Registered but in no list.
    for (const char* unlisted : {"tEcrPrgSharp770ComboMealTbl", "tEcrPrgSharp770KeySizeTable"})
        EXPECT_EQ(std::count(programs.begin(), programs.end(), QByteArray(unlisted)), 0) << unlisted;

    // A machine holds every class of them, in the declared order.
    expectListsComplete(*tEcr::CreateModel<tEcrSharp770>(), programs, reports);
}

TEST(tEcrSharp770, TheModelListMakesA770WithoutAskingForARomAndItReadsBack)
{
    registerSharp770Classes();
    registerMachineClasses();
    FakeChooser chooser;
    // The chooser is set up before the maker is asked, since SelectModel takes its answer from the
    // prompts.
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    const auto at = std::find(models.begin(), models.end(), &tEcrSharp770::StaticClass());
    ASSERT_NE(at, models.end());
    // The answer is a position in the list. It is worked out from where the 770 was found, so
    // models added before it do not break the test.
    chooser.modelAnswers = {int(at - models.begin())};
    std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chooser.modelPrompts.size(), 1u) << "no ROM version to choose";
    ASSERT_EQ(chosen->ClassName(), "tEcrSharp770");
    expectListsComplete(*chosen, sharp770::ProgramClassNames(), sharp770::ReportClassNames());
    // The class names are taken now because the model is moved into the machine below, which
    // leaves the pointer empty.
    const std::vector<QByteArray> programs = programClassesOf(*chosen);

    tMachine machine;
    machine.SetEcr(std::move(chosen));
    // The copy is compared with the names taken earlier, so a program class lost or reordered on
    // the way shows up as a difference.
    const std::unique_ptr<tMachine> back = CloneAs(&machine);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Ecr(), nullptr);
    EXPECT_EQ(back->Ecr()->ClassName(), "tEcrSharp770");
    EXPECT_EQ(programClassesOf(*back->Ecr()), programs);
}

TEST(tEcrSharp770, FieldMapsNameThe770Tables)
{
    // The model is built directly, without CreateModel, since the field maps are asked of the
    // object alone and no program or report is looked up.
    const tEcrSharp770 model;
    const PLUPrgFields plu = model.GetPLUPrgFields();
    EXPECT_EQ(plu.prgClass, QStringLiteral("tEcrPrgSharp770PLU"));
    EXPECT_EQ(plu.keyField, QStringLiteral("PLU Num"));
    EXPECT_EQ(plu.priceFields, QStringList({"Price 1", "Price 2", "Price 3", "Price 4", "Price 5"}));
    EXPECT_EQ(plu.fieldCount, 6);
    EXPECT_EQ(plu.modifiedField, QStringLiteral("DtModified"));
    EXPECT_EQ(plu.addedField, QStringLiteral("DtAdded"));
    EXPECT_EQ(model.GetPLURptFields().rptClass, QStringLiteral("tEcrRptSharp770Plu"));
    EXPECT_EQ(model.GetGroupPrgFields().prgClass, QStringLiteral("tEcrPrgSharp3300Dept"));
    EXPECT_EQ(model.GetGroupRptFields().rptClass, QStringLiteral("tEcrRptSharp3300Dept"));
    EXPECT_EQ(model.GetEmplPrgFields().prgClass, QStringLiteral("tEcrPrgSharp770Employee"));
    EXPECT_EQ(model.GetEmplPrgFields().locationFields.size(), 7);
    const EmplRptFields empl = model.GetEmplRptFields();
    EXPECT_EQ(empl.rptClass, QStringLiteral("tEcrRptSharp770EmplTim"));
    EXPECT_TRUE(empl.byLocation);
    EXPECT_EQ(empl.hoursField, QStringLiteral("Edit Time"));

    const FnclRptFields fncl = model.GetFnclRptFields();
    EXPECT_EQ(fncl.rptClass, QStringLiteral("tEcrRptSharp770Trans"));
    EXPECT_TRUE(fncl.coded);
    EXPECT_EQ(fncl.pairCount, 142);
    // Two leading names are followed by 142 pairs of code and label, 2 + 284 = 286 strings.
    ASSERT_EQ(fncl.fields.size(), 2 + 2 * 142);
    // Entry n, counted from 1, starts at 2 + 2 * (n - 1): entry 1 at 2, entry 20 at 40, and entry
    // 142 at 284, the last pair. The codes are decimal text, so 0x1201 appears here as "4609" and
    // 0x9B01 below as "39681".
    EXPECT_EQ(fncl.fields.mid(0, 4), QStringList({"Label", "Amount", "4609", "(-)1"}));
    // Entries 20 (0x2001, "TAXABLE1 ST"), 49 (0x9B01) and the repeats at the end.
    EXPECT_EQ(fncl.fields.mid(2 + 2 * 19, 2), QStringList({"8193", "TAXABLE1 ST"}));
    EXPECT_EQ(fncl.fields.mid(2 + 2 * 48, 2), QStringList({"39681", "COMBO1"}));
    EXPECT_EQ(fncl.fields.mid(2 + 2 * 135, 2), QStringList({"57344", "CASH+CHECK IN DRAWER"}));
    EXPECT_EQ(fncl.fields.mid(2 + 2 * 141, 2), QStringList({"53505", "CASH TIP"}));
}
