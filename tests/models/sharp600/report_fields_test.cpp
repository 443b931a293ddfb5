/*
 * Checks how sharp::ReportFields turns positions in a report's list of field names into positions
 * in a database table, and how it writes values through them. Each test makes a table in a
 * temporary database, calls Use to look the fields up, then writes with Set or Store and reads the
 * values back. The record is appended but not posted, so the checks see its pending values.
 */
#include "models/common/report_fields.h"

#include "core/model/tecr_fnct.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "tests/support/names.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

class ReportFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_database = std::make_unique<db::Database>(m_folder.path());
    }

    // A report table of `fields` (each a number but "Name", a short text), keyed on its first.
    std::unique_ptr<db::Table> openTable(const QString& name, const QStringList& fields)
    {
        db::TableDef def;
        def.name = name;
        for (const QString& field : fields)
            def.fields.push_back(field == s("Name") ? db::FieldDef{field, db::FieldKind::Alpha, 4, false, {}}
                                                    : db::FieldDef{field, db::FieldKind::LongInt, 0, false, {}});
        // `fields` must hold at least one name, since first() on an empty list is invalid.
        def.indexes.push_back(db::IndexDef{{}, {fields.first()}, true, true, false, false});
        m_database->createTable(def);
        auto table = std::make_unique<db::Table>(*m_database, name);
        table->open();
        table->append();
        return table;
    }

    QTemporaryDir m_folder;
    // Declared after the folder so that it is destroyed first, before the directory is removed.
    std::unique_ptr<db::Database> m_database;
};

TEST_F(ReportFieldsTest, FindsTheFieldsOfEachTableItWritesTo)
{
    sharp::ReportFields fields({"Poll Id", "Amount", "Name"});
    const auto first = openTable(s("First"), {s("Poll Id"), s("Amount"), s("Name")});
    const auto second = openTable(s("Second"), {s("Poll Id"), s("Name"), s("Dept"), s("Amount")});

    fields.Use(*first, false);
    EXPECT_EQ(fields[1], 1);
    fields.Set(*first, 1, 250);
    EXPECT_EQ(first->value(s("Amount")).toLongLong(), 250);

    // Another table is looked up afresh, even when the report does not start over.
    fields.Use(*second, false);
    // "Amount" is entry 1 of the list but the fourth field here, so the lookup gives 3; "Name",
    // entry 2, gives 1.
    EXPECT_EQ(fields[1], 3);
    EXPECT_EQ(fields[2], 1);
    fields.Set(*second, 1, 7);
    fields.Set(*second, 2, s("ABCDEF"));
    EXPECT_EQ(second->value(s("Amount")).toLongLong(), 7);
    EXPECT_EQ(second->value(s("Name")).toString(), s("ABCD"));
    EXPECT_TRUE(second->field(s("Dept")).isNull());
}

TEST_F(ReportFieldsTest, AFieldTheTableLacksIsNamedInTheError)
{
    sharp::ReportFields fields({"Poll Id", "Waste"});
    const auto table = openTable(s("Short"), {s("Poll Id"), s("Amount")});
    fields.Use(*table, true);
    // Use tolerates the missing field and marks it -1; the error comes only when a value is
    // written to it.
    EXPECT_EQ(fields[1], -1);
    try {
        fields.Set(*table, 1, 1);
        FAIL() << "the table has no Waste";
    } catch (const db::FieldNotFound& e) {
        EXPECT_TRUE(e.text().contains(s("Waste"))) << e.text().toStdString();
    }
}

TEST_F(ReportFieldsTest, AValueThatCannotBeReadIsStoredEmpty)
{
    sharp::ReportFields fields({"Poll Id", "Amount"});
    const auto table = openTable(s("Figures"), {s("Poll Id"), s("Amount")});
    fields.Use(*table, true);
    // A value goes in first, so the null below shows that Store emptied the field and did not just
    // leave it untouched.
    fields.Set(*table, 1, 5);
    // Passed as a callable so that the conversion runs, and throws, inside Store, which catches
    // it.
    fields.Store(*table, 1, []() -> qint64 { throw EConvertError(s("'1X' is not a number")); });
    EXPECT_TRUE(table->field(s("Amount")).isNull());
    fields.Store(*table, 1, [] { return qint64(42); });
    EXPECT_EQ(table->value(s("Amount")).toLongLong(), 42);
    // A text the number field cannot hold: stored empty as well.
    fields.Set(*table, 1, s("many"));
    EXPECT_TRUE(table->field(s("Amount")).isNull());
}

} // namespace
