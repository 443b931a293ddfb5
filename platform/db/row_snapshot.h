#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>

namespace db {

class Database;
class Table;

// A table's rows as they stand, to tell after a change of many rows at once (an import) which
// rows it added, changed or left as they were. Rows are matched by the table's primary key, or by
// all their values where it has none; the fields `ignored` (time stamps a file may carry in) do
// not count among a row's values.
class RowSnapshot
{
public:
    struct Counts
    {
        qint64 added = 0;
        qint64 changed = 0;
        qint64 unchanged = 0;
        qint64 removed = 0;
    };

    RowSnapshot(Database& database, const QString& table, const QStringList& ignored);

    // Compares the table's rows now with the snapshot. `mark` gets each row added or changed,
    // being edited, to set what marks it (`added` says which); the row is posted after.
    Counts compare(const std::function<void(Table& row, bool added)>& mark) const;

private:
    struct Shape
    {
        QStringList fields;       // every field, in table order
        std::vector<int> key;     // the places of the key's fields in `fields`
        std::vector<int> values;  // the places of the fields compared
    };
    static Shape shapeOf(Table& table, const QStringList& ignored);
    static QString keyOf(const Shape& shape, const std::vector<QVariant>& row);
    static QVariantList valuesOf(const Shape& shape, const std::vector<QVariant>& row);

    Database& m_database;
    QString m_table;
    QStringList m_ignored;
    // Key text -> the values of each row with that key (several only where the table has no key).
    std::multimap<QString, QVariantList> m_rows;
};

} // namespace db
