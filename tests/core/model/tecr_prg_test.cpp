/*
 * Runs the program-table code against a database in a temporary data root: opening and creating
 * tables, sending rows to a work file, receiving and peeking at one, opening forms and showing
 * progress. The fixture builds a new model for each test and takes two programs from it, one with
 * numbered names and one with packed bits and signed amounts. Helpers set and list rows, so a test
 * mostly reads as rows in, transfer, rows out. Work files come from a send, from the work file
 * writer or, for damaged ones, from raw bytes. Failed transfers must report a reason or a false
 * result and leave the old rows or file in place.
 */
#include "core/model/tecr_prg.h"
#include "core/model/transfer_progress.h"

#include "core/model/form_registry.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/core/model/test_model.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

// Builds the counts and lengths of a work file by hand. The file starts with the block count, and
// each block has its length before its bytes, all as 4-byte little-endian numbers whatever the
// host's byte order.
QByteArray le32(qint32 value)
{
    char raw[4];
    qToLittleEndian<qint32>(value, raw);
    return QByteArray(raw, 4);
}

// Gives an empty array when the file cannot be opened, the same as for an empty file, so a test
// that needs to know a file is absent asks QFile::exists instead.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows as "PLU Num|Name", in key order.
QStringList itemRows(tEcrPrg& prg)
{
    QStringList rows;
    // The reference belongs to the program and is used only up to CloseTable. Opening creates a
    // table that does not exist yet, so listing a fresh program gives its initial row and not an
    // empty list.
    db::Table& table = prg.OpenTable();
    for (bool more = table.first(); more; more = table.next())
        rows << table.field(QStringLiteral("PLU Num")).asString() + QLatin1Char('|') + table.field(QStringLiteral("Name")).asString();
    prg.CloseTable();
    return rows;
}

// Replaces all rows of the program's current table. The old rows go first because a newly created
// table already holds number 1, which would clash with a row 1 from the caller. After each
// deletion the loop goes back to the first row until none is left.
void setItemRows(tEcrPrg& prg, const std::vector<std::pair<int, QString>>& rows)
{
    db::Table& table = prg.OpenTable();
    while (table.first())
        table.deleteRecord();
    for (const auto& [number, name] : rows) {
        table.append();
        table.setValue(QStringLiteral("PLU Num"), number);
        table.setValue(QStringLiteral("Name"), name);
        table.post();
    }
    prg.CloseTable();
}

class tEcrPrgTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerTestModelClasses();
        // The counter is static and shared by the whole test process, so each test sets it back
        // before it counts table creations.
        tEcrPrgTestItem::s_initNewTableCalls = 0;
        m_ecr = tEcr::CreateModel<tEcrTest>();
        // The model owns both programs; these pointers are valid until TearDown resets the model.
        m_items = m_ecr->FindPrgByClass("tEcrPrgTestItem");
        m_flags = m_ecr->FindPrgByClass("tEcrPrgTestFlags");
        ASSERT_NE(m_items, nullptr);
        ASSERT_NE(m_flags, nullptr);
    }
    void TearDown() override
    {
        // The model goes before the database closes, since its programs keep their table objects
        // between openings. Closing the database then lets the next test open one in its own data
        // root.
        m_ecr.reset();
        settings::CloseProgDatabase();
    }

    QString workFile() const { return QDir(m_root.path()).filePath(QStringLiteral("KervaleWORKFILE1.ECR")); }

    // Declared first and so destroyed last, after the members that may still work with data under
    // it.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcrTest> m_ecr;
    tEcrPrg* m_items = nullptr;
    tEcrPrg* m_flags = nullptr;
};

TEST_F(tEcrPrgTable, OpensTheDefaultSetsTableCreatingItOnce)
{
    EXPECT_EQ(m_items->ProgramTableName(), QStringLiteral("Default.tEcrPrgTestItem"));
    db::Table& table = m_items->OpenTable();
    // The first opening creates the table and fills it once with the single row "OPEN"; the step
    // to the next row below therefore reaches the end.
    EXPECT_EQ(tEcrPrgTestItem::s_initNewTableCalls, 1);
    EXPECT_EQ(table.field(QStringLiteral("Name")).asString(), QStringLiteral("OPEN"));
    table.next();
    EXPECT_TRUE(table.isEof());

    // Opened again without a close, while the table stands at its end, so being on the first row
    // afterwards has to come from OpenTable itself.
    db::Table& again = m_items->OpenTable();
    EXPECT_EQ(&again, &table) << "the table object is kept";
    EXPECT_FALSE(again.isEof()) << "a second open is on the first row";
    m_items->CloseTable();

    // Another program object of the class finds the table there and leaves it be.
    tEcrPrgTestItem other;
    EXPECT_EQ(itemRows(other), QStringList({"1|OPEN"}));
    EXPECT_EQ(tEcrPrgTestItem::s_initNewTableCalls, 1);
    // The name is asked for in lower case although the table was created in mixed case, so the
    // lookup must ignore case.
    EXPECT_TRUE(tEcrPrg::ProgDatabase()->tableExists(QStringLiteral("default.tecrprgtestitem")));
}

