#include "platform/db/table.h"

#include "platform/db/connection_p.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field_value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <type_traits>
#include <unordered_map>

namespace db {

using detail::quote;

namespace {

struct Bind
{
    FieldKind kind;
    QVariant value;
};

// A WHERE clause built left to right with its parameters in the same order.
struct Where
{
    QStringList terms;
    std::vector<Bind> binds;

    void add(const QString& term) { terms << term; }
    void add(const QString& term, FieldKind kind, const QVariant& value)
    {
        terms << term;
        binds.push_back({kind, value});
    }
    QString text() const { return terms.isEmpty() ? QStringLiteral("1") : terms.join(QStringLiteral(" AND ")); }
};

// Field names match when they have the same length and compare equal without regard to case.
// The hash folds each character the way that comparison does, so matching names hash alike; a
// character that folds to no ASCII one counts only by its place.
size_t foldedNameHash(const QString& name)
{
    size_t h = size_t(name.size());
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u >= 0x80 && !QChar::isSurrogate(u))
            u = char16_t(QChar::toCaseFolded(char32_t(u)));
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + (u'a' - u'A'));
        else if (u >= 0x80)
            u = 0x80;
        h = h * 31 + u;
    }
    return h;
}

} // namespace

struct Table::Impl
{
    Table* self = nullptr;
    std::shared_ptr<detail::Connection> connection;
    QString requestedName;
    TableDef def;
    QString quotedName;
    QString selectList;
    bool isOpen = false;
    Hooks hooks;

    // current index; -1 when the table has none (rows in the order they were written)
    int index = -1;
    std::vector<int> keyColumns;
    bool keyDescending = false;
    bool keyCaseInsensitive = false;
    bool keyUnique = false;

    bool hasRow = false;
    qint64 rowid = 0;
    std::vector<QVariant> values;
    bool eof = true;
    bool bof = true;

    RowState state = RowState::Browse;
    std::vector<QVariant> buffer;
    std::vector<QVariant> defaults;
    std::vector<int> requiredFields; // the fields a post refuses blank
    // By field: whether its kind is stored as an integer or a real (WriteStatement::Bound's
    // kinds), or in another form.
    std::vector<char> numberForms;
    bool modified = false;
    int autoIncField = -1;
    QString autoIncKey; // the table's entry among the connection's numbers given

    bool ranged = false;
    bool rangeEmpty = false;
    std::vector<QVariant> rangeFrom;
    std::vector<QVariant> rangeTo;

    Table* master = nullptr;
    QStringList masterFields;
    QStringList detailFields;
    std::vector<Table*> details;

    // Rows read ahead of a walk in one direction: stepping through them costs no query. They hold
    // while the cursor stands on the row they continue from, on the same index and range, and
    // nothing has written to the file since they were read.
    struct ReadAhead
    {
        bool forward = true;
        qint64 from = 0; // the row they continue from
        std::vector<qint64> rowids;
        std::vector<std::vector<QVariant>> rows;
        size_t taken = 0;
        detail::Connection::DataStamp stamp;
        int nextSize = kFirstReadAhead;
        int expected = 0; // steps the walk about to start announced (expectWalk)
    };
    // While a walk reads (walkOn): where the probes hand the rows they read, and how many so far.
    const std::function<void(qint64, const std::vector<QVariant>&)>* walker = nullptr;
    int walked = 0;
    static constexpr int kFirstReadAhead = 16;
    static constexpr int kMostReadAhead = 256;
    ReadAhead ahead;
    // The first row as open() read it (with no range), with the file's stamp taken before the
    // read: while the cursor stands on it, on the same index, and the file's stamp is still this
    // one, it is the index's first row as the file holds it (openLike takes it from here).
    struct OpeningRow
    {
        DataStamp stamp;
        qint64 rowid = 0;
        int index = -1;
    };
    std::optional<OpeningRow> openingRow;

    std::unordered_map<QString, detail::Statement> statements;
    // A probe's statement by what tells one probe from another (its condition, direction and
    // limit, under the current index): a look-up by key on every record of a report costs no
    // building and hashing of the whole statement's text. The statements are those of
    // `statements`, which owns them.
    struct ProbeShape
    {
        QString where;
        int index;
        bool forward;
        int limit;
        int column; // the one field it reads (lookUp), or -1 for the whole row
        bool operator<(const ProbeShape& other) const
        {
            return std::tie(index, forward, limit, column, where) <
                   std::tie(other.index, other.forward, other.limit, other.column, other.where);
        }
    };
    std::map<ProbeShape, sqlite3_stmt*> probes;
    // A statement that writes rows, with the numbers it has bound: a binding lasts from one row to
    // the next, so a number bound the same as on the row before is left bound (a long import or a
    // fill writes the same flags and zeros row after row).
    struct WriteStatement
    {
        struct Bound
        {
            enum Kind : char { Unknown, Null, Integer, Real } kind = Unknown;
            qint64 bits = 0; // the integer, or the real's bits
        };
        detail::Statement statement;
        std::vector<Bound> bound; // by place, from 1
    };
    WriteStatement insertStatement;
    // An update writes only the fields its edit set, one statement for each set of fields.
    std::unordered_map<std::string, WriteStatement> updateStatements;
    WriteStatement* lastUpdate = nullptr; // the one the last update used
    std::vector<char> lastUpdateFields;
    std::vector<char> edited; // by field, while editing
    // By field of an appended row: its slot of `buffer` still holds a value of an earlier row and
    // the field reads as its default. An append then costs no value copies; a long import appends
    // once a record.
    std::vector<char> fromDefault;
    detail::Statement autoIncStatement;
    // A row by its rowid: a walk from bookmark to bookmark reads each row this way. Kept apart
    // from `statements`, whose look-up by text would cost each step; like them it goes back to
    // the connection when the table closes (a grid's tables open and close with every form).
    detail::Statement byRowidStatement;
    QString byRowidSql;
    std::vector<QByteArray> keep;
    std::vector<QByteArray> scratch; // one per field, for the insert and update
    // Importers set fields by name row after row, mostly with names built afresh, and a scan of a
    // wide table's names for each of them cost more than storing the row. The fields by the hash
    // of their names, as (folded hash, field) in that order; built on open.
    std::vector<std::pair<size_t, int>> fieldsByName;
    // Most names come again and again from the same string (a decoder's constant): the field a
    // string's characters last named, checked against the field's own name before it answers.
    // Two places a set, the set by the characters' address with its bits mixed: names made at run
    // time lie in blocks of the heap 16 bytes apart or more, whose low bits are all alike, and a
    // wide record's names would push each other out of single places.
    struct NameHit
    {
        const QChar* chars = nullptr;
        qsizetype size = 0;
        int field = -1;
    };
    static constexpr int kNameHitSetBits = 8;
    static constexpr size_t kNameHitSets = size_t(1) << kNameHitSetBits;
    mutable std::array<std::array<NameHit, 2>, kNameHitSets> nameHits{};

    static size_t nameHitSet(const QChar* chars)
    {
        return size_t((quint64(reinterpret_cast<quintptr>(chars)) * 0x9E3779B97F4A7C15ULL) >> (64 - kNameHitSetBits));
    }

    // --- set-up ---------------------------------------------------------------------------

    // The checks of every field access: the refusals are out of line, so the checks stay small.
    void checkOpen() const
    {
        if (!isOpen) [[unlikely]]
            refuseClosed();
    }

    [[noreturn]] [[gnu::cold]] void refuseClosed() const
    {
        throw InvalidState(QStringLiteral("Cannot perform this operation on a closed dataset.\nTable: ") + requestedName);
    }

    [[noreturn]] [[gnu::cold]] void refuseNotEditing() const
    {
        throw InvalidState(QStringLiteral("Dataset not in edit or insert mode.\nTable: ") + def.name);
    }

    [[noreturn]] [[gnu::cold]] void refuseField(int index) const
    {
        throw FieldNotFound(QStringLiteral("Field '%1' not found.\nTable: %2").arg(index).arg(def.name));
    }

