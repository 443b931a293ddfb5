#include "tests/models/sharp750/machine_750.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "models/sharp750/export_maps.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/srv_table.h"
#include "platform/db/table_def.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::vector<QByteArray> classNamesOf(const tEcr& ecr)
{
    std::vector<QByteArray> names;
    for (qint32 i = 1; i <= ecr.PrgCount(); ++i)
        names.push_back(ecr.Prg(i)->ClassName());
    return names;
}

} // namespace

TEST(tEcrSharp750, TheSharpModelListOffersIt)
{
    registerSharp750Classes();
    registerSharp750Classes(); // a second call does nothing
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    EXPECT_NE(std::find(models.begin(), models.end(), &tEcrSharp750::StaticClass()), models.end());

    const tEcrSharp750 model;
    EXPECT_EQ(model.SubModelLevel(), ModelChooser::Level::RomVersion);
    EXPECT_EQ(model.GetSubModels(),
              (std::vector<const TClass*>{&tEcrSharp750RAC1A::StaticClass(), &tEcrSharp750RAC1B::StaticClass()}));
    EXPECT_EQ(model.BlkMaxBytes(), 244);
    EXPECT_EQ(model.RomName(), QStringLiteral("ROM UNDEFINED"));
}

TEST(tEcrSharp750, RomVersionsStateTheirConstants)
{
    registerSharp750Classes();
    for (const TClass* cls : {&tEcrSharp750RAC1A::StaticClass(), &tEcrSharp750RAC1B::StaticClass()}) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*cls);
        const auto& model = static_cast<const tEcrSharp750&>(*ecr);
        EXPECT_EQ(model.ModelName(), QStringLiteral("750"));
        EXPECT_EQ(model.MfgName(), QStringLiteral("Sharp"));
        EXPECT_EQ(model.BlkMaxBytes(), 392);
        EXPECT_EQ(model.PtrnStrLen(), 12);
        EXPECT_EQ(model.RamFlByteSz(), 2);
        EXPECT_EQ(model.GetNumOfHeaderBytes(), 120);
        EXPECT_EQ(model.RAMFileExtraBytes(), 0);
        EXPECT_EQ(model.GetFileAllocPrgName(), QByteArrayLiteral("tEcrPrgSharp750FileAlloc"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::Srv), QByteArrayLiteral("tEcrPrgSharp750Srv"));
        EXPECT_EQ(model.GetProgramClass(SharpProgram::ZCounts), QByteArrayLiteral("tEcrPrgSharp750ZCounts"));
        EXPECT_TRUE(model.BlankFractionalQuantityIsSet());
        EXPECT_FALSE(model.SubModelLevel().has_value()) << "a ROM version is its own choice";
        QObject owner;
        QObject* link = model.CreateCommDm(&owner);
        EXPECT_NE(qobject_cast<TdmCommSharp*>(link), nullptr);
        EXPECT_EQ(link->parent(), &owner);
    }
}

TEST(tEcrSharp750, ListsItsProgramsInTheRomsOrder)
{
    registerSharp750Classes();
    const auto rac1a = tEcr::CreateModel<tEcrSharp750RAC1A>();
    const auto rac1b = tEcr::CreateModel<tEcrSharp750RAC1B>();
    EXPECT_EQ(rac1a->RomName(), QStringLiteral("RAC1A"));
    EXPECT_EQ(rac1b->RomName(), QStringLiteral("RAC1B"));
    EXPECT_EQ(sharp750::ProgramClassNames(sharp750::Rom::RAC1A).size(), 42u);
    EXPECT_EQ(sharp750::ProgramClassNames(sharp750::Rom::RAC1B).size(), 41u);

    // The tables built so far, in list order; the rest of the list comes with their classes.
    const std::vector<QByteArray> built{
        "tEcrPrgSharp750AutoKey",      "tEcrPrgSharp750CondTbl",      "tEcrPrgSharp750CurrencyTxt",
        "tEcrPrgSharp750DateTime",
        "tEcrPrgSharp750Dept",         "tEcrPrgSharp750DeptAppend",   "tEcrPrgSharp750DeptCO",
        "tEcrPrgSharp750DeptGrp",      "tEcrPrgSharp750DirectKey",
        "tEcrPrgSharp750Employee",     "tEcrPrgSharp750FileAlloc",
        "tEcrPrgSharp750FuncKeys",
        "tEcrPrgSharp750FunctionText", "tEcrPrgSharp750GLUCode",      "tEcrPrgSharp750GTCnsldt",
        "tEcrPrgSharp750GTCurnt",      "tEcrPrgSharp750Ingrdnt",      "tEcrPrgSharp750InlinePreset",
        "tEcrPrgSharp750JobLocTbl",
        "tEcrPrgSharp750Keyboard",
        "tEcrPrgSharp750LnkPLUTbl",    "tEcrPrgSharp750LogoText",     "tEcrPrgSharp750Mngr",
        "tEcrPrgSharp750MixandMtchTbl", "tEcrPrgSharp750PLU002",      "tEcrPrgSharp750PluAppend",
        "tEcrPrgSharp750PluCO",        "tEcrPrgSharp750PLUGrp",       "tEcrPrgSharp750PLUHourlyGrp",
        "tEcrPrgSharp750PLUMenu",      "tEcrPrgSharp750PLUSale",      "tEcrPrgSharp750Preset",       "tEcrPrgSharp750Prntr",
        "tEcrPrgSharp750RecipeTbl",    "tEcrPrgSharp750ScaleTbl",
        "tEcrPrgSharp750Server",       "tEcrPrgSharp750ServerAppend",
        "tEcrPrgSharp750SetPLUtbl",    "tEcrPrgSharp750Srv",          "tEcrPrgSharp750Ssp",
        "tEcrPrgSharp750TaxTbl",       "tEcrPrgSharp750ZCounts",
    };
    EXPECT_EQ(classNamesOf(*rac1a), built);
    std::vector<QByteArray> builtB = built;
    std::erase(builtB, QByteArrayLiteral("tEcrPrgSharp750ServerAppend"));
    EXPECT_EQ(classNamesOf(*rac1b), builtB);
    const auto& b = sharp750::ProgramClassNames(sharp750::Rom::RAC1B);
    EXPECT_EQ(std::find(b.begin(), b.end(), "tEcrPrgSharp750ServerAppend"), b.end());
    const auto& reports = sharp750::ReportClassNames(sharp750::Rom::RAC1B);
    EXPECT_LT(std::find(reports.begin(), reports.end(), "tEcrRptSharp750Trans"),
              std::find(reports.begin(), reports.end(), "tEcrRptSharp750TLog"));
}

