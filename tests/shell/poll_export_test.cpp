/*
 * Checks what the poll export writes and which dialogs it raises. One table-driven suite asks only
 * for the layout traits of a report class and report name. The other suites start from three
 * stored polls, script the prompter's answers, run an exporter and then read the written file
 * back. The script has to be in place before Export is called, because the file name comes from
 * it. The tests share the "Format" setting and the polls table's current index, so those that
 * change the index also check that it is still set afterwards.
 */
#include "shell/poll_export.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/export_traits.h"
#include "core/model/polls/report_import.h"
#include "core/model/work_file.h"
#include "core/settings/settings_file.h"
#include "models/families.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "tests/shell/poll_fixture.h"
#include "tests/support/golden_file.h"
#include "tests/support/names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Rewrites the golden files from what the export writes now (the test then fails).
constexpr bool kUpdateGoldenFiles = false;

using testsupport::s;

// Reads the bytes untranslated, so lines keep their "\r" and expectations must include it. A file
// that cannot be opened gives the same empty result as an empty one.
QByteArray readExport(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a report class states for the poll export layouts that depend on the register model, for
// the report names its polls are stored under: one row per family's PLU report (and per other
// maker's class the exports know), and the classes and names that state nothing.
struct ModelCase
{
    // Becomes the test's suffix, so it must be unique among the rows and hold only letters, digits
    // or underscores.
    const char* name;
    const char* rptClass;
    const char* reportName;
    // False means that no traits at all are expected, and the fields below are then not compared.
    bool stated;
    // May be empty even when traits are stated: the Sharp520 row expects traits whose two view
    // fields are blank.
    const char* denViewKey;
    const char* denViewCount;
    pollexport::FoodTrakLines foodTrak;
};

using pollexport::FoodTrakLines;

// Builds a row that expects traits; the FoodTrak style is given only where it differs from Plain.
ModelCase stated(const char* name, const char* rptClass, const char* reportName, const char* key,
                 const char* count, FoodTrakLines foodTrak = FoodTrakLines::Plain)
{
    return {name, rptClass, reportName, true, key, count, foodTrak};
}

// Builds a row that expects an empty optional. The blanks and Plain only fill the struct, since
// the test returns before comparing them.
ModelCase statesNothing(const char* name, const char* rptClass, const char* reportName)
{
    return {name, rptClass, reportName, false, "", "", FoodTrakLines::Plain};
}

class PollExportModelTest : public ::testing::TestWithParam<ModelCase>
{
protected:
    // Runs once before the suite's first row, so the registration is not repeated for each case.
    static void SetUpTestSuite() { registerSharpFamilies(); }
};

TEST_P(PollExportModelTest, ComesFromTheClassAndReportName)
{
    const ModelCase& c = GetParam();
    const std::optional<pollexport::LayoutTraits> traits =
        pollexport::LayoutTraitsOf(s(c.rptClass), s(c.reportName));
    // Must be an ASSERT: if traits were expected but missing, going on would dereference an empty
    // optional below.
    ASSERT_EQ(traits.has_value(), c.stated);
    if (!c.stated)
        return;
    EXPECT_EQ(traits->denView.key, s(c.denViewKey));
    EXPECT_EQ(traits->denView.count, s(c.denViewCount));
    EXPECT_EQ(traits->foodTrak, c.foodTrak);
}

// Class and report name are matched as a pair. tEcrRptSharp450UPCEAN states its fields under
// "UPCEAN" but nothing under "PLU", and tEcrRptSharp750Plu does so under "PLU" but not under
// "PLU/UPC". A new row therefore needs the exact spelling and case of both.
INSTANTIATE_TEST_SUITE_P(
    Models, PollExportModelTest,
    ::testing::Values(stated("Sharp750", "tEcrRptSharp750Plu", "PLU", "PLU NUM", "Quantity"),
                      stated("Sharp3300", "tEtcHpaUlnoy3516Miy", "PLU", "PLU NUM", "Quantity"),
                      stated("Sharp3301", "tEkfDysBqqkx7604Zsg", "PLU", "PLU NUM", "Quantity"),
                      stated("Sharp770", "tEcrRptSharp770Plu", "PLU", "PLU NUM", "Quantity"),
                      stated("Sharp600", "tEcrRptSharp600Plu", "PLU/UPC", "PLU NUM", "Quantity"),
                      stated("Sharp700", "tEcrRptSharp700Plu", "PLU/UPC", "PLU NUM", "Quantity"),
                      stated("Sharp550FoodTrak2", "tEikRakLtjqp596WCT", "PLU", "PLU NUM", "Quantity",
                             FoodTrakLines::Fixed48),
                      stated("Sharp520NoDenViewFields", "tEozVsfXxqcz154Fqf", "PLU/UPC", "", ""),
                      stated("Sharp410Plu", "tEcrRptSharp410PLU", "PLU", "PLU", "Quantity"),
                      stated("Sharp410PluUpc", "tEcrRptSharp420PLU2A", "PLU/UPC", "PLU", "Quantity"),
                      stated("Sharp450Plu", "tEcrRptSharp450PLU", "PLU", "PLU", "Quantity"),
                      stated("Sharp450Upc", "tEcrRptSharp450UPCEAN", "UPCEAN", "PLU", "Quantity"),
                      statesNothing("Sharp450UpcUnderPluName", "tEcrRptSharp450UPCEAN", "PLU"),
                      stated("Sam600", "tEcrRptSam600Plu024", "PLU", "PLU Code", "Count",
                             FoodTrakLines::Sam600),
                      stated("Sam6500", "tEcrRptSamPLU", "PLU", "Number", "Count", FoodTrakLines::Sam),
                      stated("Tec1535Accumulative", "tEvgTlfOioKx2711PONLiv", "PLU (Accumulative)",
                             "PLU Code", "Price1 Count"),
                      stated("Crs3000", "tEkkKjwYoe3204GKD", "PLU", "PLUCode", "Count"),
                      statesNothing("ClassCaseMatters", "tecrrptsharp750plu", "PLU"),
                      statesNothing("OtherReportName", "tEcrRptSharp750Plu", "PLU/UPC"),
                      statesNothing("DerivedClassStatesItsOwn", "tEcrRptSharp750PluByDept", "PLU"),
                      statesNothing("Department", "tEcrRptSharp750Dept", "Department")),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

// Stores three polls of the department report, which differ in machine, type, date and area so
// that a mix-up shows in the output.
class PollExportTest : public polltest::PollTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it sets up the shell and the prompter that the polls and tests
        // below work with.
        PollTest::SetUp();
        polltest::PollSpec a;
        a.machineId = s("FRONT");
        a.store = 3;
        a.machine = 1;
        a.zCounter = 12;
        // Copied before the changes, so b keeps store 3 from a. The third poll is copied from a
        // again, not from b, and so stays a "Z" poll of FRONT with counter 12.
        polltest::PollSpec b = a;
        b.machineId = s("BACK");
        b.machine = 2;
        b.zCounter = 40;
        b.pollType = s("X");
        b.pollDate = QDateTime(QDate(2026, 3, 6), QTime(9, 0));
        polltest::PollSpec c = a;
        c.pollDate = QDateTime(QDate(2026, 3, 7), QTime(23, 15));
        c.area = s("AREA 2");
        first = addPoll(a, {{1, s("GROCERY"), 12.5, 3}, {2, s("DELI"), 4.25, 1}});
        second = addPoll(b, {{1, s("GROCERY"), 100, 10}});
        // These rows bring an apostrophe and a zero amount and quantity into the golden files.
        third = addPoll(c, {{3, s("JOE'S"), 7.1, 2}, {4, s("BAKERY"), 0, 0}});
    }

    // Stores the layout number in the settings; the tests call it before they construct their
    // exporter.
    void setLayout(int layout)
    {
        settings::OpenSettingsFile(s("ExportFormat"))->writeInteger(s("Format"), layout);
    }

    // The "Poll Id" of each stored poll, filled by SetUp; expectations use these instead of fixed
    // numbers.
    qint32 first = 0;
    qint32 second = 0;
    qint32 third = 0;
};

