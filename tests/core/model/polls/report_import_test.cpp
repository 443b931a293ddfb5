/*
 * Runs poll work files through FileToTbl against a real database in a temporary folder and checks
 * the index table AllPolls, the report table, the "Failed" folder and the printouts. The fixture
 * puts recording functions in place of the machine lookup, exporter and printout output, and takes
 * them out again in TearDown, as they are global and point into the fixture. Most tests write a
 * work file from the block builders, import it, then read the tables back as plain lists. Later
 * ones keep a poll by locking the database and bring it back with ImportFailedReport, relying on
 * the fake clock to tell the day of reading from the day of import.
 */
#include "core/model/polls/report_import.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/tecr.h"
#include "core/model/work_file.h"
#include "core/settings/settings_file.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/core/model/polls/poll_test_report.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace {

using testsupport::s;

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with content they know is not empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another connection in the middle of a write: the data file takes no other writer while it
// lives.
struct HeldDatabase
{
    // The transaction is declared after its connection, so it starts on an open database and ends
    // before that connection closes.
    explicit HeldDatabase(const QString& folder) : other(folder), holding(other)
    {
        // Creating a table inside the open transaction makes it a writing one. SQLite allows a
        // single writer at a time, so the import under test cannot write until this object is
        // gone.
        other.createTable(db::TableDef{s("Held"), {db::FieldDef{s("N"), db::FieldKind::LongInt}}, {}});
    }
    db::Database other;
    db::Transaction holding;
};

class PollImportTest : public ::testing::Test
{
protected:
    // Installs the hooks through which an import reaches the rest of the program, so that each
    // test can see what was exported or printed without a real export or printer.
    void SetUp() override
    {
        registerPollTestClasses();
        m_model = tEcr::CreateModel<tEcrTestPollModel>();
        // The report belongs to m_model; this pointer is a plain view of it, cast so that tests
        // can reach the concrete class.
        m_report = static_cast<tEcrRptTestPolls*>(m_model->FindRptByClass("tEcrRptTestPolls"));
        ASSERT_NE(m_report, nullptr);
        const tEcr* model = m_model.get();
        // The lookup that was set before is returned and kept, so TearDown can put it back.
        // Machines are recognised by address: a model other than the fixture's own gets no machine
        // data.
        m_programLookup = SetPollMachineLookup([model](const tEcr& ecr) -> std::optional<PollMachine> {
            if (&ecr != model)
                return std::nullopt;
            return PollMachine{s("REG-1"), 12, 3};
        });
        SetPollExporter([this](tEcrRpt& sender) {
            // The file name is a global set for the export, so it is copied at the moment of the
            // call and joined to the class name.
            m_exports.append(QString::fromLatin1(sender.ClassName()) + u'|' + AutoExportFileName);
        });
        SetPrintoutOutput([this](const report::Document& document, bool print) {
            m_printed.push_back(print);
            m_lastDocument = document;
        });
        // Both are globals that an earlier test may have left changed.
        AutoExportFileName.clear();
        RptZeroSkip = false;
    }

    void TearDown() override
    {
        // The hooks capture this fixture or its model, so they must be gone before either is
        // destroyed. The database is closed last, before the temporary folder that holds it goes
        // away with m_root.
        SetPollMachineLookup(std::move(m_programLookup));
        SetMachineModelLookup({});
        SetPollExporter({});
        SetPrintoutOutput({});
        CloseDataDatabase();
    }

    QString workFile(const std::vector<QByteArray>& blocks, const QString& name = s("WORKFILE1.ECR"))
    {
        const QString path = QDir(m_root.root()).filePath(name);
        workfile::write(path, blocks);
        return path;
    }

    // Imports one header block and one record block and gives the new poll's id. It uses EXPECT
    // because a gtest ASSERT cannot be used in a function that returns a value; a failed import is
    // reported and the test goes on.
    qint32 importPoll(const std::vector<QByteArray>& records, const QString& name = s("WORKFILE1.ECR"))
    {
        const ReportImportResult result =
            FileToTbl(*m_report, workFile({pollHeaderBlock(), pollRecordBlock(records)}, name));
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.pollId;
    }

    // Asks for the database anew at each call, so it also works after a test has closed it; a
    // reference kept across CloseDataDatabase would not.
    db::Database& data() { return *OpenDataDatabase(); }

    // Report rows as "Poll Id|Code|Count|Name", in key order.
    QStringList reportRows()
    {
        QStringList rows;
        // Before the first import has created the table there is nothing to open, and no rows is
        // the right answer.
        if (!data().tableExists(s("tEcrRptTestPolls")))
            return rows;
        db::Table table(data(), s("tEcrRptTestPolls"));
        table.open();
        for (bool more = table.first(); more; more = table.next())
            rows << QStringList{table.field(s("Poll Id")).asString(), table.field(s("Code")).asString(),
                                table.field(s("Count")).asString(), table.field(s("Name")).asString()}
                        .join(u'|');
        return rows;
    }

