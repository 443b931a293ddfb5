/*
 * Checks what the 410 and 420 machine classes state about themselves, which programs and reports
 * they hold, and how a machine is chosen from the model list and read back after storing. The
 * table kRoms has a row for each pairing of model and ROM with the names expected of it, and
 * several tests run the same checks over its rows. Tests that create machines register the 410
 * classes first, and those that store a machine register the machine classes as well. The lists
 * are tested by size and by landmark entries, then compared with what a created machine really
 * holds.
 */
#include "models/sharp410/tecr_sharp410.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/machines/machine.h"
#include "core/storage/object_stream.h"
#include "models/sharp410/sharp410_classes.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/models/model_lists.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using modeltest::expectListsComplete;
using modeltest::programClassesOf;
using sharp410::Model;
using sharp410::Rom;

namespace {

// What one machine class is expected to report. `cls` is a function, so StaticClass() is called
// when a test runs and not while the table is being initialised.
struct RomCase
{
    const char* className;
    const TClass* (*cls)();
    Model model;
    Rom rom;
    const char* modelName;
    const char* romName;
    const char* srv;
};

// The model shows in the 410 or 420 of a program's name and the RCC2A in its "2A" ending, so a
// mix-up of either shows in `srv`.
const RomCase kRoms[] = {
    {"tEcrSharp4101A", [] { return &tEcrSharp4101A::StaticClass(); }, Model::M410, Rom::RCC1A, "410", "RCC1A",
     "tEcrPrgSharp410SRVParameter"},
    {"tEcrSharp4102A", [] { return &tEcrSharp4102A::StaticClass(); }, Model::M410, Rom::RCC2A, "410", "RCC2A",
     "tEcrPrgSharp410SRVParameter2A"},
    {"tEcrSharp4201A", [] { return &tEcrSharp4201A::StaticClass(); }, Model::M420, Rom::RCC1A, "420", "RCC1A",
     "tEcrPrgSharp420SRVParameter"},
    {"tEcrSharp4202A", [] { return &tEcrSharp4202A::StaticClass(); }, Model::M420, Rom::RCC2A, "420", "RCC2A",
     "tEcrPrgSharp420SRVParameter2A"},
};

} // namespace

TEST(tEcrSharp410, EachRomStatesTheModelsConstantsAndPrograms)
{
    registerSharp410Classes();
    for (const RomCase& c : kRoms) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<tEcr> created = tEcr::CreateModel(*c.cls());
        // CreateModel() returns the general tEcr; the calls below need the Sharp class, and the
        // cast also proves that the machine is one.
        const auto* model = dynamic_cast<const tEcrSharp*>(created.get());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->ModelName(), QString::fromLatin1(c.modelName));
        EXPECT_EQ(model->RomName(), QString::fromLatin1(c.romName));
        EXPECT_FALSE(model->SubModelLevel().has_value());
        EXPECT_EQ(model->BlkMaxBytes(), 0);
        EXPECT_EQ(model->PtrnStrLen(), 4);
        EXPECT_EQ(model->RamFlByteSz(), 4);
        EXPECT_EQ(model->RAMFileExtraBytes(), 2);
        EXPECT_EQ(model->GetNumOfHeaderBytes(), 0);
        EXPECT_TRUE(model->GetFileAllocPrgName().isEmpty()) << "no allocation the send headers come from";
        // Expected for each of the four classes, so the default ROM id does not follow the ROM of
        // the machine asked.
        EXPECT_EQ(model->GetDefaultRomId(), QStringLiteral("1A"));
        EXPECT_EQ(model->GetProgramClass(SharpProgram::Srv), QByteArray(c.srv));
        // This class depends on the model alone, unlike the one checked above, which also differs
        // by ROM.
        const QByteArray counters = c.model == Model::M410 ? "tEcrPrgSharp410CurrentZCount" : "tEcrPrgSharp420CurrentZCount";
        EXPECT_EQ(model->GetProgramClass(SharpProgram::ZCounts), counters);
        EXPECT_TRUE(model->GetProgramClass(SharpProgram::ConsolidatedGrandTotal).isEmpty()) << "no in-line system";
        QObject owner;
        EXPECT_NE(qobject_cast<TdmCommSharp*>(model->CreateCommDm(&owner)), nullptr);
        // The machine holds every class of its lists, in their order.
        expectListsComplete(*model, sharp410::ProgramClassNames(c.model, c.rom),
                            sharp410::ReportClassNames(c.model, c.rom));
    }
    // The bare model class, which the chooser lists, has no ROM of its own and says so.
    EXPECT_EQ(tEcr::CreateModel<tEcrSharp410>()->RomName(), QStringLiteral("ROM UNDEFINED"));
}

