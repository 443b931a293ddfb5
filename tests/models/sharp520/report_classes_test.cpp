// The 520's report classes: the constants each states (codes, names, the request by the
// registers option 7 chooses, sizes by the header's widths, tables, printouts and option forms),
// the consolidation lists, the option form of the stock report, and the decoders on fixtures of
// the blocks the register sends.
#include "models/sharp520/report_classes.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "models/sharp520/report_option_form.h"
#include "models/sharp520/sales_reports.h"
#include "platform/db/table.h"
#include "tests/models/report_table_width.h"
#include "tests/models/sharp520/machine_520.h"
#include "tests/sim/fixture_import.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Checks what the 520's reports state about themselves and what they store from fixture blocks. A
// report comes from the machine's own list through report(), or from the object store through
// blank(), which gives it the machine as owner. importFixture() hands the fixture's program rows
// to the machine, writes the blocks to a work file and imports it; the poll id in the result then
// selects the stored rows, which are compared as text with the fixture's expected rows. Set-up
// makes the application before the machine, and tear-down closes the poll index before the machine
// goes.
class Sharp520Reports : public Sharp520Machine
{
protected:
    void SetUp() override
    {
        // A fatal failure in set-up keeps the test body from running, so no widget is built
        // without an application.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp520Machine::SetUp();
    }
    void TearDown() override
    {
        // The poll index is shared by all tests in the process; left open, it would be read by the
        // next one in place of its own.
        dmAllPolls().CloseAllPolls();
        Sharp520Machine::TearDown();
    }

    static QString fixturePath(const QString& fixture)
    {
        return QStringLiteral(KERVALE_SHARP520_FIXTURES "/reports/%1.blocks").arg(fixture);
    }

    // A report of class `reportClass` made from the object store by name, on this machine.
    std::unique_ptr<tEcrRptSharp> blank(const char* reportClass)
    {
        // An unknown class name gives a null report, which the callers assert on before they use
        // it.
        const TClass* cls = GetStreamableClass(reportClass);
        if (cls == nullptr)
            return nullptr;
        std::unique_ptr<TObject> object = cls->CreateBlank();
        // The cast comes before the release: if the object is of another class, the first pointer
        // still owns and deletes it.
        auto* rpt = dynamic_cast<tEcrRptSharp*>(object.get());
        if (rpt == nullptr)
            return nullptr;
        object.release();
        rpt->SetOwner(m_ecr.get());
        // Takes over the object released above, so it has exactly one owner throughout.
        return std::unique_ptr<tEcrRptSharp>(rpt);
    }

    // The report belongs to the machine, so options set on it last for the rest of the test,
    // unlike those of a report made by blank().
    tEcrRpt& report(const char* reportClass)
    {
        tEcrRpt* rpt = m_ecr->FindRptByClass(reportClass);
        EXPECT_NE(rpt, nullptr) << reportClass;
        return *rpt;
    }

    // The fixture's program rows given to the machine and its blocks imported as the link
    // leaves them.
    ReportImportResult importFixture(const char* reportClass) { return importFixture(report(reportClass), reportClass); }
    // The fixture is named apart from the report because a report made by blank() need not be in
    // the machine's list. Without a work file nothing is imported and a default result comes back.
    ReportImportResult importFixture(tEcrRpt& rpt, const char* fixture)
    {
        const QString work = sim::writeFixtureWorkFile(fixturePath(s(fixture)), *m_ecr, m_root.path());
        if (work.isEmpty())
            return {};
        return FileToTbl(rpt, work);
    }

    QString rowsOf(const char* reportClass, qint32 pollId)
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(report(reportClass));
        // The same poll id at both ends keeps the rows to this one poll; the id is the leading key
        // field of the table.
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }

    static QString expectedRows(const char* reportClass)
    {
        QFile file(sim::expectedRowsPath(fixturePath(s(reportClass))));
        // A file that cannot be opened reads as empty text, so the comparison fails for any poll
        // that stored rows.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

} // namespace