    void checkField(int index) const
    {
        if (index < 0 || size_t(index) >= def.fields.size()) [[unlikely]]
            refuseField(index);
    }

    int fieldIndex(const QString& name) const
    {
        const qsizetype size = name.size();
        if (size == 0)
            return -1;
        const QChar* const chars = name.constData();
        // A place's characters and count are those of a name found: the field is there.
        std::array<NameHit, 2>& set = nameHits[nameHitSet(chars)];
        for (const NameHit& hit : set)
            if (hit.chars == chars && hit.size == size &&
                sameUnits(def.fields[size_t(hit.field)].name.constData(), chars, size))
                return hit.field;
        const int found = lookUpField(name);
        // Only a field spelt as asked is remembered: its name alone answers the check above. The
        // set's other name stays; the one before it goes.
        if (found >= 0 && def.fields[size_t(found)].name.size() == size &&
            sameUnits(def.fields[size_t(found)].name.constData(), chars, size)) {
            set[1] = set[0];
            set[0] = {chars, size, found};
        }
        return found;
    }

    // Whether `size` characters at `a` and at `b` are the same, compared eight bytes a step: a
    // field's name is short, and a call of memcmp costs more than comparing it.
    static bool sameUnits(const QChar* a, const QChar* b, qsizetype size)
    {
        const char* x = reinterpret_cast<const char*>(a);
        const char* y = reinterpret_cast<const char*>(b);
        size_t bytes = size_t(size) * sizeof(QChar);
        for (; bytes >= 8; bytes -= 8, x += 8, y += 8) {
            quint64 u = 0;
            quint64 v = 0;
            std::memcpy(&u, x, 8);
            std::memcpy(&v, y, 8);
            if (u != v)
                return false;
        }
        for (; bytes > 0; bytes -= 2, x += 2, y += 2) {
            quint16 u = 0;
            quint16 v = 0;
            std::memcpy(&u, x, 2);
            std::memcpy(&v, y, 2);
            if (u != v)
                return false;
        }
        return true;
    }

    int lookUpField(const QString& name) const
    {
        const size_t hash = foldedNameHash(name);
        auto it = std::lower_bound(fieldsByName.begin(), fieldsByName.end(), std::pair<size_t, int>(hash, -1));
        // Fields of one hash come in field order, so the first field of a name answers, as a scan did.
        for (; it != fieldsByName.end() && it->first == hash; ++it) {
            // Callers mostly spell a name as the table does: comparing the characters as they stand
            // is the cheap test.
            const QString& fieldName = def.fields[size_t(it->second)].name;
            if (fieldName.size() == name.size() &&
                (std::memcmp(fieldName.constData(), name.constData(), size_t(name.size()) * sizeof(QChar)) == 0 ||
                 sameName(fieldName, name)))
                return it->second;
        }
        return -1;
    }

    int requireField(const QString& name) const
    {
        const int i = fieldIndex(name);
        if (i < 0)
            throw FieldNotFound(QStringLiteral("Field '%1' not found.\nTable: %2").arg(name, def.name));
        return i;
    }

    void selectIndex(int i)
    {
        dropReadAhead();
        index = i;
        keyColumns.clear();
        keyDescending = false;
        keyCaseInsensitive = false;
        keyUnique = false;
        if (i < 0)
            return;
        const IndexDef& ix = def.indexes[size_t(i)];
        for (const QString& name : ix.fields)
            keyColumns.push_back(requireField(name));
        keyDescending = ix.descending;
        keyCaseInsensitive = ix.caseInsensitive;
        keyUnique = ix.isUnique();
    }

    QString column(int field) const
    {
        QString text = quote(def.fields[size_t(field)].name);
        if (keyCaseInsensitive && isTextKind(def.fields[size_t(field)].kind))
            text += QStringLiteral(" COLLATE NOCASE");
        return text;
    }

    FieldKind kindOf(int field) const { return def.fields[size_t(field)].kind; }

    // --- statements ---------------------------------------------------------------------------

    sqlite3_stmt* cached(const QString& sql)
    {
        auto it = statements.find(sql);
        if (it == statements.end()) {
            detail::Statement idle = connection->takeIdle(sql);
            it = statements.emplace(sql, idle ? std::move(idle) : connection->prepare(sql, def.name)).first;
        }
        return it->second.get();
    }

    // The statements of cached() go back to the connection for the next table that runs them.
    void releaseStatements()
    {
        probes.clear();
        for (auto& [sql, statement] : statements)
            connection->keepIdle(sql, std::move(statement));
        statements.clear();
        if (byRowidStatement)
            connection->keepIdle(byRowidSql, std::move(byRowidStatement));
        byRowidStatement = {};
    }

    void bindAll(sqlite3_stmt* stmt, const std::vector<Bind>& binds)
    {
        keep.clear();
        for (size_t i = 0; i < binds.size(); ++i)
            detail::bindValue(stmt, int(i) + 1, binds[i].kind, binds[i].value, keep);
    }

    void readColumns(sqlite3_stmt* stmt, std::vector<QVariant>& into) const
    {
        const size_t count = def.fields.size();
        into.resize(count);
        const FieldDef* fields = def.fields.data();
        QVariant* row = into.data();
        for (size_t i = 0; i < count; ++i)
            detail::columnValueInto(stmt, int(i) + 1, fields[i].kind, row[i]);
    }

    void loadRow(sqlite3_stmt* stmt)
    {
        rowid = sqlite3_column_int64(stmt, 0);
        readColumns(stmt, values);
        hasRow = true;
    }

    QString orderBy(bool forward) const
    {
        const bool ascending = keyDescending ? !forward : forward;
        QStringList terms;
        for (int field : keyColumns)
            terms << column(field) + (ascending ? QString() : QStringLiteral(" DESC"));
        terms << (forward ? QStringLiteral("rowid") : QStringLiteral("rowid DESC"));
        return terms.join(QStringLiteral(", "));
    }

    void addRange(Where& where) const
    {
        if (!ranged)
            return;
        if (rangeEmpty) {
            where.add(QStringLiteral("0"));
            return;
        }
        const bool equal = rangeFrom == rangeTo;
        if (equal) {
            for (size_t i = 0; i < rangeFrom.size() && i < keyColumns.size(); ++i) {
                const int field = keyColumns[i];
                if (rangeFrom[i].isNull())
                    where.add(column(field) + QStringLiteral(" IS NULL"));
                else
                    where.add(column(field) + QStringLiteral(" = ?"), kindOf(field), rangeFrom[i]);
            }
            return;
        }
        // On a descending index the range runs from the larger key to the smaller.
        const QString low = keyDescending ? QStringLiteral(" <= ") : QStringLiteral(" >= ");
        const QString high = keyDescending ? QStringLiteral(" >= ") : QStringLiteral(" <= ");
        auto bound = [&](const std::vector<QVariant>& keys, const QString& op) {
            const size_t n = std::min(keys.size(), keyColumns.size());
            if (n == 0)
                return;
            QStringList columns, marks;
            for (size_t i = 0; i < n; ++i) {
                columns << column(keyColumns[i]);
                marks << QStringLiteral("?");
            }
            where.terms << QLatin1Char('(') + columns.join(QStringLiteral(", ")) + QLatin1Char(')') + op +
                               QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            for (size_t i = 0; i < n; ++i)
                where.binds.push_back({kindOf(keyColumns[i]), keys[i]});
        };
        bound(rangeFrom, low);
        bound(rangeTo, high);
    }