// A table an earlier release stored with a wider name is cut to the present width when first
// opened; the user is told once, from the event loop, which table keeps the whole names.
TEST_F(tEcrPrgTable, ATableCutWhenOpenedNamesItsBackupOnce)
{
    // The notice is delivered through a posted event, which needs an application object.
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    db::Database& database = *tEcrPrg::ProgDatabase();
    // Starts from the present definition and widens the name field, so the stored table differs
    // from the expected layout in that one size.
    db::TableDef older = m_items->ProgramTableDef();
    older.fields[1].size = 20;
    database.createTable(older);
    {
        // The inner scope destroys this table object before the program opens the same table and
        // rebuilds it.
        db::Table rows(database, older.name);
        rows.open();
        rows.append();
        rows.setValue(QStringLiteral("PLU Num"), 4);
        rows.setValue(QStringLiteral("Name"), QStringLiteral("GRANNY SMITH"));
        rows.post();
    }

    testsupport::ScriptedPrompter prompter;
    prompter.expect(
        ui::MessageKind::Information,
        QStringLiteral("The table Default.tEcrPrgTestItem was changed to the present layout; its rows as "
                       "they were are kept in the table Default.tEcrPrgTestItem_backup_1."),
        ui::Button::Ok);
    // This opening triggers the conversion: "GRANNY SMITH" has 12 characters and is cut to the 6
    // of the present layout.
    EXPECT_EQ(itemRows(*m_items), QStringList({"4|GRANNY"}));
    EXPECT_TRUE(prompter.shown().empty()) << "an opening, unattended maybe, never waits on the box";
    // A second program object opens the table after the conversion and must not queue another
    // notice.
    tEcrPrgTestItem other;
    EXPECT_EQ(itemRows(other), QStringList({"4|GRANNY"}));
    // Delivers the queued notice without running an event loop; until here the prompter has shown
    // nothing.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(prompter.isDone());
    EXPECT_EQ(prompter.shown().size(), 1u);

    db::Table kept(database, QStringLiteral("Default.tEcrPrgTestItem_backup_1"));
    kept.open();
    ASSERT_TRUE(kept.first());
    EXPECT_EQ(kept.field(QStringLiteral("Name")).asString(), QStringLiteral("GRANNY SMITH"));
}

TEST_F(tEcrPrgTable, AProgramSetNamesItsOwnTable)
{
    m_items->SetPrgId(QStringLiteral("Store2"));
    EXPECT_EQ(m_items->ProgramTableName(), QStringLiteral("Store2.tEcrPrgTestItem"));
    setItemRows(*m_items, {{7, QStringLiteral("SEVEN")}});
    // An empty id selects the default set. Its table is created only now, with its own first row,
    // and does not see the row stored under Store2.
    m_items->SetPrgId(QString());
    EXPECT_EQ(m_items->GetPrgId(), QStringLiteral("Default"));
    EXPECT_EQ(itemRows(*m_items), QStringList({"1|OPEN"}));
}

TEST_F(tEcrPrgTable, RoundTripsTableThroughWorkFileUnchanged)
{
    // Seven records of 8 bytes at three to a block make blocks of 24, 24 and 8 bytes. The names
    // cover the converted tilde, one that fills the field and an empty one; the numbers reach the
    // four-digit limit.
    setItemRows(*m_items, {{1, "A~B"}, {2, "SIXCHR"}, {3, ""}, {10, "TEN"}, {99, "X"}, {1234, "LAST1"}, {9999, "MAX"}});
    const QStringList before = itemRows(*m_items);

    const TransferResult sent = m_items->FileFromTbl(workFile(), true);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    EXPECT_EQ(sent.blocks, 3);
    const std::vector<QByteArray> blocks = workfile::read(workFile());
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].size(), 24);
    EXPECT_EQ(blocks[2].size(), 8) << "the last block holds the one record left";
    // Number 1 is packed as 00 01, the tilde is stored as FD, and zeros fill the name up to 6
    // bytes.
    EXPECT_EQ(blocks[0].left(8), QByteArray("\x00\x01" "A\xFD" "B\0\0\0", 8));
    EXPECT_FALSE(m_items->LastSnt().isValid()) << "writing the work file is no send";

    // Other rows are put in place first, so finding the old ones afterwards proves that the
    // receive replaced the contents.
    setItemRows(*m_items, {{5, QStringLiteral("OTHER")}});
    const TransferResult received = m_items->FileToTbl(workFile());
    ASSERT_TRUE(received.ok) << received.error.toStdString();
    EXPECT_EQ(itemRows(*m_items), before);
    // The fake clock makes the time of the save exact, so it can be compared for equality.
    EXPECT_EQ(m_items->LastSvd(), m_clock.now());
}

