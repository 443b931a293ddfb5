// The 750's PLU, drive-thru and GLU reports beyond their decoder fixtures: what each class
// states, that one report object reads the same poll twice into the same rows, and how the
// reports present a poll.
#include "tests/models/sharp750/machine_750.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/work_file.h"
#include "core/storage/stream_registry.h"
#include "models/sharp750/drive_thru_glu_reports.h"
#include "models/sharp750/plu_printouts.h"
#include "models/sharp750/plu_reports.h"
#include "models/sharp750/sharp750_classes.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::s;

// Imports stored report polls into a test machine and checks the class statements, the decoded
// rows and the printed texts. A fixture file is turned into a work file, FileToTbl reads that into
// the report's table under a new poll ID, and Present makes a document from the ID. The test class
// catches the documents through the printout output hook instead of showing them. Program rows and
// report options have to be in place before the import. The plain TEST cases need no poll and ask
// the classes directly.
QString fixturePath(const char* fixture)
{
    return QStringLiteral(KERVALE_SHARP750_FIXTURES "/reports/%1.blocks").arg(s(fixture));
}

class Sharp750CheckAndPluReports : public Machine750Test
{
protected:
    void SetUp() override
    {
        Machine750Test::SetUp();
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        // RptZeroSkip is shared state outside this object, so it is put to a known value before a
        // test and again after it.
        RptZeroSkip = false;
        // The hook stores one document and one print flag for a presentation, so the two vectors
        // stay in step and their last entries belong together.
        SetPrintoutOutput([this](const report::Document& document, bool print) {
            m_documents.push_back(document);
            m_printed.push_back(print);
        });
    }
    void TearDown() override
    {
        // The hook captures `this`; left installed, it would point to a destroyed test object.
        SetPrintoutOutput({});
        RptZeroSkip = false;
        Machine750Test::TearDown();
    }

    // Imports the fixture poll through `report`, which must belong to the machine; the poll's ID
    // and, in `rows`, its rows.
    qint32 importFixture(tEcrRpt& report, const char* fixture, QString* rows = nullptr)
    {
        QString error;
        const std::optional<sim::ReportFixture> poll = sim::readReportFixture(fixturePath(fixture), &error);
        // ASSERT macros work only in functions returning void, so a fixture that cannot be read is
        // reported by EXPECT and the function leaves with poll ID 0.
        EXPECT_TRUE(poll.has_value()) << error.toStdString();
        if (!poll)
            return 0;
        // Names and departments the report looks up come from program tables, so the fixture's
        // program rows are stored before the poll is read.
        sim::applyProgramRows(*poll, *m_ecr);
        for (const auto& [n, value] : poll->options)
            report.SetIntOpt(n, value);
        const QString work = QDir(m_root.path()).filePath(s("RPT.ECR"));
        workfile::write(work, sim::workFileBlocks(poll->blockTexts));
        const ReportImportResult result = FileToTbl(report, work);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        if (rows != nullptr) {
            std::unique_ptr<db::Table> table = OpenRptTable(report);
            // The same table may hold rows of earlier polls. A range from the poll ID to the same
            // ID leaves just the rows of this import.
            table->setRange({result.pollId}, {result.pollId});
            *rows = sim::pollRowsText(*table);
        }
        return result.pollId;
    }

    // Gives the object in the machine's own report list, as importFixture needs; a newly made
    // report would not belong to the machine.
    tEcrRpt& report(const char* className)
    {
        tEcrRpt* found = m_ecr->FindRptByClass(className);
        EXPECT_NE(found, nullptr) << className;
        return *found;
    }

    // Texts of the first page of the newest document. Without a document the list is empty, so a
    // check that a text is absent means something only beside one that another text is present.
    QStringList lastPage() const { return m_documents.empty() ? QStringList() : m_documents.back().texts(0); }

    std::vector<report::Document> m_documents;
    std::vector<bool> m_printed;
};

} // namespace

// --- What each class states ------------------------------------------------------------------------

struct ReportStatement
{
    const char* className;
    const char* name;
    qint32 code;
    const char* rje;
    const char* code3;
    qint32 recordSize; // with field 4 eight bytes wide
    const char* optionForm;
    const char* printout;
    const char* table;
};