    // The statement of a probe: up to `limit` rows, in the traversal order, that meet `where`;
    // their whole rows, or field `field` alone.
    sqlite3_stmt* probeStatement(const Where& where, bool forward, int limit, int field = -1)
    {
        ProbeShape shape{where.text(), index, forward, limit, field};
        const auto known = probes.find(shape);
        if (known != probes.end())
            return known->second;
        sqlite3_stmt* stmt =
            cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT %5")
                       .arg(field < 0 ? selectList : column(field), quotedName, shape.where, orderBy(forward))
                       .arg(limit));
        probes.emplace(std::move(shape), stmt);
        return stmt;
    }

    // Runs one probe: the first row, in the traversal order, that meets `where`. Loads it. With
    // `readAhead`, up to that many rows after it that meet `where` too are kept for the walk.
    bool probe(const Where& where, bool forward, int readAhead = 0)
    {
        sqlite3_stmt* stmt = probeStatement(where, forward, readAhead + 1);
        bindAll(stmt, where.binds);
        int rc = sqlite3_step(stmt);
        const bool found = rc == SQLITE_ROW;
        if (found) {
            loadRow(stmt);
            if (walker) {
                // A walk's rows go to it as they are read, each the current row in its turn: no
                // row is held but the one the cursor stands on.
                try {
                    ++walked;
                    (*walker)(rowid, values);
                    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                        loadRow(stmt);
                        ++walked;
                        (*walker)(rowid, values);
                    }
                } catch (...) {
                    sqlite3_reset(stmt);
                    keep.clear();
                    throw;
                }
                if (rc == SQLITE_DONE)
                    rc = SQLITE_ROW;
            } else if (readAhead > 0) {
                ahead.forward = forward;
                ahead.from = rowid;
                ahead.rowids.clear();
                ahead.taken = 0;
                while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                    const size_t at = ahead.rowids.size();
                    ahead.rowids.push_back(sqlite3_column_int64(stmt, 0));
                    if (ahead.rows.size() <= at)
                        ahead.rows.emplace_back();
                    readColumns(stmt, ahead.rows[at]);
                }
                if (rc == SQLITE_DONE)
                    rc = SQLITE_ROW;
            }
        }
        sqlite3_reset(stmt);
        keep.clear();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            dropReadAhead();
            connection->raise(rc, def.name);
        }
        return found;
    }

    Where rangedWhere() const
    {
        Where where;
        addRange(where);
        return where;
    }

    void addEqualPrefix(Where& where, const std::vector<QVariant>& key, size_t count) const
    {
        for (size_t i = 0; i < count; ++i) {
            const int field = keyColumns[i];
            if (key[i].isNull())
                where.add(column(field) + QStringLiteral(" IS NULL"));
            else
                where.add(column(field) + QStringLiteral(" = ?"), kindOf(field), key[i]);
        }
    }

    // Moves to the row nearest to a position in the traversal direction. The position is a key
    // (a prefix of the index's fields) and, for a row's own position, its rowid. NULL sorts
    // before every value, as blank fields did; the probes are tried from the closest set of rows
    // to the farthest, each one a range the index answers directly.
    bool seek(bool forward, const std::vector<QVariant>& key, const std::optional<qint64>& fromRowid,
              bool includeEqual, int readAhead = 0)
    {
        const size_t n = keyColumns.size();
        const size_t m = std::min(key.size(), n);
        const bool anyNull = std::any_of(key.begin(), key.begin() + qsizetype(m),
                                         [](const QVariant& v) { return v.isNull(); });

        if (forward && !keyDescending && !anyNull && m > 0 && (fromRowid ? m == n : includeEqual)) {
            // Row-value comparison is exact here: a NULL in a later column can only make a row
            // smaller, and smaller rows are not wanted.
            Where where = rangedWhere();
            QStringList columns, marks;
            for (size_t i = 0; i < m; ++i) {
                columns << column(keyColumns[i]);
                marks << QStringLiteral("?");
                where.binds.push_back({kindOf(keyColumns[i]), key[i]});
            }
            if (fromRowid) {
                columns << QStringLiteral("rowid");
                marks << QStringLiteral("?");
                where.binds.push_back({FieldKind::LongInt, *fromRowid});
            }
            where.terms << QLatin1Char('(') + columns.join(QStringLiteral(", ")) +
                               (fromRowid ? QStringLiteral(") > (") : QStringLiteral(") >= (")) +
                               marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            return probe(where, forward, readAhead);
        }

        // A unique index holds no other row of the same whole key unless a field of it is
        // blank (blanks never clash).
        if (fromRowid && m == n && !(keyUnique && !anyNull)) {
            Where where = rangedWhere();
            addEqualPrefix(where, key, n);
            where.add(forward ? QStringLiteral("rowid > ?") : QStringLiteral("rowid < ?"), FieldKind::LongInt,
                      *fromRowid);
            if (probe(where, forward, readAhead))
                return true;
        } else if (includeEqual) {
            Where where = rangedWhere();
            addEqualPrefix(where, key, m);
            if (probe(where, forward, readAhead))
                return true;
        }
        const bool ascendingTraversal = keyDescending ? !forward : forward;
        for (size_t k = m; k-- > 0;) {
            const int field = keyColumns[k];
            const QVariant& p = key[k];
            if (ascendingTraversal) {
                Where where = rangedWhere();
                addEqualPrefix(where, key, k);
                if (p.isNull())
                    where.add(column(field) + QStringLiteral(" IS NOT NULL"));
                else
                    where.add(column(field) + QStringLiteral(" > ?"), kindOf(field), p);
                if (probe(where, forward, readAhead))
                    return true;
            } else if (!p.isNull()) {
                Where smaller = rangedWhere();
                addEqualPrefix(smaller, key, k);
                smaller.add(column(field) + QStringLiteral(" < ?"), kindOf(field), p);
                if (probe(smaller, forward, readAhead))
                    return true;
                Where blank = rangedWhere();
                addEqualPrefix(blank, key, k);
                blank.add(column(field) + QStringLiteral(" IS NULL"));
                if (probe(blank, forward, readAhead))
                    return true;
            }
        }
        return false;
    }

    std::vector<QVariant> currentKey() const
    {
        std::vector<QVariant> key;
        key.reserve(keyColumns.size());
        for (int field : keyColumns)
            key.push_back(values[size_t(field)]);
        return key;
    }

    std::vector<QVariant> coerceKey(const QVariantList& given) const
    {
        if (size_t(given.size()) > keyColumns.size()) {
            throw InvalidValue(QStringLiteral("Too many key values for index '%1'.\nTable: %2")
                                   .arg(index >= 0 ? def.indexes[size_t(index)].name : QString(), def.name));
        }
        std::vector<QVariant> key;
        for (qsizetype i = 0; i < given.size(); ++i)
            key.push_back(coerceValue(def.fields[size_t(keyColumns[size_t(i)])], given[i]));
        return key;
    }

    bool loadByRowid(qint64 id)
    {
        if (!byRowidStatement) {
            byRowidSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(selectList, quotedName);
            byRowidStatement = connection->takeIdle(byRowidSql);
            if (!byRowidStatement)
                byRowidStatement = connection->prepare(byRowidSql, def.name);
        }
        sqlite3_stmt* stmt = byRowidStatement.get();
        sqlite3_bind_int64(stmt, 1, id);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            loadRow(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            connection->raise(rc, def.name);
        return rc == SQLITE_ROW;
    }

    // Every row of the current index and range, in order: `visit` gets its rowid and its values of
    // `fields`. Only the fields asked for are read: a wide table's rows are decoded no further
    // than they reach.
    void walkRows(const QStringList& fields, const std::function<void(qint64, const std::vector<QVariant>&)>& visit)
    {
        checkOpen();
        checkBrowseMode();
        std::vector<int> columns;
        QStringList selected{QStringLiteral("rowid")};
        columns.reserve(std::size_t(fields.size()));
        for (const QString& name : fields) {
            columns.push_back(requireField(name));
            selected << quote(def.fields[std::size_t(columns.back())].name);
        }
        const Where where = rangedWhere();
        sqlite3_stmt* stmt = cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                        .arg(selected.join(QStringLiteral(", ")), quotedName, where.text(), orderBy(true)));
        bindAll(stmt, where.binds);
        const auto done = [&] {
            sqlite3_reset(stmt);
            keep.clear();
        };
        std::vector<QVariant> row(columns.size());
        int rc = SQLITE_ROW;
        try {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                for (std::size_t i = 0; i < columns.size(); ++i)
                    detail::columnValueInto(stmt, int(i) + 1, def.fields[std::size_t(columns[i])].kind, row[i]);
                visit(sqlite3_column_int64(stmt, 0), row);
            }
        } catch (...) {
            done();
            throw;
        }
        done();
        if (rc != SQLITE_DONE)
            connection->raise(rc, def.name);
    }

    // --- moving ---------------------------------------------------------------------------------

    void checkEditing() const
    {
        checkOpen();
        if (state == RowState::Browse) [[unlikely]]
            refuseNotEditing();
    }

    // Field `index` of a typed setter, checked; FieldNotFound when out of range.
    size_t editedField(int index) const
    {
        checkEditing();
        checkField(index);
        return size_t(index);
    }

    // Whether field `field` of the current row (the pending one while editing) is blank.
    bool isBlank(size_t field) const
    {
        if (state != RowState::Browse)
            return detail::isBlankValue(pendingValue(field));
        return !hasRow || detail::isBlankValue(values[field]);
    }

    // Field `field` of the pending row takes `value`, in the field's form (coerceValue).
    void storeValue(size_t field, const QVariant& value)
    {
        coerceInto(buffer[field], def.fields[field], value);
        edited[field] = 1;
        fromDefault[field] = 0;
        modified = true;
    }

    // A typed setter's value: as it is when it has the field's form, else through coerceValue.
    template <class Value> void storeOwnType(int index, const Value& value)
    {
        const size_t field = editedField(index);
        // In place when the slot holds a value of the type already (the field's value of an
        // earlier row).
        QVariant& slot = buffer[field];
        const FieldDef& fieldDef = def.fields[field];
        bool stored = storesAsIs(fieldDef, value);
        if (stored) {
            detail::putValue(slot, value);
        } else if constexpr (std::is_same_v<Value, qint64>) {
            // A decoder's whole number of a number field (an item code of fourteen digits): the
            // double coerceValue would make of it.
            stored = isFloatKind(fieldDef.kind);
            if (stored)
                detail::putValue(slot, double(value));
        }
        if (!stored)
            slot = coerceValue(fieldDef, QVariant(value));
        edited[field] = 1;
        fromDefault[field] = 0;
        modified = true;
    }

    // The pending row's value of `field`. An edited row's fields not set since edit() are the
    // row's own values: edit() copies none of them.
    const QVariant& pendingValue(size_t field) const
    {
        if (state == RowState::Edit)
            return edited[field] ? buffer[field] : values[field];
        return fromDefault[field] ? defaults[field] : buffer[field];
    }

    // Gives the fields still at their defaults those values in `buffer`.
    void settleDefaults()
    {
        for (size_t i = 0; i < fromDefault.size(); ++i) {
            if (fromDefault[i]) {
                buffer[i] = defaults[i];
                fromDefault[i] = 0;
            }
        }
    }

    void checkBrowseMode()
    {
        if (state == RowState::Browse)
            return;
        if (modified)
            self->post();
        else
            self->cancel();
    }

    void beforeMove()
    {
        checkOpen();
        checkBrowseMode();
        if (hooks.beforeScroll)
            hooks.beforeScroll(*self);
    }

    // One row on in index order (or back); at the end the cursor stays on its row and the
    // end flag is set.
    bool step(bool forward)
    {
        beforeMove();
        bool& atEnd = forward ? eof : bof;
        if (!hasRow) {
            atEnd = true;
            return false;
        }
        const bool found = takeReadAhead(forward) || seekReadingAhead(forward);
        ahead.expected = 0;
        if (found) {
            bof = eof = false;
            moved();
        } else {
            atEnd = true;
        }
        return found;
    }

    bool takeReadAhead(bool forward)
    {
        if (ahead.forward != forward || ahead.from != rowid || ahead.taken >= ahead.rowids.size() ||
            ahead.stamp != connection->dataStamp())
            return false;
        rowid = ahead.rowids[ahead.taken];
        values.swap(ahead.rows[ahead.taken]);
        ++ahead.taken;
        ahead.from = rowid;
        return true;
    }

    // The next row by its key, with the rows after it read ahead; the longer a walk goes on in one
    // direction, the more rows each read takes.
    bool seekReadingAhead(bool forward)
    {
        const bool goesOn = ahead.forward == forward && ahead.from == rowid && !ahead.rowids.empty();
        const int first = ahead.expected > 0 ? std::clamp(ahead.expected, 1, kMostReadAhead) : kFirstReadAhead;
        const int size = goesOn ? std::min(ahead.nextSize * 2, kMostReadAhead) : first;
        dropReadAhead();
        ahead.stamp = connection->dataStamp();
        ahead.nextSize = size;
        return seek(forward, currentKey(), rowid, false, size);
    }

    // A read's rows as the walks hand them to their callers: each with the bookmark that leads
    // back to it.
    static std::function<void(qint64, const std::vector<QVariant>&)>
    bookmarked(const std::function<void(const Bookmark&, const std::vector<QVariant>&)>& visit)
    {
        Bookmark mark;
        mark.m_valid = true;
        return [&visit, mark](qint64 rowid, const std::vector<QVariant>& row) mutable {
            mark.m_rowid = rowid;
            visit(mark, row);
        };
    }

    // walk() and walkFromEnd(): each probe reads the rows after the one it finds with it and hands
    // them to the walk as it reads them, so no row asks for the file's stamp as step() must.
    int walkOn(bool fromEnd, bool forward, int count,
               const std::function<void(qint64, const std::vector<QVariant>&)>& visit)
    {
        beforeMove();
        if (count <= 0)
            return 0;
        bool& atEnd = forward ? eof : bof;
        if (!fromEnd && !hasRow) {
            atEnd = true;
            return 0;
        }
        dropReadAhead();
        struct Walking
        {
            Impl& t;
            ~Walking() { t.walker = nullptr; }
        } walking{*this};
        walker = &visit;
        walked = 0;
        // A long walk goes in reads of kMostReadAhead rows, as a walk with next() does.
        const auto besides = [](int rows) { return std::min(rows - 1, kMostReadAhead); };
        bool found = fromEnd ? probe(rangedWhere(), forward, besides(count))
                             : seek(forward, currentKey(), rowid, false, besides(count));
        // A read that ended short of the walk: a long walk's next read, or a probe of the slower
        // kinds (see seek), which reads only the rows of its own condition.
        while (found && walked < count)
            found = seek(forward, currentKey(), rowid, false, besides(count - walked));
        const int passed = walked;
        if (passed == 0 && fromEnd) {
            noRow();
        } else if (passed > 0) {
            eof = bof = false;
            // On the end's own row, as first() and last() leave it.
            if (fromEnd && passed == 1)
                (forward ? bof : eof) = true;
        }
        if (!found)
            atEnd = true;
        if (passed > 0 || fromEnd)
            moved();
        return passed;
    }

    void dropReadAhead()
    {
        ahead.rowids.clear();
        ahead.taken = 0;
        ahead.stamp = {};
        ahead.expected = 0;
    }

    void moved()
    {
        if (hooks.afterScroll)
            hooks.afterScroll(*self);
        syncDetails();
    }

    void syncDetails()
    {
        for (Table* detail : details)
            detail->m->followMaster();
    }

    void followMaster()
    {
        if (!isOpen)
            return;
        checkBrowseMode();
        dropReadAhead();
        ranged = true;
        rangeEmpty = !master->m->isOpen || !master->m->hasRow;
        rangeFrom.clear();
        if (!rangeEmpty) {
            for (qsizetype i = 0; i < masterFields.size(); ++i) {
                const QVariant& v = master->m->values[size_t(master->m->requireField(masterFields[i]))];
                rangeFrom.push_back(coerceValue(def.fields[size_t(keyColumns[size_t(i)])], v));
            }
        }
        rangeTo = rangeFrom;
        self->first();
    }

    // The update of the fields marked in `fields`, then the rowid. Rows edited alike (an import,
    // a fill) use one statement after another: the last one is tried first.
    WriteStatement& updateFor(const std::vector<char>& fields)
    {
        if (lastUpdate && lastUpdateFields == fields)
            return *lastUpdate;
        std::string key(fields.begin(), fields.end());
        auto it = updateStatements.find(key);
        if (it == updateStatements.end()) {
            QStringList sets;
            for (size_t i = 0; i < fields.size(); ++i) {
                if (fields[i])
                    sets << quote(def.fields[i].name) + QStringLiteral(" = ?");
            }
            it = updateStatements
                     .emplace(std::move(key), prepareWrite(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                               .arg(quotedName, sets.join(QStringLiteral(", ")))))
                     .first;
        }
        lastUpdate = &it->second;
        lastUpdateFields = fields;
        return it->second;
    }

    WriteStatement prepareWrite(const QString& sql) const
    {
        WriteStatement write;
        write.statement = connection->prepare(sql, def.name);
        write.bound.resize(size_t(sqlite3_bind_parameter_count(write.statement.get())) + 1);
        return write;
    }

    // Binds field `field` of the pending row at `position` of `write`; a number bound there the
    // same already stays.
    [[gnu::always_inline]] void bindField(WriteStatement& write, int position, size_t field)
    {
        using Bound = WriteStatement::Bound;
        const QVariant& value = buffer[field];
        const int type = detail::typeIdOf(value);
        Bound now;
        if (type == 0) {
            now.kind = Bound::Null;
        } else {
            switch (numberForms[field]) {
            case Bound::Integer:
                if (type == QMetaType::LongLong)
                    now = {Bound::Integer, *static_cast<const qint64*>(value.constData())};
                else if (type == QMetaType::Bool)
                    now = {Bound::Integer, *static_cast<const bool*>(value.constData()) ? 1 : 0};
                break;
            case Bound::Real:
                if (type == QMetaType::Double) {
                    std::memcpy(&now.bits, value.constData(), sizeof now.bits);
                    now.kind = Bound::Real;
                }
                break;
            default:
                break;
            }
        }
        Bound& bound = write.bound[size_t(position)];
        if (now.kind != Bound::Unknown && bound.kind == now.kind && bound.bits == now.bits)
            return;
        bindAfresh(write, position, field, now);
    }

    // bindField's binding, when the place holds another value: a number or a blank as `now`
    // has it, any other value by its field's kind.
    [[gnu::noinline]] void bindAfresh(WriteStatement& write, int position, size_t field, WriteStatement::Bound now)
    {
        using Bound = WriteStatement::Bound;
        sqlite3_stmt* stmt = write.statement.get();
        write.bound[size_t(position)] = now;
        switch (now.kind) {
        case Bound::Unknown:
            detail::bindStoredValue(stmt, position, def.fields[field].kind, buffer[field], keep, &scratch[field]);
            break;
        case Bound::Null:
            sqlite3_bind_null(stmt, position);
            break;
        case Bound::Integer:
            sqlite3_bind_int64(stmt, position, now.bits);
            break;
        case Bound::Real: {
            double real;
            std::memcpy(&real, &now.bits, sizeof real);
            sqlite3_bind_double(stmt, position, real);
            break;
        }
        }
    }

    // Runs a bound insert or update of the pending row; a number given to it goes back on failure.
    void write(sqlite3_stmt* stmt, bool numbered)
    {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        keep.clear();
        if (rc != SQLITE_DONE) {
            if (numbered)
                buffer[size_t(autoIncField)] = QVariant();
            connection->raise(rc, def.name);
        }
    }

    // open()'s and openLike()'s reading of the definition and what is built from it.
    void loadDefinition();

    // Opened: on the first row, read, or taken from `from` when it stands on the first row it
    // read on open and nothing has written to the file since (a grid's model opens its own cursor
    // on its form's table, just opened, and the row would be read twice).
    void enterFirstRow(const Impl* from)
    {
        state = RowState::Browse;
        isOpen = true;
        try {
            if (master) {
                followMaster();
            } else if (from && from->connection == connection && from->standsOnOpeningRow() &&
                       sameName(from->def.name, def.name) && from->index == index) {
                beforeMove();
                rowid = from->rowid;
                values = from->values;
                hasRow = true;
                eof = false;
                bof = true;
                openingRow = from->openingRow;
                moved();
            } else {
                // Stamped before the read: a write in between leaves the stamp older than the
                // row, so the row is read again, never taken stale.
                const DataStamp stamp = connection->dataStamp();
                if (self->first())
                    openingRow = OpeningRow{stamp, rowid, index};
            }
        } catch (...) {
            self->close();
            throw;
        }
    }

    bool standsOnOpeningRow() const
    {
        return isOpen && hasRow && openingRow && openingRow->rowid == rowid && openingRow->index == index &&
               openingRow->stamp == connection->dataStamp();
    }

    void noRow()
    {
        hasRow = false;
        eof = bof = true;
        std::fill(values.begin(), values.end(), QVariant());
    }

    // After the current row went away: the next row, else the prior one.
    void settleAfterLoss(const std::vector<QVariant>& key, qint64 lostRowid)
    {
        if (seek(true, key, lostRowid, false) || seek(false, key, lostRowid, false))
            eof = bof = false;
        else
            noRow();
    }
};

