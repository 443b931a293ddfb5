/*
 * Wraps one SQLite connection and carries field values between Qt types and SQLite cells.
 * prepare() and exec() report each new statement to noteStatement(), so that a hook can run ahead
 * of the first write, and failing codes go to raise(), which turns them into exceptions. Table
 * definitions are JSON rows in a metadata table beside the real tables and indexes; a definition
 * read earlier is reused only while dataStamp() is unchanged. Values go in through the bind
 * functions and come out through columnValue() and its relatives, with dates and times stored as
 * text.
 */
#include "platform/db/connection_p.h"

#include "platform/db/errors.h"
#include "platform/db/field_value.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <iterator>
#include <limits>

namespace db::detail {

namespace {

QString tableLine(const QString& table, const QString& filePath)
{
    if (!table.isEmpty())
        return QStringLiteral("\nTable: ") + table;
    if (!filePath.isEmpty())
        return QStringLiteral("\nFile: ") + filePath;
    return {};
}

// readDefinition() reverses this: it decodes Base64 for blob kinds and passes other text through
// coerceValue(), so a change of form here must be matched there.
QString defaultToText(const FieldDef& field)
{
    const QVariant& value = field.defaultValue;
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return dateToStorage(value.toDate());
    case QMetaType::QTime:
        return timeToStorage(value.toTime());
    case QMetaType::QDateTime:
        return timestampToStorage(value.toDateTime());
    case QMetaType::Double:
        // 17 significant digits bring a double back exactly; with 15, the sum 0.1 + 0.2 would
        // return as 0.3.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

// Fills from the right and pads with zeros: 7 in width 2 gives "07". No terminator is written, and
// digits beyond the width are lost, so callers pass values that fit.
void putDigits(char* out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

// Writes the storage form of a date (10 characters); 0 when it has no fixed-width form.
int writeDate(char* out, const QDate& date)
{
    // Rows written together mostly carry one date (a stamp): the text of the last one is kept.
    struct LastDate
    {
        qint64 day = std::numeric_limits<qint64>::min();
        char text[10];
    };
    thread_local LastDate last;
    if (!date.isValid())
        return 0;
    if (date.toJulianDay() != last.day) {
        int y = 0, m = 0, d = 0;
        date.getDate(&y, &m, &d);
        // Outside four-digit years the kept text is left untouched, and the 0 makes
        // bindPresentValue() store NULL.
        if (y < 1 || y > 9999)
            return 0;
        putDigits(last.text, y, 4);
        last.text[4] = '-';
        putDigits(last.text + 5, m, 2);
        last.text[7] = '-';
        putDigits(last.text + 8, d, 2);
        last.day = date.toJulianDay();
    }
    std::memcpy(out, last.text, sizeof last.text);
    return 10;
}

// Writes hh:mm:ss.zzz from the milliseconds since midnight: 45296789 gives 12:34:56.789. The 12
// characters are not terminated; an invalid time gives 0.
int writeTime(char* out, const QTime& time)
{
    if (!time.isValid())
        return 0;
    const int ms = time.msecsSinceStartOfDay();
    putDigits(out, ms / 3600000, 2);
    out[2] = ':';
    putDigits(out + 3, ms / 60000 % 60, 2);
    out[5] = ':';
    putDigits(out + 6, ms / 1000 % 60, 2);
    out[8] = '.';
    putDigits(out + 9, ms % 1000, 3);
    return 12;
}

// UTF-8 of a text into a buffer kept from row to row; most field texts are ASCII, which needs
// no converter. Four characters are narrowed at a time.
void utf8Into(QByteArray& out, const QString& text)
{
    const qsizetype n = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    // ASCII takes one byte per UTF-16 unit, so n bytes are exactly right on the fast path. The
    // first unit outside ASCII drops the partial result and converts the whole text anew.
    out.resize(n);
    char* o = out.data();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time where the processor has the instructions for it.
    const __m128i high = _mm_set1_epi16(short(0xff80));
    for (; i + 8 <= n; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // The mask leaves zero only for units below 0x80: 'A' (0x0041) passes, U+00E9 leaves
        // 0x0080. All eight must compare equal to zero, which gives 0xffff.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(eight, high), _mm_setzero_si128())) != 0xffff) {
            out = text.toUtf8();
            return;
        }
        // Packing saturates to unsigned bytes, which changes nothing here because each unit is at
        // most 0x7f.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + i), _mm_packus_epi16(eight, eight));
    }
#endif
    for (; i + 4 <= n; i += 4) {
        quint64 four;
        std::memcpy(&four, in + i, sizeof four);
        if (four & 0xff80ff80ff80ff80ULL) {
            out = text.toUtf8();
            return;
        }
        o[i] = char(in[i]);
        o[i + 1] = char(in[i + 1]);
        o[i + 2] = char(in[i + 2]);
        o[i + 3] = char(in[i + 3]);
    }
    for (; i < n; ++i) {
        if (in[i] >= 0x80) {
            out = text.toUtf8();
            return;
        }
        o[i] = char(in[i]);
    }
}

QJsonObject fieldToJson(const FieldDef& field)
{
    QJsonObject object{{QStringLiteral("name"), field.name},
                       {QStringLiteral("kind"), fieldKindName(field.kind)},
                       {QStringLiteral("size"), field.size},
                       {QStringLiteral("required"), field.required}};
    // The key is left out when there is no default, and readDefinition() tests for its presence,
    // so an empty default text stays distinct from none.
    if (!field.defaultValue.isNull())
        object.insert(QStringLiteral("default"), defaultToText(field));
    return object;
}

// readDefinition() looks these keys up by name; one renamed here alone would read back as false or
// empty, because a missing JSON key raises no error there.
QJsonObject indexToJson(const IndexDef& index)
{
    return QJsonObject{{QStringLiteral("name"), index.name},
                       {QStringLiteral("fields"), QJsonArray::fromStringList(index.fields)},
                       {QStringLiteral("primary"), index.primary},
                       {QStringLiteral("unique"), index.unique},
                       {QStringLiteral("caseInsensitive"), index.caseInsensitive},
                       {QStringLiteral("descending"), index.descending}};
}

// A table made outside the layer (plain SQL) gets a definition from its column types.
TableDef definitionFromColumns(const Connection& connection, const QString& name)
{
    // Only names and kinds are taken from the columns; sizes, required marks, defaults and indexes
    // stay as TableDef and FieldDef start out.
    TableDef def;
    def.name = name;
    Statement stmt = connection.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"), name);
    const QByteArray utf8 = name.toUtf8();
    // SQLITE_STATIC makes SQLite keep the pointer without a copy, so `utf8` must live until the
    // last sqlite3_step().
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        FieldDef field;
        field.name = toQString(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
        const QString type = toQString(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1))).toUpper();
        // The order of the tests decides: BIGINT and POINT both contain INT and become LongInt,
        // VARCHAR(20) falls through to Memo, and a column with no declared type is Binary.
        if (type.contains(QLatin1String("INT"))) {
            field.kind = FieldKind::LongInt;
        } else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
                   type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM"))) {
            field.kind = FieldKind::Number;
        } else if (type.contains(QLatin1String("BLOB")) || type.isEmpty()) {
            field.kind = FieldKind::Binary;
        } else {
            field.kind = FieldKind::Memo;
        }
        def.fields.push_back(field);
    }
    if (rc != SQLITE_DONE)
        connection.raise(rc, name);
    return def;
}

} // namespace

