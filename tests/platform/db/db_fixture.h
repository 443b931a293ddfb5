/*
 * Shared ground for database tests: short builders for field and index definitions, a helper that
 * fills a table, and a fixture that opens a database in a temporary folder. Derived fixtures must
 * call SetUp() here before they use database().
 */
#pragma once

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace db::testing {

inline FieldDef alpha(const QString& name, int size, bool required = false)
{
    return FieldDef{name, FieldKind::Alpha, size, required, {}};
}

inline FieldDef field(const QString& name, FieldKind kind, QVariant defaultValue = {})
{
    return FieldDef{name, kind, 0, false, std::move(defaultValue)};
}

inline IndexDef primaryKey(const QStringList& fields)
{
    return IndexDef{{}, fields, true, true, false, false};
}

// Appends `rows` to the table `name`, each value to the field at its place.
inline void insertRows(Database& database, const QString& name, const std::vector<QVariantList>& rows)
{
    // Values go by position, so a row shorter than the table leaves its remaining fields unset.
    Table table(database, name);
    table.open();
    for (const QVariantList& row : rows) {
        table.append();
        for (qsizetype i = 0; i < row.size(); ++i)
            table.field(int(i)).setValue(row[i]);
        table.post();
    }
}

// A database in a folder of its own that goes with the test.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_database = std::make_unique<Database>(m_folder.path());
    }

    Database& database() { return *m_database; }
    QString folder() const { return m_folder.path(); }
    void reopen()
    {
        // The old connection closes before the new one opens; assigning alone would overlap them.
        m_database.reset();
        m_database = std::make_unique<Database>(m_folder.path());
    }
    // database() must not be called after this until reopen().
    void closeDatabase() { m_database.reset(); }

private:
    // Declared before the database, so it is removed only after that has closed.
    QTemporaryDir m_folder;
    std::unique_ptr<Database> m_database;
};

} // namespace db::testing
