/*
 * Copies a table's rows into memory and later tells which were added, changed, left alone or
 * removed. The constructor files each row under a key text; compare reads the table anew, strikes
 * each matched row from a working copy of that map and counts what remains as removed. Both passes
 * derive their Shape in the same way, so keys agree as long as the table's fields and primary
 * index stay the same between them.
 */
#include "platform/db/row_snapshot.h"

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <utility>
#include <vector>

namespace db {

RowSnapshot::Shape RowSnapshot::shapeOf(Table& table, const QStringList& ignored)
{
    Shape shape;
    const TableDef& def = table.def();
    for (const FieldDef& field : def.fields)
        shape.fields << field.name;
    for (int i = 0; i < int(def.fields.size()); ++i)
        if (!ignored.contains(def.fields[std::size_t(i)].name, Qt::CaseInsensitive))
            shape.values.push_back(i);
    // Key fields are taken even when they are among the ignored ones, since a row could not be
    // found again without them.
    if (const int primary = def.primaryIndex(); primary >= 0)
        for (const QString& name : def.indexes[std::size_t(primary)].fields)
            shape.key.push_back(def.fieldIndex(name));
    // Without a primary key, a row with one altered value finds no match and counts as one added
    // and one removed.
    if (shape.key.empty())
        shape.key = shape.values;
    return shape;
}

QString RowSnapshot::keyOf(const Shape& shape, const std::vector<QVariant>& row)
{
    // Each value with its type, so that a blank and an empty text, or 1 and "1", stay apart.
    QString key;
    for (const int i : shape.key) {
        const QVariant& value = row[std::size_t(i)];
        key += QString::number(value.isNull() ? -1 : value.typeId()) + QLatin1Char(':') + value.toString() +
               QChar(0x1F);
    }
    return key;
}

QVariantList RowSnapshot::valuesOf(const Shape& shape, const std::vector<QVariant>& row)
{
    QVariantList values;
    values.reserve(qsizetype(shape.values.size()));
    for (const int i : shape.values)
        values << row[std::size_t(i)];
    return values;
}

RowSnapshot::RowSnapshot(Database& database, const QString& table, const QStringList& ignored)
    : m_database(database), m_table(table), m_ignored(ignored)
{
    Table rows(m_database, m_table);
    rows.open();
    const Shape shape = shapeOf(rows, m_ignored);
    rows.forEachRow(shape.fields, [&](const std::vector<QVariant>& row) {
        m_rows.emplace(keyOf(shape, row), valuesOf(shape, row));
    });
}

RowSnapshot::Counts RowSnapshot::compare(const std::function<void(Table& row, bool added)>& mark) const
{
    Table rows(m_database, m_table);
    rows.open();
    const Shape shape = shapeOf(rows, m_ignored);
    // Works on a copy, so the snapshot stays whole and can be compared again.
    std::multimap<QString, QVariantList> before = m_rows;
    // Rows to mark are only noted during the walk and edited after it, so the table does not
    // change under the reader.
    std::vector<std::pair<Bookmark, bool>> marked;
    Counts counts;
    rows.forEachBookmarkedRow(shape.fields, [&](const Bookmark& bookmark, const std::vector<QVariant>& row) {
        const auto [first, last] = before.equal_range(keyOf(shape, row));
        if (first == last) {
            ++counts.added;
            marked.emplace_back(bookmark, true);
            return;
        }
        const QVariantList values = valuesOf(shape, row);
        for (auto it = first; it != last; ++it) {
            if (it->second == values) {
                ++counts.unchanged;
                // Each old row is used up by one match: two equal rows before and three now give
                // two unchanged and one added.
                before.erase(it);
                return;
            }
        }
        ++counts.changed;
        before.erase(first);
        marked.emplace_back(bookmark, false);
    });
    counts.removed = qint64(before.size());
    for (const auto& [bookmark, added] : marked) {
        rows.gotoBookmark(bookmark);
        rows.edit();
        mark(rows, added);
        rows.post();
    }
    return counts;
}

} // namespace db