Connection::~Connection()
{
    // m_idle and m_dataVersion can still hold statements while this body runs. sqlite3_close_v2()
    // accepts that and frees the connection once the last one is finalized; sqlite3_close() would
    // refuse with SQLITE_BUSY.
    sqlite3_close_v2(handle);
}

// Turns a SQLite code into an exception and does not return, which callers rely on after a failed
// step or prepare. Call it before the connection does other work, since the message and the
// extended code are those of the latest call on the handle.
void Connection::raise(int rc, const QString& table, base::SourceLocation where) const
{
    const int extended = handle ? sqlite3_extended_errcode(handle) : rc;
    const QString message = handle ? toQString(sqlite3_errmsg(handle)) : QString::fromLatin1(sqlite3_errstr(rc));
    const QString line = tableLine(table, filePath);
    // The low byte is the primary code, so extended codes reach the same cases:
    // SQLITE_BUSY_SNAPSHOT (517) & 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
            throw DuplicateKey(QStringLiteral("Key violation.") + line, where);
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw TableLocked(QStringLiteral("Table is busy.") + line, where);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw TableDamaged(QStringLiteral("Corrupt table/index header.") + line, table, filePath, where);
    case SQLITE_FULL:
        throw Error(QStringLiteral("Insufficient disk space.") + line, where);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        throw Error(QStringLiteral("Cannot open file.") + line + QStringLiteral("\n") + message, where);
    case SQLITE_ERROR:
        // SQLITE_ERROR covers many causes, so the message text has to tell a missing table or
        // column apart. mid(16) skips "no such column: " and leaves the name.
        if (message.startsWith(QLatin1String("no such table")))
            throw TableNotFound(QStringLiteral("Table does not exist.") + line, where);
        if (message.startsWith(QLatin1String("no such column")))
            throw FieldNotFound(QStringLiteral("Field not found: ") + message.mid(16) + line, where);
        break;
    default:
        break;
    }
    throw Error(message + line, where);
}

