/*
 * Checks that a revision number set on a table outlives changes to the table's structure. The test
 * sets it in a transaction that rolls back, then in one that commits, widens a field, reopens the
 * database and reads the number and the row count again. A table created by plain SQL must be
 * refused.
 */
#include "platform/db/table_revision.h"

#include "platform/db/ensure_table.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "tests/platform/db/db_fixture.h"

namespace db::testing {

namespace {

class TableRevisionTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        database().createTable(TableDef{QStringLiteral("AllPolls"),
                                        {field(QStringLiteral("Poll Id"), FieldKind::LongInt), alpha(QStringLiteral("EcrClass"), 40)},
                                        {primaryKey({QStringLiteral("Poll Id")})}});
        Table table(database(), QStringLiteral("AllPolls"));
        table.open();
        for (int id : {1, 2, 3}) {
            table.append();
            table.setValue(QStringLiteral("Poll Id"), id);
            table.setValue(QStringLiteral("EcrClass"), QStringLiteral("tEcrSharp750"));
            table.post();
        }
    }
};

// The owner's revision stays with the table through a restructure, and goes back with a rolled
// back write.
TEST_F(TableRevisionTest, KeepsTheRowsRevisionThroughARestructure)
{
    // A table whose revision was never set reads as 0.
    EXPECT_EQ(TableRevision(database(), QStringLiteral("AllPolls")), 0);
    {
        // Leaving the block without commit() rolls the write back.
        Transaction write(database());
        SetTableRevision(database(), QStringLiteral("allpolls"), 2);
    }
    EXPECT_EQ(TableRevision(database(), QStringLiteral("AllPolls")), 0) << "rolled back";
    {
        Transaction write(database());
        // The revision is written under this spelling and read as "AllPolls", so the .DB ending
        // must lead to the same table.
        SetTableRevision(database(), QStringLiteral("AllPolls.DB"), 2);
        write.commit();
    }
    // EcrClass grows from 40 to 60 characters, so the table has to be altered, not merely found in
    // place.
    ASSERT_TRUE(ensureTable(database(), TableDef{QStringLiteral("AllPolls"),
                                                 {field(QStringLiteral("Poll Id"), FieldKind::LongInt),
                                                  alpha(QStringLiteral("EcrClass"), 60)},
                                                 {primaryKey({QStringLiteral("Poll Id")})}})
                    .isEmpty());
    reopen();
    EXPECT_EQ(TableRevision(database(), QStringLiteral("AllPolls")), 2);
    Table table(database(), QStringLiteral("AllPolls"));
    table.open();
    EXPECT_EQ(table.recordCount(), 3);
    Query foreign(database());
    // Created by SQL and not through createTable(); setting a revision on it must throw.
    foreign.prepare(QStringLiteral("CREATE TABLE Outside (a INTEGER)"));
    foreign.exec();
    EXPECT_THROW(SetTableRevision(database(), QStringLiteral("Outside"), 1), Error);
}

} // namespace

} // namespace db::testing
