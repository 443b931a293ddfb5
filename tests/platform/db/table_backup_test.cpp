// Table text files. Exported files are compared byte for byte with golden files under
// tests/fixtures/platform/db/table_backup; input files of the imports lie there too.
#include "platform/db/table_backup.h"

#include "platform/base/locale_profile.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "tests/platform/db/backup_fixture.h"
#include "tests/platform/db/db_fixture.h"
#include "tests/support/golden_file.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace db {
namespace {

using testing::alpha;
using testing::field;
using testing::primaryKey;
using testsupport::readFile;
using testsupport::ScriptedPrompter;
using testsupport::writeFile;
using ui::Button;
using ui::MessageKind;

// Rewrites the golden files from what the code writes. Never leave it on: the golden tests fail
// while it is.
constexpr bool kUpdateGolden = false;

// The folder path is joined at compile time, so KERVALE_FIXTURES has to be a string literal that
// can merge with the text after it.
const testsupport::FixtureFolder kFixtures(QStringLiteral(KERVALE_FIXTURES "/platform/db/table_backup"));
const QString kImportError = QStringLiteral("There was an error importing the file.");
// The breaks are LF followed by CR, the reverse of the line ends in the files, and the comparison
// needs them in that order.
const QString kDuplicateKeys = QStringLiteral(
    "Duplicate Key Violation\n\rThis file contains PLUs that already\n\rexist in the PLU program.");

const QString kFruit = QStringLiteral("Fruit");

// Number is the primary key, so rows read back in number order and a second row with the same
// number collides.
TableDef fruitTable()
{
    return TableDef{kFruit,
                    {field(QStringLiteral("Number"), FieldKind::LongInt), alpha(QStringLiteral("Name"), 20),
                     field(QStringLiteral("Active"), FieldKind::Logical)},
                    {primaryKey({QStringLiteral("Number")})}};
}

// A PLU table whose last field is a memo the register never sees.
TableDef memoTable()
{
    return TableDef{QStringLiteral("Items"),
                    {field(QStringLiteral("Number"), FieldKind::LongInt), alpha(QStringLiteral("Name"), 20),
                     field(QStringLiteral("Notes"), FieldKind::Memo)},
                    {primaryKey({QStringLiteral("Number")})}};
}

// Adds a row reader and a message script to the backup fixture. The members are public because the
// prepare functions of the export cases work on the fixture from outside the class.
class TableBackupTest : public testing::BackupTest
{
public:
    // Every row in key order, each value as the table holds it.
    std::vector<QVariantList> rows(const QString& name)
    {
        std::vector<QVariantList> out;
        Table table(database(), name);
        table.open();
        // first() gives false for an empty table, so no field is read without a row.
        for (bool more = table.first(); more; more = table.next()) {
            QVariantList row;
            for (int i = 0; i < table.fieldCount(); ++i)
                row << table.field(i).value();
            out.push_back(row);
        }
        return out;
    }

