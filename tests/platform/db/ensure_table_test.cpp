/*
 * Checks that ensureTable brings a stored table to a wanted definition with its rows converted, or
 * gives an error text and leaves the table as it was. The parameterized test creates a table from
 * one definition, fills it, asks for a second definition and compares the stored definition, the
 * rows, the backup table and the backup name handed back. It then asks for the second definition
 * again, which must change nothing. The plain tests cover a table that does not exist yet, two
 * failures that must keep the old table, and the numbering of backup names. An empty string from
 * ensureTable means success throughout.
 */
#include "platform/db/ensure_table.h"

#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "tests/platform/db/db_fixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace db {
namespace {

using testing::alpha;
using testing::field;
using testing::insertRows;
using testing::primaryKey;

using Rows = std::vector<QVariantList>;

// Every row in the order written (the table has no index, or the rows' keys rise).
Rows readRows(Database& database, const QString& name)
{
    Table table(database, name);
    table.open();
    Rows rows;
    // The emptiness check keeps the body from reading fields when there is no row; after that
    // next() tells whether it reached another one.
    for (bool more = !table.isEmpty(); more; more = table.next()) {
        QVariantList row;
        for (int i = 0; i < table.fieldCount(); ++i)
            row << table.field(i).value();
        rows.push_back(row);
    }
    return rows;
}

// One restructuring: a table made as before and filled with rows must hold expected once after is
// asked for. backedUp tells whether the old table must live on under a backup name. In the cases
// below that is so for cut text, a dropped field and a kind that cannot be converted, but not for
// a number rounded to a short.
struct RestructureCase
{
    const char* name;
    TableDef before;
    Rows rows;
    TableDef after;
    Rows expected;
    bool backedUp;
};

// WithParamInterface is used instead of TestWithParam because the latter brings its own
// ::testing::Test base, which the database fixture already has.
class EnsureTableRestructure : public testing::DatabaseTest,
                               public ::testing::WithParamInterface<RestructureCase>
{
};

TEST_P(EnsureTableRestructure, KeepsTheRows)
{
    const RestructureCase& c = GetParam();
    ASSERT_EQ(ensureTable(database(), c.before), QString());
    insertRows(database(), c.before.name, c.rows);

    // Starts with text that is no possible result, so the comparison further down also proves that
    // ensureTable clears the string when it makes no backup.
    QString madeBackup = QStringLiteral("stale");
    ASSERT_EQ(ensureTable(database(), c.after, &madeBackup), QString());

    TableDef expectedDef = c.after;
    EXPECT_EQ(database().actualDef(c.after.name), expectedDef);
    EXPECT_EQ(readRows(database(), c.after.name), c.expected);
    const QString backup = c.before.name + QStringLiteral("_backup_1");
    // Ends the test on a mismatch, since the block below reads the backup table and would
    // otherwise work on one that is not there.
    ASSERT_EQ(database().tableExists(backup), c.backedUp);
    EXPECT_EQ(madeBackup, c.backedUp ? backup : QString()) << "the caller learns the backup it can name";
    if (c.backedUp) {
        // The backup keeps the old definition, fields and indexes alike, under the new name. Of
        // its rows only the number is compared.
        TableDef backupDef = c.before;
        backupDef.name = backup;
        EXPECT_EQ(database().actualDef(backup), backupDef);
        EXPECT_EQ(readRows(database(), backup).size(), c.rows.size());
    }
    // madeBackup may still hold the name from the first call, so finding it empty afterwards shows
    // that a call without a backup resets it.
    EXPECT_EQ(ensureTable(database(), c.after, &madeBackup), QString()) << "a second check changes nothing";
    EXPECT_EQ(madeBackup, QString()) << "and makes no backup to name";
    EXPECT_FALSE(database().tableExists(c.before.name + QStringLiteral("_backup_2")));
}

const QString kT = QStringLiteral("Report");
const QString kCode = QStringLiteral("Code");
const QString kCount = QStringLiteral("Count");

// The table without an index that most cases start from. The parameters vary the text width or the
// kind of the count, so before and after can differ in a single point: codeCount(8) and
// codeCount(3) differ in the width of Code alone.
TableDef codeCount(int codeSize = 8, FieldKind countKind = FieldKind::LongInt)
{
    return TableDef{kT, {alpha(kCode, codeSize), field(kCount, countKind)}, {}};
}

// Works on its own copy of the definition. The extra field goes last, so its value is also the
// last one in each expected row.
TableDef withField(TableDef def, FieldDef extra)
{
    def.fields.push_back(std::move(extra));
    return def;
}

// NumberToShortRounds turns 2.5 into 2 and 3.5 into 4, halves going to the even neighbour.
// NumericTextToLongInt reads "17" as 17 and keeps a blank as a blank, not as 0.
// AddAndChangeIndexes changes the flags of the key: in plain character order "B" (66) comes before
// "a" (97), so the expected order a, B shows that the new key sorts without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Transforms, EnsureTableRestructure,
    ::testing::Values(
        RestructureCase{"AddFieldGetsItsDefault", codeCount(),
                        {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}},
                        withField(codeCount(), field(QStringLiteral("Price"), FieldKind::Money, 1.5)),
                        {{QStringLiteral("A"), qint64(1), 1.5}, {QStringLiteral("B"), qint64(2), 1.5}},
                        false},
        RestructureCase{"AddAutoIncNumbersTheRows", codeCount(),
                        {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}},
                        withField(codeCount(), field(QStringLiteral("Id"), FieldKind::AutoInc)),
                        {{QStringLiteral("A"), qint64(1), qint64(1)}, {QStringLiteral("B"), qint64(2), qint64(2)}},
                        false},
        RestructureCase{"WidenAlphaKeepsText", codeCount(4),
                        {{QStringLiteral("ABCD"), 1}},
                        codeCount(12),
                        {{QStringLiteral("ABCD"), qint64(1)}},
                        false},
        RestructureCase{"NarrowAlphaCutsAfterBackup", codeCount(8),
                        {{QStringLiteral("ABCDEFGH"), 1}},
                        codeCount(3),
                        {{QStringLiteral("ABC"), qint64(1)}},
                        true},
        RestructureCase{"LongIntToNumber", codeCount(8, FieldKind::LongInt),
                        {{QStringLiteral("A"), 7}},
                        codeCount(8, FieldKind::Number),
                        {{QStringLiteral("A"), 7.0}},
                        false},
        RestructureCase{"NumberToShortRounds", codeCount(8, FieldKind::Number),
                        {{QStringLiteral("A"), 2.5}, {QStringLiteral("B"), 3.5}},
                        codeCount(8, FieldKind::Short),
                        {{QStringLiteral("A"), qint64(2)}, {QStringLiteral("B"), qint64(4)}},
                        false},
        RestructureCase{"NumericTextToLongInt",
                        TableDef{kT, {alpha(kCode, 8), alpha(kCount, 8)}, {}},
                        {{QStringLiteral("A"), QStringLiteral("17")}, {QStringLiteral("B"), QVariant()}},
                        codeCount(),
                        {{QStringLiteral("A"), qint64(17)}, {QStringLiteral("B"), QVariant()}},
                        false},
        RestructureCase{"UnconvertibleKindGetsDefaultAfterBackup", codeCount(8, FieldKind::LongInt),
                        {{QStringLiteral("A"), 7}},
                        TableDef{kT, {alpha(kCode, 8), field(kCount, FieldKind::Date, QDate(1999, 1, 1))}, {}},
                        {{QStringLiteral("A"), QDate(1999, 1, 1)}},
                        true},
        RestructureCase{"DropFieldAfterBackup", codeCount(),
                        {{QStringLiteral("A"), 1}},
                        TableDef{kT, {alpha(kCode, 8)}, {}},
                        {{QStringLiteral("A")}},
                        true},
        RestructureCase{"ReorderFields", codeCount(),
                        {{QStringLiteral("A"), 1}},
                        TableDef{kT, {field(kCount, FieldKind::LongInt), alpha(kCode, 8)}, {}},
                        {{qint64(1), QStringLiteral("A")}},
                        false},
        RestructureCase{"RespellFieldNames", codeCount(),
                        {{QStringLiteral("A"), 1}},
                        TableDef{kT, {alpha(QStringLiteral("CODE"), 8), field(QStringLiteral("count"), FieldKind::LongInt)}, {}},
                        {{QStringLiteral("A"), qint64(1)}},
                        false},
        RestructureCase{"AddAndChangeIndexes",
                        TableDef{kT, codeCount().fields, {primaryKey({kCode})}},
                        {{QStringLiteral("B"), 1}, {QStringLiteral("a"), 2}},
                        TableDef{kT, codeCount().fields,
                                 {IndexDef{{}, {kCode}, true, true, false, true},
                                  IndexDef{QStringLiteral("ByCount"), {kCount}, false, false, false, false}}},
                        {{QStringLiteral("a"), qint64(2)}, {QStringLiteral("B"), qint64(1)}},
                        false}),
    [](const ::testing::TestParamInfo<RestructureCase>& info) { return std::string(info.param.name); });

