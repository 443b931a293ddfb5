// The 700 model: its two ROMs' program lists on the 600's tables, the 600's reports and field
// maps, and a stored machine whose lists changed.
#include "models/sharp700/tecr_sharp700.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/export_maps.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/containers.h"
#include "core/storage/object_stream.h"
#include "models/sharp600/tecr_sharp600.h"
#include "models/sharp700/plu_tables.h"
#include "models/sharp700/sharp700_classes.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/models/model_lists.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using modeltest::programClassesOf;
using modeltest::reportClassesOf;
using sharp700::Rom;


// The RAS1F is checked in full, the RAV3B mainly where it differs: it has server and department
// classes of its own.
TEST(tEcrSharp700, StatesTheModelsConstants)
{
    // Done first in each test here, so that none depends on another having run before it.
    registerSharp700Classes();
    const auto model = tEcr::CreateModel<tEcrSharp700_1F>();
    EXPECT_EQ(model->ModelName(), QStringLiteral("700"));
    EXPECT_EQ(model->RomName(), QStringLiteral("RAS1F"));
    EXPECT_EQ(model->BlkMaxBytes(), 992);
    EXPECT_EQ(model->PtrnStrLen(), 20);
    EXPECT_EQ(model->RamFlByteSz(), 4);
    EXPECT_EQ(model->RAMFileExtraBytes(), 2);
    EXPECT_EQ(model->GetNumOfHeaderBytes(), 184);
    EXPECT_EQ(model->GetFileAllocPrgName(), QByteArrayLiteral("tEcrPrgSharp600FileAlloc"));
    EXPECT_EQ(model->GetProgramClass(SharpProgram::Srv), QByteArrayLiteral("tEcrPrgSharp600Srv"));
    EXPECT_EQ(model->GetProgramClass(SharpProgram::ZCounts), QByteArrayLiteral("tEcrPrgSharp600ZCounts"));
    QObject owner;
    // qobject_cast gives null for an object of another type, so this checks the kind of link and
    // not just that one was made.
    EXPECT_NE(qobject_cast<TdmCommSharp*>(model->CreateCommDm(&owner)), nullptr);
    EXPECT_EQ(tEcr::CreateModel<tEcrSharp700>()->RomName(), QStringLiteral("RAS1F"));

    const auto rav3b = tEcr::CreateModel<tEcrSharp700_3B>();
    EXPECT_EQ(rav3b->ModelName(), QStringLiteral("700"));
    EXPECT_EQ(rav3b->RomName(), QStringLiteral("RAV3B"));
    EXPECT_EQ(rav3b->GetProgramClass(SharpProgram::Srv), QByteArrayLiteral("tEcrPrgSharp600Srv3B"));
    EXPECT_EQ(rav3b->GetProgramClass(SharpProgram::Dept), QByteArrayLiteral("tEcrPrgSharp600Dept3B"));
    EXPECT_EQ(rav3b->GetInLineFields().inLine, QStringLiteral("InLineSystem"));
}