TEST_F(tEcrPrgTable, RoundTripsBitsFlagsAndSignedNumbers)
{
    db::Table& table = m_flags->OpenTable();
    // The codes are out of numeric order and must come back in this same order, since the final
    // comparison is row by row.
    const std::vector<std::tuple<int, bool, int>> rows{{15, true, -999}, {0, false, 999}, {9, true, 0}};
    for (const auto& [code, active, amount] : rows) {
        table.append();
        table.setValue(QStringLiteral("Code"), code);
        table.setValue(QStringLiteral("Active"), active);
        table.setValue(QStringLiteral("Amount"), amount);
        table.post();
    }
    m_flags->CloseTable();
    ASSERT_TRUE(m_flags->FileFromTbl(workFile(), true).ok);
    // The first block holds two records of 3 bytes. Code 15 with the active flag in bit 7 gives
    // 8F, and -999 gives 99 9D; code 0 without the flag gives 00, and 999 gives 99 9C. The third
    // row goes to the next block.
    EXPECT_EQ(workfile::read(workFile()).at(0).toHex(), QByteArray("8f999d00999c"));
    ASSERT_TRUE(m_flags->FileToTbl(workFile()).ok);

    db::Table& back = m_flags->OpenTable();
    std::vector<std::tuple<int, bool, int>> read;
    for (bool more = back.first(); more; more = back.next())
        read.emplace_back(int(back.field(QStringLiteral("Code")).asInteger()), back.field(QStringLiteral("Active")).asBool(),
                          int(back.field(QStringLiteral("Amount")).asInteger()));
    m_flags->CloseTable();
    EXPECT_EQ(read, rows);
}

TEST_F(tEcrPrgTable, AnEmptyTableWritesAFileWithNoBlocks)
{
    setItemRows(*m_items, {});
    const TransferResult sent = m_items->FileFromTbl(workFile(), true);
    ASSERT_TRUE(sent.ok);
    // A send without rows succeeds and still creates the file, which then consists of the zero
    // block count alone.
    EXPECT_EQ(fileBytes(workFile()), le32(0));
}

// A send whose records cannot all be encoded writes nothing, and says why.
TEST_F(tEcrPrgTable, ASendWithAValueOutOfRangeWritesNoWorkFile)
{
    // 12345 needs five digits where the field holds four. It is the fourth record and falls in the
    // second block, so the failure comes after a full block was encoded and still no file may
    // appear.
    setItemRows(*m_items, {{1, "ONE"}, {2, "TWO"}, {3, "THREE"}, {12345, "BIG"}});
    const TransferResult sent = m_items->FileFromTbl(workFile(), true);
    EXPECT_FALSE(sent.ok);
    EXPECT_EQ(sent.error, QStringLiteral("Value for PLU Num must be between 0 and 9999."));
    EXPECT_FALSE(QFile::exists(workFile()));

    // Added to a send already in the file: the file stays as it was.
    workfile::write(workFile(), {QByteArray("first"), QByteArray("last")});
    const QByteArray before = fileBytes(workFile());
    // With false as the second argument the send is added to the existing file; the comparison
    // below covers its count and lengths as well as its blocks.
    EXPECT_FALSE(m_items->FileFromTbl(workFile(), false).ok);
    EXPECT_EQ(fileBytes(workFile()), before);
}