using EnsureTable = testing::DatabaseTest;

// The table is asked for as AllPolls.DB but stored as AllPolls: the extension falls away from the
// name, and the rest of the definition must come back unchanged.
TEST_F(EnsureTable, CreatesAMissingTable)
{
    const TableDef def{QStringLiteral("AllPolls.DB"),
                       {field(QStringLiteral("Poll Id"), FieldKind::AutoInc), alpha(QStringLiteral("EcrRptClass"), 32)},
                       {primaryKey({QStringLiteral("Poll Id"), QStringLiteral("EcrRptClass")})}};
    EXPECT_EQ(ensureTable(database(), def), QString());
    TableDef stored = def;
    stored.name = QStringLiteral("AllPolls");
    EXPECT_EQ(database().actualDef(QStringLiteral("AllPolls")), stored);
}

TEST_F(EnsureTable, FailedConversionLosesNothing)
{
    // The first row converts, the second cannot; the count field is dropped, so a backup is
    // made before the failing step. None of it may stay.
    const TableDef before{kT, {alpha(kCode, 8), alpha(kCount, 8), field(QStringLiteral("Gone"), FieldKind::Short)}, {}};
    ASSERT_EQ(ensureTable(database(), before), QString());
    insertRows(database(), kT, {{QStringLiteral("A"), QStringLiteral("12"), 1}, {QStringLiteral("B"), QStringLiteral("abc"), 2}});

    const QString error = ensureTable(database(), codeCount());

    // The text has two parts: the table that could not be restructured, then the reason in the
    // words of the refused value conversion.
    EXPECT_EQ(error, QStringLiteral("Table Report could not be restructured.\n'abc' is not a valid integer value for "
                                    "field 'Count'."));
    EXPECT_EQ(database().actualDef(kT), before);
    EXPECT_EQ(readRows(database(), kT),
              (Rows{{QStringLiteral("A"), QStringLiteral("12"), qint64(1)}, {QStringLiteral("B"), QStringLiteral("abc"), qint64(2)}}));
    // The old table must be the only one left, so neither a backup nor a working table of the
    // failed attempt may remain.
    EXPECT_EQ(database().tableNames(), QStringList{kT});
}