    QList<qint64> pollIds()
    {
        QList<qint64> ids;
        if (!data().tableExists(s("AllPolls")))
            return ids;
        db::Table table(data(), s("AllPolls"));
        table.open();
        for (bool more = table.first(); more; more = table.next())
            ids << table.field(s("Poll Id")).asInteger();
        return ids;
    }

    QStringList failedFiles() const
    {
        return QDir(m_root.paths().failed()).entryList(QDir::Files, QDir::Name);
    }

    // Imports `records` as a Z while another connection holds the database: the poll is kept in
    // "Failed", and the copy's path comes back.
    QString keepLockedZ(const std::vector<QByteArray>& records, const QString& name)
    {
        (void)importPoll({pollRecord(99, 1, "TABLES")}, s("TABLES.ECR")); // the tables stand
        // The lock is taken only after the import above has committed, and it is released when
        // this function returns, so the caller finds the database writable again.
        const HeldDatabase held(data().path());
        // A short wait makes the locked import give up quickly instead of holding up the test.
        data().setBusyTimeout(20);
        // Option 5 marks the poll as a Z. It stays set on the shared report afterwards, so a test
        // that wants an X has to clear it.
        m_report->SetIntOpt(5, 1);
        const ReportImportResult failed =
            FileToTbl(*m_report, workFile({pollHeaderBlock(), pollRecordBlock(records)}, name));
        EXPECT_FALSE(failed.ok);
        EXPECT_FALSE(failed.failedFile.isEmpty()) << failed.error.toStdString();
        return failed.failedFile;
    }

    // An id that is not in the index gives an invalid date, which equals none of the days the
    // tests expect.
    QDateTime pollDate(qint32 pollId)
    {
        db::Table table(data(), s("AllPolls"));
        table.open();
        for (bool more = table.first(); more; more = table.next())
            if (table.field(s("Poll Id")).asInteger() == pollId)
                return table.field(s("Poll Date")).asDateTime();
        return {};
    }

    // Declared first and so destroyed last: the folder outlasts the members that follow it.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_model;
    tEcrRptTestPolls* m_report = nullptr;
    PollMachineLookup m_programLookup;
    QStringList m_exports;
    std::vector<bool> m_printed;
    report::Document m_lastDocument;
};

TEST_F(PollImportTest, WritesPollRowAndTaggedReportRows)
{
    m_report->SetIntOpt(5, 1);
    // Two record blocks follow the header, so the rows must come from both, under one poll id, and
    // the count of blocks read is 3 with the header included.
    const ReportImportResult result = FileToTbl(
        *m_report, workFile({pollHeaderBlock("20240314"),
                             pollRecordBlock({pollRecord(1, 15, "SODA"), pollRecord(2, 0, "CHIPS")}),
                             pollRecordBlock({pollRecord(7, 300, "COFFEE")})}));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.blocks, 3);
    EXPECT_TRUE(result.progress.isEmpty()) << result.progress.join(u'\n').toStdString();
    EXPECT_GT(result.pollId, 0);
    EXPECT_EQ(m_report->PollId(), result.pollId);

    const QString id = QString::number(result.pollId);
    EXPECT_EQ(reportRows(),
              (QStringList{id + s("|1|15|SODA"), id + s("|2|0|CHIPS"), id + s("|7|300|COFFEE")}));

    db::Table polls(data(), s("AllPolls"));
    polls.open();
    // The table is opened separately from the one the import used, so what is read here was really
    // stored.
    ASSERT_TRUE(polls.first());
    EXPECT_EQ(polls.field(s("Poll Id")).asInteger(), result.pollId);
    EXPECT_EQ(polls.field(s("EcrRptClass")).asString(), s("tEcrRptTestPolls"));
    EXPECT_EQ(polls.field(s("Report Name")).asString(), s("Test Totals"));
    EXPECT_EQ(polls.field(s("EcrClass")).asString(), s("tEcrTestPollModel"));
    EXPECT_EQ(polls.field(s("Machine Id")).asString(), s("REG-1"));
    EXPECT_EQ(polls.field(s("Store Number")).asInteger(), 12);
    EXPECT_EQ(polls.field(s("Machine Number")).asInteger(), 3);
    // The two dates come from different places: Poll Date from the clock, Ecr Date from the header
    // block.
    EXPECT_EQ(polls.field(s("Poll Date")).asDateTime(), m_clock.now());
    EXPECT_EQ(polls.field(s("Ecr Date")).asDateTime(), QDate(2024, 3, 14).startOfDay());
    EXPECT_EQ(polls.field(s("Poll Type")).asString(), s("Z"));
    // One poll makes one index row, however many blocks it has.
    EXPECT_FALSE(polls.next());

    // The stored definition is the index's own, whoever made the table.
    const db::TableDef stored = data().actualDef(s("AllPolls"));
    EXPECT_EQ(stored.fields.size(), 25u);
    EXPECT_EQ(stored.fields.back().name, s("Misc Data 4"));
    EXPECT_EQ(stored.fields.front().kind, db::FieldKind::AutoInc);
    ASSERT_GE(stored.primaryIndex(), 0);
    // The index key pairs the poll id with the report class, so the id alone is not the whole key.
    EXPECT_EQ(stored.indexes[std::size_t(stored.primaryIndex())].fields,
              (QStringList{s("Poll Id"), s("EcrRptClass")}));
    EXPECT_TRUE(failedFiles().isEmpty());
}

