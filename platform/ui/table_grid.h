#pragma once

#include <QHash>
#include <QString>
#include <QTableView>

namespace ui {

class TableModel;

// A grid on a TableModel whose current cell follows the model's current row both ways: moving
// in the grid moves the form's cursor (posting a pending edit of the row left, which, refused,
// keeps the grid on that row) and a navigator's move shows in the grid.
class TableGrid final : public QTableView
{
    Q_OBJECT

public:
    explicit TableGrid(TableModel* model, QWidget* parent = nullptr);

    TableModel* tableModel() const { return m_model; }
    // Whether a cell editor is open.
    bool isEditingCell() const { return state() == EditingState; }
    // Hands the open cell editor's text to the model and closes the editor (a form closing
    // keeps what was typed, as moving off the cell does).
    void commitCellEditor();
    // Widens every shown column narrower than its title to the title ("Machine Number" is wider
    // than a column starts); wider columns keep their width.
    void fitColumnsToTitles();
    // Widens every shown column to what it must show whole: its title, the cells of the rows in
    // view, and, by column, the longest text its field takes where that is known (a code of
    // thirteen digits shows whole in a row typed later too). Wider columns keep their width.
    void fitColumnsToContents(const QHash<int, QString>& longest = {});
    // The first column shown, counted as the user sees the columns (a form may hide and move
    // them); -1 when none is shown.
    int firstShownColumn() const;
    // Takes the keys in the current row's first shown column (the first row when the form's
    // cursor stands on none), as a table window opens: Down, Right and typing act on that cell.
    void takeKeysAtRowStart();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void handleCurrentRowChanged(int row);
    // The width a cell needs to show `text` whole.
    int cellWidth(const QString& text) const;

    TableModel* m_model;
    bool m_following = false;
};

} // namespace ui
