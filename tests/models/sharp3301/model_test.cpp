/*
 * Checks what the 3301 machine classes state about themselves, which program and report classes
 * each ROM lists, and how a user's choice of model ends in a machine that can be copied. Machines
 * come from tEcr::CreateModel after registerSharp3301Classes has run, and their lists are held
 * against the tables of sharp3301::ProgramClassNames and ReportClassNames. The choice runs through
 * a FakeChooser that answers prompts from a prepared list. The last two tests need no
 * registration, since they build models and a report directly and read only what these state.
 */
#include "models/sharp3301/tecr_sharp3301.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/tecr_prg.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_prg_sharp3301.h"
#include "models/sharp3301/tecr_rpt_sharp3301.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/models/model_lists.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using modeltest::expectListsComplete;
using modeltest::programClassesOf;

TEST(tEcrSharp3301, StatesTheModelsConstants)
{
    registerSharp3301Classes();
    registerSharp3301Classes(); // a second call does nothing
    // The bare model and both ROM subclasses go through the same checks, so a constant that one
    // subclass overrides by accident shows up here.
    for (const TClass* cls : {&tEcrSharp3301::StaticClass(), &tEcrSharp3301_1E::StaticClass(),
                              &tEcrSharp3301_2E::StaticClass()}) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*cls);
        const auto& model = static_cast<const tEcrSharp3301&>(*ecr);
        EXPECT_EQ(model.ModelName(), QStringLiteral("3301"));
        // The default ROM is a property of the model, not of the ROM chosen: the RBE2E class also
        // answers RBE1E.
        EXPECT_EQ(model.GetDefaultRomId(), QStringLiteral("RBE1E"));
        EXPECT_EQ(model.BlkMaxBytes(), 992);
        EXPECT_EQ(model.PtrnStrLen(), 20);
        EXPECT_EQ(model.RamFlByteSz(), 4);
        EXPECT_EQ(model.RAMFileExtraBytes(), 2);
        EXPECT_EQ(model.GetNumOfHeaderBytes(), 184);
        EXPECT_EQ(model.GetFileAllocPrgName(), QByteArrayLiteral("tEcrPrgSharp3301FileAlloc"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::Srv), QByteArrayLiteral("tEcrPrgSharp3301Srv"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::ZCounts), QByteArrayLiteral("tEcrPrgSharp3301ZCounts"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::Dept), QByteArrayLiteral("tEcrPrgSharp3301Dept"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::Server), QByteArrayLiteral("tEcrPrgSharp3301Server"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::FunctionText),
                  QByteArrayLiteral("tEcrPrgSharp3301FunctionText"));
        EXPECT_FALSE(model.SendChain());
        QObject owner;
        EXPECT_NE(qobject_cast<TdmCommSharp*>(model.CreateCommDm(&owner)), nullptr);
    }
    // The ROM name is where the three classes differ. The bare class has no ROM of its own,
    // although it lists the RBE1E's programs and reports.
    EXPECT_EQ(tEcrSharp3301().RomName(), QStringLiteral("ROM UNDEFINED"));
    EXPECT_EQ(tEcrSharp3301_1E().RomName(), QStringLiteral("RBE1E"));
    EXPECT_EQ(tEcrSharp3301_2E().RomName(), QStringLiteral("RBE2E"));
}

TEST(tEcrSharp3301, TheBareModelIsAnRbe1eMachineAndRbe2eSubstitutesFourClasses)
{
    registerSharp3301Classes();
    using sharp3301::Rom;
    const std::vector<QByteArray>& rbe1e = sharp3301::ProgramClassNames(Rom::RBE1E);
    const std::vector<QByteArray>& rbe2e = sharp3301::ProgramClassNames(Rom::RBE2E);
    // The sizes are asserted before anything is indexed: the loop below walks both program lists
    // by one index, and the later checks read places 23, 27, 12 and 13.
    ASSERT_EQ(rbe1e.size(), 44u);
    ASSERT_EQ(rbe2e.size(), 44u);
    ASSERT_EQ(sharp3301::ReportClassNames(Rom::RBE1E).size(), 18u);
    ASSERT_EQ(sharp3301::ReportClassNames(Rom::RBE2E).size(), 18u);
    std::vector<std::size_t> changed;
    for (std::size_t k = 0; k < rbe1e.size(); ++k)
        if (rbe1e[k] != rbe2e[k])
            changed.push_back(k);
    // The whole vector is compared, so a third difference between the program lists, or a swap at
    // another place, fails as well as a missing one.
    EXPECT_EQ(changed, (std::vector<std::size_t>{23, 27}));
    EXPECT_EQ(rbe2e[23], "tEcrPrgSharp3301LnkPLUTbl2E");
    EXPECT_EQ(rbe2e[27], "tEcrPrgSharp3301PLU2E");
    EXPECT_EQ(sharp3301::ReportClassNames(Rom::RBE2E)[12], "tEcrRptSharp3301Plu2E");
    EXPECT_EQ(sharp3301::ReportClassNames(Rom::RBE2E)[13], "tEcrRptSharp3301PluByDept2E");

    const auto bare = tEcr::CreateModel<tEcrSharp3301>();
    const auto rom1e = tEcr::CreateModel<tEcrSharp3301_1E>();
    expectListsComplete(*bare, rbe1e, sharp3301::ReportClassNames(Rom::RBE1E));
    expectListsComplete(*rom1e, rbe1e, sharp3301::ReportClassNames(Rom::RBE1E));
    expectListsComplete(*tEcr::CreateModel<tEcrSharp3301_2E>(), rbe2e,
                        sharp3301::ReportClassNames(Rom::RBE2E));
}