// --- Field -----------------------------------------------------------------------------------------

QString Field::name() const
{
    return def().name;
}

const FieldDef& Field::def() const
{
    return m_table->m->def.fields[size_t(m_index)];
}

QVariant Field::value() const
{
    const Table::Impl& t = *m_table->m;
    if (t.state != RowState::Browse)
        return t.pendingValue(size_t(m_index));
    return t.hasRow ? t.values[size_t(m_index)] : QVariant();
}

void Field::setValue(const QVariant& value)
{
    Table::Impl& t = *m_table->m;
    t.checkEditing();
    t.storeValue(size_t(m_index), value);
}

bool Field::isNull() const
{
    return m_table->m->isBlank(size_t(m_index));
}

QString Field::asString() const
{
    const QVariant v = value();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return dateToStorage(v.toDate());
    case QMetaType::QTime:
        return timeToStorage(v.toTime());
    case QMetaType::QDateTime:
        return timestampToStorage(v.toDateTime());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::Double)
        return qint64(std::nearbyint(v.toDouble()));
    return v.toLongLong();
}

double Field::asFloat() const
{
    return value().toDouble();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    if (v.typeId() == QMetaType::QString)
        return timestampFromStorage(v.toString());
    return v.toDateTime();
}

bool Field::asBool() const
{
    return value().toBool();
}