TEST_F(PollExportTest, ThreeSelectedPollsInEachLayoutMatchTheirGoldenFiles)
{
    // Covers layouts 0 to 6. The trace adds the layout number to a failure, which would otherwise
    // not show which pass it came from.
    for (int layout = 0; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        setLayout(layout);
        const QString file = QDir(root.path()).filePath(QStringLiteral("layout-%1.txt").arg(layout));
        // Two steps are scripted per pass: the save dialog answers with the path, then the closing
        // message must name that same path in native form.
        prompter.expectSaveFileName(file).expect(ui::MessageKind::Information,
                                                 s("Data exported to ") + QDir::toNativeSeparators(file),
                                                 ui::Button::Ok);
        shell::PollExporter exporter;
        // Selected third, first, second: written in that order, none framed.
        ASSERT_TRUE(exporter.Export(shell::ExportSender::User, second, {third, first, second}));
        EXPECT_EQ(exporter.FileName(), file);
        EXPECT_TRUE(testsupport::matchesGoldenFile(
            QStringLiteral(KERVALE_SHELL_FIXTURES "/poll_export/layout-%1.txt").arg(layout), readExport(file),
            kUpdateGoldenFiles));
    }
    // Checked after the loop because one prompter serves all seven passes, fourteen scripted steps
    // in total.
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(PollExportTest, OneSelectedPollExportsTheCurrentOne)
{
    const QString file = QDir(root.path()).filePath(s("one.txt"));
    prompter.expectSaveFileName(file).expect(ui::MessageKind::Information, ui::Button::Ok);
    shell::PollExporter exporter;
    // The current poll and the one-entry selection differ on purpose. The rows must come from
    // first, so a selection of one does not override the current poll.
    ASSERT_TRUE(exporter.Export(shell::ExportSender::User, first, {third}));
    const QList<QByteArray> lines = readExport(file).split('\n');
    EXPECT_EQ(lines.size(), 3); // two rows and the end of the last line
    EXPECT_TRUE(lines[0].startsWith(QByteArray::number(first) + ",1,GROCERY,"));
}

TEST_F(PollExportTest, ABareNameGoesToTheExportsFolderAndCancelWritesNothing)
{
    // No file name stands for a cancelled dialog. No message is scripted after it, and Export must
    // answer false.
    prompter.expectSaveFileName(std::nullopt);
    shell::PollExporter cancelled;
    EXPECT_FALSE(cancelled.Export(shell::ExportSender::User, first));

    // The dialog answers with a name without a folder, so the path expected in the message and in
    // FileName() is built here from the exports folder.
    const QString expected = QDir(base::paths().exports()).filePath(s("bare.txt"));
    prompter.expectSaveFileName(s("bare.txt"))
        .expect(ui::MessageKind::Information, s("Data exported to ") + QDir::toNativeSeparators(expected),
                ui::Button::Ok);
    shell::PollExporter exporter;
    ASSERT_TRUE(exporter.Export(shell::ExportSender::User, first));
    EXPECT_EQ(exporter.FileName(), expected);
    EXPECT_FALSE(readExport(expected).isEmpty());
    EXPECT_TRUE(prompter.isDone());
}

// The dialog's filter offers "*.txt": a name typed without an extension is written with it; one
// typed with any extension is written as typed.
struct TypedNameCase
{
    // Test suffix, with the same limits as in ModelCase: unique, and only letters, digits or
    // underscores.
    const char* name;
    const char* typed;   // below the test's folder
    const char* written; // below the test's folder
};

// Adds only the parameter interface, because PollExportTest already derives from ::testing::Test
// and TestWithParam would bring in that base a second time.
class PollExportTypedNameTest : public PollExportTest, public ::testing::WithParamInterface<TypedNameCase>
{
};

TEST_P(PollExportTypedNameTest, GetsTheExportsExtensionOnlyWhenItHasNone)
{
    const TypedNameCase& c = GetParam();
    const QDir folder(root.path());
    // Needed by the "v1.2/monday" row, whose folder must exist before the export writes into it.
    // It is made for the other rows too, where it has no effect.
    ASSERT_TRUE(folder.mkpath(s("v1.2")));
    const QString written = folder.filePath(s(c.written));
    prompter.expectSaveFileName(folder.filePath(s(c.typed)))
        .expect(ui::MessageKind::Information, s("Data exported to ") + QDir::toNativeSeparators(written),
                ui::Button::Ok);
    shell::PollExporter exporter;
    ASSERT_TRUE(exporter.Export(shell::ExportSender::User, first));
    EXPECT_EQ(exporter.FileName(), written);
    EXPECT_FALSE(readExport(written).isEmpty());
    // Skipped when both names agree, as the file then rightly exists under the typed name.
    if (s(c.typed) != s(c.written)) {
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(s(c.typed)))) << "nothing under the name as typed";
    }
    EXPECT_TRUE(prompter.isDone());
}

