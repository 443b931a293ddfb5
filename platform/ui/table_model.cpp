#include "platform/ui/table_model.h"

#include "platform/base/locale_profile.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field_value.h"
#include "platform/ui/prompter.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

bool isBlob(db::FieldKind kind)
{
    return db::isBlobKind(kind);
}

} // namespace

TableModel::TableModel(db::Database& database, db::Table& table, QObject* parent)
    : QAbstractTableModel(parent)
    , m_database(database)
    , m_table(table)
    , m_reader(std::make_unique<db::Table>(database, table.name()))
{
    // Opened on the form's index, the reader stands on its first row (taken from the form's
    // cursor when that one, just opened, still holds it as the file does): the form's cursor
    // mostly stands there too, and needs no other read to be found.
    m_reader->openLike(m_table);
    m_fields = m_table.def().fields;
    recount();
    m_shown = int(std::min<qint64>(m_total, kChunk));
    m_currentRow = locateCurrent(true);
    if (m_currentRow >= m_shown)
        m_shown = m_currentRow + 1;
}

TableModel::~TableModel() = default;

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

int TableModel::column(const QString& fieldName) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (db::sameName(m_fields[i].name, fieldName))
            return int(i);
    }
    return -1;
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    // A view asks for every cell it draws: the row's and column's bounds are checked below, with
    // no call of Qt's checks for each.
    if (!index.isValid() || index.model() != this || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const CachedRow* row = rowAt(index.row());
    if (!row || size_t(index.column()) >= row->values.size())
        return {};
    const QVariant& value = row->values[size_t(index.column())];
    const db::FieldDef& field = m_fields[size_t(index.column())];
    if (role == Qt::DisplayRole) {
        if (value.isNull())
            return {};
        if (field.kind == db::FieldKind::Logical)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (isBlob(field.kind))
            return QStringLiteral("(%1)").arg(db::fieldKindName(field.kind));
        // In the user's forms, as every date the program shows.
        const base::LocaleProfile& profile = base::localeProfile();
        switch (field.kind) {
        case db::FieldKind::Date:
            return profile.dateText(value.toDate());
        case db::FieldKind::Time:
            return profile.timeText(value.toTime());
        case db::FieldKind::Timestamp:
            return profile.dateTimeText(value.toDateTime());
        default:
            break;
        }
    }
    return value;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && size_t(section) < m_fields.size())
        return m_fields[size_t(section)].name;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return result;
    const db::FieldKind kind = m_fields[size_t(index.column())].kind;
    if (kind != db::FieldKind::AutoInc && !isBlob(kind) && !isColumnReadOnly(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

void TableModel::setColumnReadOnly(int column, bool readOnly)
{
    if (column < 0 || column >= columnCount())
        return;
    if (m_readOnly.size() < m_fields.size())
        m_readOnly.resize(m_fields.size(), false);
    m_readOnly[size_t(column)] = readOnly;
}

bool TableModel::isColumnReadOnly(int column) const
{
    return column >= 0 && size_t(column) < m_readOnly.size() && m_readOnly[size_t(column)];
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    int row = index.row();
    try {
        const bool isNewRow = m_pendingInsert && row == m_shown - 1;
        if (!isNewRow && !(isEditing() && m_editRow == row)) {
            // Submitting a form writes every field; an unchanged one must not start an edit.
            const CachedRow* cached = rowAt(row);
            const db::FieldDef& field = m_fields[size_t(index.column())];
            if (cached && cached->values[size_t(index.column())] == db::coerceValue(field, value))
                return true;
        }
        if (!isNewRow && !(isEditing() && m_editRow == row)) {
            const CachedRow* target = rowAt(row);
            if (!target || !target->mark.isValid())
                return false;
            const db::Bookmark mark = target->mark;
            if (isEditing()) {
                leaveRow();
                m_table.gotoBookmark(mark);
                row = locateCurrent();
            } else {
                m_table.gotoBookmark(mark);
            }
            setCurrent(row);
            m_table.edit();
            m_editRow = row;
            emit editingChanged(true);
        }
        db::Field field = m_table.field(index.column());
        if (field.value() == db::coerceValue(field.def(), value))
            return true; // an unchanged field leaves the row unmodified, a new row too
        field.setValue(value);
        CachedRow* cached = isNewRow ? &m_newRow : m_cache.find(size_t(row));
        if (cached) {
            readCurrent(m_table, *cached);
            cached->mark = isNewRow ? db::Bookmark() : m_table.bookmark();
        }
        // Only the cell: a form's mapper refills every widget of the range it is told about,
        // and would overwrite what is typed in fields it has not submitted yet.
        emit dataChanged(this->index(row, index.column()), this->index(row, index.column()));
        return true;
    } catch (const db::Error& e) {
        m_refused = true;
        prompter().error(e.text());
        return false;
    }
}

bool TableModel::takeRefusal()
{
    return std::exchange(m_refused, false);
}

bool TableModel::canFetchMore(const QModelIndex& parent) const
{
    // Views ask again from inside the insert notification; one fetch at a time.
    return !parent.isValid() && !m_fetching && !m_pendingInsert && m_shown < m_total;
}

void TableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int more = int(std::min<qint64>(kChunk, m_total - m_shown));
    load(m_shown);
    m_fetching = true;
    beginInsertRows({}, m_shown, m_shown + more - 1);
    m_shown += more;
    endInsertRows();
    m_fetching = false;
}

void TableModel::fetchAll()
{
    if (m_fetching || m_pendingInsert || m_shown >= m_total)
        return;
    m_fetching = true;
    beginInsertRows({}, m_shown, int(m_total) - 1);
    m_shown = int(m_total);
    endInsertRows();
    m_fetching = false;
}

void TableModel::setCurrentRow(int row)
{
    if (row < 0 || row >= m_shown)
        return;
    if (m_pendingInsert && row == m_shown - 1)
        return; // the cursor is on it already
    const CachedRow* target = rowAt(row);
    if (!target || !target->mark.isValid())
        return;
    const db::Bookmark mark = target->mark;
    if (isEditing()) {
        leaveRow();
        m_table.gotoBookmark(mark);
        setCurrent(locateCurrent());
        return;
    }
    m_table.gotoBookmark(mark);
    setCurrent(row);
}

bool TableModel::isEditing() const
{
    return m_table.state() != db::RowState::Browse;
}

void TableModel::edit()
{
    if (isEditing() || m_pendingInsert)
        return;
    if (m_total == 0) {
        appendRow();
        return;
    }
    if (m_currentRow < 0)
        return;
    m_table.edit();
    m_editRow = m_currentRow;
    emit editingChanged(true);
}

void TableModel::post()
{
    if (!isEditing())
        return;
    const bool inserting = m_table.state() == db::RowState::Insert;
    if (!inserting && !m_table.isModified()) {
        // Nothing to write: a form that only looked at the row leaves it as stored.
        m_table.cancel();
        m_editRow = -1;
        emit editingChanged(false);
        return;
    }
    // Whether the row keeps its place: an edit that leaves the fields of the current index alone.
    bool keepsPlace = !inserting && m_editRow >= 0;
    if (keepsPlace) {
        const CachedRow* before = m_cache.find(size_t(m_editRow));
        const int index = m_table.def().indexIndex(m_table.indexName());
        if (before && index >= 0) {
            // The cache holds the edit buffer already; compare with the row as stored.
            db::Table& stored = *m_reader;
            stored.gotoBookmark(before->mark);
            for (const QString& name : m_table.def().indexes[size_t(index)].fields) {
                if (stored.value(name) != m_table.value(name))
                    keepsPlace = false;
            }
        }
    }
    {
        db::Transaction transaction(m_database);
        m_table.post();
        transaction.commit();
    }
    const int edited = m_editRow;
    m_editRow = -1;
    // Views fetch from inside the notifications below; the rows are recounted and shown here.
    const QScopedValueRollback<bool> noFetch(m_fetching, true);
    // The rows shown stay shown, the new one with them.
    const int keepShown = m_shown;
    if (inserting) {
        beginRemoveRows({}, m_shown - 1, m_shown - 1);
        m_pendingInsert = false;
        m_newRow = {};
        --m_shown;
        endRemoveRows();
    }
    if (keepsPlace) {
        if (CachedRow* cached = m_cache.find(size_t(edited))) {
            readCurrent(m_table, *cached);
            cached->mark = m_table.bookmark();
        }
        emit dataChanged(index(edited, 0), index(edited, columnCount() - 1));
        emit editingChanged(false);
        return;
    }
    m_cache.clear();
    recount();
    if (m_shown > 0)
        emit dataChanged(index(0, 0), index(m_shown - 1, columnCount() - 1));
    const int at = locateCurrent();
    const int wanted = std::max(at + 1, int(std::min<qint64>(m_total, keepShown)));
    if (wanted > m_shown) {
        beginInsertRows({}, m_shown, wanted - 1);
        m_shown = wanted;
        endInsertRows();
    } else if (m_shown > m_total) {
        beginRemoveRows({}, int(m_total), m_shown - 1);
        m_shown = int(m_total);
        endRemoveRows();
    }
    setCurrent(at >= 0 ? at : std::min(m_currentRow, m_shown - 1));
    if (at < 0 && m_currentRow >= 0) {
        // The row left the range: the cursor goes to the row now at the old place.
        if (const CachedRow* row = rowAt(m_currentRow); row && row->mark.isValid())
            m_table.gotoBookmark(row->mark);
    }
    emit editingChanged(false);
}

void TableModel::leaveRow()
{
    if (m_table.state() == db::RowState::Insert && !m_table.isModified())
        cancel();
    else
        post();
}

void TableModel::cancel()
{
    if (!isEditing())
        return;
    m_table.cancel();
    if (m_pendingInsert) {
        beginRemoveRows({}, m_shown - 1, m_shown - 1);
        m_pendingInsert = false;
        m_newRow = {};
        --m_shown;
        endRemoveRows();
        setCurrent(m_shown > 0 ? std::max(0, std::min(m_rowBeforeInsert, m_shown - 1)) : -1);
        if (const CachedRow* row = rowAt(m_currentRow); row && row->mark.isValid())
            m_table.gotoBookmark(row->mark);
    } else if (m_editRow >= 0) {
        if (CachedRow* cached = m_cache.find(size_t(m_editRow)))
            readCurrent(m_table, *cached);
        emit dataChanged(index(m_editRow, 0), index(m_editRow, columnCount() - 1));
    }
    m_editRow = -1;
    emit editingChanged(false);
}

void TableModel::appendRow()
{
    if (isEditing())
        leaveRow();
    fetchAll();
    m_rowBeforeInsert = m_currentRow;
    m_table.append();
    beginInsertRows({}, m_shown, m_shown);
    m_pendingInsert = true;
    m_newRow = {};
    readCurrent(m_table, m_newRow);
    ++m_shown;
    endInsertRows();
    m_editRow = m_shown - 1;
    setCurrent(m_editRow);
    emit editingChanged(true);
}

void TableModel::deleteRow(int row)
{
    if (row < 0 || row >= m_shown)
        return;
    if (m_pendingInsert && row == m_shown - 1) {
        cancel();
        return;
    }
    const CachedRow* target = rowAt(row);
    if (!target || !target->mark.isValid())
        return;
    const db::Bookmark mark = target->mark;
    if (isEditing()) {
        if (m_editRow == row) {
            cancel();
        } else {
            leaveRow();
            m_table.gotoBookmark(mark);
            row = locateCurrent();
        }
    }
    m_table.gotoBookmark(mark);
    {
        db::Transaction transaction(m_database);
        m_table.deleteRecord();
        transaction.commit();
    }
    beginRemoveRows({}, row, row);
    m_cache.erase(size_t(row));
    --m_total;
    --m_shown;
    endRemoveRows();
    const int now = std::min(row, m_shown - 1);
    if (now >= 0) {
        if (const CachedRow* next = rowAt(now); next && next->mark.isValid())
            m_table.gotoBookmark(next->mark);
    }
    m_currentRow = -2; // so that the signal goes out even when the number stays
    setCurrent(now);
}

bool TableModel::locate(const QStringList& fields, const QVariantList& values, db::LocateOptions options)
{
    if (isEditing())
        leaveRow();
    if (!m_table.locate(fields, values, options))
        return false;
    const int row = locateCurrent();
    revealTo(row);
    setCurrent(row);
    return true;
}

void TableModel::revealTo(int row)
{
    if (row < m_shown || m_fetching)
        return;
    m_fetching = true;
    beginInsertRows({}, m_shown, row);
    m_shown = row + 1;
    endInsertRows();
    m_fetching = false;
}

void TableModel::setIndexName(const QString& name)
{
    if (isEditing())
        leaveRow();
    m_table.setIndexName(name);
    m_reader->setIndexName(name);
    reload();
}

void TableModel::setRange(const QVariantList& from, const QVariantList& to)
{
    if (isEditing())
        leaveRow();
    m_table.setRange(from, to);
    m_reader->setRange(from, to);
    m_table.first();
    reload();
}

void TableModel::cancelRange()
{
    if (isEditing())
        leaveRow();
    m_table.cancelRange();
    m_reader->cancelRange();
    m_table.first();
    reload();
}

void TableModel::reload()
{
    beginResetModel();
    m_cache.clear();
    m_pendingInsert = false;
    m_newRow = {};
    m_editRow = isEditing() ? m_editRow : -1;
    recount();
    m_shown = int(std::min<qint64>(m_total, kChunk));
    m_currentRow = locateCurrent();
    if (m_currentRow >= m_shown)
        m_shown = m_currentRow + 1;
    endResetModel();
    emit currentRowChanged(m_currentRow);
}

const TableModel::CachedRow* TableModel::rowAt(int row) const
{
    if (row < 0 || row >= m_shown)
        return nullptr;
    if (m_pendingInsert && row == m_shown - 1)
        return &m_newRow;
    if (const CachedRow* cached = m_cache.find(size_t(row)))
        return cached;
    load(row);
    return m_cache.find(size_t(row));
}

// Reads the page that holds `row` with the model's own cursor, walking to it from whichever
// known place is nearest (a cached row, the first row or the last) and keeping its rows as the
// walk passes them: coming from the end, the page is read backwards. Each stretch of the walk is
// one read of the table.
void TableModel::load(int row) const
{
    qint64 start = row - row % kPage;
    qint64 end = std::min<qint64>(start + kPage, m_total);
    if (start >= end)
        return;
    // The last page is the table's last kPage rows, wherever the pages from the top end: a screen
    // at the end is read at once and costs the same whatever the table's length.
    if (m_total - start <= kPage) {
        start = std::max<qint64>(0, m_total - kPage);
        end = m_total;
    }
    db::Table& reader = *m_reader;
    // Kept only when the walk reaches the page's far side: a table shorter than counted leaves
    // the rows unread rather than in the wrong places.
    std::vector<std::pair<qint64, CachedRow>> passed;
    qint64 at = -1; // the place of the reader's row
    const auto keep = [&](const db::Bookmark& mark, const std::vector<QVariant>& values) {
        if (at >= start && at < end && !m_cache.has(size_t(at)))
            passed.emplace_back(at, CachedRow{mark, values});
    };
    // A walk's visit: moves `at` along with the reader, keeping the rows passed when `keeping`.
    const auto passing = [&](bool forward, bool keeping) {
        return [&, forward, keeping](const db::Bookmark& mark, const std::vector<QVariant>& values) {
            at += forward ? 1 : -1;
            if (keeping)
                keep(mark, values);
        };
    };
    const auto walk = [&](bool forward, qint64 rows, bool keeping) {
        return reader.walk(forward, int(rows), passing(forward, keeping)) == rows;
    };
    const std::optional<size_t> near = m_cache.nearestCached(size_t(start));
    const qint64 fromLast = m_total - 1 - start;
    if (near && qint64(*near > size_t(start) ? *near - size_t(start) : size_t(start) - *near) < std::min(start, fromLast)) {
        try {
            reader.gotoBookmark(m_cache.find(*near)->mark);
            at = qint64(*near);
        } catch (const db::RecordNotFound&) {
            at = -1; // gone behind our back; walk from an end instead
        }
    }
    if (at < 0) {
        // From an end through the page's far side, in one walk.
        const bool fromBelow = start <= fromLast;
        const qint64 rows = fromBelow ? end : m_total - start;
        at = fromBelow ? -1 : m_total;
        if (reader.walkFromEnd(fromBelow, int(rows), passing(fromBelow, true)) != rows)
            return; // fewer rows than counted
    } else {
        // Inside the page: back to its start, then through it, keeping the rows on the way through
        // only (the way back passes the same rows).
        if (at > start && at < end - 1 && !walk(false, at - start, false))
            return;
        CachedRow here;
        readCurrent(reader, here);
        keep(reader.bookmark(), here.values);
        if (at <= start ? !walk(true, end - 1 - at, true) : !walk(false, at - start, true))
            return;
    }
    for (auto& [r, cached] : passed)
        m_cache.set(size_t(r), std::move(cached));
}

void TableModel::readCurrent(const db::Table& cursor, CachedRow& into) const
{
    auto& table = const_cast<db::Table&>(cursor);
    into.values.resize(m_fields.size());
    for (size_t i = 0; i < m_fields.size(); ++i)
        into.values[i] = table.field(int(i)).value();
}

// The row of the form's cursor, found by its values: first among the cached rows, then by
// reading the table from the top, a page and then a chunk a read (which fills the cache on the
// way); the reader's own row is the first when `readerOnFirst` says it was read there just now.
// -1 when not found.
int TableModel::locateCurrent(bool readerOnFirst)
{
    if (!m_table.isOpen() || !m_table.bookmark().isValid())
        return -1;
    if (isEditing())
        return m_editRow;
    CachedRow current;
    readCurrent(m_table, current);
    for (const auto& [first, last] : m_cache.runs()) {
        for (size_t r = first; r < last; ++r) {
            if (m_cache.find(r)->values == current.values)
                return int(r);
        }
    }
    db::Table& reader = *m_reader;
    qint64 r = -1;
    int found = -1;
    const auto visit = [&](const db::Bookmark& mark, const std::vector<QVariant>& values) {
        ++r;
        if (r < m_total && !m_cache.has(size_t(r)))
            m_cache.set(size_t(r), CachedRow{mark, values});
        if (found < 0 && values == current.values)
            found = int(r);
    };
    int read = 0;
    if (readerOnFirst && reader.bookmark().isValid()) {
        CachedRow first;
        readCurrent(reader, first);
        visit(reader.bookmark(), first.values);
        read = 1;
    } else {
        read = reader.walkFromEnd(true, kPage, visit);
    }
    while (found < 0 && read > 0 && r + 1 < m_total)
        read = reader.walk(true, kChunk, visit);
    return found;
}

void TableModel::setCurrent(int row)
{
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    emit currentRowChanged(row);
}

void TableModel::recount()
{
    m_total = m_reader->recordCount();
}

} // namespace ui
