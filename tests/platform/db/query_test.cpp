/*
 * Checks the SQL layer: table names with a .DB extension become plain quoted names, placeholders
 * take values by position or by name, and result columns are found by name in whatever case. The
 * rewriting is tested as a plain text function without a database. The other tests run against a
 * small table filled in SetUp and go through prepare, bind and exec before they read rows or the
 * number of rows affected.
 */
#include "platform/db/query.h"

#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "tests/platform/db/db_fixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace db {
namespace {

using testing::alpha;
using testing::field;

struct RewriteCase
{
    const char* name;
    const char* sql;
    const char* expected;
};

class QueryRewrite : public ::testing::TestWithParam<RewriteCase>
{
};

TEST_P(QueryRewrite, DropsTheFileExtensionOfTableNames)
{
    EXPECT_EQ(Query::rewriteTableNames(QString::fromUtf8(GetParam().sql)), QString::fromUtf8(GetParam().expected));
}

// Only the file extension goes: Default.PLU.DB keeps the dot in Default.PLU, which is part of the
// name. Text in single quotes is data and stays, even past the doubled quote in 'it''s.db', and so
// do both forms of placeholder.
INSTANTIATE_TEST_SUITE_P(
    Sql, QueryRewrite,
    ::testing::Values(
        RewriteCase{"Bare", "select * from AllPolls.DB where 1", "select * from \"AllPolls\" where 1"},
        RewriteCase{"BareBeforeQuotedColumn", "select AllPolls.db.\"Poll Id\" from AllPolls.db",
                    "select \"AllPolls\".\"Poll Id\" from \"AllPolls\""},
        RewriteCase{"Quoted", "select * from \"Default.PLU.DB\"", "select * from \"Default.PLU\""},
        RewriteCase{"QuotedWithoutExtension", "select \"Poll Id\" from \"Default.PLU\"",
                    "select \"Poll Id\" from \"Default.PLU\""},
        RewriteCase{"TextLiteralUntouched", "select 'x.DB' from T where a = 'it''s.db'",
                    "select 'x.DB' from T where a = 'it''s.db'"},
        RewriteCase{"Parameters", "select * from T where a = :name or b = ?", "select * from T where a = :name or b = ?"}),
    [](const ::testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

class QueryTest : public testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        // An override does not call the base version by itself, and the next line already uses
        // database().
        DatabaseTest::SetUp();
        database().createTable(TableDef{QStringLiteral("AllPolls"),
                                        {field(QStringLiteral("Poll Id"), FieldKind::LongInt),
                                         alpha(QStringLiteral("Report Name"), 24),
                                         field(QStringLiteral("Poll Date"), FieldKind::Timestamp),
                                         field(QStringLiteral("Amount"), FieldKind::Money)},
                                        {}});
        Table table(database(), QStringLiteral("AllPolls"));
        table.open();
        // Gives 1, PLU, 1 March, 1.25; then 2, Sales, 2 March, 2.50; then 3, PLU, 3 March, 3.75.
        // The sums and row counts in the tests follow from these.
        for (int i = 1; i <= 3; ++i) {
            table.append();
            table.setValue(QStringLiteral("Poll Id"), i);
            table.setValue(QStringLiteral("Report Name"), i == 2 ? QStringLiteral("Sales") : QStringLiteral("PLU"));
            table.setValue(QStringLiteral("Poll Date"), QDateTime(QDate(2007, 3, i), QTime(12, 0)));
            table.setValue(QStringLiteral("Amount"), i * 1.25);
            table.post();
        }
    }
};

// Of the two PLU rows only number 3 lies on or after 2 March, so one group is left with the total
// 3 * 1.25 = 3.75. The statement mixes a positional and a named placeholder, and the columns are
// asked for in another case than the SQL spells them.
TEST_F(QueryTest, BindsValuesAndReadsColumnsByName)
{
    Query query(database());
    query.prepare(QStringLiteral("select AllPolls.DB.\"Poll Id\", SUM(Amount) AS total from AllPolls.DB "
                                 "where \"Report Name\" = ? and \"Poll Date\" >= :from group by \"Poll Id\" "
                                 "order by \"Poll Id\""));
    query.bind(0, QStringLiteral("PLU"));
    query.bind(QStringLiteral(":from"), QDateTime(QDate(2007, 3, 2), QTime(0, 0)));
    query.exec();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(QStringLiteral("poll id")).toLongLong(), 3);
    EXPECT_DOUBLE_EQ(query.value(QStringLiteral("TOTAL")).toDouble(), 3.75);
    EXPECT_FALSE(query.next());
    EXPECT_THROW(query.value(QStringLiteral("Nope")), FieldNotFound);
}

// Pasted into the statement, the first text would make the condition true for every row; bound, it
// is a name that no row has. The same prepared statement is then bound again and deletes the two
// PLU rows.
TEST_F(QueryTest, ValuesNeverBecomeSql)
{
    Query query(database());
    query.prepare(QStringLiteral("delete from AllPolls where \"Report Name\" = ?"));
    query.bind(0, QStringLiteral("PLU' or '1'='1"));
    query.exec();
    EXPECT_EQ(query.numRowsAffected(), 0);
    query.bind(0, QStringLiteral("PLU"));
    query.exec();
    EXPECT_EQ(query.numRowsAffected(), 2);
    // The statement has a single placeholder, at index 0, so index 1 is refused.
    EXPECT_THROW(query.bind(1, 1), InvalidValue);
}

// The error comes from prepare already, before any exec. The second check shows the quoting rule:
// a quote inside a name is doubled.
TEST_F(QueryTest, MissingTableIsTableNotFound)
{
    Query query(database());
    EXPECT_THROW(query.prepare(QStringLiteral("select * from \"Nothing.DB\"")), TableNotFound);
    EXPECT_EQ(Query::quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

} // namespace
} // namespace db
