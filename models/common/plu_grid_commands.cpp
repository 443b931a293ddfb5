/*
 * Extends the selection of an item grid on Shift-click, and writes items to a hand-off file before
 * starting the label program on it. Between clicks only an item code is kept, and the next
 * Shift-click looks it up again among the grid's rows. For printing, selected rows go from model
 * row to the table's current row to a line in the file, and the program starts once that file is
 * committed.
 */
#include "models/common/plu_grid_commands.h"

#include "platform/db/table.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QItemSelectionModel>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace sharp {

GridRowRange::GridRowRange(QString codeField) : m_codeField(std::move(codeField)) {}

void GridRowRange::Click(ui::TableModel& model, QItemSelectionModel& selection, int row,
                         Qt::KeyboardModifiers modifiers)
{
    const int codeColumn = model.column(m_codeField);
    const double clicked = model.index(row, codeColumn).data(Qt::EditRole).toDouble();
    if (!(modifiers & Qt::ShiftModifier) || !selection.hasSelection()) {
        m_anchorCode = clicked;
        return;
    }
    // The rows as the grid shows them: a range of codes would run to the end of a grid sorted
    // by name.
    model.fetchAll();
    // An anchor code found in no row leaves the anchor on the clicked row, so that row alone is
    // added.
    int anchor = row;
    for (int at = 0; at < model.rowCount(); ++at) {
        if (model.index(at, codeColumn).data(Qt::EditRole).toDouble() == m_anchorCode) {
            anchor = at;
            break;
        }
    }
    // Select without Clear adds the range to the rows already selected.
    for (int at = std::min(anchor, row); at <= std::max(anchor, row); ++at)
        selection.select(model.index(at, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_anchorCode = clicked;
}

void PrintBarcodes(ui::TableModel& model, const QModelIndexList& selectedRows, db::Table& table,
                   const QString& program, const QString& target, const BarcodeFields& fields)
{
    // QSaveFile leaves an earlier file at `target` untouched until commit() succeeds.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        ui::prompter().error(QStringLiteral("Cannot create file %1: %2").arg(target, file.errorString()));
        return;
    }
    if (selectedRows.isEmpty()) {
        // A separate reader, since the hand-off moves through its table and would take the grid's
        // `table` off its row.
        db::Table reader(model.database(), table.name());
        reader.open();
        reader.setIndexName(table.indexName());
        WriteBarcodeHandOff(reader, file, fields);
    } else {
        std::vector<int> rows;
        for (const QModelIndex& cell : selectedRows)
            rows.push_back(cell.row());
        // In the grid's order, whatever order they were selected in.
        std::sort(rows.begin(), rows.end());
        // BarcodeLine reads the current row of `table`, so `table` has to be the one setCurrentRow
        // moves.
        for (int row : rows) {
            model.setCurrentRow(row);
            file.write(BarcodeLine(table, fields));
        }
    }
    // commit() also fails after a failed write, which covers the unchecked writes above.
    if (!file.commit()) {
        ui::prompter().error(QStringLiteral("Cannot write file %1: %2").arg(target, file.errorString()));
        return;
    }
    if (!StartBarcodeProgram(program, target))
        ui::prompter().error(QStringLiteral("The barcode program %1 could not be started. The items are in %2.")
                                 .arg(program, target));
}

} // namespace sharp