TEST_F(PollImportTest, ReportWithoutOwnerRecordsNilModel)
{
    // This report stands outside a model, so there is no owner to name and no machine to look up.
    // The import must still succeed, with "NIL" for the model and an empty machine id.
    tEcrRptTestPolls loose;
    const ReportImportResult result =
        FileToTbl(loose, workFile({pollHeaderBlock(), pollRecordBlock({pollRecord(1, 1, "A")})}));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
    EXPECT_EQ(dmAllPolls().tblAllPolls().field(s("EcrClass")).asString(), s("NIL"));
    EXPECT_EQ(dmAllPolls().tblAllPolls().field(s("Machine Id")).asString(), QString());
}

TEST_F(PollImportTest, BadFieldAndRepeatedKeyAreNotedNotFatal)
{
    // Month 13 makes the header date impossible, and Code 4 appears twice in the same poll. Both
    // troubles are of the kind an import notes and passes over.
    const ReportImportResult result =
        FileToTbl(*m_report, workFile({pollHeaderBlock("20241399"),
                                       pollRecordBlock({pollRecord(4, 1, "FIRST"), pollRecord(4, 2, "AGAIN"),
                                                        pollRecord(5, 3, "NEXT")})}));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.progress.size(), 2) << result.progress.join(u'\n').toStdString();
    // The notes are in the order of the work file: the date belongs to block 1, the repeated key
    // to block 2.
    EXPECT_TRUE(result.progress[0].startsWith(s("Ecr Date: "))) << result.progress[0].toStdString();
    EXPECT_TRUE(result.progress[1].startsWith(s("Repeated key in tEcrRptTestPolls:")))
        << result.progress[1].toStdString();
    const QString id = QString::number(result.pollId);
    // The row stored first wins; the second record with Code 4 is dropped and the one after it is
    // still stored.
    EXPECT_EQ(reportRows(), (QStringList{id + s("|4|1|FIRST"), id + s("|5|3|NEXT")}));
    ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
    EXPECT_TRUE(dmAllPolls().tblAllPolls().field(s("Ecr Date")).isNull());
}

TEST_F(PollImportTest, ARepeatedKeyRowIsShownToTheSinkAndCommitActionsRunAfterTheCommit)
{
    QStringList seen;
    QStringList order;
    ReportImportResult result;
    {
        // The sink is in force for as long as this object lives, so the inner scope limits it to
        // the one import.
        const RepeatedKeySink sink([&](db::Table& row) {
            seen << row.field(s("Name")).asString();
            // Still pending: the action waits for the poll to be stored.
            AfterImportCommits([&] { order << s("committed ") + QString::number(pollIds().size()); });
            // The second action throws on purpose. The poll is stored by then, so the failure must
            // end up as a note and leave the result a success.
            AfterImportCommits([] { throw std::runtime_error("The log could not be written"); });
        });
        result = FileToTbl(
            *m_report, workFile({pollHeaderBlock(),
                                 pollRecordBlock({pollRecord(4, 1, "FIRST"), pollRecord(4, 2, "AGAIN")})}));
    }
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(seen, QStringList{s("AGAIN")});
    // The action saw one poll in the index and ran once, which shows that it waited for the
    // commit.
    EXPECT_EQ(order, QStringList{s("committed 1")});
    EXPECT_TRUE(result.progress.contains(s("The log could not be written")))
        << result.progress.join(u'\n').toStdString();

    // Outside an import nothing is kept to run, and a sink gone is told nothing.
    AfterImportCommits([&] { order << s("outside"); });
    // This import also has a repeated key, so an action wrongly kept from the line above, or a
    // sink still in force, would show up in the two lists.
    const ReportImportResult next = FileToTbl(
        *m_report,
        workFile({pollHeaderBlock(), pollRecordBlock({pollRecord(6, 1, "ONE"), pollRecord(6, 2, "TWO")})}));
    ASSERT_TRUE(next.ok);
    EXPECT_EQ(order, QStringList{s("committed 1")});
    EXPECT_EQ(seen, QStringList{s("AGAIN")});
}