// A trailing dot counts as no extension and is not doubled: "monday." becomes "monday.txt". The
// dot in "v1.2/monday" belongs to the folder, so the file still gets ".txt".
INSTANTIATE_TEST_SUITE_P(Names, PollExportTypedNameTest,
                         ::testing::Values(TypedNameCase{"NoExtension", "monday", "monday.txt"},
                                           TypedNameCase{"TrailingDot", "monday.", "monday.txt"},
                                           TypedNameCase{"DottedFolder", "v1.2/monday", "v1.2/monday.txt"},
                                           TypedNameCase{"Txt", "monday.txt", "monday.txt"},
                                           TypedNameCase{"OtherExtension", "monday.csv", "monday.csv"}),
                         [](const ::testing::TestParamInfo<TypedNameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PollExportTest, ConsolidatedPollIsFramedAndKeepsTheUsersOrder)
{
    setLayout(3); // any layout but 5 becomes the "Poll ID" layout
    db::Table& polls = dmAllPolls().tblAllPolls();
    // Puts the table on an index other than the export's concern, so that the check near the end
    // can show that the user's order survives.
    polls.setIndexName(s(allpolls::kReportName));
    const QString file = QDir(root.path()).filePath(s("framed.txt"));
    prompter.expectSaveFileName(file).expect(ui::MessageKind::Information,
                                             s("Data exported to ") + QDir::toNativeSeparators(file), ui::Button::Ok);
    shell::PollExporter exporter;
    // Although two polls are selected, the consolidation sender exports just the current one,
    // second.
    ASSERT_TRUE(exporter.Export(shell::ExportSender::Consolidation, second, {first, second}));
    const QList<QByteArray> lines = readExport(file).split('\n');
    // The frame's first line, the single GROCERY row, the closing line and the empty piece after
    // the last line break make four.
    ASSERT_EQ(lines.size(), 4);
    // The values are those SetUp gave the second poll: its date of 6 March as both start and end,
    // machine BACK, store 3, machine number 2 and counter 40.
    EXPECT_EQ(lines[0], "!CONSOLIDATED,Department,03/06/2026,03/06/2026,BACK,3,2,40\r");
    EXPECT_TRUE(lines[1].startsWith(QByteArray::number(second) + ",1,GROCERY,100")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "!ENDCONSOLIDATED\r");
    EXPECT_EQ(polls.indexName(), s(allpolls::kReportName));
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(PollExportTest, APollReadWithAutoExportWritesItsFileWithoutDialogOrMessage)
{
    // Has to come before the import below, which is what sets off the automatic export.
    shell::installPollExporter();
    tEcrRptTestDept report;
    report.SetAutoExport(true);
    report.SetFileName(s("auto.txt"));
    const QString work = QDir(root.path()).filePath(s("RPT.ECR"));
    // One block with two records. FileToTbl passes it to the report's BufToTbl, which splits it at
    // the line breaks and stores departments 5 and 6.
    workfile::write(work, {QByteArray("5,PRODUCE,9.99,4\n6,DAIRY,1.50,1")});
    const ReportImportResult result = FileToTbl(report, work);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QByteArray written = readExport(QDir(base::paths().exports()).filePath(s("auto.txt")));
    // The match starts at the comma after the "Poll Id", because the import assigns that number
    // and the test does not know it.
    EXPECT_TRUE(written.contains(",5,PRODUCE,9.99,4\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains(",6,DAIRY,1.50,1\r\n")) << written.toStdString();
    // Nothing was scripted up to here, and nothing may have been shown.
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_TRUE(result.progress.isEmpty()) << result.progress.join(u'|').toStdString();

    // The user's own export afterwards still asks where to write.
    const QString mine = QDir(root.path()).filePath(s("mine.txt"));
    prompter.expectSaveFileName(mine).expect(ui::MessageKind::Information, ui::Button::Ok);
    shell::PollExporter exporter;
    ASSERT_TRUE(exporter.Export(shell::ExportSender::User, first));
    EXPECT_EQ(exporter.FileName(), mine);
}

TEST_F(PollExportTest, AFinancialReportTakesItsFivePartsInPollOrder)
{
    const qint32 financial = addFinancialReport();
    db::Table& polls = dmAllPolls().tblAllPolls();
    // By report name, Memo (93) would come before Receipts (92) and Sales (91). The expected run
    // 90 to 95 shows that the parts follow poll order whatever index is set.
    polls.setIndexName(s(allpolls::kReportName));
    const QString file = QDir(root.path()).filePath(s("financial.txt"));
    prompter.expectSaveFileName(file).expect(ui::MessageKind::Information,
                                             s("Data exported to ") + QDir::toNativeSeparators(file), ui::Button::Ok);
    shell::PollExporter exporter;
    ASSERT_TRUE(exporter.Export(shell::ExportSender::User, financial));
    QStringList departments;
    for (const QByteArray& line : readExport(file).split('\n')) {
        // Skips the empty piece after the last line break; in the other lines, value 1 is the
        // department, right after the "Poll Id".
        if (!line.isEmpty())
            departments << QString::fromLatin1(line.split(',').value(1));
    }
    // Department 99 belongs to the poll stored after the report and must not appear.
    EXPECT_EQ(departments, (QStringList{s("90"), s("91"), s("92"), s("93"), s("94"), s("95")}));
    EXPECT_EQ(polls.indexName(), s(allpolls::kReportName));
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(PollExportTest, APollOfAnUnknownReportClassIsReportedNotExported)
{
    polltest::PollSpec stray;
    stray.rptClass = s("tEcrRptGone");
    // No rows are needed: the index row alone names a class that is not registered.
    const qint32 gone = addPoll(stray, {});
    const QString file = QDir(root.path()).filePath(s("gone.txt"));
    // The error does not end the run. The closing information message still follows, and Export
    // answers true with nothing written for this poll.
    prompter.expectSaveFileName(file)
        .expect(ui::MessageKind::Error, s("Class not registered: tEcrRptGone"), ui::Button::Ok)
        .expect(ui::MessageKind::Information, ui::Button::Ok);
    shell::PollExporter exporter;
    EXPECT_TRUE(exporter.Export(shell::ExportSender::User, gone));
    EXPECT_TRUE(readExport(file).isEmpty());
    EXPECT_TRUE(prompter.isDone());
}

} // namespace