// Every class, listed or not, is made from the object store by name and keeps its options
// through the object stream.
TEST_F(Sharp520Reports, EachClassStatesItsConstants)
{
    // Report codes are not unique: Department, Department/Trans Z Out and Department Group all
    // state 1 and differ in the request code, 10, 00 and 13. Nor does the table always carry the
    // class name: the markdown and hourly group reports store in tables named for the 600.
    const struct
    {
        const char* cls;
        const char* name;
        qint32 code;
        const char* rje;
        const char* table;
        const char* optionForm;
        const char* printout;
    } cases[] = {
        {"tEcrRptSharp520Daily", "Daily Net", 113, "70", "tEcrRptSharp520Daily", "TfmEcrRptOptSharp410NoArea1",
         "TQrEcrRptSharp750Daily"},
        {"tEcrRptSharp520Dept", "Department", 1, "10", "tEcrRptSharp520Dept", "TfmEcrRptOptSharp410NoZ",
         "TQrEcrRptSharp750Dept"},
        {"tEcrRptSharp520DepartmentTransZ", "Department/Trans Z Out", 1, "00", "tEcrRptSharp520DptZ",
         "TfmEcrRptOptSharp410NoX", "TQrEcrRptSharp750Dept"},
        {"tEcrRptSharp520Hourly", "Hourly", 97, "60", "tEcrRptSharp520Hourly", "TfmEcrRptOptSharp410NoArea2",
         "TQrEcrRptSharp750Hourly"},
        {"tEcrRptSharp520Trans", "Transactions", 49, "30", "tEcrRptSharp520Trans", "TfmEcrRptOptSharp410NoZ",
         "TQrEcrRptSharp600Trans"},
        {"tEcrRptSharp520Srvr", "Server", 66, "40", "tEcrRptSharp520Srvr", "TfmEcrRptOptSharp410NoZero2",
         "TQrEcrRptSharp750Srvr"},
        {"tEcrRptSharp520DeptGrp", "Department Group", 1, "13", "tEcrRptSharp520DeptGrp",
         "TfrmEcrRptOptSharp600NoZNoZero", "TQrEcrRptSharp600DeptGroup"},
        {"tEcrRptSharp520DeptMrkDwn", "Dept. Markdown", 2, "19", "tEcrRptSharp600DptMdn",
         "TfrmEcrRptOptSharp600NoZNoZero", "TQrEcrRptSharp750DeptMrkDwn"},
        {"tEcrRptSharp520Glu", "GLU", 145, "80", "tEcrRptSharp520Glu", "TfrmEcrRptOptSharp600NoArea2NoZero",
         "TQrEcrRptSharp600GLU"},
        {"tEcrRptSharp520GluClsd", "GLU Closed", 146, "82", "tEcrRptSharp520GluClsd",
         "TfrmEcrRptOptSharp600NoArea2NoZero", "TQrEcrRptSharp600GLUClsd"},
        {"tEcrRptSharp520HourlyGrp", "Hourly Group", 98, "", "tEcrRptSharp600HlyGp", "TfrmEcrRptOptSharp600NoArea2",
         "TQrEcrRptSharp750HourlyGrp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        const std::unique_ptr<tEcrRptSharp> rpt = blank(c.cls);
        ASSERT_NE(rpt, nullptr);
        EXPECT_EQ(rpt->RptName(), s(c.name));
        EXPECT_EQ(rpt->GetRptCode(), c.code);
        EXPECT_EQ(rpt->GetRjeCode(), QByteArray(c.rje));
        EXPECT_EQ(rpt->GetTableName(), s(c.table));
        EXPECT_EQ(rpt->GetOptFrmClass(), s(c.optionForm));
        EXPECT_EQ(rpt->GetRptFormClass(), s(c.printout));

        // Gives the options a chosen value before the copy, so the comparison of IntOpts below
        // covers something that had to travel through the stream.
        rpt->SetIntOpt(7, 4);
        const std::unique_ptr<TObject> copy = CloneObject(rpt.get());
        // The cast shows that the copy belongs to the 520 family, and the class name below that it
        // is the same class and not just a relative.
        const auto* copied = dynamic_cast<const tEcrRptSharp520*>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(QByteArray(copied->ClassName()), QByteArray(c.cls));
        EXPECT_EQ(copied->IntOpts(), rpt->IntOpts());
    }
}

// The model lists its reports in its own order; those of the family it lists are all built here.
TEST_F(Sharp520Reports, TheModelsListTheFamilysSalesReports)
{
    // The two lookups are independent: a class needs its constants in the family's list and also a
    // place in the model's report list.
    for (const char* cls : {"tEcrRptSharp520Daily", "tEcrRptSharp520Dept", "tEcrRptSharp520DepartmentTransZ",
                            "tEcrRptSharp520Hourly", "tEcrRptSharp520Trans", "tEcrRptSharp520Srvr"}) {
        EXPECT_NE(sharp::FindReportConstants(QByteArray(cls), sharp520::ReportFamily()), nullptr) << cls;
        EXPECT_NE(m_ecr->FindRptByClass(cls), nullptr) << cls;
    }
}

TEST_F(Sharp520Reports, DailyNetAndGluAskTheStandAloneRegisterUnlessOptionSevenNamesOthers)
{
    // For Daily Net, 0, 1 and 3 put the 1 in the second character of the code, while 2 and 4 put
    // it in the third. The GLU reports keep their leading 8 either way and gain a 1 in the third
    // character for 2 and 4.
    const struct
    {
        const char* cls;
        qint32 option7;
        const char* code3;
    } cases[] = {
        {"tEcrRptSharp520Daily", 0, "010000000000"},  {"tEcrRptSharp520Daily", 1, "010000000000"},
        {"tEcrRptSharp520Daily", 3, "010000000000"},  {"tEcrRptSharp520Daily", 2, "001000000000"},
        {"tEcrRptSharp520Daily", 4, "001000000000"},  {"tEcrRptSharp520Glu", 1, "800000000000"},
        {"tEcrRptSharp520Glu", 4, "801000000000"},    {"tEcrRptSharp520GluClsd", 0, "800000000000"},
        {"tEcrRptSharp520GluClsd", 2, "801000000000"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<tEcrRptSharp> rpt = blank(c.cls);
        ASSERT_NE(rpt, nullptr) << c.cls;
        // Read before option 7 is set, so the last check would catch a report code that changes
        // with the registers chosen.
        const qint32 code = rpt->GetRptCode();
        rpt->SetIntOpt(7, c.option7);
        EXPECT_EQ(rpt->GetCode3(), QByteArray(c.code3)) << c.cls << " " << c.option7;
        // The report code stays the same.
        EXPECT_EQ(rpt->GetRptCode(), code) << c.cls << " " << c.option7;
    }
}

TEST_F(Sharp520Reports, RecordSizesFollowTheHeadersWidths)
{
    auto& dept = dynamic_cast<tEcrRptSharp&>(report("tEcrRptSharp520Dept"));
    // The department record has no size of its own apart from the header: with 24 characters for
    // field 4 it comes to 52.
    dept.SetFieldLen(4, 24);
    EXPECT_EQ(dept.GetPrgRecSize(), 52);
    // These sizes are asked for without setting any width first.
    const struct
    {
        const char* cls;
        qint32 size;
    } fixed[] = {{"tEcrRptSharp520Daily", 22},
                 {"tEcrRptSharp520DepartmentTransZ", 1},
                 {"tEcrRptSharp520Hourly", 24},
                 {"tEcrRptSharp520Trans", 22},
                 {"tEcrRptSharp520Srvr", 22}};
    for (const auto& c : fixed)
        EXPECT_EQ(report(c.cls).GetPrgRecSize(), c.size) << c.cls;
}

TEST_F(Sharp520Reports, ConsolidatesHourlyServerAndTransactionPolls)
{
    // In each case the grouping fields followed by the summed fields make up the whole field list,
    // in that order. A field added to a report has to go into one of the two as well as into the
    // full list.
    const struct
    {
        const char* cls;
        QStringList group;
        QStringList fields;
        QStringList sum;
    } cases[] = {
        {"tEcrRptSharp520Hourly",
         {s("Period"), s("Hour")},
         {s("Period"), s("Hour"), s("Amount"), s("Quantity"), s("Guest Count")},
         {s("Amount"), s("Quantity"), s("Guest Count")}},
        {"tEcrRptSharp520Srvr",
         {s("Clerk"), s("Func No"), s("Desc")},
         {s("Clerk"), s("Func No"), s("Desc"), s("Amount"), s("Quantity")},
         {s("Amount"), s("Quantity")}},
        {"tEcrRptSharp520Trans",
         {s("Label"), s("Function"), s("Desc")},
         {s("Label"), s("Function"), s("Desc"), s("Amount"), s("Quantity")},
         {s("Amount"), s("Quantity")}},
    };
    for (const auto& c : cases) {
        tEcrRpt& rpt = report(c.cls);
        EXPECT_EQ(rpt.SQLGroupList(), std::optional<QStringList>(c.group)) << c.cls;
        EXPECT_EQ(rpt.SQLFieldsList(), std::optional<QStringList>(c.fields)) << c.cls;
        EXPECT_EQ(rpt.SQLSumFieldsList(), std::optional<QStringList>(c.sum)) << c.cls;
    }
    // These two return no list at all, which is not the same as an empty one.
    for (const char* cls : {"tEcrRptSharp520Daily", "tEcrRptSharp520Dept"})
        EXPECT_FALSE(report(cls).SQLGroupList().has_value()) << cls;
}

TEST_F(Sharp520Reports, DecodersStoreTheFixturesRows)
{
    for (const char* cls : {"tEcrRptSharp520Daily", "tEcrRptSharp520Dept", "tEcrRptSharp520Hourly",
                            "tEcrRptSharp520Trans", "tEcrRptSharp520Srvr"}) {
        SCOPED_TRACE(cls);
        // The import comes first, since it supplies both the program rows the decoder reads from
        // and the poll id used to pick out the result.
        const ReportImportResult result = importFixture(cls);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        // Compared as standard strings so that a failure prints both texts in readable form.
        EXPECT_EQ(rowsOf(cls, result.pollId).toStdString(), expectedRows(cls).toStdString());
    }
}

// The server report's "Desc" holds the eight characters of a function text: a table stored with a
// wider one is brought to them, its longer texts cut, the whole ones kept in a backup table.
TEST_F(Sharp520Reports, AStoredServerTableOfWiderTextsIsCutToEightCharacters)
{
    // The local name hides the fixture's report() method within this test.
    tEcrRpt* report = m_ecr->FindRptByClass("tEcrRptSharp520Srvr");
    ASSERT_NE(report, nullptr);
    // Undefined has nine characters: it fits the stored width of 16 and loses its last letter at
    // 8.
    EXPECT_EQ(textAfterRestructure(*report, s("Desc"), 16, s("Undefined")), s("Undefine"));
}

// The reports no model lists decode alike, each into its own table (the markdowns into the 600's).
TEST_F(Sharp520Reports, RegisteredOnlyDecodersStoreTheFixturesRows)
{
    for (const char* cls : {"tEcrRptSharp520DeptMrkDwn", "tEcrRptSharp520Glu", "tEcrRptSharp520GluClsd"}) {
        SCOPED_TRACE(cls);
        const std::unique_ptr<tEcrRptSharp> rpt = blank(cls);
        ASSERT_NE(rpt, nullptr);
        const ReportImportResult result = importFixture(*rpt, cls);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        // Opened from the report itself, because rowsOf() looks the class up in the machine's list
        // and these are not in it.
        std::unique_ptr<db::Table> rows = OpenRptTable(*rpt);
        rows->setRange({result.pollId}, {result.pollId});
        EXPECT_EQ(sim::pollRowsText(*rows).toStdString(), expectedRows(cls).toStdString());
    }
}

// A 520 keeps no department or hourly groups to name the rows from: the poll fails, naming the
// program, and leaves nothing behind.
TEST_F(Sharp520Reports, GroupPollsFailWithoutTheGroupPrograms)
{
    // Each report is paired with the program whose absence the error text must name.
    const struct
    {
        const char* cls;
        const char* program;
    } cases[] = {{"tEcrRptSharp520DeptGrp", "tEcrPrgSharp750DeptGrp"},
                 {"tEcrRptSharp520HourlyGrp", "tEcrPrgSharp750PLUHourlyGrp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        const std::unique_ptr<tEcrRptSharp> rpt = blank(c.cls);
        ASSERT_NE(rpt, nullptr);
        const ReportImportResult result = importFixture(*rpt, c.cls);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(s(c.program))) << result.error.toStdString();
        std::unique_ptr<db::Table> rows = OpenRptTable(*rpt);
        // Counted without a range: a failed import has no poll to select by, and the table must
        // hold no rows of any poll.
        EXPECT_EQ(rows->recordCount(), 0);
    }
}

// Period 49 starts at no time of the day: noted, and the rest of the poll goes in.
TEST_F(Sharp520Reports, AnHourlyPeriodPastTheDayIsNoted)
{
    const ReportImportResult result = importFixture("tEcrRptSharp520Hourly");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The note is looked for in the progress lines, not in the error, because the import as a
    // whole succeeds.
    EXPECT_TRUE(result.progress.join(u'\n').contains(s("period 49"))) << result.progress.join(u'\n').toStdString();
}

TEST_F(Sharp520Reports, ATransZOutPollKeepsOneRowWhateverItsBlocksHold)
{
    const ReportImportResult result = importFixture("tEcrRptSharp520DepartmentTransZ");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    std::unique_ptr<db::Table> rows = OpenRptTable(report("tEcrRptSharp520DepartmentTransZ"));
    // Again the whole table is counted, so a row stored for each record in the blocks would show
    // up here.
    EXPECT_EQ(rows->recordCount(), 1);
    // Moves to the row before its value is read; the poll id then ties that single row to this
    // import.
    ASSERT_TRUE(rows->first());
    EXPECT_EQ(rows->value(s("Poll Id")).toInt(), result.pollId);
}

TEST_F(Sharp520Reports, TheStockOptionFormOffersNoModeOrArea)
{
    tEcrRpt& rpt = report("tEcrRptSharp520Daily");
    // Area and mode are both set to 1 before the form is built, so the groups are shown to be
    // disabled even when the report's options are not zero.
    rpt.SetIntOpt(1, 1);
    rpt.SetIntOpt(5, 1);
    // The form works on any report it is given; here the Daily Net report stands in for the stock
    // report.
    TfmEcrRptOptSharp520NoZorArea2 form(rpt);
    EXPECT_FALSE(form.rgMode()->isEnabled());
    EXPECT_FALSE(form.rgArea()->isEnabled());
    // One group has to stay enabled, so a form that was disabled as a whole would not pass.
    EXPECT_TRUE(form.rgPrntAtEcr()->isEnabled());
}
