#include "platform/db/table_level.h"

#include "platform/db/ensure_table.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "tests/platform/db/db_fixture.h"

namespace db::testing {

namespace {

class TableLevelTest : public DatabaseTest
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

TEST_F(TableLevelTest, KeepsTheLevelAndTheRowsWhenUpgradedAgain)
{
    EXPECT_EQ(TableLevel(database(), QStringLiteral("AllPolls.DB")), 0);
    for (int pass = 0; pass < 2; ++pass) {
        Table table(database(), QStringLiteral("AllPolls.DB"));
        table.open();
        Transaction exclusive(database());
        SetTableLevel(table, 7);
        exclusive.commit();
        EXPECT_TRUE(table.isOpen());
        EXPECT_EQ(table.recordCount(), 3);
    }
    reopen();
    EXPECT_EQ(TableLevel(database(), QStringLiteral("allpolls")), 7);
    Table table(database(), QStringLiteral("AllPolls"));
    table.open();
    EXPECT_EQ(table.recordCount(), 3);
    // A later restructure of the layout keeps the level with the definition.
    EXPECT_EQ(table.def().fields.size(), 2u);
}

// The owner's revision stays with the table through a restructure and beside its level, and
// goes back with a rolled back write.
TEST_F(TableLevelTest, KeepsTheRowsRevisionBesideTheLevelAndThroughARestructure)
{
    EXPECT_EQ(TableRevision(database(), QStringLiteral("AllPolls")), 0);
    {
        Transaction write(database());
        SetTableRevision(database(), QStringLiteral("allpolls"), 2);
    }
    EXPECT_EQ(TableRevision(database(), QStringLiteral("AllPolls")), 0) << "rolled back";
    {
        Transaction write(database());
        SetTableRevision(database(), QStringLiteral("AllPolls.DB"), 2);
        write.commit();
    }
    {
        Table table(database(), QStringLiteral("AllPolls"));
        table.open();
        Transaction exclusive(database());
        SetTableLevel(table, 7);
        exclusive.commit();
    }
    ASSERT_TRUE(ensureTable(database(), TableDef{QStringLiteral("AllPolls"),
                                                 {field(QStringLiteral("Poll Id"), FieldKind::LongInt),
                                                  alpha(QStringLiteral("EcrClass"), 60)},
                                                 {primaryKey({QStringLiteral("Poll Id")})}})
                    .isEmpty());
    reopen();
    EXPECT_EQ(TableRevision(database(), QStringLiteral("AllPolls")), 2);
    EXPECT_EQ(TableLevel(database(), QStringLiteral("AllPolls")), 7);
    Query foreign(database());
    foreign.prepare(QStringLiteral("CREATE TABLE Outside (a INTEGER)"));
    foreign.exec();
    EXPECT_THROW(SetTableRevision(database(), QStringLiteral("Outside"), 1), Error);
}

struct RefusalCase
{
    const char* name;
    bool open;
    bool exclusive;
    const char* table;
    const char* option;
    const char* value;
    const char* message;
};

class TableLevelRefuses : public TableLevelTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(TableLevelRefuses, AndLeavesTheTableAsItWas)
{
    const RefusalCase& row = GetParam();
    Query foreign(database());
    foreign.prepare(QStringLiteral("CREATE TABLE Outside (a INTEGER)"));
    foreign.exec();
    Table table(database(), QString::fromLatin1(row.table));
    if (row.open)
        table.open();
    std::optional<Transaction> exclusive;
    if (row.exclusive)
        exclusive.emplace(database());
    try {
        RestructureTable(table, QString::fromLatin1(row.option), QString::fromLatin1(row.value));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.text(), QString::fromLatin1(row.message));
    }
    EXPECT_EQ(table.isOpen(), row.open);
    exclusive.reset();
    EXPECT_EQ(TableLevel(database(), QStringLiteral("AllPolls")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, TableLevelRefuses,
    ::testing::Values(
        RefusalCase{"NotOpen", false, true, "AllPolls", "LEVEL", "7", "Table must be open to complete restructure operation"},
        RefusalCase{"NotExclusive", true, false, "AllPolls", "LEVEL", "7",
                    "Table must be opened exclusively to complete restructure operation"},
        RefusalCase{"NotOurs", true, true, "Outside", "LEVEL", "7", "Table is not a Paradox table type"},
        RefusalCase{"UnknownOption", true, true, "AllPolls", "BLOCK SIZE", "4096", "Invalid table option: BLOCK SIZE"},
        RefusalCase{"BadLevel", true, true, "AllPolls", "LEVEL", "9", "Invalid table level: 9"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace db::testing