QByteArray Field::asBytes() const
{
    return value().toByteArray();
}

// --- Table -----------------------------------------------------------------------------------------

Table::Table(Database& database, const QString& name) : m(std::make_unique<Impl>())
{
    m->self = this;
    m->connection = database.connection();
    m->requestedName = name;
}

const std::shared_ptr<detail::Connection>& Table::connection() const
{
    return m->connection;
}

Table::~Table()
{
    close();
    clearMasterLink();
    for (Table* detail : m->details) {
        detail->m->master = nullptr;
        detail->m->ranged = false;
        detail->m->dropReadAhead();
    }
}

void Table::open()
{
    if (m->isOpen)
        return;
    m->loadDefinition();
    const int primary = m->def.primaryIndex();
    m->selectIndex(primary >= 0 ? primary : (m->def.indexes.empty() ? -1 : 0));
    m->enterFirstRow(nullptr);
}

void Table::openLike(const Table& other)
{
    if (m->isOpen)
        return;
    if (!other.isOpen()) {
        open();
        return;
    }
    m->loadDefinition();
    const QString index = other.indexName();
    const int i = m->def.indexIndex(index);
    if (i < 0 && !(index.isEmpty() && m->def.indexes.empty()))
        throw IndexNotFound(
            QStringLiteral("Index does not exist.\nIndex: %1\nTable: %2").arg(index, m->def.name));
    m->selectIndex(i);
    m->enterFirstRow(other.m.get());
}