TEST(Sharp750CheckAndPluReportClasses, StateTheirCodesFormsAndTables)
{
    // The two PLU reports ask the register for the same data: code, request and record size agree,
    // and only the printout and the table tell them apart. The table of the closed drive-thru
    // report is not named like its class.
    const ReportStatement statements[] = {
        {"tEcrRptSharp750DrvThru", "Drive Thru", 147, "85", "800000000000", 94, "TfrmEcrRptOptSharp750NoArea2NoZero",
         "TQrEcrRptSharp750DrvThru", "tEcrRptSharp750DrvThru"},
        {"tEcrRptSharp750DrvThruClsd", "Drive Thru Closed", 148, "87", "800000000000", 94,
         "TfrmEcrRptOptSharp750NoArea2NoZero", "TQrEcrRptSharp750DrvThruClsd", "tEcrRptSharp750DrvCld"},
        {"tEcrRptSharp750Glu", "GLU", 145, "80", "800000000000", 94, "TfrmEcrRptOptSharp750NoArea2NoZero",
         "TQrEcrRptSharp600GLU", "tEcrRptSharp750Glu"},
        {"tEcrRptSharp750GluClsd", "Glu Closed", 146, "82", "800000000000", 94, "TfrmEcrRptOptSharp750NoArea2NoZero",
         "TQrEcrRptSharp750GLU", "tEcrRptSharp750GluClsd"},
        {"tEcrRptSharp750Plu", "PLU", 17, "20", "010000000000", 40, "TfmEcrRptOptSharp750", "TQrEcrRptSharp750PLU",
         "tEcrRptSharp750Plu"},
        {"tEcrRptSharp750PluByDept", "PLU By Dept", 17, "20", "010000000000", 40, "TfmEcrRptOptSharp750",
         "TQrEcrRptSharp750PLUByDept", "tEcrRptSharp750PluByDept"},
    };
    registerSharp750Classes();
    for (const ReportStatement& c : statements) {
        SCOPED_TRACE(c.className);
        // The class is found by its name, so registration has to come first. `object` keeps
        // ownership; `rpt` is only a typed view of it and must not outlive it.
        std::unique_ptr<TObject> object = GetStreamableClass(c.className)->CreateBlank();
        auto* rpt = objectCast<tEcrRptSharp750>(object.get());
        ASSERT_NE(rpt, nullptr);
        // The length counts characters, two hex digits to a byte: 16 stands for the eight bytes
        // that the expected record sizes assume.
        rpt->SetFieldLen(4, 16);
        EXPECT_EQ(rpt->RptName(), s(c.name));
        EXPECT_EQ(rpt->GetRptCode(), c.code);
        EXPECT_EQ(rpt->GetRjeCode(), QByteArray(c.rje));
        EXPECT_EQ(rpt->GetCode3(), QByteArray(c.code3));
        EXPECT_EQ(rpt->GetPrgRecSize(), c.recordSize);
        EXPECT_EQ(rpt->GetOptFrmClass(), s(c.optionForm));
        EXPECT_EQ(rpt->GetRptFormClass(), s(c.printout));
        EXPECT_EQ(rpt->GetTableName(), s(c.table));
    }
}

TEST(Sharp750CheckAndPluReportClasses, PluRequestFollowsAreaAndRegisters)
{
    // Option 7: 0 or odd one register, else several; option 1: the area.
    const std::tuple<qint32, qint32, const char*> cases[] = {
        {0, 0, "010000000000"}, {1, 0, "010000000000"}, {0, 1, "008000000000"},
        {1, 1, "008000000000"}, {2, 0, "001000000000"}, {8, 1, "001000000000"},
    };
    // With one register the area picks the request: 0 gives 010000000000 and 1 gives 008000000000.
    // With several it makes no difference here: 2 registers in area 0 and 8 in area 1 both give
    // 001000000000.
    for (const auto& [registers, area, code3] : cases) {
        tEcrRptSharp750PluByDept plu;
        plu.SetIntOpt(7, registers);
        plu.SetIntOpt(1, area);
        EXPECT_EQ(plu.GetCode3(), QByteArray(code3)) << registers << " " << area;
        // Option 8 is never set by the test, yet has to read 1 in each of the cases.
        EXPECT_EQ(plu.GetIntOpt(8), 1);
    }
}

TEST(Sharp750CheckAndPluReportClasses, ClosedDriveThruConsolidatesByServer)
{
    tEcrRptSharp750DrvThruClsd closed;
    // Rows that agree in these three fields become one row, with amount and quantity added up. The
    // extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(closed.SQLGroupList(), (QStringList{s("Server"), s("Data Num"), s("Rec Num")}));
    EXPECT_EQ(closed.SQLSumFieldsList(), (QStringList{s("Amount"), s("Quantity")}));
    EXPECT_EQ(closed.SQLFieldsList(),
              (QStringList{s("Server"), s("Data Num"), s("Amount"), s("Quantity"), s("Rec Num")}));
    tEcrRptSharp750DrvThru open;
    // No group list at all, which is different from an empty one: the report that is still open is
    // not consolidated.
    EXPECT_FALSE(open.SQLGroupList().has_value());
}