std::uint64_t Connection::nextSerial()
{
    static std::atomic<std::uint64_t> serials{0};
    return ++serials;
}

Connection::DataStamp Connection::dataStamp() const
{
    // A transaction of this connection begins IMMEDIATE: while it is open no other connection
    // commits, so their count read once in it holds to its end (a walk asks on every row).
    const bool inTransaction = transactionDepth > 0 && !sqlite3_get_autocommit(handle);
    // m_elsewhereIn is the value transactionsBegun had when the count was read, so a count kept
    // from an earlier transaction does not match.
    if (inTransaction && m_elsewhereIn == transactionsBegun)
        return {serial, sqlite3_total_changes64(handle), rollbacks, m_elsewhere};
    if (!m_dataVersion)
        m_dataVersion = prepare(QStringLiteral("PRAGMA data_version"));
    sqlite3_stmt* stmt = m_dataVersion.get();
    const int rc = sqlite3_step(stmt);
    // Read before the reset, which discards the row. The reset comes before the error test so that
    // the kept statement can be stepped again after a failure too.
    const sqlite3_int64 elsewhere = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW)
        raise(rc, {});
    if (inTransaction) {
        m_elsewhereIn = transactionsBegun;
        m_elsewhere = elsewhere;
    }
    return {serial, sqlite3_total_changes64(handle), rollbacks, elsewhere};
}

// Runs the beforeFirstWrite hook ahead of the first statement that can write. prepare() calls this
// as soon as a statement is compiled, so one that is prepared but not stepped counts as well.
void Connection::noteStatement(sqlite3_stmt* stmt) const
{
    if (firstWriteSeen || !beforeFirstWrite || sqlite3_stmt_readonly(stmt))
        return;
    // Set first: whatever the hook runs on this connection is not a first write again.
    firstWriteSeen = true;
    beforeFirstWrite();
}

// Compiles only the first statement in `sql` and ignores text after it; scripts go through exec().
// `table` serves the error message alone.
Statement Connection::prepare(const QString& sql, const QString& table) const
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        raise(rc, table);
    }
    Statement prepared(stmt);
    noteStatement(stmt);
    return prepared;
}

// Hands over a kept statement with exactly this text, newest first, or an empty one when there is
// none. The statement leaves the list, so a second caller cannot get it while it is in use;
// keepIdle() takes it back.
Statement Connection::takeIdle(const QString& sql)
{
    for (auto it = m_idle.rbegin(); it != m_idle.rend(); ++it) {
        if (it->first == sql) {
            Statement statement = std::move(it->second);
            // base() of a reverse iterator names the element after it, hence the std::next().
            m_idle.erase(std::next(it).base());
            return statement;
        }
    }
    return {};
}

void Connection::keepIdle(const QString& sql, Statement statement)
{
    // Statements that can write are not kept: reused from here, they would skip prepare() and with
    // it noteStatement().
    if (!statement || !sqlite3_stmt_readonly(statement.get()))
        return;
    // The reset ends a read that may still be open. Clearing the bindings drops pointers bound
    // with SQLITE_STATIC, whose buffers may be gone by the next use.
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    if (m_idle.size() == kIdleStatements)
        m_idle.erase(m_idle.begin());
    m_idle.emplace_back(sql, std::move(statement));
}

// Runs a script one statement at a time. Each is compiled only after the one before it has run, so
// a later statement can use a table that an earlier one created. No transaction is begun here:
// what ran before a failing statement stays unless the caller has one open.
void Connection::exec(const QString& sql, const QString& table) const
{
    const QByteArray utf8 = sql.toUtf8();
    const char* at = utf8.constData();
    const char* const end = at + utf8.size();
    while (at < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(handle, at, int(end - at), &raw, &tail);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(raw);
            raise(rc, table);
        }
        // Moved on before the null test; otherwise the `continue` would compile the same trailing
        // comment again without end.
        at = tail;
        if (raw == nullptr)
            continue; // only blanks or a comment were left
        const Statement stmt(raw);
        noteStatement(raw);
        run(raw, table);
    }
}

