/*
 * Brings a stored table in line with the layout the program declares, keeping its rows.
 * ensureTable checks the declaration, reads the stored definition and creates the table or
 * compares the two; differences go to restructure, which backs up the old table if data would be
 * lost and then either copies the rows into a new table or only redoes indexes and definition.
 * Both paths run in one Transaction, so a failure leaves the old state. Errors come back as text,
 * except TableDamaged, which passes through to the caller.
 */
#include "platform/db/ensure_table.h"

#include "platform/db/connection_p.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field_value.h"
#include "platform/db/table_def.h"

#include <QtDebug>

#include <algorithm>

namespace db {

using detail::canonicalTableName;
using detail::Connection;
using detail::quote;

namespace {

QStringList quotedColumns(const TableDef& def)
{
    QStringList columns;
    for (const FieldDef& field : def.fields)
        columns << quote(field.name);
    return columns;
}

// Runs before the database is touched. A lookup by name gives one index, so of two fields sharing
// a name at least one finds an index other than its own and is reported. A table without a primary
// index is accepted; two are not.
void checkDeclaration(const TableDef& def)
{
    if (canonicalTableName(def.name).isEmpty())
        throw Error(QStringLiteral("Invalid table name."));
    for (size_t i = 0; i < def.fields.size(); ++i) {
        if (def.fields[i].name.isEmpty() || def.fieldIndex(def.fields[i].name) != int(i)) {
            throw Error(QStringLiteral("Duplicate or empty field name: '%1'.\nTable: %2")
                            .arg(def.fields[i].name, def.name));
        }
    }
    if (std::count_if(def.indexes.begin(), def.indexes.end(), [](const IndexDef& i) { return i.primary; }) > 1)
        throw Error(QStringLiteral("A table has one primary index.\nTable: ") + def.name);
}

// Whether the rows must be copied into a new table; index and attribute changes need not.
bool needsRebuild(const TableDef& declared, const TableDef& actual, const std::vector<TableChange>& changes)
{
    for (const TableChange& change : changes) {
        switch (change.kind) {
        case TableChange::Kind::AddField:
        case TableChange::Kind::DropField:
        case TableChange::Kind::ConvertField:
        case TableChange::Kind::ReorderFields:
            return true;
        case TableChange::Kind::ResizeAlpha:
            // A resize that loses nothing needs only the new definition, since the stored text
            // still fits. A losing one must send each value through coerceValue.
            if (change.losesData)
                return true;
            break;
        default:
            break;
        }
    }
    // A new spelling of a field name becomes the column's own name.
    for (const FieldDef& field : declared.fields) {
        const FieldDef* old = actual.field(field.name);
        if (old && old->name != field.name)
            return true;
    }
    return false;
}

// The value a declared field takes from a stored row: the stored value converted, or the
// field's default when the field is new or its old kind cannot be converted.
QVariant carryValue(const FieldDef* old, const FieldDef& declared, const QVariant& stored)
{
    if (!old || !canConvert(old->kind, declared.kind))
        return coerceValue(declared, declared.defaultValue);
    return coerceValue(declared, stored);
}

// Copies the table as it is, rows and indexes, to a backup table; returns its name.
QString copyToBackup(Database& database, const TableDef& actual)
{
    const Connection& connection = *database.connection();
    TableDef backup = actual;
    backup.name = backupTableName(database, actual.name);
    connection.createTableAndIndexes(backup);
    const QString columns = quotedColumns(actual).join(QStringLiteral(", "));
    // The same column list serves both sides, so values land in the fields they came from. The
    // three-argument arg() fills the places in one pass, so a "%2" inside a name is not replaced.
    connection.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                        .arg(quote(backup.name), columns, quote(actual.name)),
                    actual.name);
    return backup.name;
}

// Moves every row into a table of the declared layout, row by row through carryValue, then
// puts that table in the old one's place. Rowids are kept, so rows stay in the order written.
void rebuildRows(Database& database, const TableDef& declared, const TableDef& actual)
{
    const Connection& connection = *database.connection();
    const QString temporary = actual.name + QStringLiteral("__restructure");
    // Clears a table of that name if there is one, since the CREATE after it would fail on it.
    connection.exec(QStringLiteral("DROP TABLE IF EXISTS ") + quote(temporary));
    // The new table has no indexes yet; they are made once the rows are in and the old table is
    // gone.
    connection.exec(detail::createTableSql(declared, temporary), actual.name);

    detail::Statement select = connection.prepare(
        QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
            .arg(quotedColumns(actual).join(QStringLiteral(", ")), quote(actual.name)),
        actual.name);
    // The first mark is for the rowid, then one for each field: three fields give four marks.
    QStringList marks{QStringLiteral("?")};
    for (size_t i = 0; i < declared.fields.size(); ++i)
        marks << QStringLiteral("?");
    detail::Statement insert = connection.prepare(
        QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (%3)")
            .arg(quote(temporary), quotedColumns(declared).join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        actual.name);

    // Maps each declared field to its place in the old table, negative when it is new. With old
    // fields A, B and declared fields B, C this is {1, -1}: B is read from select column 2,
    // because column 0 is the rowid, and bound to parameter 2, because parameter 1 is the rowid; C
    // gets its default.
    std::vector<int> source;
    for (const FieldDef& field : declared.fields)
        source.push_back(actual.fieldIndex(field.name));

    qint64 counter = connection.autoIncCounter(actual.name);
    std::vector<QByteArray> keep;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_bind_int64(insert.get(), 1, sqlite3_column_int64(select.get(), 0));
        // Emptied only after the previous row's insert has run, so whatever bindValue puts in it
        // outlasts that insert.
        keep.clear();
        for (size_t j = 0; j < declared.fields.size(); ++j) {
            const FieldDef& field = declared.fields[j];
            const FieldDef* old = source[j] < 0 ? nullptr : &actual.fields[size_t(source[j])];
            const QVariant stored = old ? detail::columnValue(select.get(), source[j] + 1, old->kind) : QVariant();
            QVariant value = carryValue(old, field, stored);
            // Rows without a number get the next one: with the counter at 7, the first such row
            // gets 8. Numbers already stored are kept.
            if (field.kind == FieldKind::AutoInc && value.isNull())
                value = ++counter;
            detail::bindValue(insert.get(), int(j) + 2, field.kind, value, keep);
        }
        connection.run(insert.get(), actual.name);
    }
    // The loop ends on errors too. Raising here, before the old table is dropped, keeps a partial
    // copy from replacing it.
    if (rc != SQLITE_DONE)
        connection.raise(rc, actual.name);
    // SQLite refuses to drop a table that a statement is still reading, so both statements are
    // released first.
    select = {};
    insert = {};

    // The old table goes first to free its name for the new one; its indexes go with it, so
    // createIndexes does not meet them.
    connection.exec(QStringLiteral("DROP TABLE ") + quote(actual.name), actual.name);
    connection.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quote(temporary), quote(actual.name)),
                    actual.name);
    connection.createIndexes(declared);
    connection.writeDefinition(declared);
    // Set last, after the definition is written, with the value the loop may have raised.
    connection.setAutoIncCounter(actual.name, counter);
}

