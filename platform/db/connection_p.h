#pragma once

// Internal to platform/db: the SQLite connection shared by Database, Table, Query and the
// restructure code. Only .cpp files of this folder include it.

#include "platform/db/data_stamp.h"
#include "platform/db/table_def.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include "platform/base/source_location.h"
#include <vector>

namespace db::detail {

// The name under which the layer keeps each table's definition (kinds, sizes, index flags).
inline constexpr const char* kMetaTable = "__kervale_tables";

// One prepared statement; reset after every use so that no read stays open.
class Statement
{
public:
    Statement() = default;
    Statement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(Statement&& other) noexcept : m_stmt(other.m_stmt) { other.m_stmt = nullptr; }
    Statement& operator=(Statement&& other) noexcept
    {
        std::swap(m_stmt, other.m_stmt);
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

struct Connection
{
    sqlite3* handle = nullptr;
    // Told apart from every other connection of the run, also one opened later on the same file.
    const std::uint64_t serial = nextSerial();
    QString folder;
    QString filePath;
    int transactionDepth = 0;
    // Runs once, when the first statement that writes to the file is prepared (Database::
    // setBeforeFirstWrite).
    std::function<void()> beforeFirstWrite;
    mutable bool firstWriteSeen = false;
    // Inside a transaction: the last number each table's auto-increment field was given (by
    // canonical table name, lower case), stored into the definitions when it commits.
    std::map<QString, qint64> autoIncNumbers;
    // Rollbacks seen (whole transactions and savepoints): rows read before one may be gone.
    quint64 rollbacks = 0;
    // Outermost transactions begun on this connection: tells one from the next.
    std::uint64_t transactionsBegun = 0;

    using DataStamp = db::DataStamp;
    static std::uint64_t nextSerial();
    DataStamp dataStamp() const;

    // Stores the numbers above into the definitions; done before the outermost commit.
    void storeAutoIncNumbers();

    ~Connection();

    // Raises the error class that fits the SQLite result, naming `table` in the text.
    [[noreturn]] void raise(int rc, const QString& table,
                            base::SourceLocation where = base::SourceLocation::current()) const;
    // Every statement of the layer is prepared here, so a statement that writes is seen before
    // it runs.
    Statement prepare(const QString& sql, const QString& table = {}) const;
    // Runs each statement of `sql` in turn.
    void exec(const QString& sql, const QString& table = {}) const;
    // Steps a statement that returns no rows (or ignores them), then resets it.
    void run(sqlite3_stmt* stmt, const QString& table) const;

    bool tableExists(const QString& name) const;
    std::optional<TableDef> readDefinition(const QString& name) const;
    void writeDefinition(const TableDef& def) const;
    void removeDefinition(const QString& name) const;
    qint64 autoIncCounter(const QString& name) const;
    void setAutoIncCounter(const QString& name, qint64 value) const;

    // Creates table and indexes (no transaction of its own).
    void createTableAndIndexes(const TableDef& def) const;
    void createIndexes(const TableDef& def) const;
    void dropIndexes(const TableDef& def) const;

    // The reads of tables closed since, kept for the next table that runs the same text (a form
    // opened again, a model's own cursor on the form's table): preparing a wide table's select
    // costs more than running it. Statements that write are never kept, so that prepare() sees
    // every one of them.
    Statement takeIdle(const QString& sql);
    void keepIdle(const QString& sql, Statement statement);

private:
    void noteStatement(sqlite3_stmt* stmt) const;

    mutable Statement m_dataVersion;
    // The definitions read from their stored rows, by canonical name, with the stamp they were
    // read under: a form opens its table and its model's own cursor one after the other, and a
    // stored definition changes only with a write, which moves the stamp.
    mutable std::map<QString, std::pair<DataStamp, TableDef>> m_definitions;
    // The most recently kept last; the oldest go beyond kIdleStatements.
    static constexpr std::size_t kIdleStatements = 32;
    std::vector<std::pair<QString, Statement>> m_idle;
    // The other connections' commits as counted in the transaction numbered `m_elsewhereIn`.
    mutable std::uint64_t m_elsewhereIn = 0;
    mutable sqlite3_int64 m_elsewhere = -1;
};

QString quote(const QString& identifier);
// "AllPolls.DB" and "AllPolls" are one table: the extension the original files carried is
// dropped wherever a table name enters the layer.
QString canonicalTableName(const QString& name);
QString sqlType(FieldKind kind);
QString indexSqlName(const QString& table, const IndexDef& index);
QString createTableSql(const TableDef& def, const QString& asName = {});
QString createIndexSql(const QString& table, const IndexDef& index, const TableDef& def);

// Binds an already coerced value of a field kind. Converted text goes into `scratch` when one is
// given (reused from row to row, so the hot insert allocates nothing), else into a new entry of
// `keep`; either must stay untouched until the statement has run (bound without copying).
void bindValue(sqlite3_stmt* stmt, int position, FieldKind kind, const QVariant& value,
               std::vector<QByteArray>& keep, QByteArray* scratch = nullptr);
// The same for a value of a row's edit buffer, which coerceValue and the typed setters fill: its
// blanks are the null QVariant alone, told apart without asking the value's type.
void bindStoredValue(sqlite3_stmt* stmt, int position, FieldKind kind, const QVariant& value,
                     std::vector<QByteArray>& keep, QByteArray* scratch);
// Binds a value of no known kind (query parameters).
void bindAny(sqlite3_stmt* stmt, int position, const QVariant& value);
QVariant columnValue(sqlite3_stmt* stmt, int column, FieldKind kind);
// The same into a value kept from row to row, for a column that is not blank: a number of the
// type `into` already holds is written in place, without making a value and dropping the old one.
void presentValueInto(sqlite3_stmt* stmt, int column, FieldKind kind, QVariant& into);
// A value's type id, asked without a call into Qt: the hot paths ask it for every field of every
// row. 0 for a blank (the null QVariant).
inline int typeIdOf(const QVariant& value)
{
    return value.data_ptr().typeId();
}

// Whether a value is blank, as QVariant::isNull says: the null QVariant, the most common, is
// told without a call.
inline bool isBlankValue(const QVariant& value)
{
    return typeIdOf(value) == 0 || value.isNull();
}

// Whether `value` is blank or holds a number or a flag: a value with nothing to release, which
// can be written over without Qt's clearing call (Qt keeps such values inside the QVariant and
// its destructor does nothing for them).
inline bool holdsPlainValue(const QVariant& value)
{
    if (value.data_ptr().typeInterface() == nullptr)
        return true;
    switch (typeIdOf(value)) {
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return !value.data_ptr().is_shared;
    default:
        return false;
    }
}

// Makes `into` blank. A walk over blank rows reads them into slots that held the values of
// rows filled before, thousands a second.
inline void clearValue(QVariant& into)
{
    if (holdsPlainValue(into))
        std::construct_at(&into);
    else
        into.clear();
}

// Copies `value` into `into`, over a plain value without clearing it first; a plain value is
// copied as it lies.
inline void copyValue(QVariant& into, const QVariant& value)
{
    if (!holdsPlainValue(into))
        into = value;
    else if (holdsPlainValue(value))
        into.data_ptr() = value.data_ptr();
    else
        std::construct_at(&into, value);
}

// Column `column` into `into`, as presentValueInto. Most columns of most rows are blank: they
// are told without a call of ours.
inline void columnValueInto(sqlite3_stmt* stmt, int column, FieldKind kind, QVariant& into)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        clearValue(into);
    else
        presentValueInto(stmt, column, kind, into);
}

// Writes `value` into `into` in place when `into` holds a value of that type alone (a slot kept
// from row to row holds the same field of the row before); else makes it anew. Answers nothing:
// either way `into` holds the value.
template <class Value> void putValue(QVariant& into, Value&& value)
{
    using Type = std::decay_t<Value>;
    if (into.isDetached() && typeIdOf(into) == QMetaType::fromType<Type>().id())
        *static_cast<Type*>(const_cast<void*>(into.constData())) = std::forward<Value>(value);
    else
        into = QVariant(std::forward<Value>(value));
}
QVariant columnAny(sqlite3_stmt* stmt, int column);

QString toQString(const char* utf8);

} // namespace db::detail