TEST(tEcrSharp3301, ChoosingTheModelOffersBothRomsAndTheMachineReadsBack)
{
    registerSharp3301Classes();
    registerMachineClasses();
    FakeChooser chooser;
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    // The model is found by the address of its class object, so the test holds wherever the maker
    // lists it. The assertion must come before the subtraction below, which needs a real position.
    const auto at = std::find(models.begin(), models.end(), &tEcrSharp3301::StaticClass());
    ASSERT_NE(at, models.end());
    // The first answer picks the 3301 among the maker's models. The second is an index from 0 into
    // the ROM prompt {"RBE1E", "RBE2E"}, so 1 means RBE2E.
    chooser.modelAnswers = {int(at - models.begin()), 1};
    std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chooser.modelPrompts.size(), 2u);
    EXPECT_EQ(chooser.modelPrompts[1].level, ModelChooser::Level::RomVersion);
    EXPECT_EQ(chooser.modelPrompts[1].items, QStringList({"RBE1E", "RBE2E"}));
    ASSERT_EQ(chosen->ClassName(), "tEcrSharp3301_2E");
    // Taken now because the machine takes ownership of the model below, which leaves chosen empty.
    const std::vector<QByteArray> programs = programClassesOf(*chosen);

    tMachine machine;
    machine.SetEcr(std::move(chosen));
    const std::unique_ptr<tMachine> back = CloneAs(&machine);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Ecr(), nullptr);
    // The copy has to carry the ROM subclass and not just the model: a bare tEcrSharp3301 would
    // bring the RBE1E's programs.
    EXPECT_EQ(back->Ecr()->ClassName(), "tEcrSharp3301_2E");
    EXPECT_EQ(programClassesOf(*back->Ecr()), programs);
}

TEST(tEcrSharp3301, FieldMapsNameThe3301Classes)
{
    const tEcrSharp3301 model;
    EXPECT_EQ(model.GetPLUPrgFields().prgClass, QStringLiteral("tEcrPrgSharp3301PLU"));
    EXPECT_EQ(model.GetPLUPrgFields().priceFields.size(), 5);
    EXPECT_EQ(model.GetPLURptFields().rptClass, QStringLiteral("tEcrRptSharp3301Plu"));
    EXPECT_EQ(model.GetPLURptFields().keyField, QStringLiteral("PLU NUM"));
    EXPECT_EQ(model.GetFnclRptFields().rptClass, QStringLiteral("tEcrRptSharp3301Trans"));
    EXPECT_EQ(model.GetFnclRptFields().pairCount, 142);
    EXPECT_EQ(model.GetGroupPrgFields().prgClass, QStringLiteral("tEcrPrgSharp3301Dept"));
    EXPECT_EQ(model.GetGroupRptFields().rptClass, QStringLiteral("tEcrRptSharp3301Dept"));
    EXPECT_EQ(model.GetEmplPrgFields().prgClass, QStringLiteral("tEcrPrgSharp3301Employee"));
    EXPECT_EQ(model.GetEmplRptFields().rptClass, QStringLiteral("tEcrRptSharp3301EmplTim"));
    // The RBE2E must redirect both PLU maps to its own classes. A map left at the base would name
    // tEcrPrgSharp3301PLU, which is not in this ROM's list.
    const tEcrSharp3301_2E rbe2e;
    EXPECT_EQ(rbe2e.GetPLUPrgFields().prgClass, QStringLiteral("tEcrPrgSharp3301PLU2E"));
    EXPECT_EQ(rbe2e.GetPLUPrgFields().priceFields.size(), 5) << "each price once";
    EXPECT_EQ(rbe2e.GetPLURptFields().rptClass, QStringLiteral("tEcrRptSharp3301Plu2E"));
    EXPECT_EQ(rbe2e.GetPLURptFields().keyField, QStringLiteral("PLU NUM"));
}

TEST(tEcrRptSharp3301, CountsTheBlockLengthItIsGiven)
{
    const tEcrRptSharp3301 report;
    // The length passed in is taken whole as record data: 60 / 20 gives 3 records.
    EXPECT_EQ(report.RecsInThisBlock(3 * 20, 20, 49), 3);
    // With 13 more, 73 is not a multiple of 20 (3 records and 13 left over), so the count throws
    // instead of rounding down. The base report class does not take the 13 off itself.
    EXPECT_THROW((void)report.RecsInThisBlock(13 + 3 * 20, 20, 49), ERecMismatch);
}
