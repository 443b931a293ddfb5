#pragma once

#include "models/common/plu_files.h"

#include <QModelIndexList>
#include <QString>

class QItemSelectionModel;
namespace db {
class Table;
}
namespace ui {
class TableModel;
}

namespace sharp {

// Shift-click ranges on a grid of items. A click without Shift makes the clicked item the
// anchor; a click with Shift selects the rows the grid shows between the anchor's row and the
// clicked one, whatever order the grid is sorted in. The anchor is kept by its code, so it
// survives the grid reading its rows again.
class GridRowRange
{
public:
    explicit GridRowRange(QString codeField);

    void Reset() { m_anchorCode = 0; }
    void Click(ui::TableModel& model, QItemSelectionModel& selection, int row, Qt::KeyboardModifiers modifiers);

private:
    QString m_codeField;
    double m_anchorCode = 0;
};

// "Print Barcodes" of a grid of items: writes the hand-off file `target` with the selected rows
// (in the grid's order), or every row of `table` in its index's order when none is selected,
// and starts the label program on it. A file that cannot be written or a program that does not
// start is told through the prompter.
void PrintBarcodes(ui::TableModel& model, const QModelIndexList& selectedRows, db::Table& table,
                   const QString& program, const QString& target, const BarcodeFields& fields);

} // namespace sharp
