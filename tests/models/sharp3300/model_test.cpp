/*
 * Pins down the fixed facts of the 3300 family: the ROM versions it offers, its constants, its
 * ordered program and report lists, and the field maps for exports. A model is described by a
 * TClass, CreateModel turns that into a machine, and the machine's programs are then found by
 * class name. The first four tests register the classes before they ask for models, and the calls
 * may repeat because the tests can share one process. Order counts as much as content here, since
 * a version is chosen by its index and the lists are compared by position.
 */
#include "models/sharp3300/tecr_sharp3300.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/tecr_prg.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/models/model_lists.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using modeltest::expectListsComplete;
using modeltest::programClassesOf;

TEST(tEcrSharp3300, TheSharpModelListOffersItWithItsRomVersions)
{
    registerSharp3300Classes();
    registerSharp3300Classes(); // a second call does nothing
    const tEcrSharp maker;
    // The list holds class descriptors, not objects, so the search compares the address of the one
    // StaticClass of the 3300.
    const std::vector<const TClass*> models = maker.GetSubModels();
    EXPECT_NE(std::find(models.begin(), models.end(), &tEcrSharp3300::StaticClass()), models.end());

    // The family class itself is the step between maker and ROM version: it still asks for a
    // RomVersion choice and has a placeholder ROM name, where a concrete version below has no
    // further level.
    const tEcrSharp3300 model;
    EXPECT_EQ(model.SubModelLevel(), ModelChooser::Level::RomVersion);
    // The order is part of the contract: the choosing test below answers 2 and must get Ver.2.A.
    EXPECT_EQ(model.GetSubModels(),
              (std::vector<const TClass*>{&tEcrSharp33001E::StaticClass(), &tEcrSharp33001F::StaticClass(),
                                          &tEcrSharp33002A::StaticClass()}));
    EXPECT_EQ(model.RomName(), QStringLiteral("ROM UNDEFINED"));
    EXPECT_FALSE(model.SendChain());
}

TEST(tEcrSharp3300, RomVersionsStateTheModelsConstants)
{
    registerSharp3300Classes();
    const std::pair<const TClass*, const char*> roms[] = {
        {&tEcrSharp33001E::StaticClass(), "Ver.1.E"},
        {&tEcrSharp33001F::StaticClass(), "Ver.1.F"},
        {&tEcrSharp33002A::StaticClass(), "Ver.2.A"},
    };
    // All three versions must give the same values apart from RomName. The default ROM id is "2A"
    // even for Ver.1.E and Ver.1.F, so it belongs to the family and not to the version created.
    for (const auto& [cls, romName] : roms) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*cls);
        // The cast down holds because the three classes in the table are versions of
        // tEcrSharp3300; a row for another family would break it.
        const auto& model = static_cast<const tEcrSharp3300&>(*ecr);
        EXPECT_EQ(model.RomName(), QString::fromLatin1(romName));
        EXPECT_EQ(model.ModelName(), QStringLiteral("3300"));
        EXPECT_EQ(model.MfgName(), QStringLiteral("Sharp"));
        EXPECT_EQ(model.GetDefaultRomId(), QStringLiteral("2A"));
        EXPECT_EQ(model.BlkMaxBytes(), 992);
        EXPECT_EQ(model.PtrnStrLen(), 20);
        EXPECT_EQ(model.RamFlByteSz(), 4);
        EXPECT_EQ(model.RAMFileExtraBytes(), 2);
        EXPECT_EQ(model.GetNumOfHeaderBytes(), 184);
        EXPECT_EQ(model.GetFileAllocPrgName(), QByteArrayLiteral("tEcrPrgSharp3300FileAlloc"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::Srv), QByteArrayLiteral("tEcrPrgSharp3300Srv"));
        // The family mixes its own classes with those of the 750: ZCounts and Server resolve to
        // 750 names, while Srv, Plu and Employee have 3300 classes.
        EXPECT_EQ(model.GetProgramClass(SharpProgram::ZCounts), QByteArrayLiteral("tEcrPrgSharp750ZCounts"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::Plu), QByteArrayLiteral("tEcrPrgSharp3300PLU"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::Employee), QByteArrayLiteral("tEcrPrgSharp3300Employee"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::Server), QByteArrayLiteral("tEcrPrgSharp750Server"));
        EXPECT_FALSE(model.BlankFractionalQuantityIsSet());
        EXPECT_FALSE(model.SubModelLevel().has_value()) << "a ROM version is its own choice";
        // Declared before the link so that it outlives it: the link becomes its child, and Qt
        // deletes it with the owner at the end of each pass.
        QObject owner;
        QObject* link = model.CreateCommDm(&owner);
        EXPECT_NE(qobject_cast<TdmCommSharp*>(link), nullptr);
        EXPECT_EQ(link->parent(), &owner);
    }
}