    // A test queues the message it expects here before it starts the import that shows it.
    ScriptedPrompter prompter;
};

// --- Export: golden cases ------------------------------------------------------------------------

struct ExportCase
{
    // Names the test and its golden files alike: plain_rows is compared with plain_rows.txt. It
    // must therefore do both as a gtest name, which allows no spaces or dashes, and as a file
    // name.
    std::string name;
    std::function<void(TableBackupTest&)> prepare; // makes the table, sets the options
    QString table;
    // Equals the table's name except in layout_1595, where the file name decides which layout is
    // written.
    QString fileBase;
};

// gtest finds this function through the type of its argument and prints the name. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ExportCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableExportGolden : public TableBackupTest, public ::testing::WithParamInterface<ExportCase>
{
};

TEST(TableBackupGolden, UpdateSwitchIsOff)
{
    EXPECT_FALSE(kUpdateGolden) << "the golden update switch must not stay on";
}

TEST_P(TableExportGolden, WritesTheGoldenFiles)
{
    const ExportCase& c = GetParam();
    // Gets the fixture itself, so the options it sets land on the same backup() object that does
    // the export on the next line.
    c.prepare(*this);
    backup().ExportTable(c.table, c.fileBase);
    const QString stem = QString::fromStdString(c.name);
    EXPECT_TRUE(testsupport::matchesGoldenFile(kFixtures.file(stem + QStringLiteral(".txt")),
                                               readFile(work(c.fileBase + QStringLiteral(".txt"))),
                                               kUpdateGolden));
    const QString mem = work(c.fileBase + QStringLiteral(".mem"));
    // Compared as soon as either side has a .mem file, so one that is written unexpectedly or
    // fails to appear is not passed over.
    if (QFile::exists(mem) || QFile::exists(kFixtures.file(stem + QStringLiteral(".mem")))) {
        EXPECT_TRUE(testsupport::matchesGoldenFile(kFixtures.file(stem + QStringLiteral(".mem")),
                                                   readFile(mem), kUpdateGolden));
    }
}

const QDateTime kJune1(QDate(2007, 6, 1), QTime(0, 0));

INSTANTIATE_TEST_SUITE_P(
    Cases, TableExportGolden,
    ::testing::Values(
        // Integer, text and Boolean fields.
        ExportCase{"plain_rows",
                   [](TableBackupTest& t) {
                       t.create(fruitTable(),
                                {{1, QStringLiteral("Apples"), true}, {2, QStringLiteral("Pears"), false}});
                   },
                   kFruit, kFruit},
        // A memo of 5 bytes writes 5 and its bytes; an empty one 0 and nothing.
        ExportCase{"memo_bytes",
                   [](TableBackupTest& t) {
                       // The last note ends in U+00E9. In windows-1252, the encoding that the CSV
                       // test further down writes and reads, "ab\xe9" counts 3 bytes; in UTF-8 it
                       // would count 4.
                       t.create(memoTable(), {{1, QStringLiteral("Tea"), QStringLiteral("Hello")},
                                              {2, QStringLiteral("Milk"), QVariant()},
                                              {3, QStringLiteral("Cake"), QStringLiteral("ab\xe9")}});
                   },
                   QStringLiteral("Items"), QStringLiteral("Items")},
        // Only the rows changed after 1 June; moments in the short date and long time formats.
        ExportCase{"changes_only",
                   [](TableBackupTest& t) {
                       // Row 1 lies before the limit, row 2 exactly on it, rows 3 and 4 after it,
                       // and row 5 has no moment at all. Row 4 falls on midnight, where a time of
                       // zero could be mistaken for no time.
                       t.create(TableDef{QStringLiteral("Changes"),
                                         {field(QStringLiteral("Number"), FieldKind::LongInt),
                                          field(QStringLiteral("DtModified"), FieldKind::Timestamp)},
                                         {primaryKey({QStringLiteral("Number")})}},
                                {{1, QDateTime(QDate(2007, 5, 31), QTime(10, 0))},
                                 {2, kJune1},
                                 {3, QDateTime(QDate(2007, 6, 2), QTime(14, 7, 9))},
                                 {4, QDateTime(QDate(2007, 6, 3), QTime(0, 0))},
                                 {5, QVariant()}});
                       t.backup().SetExportChanges(true);
                       t.backup().SetDateLastSent(kJune1);
                   },
                   QStringLiteral("Changes"), QStringLiteral("Changes")},
        // Money with its two decimals, other numbers in the general form, blanks empty.
        ExportCase{"number_forms",
                   [](TableBackupTest& t) {
                       // The prices need a zero added (0.1) and a digit rounded away (-1234.567).
                       // The quantity 1e20 is too large for a 64-bit integer, so it cannot pass
                       // through one on its way to the file.
                       t.create(TableDef{QStringLiteral("Forms"),
                                         {field(QStringLiteral("Code"), FieldKind::Short),
                                          field(QStringLiteral("Price"), FieldKind::Money),
                                          field(QStringLiteral("Quantity"), FieldKind::Number),
                                          field(QStringLiteral("Day"), FieldKind::Date),
                                          field(QStringLiteral("At"), FieldKind::Time),
                                          alpha(QStringLiteral("Note"), 10)},
                                         {primaryKey({QStringLiteral("Code")})}},
                                {{1, 12.5, 1.25, QDate(2007, 6, 1), QTime(14, 7, 9), QStringLiteral("x")},
                                 {2, 0.1, 3.0, QVariant(), QVariant(), QVariant()},
                                 {3, -1234.567, 1e20, QDate(2011, 12, 28), QTime(0, 5), QVariant()}});
                   },
                   QStringLiteral("Forms"), QStringLiteral("Forms")},
        // A 1650 PLU file for the 1595 import: field 2 left out, "0,0" after field 30, a fixed tail.
        ExportCase{"layout_1595",
                   [](TableBackupTest& t) {
                       // Each of the fields F0 to F32 holds ten times its number, so a value in
                       // the golden line tells which field it came from: 20 is F2, 300 is F30.
                       TableDef def{QStringLiteral("Plu1650"), {}, {}};
                       QVariantList row;
                       for (int i = 0; i < 33; ++i) {
                           def.fields.push_back(field(QStringLiteral("F%1").arg(i), FieldKind::LongInt));
                           row << i * 10;
                       }
                       def.indexes.push_back(primaryKey({QStringLiteral("F0")}));
                       t.create(def, {row});
                       // The layout takes both the PLU export setting and a rule that accepts the
                       // file name; The1595LayoutNeedsItsFileRuleAndTheSetting shows that one of
                       // them is not enough.
                       t.backup().SetPluExport(true);
                       t.backup().SetLayout1595Files(
                           [](const QString& base) { return base == QStringLiteral("Sharp1650PLU"); });
                   },
                   QStringLiteral("Plu1650"), QStringLiteral("Sharp1650PLU")}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return info.param.name; });

// --- Export: behaviour -----------------------------------------------------------------------------

TEST_F(TableBackupTest, WorkDirStartsAsTheTextBackupFolderAndIsMadeWhenMissing)
{
    // A new object, so that no earlier SetWorkDir can have changed the folder it starts with.
    const TTableBackup fresh(database());
    EXPECT_EQ(fresh.WorkDir(), root.paths().textBackup());
    create(fruitTable(), {{1, QStringLiteral("Apples"), true}});
    // Two folder levels are given, so the export has to make the whole path and not just its last
    // part.
    backup().SetWorkDir(QDir(folder()).filePath(QStringLiteral("new/exports")));
    backup().ExportTable(kFruit, kFruit);
    EXPECT_EQ(readFile(QDir(folder()).filePath(QStringLiteral("new/exports/Fruit.txt"))),
              QByteArray("1,Apples,True\r\n"));
}

// The fields F0 to F32 hold 0 to 32, so the ordinary line is simply these numbers with commas
// between them. It must come out in three situations: without a rule, with a rule that does not
// accept the file name, and with an accepting rule while the PLU export is off.
TEST_F(TableBackupTest, The1595LayoutNeedsItsFileRuleAndTheSetting)
{
    TableDef def{QStringLiteral("Plu1650"), {}, {primaryKey({QStringLiteral("F0")})}};
    QVariantList row;
    for (int i = 0; i < 33; ++i) {
        def.fields.push_back(field(QStringLiteral("F%1").arg(i), FieldKind::LongInt));
        row << i;
    }
    create(def, {row});
    QStringList plain;
    for (int i = 0; i < 33; ++i)
        plain << QString::number(i);
    const QByteArray plainLine = plain.join(u',').toLatin1() + "\r\n";
    backup().SetPluExport(true);
    // No rule: no file is a 1595 file.
    backup().ExportTable(def.name, QStringLiteral("Sharp1650PLU"));
    EXPECT_EQ(readFile(work(QStringLiteral("Sharp1650PLU.txt"))), plainLine);
    backup().SetLayout1595Files([](const QString& base) { return base == QStringLiteral("Sharp1650PLU"); });
    // Names close to the accepted one. Sharp1650PLULink even begins with it, so the layout must
    // follow the rule's answer for the whole name and not a shared beginning.
    for (const char* base :
         {"Sharp1650PLULink", "Sharp1650PLUGrp", "Sharp1650PLUSale", "Sharp1650Dept", "Sharp750PLU"}) {
        backup().ExportTable(def.name, QString::fromLatin1(base));
        EXPECT_EQ(readFile(work(QString::fromLatin1(base) + QStringLiteral(".txt"))), plainLine) << base;
    }
    // The rule still accepts this file name; only the setting is taken back, and that alone
    // restores the ordinary line.
    backup().SetPluExport(false);
    backup().ExportTable(def.name, QStringLiteral("Sharp1650PLU"));
    EXPECT_EQ(readFile(work(QStringLiteral("Sharp1650PLU.txt"))), plainLine);
}

TEST_F(TableBackupTest, ExportChangesWithoutADateLetsEveryRowThroughAndNeedsDtModified)
{
    create(TableDef{QStringLiteral("Changes"),
                    {field(QStringLiteral("Number"), FieldKind::LongInt),
                     field(QStringLiteral("DtModified"), FieldKind::Timestamp)},
                    {primaryKey({QStringLiteral("Number")})}},
           {{1, QDateTime(QDate(2007, 5, 31), QTime(10, 0))}, {2, QVariant()}});
    backup().SetExportChanges(true);
    // An invalid date means no limit. Both rows go out, even the one whose DtModified is blank,
    // which leaves nothing after its comma.
    backup().SetDateLastSent(QDateTime());
    backup().ExportTable(QStringLiteral("Changes"), QStringLiteral("Changes"));
    EXPECT_EQ(readFile(work(QStringLiteral("Changes.txt"))),
              QByteArray("1,05/31/2007 10:00:00 AM\r\n2,\r\n"));

    create(fruitTable(), {{1, QStringLiteral("Apples"), true}});
    // The changes-only setting is still on from above, and a table without DtModified cannot be
    // filtered by it. The export is refused instead of writing every row.
    EXPECT_THROW(backup().ExportTable(kFruit, kFruit), FieldNotFound);
    EXPECT_THROW(backup().ExportTable(QStringLiteral("NoSuchTable"), kFruit), TableNotFound);
}

TEST_F(TableBackupTest, AddedLinesAppendTheirBlobBytesSoTheFileStaysOneStream)
{
    create(memoTable(), {{1, QStringLiteral("Tea"), QStringLiteral("first")}});
    backup().ExportTable(QStringLiteral("Items"), QStringLiteral("Items"));

    {
        // Row 1 goes, so the second export writes row 2 alone. The line for Tea in the final file
        // can then come only from the first export.
        Table table(database(), QStringLiteral("Items"));
        table.open();
        ASSERT_TRUE(table.findKey({1}));
        table.deleteRecord();
    }
    insert(QStringLiteral("Items"), {{2, QStringLiteral("Milk"), QStringLiteral("second")}});
    // With this off, an export adds to the files that are there instead of starting them anew. A
    // line stores the length of its bytes but no position, so the bytes must lie in the order of
    // the lines: row 2 is found by skipping the 5 bytes of row 1.
    backup().SetEmptyTables(false);
    backup().ExportTable(QStringLiteral("Items"), QStringLiteral("Items"));
    EXPECT_EQ(readFile(work(QStringLiteral("Items.txt"))), QByteArray("1,Tea,5\r\n2,Milk,6\r\n"));
    EXPECT_EQ(readFile(work(QStringLiteral("Items.mem"))), QByteArray("firstsecond"));

    // Rows without bytes leave the BLOB file as it is.
    create(TableDef{QStringLiteral("Plain"), memoTable().fields, memoTable().indexes},
           {{3, QStringLiteral("Cake"), QVariant()}});
    backup().ExportTable(QStringLiteral("Plain"), QStringLiteral("Items"));
    EXPECT_EQ(readFile(work(QStringLiteral("Items.mem"))), QByteArray("firstsecond"));

    // The whole file reads back, each row with its own bytes.
    backup().SetEmptyTables(true);
    // For an import the same setting clears the table first, so all three rows come from the
    // files: row 1 had been deleted from Items and row 3 was only ever in Plain.
    backup().ImportTable(QStringLiteral("Items"), QStringLiteral("Items"));
    EXPECT_EQ(rows(QStringLiteral("Items")),
              (std::vector<QVariantList>{{qint64(1), QStringLiteral("Tea"), QStringLiteral("first")},
                                         {qint64(2), QStringLiteral("Milk"), QStringLiteral("second")},
                                         {qint64(3), QStringLiteral("Cake"), QVariant()}}));
}

// --- Import ----------------------------------------------------------------------------------------

TEST_F(TableBackupTest, RoundTripGivesBackEveryValue)
{
    const TableDef def{
        QStringLiteral("All"),
        {field(QStringLiteral("Code"), FieldKind::LongInt), alpha(QStringLiteral("Name"), 20),
         field(QStringLiteral("Price"), FieldKind::Money), field(QStringLiteral("Qty"), FieldKind::Number),
         field(QStringLiteral("On"), FieldKind::Logical), field(QStringLiteral("Day"), FieldKind::Date),
         field(QStringLiteral("At"), FieldKind::Time), field(QStringLiteral("When"), FieldKind::Timestamp),
         field(QStringLiteral("Small"), FieldKind::Short), field(QStringLiteral("Bytes"), FieldKind::Binary),
         field(QStringLiteral("Register Record"), FieldKind::Memo)},
        {primaryKey({QStringLiteral("Code")})}};
    // The values are ones that a text file makes hard. The binary field holds a zero, a line break
    // and a comma, which would break the line if they stood in it. The euro sign exists in
    // windows-1252 but not in Latin-1. The second row mixes blanks, which must stay blank, with
    // 0.0 and false, which must stay values, and has a moment at midnight.
    const std::vector<QVariantList> stored{
        {qint64(1), QStringLiteral("Caf\u00e9 \u20ac"), 12.5, 0.125, true, QDate(2007, 6, 1), QTime(14, 7, 9),
         QDateTime(QDate(2007, 6, 2), QTime(23, 59, 58)), qint64(-7), QByteArray("\x00\x01\r\n,", 5),
         QStringLiteral("0011223344")},
        {qint64(2), QVariant(), 0.0, -3.75, false, QVariant(), QVariant(),
         QDateTime(QDate(2007, 6, 3), QTime(0, 0)), QVariant(), QVariant(), QVariant()},
    };
    create(def, stored);
    backup().ExportTable(def.name, def.name);
    // With the fixture's settings an import empties the table first, so the rows compared next are
    // those from the file and not the ones stored above.
    backup().ImportTable(def.name, def.name);
    EXPECT_EQ(rows(def.name), stored);
}

TEST_F(TableBackupTest, ALineWithoutItsTrailingMemoImportsWithTheMemoEmpty)
{
    database().createTable(memoTable());
    writeFile(work(QStringLiteral("Items.txt")), "1,Tea\r\n2,Milk,3\r\n");
    writeFile(work(QStringLiteral("Items.mem")), "abc");
    backup().ImportTable(QStringLiteral("Items"), QStringLiteral("Items"));
    EXPECT_EQ(rows(QStringLiteral("Items")),
              (std::vector<QVariantList>{{qint64(1), QStringLiteral("Tea"), QVariant()},
                                         {qint64(2), QStringLiteral("Milk"), QStringLiteral("abc")}}));
}

TEST_F(TableBackupTest, LinesEndWithCrLfLfOrCrAndAnEmptyFileHoldsNone)
{
    database().createTable(fruitTable());
    // The lines end in LF, CR and CRLF in turn, and the last one has no ending but still counts,
    // which makes four rows.
    writeFile(work(QStringLiteral("Fruit.txt")), "1,Apples,True\n2,Pears,False\r3,Plums,True\r\n4,Figs,False");
    backup().ImportTable(kFruit, kFruit);
    EXPECT_EQ(rows(kFruit).size(), 4u);

    writeFile(work(QStringLiteral("Fruit.txt")), "");
    // An empty file is a valid import of no rows: the four rows from before are cleared and
    // nothing takes their place.
    backup().ImportTable(kFruit, kFruit);
    EXPECT_TRUE(rows(kFruit).empty());
}

TEST_F(TableBackupTest, AStoredKeyIsSkippedWithOneMessageForTheWholeImport)
{
    create(fruitTable(), {{1, QStringLiteral("Old apples"), false}, {2, QStringLiteral("Old pears"), true}});
    // The golden file of the plain export is the input: rows 1 and 2 are stored already.
    writeFile(work(QStringLiteral("Fruit.txt")),
              readFile(kFixtures.file(QStringLiteral("plain_rows.txt"))) + "3,Plums,True\r\n");
    prompter.expect(MessageKind::Information, kDuplicateKeys, Button::Ok);
    backup().SetEmptyTables(false);
    backup().ImportTable(kFruit, kFruit);
    EXPECT_EQ(rows(kFruit), (std::vector<QVariantList>{{qint64(1), QStringLiteral("Old apples"), false},
                                                       {qint64(2), QStringLiteral("Old pears"), true},
                                                       {qint64(3), QStringLiteral("Plums"), true}}));
}

TEST_F(TableBackupTest, UpdateReplacesStoredRowsWithTheBytesOfTheirOwnLine)
{
    create(memoTable(), {{1, QStringLiteral("Old"), QStringLiteral("old notes")}});
    writeFile(work(QStringLiteral("Items.txt")), "1,Tea,3\r\n2,Milk,2\r\n");
    // Five bytes for two lines: the counts 3 and 2 give abc to row 1 and xy to row 2. Row 1
    // replaces a stored row and row 2 is new, and both must take exactly their own share, or the
    // bytes of the later lines would shift.
    writeFile(work(QStringLiteral("Items.mem")), "abcxy");
    backup().SetEmptyTables(false);
    backup().SetUpdate(true);
    backup().ImportTable(QStringLiteral("Items"), QStringLiteral("Items"));
    EXPECT_EQ(rows(QStringLiteral("Items")),
              (std::vector<QVariantList>{{qint64(1), QStringLiteral("Tea"), QStringLiteral("abc")},
                                         {qint64(2), QStringLiteral("Milk"), QStringLiteral("xy")}}));
}

TEST_F(TableBackupTest, AMissingFileSaysSoAndTouchesNothing)
{
    create(fruitTable(), {{1, QStringLiteral("Apples"), true}});
    prompter.expect(MessageKind::Information, QStringLiteral("File not found"), Button::Ok);
    // ImportTable reports a missing file in a message and returns, whereas ImportCsv raises Error.
    // The stored row must survive although an import would otherwise start by emptying the table.
    backup().ImportTable(kFruit, QStringLiteral("Nothing"));
    EXPECT_EQ(rows(kFruit).size(), 1u);
}

// The two files of one import with a single bad line among good ones. Lines are counted from 1 in
// the fault text.
struct BadFileCase
{
    std::string name;
    QByteArray text;
    QByteArray mem;
    const char* fault; // the line and why, after the import error
};

void PrintTo(const BadFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableImportBadFile : public TableBackupTest, public ::testing::WithParamInterface<BadFileCase>
{
};

// Nothing of the file stays, whether the import adds to the rows or empties the table first.
TEST_P(TableImportBadFile, StopsAtTheLineAndFieldAndLeavesTheTableAsItWas)
{
    const BadFileCase& c = GetParam();
    const std::vector<QVariantList> stored{{qint64(9), QStringLiteral("Stored"), QStringLiteral("kept")}};
    create(memoTable(), stored);
    writeFile(work(QStringLiteral("Items.txt")), c.text);
    writeFile(work(QStringLiteral("Items.mem")), c.mem);
    // The second round runs on the table as the first one left it. With emptying on, the stored
    // row must be back after the fault, so the clearing and the filling have to stand or fall
    // together.
    for (const bool emptying : {false, true}) {
        prompter.expect(MessageKind::Information, kImportError + QStringLiteral("\n") + QString::fromUtf8(c.fault),
                        Button::Ok);
        backup().SetEmptyTables(emptying);
        backup().ImportTable(QStringLiteral("Items"), QStringLiteral("Items"));
        EXPECT_EQ(rows(QStringLiteral("Items")), stored) << "emptying " << emptying;
        // A transaction left open would take in whatever is done with the database next.
        EXPECT_FALSE(database().inTransaction());
    }
    // One message was queued for each round, and both must have been shown.
    EXPECT_TRUE(prompter.isDone());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableImportBadFile,
    ::testing::Values(
        BadFileCase{"NegativeByteCount", "1,Tea,2\r\n2,Milk,-1\r\n3,Cake,0\r\n", "abcd",
                    "Line 2: '-1' is not a valid byte count for field 'Notes'."},
        BadFileCase{"ByteCountPastTheEnd", "1,Tea,2\r\n2,Milk,3\r\n3,Cake,0\r\n", "abcd",
                    "Line 2: '3' is not a valid byte count for field 'Notes'."},
        BadFileCase{"HugeByteCount", "1,Tea,2\r\n2,Milk,9223372036854775807\r\n3,Cake,0\r\n", "ab",
                    "Line 2: '9223372036854775807' is not a valid byte count for field 'Notes'."},
        BadFileCase{"ByteCountNoNumber", "1,Tea,2\r\n2,Milk,x\r\n3,Cake,0\r\n", "abcd",
                    "Line 2: 'x' is not a valid byte count for field 'Notes'."},
        BadFileCase{"ValueNoNumber", "1,Tea,2\r\ntwo,Milk,0\r\n3,Cake,0\r\n", "ab",
                    "Line 2: 'two' is not a valid integer value for field 'Number'."},
        // The rows of lines 1 and 2 were posted already.
        BadFileCase{"ThirdLineBad", "1,Tea,2\r\n2,Milk,0\r\nthree,Cake,0\r\n", "ab",
                    "Line 3: 'three' is not a valid integer value for field 'Number'."}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

TEST_F(TableBackupTest, PartialImportSetsTheNamedFieldsOnly)
{
    database().createTable(
        TableDef{QStringLiteral("Plu"),
                 {field(QStringLiteral("PLU Number"), FieldKind::LongInt), alpha(QStringLiteral("Name"), 20),
                  FieldDef{QStringLiteral("Price"), FieldKind::Money, 0, false, 9.99},
                  FieldDef{QStringLiteral("Department"), FieldKind::Short, 0, false, 1}},
                 {primaryKey({QStringLiteral("PLU Number")})}});
    // "PLU Number","Price" and two items the table lacks or that name nothing.
    backup().ImportPartial(QStringLiteral("Plu"), kFixtures.file(QStringLiteral("partial_plu.txt")));
    // Price takes 1.5 and 2.0 from the file, not its default of 9.99. Department is not named in
    // the file and gets its default 1, and Name, which has none, stays blank.
    EXPECT_EQ(rows(QStringLiteral("Plu")),
              (std::vector<QVariantList>{{qint64(17), QVariant(), 1.5, qint64(1)},
                                         {qint64(18), QVariant(), 2.0, qint64(1)}}));
}

TEST_F(TableBackupTest, PartialImportFromAFullPathReadsTheBlobFileBesideIt)
{
    database().createTable(memoTable());
    QTemporaryDir elsewhere;
    const QString file = QDir(elsewhere.path()).filePath(QStringLiteral("items.csv"));
    writeFile(file, "\"Number\",\"Notes\"\r\n1,2\r\n2,3\r\n");
    // The BLOB file's name is the whole file name with .mem added, items.csv.mem, while the table
    // import replaces the extension. The counts 2 and 3 divide its five bytes into ab and cde.
    writeFile(file + QStringLiteral(".mem"), "abcde");
    backup().ImportPartial(QStringLiteral("Items"), file);
    EXPECT_EQ(rows(QStringLiteral("Items")),
              (std::vector<QVariantList>{{qint64(1), QVariant(), QStringLiteral("ab")},
                                         {qint64(2), QVariant(), QStringLiteral("cde")}}));
}

TEST_F(TableBackupTest, PartialImportStopsAtABadLineAndLeavesTheTableAsItWas)
{
    create(memoTable(), {{5, QStringLiteral("Stored"), QVariant()}});
    writeFile(work(QStringLiteral("part.txt")),
              "\"Number\",\"Name\"\r\n1,Tea\r\n5,Again\r\nx,Milk\r\n3,Cake\r\n");
    for (const bool emptying : {false, true}) {
        backup().SetEmptyTables(emptying);
        // ImportPartial raises its fault as an exception, where ImportTable shows the same kind of
        // text in a message.
        try {
            backup().ImportPartial(QStringLiteral("Items"), QStringLiteral("part.txt"));
            ADD_FAILURE() << "the bad line raised nothing";
        } catch (const InvalidValue& e) {
            EXPECT_EQ(e.text(), kImportError + QStringLiteral("\nLine 4: 'x' is not a valid integer value for field "
                                                              "'Number'."));
        }
        EXPECT_EQ(rows(QStringLiteral("Items")),
                  (std::vector<QVariantList>{{qint64(5), QStringLiteral("Stored"), QVariant()}}));
        EXPECT_FALSE(database().inTransaction());
    }
    // The key met twice is no message of its own: the import did not happen.
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(TableBackupTest, ACommaDecimalProfileKeepsThePointInTheFiles)
{
    // A profile in which 12.5 is displayed as 12,50. In a file whose fields are separated by
    // commas, that form would split the price into two fields.
    base::LocaleProfile european;
    european.setShortDateFormat(QStringLiteral("dd.MM.yyyy"));
    european.setDecimalSeparator(u',');
    european.setThousandSeparator(u'.');
    const base::ScopedLocaleOverride scoped(european);
    const TableDef def{QStringLiteral("Prices"),
                       {field(QStringLiteral("Code"), FieldKind::LongInt),
                        field(QStringLiteral("Price"), FieldKind::Money),
                        field(QStringLiteral("Day"), FieldKind::Date)},
                       {primaryKey({QStringLiteral("Code")})}};
    create(def, {{1, 12.5, QDate(2007, 6, 1)}});
    backup().ExportTable(def.name, def.name);
    // The price keeps its point and its two decimals, while the date follows the profile:
    // 01.06.2007 is 1 June. The import below has to read it in the same format, day first.
    EXPECT_EQ(readFile(work(QStringLiteral("Prices.txt"))), QByteArray("1,12.50,01.06.2007\r\n"));
    backup().ImportTable(def.name, def.name);
    EXPECT_EQ(rows(def.name), (std::vector<QVariantList>{{qint64(1), 12.5, QDate(2007, 6, 1)}}));
}

// --- Comma-separated import -----------------------------------------------------------------------

TEST_F(TableBackupTest, ACsvRowWithTheEuroSignAndAPointComesBackByteForByteInGerman)
{
    base::LocaleProfile german;
    german.setShortDateFormat(QStringLiteral("dd.MM.yyyy"));
    german.setDecimalSeparator(u',');
    german.setThousandSeparator(u'.');
    const base::ScopedLocaleOverride scoped(german);
    const TableDef def{QStringLiteral("Menu"),
                       {field(QStringLiteral("Code"), FieldKind::LongInt), alpha(QStringLiteral("Name"), 20),
                        field(QStringLiteral("Quantity"), FieldKind::Number)},
                       {primaryKey({QStringLiteral("Code")})}};
    create(def, {{1, QStringLiteral("Old"), 2.0}});
    // "\x80" is the euro sign in windows-1252.
    const QByteArray line = "17,Caf\xe9 \x80,1.5\r\n";
    writeFile(work(QStringLiteral("Menu.csv")), line);
    backup().ImportCsv(def.name, QStringLiteral("Menu.csv"), false, QString(), {});
    // Row 1 with "Old" is gone: with these settings the CSV import empties the table first, just
    // as the table import does.
    EXPECT_EQ(rows(def.name), (std::vector<QVariantList>{{qint64(17), QStringLiteral("Caf\u00e9 \u20ac"), 1.5}}));
    backup().ExportTable(def.name, def.name);
    // The bytes equal those of the CSV line, so both special characters kept their one-byte codes
    // and 1.5 kept its point on the way in and out, despite the decimal comma of the profile.
    EXPECT_EQ(readFile(work(QStringLiteral("Menu.txt"))), line);
}

// One bad CSV file together with the two import options it is read under. The text is imported
// into a table that already holds the keys 1 and 2.
struct CsvFaultCase
{
    std::string name;
    bool emptying;
    bool update;
    QByteArray text;
    const char* fault; // how the error goes on after the import error
};

void PrintTo(const CsvFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableImportCsvFault : public TableBackupTest, public ::testing::WithParamInterface<CsvFaultCase>
{
};

TEST_P(TableImportCsvFault, RaisesTheLineAndLeavesTheTableAsItWas)
{
    const CsvFaultCase& c = GetParam();
    const std::vector<QVariantList> stored{{qint64(1), QStringLiteral("Apples"), true},
                                           {qint64(2), QStringLiteral("Pears"), false}};
    create(fruitTable(), stored);
    writeFile(work(QStringLiteral("Fruit.csv")), c.text);
    backup().SetEmptyTables(c.emptying);
    backup().SetUpdate(c.update);
    try {
        backup().ImportCsv(kFruit, QStringLiteral("Fruit.csv"), false, QString(), {});
        ADD_FAILURE() << "the bad line raised nothing";
    } catch (const InvalidValue& e) {
        // Only the beginning is compared, so KeyTwiceWhileEmptied can ask for the line number and
        // leave the table's own wording open.
        EXPECT_TRUE(e.text().startsWith(kImportError + QStringLiteral("\n") + QString::fromUtf8(c.fault)))
            << e.text().toStdString();
    }
    // Rows changed before the fault must be restored as well: in UpdatedRowThenABadLine the first
    // line would turn Apples into Apricots, and Apples has to be there again.
    EXPECT_EQ(rows(kFruit), stored);
    EXPECT_FALSE(database().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableImportCsvFault,
    ::testing::Values(
        CsvFaultCase{"EmptiedTableBadThirdLine", true, false, "4,Dates,True\n5,Figs,False\nsix,Grapes,True\n",
                     "Line 3: 'six' is not a valid integer value for field 'Number'."},
        CsvFaultCase{"UpdatedRowThenABadLine", false, true, "1,Apricots,False\n\n7x,Plums,True\n",
                     "Line 3: '7x' is not a valid integer value for field 'Number'."},
        // The table refuses the row, not a value: the line is named.
        CsvFaultCase{"KeyTwiceWhileEmptied", true, false, "4,Dates,True\n4,Dates,True\n", "Line 2: "}),
    [](const ::testing::TestParamInfo<CsvFaultCase>& info) { return info.param.name; });

// The file has to be opened before the table is emptied, or a wrong file name would cost the
// stored row.
TEST_F(TableBackupTest, ACsvImportThatCannotOpenItsFileChangesNothing)
{
    create(fruitTable(), {{1, QStringLiteral("Apples"), true}});
    EXPECT_THROW(backup().ImportCsv(kFruit, QStringLiteral("Missing.csv"), false, QString(), {}), Error);
    EXPECT_EQ(rows(kFruit).size(), 1u);
}

} // namespace
} // namespace db