TEST(tEcrSharp410, DeclaresTheListsOfBothModelsAndRomsOnce)
{
    const auto& l4101A = sharp410::ProgramClassNames(Model::M410, Rom::RCC1A);
    const auto& l4102A = sharp410::ProgramClassNames(Model::M410, Rom::RCC2A);
    const auto& l4201A = sharp410::ProgramClassNames(Model::M420, Rom::RCC1A);
    const auto& l4202A = sharp410::ProgramClassNames(Model::M420, Rom::RCC2A);
    // ASSERTs, because the fixed indexes and ranges below reach up to entry 24 and would run past
    // a shorter list.
    ASSERT_EQ(l4101A.size(), 27u);
    ASSERT_EQ(l4102A.size(), 32u);
    ASSERT_EQ(l4201A.size(), 27u);
    ASSERT_EQ(l4202A.size(), 32u);
    for (const RomCase& c : kRoms)
        EXPECT_EQ(sharp410::ReportClassNames(c.model, c.rom).size(), 9u) << c.className;

    EXPECT_EQ(l4101A.front(), "tEcrPrgSharp410AutoKey");
    EXPECT_EQ(l4101A[23], "tEcrPrgSharp410SRVParameter");
    EXPECT_EQ(l4101A.back(), "tEcrPrgSharp410TransactionText");
    EXPECT_EQ(l4102A[1], "tEcrPrgSharp410BarcodeTable");
    EXPECT_EQ(l4102A[9], "tEcrPrgSharp410FileAllocation");
    EXPECT_EQ(l4102A[20], "tEcrPrgSharp410Preset2A");
    EXPECT_EQ(l4102A[28], "tEcrPrgSharp410SRVParameter2A");
    // These programs exist for the RCC2A alone; the count of 0 makes sure that none slipped into
    // the RCC1A's list.
    for (const char* only2A : {"tEcrPrgSharp410FileAllocation", "tEcrPrgSharp410BarcodeTable",
                               "tEcrPrgSharp410CurrencyDesc", "tEcrPrgSharp410KP", "tEcrPrgSharp410MsgText"})
        EXPECT_EQ(std::count(l4101A.begin(), l4101A.end(), QByteArray(only2A)), 0) << only2A;

    // The 420: its own classes, the 410's function keys, its PLU rows in another order.
    EXPECT_EQ(l4201A.front(), "tEcrPrgSharp420AutoKey");
    EXPECT_EQ(l4201A[8], "tEcrPrgSharp410FunctionKey");
    EXPECT_EQ(l4202A[11], "tEcrPrgSharp410FunctionKey2A");
    // The end of the range is left out: begin() + 16 to begin() + 20 are the four entries 16 to
    // 19, and their order is part of the check.
    EXPECT_EQ(std::vector<QByteArray>(l4201A.begin() + 16, l4201A.begin() + 20),
              (std::vector<QByteArray>{"tEcrPrgSharp420PLU", "tEcrPrgSharp420PLUSale", "tEcrPrgSharp420PLUCo",
                                       "tEcrPrgSharp420PLUAppend"}));
    EXPECT_EQ(std::vector<QByteArray>(l4202A.begin() + 21, l4202A.begin() + 25),
              (std::vector<QByteArray>{"tEcrPrgSharp420PLU2A", "tEcrPrgSharp420PLUSale2A", "tEcrPrgSharp420PLUCo2A",
                                       "tEcrPrgSharp420PLUAppend2A"}));
    EXPECT_EQ(sharp410::ReportClassNames(Model::M410, Rom::RCC2A)[2], "tEcrRptSharp410Department2A");
    EXPECT_EQ(sharp410::ReportClassNames(Model::M420, Rom::RCC1A).back(), "tEcrRptSharp420DepartmentTransZ");
}