// Steps to the end and discards rows, for statements run for their effect. Both paths reset the
// statement, so the caller can bind new values and run it again, as storeAutoIncNumbers() does.
void Connection::run(sqlite3_stmt* stmt, const QString& table) const
{
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        // Resetting after a failed step reports the same error again, so raise() still finds its
        // message.
        sqlite3_reset(stmt);
        raise(rc, table);
    }
    sqlite3_reset(stmt);
}

// Asks the schema itself, so tables without a stored definition are found too. ASCII case does not
// count, and a trailing ".db" is dropped first.
bool Connection::tableExists(const QString& name) const
{
    Statement stmt = prepare(
        QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"), name);
    const QByteArray utf8 = canonicalTableName(name).toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        raise(rc, name);
    return rc == SQLITE_ROW;
}

// Gives the stored definition, else one inferred from the columns of a table that has none, else
// nullopt. Definitions parsed from JSON are cached with their stamp; inferred ones are worked out
// again on each call.
std::optional<TableDef> Connection::readDefinition(const QString& name) const
{
    const QString canonical = canonicalTableName(name);
    // Taken before the read. If another connection commits in between, newer data is kept under an
    // older stamp, which costs one more read but does not hide the change.
    const DataStamp stamp = dataStamp();
    if (const auto held = m_definitions.find(canonical); held != m_definitions.end() && held->second.first == stamp)
        return held->second.second;
    Statement stmt = prepare(QStringLiteral("SELECT name, definition FROM \"%1\" WHERE name = ?1")
                                 .arg(QLatin1String(kMetaTable)),
                             canonical);
    const QByteArray utf8 = canonical.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) {
        if (tableExists(canonical)) {
            // The stored spelling of the name wins over the caller's.
            Statement named = prepare(
                QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
            sqlite3_bind_text(named.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
            if (sqlite3_step(named.get()) == SQLITE_ROW)
                return definitionFromColumns(
                    *this, toQString(reinterpret_cast<const char*>(sqlite3_column_text(named.get(), 0))));
        }
        return std::nullopt;
    }
    if (rc != SQLITE_ROW)
        raise(rc, canonical);

    TableDef def;
    def.name = toQString(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    const QByteArray json(reinterpret_cast<const char*>(sqlite3_column_blob(stmt.get(), 1)),
                          sqlite3_column_bytes(stmt.get(), 1));
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    // Broken JSON parses to an empty object, so unreadable and empty definitions are both reported
    // as damage.
    if (object.isEmpty())
        throw TableDamaged(QStringLiteral("Corrupt table/index header.\nTable: ") + def.name, def.name, filePath);
    for (const QJsonValue& value : object.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject f = value.toObject();
        FieldDef field;
        field.name = f.value(QStringLiteral("name")).toString();
        if (!fieldKindFromName(f.value(QStringLiteral("kind")).toString(), &field.kind))
            throw TableDamaged(QStringLiteral("Corrupt table/index header.\nTable: ") + def.name, def.name, filePath);
        field.size = f.value(QStringLiteral("size")).toInt();
        field.required = f.value(QStringLiteral("required")).toBool();
        if (f.contains(QStringLiteral("default"))) {
            const QString text = f.value(QStringLiteral("default")).toString();
            field.defaultValue = isBlobKind(field.kind) ? QVariant(QByteArray::fromBase64(text.toLatin1()))
                                                        : coerceValue(field, text);
        }
        def.fields.push_back(field);
    }
    for (const QJsonValue& value : object.value(QStringLiteral("indexes")).toArray()) {
        const QJsonObject i = value.toObject();
        IndexDef index;
        index.name = i.value(QStringLiteral("name")).toString();
        for (const QJsonValue& f : i.value(QStringLiteral("fields")).toArray())
            index.fields << f.toString();
        index.primary = i.value(QStringLiteral("primary")).toBool();
        index.unique = i.value(QStringLiteral("unique")).toBool();
        index.caseInsensitive = i.value(QStringLiteral("caseInsensitive")).toBool();
        index.descending = i.value(QStringLiteral("descending")).toBool();
        def.indexes.push_back(index);
    }
    // The key keeps the caller's case, so two spellings of one table can make two entries, each
    // checked against its own stamp.
    m_definitions.insert_or_assign(canonical, std::pair(stamp, def));
    return def;
}

// Adds or replaces the JSON row of a table. The upsert sets only the name and the definition, so
// an existing autoinc counter survives a change of definition. The write also raises the change
// count in dataStamp(), which makes cached definitions stale.
void Connection::writeDefinition(const TableDef& def) const
{
    QJsonArray fields;
    for (const FieldDef& field : def.fields)
        fields.append(fieldToJson(field));
    QJsonArray indexes;
    for (const IndexDef& index : def.indexes)
        indexes.append(indexToJson(index));
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("fields"), fields},
                                                      {QStringLiteral("indexes"), indexes}})
                                .toJson(QJsonDocument::Compact);
    const QString name = canonicalTableName(def.name);
    Statement stmt = prepare(QStringLiteral("INSERT INTO \"%1\" (name, definition) VALUES (?1, ?2) "
                                            "ON CONFLICT (name) DO UPDATE SET name = ?1, definition = ?2")
                                 .arg(QLatin1String(kMetaTable)),
                             name);
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt.get(), 2, json.constData(), int(json.size()), SQLITE_STATIC);
    run(stmt.get(), name);
}