TEST(tEcrSharp700, EachRomListsItsProgramsOnTheSixHundredsTablesAndItsOwnKeyboard)
{
    registerSharp700Classes();
    const auto ras1f = tEcr::CreateModel<tEcrSharp700_1F>();
    // The names come in list order and are indexed from 0, while Prg() counts from 1: programs[9]
    // is Prg(10), and Prg(48) is the last of the 48.
    const std::vector<QByteArray> programs = programClassesOf(*ras1f);
    ASSERT_EQ(programs.size(), 48u) << "every class of the list is built";
    EXPECT_EQ(programs, sharp700::ProgramClassNames(Rom::RAS1F));
    EXPECT_EQ(ras1f->Prg(1)->PrgName(), QStringLiteral("File Allocations"));
    EXPECT_EQ(ras1f->Prg(48)->PrgName(), QStringLiteral("Z Counters"));
    EXPECT_EQ(programs[9], "tEcrPrgSharp600CustomerMaintDL");
    EXPECT_EQ(programs[21], "tEcrPrgSharp600GraphicLogo1");
    EXPECT_EQ(programs[22], "tEcrPrgSharp600GraphicLogo2");
    EXPECT_EQ(programs[27], "tEcrPrgSharp700Keyboard");
    EXPECT_EQ(programClassesOf(*tEcr::CreateModel<tEcrSharp700>()), programs) << "a bare 700 is the RAS1F";

    const auto rav3b = tEcr::CreateModel<tEcrSharp700_3B>();
    const std::vector<QByteArray> programs3B = programClassesOf(*rav3b);
    // Two fewer than the RAS1F, which are the two graphic logos. The customer maintenance program
    // is kept but moves from index 9 to index 6.
    ASSERT_EQ(programs3B.size(), 46u);
    EXPECT_EQ(programs3B, sharp700::ProgramClassNames(Rom::RAV3B));
    EXPECT_EQ(programs3B[6], "tEcrPrgSharp600CustomerMaintDL") << "seventh, before the combo meals";
    EXPECT_EQ(programs3B[7], "tEcrPrgSharp600ComboMealTbl");
    // The plain department and server classes are missing because the 3B classes take their
    // places; the keyboard is the 700's and not the 600's.
    for (const char* gone : {"tEcrPrgSharp600GraphicLogo1", "tEcrPrgSharp600GraphicLogo2",
                             "tEcrPrgSharp600Dept", "tEcrPrgSharp600Srv", "tEcrPrgSharp600Keyboard"})
        EXPECT_EQ(std::count(programs3B.begin(), programs3B.end(), QByteArray(gone)), 0) << gone;
    EXPECT_EQ(std::count(programs3B.begin(), programs3B.end(), QByteArray("tEcrPrgSharp600Dept3B")), 1);
    EXPECT_EQ(std::count(programs3B.begin(), programs3B.end(), QByteArray("tEcrPrgSharp600Srv3B")), 1);
    EXPECT_EQ(std::count(programs3B.begin(), programs3B.end(), QByteArray("tEcrPrgSharp700Keyboard")), 1);
    // Apart from those, the RAV3B keeps the RAS1F's order.
    std::vector<QByteArray> rest1F = programs;
    std::erase(rest1F, QByteArray("tEcrPrgSharp600GraphicLogo1"));
    std::erase(rest1F, QByteArray("tEcrPrgSharp600GraphicLogo2"));
    std::erase(rest1F, QByteArray("tEcrPrgSharp600CustomerMaintDL"));
    std::vector<QByteArray> rest3B = programs3B;
    std::erase(rest3B, QByteArray("tEcrPrgSharp600CustomerMaintDL"));
    // Replaced in place and not erased, so the comparison also checks that the 3B classes stand
    // where the plain ones stand in the RAS1F.
    std::replace(rest3B.begin(), rest3B.end(), QByteArray("tEcrPrgSharp600Dept3B"),
                 QByteArray("tEcrPrgSharp600Dept"));
    std::replace(rest3B.begin(), rest3B.end(), QByteArray("tEcrPrgSharp600Srv3B"),
                 QByteArray("tEcrPrgSharp600Srv"));
    EXPECT_EQ(rest3B, rest1F);

    // Eighteen reports, the 600's, on every class.
    for (const tEcr* model : {static_cast<const tEcr*>(ras1f.get()), static_cast<const tEcr*>(rav3b.get())}) {
        const std::vector<QByteArray> reports = reportClassesOf(*model);
        ASSERT_EQ(reports.size(), 18u);
        EXPECT_EQ(reports, sharp600::ReportClassNames());
        EXPECT_EQ(model->Rpt(1)->RptName(), QStringLiteral("Customer Sales 1"));
        EXPECT_EQ(model->Rpt(18)->RptName(), QStringLiteral("Server"));
    }
}

// Walks the choice a user makes, model first and then ROM, and takes each chosen model through a
// stored machine and back.
TEST(tEcrSharp700, TheModelListOffersBothRomsAndTheChosenMachineReadsBack)
{
    registerSharp700Classes();
    registerMachineClasses();
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    // The position is searched for, so the test does not depend on where the 700 stands among the
    // models.
    const auto at = std::find(models.begin(), models.end(), &tEcrSharp700::StaticClass());
    ASSERT_NE(at, models.end());
    const struct
    {
        // The answer to the second question, an index into "RAS1F", "RAV3B". Answer 1 must
        // therefore give tEcrSharp700_3B with its 46 programs.
        int rom;
        const char* className;
        std::size_t programs;
    } cases[] = {{0, "tEcrSharp700_1F", 48}, {1, "tEcrSharp700_3B", 46}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        FakeChooser chooser;
        // The answers are set before SelectModel asks, in the order of the questions. The two
        // prompts recorded below show that both were put.
        chooser.modelAnswers = {int(at - models.begin()), c.rom};
        std::unique_ptr<tEcr> chosen = maker.SelectModel(1);
        ASSERT_NE(chosen, nullptr);
        ASSERT_EQ(chooser.modelPrompts.size(), 2u);
        EXPECT_EQ(chooser.modelPrompts[1].items, QStringList({"RAS1F", "RAV3B"}));
        ASSERT_EQ(chosen->ClassName(), c.className);
        // The cast puts the unsigned count of the table into the signed type PrgCount is compared
        // in.
        EXPECT_EQ(chosen->PrgCount(), qint32(c.programs));
        EXPECT_EQ(chosen->RptCount(), 18);

        tMachine machine;
        // The machine takes over the model and `chosen` is empty afterwards, so the checks on it
        // stand above this line.
        machine.SetEcr(std::move(chosen));
        const std::unique_ptr<tMachine> back = CloneAs(&machine);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->Ecr(), nullptr);
        EXPECT_EQ(back->Ecr()->ClassName(), c.className);
        EXPECT_EQ(back->Ecr()->PrgCount(), qint32(c.programs));
    }
}

