/*
 * Checks what the 750 family says about itself: the classes it registers, the constants of each
 * ROM version, the program and report lists, the export maps and the option table. Each test
 * registers the classes first, because models are then created and compared through their TClass
 * entries. The plain model and its two ROM versions are asked the same kind of question, so that a
 * value a ROM version overrides shows up against the base. LoggedMessages serves the one test that
 * reads the log.
 */
#include "tests/models/sharp750/machine_750.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "models/sharp750/export_maps.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/srv_table.h"
#include "models/common/program_classes.h"
#include "models/sharp750/dept_table.h"
#include "platform/db/table_def.h"
#include "tests/models/model_lists.h"

#include <QObject>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using modeltest::expectListsComplete;

namespace {

// Collects what Qt logs while it lives.
class LoggedMessages
{
public:
    LoggedMessages()
    {
        // The lines are static and outlive an instance, so each new one starts by dropping what
        // the last one collected.
        s_lines.clear();
        // Qt holds one handler for the whole process. The one replaced is kept so that the
        // destructor can put it back.
        m_previous = qInstallMessageHandler(&LoggedMessages::take);
    }
    ~LoggedMessages() { qInstallMessageHandler(m_previous); }
    const QStringList& lines() const { return s_lines; }

private:
    // Static because Qt takes a plain function pointer, with no object to pass along. Messages are
    // not handed on to the previous handler, so only a fatal one still reaches stderr.
    static void take(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text)
    {
        s_lines << text;
        // A failed assertion ends the process next: its text is what a death test reads.
        if (type == QtFatalMsg)
            std::fputs(qPrintable(text + u'\n'), stderr);
    }

    // Shared by all instances, as take() has no object. A second instance made while one lives
    // would empty the first one's lines.
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

// A list names only classes the program registers: one it does not is a registration left out,
// told by name (and stopped by an assertion in a debug build), never dropped in silence.
TEST(RegisteredClasses, AClassThatIsNotRegisteredIsToldByName)
{
    registerSharp750Classes();
    std::vector<const TClass*> classes;
    LoggedMessages logged;
    // In a debug build the statement runs in a child process that dies, so `classes` stays empty
    // here. With NDEBUG it runs in this process and the assignment counts, which is why the checks
    // below are compiled only then.
    EXPECT_DEBUG_DEATH(classes = sharp::RegisteredClasses({"tEcrPrgSharp750Dept", "tEcrPrgSharpNoSuchTable"}),
                       "a listed class is not registered");
#ifdef NDEBUG
    // Two names go in and one class comes out. The size is asserted first because front() on an
    // empty vector is undefined.
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes.front(), &tEcrPrgSharp750Dept::StaticClass());
    EXPECT_TRUE(logged.lines().join(u'|').contains(QStringLiteral("tEcrPrgSharpNoSuchTable")))
        << logged.lines().join(u'|').toStdString();
#endif
}

TEST(tEcrSharp750, TheSharpModelListOffersIt)
{
    registerSharp750Classes();
    registerSharp750Classes(); // a second call does nothing
    const tEcrSharp maker;
    const std::vector<const TClass*> models = maker.GetSubModels();
    // A class is known by the address of its StaticClass(), so comparing pointers is enough.
    EXPECT_NE(std::find(models.begin(), models.end(), &tEcrSharp750::StaticClass()), models.end());

    const tEcrSharp750 model;
    // The plain model is not a final choice: it offers the two ROM versions below it, and its
    // block limit of 244 is smaller than their 392.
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
        // The model is created from the runtime class entry, and the cast below relies on both
        // listed classes deriving from tEcrSharp750.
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
        // Owns the link made below and deletes it at the end of each round, so the test has
        // nothing to free. The parent check proves that ownership.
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
    // The counts are pinned so that a class lost from a list is noticed even when list and machine
    // still agree. ServerAppend is one that RAC1B lacks.
    EXPECT_EQ(sharp750::ProgramClassNames(sharp750::Rom::RAC1A).size(), 42u);
    EXPECT_EQ(sharp750::ProgramClassNames(sharp750::Rom::RAC1B).size(), 41u);

    // A machine holds every class of its ROM's lists, in their order.
    expectListsComplete(*rac1a, sharp750::ProgramClassNames(sharp750::Rom::RAC1A),
                        sharp750::ReportClassNames(sharp750::Rom::RAC1A));
    expectListsComplete(*rac1b, sharp750::ProgramClassNames(sharp750::Rom::RAC1B),
                        sharp750::ReportClassNames(sharp750::Rom::RAC1B));
    const auto& b = sharp750::ProgramClassNames(sharp750::Rom::RAC1B);
    EXPECT_EQ(std::find(b.begin(), b.end(), "tEcrPrgSharp750ServerAppend"), b.end());
    const auto& reports = sharp750::ReportClassNames(sharp750::Rom::RAC1B);
    // Iterator order stands for list order, which works because both searches run over the same
    // container.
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
    // The ROM version answers its own PLU program, PLU002, where the plain model below answers
    // PLU.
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
    // Two leading names, then two entries for each of the 119 codes, 240 in all. The first pair is
    // 0x1201 written in decimal, "4609", and its sign entry "(-)1".
    ASSERT_EQ(fncl.fields.size(), 2 + 2 * 119);
    EXPECT_EQ(fncl.fields.mid(0, 4), (QStringList{"Label", "Amount", QString::number(0x1201), "(-)1"}));
    // A map the family does not have comes back with an empty class name.
    EXPECT_TRUE(plain->GetPLURpt2AFields().rptClass.isEmpty());
    EXPECT_TRUE(plain->GetUPCPrgFields().prgClass.isEmpty());
    const auto& codes = sharp750::FinancialCodes();
    // Asserted, not expected, because entries 19 and 118 are read next and 118 is the last valid
    // index.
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
    // 141 options and one record field make 142.
    EXPECT_EQ(def.fields.size(), 141u + 1u) << "the options and the register's record";
    // The form finds its fields by name, so an entry whose name is not in the table definition
    // would give null here.
    for (const tEcrPrgSharp750Srv::FormEntry& entry : tEcrPrgSharp750Srv::FormEntries())
        EXPECT_NE(def.field(QString::fromLatin1(entry.field)), nullptr) << entry.field;
}
