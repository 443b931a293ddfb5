/*
 * Marks a list cell with a warning icon when its row has text in the caveat column, and shows that
 * text as a tooltip. Painting and tooltip both ask caveatAt, so they agree on which polls are
 * marked.
 */
#include "shell/poll_caveat_mark.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

PollCaveatMark::PollCaveatMark(int caveatColumn, QObject* parent)
    : QStyledItemDelegate(parent), m_caveatColumn(caveatColumn)
{
}

QString PollCaveatMark::caveatAt(const QModelIndex& index) const
{
    // A column outside the model gives an invalid index with empty data, which counts as no
    // caveat, as does blank text.
    return index.siblingAtColumn(m_caveatColumn).data(Qt::DisplayRole).toString().trimmed();
}

void PollCaveatMark::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // Comes first because it fills the option from the model and could otherwise overwrite the
    // icon.
    QStyledItemDelegate::initStyleOption(option, index);
    if (caveatAt(index).isEmpty())
        return;
    const QStyle* style = option->widget != nullptr ? option->widget->style() : QApplication::style();
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, option->widget);
    const int side = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, option->widget);
    option->decorationSize = QSize(side, side);
}

bool PollCaveatMark::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    const QString caveat = caveatAt(index);
    if (event != nullptr && event->type() == QEvent::ToolTip && !caveat.isEmpty()) {
        QToolTip::showText(event->globalPos(), caveat, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