// Two rows with the code A are fine without an index but cannot both stand under a primary key on
// Code. The error is compared by its beginning only, which leaves the wording after "Key
// violation." open.
TEST_F(EnsureTable, UniqueIndexOverDuplicatesFailsAndKeepsTheTable)
{
    ASSERT_EQ(ensureTable(database(), codeCount()), QString());
    insertRows(database(), kT, {{QStringLiteral("A"), 1}, {QStringLiteral("A"), 2}});
    const TableDef keyed{kT, codeCount().fields, {primaryKey({kCode})}};

    const QString error = ensureTable(database(), keyed);

    EXPECT_TRUE(error.startsWith(QStringLiteral("Table Report could not be restructured.\nKey violation."))) << error.toStdString();
    EXPECT_EQ(database().actualDef(kT), codeCount());
    EXPECT_EQ(readRows(database(), kT).size(), 2u);
}

// Report_backup_1 is taken, so 2 is the next number. The name is asked for as report.db: its
// extension is dropped and its spelling kept, while the search for taken names ignores case, as
// report_backup_1 would otherwise count as free.
TEST_F(EnsureTable, NumbersBackupsFromOne)
{
    database().createTable(TableDef{kT + QStringLiteral("_backup_1"), {alpha(kCode, 1)}, {}});
    EXPECT_EQ(backupTableName(database(), QStringLiteral("report.db")), QStringLiteral("report_backup_2"));
}

} // namespace
} // namespace db