// The list is made wrong in both directions, a program too many and a report too few, so reading
// back must both drop and add entries.
TEST(tEcrSharp700, AStoredListWhoseCountChangedReadsBackAsTheFreshList)
{
    registerSharp700Classes();
    registerMachineClasses();
    auto ecr = tEcr::CreateModel<tEcrSharp700_1F>();
    // Marks one program that the fresh list also has. If reading back simply put a new list in
    // place, this program set would be lost and the last check would fail.
    ecr->FindPrgByClass("tEcrPrgSharp700Keyboard")->SetPrgId(QStringLiteral("Store1"));
    // An older list: one program more than the 700 lists now, one report fewer.
    ecr->AddPrg(std::make_unique<tEcrPrgSharp700PLUMenu>());
    // Reports count from 1, so the count itself is the number of the last one: report 18 goes and
    // 17 remain.
    ecr->Rpts()->Delete(ecr->RptCount());
    // Makes sure that the stored lists really differ from the fresh ones, 49 programs against 48
    // and 17 reports against 18; otherwise the comparison would prove nothing.
    ASSERT_EQ(ecr->PrgCount(), 49);
    ASSERT_EQ(ecr->RptCount(), 17);

    tMachine machine;
    machine.SetEcr(std::move(ecr));
    const std::unique_ptr<tMachine> back = CloneAs(&machine);
    ASSERT_NE(back, nullptr);
    // Refers into `back`, which has to stay alive as long as `read` is used.
    const tEcr& read = *back->Ecr();
    EXPECT_EQ(programClassesOf(read), sharp700::ProgramClassNames(Rom::RAS1F));
    EXPECT_EQ(reportClassesOf(read), sharp600::ReportClassNames());
    EXPECT_EQ(read.FindPrgByClass("tEcrPrgSharp700Keyboard")->PrgId(), QStringLiteral("Store1"))
        << "a program of a kept class keeps its program set";
}

TEST(tEcrSharp700, FieldMapsNameTheSixHundredsTablesAndKeepTheFinancialTableAsGiven)
{
    registerSharp700Classes();
    const auto model = tEcr::CreateModel<tEcrSharp700_1F>();
    const FnclRptFields financial = model->GetFnclRptFields();
    EXPECT_EQ(financial.rptClass, QStringLiteral("tEcrRptSharp600Trans"));
    EXPECT_TRUE(financial.coded);
    EXPECT_EQ(financial.pairCount, 167);
    // The list is flat: the two headings "Label" and "Amount", then a code and its text for each
    // of the 167 pairs, 336 entries in all.
    ASSERT_EQ(financial.fields.size(), 2 + 2 * 167);
    EXPECT_EQ(financial.fields.mid(0, 4), QStringList({"Label", "Amount", "1", "Current GT 1"}));
    // 57344 twice: "GRATUITY", and last "CASH+CHECK IN DRAWER"; "CHECK2" without its blank.
    EXPECT_EQ(financial.fields.count(QStringLiteral("57344")), 2);
    // indexOf finds the first 57344, and the entry after a code is its text. The second 57344 is
    // checked below at the end of the list.
    EXPECT_EQ(financial.fields.at(financial.fields.indexOf(QStringLiteral("57344")) + 1),
              QStringLiteral("GRATUITY"));
    // The last three pairs: 336 entries less 6 gives 330 as the start, which puts the second 57344
    // at index 334 and its text at 335.
    EXPECT_EQ(financial.fields.mid(330, 6),
              QStringList({"32772", "CHECK 4", "32773", "CHECK 5", "57344", "CASH+CHECK IN DRAWER"}));
    EXPECT_TRUE(financial.fields.contains(QStringLiteral("CHECK2")));

    const PLUPrgFields plu = model->GetPLUPrgFields();
    EXPECT_EQ(plu.prgClass, QStringLiteral("tEcrPrgSharp600PLU"));
    EXPECT_EQ(plu.keyField, QStringLiteral("PLU Num"));
    EXPECT_EQ(plu.priceFields,
              QStringList({"Price 1", "Price 2", "Price 3", "Price 4", "Price 5", "Price 6"}));
    EXPECT_EQ(plu.fieldCount, 13);
    EXPECT_EQ(model->GetPLURptFields().rptClass, QStringLiteral("tEcrRptSharp600Plu"));
    EXPECT_EQ(model->GetGroupPrgFields().prgClass, QStringLiteral("tEcrPrgSharp600Dept"));
    // The group map follows the ROM's own department class, so the RAV3B names Dept3B where the
    // RAS1F names the plain one.
    EXPECT_EQ(tEcr::CreateModel<tEcrSharp700_3B>()->GetGroupPrgFields().prgClass,
              QStringLiteral("tEcrPrgSharp600Dept3B"));
    EXPECT_EQ(model->GetGroupRptFields().rptClass, QStringLiteral("tEcrRptSharp600Dept"));
}