TEST_F(tEcrPrgTable, AddedToASendItTakesThePlaceOfTheLastBlock)
{
    workfile::write(workFile(), {QByteArray("one"), QByteArray("two"), QByteArray("three")});
    setItemRows(*m_items, {{42, "ADDED"}});
    // Adding drops the block "three" and puts the new one in its place, so the count stays at 3.
    ASSERT_TRUE(m_items->FileFromTbl(workFile(), false).ok);
    const std::vector<QByteArray> blocks = workfile::read(workFile());
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1], QByteArray("two"));
    // 42 is packed as 00 42, and the five letters of the name are followed by one zero.
    EXPECT_EQ(blocks[2], QByteArray("\x00\x42" "ADDED\0", 8));
    EXPECT_EQ(m_items->BlkNum(), 3) << "numbered on from 2";

    // A program with no rows leaves the file's last block where it was.
    setItemRows(*m_items, {});
    ASSERT_TRUE(m_items->FileFromTbl(workFile(), false).ok);
    EXPECT_EQ(workfile::read(workFile()).size(), 3u);
}

// --- A receive replaces the rows only when the whole file was read and decoded --------------------

struct BadReceive
{
    const char* name;
    // The complete file contents, including the count and lengths, which are wrong on purpose in
    // some cases.
    QByteArray file;
    const char* reason;
};

class tEcrPrgBadReceive : public tEcrPrgTable, public ::testing::WithParamInterface<BadReceive>
{
};

// Builds one 8-byte item record without the encoder under test: the number as four packed digits,
// then up to 6 name bytes padded with zeros. 1234 becomes 12 34. The number must lie between 0 and
// 9999, or its thousands would not fit the half byte.
QByteArray record(int number, const char* name)
{
    QByteArray bytes(8, '\0');
    bytes[0] = char(((number / 1000) << 4) | (number / 100 % 10));
    bytes[1] = char(((number / 10 % 10) << 4) | (number % 10));
    const QByteArray text(name);
    for (int i = 0; i < text.size() && i < 6; ++i)
        bytes[2 + i] = text.at(i);
    return bytes;
}

TEST_P(tEcrPrgBadReceive, KeepsTheOldRowsAndGivesTheReason)
{
    const BadReceive& c = GetParam();
    setItemRows(*m_items, {{1, "KEEP"}, {2, "ME"}});
    // A known earlier time, so a failed receive that still stamped the table would be noticed.
    const QDateTime lastSaved(QDate(2020, 1, 2), QTime(3, 4));
    m_items->SetLastSvd(lastSaved);
    QFile file(workFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.file);
    // Closing flushes the bytes to disk before FileToTbl opens the same path.
    file.close();

    // No dialog: the caller shows the reason (a receive may run unattended).
    testsupport::ScriptedPrompter prompter;
    const TransferResult received = m_items->FileToTbl(workFile());
    EXPECT_FALSE(received.ok);
    EXPECT_EQ(received.error, QString::fromUtf8(c.reason));
    EXPECT_EQ(itemRows(*m_items), QStringList({"1|KEEP", "2|ME"}));
    EXPECT_EQ(m_items->LastSvd(), lastSaved);
}

// Truncated promises 16 bytes and has 8; OversizedLength exceeds the limit of 6001; Unfinished
// counts 0 blocks but contains one. In BadSecondBlock, 12 bytes are one and a half records of 8,
// and the text names the full block of 3 x 8 = 24.
INSTANTIATE_TEST_SUITE_P(
    Files, tEcrPrgBadReceive,
    ::testing::Values(
        BadReceive{"Truncated", le32(1) + le32(16) + record(5, "CUT"),
                   "Work file KervaleWORKFILE1.ECR is cut short: block 1 needs 16 bytes, 8 remain"},
        BadReceive{"OversizedLength", le32(1) + le32(70000) + record(5, "BIG"),
                   "Work file KervaleWORKFILE1.ECR is damaged: block 1 has length 70000, outside 0 to 6001"},
        BadReceive{"Unfinished", le32(0) + le32(8) + record(5, "HALF"),
                   "Work file KervaleWORKFILE1.ECR is incomplete: it holds 1 blocks but counts 0"},
        // The first block decodes; the second does not fit the record layout. Nothing of the
        // first may stay.
        BadReceive{"BadSecondBlock", le32(2) + le32(8) + record(5, "FIVE") + le32(12) + record(6, "SIX") + "XXXX",
                   "Block Size Mismatch, got: 12  expecting: 24"}),
    [](const auto& info) { return std::string(info.param.name); });

// A duplicate key's text is the database layer's own; only its effect matters here.
TEST_F(tEcrPrgTable, ADecodeFailureRollsBackRowsAlreadyStored)
{
    setItemRows(*m_items, {{1, "KEEP"}});
    // Both records carry number 5, so the second violates the key after the first was stored. The
    // undo has to remove that row and bring back KEEP, which the receive had replaced.
    workfile::write(workFile(), {record(5, "FIVE") + record(5, "AGAIN")});
    EXPECT_FALSE(m_items->FileToTbl(workFile()).ok);
    EXPECT_EQ(itemRows(*m_items), QStringList({"1|KEEP"}));
}