// --- One object, two polls -----------------------------------------------------------------------

TEST_F(Sharp750CheckAndPluReports, OneObjectReadsAPollTwiceIntoTheSameRows)
{
    // The remembered car and server and the PLU level are the poll's own: a second poll of the
    // same report object starts them again.
    for (const auto& [className, fixture] : std::vector<std::pair<const char*, const char*>>{
             {"tEcrRptSharp750DrvThruClsd", "tEcrRptSharp750DrvThruClsd"},
             {"tEcrRptSharp750DrvThru", "tEcrRptSharp750DrvThru"},
             {"tEcrRptSharp750Plu", "tEcrRptSharp750Plu"},
             {"tEcrRptSharp750PluByDept", "tEcrRptSharp750PluByDept"},
             {"tEcrRptSharp750Glu", "tEcrRptSharp750Glu"},
             {"tEcrRptSharp750GluClsd", "tEcrRptSharp750GluClsd"}}) {
        SCOPED_TRACE(className);
        // One object serves both imports on purpose. A car, server or level left over from the
        // first poll would change the rows of the second.
        tEcrRpt& rpt = report(className);
        QString first;
        QString second;
        const qint32 firstPoll = importFixture(rpt, fixture, &first);
        const qint32 secondPoll = importFixture(rpt, fixture, &second);
        // Different IDs show that the second import made a poll of its own, so `second` is not
        // simply the first poll read again.
        EXPECT_NE(firstPoll, secondPoll);
        // Two empty texts would also be equal, so the comparison below counts only when rows were
        // decoded.
        EXPECT_FALSE(first.isEmpty());
        EXPECT_EQ(second, first);
    }
}

// --- Presentation ----------------------------------------------------------------------------------

TEST_F(Sharp750CheckAndPluReports, DriveThruAndGluPrintoutsAreTitledWithTheReportName)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // class, its title, a text only its own printout shows
        {"tEcrRptSharp750DrvThru", "Drive Thru", "Check Total:"},
        {"tEcrRptSharp750DrvThruClsd", "Drive Thru Closed", "FRIES"},
        // Both GLU reports print with the 750's GLU printout, which names the items.
        {"tEcrRptSharp750Glu", "GLU", "Check Total:"},
        {"tEcrRptSharp750GluClsd", "Glu Closed", "Check Total:"},
    };
    for (const auto& [className, title, shown] : cases) {
        SCOPED_TRACE(className);
        tEcrRpt& rpt = report(className);
        // The fixtures carry the names of their report classes, so one string selects both.
        const qint32 pollId = importFixture(rpt, className);
        Present(rpt, true, pollId);
        ASSERT_FALSE(m_documents.empty());
        EXPECT_EQ(m_printed.back(), true);
        const QStringList page = lastPage();
        EXPECT_TRUE(page.contains(s(title))) << page.join(u'|').toStdString();
        EXPECT_TRUE(page.contains(s(shown))) << page.join(u'|').toStdString();
        // The GLU report states TQrEcrRptSharp600GLU as its printout, so this check and the one
        // for the column prove that the page nevertheless comes from the 750's.
        EXPECT_FALSE(page.contains(s("GLU Report"))) << "the 600's GLU printout";
        EXPECT_FALSE(page.contains(s("Drive Thru Report")));
        EXPECT_FALSE(page.contains(s("Machine"))) << "the 600's GLU printout's column";
    }
}

TEST_F(Sharp750CheckAndPluReports, PresentationWithoutItsPrintoutSaysSo)
{
    // A printout that cannot be made.
    ASSERT_TRUE(unregisterPrintoutClass(s("TQrEcrRptSharp750DrvThru")));
    tEcrRpt& rpt = report("tEcrRptSharp750DrvThru");
    // The import does not need the printout class, so it succeeds while that class is
    // unregistered; only Present notices.
    const qint32 pollId = importFixture(rpt, "tEcrRptSharp750DrvThru");
    {
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Information, s("Report Undefined!  Call for assistance."), ui::Button::Ok);
        Present(rpt, false, pollId);
        EXPECT_TRUE(prompter.isDone());
    }
    // Registration is shared by the tests of this process, so the class is put back for those that
    // print this report later.
    registerPrintout<TQrEcrRptSharp750DrvThru>(s("TQrEcrRptSharp750DrvThru"));
    EXPECT_TRUE(m_documents.empty());

    // A poll without rows, and one the index does not hold.
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, s("No Data Available"), ui::Button::Ok);
    // `pollId` came from the drive-thru import, so the GLU table has no rows under it, and
    // `pollId` + 100 was never given out here. One message is scripted for the two calls together.
    tEcrRpt& glu = report("tEcrRptSharp750Glu");
    Present(glu, false, pollId);
    Present(glu, false, pollId + 100);
    EXPECT_TRUE(prompter.isDone());
    EXPECT_TRUE(m_documents.empty());
}

