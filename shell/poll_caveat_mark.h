#pragma once

#include <QStyledItemDelegate>

// The mark of a poll whose figures its reader must be warned of (its "Misc Data 4", such as
// quantities left unscaled) in a list of polls: a warning sign before the cell's text, and the
// caveat as the cell's tip. Cells of polls without a caveat are drawn as any other.
class PollCaveatMark : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // `caveatColumn`: the model's column that holds each poll's caveat.
    PollCaveatMark(int caveatColumn, QObject* parent);

    // The caveat of the poll `index` stands in; empty for none.
    QString caveatAt(const QModelIndex& index) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int m_caveatColumn;
};