TEST(tEcrSharp3300, EachRomListsItsProgramsAndReportsOnceInOrder)
{
    registerSharp3300Classes();
    using sharp3300::Rom;
    // The sizes tie the lists together: 41 programs plus the three of Ver.2.A give 44, and 17
    // reports plus one give 18.
    EXPECT_EQ(sharp3300::ProgramClassNames(Rom::Ver1E).size(), 41u);
    EXPECT_EQ(sharp3300::ProgramClassNames(Rom::Ver1F), sharp3300::ProgramClassNames(Rom::Ver1E));
    EXPECT_EQ(sharp3300::ProgramClassNames(Rom::Ver2A).size(), 44u);
    EXPECT_EQ(sharp3300::ReportClassNames(Rom::Ver1E).size(), 17u);
    EXPECT_EQ(sharp3300::ReportClassNames(Rom::Ver2A).size(), 18u);

    // Ver.2.A adds its three programs and its report in their places.
    const std::vector<QByteArray>& v2a = sharp3300::ProgramClassNames(Rom::Ver2A);
    // The indexes count from zero in the Ver.2.A list, with earlier additions included: the 29
    // entries before PluCO already contain DeptCO. Adding or moving a program near the front
    // shifts the later numbers.
    EXPECT_EQ(v2a[8], "tEcrPrgSharp3300DeptCO");
    EXPECT_EQ(v2a[29], "tEcrPrgSharp3300PluCO");
    EXPECT_EQ(v2a[38], "tEcrPrgSharp3300SecretCode");
    EXPECT_EQ(sharp3300::ReportClassNames(Rom::Ver2A)[13], "tEcrRptSharp3300PluByDept");
    const std::vector<QByteArray>& v1e = sharp3300::ProgramClassNames(Rom::Ver1E);
    EXPECT_EQ(std::count(v1e.begin(), v1e.end(), QByteArray("tEcrPrgSharp3300SecretCode")), 0);

    // A machine holds every class of its lists, each object once, owned by it.
    const auto ecr = tEcr::CreateModel<tEcrSharp33002A>();
    expectListsComplete(*ecr, v2a, sharp3300::ReportClassNames(Rom::Ver2A));
    // A program class taken from the 750 must still belong to this machine.
    EXPECT_EQ(ecr->FindPrgByClass("tEcrPrgSharp750ZCounts")->Owner(), ecr.get());
    // The temporary machine lives until the end of the full expression, so it is still there while
    // its lists are checked.
    expectListsComplete(*tEcr::CreateModel<tEcrSharp33001E>(), v1e, sharp3300::ReportClassNames(Rom::Ver1E));
    expectListsComplete(*tEcr::CreateModel<tEcrSharp33001F>(), sharp3300::ProgramClassNames(Rom::Ver1F),
                        sharp3300::ReportClassNames(Rom::Ver1F));
}

