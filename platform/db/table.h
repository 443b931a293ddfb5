#pragma once

#include "platform/db/data_stamp.h"
#include "platform/db/table_def.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace db {

class Database;

namespace detail {
struct Connection;
}
class Table;

enum class RowState { Browse, Edit, Insert };

struct LocateOptions
{
    bool partial = false;         // the field's text starts with the value
    bool caseInsensitive = false;
};

// A position in a table that survives index changes; invalid when taken on no row.
class Bookmark
{
public:
    bool isValid() const { return m_valid; }

private:
    friend class Table;
    qint64 m_rowid = 0;
    bool m_valid = false;
};

// One field of a table's current row (the edit buffer while editing). A handle stays usable
// while its table is open.
class Field
{
public:
    QString name() const;
    const FieldDef& def() const;

    QVariant value() const; // null when blank
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }

    bool isNull() const;
    QString asString() const; // blank gives ""
    qint64 asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    bool asBool() const;
    QByteArray asBytes() const; // BLOB fields

private:
    friend class Table;
    Field(Table* table, int index) : m_table(table), m_index(index) {}
    Table* m_table;
    int m_index;
};

// A cursor on one table, in the order of its current index. Rows are read when the cursor
// reaches them; no row stays locked between calls.
class Table
{
public:
    // Before-hooks veto by throwing; the row and the cursor then stay as they were.
    struct Hooks
    {
        std::function<void(Table&)> beforePost;
        std::function<void(Table&)> afterPost;
        std::function<void(Table&)> beforeDelete;
        std::function<void(Table&)> afterDelete;
        std::function<void(Table&)> beforeScroll;
        std::function<void(Table&)> afterScroll;
        std::function<void(Table&)> onNewRecord; // fills a new row's starting values
    };

    Table(Database& database, const QString& name);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Opens on the primary index (or the first one) at the first row. TableNotFound, TableLocked
    // and TableDamaged as the file answers.
    void open();
    // As open(), on the index `other` (an open cursor on the same table) is on. When `other`
    // stands on the first row it read on open, on the same connection, and nothing has written
    // to the file since, this cursor takes that row from it rather than read it again: a grid's
    // model opens its own cursor on its form's table just opened.
    void openLike(const Table& other);
    void close();
    bool isOpen() const;

    QString name() const;
    const TableDef& def() const;
    Hooks& hooks();

    // "" and the primary index's own name select the primary index.
    QString indexName() const;
    void setIndexName(const QString& name);
    // Selects the first index whose leading fields are `fields`; IndexNotFound when none.
    void setIndexFieldNames(const QStringList& fields);

    int fieldCount() const;
    int fieldIndex(const QString& name) const; // -1 when absent
    Field field(const QString& name);         // FieldNotFound when absent
    Field field(int index);
    QVariant value(const QString& name) const;
    void setValue(const QString& name, const QVariant& value);
    // The same for field `index` (FieldNotFound when out of range), from a value of its own type:
    // a number that already fits the field's kind goes to the row without the conversions
    // setValue makes, which in a long import cost about as much as the insert.
    void setNumber(int index, double value);
    void setInteger(int index, qint64 value);
    void setText(int index, const QString& value);
    void setBool(int index, bool value);
    // Gives each field of `defaults` (by index; FieldNotFound when out of range), in turn, its
    // value when it is blank in the pending row. The values must already have their fields' form
    // (as coerceValue gives it): a run that gives many rows the same defaults converts them once
    // and sets a row's in one call.
    void setBlanks(const std::vector<std::pair<int, QVariant>>& defaults);
    // Whether field `index` (FieldNotFound when out of range) of the current row, or of the
    // pending row while editing, is blank: as field(index).isNull(), for loops over many fields
    // of many rows.
    bool isNull(int index) const;

    bool first();
    bool last();
    bool next();  // false, and isEof(), when there is no next row
    bool prior(); // false, and isBof(), when there is no prior row
    // The walk about to start from the current row takes about `steps` steps in one direction:
    // its first read takes them all at once (up to the most one read takes), where a walk of
    // unknown length starts small. Holds until the next move.
    void expectWalk(int steps);
    // Moves up to `count` rows on from the current row in index order (back when `forward` is
    // false), reading them in one go, and stays on the last one passed: `visit` gets each row
    // passed with its bookmark, while the walk reads (it must leave the table alone). A grid's
    // page of rows so costs one query, where stepping asks the file on every row whether it
    // changed. Answers the rows passed; fewer than `count` at the end (isEof() or isBof() then).
    int walk(bool forward, int count,
             const std::function<void(const Bookmark&, const std::vector<QVariant>&)>& visit);
    // The same from an end: the first `count` rows (forward) or the last ones, from the last row
    // back; the first row passed is the end's own.
    int walkFromEnd(bool forward, int count,
                    const std::function<void(const Bookmark&, const std::vector<QVariant>&)>& visit);
    bool isEof() const;
    bool isBof() const;
    // Every row of the current index and range, in order, read in one go (a walk with next()
    // asks the engine again every few rows): `visit` gets each row's values of `fields`, in their
    // order. The cursor stays where it was. The way to take a whole table into memory.
    void forEachRow(const QStringList& fields, const std::function<void(const std::vector<QVariant>&)>& visit);
    // The same with each row's bookmark, for a caller that comes back to some of the rows.
    void forEachBookmarkedRow(const QStringList& fields,
                              const std::function<void(const Bookmark&, const std::vector<QVariant>&)>& visit);
    bool isEmpty() const;
    qint64 recordCount() const; // within the range, when one is set
    // The stamp of the table's file now: rows taken into memory (forEachRow) under an equal
    // stamp are still what the table holds.
    DataStamp dataStamp() const;

    // Exact search on the leading fields of the current index; the cursor stays when not found.
    bool findKey(const QVariantList& values);
    // Field `field` (FieldNotFound when out of range) of the row findKey would find, read alone
    // and without moving the cursor: nothing when there is no such row. A look-up of one value
    // (a name for a code) need not read the whole row.
    std::optional<QVariant> lookUp(const QVariantList& values, int field);
    // Goes to the first row at or after the key (the last row when every key is smaller).
    bool findNearest(const QVariantList& values);
    // First row, in index order, whose fields match; the cursor stays when none does.
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});

    // Limits the cursor to the keys between `from` and `to` (inclusive) on the leading fields of
    // the current index.
    void setRange(const QVariantList& from, const QVariantList& to);
    void cancelRange();
    bool hasRange() const;

    // Makes this table follow `master`: whenever the master moves, this table shows only the rows
    // whose `detailFields` equal the master's `masterFields`, on an index that starts with
    // `detailFields`; new rows take the master's values.
    void setMasterLink(Table& master, const QStringList& masterFields, const QStringList& detailFields);
    void clearMasterLink();

    RowState state() const;
    bool isModified() const;
    void edit(); // on an empty table, as append()
    void append();
    void insert();
    // Writes the pending row. DuplicateKey when a unique index holds its key, FieldRequired for
    // a blank required field; the row then stays pending.
    void post();
    void cancel();
    void deleteRecord();
    void refresh(); // rereads the current row

    Bookmark bookmark() const;
    // RecordNotFound when the row is gone.
    void gotoBookmark(const Bookmark& bookmark);

    // For the restructure code of this layer.
    const std::shared_ptr<detail::Connection>& connection() const;

private:
    friend class Field;
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace db
