/*
 * Keeps one whole number for each stored table, in that table's row of the definitions table.
 * Reading never alters the file and gives 0 until a number has been written; writing checks that
 * the row exists, adds the column if needed, then updates. Both look the row up by the table's
 * canonical name.
 */
#include "platform/db/table_revision.h"

#include "platform/db/connection_p.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"

namespace db {

namespace {

using detail::Connection;
using detail::Statement;

// The number kept beside a table's definition, a column of its own, added by the first write.
const QLatin1String kRevisionColumn("revision");

bool hasMetaColumn(const Connection& connection, QLatin1String column)
{
    Statement stmt =
        connection.prepare(QStringLiteral("SELECT 1 FROM pragma_table_info('%1') WHERE name = '%2'")
                               .arg(QLatin1String(detail::kMetaTable), column));
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

// Whether this layer keeps a definition of the table: only such tables carry a revision.
bool isStoredTable(const Connection& connection, const QString& name)
{
    Statement stmt = connection.prepare(
        QStringLiteral("SELECT 1 FROM \"%1\" WHERE name = ?1").arg(QLatin1String(detail::kMetaTable)), name);
    const QByteArray utf8 = detail::canonicalTableName(name).toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes, so the binding does not depend
    // on how long utf8 lives.
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

// The UPDATE matches no row for an unknown table and reports no error for that, so callers check
// isStoredTable first. Rows that were there before the column read 0 through its default.
void storeMetaNumber(const Connection& connection, const QString& name, QLatin1String column, int value)
{
    // Files made before such a number was kept get the column on its first write.
    if (!hasMetaColumn(connection, column))
        connection.exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2 INTEGER NOT NULL DEFAULT 0")
                            .arg(QLatin1String(detail::kMetaTable), column));
    // Table and column names go into the text because SQL parameters can stand only for values.
    // The parameters are numbered, so ?2 may come before ?1.
    Statement stmt = connection.prepare(QStringLiteral("UPDATE \"%1\" SET %2 = ?2 WHERE name = ?1")
                                            .arg(QLatin1String(detail::kMetaTable), column),
                                        name);
    const QByteArray utf8 = detail::canonicalTableName(name).toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt.get(), 2, value);
    connection.run(stmt.get(), name);
}

int metaNumber(const Database& database, const QString& table, QLatin1String column)
{
    const Connection& connection = *database.connection();
    // A SELECT naming an absent column could not be prepared, so this test comes first. The result
    // 0 thus covers a missing column, a missing row and a stored 0 alike.
    if (!hasMetaColumn(connection, column))
        return 0;
    Statement stmt = connection.prepare(QStringLiteral("SELECT %2 FROM \"%1\" WHERE name = ?1")
                                            .arg(QLatin1String(detail::kMetaTable), column),
                                        table);
    const QByteArray utf8 = detail::canonicalTableName(table).toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int(stmt.get(), 0) : 0;
}

} // namespace

int TableRevision(const Database& database, const QString& table)
{
    return metaNumber(database, table, kRevisionColumn);
}

void SetTableRevision(const Database& database, const QString& table, int revision)
{
    const Connection& connection = *database.connection();
    // Comes before the write so that an unknown table raises the error with the definitions table
    // still unaltered.
    if (!isStoredTable(connection, table))
        throw Error(QStringLiteral("Table is not a Paradox table type"));
    storeMetaNumber(connection, table, kRevisionColumn, revision);
}

} // namespace db