void Table::Impl::loadDefinition()
{
    std::optional<TableDef> read = connection->readDefinition(requestedName);
    if (!read)
        throw TableNotFound(QStringLiteral("Table does not exist.\nTable: ") + requestedName);
    def = std::move(*read);
    quotedName = quote(def.name);
    // The select list built in one string: a form opens its table and its model's cursor every
    // time it is shown, and a wide table's list of quoted names cost as much as reading a screen
    // of rows.
    qsizetype listLength = 5;
    for (const FieldDef& field : def.fields)
        listLength += field.name.size() + 4;
    QString columns;
    columns.reserve(listLength);
    columns += QLatin1String("rowid");
    defaults.clear();
    requiredFields.clear();
    numberForms.clear();
    autoIncField = -1;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& field = def.fields[i];
        if (field.name.contains(QLatin1Char('"'))) {
            columns += QLatin1String(", ") + quote(field.name);
        } else {
            columns += QLatin1String(", \"");
            columns += field.name;
            columns += QLatin1Char('"');
        }
        defaults.push_back(field.defaultValue.isNull() ? QVariant() : coerceValue(field, field.defaultValue));
        if (field.required)
            requiredFields.push_back(int(i));
        numberForms.push_back(isIntegerKind(field.kind) ? Impl::WriteStatement::Bound::Integer
                              : isFloatKind(field.kind) ? Impl::WriteStatement::Bound::Real
                                                        : Impl::WriteStatement::Bound::Unknown);
        if (field.kind == FieldKind::AutoInc && autoIncField < 0) {
            autoIncField = int(i);
            autoIncKey = detail::canonicalTableName(def.name).toLower();
        }
    }
    selectList = std::move(columns);
    values.assign(def.fields.size(), QVariant());
    buffer = defaults;
    keep.reserve(def.fields.size() + 4);
    scratch.assign(def.fields.size(), QByteArray());
    edited.assign(def.fields.size(), 0);
    fromDefault.assign(def.fields.size(), 0);
    fieldsByName.clear();
    nameHits = {};
    for (size_t i = 0; i < def.fields.size(); ++i)
        fieldsByName.emplace_back(foldedNameHash(def.fields[i].name), int(i));
    std::sort(fieldsByName.begin(), fieldsByName.end());
}

void Table::close()
{
    if (!m->isOpen)
        return;
    m->state = RowState::Browse;
    m->modified = false;
    m->isOpen = false;
    m->noRow();
    m->dropReadAhead();
    m->openingRow.reset();
    m->releaseStatements();
    m->insertStatement = {};
    m->updateStatements.clear();
    m->lastUpdate = nullptr;
    m->autoIncStatement = {};
    m->syncDetails();
}

bool Table::isOpen() const
{
    return m->isOpen;
}

QString Table::name() const
{
    return m->isOpen ? m->def.name : detail::canonicalTableName(m->requestedName);
}

const TableDef& Table::def() const
{
    return m->def;
}

Table::Hooks& Table::hooks()
{
    return m->hooks;
}

QString Table::indexName() const
{
    return m->index < 0 ? QString() : m->def.indexes[size_t(m->index)].name;
}

void Table::setIndexName(const QString& name)
{
    m->checkOpen();
    const int i = m->def.indexIndex(name);
    if (i < 0 && !(name.isEmpty() && m->def.indexes.empty())) {
        throw IndexNotFound(QStringLiteral("Index does not exist.\nIndex: %1\nTable: %2").arg(name, m->def.name));
    }
    if (i == m->index)
        return;
    m->checkBrowseMode();
    m->selectIndex(i);
    if (m->master) {
        m->followMaster();
    } else if (m->ranged) {
        m->ranged = false;
    }
}

void Table::setIndexFieldNames(const QStringList& fields)
{
    m->checkOpen();
    for (size_t i = 0; i < m->def.indexes.size(); ++i) {
        const QStringList& indexFields = m->def.indexes[i].fields;
        if (indexFields.size() < fields.size())
            continue;
        bool leads = true;
        for (qsizetype f = 0; f < fields.size() && leads; ++f)
            leads = sameName(indexFields[f], fields[f]);
        if (leads) {
            setIndexName(m->def.indexes[i].primary ? QString() : m->def.indexes[i].name);
            return;
        }
    }
    throw IndexNotFound(QStringLiteral("Index does not exist.\nIndex: %1\nTable: %2")
                            .arg(fields.join(QLatin1Char(';')), m->def.name));
}

int Table::fieldCount() const
{
    return int(m->def.fields.size());
}

int Table::fieldIndex(const QString& name) const
{
    return m->fieldIndex(name);
}

Field Table::field(const QString& name)
{
    m->checkOpen();
    return Field(this, m->requireField(name));
}

Field Table::field(int index)
{
    m->checkOpen();
    m->checkField(index);
    return Field(this, index);
}

bool Table::isNull(int index) const
{
    m->checkOpen();
    m->checkField(index);
    return m->isBlank(size_t(index));
}

QVariant Table::value(const QString& name) const
{
    m->checkOpen();
    return Field(const_cast<Table*>(this), m->requireField(name)).value();
}

void Table::setValue(const QString& name, const QVariant& value)
{
    // As field(name).setValue(value), without the handle between: an import sets every field of
    // every row by its name.
    Impl& t = *m;
    t.checkOpen();
    const int field = t.requireField(name);
    t.checkEditing();
    t.storeValue(size_t(field), value);
}

void Table::setNumber(int index, double value)
{
    m->storeOwnType(index, value);
}

void Table::setInteger(int index, qint64 value)
{
    m->storeOwnType(index, value);
}

void Table::setText(int index, const QString& value)
{
    m->storeOwnType(index, value);
}

void Table::setBool(int index, bool value)
{
    m->storeOwnType(index, value);
}

void Table::setBlanks(const std::vector<std::pair<int, QVariant>>& defaults)
{
    Impl& t = *m;
    t.checkEditing();
    const size_t count = t.def.fields.size();
    // The rows' slots by pointer: a store through a flag would otherwise make the compiler read
    // every vector's place again, field after field.
    QVariant* const buffer = t.buffer.data();
    const QVariant* const values = t.values.data();
    const QVariant* const defaultValues = t.defaults.data();
    char* const edited = t.edited.data();
    char* const fromDefault = t.fromDefault.data();
    const bool editing = t.state == RowState::Edit;
    bool set = false;
    for (const auto& [index, value] : defaults) {
        const size_t field = size_t(index);
        if (field >= count) [[unlikely]]
            t.refuseField(index);
        // As pendingValue().
        const QVariant& pending = editing ? (edited[field] ? buffer[field] : values[field])
                                          : (fromDefault[field] ? defaultValues[field] : buffer[field]);
        if (!detail::isBlankValue(pending))
            continue;
        detail::copyValue(buffer[field], value);
        edited[field] = 1;
        fromDefault[field] = 0;
        set = true;
    }
    if (set)
        t.modified = true;
}

bool Table::first()
{
    m->beforeMove();
    const bool found = m->probe(m->rangedWhere(), true);
    if (found) {
        m->eof = false;
        m->bof = true;
    } else {
        m->noRow();
    }
    m->moved();
    return found;
}

bool Table::last()
{
    m->beforeMove();
    const bool found = m->probe(m->rangedWhere(), false);
    if (found) {
        m->eof = true;
        m->bof = false;
    } else {
        m->noRow();
    }
    m->moved();
    return found;
}

void Table::expectWalk(int steps)
{
    m->ahead.expected = steps;
}

int Table::walk(bool forward, int count,
                const std::function<void(const Bookmark&, const std::vector<QVariant>&)>& visit)
{
    return m->walkOn(false, forward, count, Impl::bookmarked(visit));
}