TEST_F(Sharp750CheckAndPluReports, PluZeroSkipLeavesOutLinesWithoutQuantityAndAmount)
{
    tEcrRpt& plu = report("tEcrRptSharp750Plu");
    const qint32 pollId = importFixture(plu, "tEcrRptSharp750Plu");
    // Set after the import: the skip works when the report is presented, not when it is stored.
    // That is why the same poll can show WATER again once the flag is cleared, without a second
    // import.
    RptZeroSkip = true;
    Present(plu, false, pollId);
    QStringList page = lastPage();
    EXPECT_TRUE(page.contains(s("PLU Report")));
    EXPECT_TRUE(page.contains(s("COLA")));
    EXPECT_FALSE(page.contains(s("WATER"))) << "PLU 9 level 1 sold nothing";
    EXPECT_TRUE(page.contains(s("TEA L2")));
    EXPECT_TRUE(page.contains(s("Totals:")));
    RptZeroSkip = false;
    Present(plu, false, pollId);
    page = lastPage();
    EXPECT_TRUE(page.contains(s("WATER"))) << page.join(u'|').toStdString();
}

TEST_F(Sharp750CheckAndPluReports, PluByDepartmentTotalsEachGroupOnItsOwn)
{
    tEcrRpt& byDept = report("tEcrRptSharp750PluByDept");
    const qint32 pollId = importFixture(byDept, "tEcrRptSharp750PluByDept");
    for (int run = 0; run < 2; ++run) {
        // Two runs of the printout: the totals of the first do not reach the second.
        Present(byDept, false, pollId);
        const QStringList page = lastPage();
        EXPECT_TRUE(page.contains(s("PLU By Dept Report"))) << "the printout keeps its own title";
        // Three groups are expected, departments 0, 1 and 2, with one heading and one total line
        // for each.
        EXPECT_EQ(page.count(s("Dept:")), 3);
        EXPECT_EQ(page.count(s("Group Totals:")), 3);
        // Department 0 holds the PLU the table lacks; department 2, named by the department
        // table, both levels of PLU 5; department 1, which the table lacks, shows its number.
        EXPECT_TRUE(page.contains(s("0"))) << page.join(u'|').toStdString();
        EXPECT_TRUE(page.contains(s("DRINKS")));
        // QStringList::contains compares whole texts, so "1" must stand alone on the page as the
        // department's number; "1.000" would not satisfy it.
        EXPECT_TRUE(page.contains(s("1")));
        EXPECT_TRUE(page.contains(s("1.000")));
        EXPECT_TRUE(page.contains(s("$0.25")));
        EXPECT_TRUE(page.contains(s("3.000")));
        EXPECT_TRUE(page.contains(s("$3.00")));
        EXPECT_TRUE(page.contains(s("$2.25"))) << page.join(u'|').toStdString();
    }
}

TEST(Sharp750CheckAndPluReportClasses, BothRomsListThemOnce)
{
    registerSharp750Classes();
    const QByteArray mine[] = {"tEcrRptSharp750DrvThru", "tEcrRptSharp750DrvThruClsd", "tEcrRptSharp750Glu",
                               "tEcrRptSharp750GluClsd", "tEcrRptSharp750Plu",         "tEcrRptSharp750PluByDept"};
    // Both ROM models must list the reports, so a report added to just one of them fails here.
    for (const TClass* rom : {&tEcrSharp750RAC1A::StaticClass(), &tEcrSharp750RAC1B::StaticClass()}) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*rom);
        QList<QByteArray> listed;
        for (int i = 1; i <= ecr->RptCount(); ++i) // 1-based
            listed.append(ecr->Rpt(i)->ClassName());
        for (const QByteArray& name : mine)
            EXPECT_EQ(listed.count(name), 1) << name.constData();
        // Every report of the ROM's list is a registered class now.
        EXPECT_EQ(listed.size(), 18) << rom->Name().constData();
    }
}