// The lookup takes the whole name, so a class of the other model, of the other ROM or in other
// letter case is not found.
TEST(tEcrSharp410, ProgramsAreFoundByTheirExactClassName)
{
    registerSharp410Classes();
    const auto l4101A = tEcr::CreateModel<tEcrSharp4101A>();
    const auto l4202A = tEcr::CreateModel<tEcrSharp4202A>();
    EXPECT_NE(l4101A->FindPrgByClass("tEcrPrgSharp410CurrentGT"), nullptr);
    EXPECT_EQ(l4101A->FindPrgByClass("tEcrPrgSharp410FileAllocation"), nullptr) << "an RCC2A table";
    EXPECT_EQ(l4101A->FindPrgByClass("tEcrPrgSharp410SRVParameter2A"), nullptr);
    EXPECT_NE(l4202A->FindPrgByClass("tEcrPrgSharp420FileAllocation"), nullptr);
    EXPECT_EQ(l4202A->FindPrgByClass("tEcrPrgSharp410SRVParameter2A"), nullptr) << "a 410 class on a 420";
    EXPECT_EQ(l4202A->FindPrgByClass("tEcrPrgSharp420srvparameter2A"), nullptr) << "case counts";
    EXPECT_NE(l4202A->FindPrgByClass("tEcrPrgSharp420SRVParameter2A"), nullptr);
}

TEST(tEcrSharp410, TheModelListOffersBothModelsAndRomsAndTheChosenMachineReadsBack)
{
    registerSharp410Classes();
    registerMachineClasses();
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    for (const RomCase& c : kRoms) {
        SCOPED_TRACE(c.className);
        const TClass& modelClass = c.model == Model::M410 ? tEcrSharp410::StaticClass() : tEcrSharp420::StaticClass();
        // The chooser is answered with a position in the list, so the model's position is looked
        // up here; a fixed number would break when the maker gets another model.
        const auto at = std::find(models.begin(), models.end(), &modelClass);
        ASSERT_NE(at, models.end());
        FakeChooser chooser;
        // The first answer picks the model and the second the ROM, 0 or 1 in the order of the
        // items checked below, RCC1A then RCC2A.
        chooser.modelAnswers = {int(at - models.begin()), c.rom == Rom::RCC1A ? 0 : 1};
        std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
        ASSERT_NE(chosen, nullptr);
        ASSERT_EQ(chooser.modelPrompts.size(), 2u);
        EXPECT_EQ(chooser.modelPrompts[1].items, QStringList({"RCC1A", "RCC2A"}));
        ASSERT_EQ(chosen->ClassName(), c.className);
        // Taken now, because the machine is moved away two statements later and `chosen` is empty
        // from then on.
        const std::vector<QByteArray> programs = programClassesOf(*chosen);

        tMachine machine;
        machine.SetEcr(std::move(chosen));
        const std::unique_ptr<tMachine> back = CloneAs(&machine);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->Ecr(), nullptr);
        EXPECT_EQ(back->Ecr()->ClassName(), c.className);
        EXPECT_EQ(programClassesOf(*back->Ecr()), programs);
    }
    // Cancelling the ROM version leaves no model.
    FakeChooser chooser;
    // The model is answered and the ROM prompt cancelled. SelectModel() must then give nothing,
    // not the bare model already picked.
    const auto at = std::find(models.begin(), models.end(), &tEcrSharp410::StaticClass());
    chooser.modelAnswers = {int(at - models.begin()), std::nullopt};
    EXPECT_EQ(maker.SelectModel(1), nullptr);
}

// A stored machine of the bare class has no ROM to tell its programs by; reading it back turns it
// into the RCC1A class of the same model, with that class's programs.
TEST(tEcrSharp410, AStoredBareModelReadsBackAsItsRcc1A)
{
    registerSharp410Classes();
    registerMachineClasses();
    for (const auto& [bare, rom] : {std::pair{&tEcrSharp410::StaticClass(), "tEcrSharp4101A"},
                                    std::pair{&tEcrSharp420::StaticClass(), "tEcrSharp4201A"}}) {
        tMachine machine;
        machine.SetEcr(tEcr::CreateModel(*bare));
        const std::unique_ptr<tMachine> back = CloneAs(&machine);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->Ecr(), nullptr);
        EXPECT_EQ(back->Ecr()->ClassName(), rom);
        EXPECT_FALSE(programClassesOf(*back->Ecr()).empty());
    }
}