int Table::walkFromEnd(bool forward, int count,
                       const std::function<void(const Bookmark&, const std::vector<QVariant>&)>& visit)
{
    return m->walkOn(true, forward, count, Impl::bookmarked(visit));
}

bool Table::next()
{
    return m->step(true);
}

bool Table::prior()
{
    return m->step(false);
}

bool Table::isEof() const
{
    return m->eof;
}

bool Table::isBof() const
{
    return m->bof;
}

void Table::forEachRow(const QStringList& fields, const std::function<void(const std::vector<QVariant>&)>& visit)
{
    m->walkRows(fields, [&](qint64, const std::vector<QVariant>& row) { visit(row); });
}

void Table::forEachBookmarkedRow(const QStringList& fields,
                                 const std::function<void(const Bookmark&, const std::vector<QVariant>&)>& visit)
{
    m->walkRows(fields, Impl::bookmarked(visit));
}

DataStamp Table::dataStamp() const
{
    m->checkOpen();
    return m->connection->dataStamp();
}

bool Table::isEmpty() const
{
    return recordCount() == 0;
}

qint64 Table::recordCount() const
{
    m->checkOpen();
    const Where where = m->rangedWhere();
    // Without a range, no WHERE at all: the engine then counts the table's pages instead of
    // stepping through every row.
    sqlite3_stmt* stmt = m->cached(where.terms.isEmpty()
                                       ? QStringLiteral("SELECT count(*) FROM %1").arg(m->quotedName)
                                       : QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(m->quotedName, where.text()));
    m->bindAll(stmt, where.binds);
    const int rc = sqlite3_step(stmt);
    const qint64 count = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_reset(stmt);
    m->keep.clear();
    if (rc != SQLITE_ROW)
        m->connection->raise(rc, m->def.name);
    return count;
}

bool Table::findKey(const QVariantList& values)
{
    m->checkOpen();
    const std::vector<QVariant> key = m->coerceKey(values);
    m->checkBrowseMode();
    Where where = m->rangedWhere();
    m->addEqualPrefix(where, key, key.size());
    if (m->hooks.beforeScroll)
        m->hooks.beforeScroll(*this);
    // A probe that misses leaves the current row as it was.
    if (!m->probe(where, true))
        return false;
    m->eof = m->bof = false;
    m->moved();
    return true;
}

std::optional<QVariant> Table::lookUp(const QVariantList& values, int field)
{
    m->checkOpen();
    m->checkField(field);
    const std::vector<QVariant> key = m->coerceKey(values);
    Where where = m->rangedWhere();
    m->addEqualPrefix(where, key, key.size());
    sqlite3_stmt* stmt = m->probeStatement(where, true, 1, field);
    m->bindAll(stmt, where.binds);
    const int rc = sqlite3_step(stmt);
    std::optional<QVariant> value;
    if (rc == SQLITE_ROW) {
        value.emplace();
        detail::columnValueInto(stmt, 0, m->kindOf(field), *value);
    }
    sqlite3_reset(stmt);
    m->keep.clear();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m->connection->raise(rc, m->def.name);
    return value;
}

bool Table::findNearest(const QVariantList& values)
{
    m->checkOpen();
    const std::vector<QVariant> key = m->coerceKey(values);
    m->beforeMove();
    if (m->seek(true, key, std::nullopt, true)) {
        m->eof = m->bof = false;
        m->moved();
        return true;
    }
    return last();
}

bool Table::locate(const QStringList& fields, const QVariantList& values, LocateOptions options)
{
    m->checkOpen();
    if (fields.size() != values.size() || fields.isEmpty())
        throw InvalidValue(QStringLiteral("Locate needs one value for each field.\nTable: ") + m->def.name);
    Where where = m->rangedWhere();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const int f = m->requireField(fields[i]);
        const FieldDef& field = m->def.fields[size_t(f)];
        const QString column = quote(field.name);
        const QVariant& given = values[i];
        if (given.isNull() || (given.typeId() == QMetaType::QString && given.toString().isEmpty())) {
            where.add(column + QStringLiteral(" IS NULL"));
        } else if (options.partial && !isBlobKind(field.kind)) {
            QString text = given.toString();
            if (options.caseInsensitive) {
                text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                    .replace(QLatin1Char('%'), QLatin1String("\\%"))
                    .replace(QLatin1Char('_'), QLatin1String("\\_"));
                where.add(QStringLiteral("CAST(%1 AS TEXT) LIKE ? ESCAPE '\\'").arg(column), FieldKind::Memo,
                          text + QLatin1Char('%'));
            } else {
                where.add(QStringLiteral("substr(CAST(%1 AS TEXT), 1, %2) = ?").arg(column).arg(text.size()),
                          FieldKind::Memo, text);
            }
        } else if (options.caseInsensitive && isTextKind(field.kind)) {
            where.add(column + QStringLiteral(" = ? COLLATE NOCASE"), field.kind, coerceValue(field, given));
        } else {
            where.add(column + QStringLiteral(" = ?"), field.kind, coerceValue(field, given));
        }
    }
    m->checkBrowseMode();
    if (m->hooks.beforeScroll)
        m->hooks.beforeScroll(*this);
    if (!m->probe(where, true))
        return false;
    m->eof = m->bof = false;
    m->moved();
    return true;
}

void Table::setRange(const QVariantList& from, const QVariantList& to)
{
    m->checkOpen();
    std::vector<QVariant> low = m->coerceKey(from);
    std::vector<QVariant> high = m->coerceKey(to);
    m->checkBrowseMode();
    m->dropReadAhead();
    m->ranged = true;
    m->rangeEmpty = false;
    m->rangeFrom = std::move(low);
    m->rangeTo = std::move(high);
    first();
}

void Table::cancelRange()
{
    m->checkOpen();
    if (!m->ranged)
        return;
    m->checkBrowseMode();
    m->dropReadAhead();
    m->ranged = false;
    if (!m->hasRow)
        first();
}

bool Table::hasRange() const
{
    return m->ranged;
}

void Table::setMasterLink(Table& master, const QStringList& masterFields, const QStringList& detailFields)
{
    if (masterFields.size() != detailFields.size() || masterFields.isEmpty())
        throw InvalidValue(QStringLiteral("Master and detail fields do not pair up.\nTable: ") + name());
    clearMasterLink();
    m->master = &master;
    m->masterFields = masterFields;
    m->detailFields = detailFields;
    master.m->details.push_back(this);
    if (m->isOpen) {
        bool leads = m->index >= 0 && m->keyColumns.size() >= size_t(detailFields.size());
        for (qsizetype i = 0; leads && i < detailFields.size(); ++i)
            leads = m->keyColumns[size_t(i)] == m->fieldIndex(detailFields[i]);
        if (!leads)
            setIndexFieldNames(detailFields);
        m->followMaster();
    }
}

void Table::clearMasterLink()
{
    if (!m->master)
        return;
    auto& siblings = m->master->m->details;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m->master = nullptr;
    m->ranged = false;
    m->dropReadAhead();
}

RowState Table::state() const
{
    return m->state;
}

bool Table::isModified() const
{
    return m->modified;
}

void Table::edit()
{
    m->checkOpen();
    if (m->state != RowState::Browse)
        return;
    if (!m->hasRow) {
        append();
        return;
    }
    std::fill(m->edited.begin(), m->edited.end(), 0);
    std::fill(m->fromDefault.begin(), m->fromDefault.end(), 0);
    m->state = RowState::Edit;
    m->modified = false;
}