TEST(tEcrSharp750, ProgramsFindTheirSiblingsByClassName)
{
    registerSharp750Classes();
    const auto ecr = tEcr::CreateModel<tEcrSharp750RAC1A>();
    for (const char* name : {"tEcrPrgSharp750ZCounts", "tEcrPrgSharp750Srv", "tEcrPrgSharp750GTCurnt",
                             "tEcrPrgSharp750GTCnsldt", "tEcrPrgSharp750InlinePreset"})
        EXPECT_NE(ecr->FindPrgByClass(name), nullptr) << name;
}

TEST(Sharp750ExportMaps, AnswerTheFamilysTablesAndCodes)
{
    registerSharp750Classes();
    EXPECT_EQ(tEcr::CreateModel<tEcrSharp750RAC1B>()->GetPLUPrgFields().prgClass, QStringLiteral("tEcrPrgSharp750PLU002"));
    const auto plain = tEcr::CreateModel<tEcrSharp750>();
    const PLUPrgFields plu = plain->GetPLUPrgFields();
    EXPECT_EQ(plu.prgClass, QStringLiteral("tEcrPrgSharp750PLU"));
    EXPECT_EQ(plu.priceFields.size(), 5);
    EXPECT_EQ(plu.fieldCount, 6);
    EXPECT_EQ(plu.scaleField, QStringLiteral("Scale"));
    const FnclRptFields fncl = plain->GetFnclRptFields();
    EXPECT_TRUE(fncl.coded);
    EXPECT_EQ(fncl.pairCount, 119);
    ASSERT_EQ(fncl.fields.size(), 2 + 2 * 119);
    EXPECT_EQ(fncl.fields.mid(0, 4), (QStringList{"Label", "Amount", QString::number(0x1201), "(-)1"}));
    EXPECT_TRUE(plain->GetPLURpt2AFields().rptClass.isEmpty());
    EXPECT_TRUE(plain->GetUPCPrgFields().prgClass.isEmpty());
    const auto& codes = sharp750::FinancialCodes();
    ASSERT_EQ(codes.size(), 119u);
    EXPECT_EQ(codes[19].code, 0x2001);
    EXPECT_STREQ(codes[19].label, "TAXABLE1 ST");
    EXPECT_STREQ(codes[118].label, "CASH TIP");
    // A code listed twice is labelled by its first entry.
    EXPECT_EQ(sharp750::FinancialLabel(0xE000), QStringLiteral("GRATUITY"));
    EXPECT_EQ(sharp750::FinancialLabel(0x9208), QStringLiteral("REFUND CHARGE8"));
}

TEST(tEcrPrgSharp750Srv, DescribesEveryOptionOnce)
{
    registerSharp750Classes();
    tEcrPrgSharp750Srv srv;
    const db::TableDef& def = srv.tableDef();
    EXPECT_EQ(def.fields.size(), 141u + 1u) << "the options and the register's record";
    for (const tEcrPrgSharp750Srv::FormEntry& entry : tEcrPrgSharp750Srv::FormEntries())
        EXPECT_NE(def.field(QString::fromLatin1(entry.field)), nullptr) << entry.field;
}