// Deletes the metadata row, and the autoinc counter with it; the table and its indexes stay.
void Connection::removeDefinition(const QString& name) const
{
    Statement stmt =
        prepare(QStringLiteral("DELETE FROM \"%1\" WHERE name = ?1").arg(QLatin1String(kMetaTable)), name);
    const QByteArray utf8 = canonicalTableName(name).toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    run(stmt.get(), name);
}

qint64 Connection::autoIncCounter(const QString& name) const
{
    Statement stmt =
        prepare(QStringLiteral("SELECT autoinc FROM \"%1\" WHERE name = ?1").arg(QLatin1String(kMetaTable)), name);
    const QByteArray utf8 = canonicalTableName(name).toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW)
        return sqlite3_column_int64(stmt.get(), 0);
    if (rc != SQLITE_DONE)
        raise(rc, name);
    return 0;
}

// Overwrites the counter and so can lower it, unlike storeAutoIncNumbers(). Without a metadata row
// the UPDATE matches nothing and no number is stored.
void Connection::setAutoIncCounter(const QString& name, qint64 value) const
{
    Statement stmt = prepare(
        QStringLiteral("UPDATE \"%1\" SET autoinc = ?2 WHERE name = ?1").arg(QLatin1String(kMetaTable)), name);
    const QByteArray utf8 = canonicalTableName(name).toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    sqlite3_bind_int64(stmt.get(), 2, value);
    run(stmt.get(), name);
}

// Writes the numbers gathered in autoIncNumbers to the metadata table. max() keeps a counter from
// moving back: 9 against a stored 12 leaves 12. Names are bound as they stand, so the map's keys
// must already be without ".db".
void Connection::storeAutoIncNumbers()
{
    std::map<QString, qint64> numbers;
    numbers.swap(autoIncNumbers);
    if (numbers.empty())
        return;
    Statement stmt = prepare(
        QStringLiteral("UPDATE \"%1\" SET autoinc = max(autoinc, ?2) WHERE name = ?1").arg(QLatin1String(kMetaTable)));
    for (const auto& [name, number] : numbers) {
        const QByteArray utf8 = name.toUtf8();
        sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        sqlite3_bind_int64(stmt.get(), 2, number);
        run(stmt.get(), name);
    }
}

// The order is fixed: an index needs its table, and the definition is recorded only after both
// have been made.
void Connection::createTableAndIndexes(const TableDef& def) const
{
    exec(createTableSql(def), def.name);
    createIndexes(def);
    writeDefinition(def);
}

void Connection::createIndexes(const TableDef& def) const
{
    const QString name = canonicalTableName(def.name);
    for (const IndexDef& index : def.indexes)
        exec(createIndexSql(name, index, def), name);
}

// Names are derived as at creation, so pass the definition the indexes were created from. IF
// EXISTS lets a missing one pass.
void Connection::dropIndexes(const TableDef& def) const
{
    const QString name = canonicalTableName(def.name);
    for (const IndexDef& index : def.indexes)
        exec(QStringLiteral("DROP INDEX IF EXISTS ") + quote(indexSqlName(name, index)), name);
}