void Table::append()
{
    m->checkOpen();
    m->checkBrowseMode();
    std::fill(m->fromDefault.begin(), m->fromDefault.end(), 1);
    if (m->master && m->master->m->hasRow) {
        for (qsizetype i = 0; i < m->detailFields.size(); ++i) {
            const int target = m->requireField(m->detailFields[i]);
            const QVariant& v = m->master->m->values[size_t(m->master->m->requireField(m->masterFields[i]))];
            m->buffer[size_t(target)] = coerceValue(m->def.fields[size_t(target)], v);
            m->fromDefault[size_t(target)] = 0;
        }
    }
    m->state = RowState::Insert;
    if (m->hooks.onNewRecord)
        m->hooks.onNewRecord(*this);
    m->modified = false;
}

void Table::insert()
{
    // Rows take their place by key; inserting and appending differ only on screen.
    append();
}

void Table::post()
{
    Impl& t = *m;
    t.checkOpen();
    if (t.state == RowState::Browse)
        return;
    // An edited row takes no defaults.
    if (t.state == RowState::Insert)
        t.settleDefaults();
    if (t.hooks.beforePost)
        t.hooks.beforePost(*this);
    const size_t n = t.def.fields.size();
    for (int i : t.requiredFields) {
        if (t.pendingValue(size_t(i)).isNull() && i != t.autoIncField) {
            throw FieldRequired(QStringLiteral("Field value required.\nField: %1\nTable: %2")
                                    .arg(t.def.fields[size_t(i)].name, t.def.name));
        }
    }
    const bool inserting = t.state == RowState::Insert;
    bool numbered = false;
    if (inserting && t.autoIncField >= 0 && t.buffer[size_t(t.autoIncField)].isNull()) {
        // The counter lives in the definition table and never goes back, so a number is not
        // given twice even after the newest row is deleted. Inside a transaction the first number
        // is worked out there and the others count on in memory, stored when it commits: a long
        // import does not read the whole table for every new row.
        const bool inTransaction = t.connection->transactionDepth > 0;
        const auto given = inTransaction ? t.connection->autoIncNumbers.find(t.autoIncKey)
                                         : t.connection->autoIncNumbers.end();
        if (given != t.connection->autoIncNumbers.end()) {
            t.buffer[size_t(t.autoIncField)] = ++given->second;
            numbered = true;
        }
    }
    if (inserting && t.autoIncField >= 0 && t.buffer[size_t(t.autoIncField)].isNull()) {
        if (!t.autoIncStatement) {
            t.autoIncStatement = t.connection->prepare(
                QStringLiteral("UPDATE \"%1\" SET autoinc = max(autoinc, coalesce((SELECT max(%2) FROM %3), 0)) + 1 "
                               "WHERE name = ?1 RETURNING autoinc")
                    .arg(QLatin1String(detail::kMetaTable), quote(t.def.fields[size_t(t.autoIncField)].name),
                         t.quotedName),
                t.def.name);
        }
        sqlite3_stmt* stmt = t.autoIncStatement.get();
        const QByteArray name = t.def.name.toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(stmt);
        const qint64 number = sqlite3_column_int64(stmt, 0);
        sqlite3_reset(stmt);
        if (rc != SQLITE_ROW)
            t.connection->raise(rc, t.def.name);
        t.buffer[size_t(t.autoIncField)] = number;
        numbered = true;
        if (t.connection->transactionDepth > 0)
            t.connection->autoIncNumbers[t.autoIncKey] = number;
    }

    if (inserting) {
        if (!t.insertStatement.statement) {
            QStringList columns, marks;
            for (const FieldDef& field : t.def.fields) {
                columns << quote(field.name);
                marks << QStringLiteral("?");
            }
            t.insertStatement = t.prepareWrite(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                   .arg(t.quotedName, columns.join(QStringLiteral(", ")),
                                                        marks.join(QStringLiteral(", "))));
        }
        t.keep.clear();
        for (size_t i = 0; i < n; ++i)
            t.bindField(t.insertStatement, int(i) + 1, i);
        t.write(t.insertStatement.statement.get(), numbered);
        t.dropReadAhead();
    } else if (std::find(t.edited.begin(), t.edited.end(), 1) != t.edited.end()) {
        // The rows read ahead stay good when this one keeps its place and nothing else is written.
        bool keepsAhead = t.ahead.stamp.changes == sqlite3_total_changes64(t.connection->handle);
        for (int field : t.keyColumns)
            keepsAhead = keepsAhead && (!t.edited[size_t(field)] || t.buffer[size_t(field)] == t.values[size_t(field)]);
        Impl::WriteStatement& update = t.updateFor(t.edited);
        sqlite3_stmt* stmt = update.statement.get();
        int at = 0;
        t.keep.clear();
        for (size_t i = 0; i < n; ++i) {
            if (t.edited[i])
                t.bindField(update, ++at, i);
        }
        sqlite3_bind_int64(stmt, at + 1, t.rowid);
        t.write(stmt, numbered);
        if (keepsAhead && sqlite3_changes64(t.connection->handle) == 1)
            t.ahead.stamp.changes = sqlite3_total_changes64(t.connection->handle);
        else
            t.dropReadAhead();
    }
    if (inserting)
        t.rowid = sqlite3_last_insert_rowid(t.connection->handle);
    if (!numbered && t.autoIncField >= 0 && !t.pendingValue(size_t(t.autoIncField)).isNull()) {
        // A row with a number of its own: numbers counted on in memory must pass it.
        const auto given = t.connection->autoIncNumbers.find(t.autoIncKey);
        if (given != t.connection->autoIncNumbers.end())
            given->second = std::max(given->second, t.pendingValue(size_t(t.autoIncField)).toLongLong());
    }
    if (inserting) {
        t.values.swap(t.buffer);
    } else {
        // The edited fields take their new values; the others are the row's already.
        QVariant* const values = t.values.data();
        QVariant* const buffer = t.buffer.data();
        const char* const edited = t.edited.data();
        for (size_t i = 0; i < n; ++i)
            if (edited[i])
                values[i].swap(buffer[i]);
    }
    t.hasRow = true;
    t.eof = t.bof = false;
    t.state = RowState::Browse;
    t.modified = false;
    if (t.hooks.afterPost)
        t.hooks.afterPost(*this);
    if (!t.details.empty())
        t.syncDetails();
}

void Table::cancel()
{
    m->state = RowState::Browse;
    m->modified = false;
}

void Table::deleteRecord()
{
    m->checkOpen();
    if (m->state == RowState::Insert) {
        cancel();
        return;
    }
    cancel();
    if (!m->hasRow)
        throw InvalidState(QStringLiteral("Cannot perform this operation on an empty dataset.\nTable: ") +
                           m->def.name);
    if (m->hooks.beforeDelete)
        m->hooks.beforeDelete(*this);
    const std::vector<QVariant> key = m->currentKey();
    const qint64 gone = m->rowid;
    sqlite3_stmt* stmt = m->cached(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(m->quotedName));
    sqlite3_bind_int64(stmt, 1, gone);
    m->connection->run(stmt, m->def.name);
    m->settleAfterLoss(key, gone);
    if (m->hooks.afterDelete)
        m->hooks.afterDelete(*this);
    m->moved();
}

void Table::refresh()
{
    m->checkOpen();
    m->checkBrowseMode();
    if (!m->hasRow) {
        first();
        return;
    }
    const std::vector<QVariant> key = m->currentKey();
    const qint64 id = m->rowid;
    if (!m->loadByRowid(id))
        m->settleAfterLoss(key, id);
    m->syncDetails();
}

Bookmark Table::bookmark() const
{
    Bookmark mark;
    if (m->isOpen && m->hasRow) {
        mark.m_rowid = m->rowid;
        mark.m_valid = true;
    }
    return mark;
}

void Table::gotoBookmark(const Bookmark& bookmark)
{
    m->beforeMove();
    if (!bookmark.isValid())
        throw RecordNotFound(QStringLiteral("Record/Key deleted.\nTable: ") + m->def.name);
    if (!m->loadByRowid(bookmark.m_rowid))
        throw RecordNotFound(QStringLiteral("Record/Key deleted.\nTable: ") + m->def.name);
    m->eof = m->bof = false;
    m->moved();
}

} // namespace db