TEST(tEcrSharp3300, ChoosingAVersionGivesItsMachineWhichIsStoredAndReadBack)
{
    registerSharp3300Classes();
    registerMachineClasses();
    FakeChooser chooser;
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    const auto at = std::find(models.begin(), models.end(), &tEcrSharp3300::StaticClass());
    ASSERT_NE(at, models.end());
    // One answer for each prompt, in order: the 3300's place in the maker's list, looked up
    // because that list can hold other models, then index 2 of the versions, which is Ver.2.A.
    chooser.modelAnswers = {int(at - models.begin()), 2};
    std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chooser.modelPrompts.size(), 2u);
    EXPECT_EQ(chooser.modelPrompts[1].level, ModelChooser::Level::RomVersion);
    EXPECT_EQ(chooser.modelPrompts[1].items, QStringList({"Ver.1.E", "Ver.1.F", "Ver.2.A"}));
    ASSERT_EQ(chosen->ClassName(), "tEcrSharp33002A");
    // An id set by the test shows that the state of a program survives the storing, not just its
    // class.
    chosen->FindPrgByClass("tEcrPrgSharp3300FileAlloc")->SetPrgId(QStringLiteral("Store7"));

    // Taken before the move below, after which chosen is empty and the machine owns the model.
    const std::vector<QByteArray> programs = programClassesOf(*chosen);
    const qint32 reports = chosen->RptCount();

    tMachine machine;
    machine.SetEcr(std::move(chosen));
    const std::unique_ptr<tMachine> stored = CloneAs(&machine);
    ASSERT_NE(stored, nullptr);
    // This pointer belongs to the stored machine, which has to stay alive for the checks that
    // follow.
    const tEcr* back = stored->Ecr();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ClassName(), "tEcrSharp33002A");
    EXPECT_EQ(programClassesOf(*back), programs);
    EXPECT_EQ(back->RptCount(), reports);
    EXPECT_EQ(back->FindPrgByClass("tEcrPrgSharp3300FileAlloc")->GetPrgId(), QStringLiteral("Store7"));
}

TEST(Sharp3300ExportMaps, NameTheFamilysTablesAndKeepEveryFinancialPair)
{
    const tEcrSharp3300 model;
    const PLUPrgFields plu = model.GetPLUPrgFields();
    EXPECT_EQ(plu.prgClass, QStringLiteral("tEcrPrgSharp3300PLU"));
    EXPECT_EQ(plu.priceFields, QStringList({"Price 1", "Price 2", "Price 3", "Price 4", "Price 5"}));
    EXPECT_EQ(plu.fieldCount, 6);
    EXPECT_TRUE(plu.modifiedField.isEmpty());
    EXPECT_TRUE(plu.addedField.isEmpty());
    EXPECT_EQ(model.GetPLURptFields().keyField, QStringLiteral("PLU Num"));
    EXPECT_EQ(model.GetGroupPrgFields().prgClass, QStringLiteral("tEcrPrgSharp3300Dept"));
    EXPECT_EQ(model.GetGroupRptFields().rptClass, QStringLiteral("tEcrRptSharp3300Dept"));
    EXPECT_EQ(model.GetEmplPrgFields().locationFields.size(), 7);
    EXPECT_EQ(model.GetEmplRptFields().rptClass, QStringLiteral("tEcrRptSharp3300EmplTim"));

    const FnclRptFields fncl = model.GetFnclRptFields();
    EXPECT_EQ(fncl.rptClass, QStringLiteral("tEcrRptSharp3300Trans"));
    EXPECT_TRUE(fncl.coded);
    EXPECT_EQ(fncl.pairCount, 142);
    // Two leading entries, the column names Label and Amount, then a code and its label for each
    // of the 142 pairs: 2 + 2 * 142 = 286 strings.
    ASSERT_EQ(fncl.fields.size(), 2 + 2 * 142);
    EXPECT_EQ(fncl.fields.mid(0, 4), QStringList({"Label", "Amount", "4609", "(-)1"}));
    // The combo totals follow NET2; the seven repeated codes close the map with their second labels.
    const qsizetype combo1 = fncl.fields.indexOf(QStringLiteral("39681"));
    EXPECT_EQ(fncl.fields.at(combo1 - 2), QStringLiteral("12290"));
    EXPECT_EQ(fncl.fields.at(combo1 + 1), QStringLiteral("COMBO1"));
    EXPECT_EQ(fncl.fields.at(combo1 + 39), QStringLiteral("COMBO20"));
    EXPECT_EQ(fncl.fields.mid(fncl.fields.size() - 2), QStringList({"53505", "CASH TIP"}));
    // indexOf finds the first occurrence, so GRATUITY must be the label of the first 57344 pair;
    // the count below then asks for the second pair with the same code.
    EXPECT_EQ(fncl.fields.indexOf(QStringLiteral("57344")) + 1, fncl.fields.indexOf(QStringLiteral("GRATUITY")));
    EXPECT_EQ(fncl.fields.count(QStringLiteral("57344")), 2);
}