// Returns the name of the backup table it made, empty when no field lost data.
QString restructure(Database& database, const TableDef& declared, const TableDef& actual,
                    const std::vector<TableChange>& changes)
{
    const Connection& connection = *database.connection();
    // Covers the backup as well as the change. Inside a caller's transaction it is a savepoint, so
    // the result then lasts only if the outer one commits.
    Transaction transaction(database);
    const bool losesData =
        std::any_of(changes.begin(), changes.end(), [](const TableChange& c) { return c.losesData; });
    QString backup;
    if (losesData) {
        // Must come before the rebuild, which drops the table being copied.
        backup = copyToBackup(database, actual);
        qInfo("db: table %s restructured; its old rows are kept in %s", qPrintable(actual.name),
              qPrintable(backup));
    }
    if (needsRebuild(declared, actual, changes)) {
        rebuildRows(database, declared, actual);
    } else {
        // The rows stay where they are: the indexes of the stored definition are dropped and those
        // of the declared one built in their place.
        connection.dropIndexes(actual);
        connection.createIndexes(declared);
        connection.writeDefinition(declared);
    }
    transaction.commit();
    return backup;
}

} // namespace

QString backupTableName(const Database& database, const QString& table)
{
    const QString base = canonicalTableName(table) + QStringLiteral("_backup_");
    // With "Polls_backup_1" and "Polls_backup_3" present the result is "Polls_backup_2", as gaps
    // are filled. Nothing is created here, so the name is free only until some table takes it.
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!database.tableExists(name))
            return name;
    }
}

QString ensureTable(Database& database, const TableDef& declared, QString* backupTable)
{
    // Cleared at the start, so early returns and failures leave it empty.
    if (backupTable != nullptr)
        backupTable->clear();
    try {
        checkDeclaration(declared);
        const std::optional<TableDef> actual = database.connection()->readDefinition(declared.name);
        if (!actual) {
            database.createTable(declared);
            return {};
        }
        TableDef wanted = declared;
        wanted.name = actual->name; // two spellings of a name are one table
        const std::vector<TableChange> changes = diff(wanted, *actual);
        // Equal layouts end the check here, without a transaction or a write.
        if (changes.empty())
            return {};
        try {
            const QString backup = restructure(database, wanted, *actual, changes);
            // Set only after restructure has committed, so the caller is not told of a backup that
            // was rolled back.
            if (backupTable != nullptr)
                *backupTable = backup;
        } catch (const RestructureFailed&) {
            throw;
        } catch (const TableDamaged&) {
            throw;
        } catch (const Error& error) {
            // Adds the table's name to the cause. The outer handler catches this error in turn and
            // returns its text, so it does not leave the function as an exception.
            throw RestructureFailed(
                QStringLiteral("Table %1 could not be restructured.\n%2").arg(actual->name, error.text()));
        }
        return {};
    } catch (const TableDamaged&) {
        // Not a question of the table's layout: its file is damaged, and the caller says so.
        throw;
    } catch (const Error& error) {
        return error.text();
    }
}

} // namespace db