// Doubling inner quotes keeps the name a single identifier: a"b becomes "a""b".
QString quote(const QString& identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// "Orders.DB" gives "Orders"; a bare ".db" is kept, as it would leave an empty name. Case is left
// alone.
QString canonicalTableName(const QString& name)
{
    if (name.size() > 3 && name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        return name.left(name.size() - 3);
    return name;
}

QString sqlType(FieldKind kind)
{
    if (isIntegerKind(kind))
        return QStringLiteral("INTEGER");
    if (isFloatKind(kind))
        return QStringLiteral("REAL");
    if (isBlobKind(kind))
        return QStringLiteral("BLOB");
    return QStringLiteral("TEXT");
}

// Index names share one namespace per database in SQLite, so the table name goes in front: the
// primary index of Orders is "Orders$primary", whatever its own name.
QString indexSqlName(const QString& table, const IndexDef& index)
{
    return canonicalTableName(table) + QLatin1Char('$') + (index.primary ? QStringLiteral("primary") : index.name);
}

// Only names and types reach the SQL. Uniqueness comes from separate indexes, and required marks
// and defaults exist in the JSON definition alone, so SQLite does not apply them. `asName` is used
// as given, with no ".db" dropped.
QString createTableSql(const TableDef& def, const QString& asName)
{
    QStringList columns;
    for (const FieldDef& field : def.fields)
        columns << quote(field.name) + QLatin1Char(' ') + sqlType(field.kind);
    // Both texts go in by one arg() call, so a "%1" inside a column name is not taken for a place
    // marker.
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quote(asName.isEmpty() ? canonicalTableName(def.name) : asName), columns.join(QStringLiteral(", ")));
}

// Columns take the spelling of the field definition. COLLATE NOCASE, added for text kinds only,
// makes a unique index treat "ABC" and "abc" as duplicates; it folds ASCII letters and no others.
QString createIndexSql(const QString& table, const IndexDef& index, const TableDef& def)
{
    QStringList columns;
    for (const QString& name : index.fields) {
        const FieldDef* field = def.field(name);
        if (!field) {
            throw FieldNotFound(QStringLiteral("Field '%1' not found.\nTable: %2").arg(name, def.name));
        }
        QString column = quote(field->name);
        if (index.caseInsensitive && isTextKind(field->kind))
            column += QStringLiteral(" COLLATE NOCASE");
        if (index.descending)
            column += QStringLiteral(" DESC");
        columns << column;
    }
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.isUnique() ? QStringLiteral("UNIQUE ") : QString(), quote(indexSqlName(table, index)),
             quote(canonicalTableName(table)), columns.join(QStringLiteral(", ")));
}