// A peek decodes the file as a receive would and shows the rows, then leaves the table and
// LastSvd as they were.
TEST_F(tEcrPrgTable, APeekShowsTheDecodedRowsAndKeepsTheTable)
{
    setItemRows(*m_items, {{1, "MINE"}});
    workfile::write(workFile(), {record(5, "FIVE") + record(6, "SIX")});
    QStringList seen;
    const TransferResult peeked = m_items->PeekFile(workFile(), [&](db::Table& table) {
        // The loop starts from the current row without calling first(), so it relies on the table
        // being handed over on its first row.
        for (bool more = !table.isEof(); more; more = table.next())
            seen << table.field(QStringLiteral("PLU Num")).asString();
    });
    ASSERT_TRUE(peeked.ok) << peeked.error.toStdString();
    EXPECT_EQ(seen, QStringList({"5", "6"}));
    EXPECT_EQ(itemRows(*m_items), QStringList({"1|MINE"}));
    EXPECT_FALSE(m_items->LastSvd().isValid());
}

// --- Forms -------------------------------------------------------------------------------------

TEST_F(tEcrPrgTable, MaintainWithoutARegisteredFormSaysNotImplemented)
{
    testsupport::ScriptedPrompter prompter;
    // Set before the call, because the prompter answers from its script and a message nobody
    // expected would count as an error.
    prompter.expect(ui::MessageKind::Information, QStringLiteral("Not Implemented"), ui::Button::Ok);
    m_items->Maintain();
}

TEST_F(tEcrPrgTable, MaintainOpensTheRegisteredFormOnTheOpenTable)
{
    setItemRows(*m_items, {{1, "ONE"}});
    QString caption;
    bool tableWasOpen = false;
    // The callback stands in for the form and writes to locals captured by reference, so it must
    // be unregistered before this test returns.
    ASSERT_TRUE(registerForm(QStringLiteral("TfrmTestItems"), [&](const FormRequest& request) {
        caption = request.caption;
        tableWasOpen = request.table != nullptr && request.table->isOpen();
        return true;
    }));
    m_items->Maintain();
    unregisterForm(QStringLiteral("TfrmTestItems"));
    EXPECT_EQ(caption, QStringLiteral("Items"));
    EXPECT_TRUE(tableWasOpen);
    EXPECT_FALSE(m_items->OpenTable().isEof()) << "the table reopens after the form";
}

TEST_F(tEcrPrgTable, ProgramsWithoutOptionsAcceptAtOnce)
{
    testsupport::ScriptedPrompter prompter; // nothing may be shown
    EXPECT_TRUE(m_items->MntPrgOpts());
}

} // namespace

namespace {

// Records what a transfer shows on the meter.
class RecordingProgress final : public TransferProgress
{
public:
    // Installs itself and keeps the meter it replaces, so constructing one is enough to capture a
    // transfer.
    RecordingProgress() : m_previous(setTransferProgress(this)) {}
    // Puts the earlier meter back, so no pointer to this object stays installed after the test.
    ~RecordingProgress() override { setTransferProgress(m_previous); }
    void open() override { log << QStringLiteral("open"); }
    void setPercent(int percent) override { log << QString::number(percent); }
    void close() override { log << QStringLiteral("close"); }

    QStringList log;

private:
    TransferProgress* m_previous;
};

} // namespace

TEST_F(tEcrPrgTable, TransfersOfSeveralBlocksShowTheMeter)
{
    // Seven rows make three blocks, and the percentage is cut to whole numbers: 100 / 3 gives 33,
    // 200 / 3 gives 66, then 100. The 0 is shown before the first block is done.
    setItemRows(*m_items, {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}, {6, "F"}, {7, "G"}});
    RecordingProgress progress;
    ASSERT_TRUE(m_items->FileFromTbl(workFile(), true).ok);
    EXPECT_EQ(progress.log, QStringList({"open", "0", "33", "66", "100", "close"}));
    progress.log.clear();
    ASSERT_TRUE(m_items->FileToTbl(workFile()).ok);
    EXPECT_EQ(progress.log, QStringList({"open", "0", "33", "66", "100", "close"}));

    // One block passes without the window.
    setItemRows(*m_items, {{1, "A"}});
    progress.log.clear();
    ASSERT_TRUE(m_items->FileFromTbl(workFile(), true).ok);
    EXPECT_TRUE(progress.log.isEmpty());
}
