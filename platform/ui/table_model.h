#pragma once

#include "platform/db/table.h"
#include "platform/ui/row_cache.h"

#include <QAbstractTableModel>
#include <QVariantList>

#include <memory>
#include <vector>

namespace db {
class Database;
}

namespace ui {

// A grid's view of one open db::Table, a column per field of its definition and a row per row
// of the table in the order of its current index (within its range).
//
// The table passed in is the cursor the rest of the form works with: its current row is the
// model's current row, edits go through its edit buffer and its post. Views are shown rows a
// chunk at a time as they scroll (canFetchMore / fetchMore); the rows they ask for are read
// through a second cursor of the model's own, a page at a time, into a sparse cache, so reading
// never moves the form's cursor off a row being edited. Change the index or range through the
// model, so both cursors follow.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kChunk = 256;
    // Rows read from the table at once: a screen of the grid, tall or not. Views are shown rows
    // a chunk at a time, but ask only for the ones they draw; a whole chunk read at every jump
    // would cost several screens.
    static constexpr int kPage = 48;

    // `table` must be open and outlive the model.
    TableModel(db::Database& database, db::Table& table, QObject* parent = nullptr);
    ~TableModel() override;

    db::Table& table() const { return m_table; }
    db::Database& database() const { return m_database; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Puts the row into the cursor's edit buffer (leaving another row's pending edit first, as
    // moving off a row does: see leaveRow). A value the field cannot take, or a failed implicit
    // post, is reported through the Prompter and refused. Nothing is written until post().
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Whether setData refused a value since the last call (a form's submit goes through Qt's
    // mapper, which does not pass the answer on).
    bool takeRefusal();
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Columns that views show but do not edit (the form writes them itself).
    void setColumnReadOnly(int column, bool readOnly);
    bool isColumnReadOnly(int column) const;

    // The table's column of a field, by name without regard to case; -1 when absent.
    int column(const QString& fieldName) const;

    // Shows every row at once without reading them (a jump to the last row needs its place).
    void fetchAll();
    // The number of rows the table holds within its range, shown or not yet.
    qint64 totalRows() const { return m_total; }

    // The row of the form's cursor; -1 on an empty table.
    int currentRow() const { return m_currentRow; }
    // Moves the form's cursor to `row` (a pending edit of another row is left first, as the
    // cursor does it: see leaveRow; db::Error from its post is thrown and the cursor stays).
    void setCurrentRow(int row);

    bool isEditing() const;
    // Puts the current row into the edit buffer, as a form does when it opens on it; nothing
    // while a row is pending already. A table without rows gets a new row instead (appendRow),
    // as the table's cursor does, so what is typed has a row to go to.
    void edit();
    // Writes the pending edit or new row inside a transaction; an edit that changed nothing is
    // dropped unwritten. Throws db::Error (the row then
    // stays pending, unchanged); afterwards the posted row is current at its place in the order.
    void post();
    // Ends the pending row as moving off it does: written when it holds a change (post), dropped
    // when it holds none, so a new row nobody filled in is never stored. Throws db::Error as
    // post() does.
    void leaveRow();
    // Drops the pending edit or new row.
    void cancel();
    // Starts a new row, shown as the last row until posted (a pending row is left first).
    void appendRow();
    // Deletes the row (a pending new row is just dropped). Throws db::Error.
    void deleteRow(int row);

    // Moves the form's cursor to the first row, in index order, whose fields match (see
    // db::Table::locate); false, and nothing moves, when none does. Throws db::Error.
    bool locate(const QStringList& fields, const QVariantList& values, db::LocateOptions options = {});

    // The index and range of both cursors; the rows are read again.
    void setIndexName(const QString& name);
    void setRange(const QVariantList& from, const QVariantList& to);
    void cancelRange();
    // Reads everything again (after the table was changed behind the model's back).
    void reload();

signals:
    void currentRowChanged(int row);
    // After a successful post or a cancel, so that a view can tell the buttons to follow.
    void editingChanged(bool editing);

private:
    struct CachedRow
    {
        db::Bookmark mark;
        std::vector<QVariant> values;
    };

    const CachedRow* rowAt(int row) const;
    void load(int row) const;
    void readCurrent(const db::Table& cursor, CachedRow& into) const;
    int locateCurrent(bool readerOnFirst = false);
    void setCurrent(int row);
    void recount();
    void revealTo(int row);

    db::Database& m_database;
    db::Table& m_table;
    std::unique_ptr<db::Table> m_reader;
    mutable RowCache<CachedRow> m_cache;
    std::vector<db::FieldDef> m_fields;
    qint64 m_total = 0;
    int m_shown = 0;       // rows revealed to views so far
    int m_currentRow = -1;
    int m_editRow = -1;    // the row in the edit buffer, -1 when none
    bool m_pendingInsert = false;
    CachedRow m_newRow;    // the pending new row, shown last
    bool m_refused = false;
    std::vector<bool> m_readOnly; // by column
    bool m_fetching = false;
    int m_rowBeforeInsert = -1;
};

} // namespace ui