TEST_F(PollImportTest, TheWorkFileInImportIsNamedToTheDecodersOnly)
{
    // The name is there only while an import runs: it is empty before, and the last check finds it
    // empty again afterwards.
    EXPECT_TRUE(ImportWorkFile().isEmpty());
    QString during;
    const QString file =
        workFile({pollHeaderBlock(), pollRecordBlock({pollRecord(4, 1, "FIRST"), pollRecord(4, 2, "AGAIN")})},
                 s("WORKFILE7.ECR"));
    {
        // The repeated key serves only to get control in the middle of the import, where the sink
        // can ask for the name.
        const RepeatedKeySink sink([&](db::Table&) { during = ImportWorkFile(); });
        ASSERT_TRUE(FileToTbl(*m_report, file).ok);
    }
    EXPECT_EQ(during, file);
    EXPECT_TRUE(ImportWorkFile().isEmpty());
}

// A failed import leaves the index and the report table as they were, and keeps what it got.
struct FailedImportCase
{
    // The name becomes part of the test's name, so it may hold only letters and digits and must
    // differ between cases.
    const char* name;
    std::vector<QByteArray> blocks;
    QByteArray rawFile; // used instead of blocks when not empty
};

class FailedImportTest : public PollImportTest, public ::testing::WithParamInterface<FailedImportCase>
{
};