namespace {

// Binds a value the caller has found to be present, in the storage form of its kind. Where
// SQLITE_STATIC is used SQLite holds only a pointer, so `keep` must outlive the statement's run,
// and a `scratch` buffer belongs to one parameter until that run is over.
void bindPresentValue(sqlite3_stmt* stmt, int position, FieldKind kind, const QVariant& value,
                      std::vector<QByteArray>& keep, QByteArray* scratch)
{
    const int type = typeIdOf(value);
    switch (kind) {
    case FieldKind::Short:
    case FieldKind::LongInt:
    case FieldKind::AutoInc:
    case FieldKind::Logical:
        // Coerced values are mostly of these types already: no conversion needed.
        if (type == QMetaType::LongLong)
            sqlite3_bind_int64(stmt, position, *static_cast<const qint64*>(value.constData()));
        else if (type == QMetaType::Bool)
            sqlite3_bind_int64(stmt, position, *static_cast<const bool*>(value.constData()) ? 1 : 0);
        else
            sqlite3_bind_int64(stmt, position, value.toLongLong());
        return;
    case FieldKind::Number:
    case FieldKind::Money:
        if (type == QMetaType::Double)
            sqlite3_bind_double(stmt, position, *static_cast<const double*>(value.constData()));
        else
            sqlite3_bind_double(stmt, position, value.toDouble());
        return;
    case FieldKind::Binary:
    case FieldKind::Bytes:
        // When `keep` grows, its QByteArrays move but their heap data stays put, so pointers bound
        // earlier remain valid.
        keep.push_back(value.toByteArray());
        sqlite3_bind_blob(stmt, position, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
        return;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::Timestamp: {
        // The text forms are short and ASCII: written straight into a buffer that SQLite copies.
        char text[32];
        // The longest form, a timestamp, takes 10 + 1 + 12 = 23 characters. A length of 0 means
        // there is no storable form and binds NULL.
        int length = 0;
        if (kind == FieldKind::Date)
            length = writeDate(text, value.toDate());
        else if (kind == FieldKind::Time)
            length = writeTime(text, value.toTime());
        else if (type == QMetaType::QDateTime) {
            const QDateTime& moment = *static_cast<const QDateTime*>(value.constData());
            length = writeDate(text, moment.date());
            if (length > 0) {
                text[length++] = ' ';
                const int timeLength = writeTime(text + length, moment.time());
                // An unusable time part discards the date as well, so the whole timestamp becomes
                // NULL.
                length = timeLength > 0 ? length + timeLength : 0;
            }
        }
        if (length <= 0) {
            sqlite3_bind_null(stmt, position);
            return;
        }
        if (!scratch) {
            sqlite3_bind_text(stmt, position, text, length, SQLITE_TRANSIENT);
            return;
        }
        scratch->resize(length);
        std::memcpy(scratch->data(), text, size_t(length));
        sqlite3_bind_text(stmt, position, scratch->constData(), length, SQLITE_STATIC);
        return;
    }
    case FieldKind::Alpha:
    case FieldKind::Memo:
        if (scratch && type == QMetaType::QString) {
            utf8Into(*scratch, *static_cast<const QString*>(value.constData()));
            sqlite3_bind_text(stmt, position, scratch->constData(), int(scratch->size()), SQLITE_STATIC);
            return;
        }
        if (scratch) {
            utf8Into(*scratch, value.toString());
            sqlite3_bind_text(stmt, position, scratch->constData(), int(scratch->size()), SQLITE_STATIC);
            return;
        }
        keep.push_back(value.toString().toUtf8());
        break;
    }
    sqlite3_bind_text(stmt, position, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
}

} // namespace

void bindValue(sqlite3_stmt* stmt, int position, FieldKind kind, const QVariant& value,
               std::vector<QByteArray>& keep, QByteArray* scratch)
{
    if (value.isNull())
        sqlite3_bind_null(stmt, position);
    else
        bindPresentValue(stmt, position, kind, value, keep, scratch);
}

// Differs from bindValue() in testing isValid() instead of isNull(): a typed null QVariant is not
// caught and is stored as the value it holds, such as 0 for a null LongLong. Use it where an
// absent value is an invalid QVariant.
void bindStoredValue(sqlite3_stmt* stmt, int position, FieldKind kind, const QVariant& value,
                     std::vector<QByteArray>& keep, QByteArray* scratch)
{
    if (!value.isValid())
        sqlite3_bind_null(stmt, position);
    else
        bindPresentValue(stmt, position, kind, value, keep, scratch);
}

// For parameters without a field kind: the form follows the QVariant's own type, and types not
// listed go in as their toString() text. The buffers are local, so SQLite has to copy them
// (SQLITE_TRANSIENT).
void bindAny(sqlite3_stmt* stmt, int position, const QVariant& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(stmt, position);
        return;
    }
    QByteArray text;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(stmt, position, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, position, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate:
        text = dateToStorage(value.toDate()).toLatin1();
        break;
    case QMetaType::QTime:
        text = timeToStorage(value.toTime()).toLatin1();
        break;
    case QMetaType::QDateTime:
        text = timestampToStorage(value.toDateTime()).toLatin1();
        break;
    default:
        text = value.toString().toUtf8();
    }
    sqlite3_bind_text(stmt, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Follows the cell's actual type; NULL gives an invalid QVariant. Text and blobs are copied, since
// SQLite's pointers do not outlast the next step or reset.
QVariant columnAny(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    case SQLITE_BLOB: {
        const char* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QByteArray(data, sqlite3_column_bytes(stmt, column));
    }
    default:
        return {};
    }
}

// Reads a cell as its field's kind. Where the stored type fits, the switch returns the value; each
// `break` leads to the conversion at the end, which a date text that does not parse reaches as
// well.
QVariant columnValue(sqlite3_stmt* stmt, int column, FieldKind kind)
{
    // Asked first, because the reported type is no longer defined once a column accessor has
    // converted the value.
    const int type = sqlite3_column_type(stmt, column);
    if (type == SQLITE_NULL)
        return {};
    switch (kind) {
    case FieldKind::Short:
    case FieldKind::LongInt:
    case FieldKind::AutoInc:
        if (type == SQLITE_INTEGER)
            return qint64(sqlite3_column_int64(stmt, column));
        break;
    case FieldKind::Logical:
        if (type == SQLITE_INTEGER)
            return sqlite3_column_int64(stmt, column) != 0;
        break;
    case FieldKind::Number:
    case FieldKind::Money:
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            return sqlite3_column_double(stmt, column);
        break;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::Timestamp:
        if (type == SQLITE_TEXT) {
            const QString text = QString::fromLatin1(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                                     sqlite3_column_bytes(stmt, column));
            if (kind == FieldKind::Date) {
                const QDate date = dateFromStorage(text);
                if (date.isValid())
                    return date;
            } else if (kind == FieldKind::Time) {
                const QTime time = timeFromStorage(text);
                if (time.isValid())
                    return time;
            } else {
                const QDateTime moment = timestampFromStorage(text);
                if (moment.isValid())
                    return moment;
            }
        }
        break;
    case FieldKind::Alpha:
    case FieldKind::Memo:
        if (type == SQLITE_TEXT)
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                     sqlite3_column_bytes(stmt, column));
        break;
    case FieldKind::Binary:
    case FieldKind::Bytes:
        if (type == SQLITE_BLOB) {
            const char* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            return QByteArray(data, sqlite3_column_bytes(stmt, column));
        }
        break;
    }
    // Written by plain SQL in another form: read it as it is, then bring it to the field's kind
    // where that works.
    const QVariant raw = columnAny(stmt, column);
    // When coercion fails with InvalidValue the raw value is returned, so the QVariant's type may
    // not match the field's kind and callers must allow for that.
    try {
        FieldDef def;
        def.kind = kind;
        return coerceValue(def, raw);
    } catch (const InvalidValue&) {
        return raw;
    }
}

// Reads like columnValue(), but into an existing QVariant. The switch holds the direct cases; NULL
// cells, Date, Time, blobs and cells of an unexpected type match none of them and go to
// columnValue() at the end.
void presentValueInto(sqlite3_stmt* stmt, int column, FieldKind kind, QVariant& into)
{
    // A value of the type `into` holds is written in place; any other replaces it.
    const auto put = [&into](auto value) { putValue(into, std::move(value)); };
    sqlite3_value* cell = sqlite3_column_value(stmt, column);
    const int type = sqlite3_value_type(cell);
    switch (kind) {
    case FieldKind::Short:
    case FieldKind::LongInt:
    case FieldKind::AutoInc:
        if (type == SQLITE_INTEGER) {
            put(qint64(sqlite3_value_int64(cell)));
            return;
        }
        break;
    case FieldKind::Logical:
        if (type == SQLITE_INTEGER) {
            put(sqlite3_value_int64(cell) != 0);
            return;
        }
        break;
    case FieldKind::Number:
    case FieldKind::Money:
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
            put(sqlite3_value_double(cell));
            return;
        }
        break;
    case FieldKind::Alpha:
    case FieldKind::Memo:
        if (type == SQLITE_TEXT) {
            put(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(cell)), sqlite3_value_bytes(cell)));
            return;
        }
        break;
    case FieldKind::Timestamp:
        if (type == SQLITE_TEXT) {
            // Parsed from the bytes as they stand, through no string of its own.
            const int length = sqlite3_value_bytes(cell);
            const auto* text = sqlite3_value_text(cell);
            char16_t wide[32];
            // The timestamp form written here has 23 characters and fits; longer text, like text
            // that does not parse, is left to columnValue().
            if (length <= int(std::size(wide))) {
                // Widening byte by byte reads the text as Latin-1, as columnValue() does with
                // fromLatin1(), so both paths parse the same characters.
                for (int i = 0; i < length; ++i)
                    wide[i] = char16_t(text[i]);
                const QDateTime moment = timestampFromStorage(QStringView(wide, length));
                if (moment.isValid()) {
                    put(moment);
                    return;
                }
            }
        }
        break;
    default:
        break;
    }
    into = columnValue(stmt, column, kind);
}

// Needs text ended by a null byte; a null pointer, which SQLite returns for a NULL column, gives
// an empty QString.
QString toQString(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace db::detail
