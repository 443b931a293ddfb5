#include "platform/ui/table_grid.h"

#include "platform/db/errors.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QHeaderView>

namespace ui {

TableGrid::TableGrid(TableModel* model, QWidget* parent)
    : QTableView(parent)
    , m_model(model)
{
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(model, &TableModel::currentRowChanged, this, &TableGrid::handleCurrentRowChanged);
    if (model->currentRow() >= 0)
        handleCurrentRowChanged(model->currentRow());
}

void TableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_following || !current.isValid() || current.row() == m_model->currentRow())
        return;
    try {
        m_model->setCurrentRow(current.row());
    } catch (const db::Error& e) {
        prompter().error(e.text());
        // The row left could not be written: stay on it.
        handleCurrentRowChanged(m_model->currentRow());
    }
}

void TableGrid::handleCurrentRowChanged(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    m_following = true;
    setCurrentIndex(m_model->index(row, column));
    m_following = false;
}

void TableGrid::commitCellEditor()
{
    if (state() != EditingState)
        return;
    // The grid shows no widgets of its own in cells: the viewport's shown child is the editor.
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

} // namespace ui
