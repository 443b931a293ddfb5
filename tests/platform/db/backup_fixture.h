#pragma once

#include "platform/db/table_backup.h"
#include "tests/platform/db/db_fixture.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QVariantList>

#include <memory>
#include <vector>

namespace db::testing {

// A database and the text backup that exports its tables to, and imports them from, the data
// root's text-backup folder; the tests make the tables with their rows.
class BackupTest : public DatabaseTest
{
public:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        m_backup = std::make_unique<TTableBackup>(database());
        m_backup->SetWorkDir(root.paths().textBackup());
    }

    TTableBackup& backup() { return *m_backup; }

    void create(const TableDef& def, const std::vector<QVariantList>& rows)
    {
        database().createTable(def);
        insert(def.name, rows);
    }

    void insert(const QString& name, const std::vector<QVariantList>& rows)
    {
        insertRows(database(), name, rows);
    }

    // The file `name` in the text-backup folder.
    QString work(const QString& name) const { return QDir(root.paths().textBackup()).filePath(name); }

    testsupport::TempDataRoot root;

private:
    std::unique_ptr<TTableBackup> m_backup;
};

} // namespace db::testing