TEST_P(FailedImportTest, LeavesTablesAsBeforeAndKeepsWorkFile)
{
    // The earlier poll creates both tables and gives them content, so the comparison after the
    // failure has something to lose.
    const qint32 earlier = importPoll({pollRecord(1, 5, "KEEP")}, s("EARLIER.ECR"));
    const QStringList rowsBefore = reportRows();
    const QList<qint64> pollsBefore = pollIds();
    m_exports.clear();

    // Options 1, 5 and 2 are set to values that can be recognised later in the note kept beside
    // the work file.
    m_report->SetIntOpt(1, 1);
    m_report->SetIntOpt(5, 1);
    m_report->SetCompOpt(2, 4096);
    // With export and printout both switched on, the empty lists checked below show that a failed
    // import starts neither.
    m_report->SetAutoExport(true);
    m_report->SetAutoReport(true);
    QString path;
    if (GetParam().rawFile.isEmpty()) {
        path = workFile(GetParam().blocks);
    } else {
        path = QDir(m_root.root()).filePath(s("WORKFILE1.ECR"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().rawFile);
    }
    // Read before the import, so the kept copy is compared with what was received, whatever
    // happens to the work file itself.
    const QByteArray received = fileBytes(path);

    const ReportImportResult result = FileToTbl(*m_report, path);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(result.pollId, 0);
    // Block 1 had already given the report a poll id in the case that fails midway, so the id has
    // to be taken back as well.
    EXPECT_EQ(m_report->PollId(), 0);
    EXPECT_EQ(reportRows(), rowsBefore);
    EXPECT_EQ(pollIds(), pollsBefore);
    EXPECT_TRUE(m_exports.isEmpty());
    EXPECT_TRUE(m_printed.empty());

    // The index is still usable after the rollback, and its next poll is whole.
    m_report->SetAutoExport(false);
    m_report->SetAutoReport(false);
    const qint32 next = importPoll({pollRecord(2, 6, "AFTER")}, s("NEXT.ECR"));
    EXPECT_GT(next, earlier);

    const QStringList kept = failedFiles();
    // One failure leaves two files, the copy and its note. The successful import just before must
    // have added nothing.
    ASSERT_EQ(kept.size(), 2) << kept.join(u',').toStdString();
    const QDir failed(m_root.paths().failed());
    const QString copy = kept.filter(s(".ECR")).value(0);
    EXPECT_EQ(failed.filePath(copy), result.failedFile);
    EXPECT_EQ(fileBytes(failed.filePath(copy)), received);
    const QString note = QString::fromUtf8(fileBytes(failed.filePath(kept.filter(s(".txt")).value(0))));
    EXPECT_TRUE(note.contains(s("Machine: REG-1\n"))) << note.toStdString();
    EXPECT_TRUE(note.contains(s("Report class: tEcrRptTestPolls\n"))) << note.toStdString();
    // The note lists the options by place, counted from 0: the ones set above stand at places 1
    // and 5, and 4096 at place 2 of the line below.
    EXPECT_TRUE(note.contains(s("IntOpts: 0,1,0,0,0,1,0,0,0,0\n"))) << note.toStdString();
    EXPECT_TRUE(note.contains(s("CompOpts: 0,0,4096,0,0,0,0,0,0,0\n"))) << note.toStdString();
    EXPECT_TRUE(result.progress.join(u'\n').contains(result.failedFile));
}

// One case fails after a block of rows was written, where 15 bytes do not make a whole record of
// 18; the other fails because the file ends too early.
INSTANTIATE_TEST_SUITE_P(
    PollImport, FailedImportTest,
    ::testing::Values(
        // The third block is not a whole number of records: the first data block was stored.
        FailedImportCase{
            "BadBlockMidWay",
            {pollHeaderBlock(), pollRecordBlock({pollRecord(3, 1, "GONE")}), QByteArray("0004000001SHORT")},
            {}},
        // The count promises more blocks than the file holds.
        FailedImportCase{"TruncatedWorkFile",
                         {},
                         QByteArray::fromHex("03000000") + QByteArray::fromHex("0e000000") +
                             pollHeaderBlock()}),
    [](const ::testing::TestParamInfo<FailedImportCase>& info) { return std::string(info.param.name); });

TEST_F(PollImportTest, ADamagedReportTableIsNamedAndNothingIsWritten)
{
    importPoll({pollRecord(1, 5, "KEEP")}, s("EARLIER.ECR"));
    const QList<qint64> pollsBefore = pollIds();
    qint64 rootPage = 0;
    {
        // The query has its own scope so that it is finished before the database is closed.
        db::Query query(data());
        query.prepare(s("SELECT rootpage FROM sqlite_schema WHERE name = ?"));
        query.bind(0, s("tEcrRptTestPolls"));
        query.exec();
        ASSERT_TRUE(query.next());
        rootPage = query.value(0).toLongLong();
    }
    // The file is changed behind SQLite's back, so it must be closed first; the next use then
    // reads the damaged page from disk.
    CloseDataDatabase();
    {
        QFile file(QDir(m_root.root()).filePath(s("kervale.db")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite numbers its pages from 1, so page 5 starts at byte 16384 when pages are 4096
        // bytes long.
        file.seek((rootPage - 1) * 4096);
        // A table's root page begins with a byte that gives the page type, and 0xFF is not one of
        // the types, so SQLite reports the table as corrupt.
        file.write(QByteArray(16, '\xff'));
    }

    const ReportImportResult result =
        FileToTbl(*m_report, workFile({pollHeaderBlock(), pollRecordBlock({pollRecord(2, 6, "LOST?")})}));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, s("The table tEcrRptTestPolls has been corrupted."));
    // The damage is confined to the report table's page, so the index can still be read and shows
    // that no poll was added.
    EXPECT_EQ(pollIds(), pollsBefore);
    EXPECT_FALSE(result.failedFile.isEmpty()) << "the received report is kept";
}

TEST_F(PollImportTest, PollIdsAreNotReusedAndDeleteTakesOnlyItsRows)
{
    // Both polls hold Code 1, so the delete must select rows by poll id and not by code.
    const qint32 first = importPoll({pollRecord(1, 10, "ONE"), pollRecord(2, 20, "TWO")});
    const qint32 second = importPoll({pollRecord(1, 11, "ONE"), pollRecord(3, 30, "THREE")});
    EXPECT_NE(first, second);

    ASSERT_TRUE(dmAllPolls().DeletePoll(first));
    const QString id = QString::number(second);
    EXPECT_EQ(reportRows(), (QStringList{id + s("|1|11|ONE"), id + s("|3|30|THREE")}));
    EXPECT_EQ(pollIds(), (QList<qint64>{second}));

    // The newest poll goes; an id once given is never given again.
    ASSERT_TRUE(dmAllPolls().DelLastAllPoll());
    EXPECT_TRUE(reportRows().isEmpty());
    EXPECT_TRUE(pollIds().isEmpty());
    const qint32 third = importPoll({pollRecord(1, 1, "X")});
    // Both tables are empty at this point, yet the new id is above the highest one given so far;
    // an id worked out from the rows present would start over.
    EXPECT_GT(third, second);
    EXPECT_FALSE(dmAllPolls().DeletePoll(second));
}

TEST_F(PollImportTest, DeleteFindsTheReportThroughTheMachineModel)
{
    const qint32 first = importPoll({pollRecord(1, 10, "ONE")});
    const qint32 second = importPoll({pollRecord(1, 10, "ONE")});
    int asked = 0;
    // The lookup counts its calls and returns a new model each time. The delete has to find the
    // report's table by way of that model, and one question is enough.
    SetMachineModelLookup([&](const QString& machineId) -> std::shared_ptr<tEcr> {
        ++asked;
        EXPECT_EQ(machineId, s("REG-1"));
        return tEcr::CreateModel<tEcrTestPollModel>();
    });
    ASSERT_TRUE(dmAllPolls().DeletePoll(first));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(reportRows(), (QStringList{QString::number(second) + s("|1|10|ONE")}));
}

TEST_F(PollImportTest, DeleteOfUnknownReportClassKeepsItsRows)
{
    const qint32 pollId = importPoll({pollRecord(1, 10, "ONE")});
    // A poll of a class this program no longer has.
    db::Query rename(data());
    // Changing the class name directly in the index leaves a poll whose report class cannot be
    // found, while its row stays in the report table.
    rename.prepare(s("UPDATE AllPolls SET EcrRptClass = 'tEcrRptGone' WHERE \"Poll Id\" = ?"));
    rename.bind(0, pollId);
    rename.exec();
    // The index is closed so that the delete reads the changed row afresh and not through a table
    // opened before the update.
    dmAllPolls().CloseAllPolls();

    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Error, s("Error. Table could not be opened."), ui::Button::Ok);
    // The delete reports the trouble once and still succeeds: the index row goes, and the one
    // report row stays behind.
    ASSERT_TRUE(dmAllPolls().DeletePoll(pollId));
    EXPECT_TRUE(pollIds().isEmpty());
    EXPECT_EQ(reportRows().size(), 1);
}

TEST_F(PollImportTest, AutomaticExportAndPrintoutRunAfterSuccess)
{
    m_report->SetAutoExport(true);
    m_report->SetFileName(s("/exports/totals.csv"));
    m_report->SetAutoReport(true);
    // The stored setting and the global are given opposite values, so the false checked at the end
    // can only have come from the settings.
    settings::OpenSettingsFile(s("Reports"))->writeBool(s("Zero Skip"), false);
    RptZeroSkip = true;
    testsupport::ensureApplication();

    const ReportImportResult result =
        FileToTbl(*m_report, workFile({pollHeaderBlock(), pollRecordBlock({pollRecord(1, 5, "SODA")})}));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(m_exports, QStringList{s("tEcrRptTestPolls|/exports/totals.csv")});
    // The true stands for printing, as opposed to showing the report on screen.
    EXPECT_EQ(m_printed, std::vector<bool>{true});
    EXPECT_FALSE(RptZeroSkip);
}

// --- The printout ----------------------------------------------------------------------------

QString pdfText(const report::Document& document, const QString& folder)
{
    const QString path = QDir(folder).filePath(s("poll.pdf"));
    report::writePdf(document, path);
    QProcess process;
    // The text is taken from the finished PDF by the pdftotext program, which must be installed.
    // With "-" it writes to standard output; a wait of over 30 seconds or a bad exit code gives
    // empty text, which fails the checks for expected words.
    process.start(s("pdftotext"), {s("-layout"), path, s("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PollPrintoutTest : public PollImportTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first; the application object is needed on top of it because these
        // tests lay out and paint text.
        PollImportTest::SetUp();
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
    }
};

TEST_F(PollPrintoutTest, PrintsPollHeaderAndItsRowsToPdf)
{
    // A second poll in the same table shows whether the printout is limited to the poll asked for.
    importPoll({pollRecord(9, 99, "OTHER")}, s("OTHER.ECR"));
    m_report->SetIntOpt(5, 1);
    const qint32 pollId =
        importPoll({pollRecord(1, 15, "SODA"), pollRecord(2, 0, "CHIPS"), pollRecord(3, 4, "GUM")});

    RptZeroSkip = true;
    // The false asks for showing and not printing, and the recording output notes it as such.
    Present(*m_report, false, pollId);
    ASSERT_EQ(m_printed, std::vector<bool>{false});
    const QString text = pdfText(m_lastDocument, m_root.path());
    // The polled date comes from the fake clock and the ECR date from the header block's default,
    // which is a day earlier. "Z" follows from option 5 set above.
    for (const char* expected : {"Test Totals", "Machine ID:", "REG-1", "Store Number:", "12",
                                 "Machine Number:", "Polled Date:", "03/15/2024", "ECR Date:", "03/14/2024",
                                 "Type:", "Z", "SODA", "GUM"})
        EXPECT_TRUE(text.contains(s(expected))) << expected << "\n" << text.toStdString();
    // Zero skip, and only this poll's rows.
    EXPECT_FALSE(text.contains(s("CHIPS"))) << text.toStdString();
    EXPECT_FALSE(text.contains(s("OTHER"))) << text.toStdString();
    EXPECT_FALSE(text.contains(s("First Store:")));

    // With zero skip off, the same poll must now show the row whose count is 0.
    RptZeroSkip = false;
    Present(*m_report, true, pollId);
    EXPECT_TRUE(pdfText(m_lastDocument, m_root.path()).contains(s("CHIPS")));
}

TEST_F(PollPrintoutTest, ConsolidatedPollShowsRangeCaptions)
{
    const qint32 pollId = importPoll({pollRecord(1, 15, "SODA")});
    ASSERT_TRUE(dmAllPolls().FindPoll(pollId));
    db::Table& polls = dmAllPolls().tblAllPolls();
    polls.edit();
    // An ordinary poll is turned into a consolidated one by writing the mark into its index row;
    // FindPoll has to place the table on that row before the edit.
    polls.setValue(allpolls::MiscInfo(3), allpolls::kConsolidatedMark);
    polls.post();

    Present(*m_report, false, pollId);
    const report::Document consolidated = m_lastDocument;
    for (const char* caption :
         {"First Store:", "Last Store:", "First Machine:", "Last Machine:", "First Date:", "Last Date:"})
        EXPECT_NE(consolidated.findText(0, s(caption)), nullptr) << caption;
    // The range captions take the place of the single-machine ones; the two sets must not appear
    // together.
    EXPECT_EQ(consolidated.findText(0, s("Machine ID:")), nullptr);

    // The next ordinary poll prints the ordinary captions again.
    const qint32 plain = importPoll({pollRecord(1, 15, "SODA")});
    Present(*m_report, false, plain);
    EXPECT_NE(m_lastDocument.findText(0, s("Machine ID:")), nullptr);
    EXPECT_EQ(m_lastDocument.findText(0, s("First Store:")), nullptr);
}

TEST_F(PollPrintoutTest, PresentWithoutSomethingToShow)
{
    // The record block is empty, so the poll has an index row and no report rows, which leads to
    // the message and no document.
    const qint32 pollId = importPoll({});
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, s("No Data Available"), ui::Button::Ok);
    Present(*m_report, false, pollId);
    Present(*m_report, false, pollId + 100); // no such poll: nothing shown

    tEcrRptTestNoPrintout noPrintout;
    // Here the missing printout class is what stops the report, and the message says so.
    prompter.expect(ui::MessageKind::Information, s("ReportFormClass is NIL."), ui::Button::Ok);
    Present(noPrintout, false, pollId);
    EXPECT_TRUE(m_printed.empty());
}

// A decoder that found its fields once sets them by place: the value is checked as by name, a
// value the field cannot hold is stored empty, and a place the table lacks is an error.
TEST_F(PollImportTest, AFieldSetByItsPlaceIsCheckedAsByItsName)
{
    const std::unique_ptr<db::Table> table = OpenRptTable(*m_report);
    const int code = table->fieldIndex(s("Code"));
    const int name = table->fieldIndex(s("Name"));
    ASSERT_GE(code, 0);
    ASSERT_GE(name, 0);
    table->append();
    SetReportField(*table, code, 12);
    // The field holds 8 characters, so the text is cut to "LONGER T".
    SetReportField(*table, name, s("LONGER THAN EIGHT"));
    EXPECT_EQ(table->value(s("Code")).toLongLong(), 12);
    EXPECT_EQ(table->value(s("Name")).toString(), s("LONGER T"));
    // The text is no number, and the 12 stored just before must not survive in its place.
    SetReportField(*table, code, s("twelve"));
    EXPECT_TRUE(table->field(s("Code")).isNull());
    // Places run from 0 to fieldCount() - 1, so the count itself and -1 lie just outside either
    // end.
    EXPECT_THROW(SetReportField(*table, table->fieldCount(), 1), db::FieldNotFound);
    EXPECT_THROW(SetReportField(*table, -1, 1), db::FieldNotFound);
    // The row was only a place to try values in and is dropped without being posted.
    table->cancel();
}

// A Z kept in "Failed" comes back once, with the options and on the day it was read; its copy
// then leaves "Failed", and a second import is refused, naming it.
TEST_F(PollImportTest, AKeptZIsImportedOnceOnTheDayItWasRead)
{
    const QDateTime readAt = m_clock.now();
    const QString kept = keepLockedZ({pollRecord(2, 7, "ZED")}, s("LOCKED.ECR"));
    ASSERT_FALSE(kept.isEmpty());
    // The import inside keepLockedZ that creates the tables is in this list already, so the checks
    // below count from here.
    const QList<qint64> before = pollIds();

    // A day and two hours later, the report object set for an X: the note's options count.
    m_clock.advanceMs(26LL * 3600 * 1000);
    // The report is now set for an X, so a 1 in option 5 after the import can only have come from
    // the note.
    m_report->SetIntOpt(5, 0);
    const ReportImportResult again = ImportFailedReport(*m_report, kept);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(m_report->GetIntOpt(5), 1);
    EXPECT_EQ(pollIds().size(), before.size() + 1);
    // The clock stands 26 hours further on, on another day, so a poll dated by the moment of
    // import would differ.
    EXPECT_EQ(pollDate(again.pollId), readAt);
    EXPECT_TRUE(reportRows().contains(s("%1|2|7|ZED").arg(again.pollId)));
    EXPECT_TRUE(failedFiles().isEmpty());
    const QString name = QFileInfo(kept).fileName();
    EXPECT_TRUE(QFileInfo::exists(QDir(m_root.paths().imported()).filePath(name)));

    // The same path is tried again although the copy has moved to the imported folder; the refusal
    // must still know which poll it became.
    const ReportImportResult second = ImportFailedReport(*m_report, kept);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.error, s("%1 was imported already, as poll %2").arg(name).arg(again.pollId));
    EXPECT_EQ(pollIds().size(), before.size() + 1);
}

// Two kept Zs of one machine, brought back in the other order, keep their own days.
TEST_F(PollImportTest, KeptZsImportedInTheOtherOrderKeepTheirDays)
{
    const QDateTime firstRead = m_clock.now();
    const QString first = keepLockedZ({pollRecord(1, 1, "MON")}, s("MON.ECR"));
    m_clock.advanceMs(24LL * 3600 * 1000);
    const QDateTime secondRead = m_clock.now();
    const QString second = keepLockedZ({pollRecord(1, 2, "TUE")}, s("TUE.ECR"));
    // Two polls kept one after the other need separate copies, or the second would overwrite the
    // first.
    ASSERT_NE(first, second);
    m_clock.advanceMs(3600 * 1000);
    // The later reading goes in first and so gets the lower poll id; the dates must follow the
    // readings and not the ids.
    const ReportImportResult tuesday = ImportFailedReport(*m_report, second);
    const ReportImportResult monday = ImportFailedReport(*m_report, first);
    ASSERT_TRUE(tuesday.ok && monday.ok) << tuesday.error.toStdString() << monday.error.toStdString();
    EXPECT_EQ(pollDate(monday.pollId), firstRead);
    EXPECT_EQ(pollDate(tuesday.pollId), secondRead);
}

// An import of a kept poll that fails again leaves that copy, the one copy, where it was.
TEST_F(PollImportTest, AKeptPollWhoseImportFailsAgainStaysTheOneCopy)
{
    const QString kept = keepLockedZ({pollRecord(3, 3, "AGAIN")}, s("AGAIN.ECR"));
    const QStringList keptFiles = failedFiles();
    // The copy and its note make two files.
    ASSERT_EQ(keptFiles.size(), 2);
    const QList<qint64> before = pollIds();
    {
        const HeldDatabase held(data().path());
        const ReportImportResult failed = ImportFailedReport(*m_report, kept);
        EXPECT_FALSE(failed.ok);
        // The result names the very file that was passed in, and the unchanged list below shows
        // that no second copy was made of it.
        EXPECT_EQ(failed.failedFile, kept);
    }
    EXPECT_EQ(failedFiles(), keptFiles);
    EXPECT_EQ(pollIds(), before);
    EXPECT_TRUE(QDir(m_root.paths().imported()).entryList(QDir::Files).isEmpty());
    // With the lock gone the same copy imports, so the failed attempt left it and its note usable.
    const ReportImportResult later = ImportFailedReport(*m_report, kept);
    EXPECT_TRUE(later.ok) << later.error.toStdString();
}

// A kept poll is imported only into the report class and the machine it was read from.
TEST_F(PollImportTest, AKeptPollGoesOnlyToItsOwnMachineAndReportClass)
{
    const QString kept = keepLockedZ({pollRecord(4, 4, "MINE")}, s("MINE.ECR"));
    const QString name = QFileInfo(kept).fileName();
    const QString note = RequestNotesFile(kept);
    QFile file(note);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    // Each call starts from the note's original text, so the second rewrite puts REG-1 back and
    // changes the report class alone. Each refusal thus has one cause.
    const auto rewrite = [&](const QString& from, const QString& to) {
        QFile out(note);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QString(text).replace(from, to).toUtf8());
    };
    const QList<qint64> before = pollIds();

    rewrite(s("Machine: REG-1\n"), s("Machine: REG-2\n"));
    ReportImportResult refused = ImportFailedReport(*m_report, kept);
    EXPECT_EQ(refused.error, s("%1 was read from machine REG-2, not from machine REG-1").arg(name));
    rewrite(s("Report class: tEcrRptTestPolls\n"), s("Report class: tEcrRptOther\n"));
    refused = ImportFailedReport(*m_report, kept);
    EXPECT_EQ(refused.error, s("%1 holds a tEcrRptOther report, not a tEcrRptTestPolls report").arg(name));
    EXPECT_EQ(pollIds(), before);
    // A refused poll stays kept: the copy and its note are both still there.
    EXPECT_EQ(failedFiles().size(), 2);
}

// Where "Failed" cannot be written nothing is kept, and the import says the figures are lost.
TEST_F(PollImportTest, WhenFailedCannotBeWrittenNothingIsKeptAndTheImportSaysSo)
{
    (void)importPoll({pollRecord(99, 1, "TABLES")}, s("TABLES.ECR"));
    const QString failed = m_root.paths().failed();
    // The folder may exist already, so it is removed with its contents to free the name for the
    // file created next.
    QDir(failed).removeRecursively();
    // A file where the folder should be: nothing can be written into it.
    QFile blocker(failed);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The 15-byte block makes the import fail after the header was read, which is when a copy
    // would be kept.
    const ReportImportResult result =
        FileToTbl(*m_report, workFile({pollHeaderBlock(), QByteArray("0004000001SHORT")}));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.failedFile.isEmpty());
    EXPECT_TRUE(
        result.progress.contains(s("The figures read could not be kept: \"Failed\" cannot be written")))
        << result.progress.join(u'|').toStdString();
    // Removes the file standing in the folder's place before the fixture is torn down.
    QFile::remove(failed);
}

} // namespace
