/*
 * Carries one SQLite statement through its life: prepare rewrites old table names and compiles,
 * bind fills the parameters, exec runs to the first row or the end, and next and value read the
 * rows. SQLite acts only when stepped, so exec has to take the first step itself, and the row it
 * meets is held back for the first next. The flags in Impl keep this position between calls. A
 * reset leaves bindings in place, so a query can be run again with only the changed parameters
 * bound anew.
 */
#include "platform/db/query.h"

#include "platform/db/connection_p.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"

namespace db {

struct Query::Impl
{
    std::shared_ptr<detail::Connection> connection;
    // Declared after the connection so that it is destroyed first, while the connection is still
    // held.
    detail::Statement statement;
    QString sql;
    bool pendingRow = false; // exec() has read a row that next() has not handed out yet
    bool onRow = false;
    bool done = true;
    int changes = 0;

    sqlite3_stmt* stmt() const
    {
        if (!statement)
            throw InvalidState(QStringLiteral("The query has not been prepared."));
        return statement.get();
    }

    // Moves one row on. At the end or on an error the statement is reset at once, which ends its
    // hold on the database and lets parameters be bound again; the flags are settled before raise,
    // so a failed query reads as finished.
    void step()
    {
        const int rc = sqlite3_step(stmt());
        if (rc == SQLITE_ROW) {
            onRow = true;
            return;
        }
        onRow = false;
        done = true;
        sqlite3_reset(stmt());
        if (rc != SQLITE_DONE)
            connection->raise(rc, {});
    }
};

Query::Query(Database& database) : m(std::make_unique<Impl>())
{
    m->connection = database.connection();
}

Query::~Query() = default;

void Query::prepare(const QString& sql)
{
    // The old statement and its flags go before the new SQL is compiled. If that throws, the query
    // counts as unprepared and stmt() reports it, instead of the earlier SQL running by mistake.
    m->statement = {};
    m->pendingRow = m->onRow = false;
    m->done = true;
    m->sql = rewriteTableNames(sql);
    m->statement = m->connection->prepare(m->sql);
}

// Positions count from 0 here and from 1 in SQLite, hence the added one. SQLite takes bindings
// only on a statement that is reset, so bind before exec or after the rows have been read to the
// end.
void Query::bind(int position, const QVariant& value)
{
    sqlite3_stmt* stmt = m->stmt();
    if (position < 0 || position >= sqlite3_bind_parameter_count(stmt))
        throw InvalidValue(QStringLiteral("Parameter %1 is not in the query.").arg(position));
    detail::bindAny(stmt, position + 1, value);
}

void Query::bind(const QString& name, const QVariant& value)
{
    sqlite3_stmt* stmt = m->stmt();
    // SQLite knows a named parameter with its colon, so "id" and ":id" both become ":id". It
    // answers 0 for an unknown name, as its positions start at 1.
    const QByteArray key = (name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name).toUtf8();
    const int position = sqlite3_bind_parameter_index(stmt, key.constData());
    if (position == 0)
        throw InvalidValue(QStringLiteral("Parameter %1 is not in the query.").arg(name));
    detail::bindAny(stmt, position, value);
}

void Query::exec()
{
    sqlite3_stmt* stmt = m->stmt();
    sqlite3_reset(stmt);
    m->done = false;
    m->step();
    m->pendingRow = m->onRow;
    // Copied at once because the count belongs to the connection, and a later statement on it
    // would replace the number.
    m->changes = sqlite3_changes(m->connection->handle);
    if (!m->onRow)
        return;
    if (sqlite3_column_count(stmt) == 0) {
        // A statement without a result (an UPDATE ... RETURNING nothing): finish it.
        while (m->onRow)
            m->step();
        m->pendingRow = false;
    }
}

bool Query::next()
{
    if (m->pendingRow) {
        m->pendingRow = false;
        return true;
    }
    // Needed because the statement was reset at its end: another sqlite3_step would run the whole
    // query again from the start.
    if (m->done)
        return false;
    m->step();
    return m->onRow;
}

QVariant Query::value(int column) const
{
    sqlite3_stmt* stmt = m->stmt();
    // With no current row, or a column out of range, the answer is a null QVariant, the same as
    // for a NULL in the data. The lookup by name throws for an unknown column instead.
    if (!m->onRow || column < 0 || column >= sqlite3_column_count(stmt))
        return {};
    return detail::columnAny(stmt, column);
}

QVariant Query::value(const QString& column) const
{
    sqlite3_stmt* stmt = m->stmt();
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        if (sameName(columnName(i), column))
            return value(i);
    }
    throw FieldNotFound(QStringLiteral("Field '%1' not found.").arg(column));
}

int Query::columnCount() const
{
    return m->statement ? sqlite3_column_count(m->statement.get()) : 0;
}

QString Query::columnName(int column) const
{
    return detail::toQString(sqlite3_column_name(m->stmt(), column));
}

int Query::numRowsAffected() const
{
    return m->changes;
}

QString Query::quoteIdentifier(const QString& name)
{
    return detail::quote(name);
}

// Goes through the SQL once and copies it piece by piece: text literals whole, quoted names and
// bare words after a look at their ending, anything else character by character. PLU.DB in a FROM
// clause thus becomes the quoted name of the table, while 'PLU.DB' in single quotes stays.
QString Query::rewriteTableNames(const QString& sql)
{
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; };
    auto endsWithDb = [](QStringView name) {
        // The length test asks for something before the extension, so a lone ".db" is no table
        // name.
        return name.size() > 3 && name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive);
    };
    QString out;
    out.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == u'\'') {
            // A text literal, with '' for a quote inside it.
            qsizetype j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == u'\'') {
                    if (j + 1 < sql.size() && sql[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For an unclosed quote j stops at the end of the text; mid() then clips the length
            // and the outer loop ends.
            out += QStringView(sql).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'"') {
            qsizetype j = i + 1;
            // Collects the name with doubled quotes made single, since the ending is judged and
            // the table looked up by the real name. A name that is not rewritten is copied from
            // the source as written.
            QString name;
            while (j < sql.size()) {
                if (sql[j] == u'"') {
                    if (j + 1 < sql.size() && sql[j + 1] == u'"') {
                        name += u'"';
                        j += 2;
                        continue;
                    }
                    break;
                }
                name += sql[j];
                ++j;
            }
            if (endsWithDb(name))
                out += detail::quote(detail::canonicalTableName(name));
            else
                out += QStringView(sql).mid(i, j + 1 - i);
            i = j + 1;
        } else if (isWordChar(c) && !c.isDigit()) {
            qsizetype j = i;
            while (j < sql.size() && isWordChar(sql[j]))
                ++j;
            // In PLU.DB."Price" the word first takes in the last dot and would not end in ".DB";
            // giving the dot back lets the name be rewritten. One character is kept at the least,
            // so the loop moves on when the word is just that dot.
            while (j > i + 1 && sql[j - 1] == u'.') // the dot before a quoted column name
                --j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            if (endsWithDb(word))
                out += detail::quote(detail::canonicalTableName(word.toString()));
            else
                out += word;
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace db
