/*
 * Arranges layout items in wrapping rows, where the height needed depends on the width given. One
 * routine, arrange(), does both the measuring for heightForWidth() and the placing for
 * setGeometry(), so the height reported and the rows drawn follow the same breaks. The layout owns
 * the items in m_items; each change to that list calls invalidate() so that cached sizes are
 * worked out again.
 */
#include "platform/ui/flow_layout.h"

#include <QWidget>
#include <QLayoutItem>

#include <algorithm>

namespace ui {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

FlowLayout::~FlowLayout()
{
    // takeAt() gives nullptr once the list is empty, which ends the loop. Deleting a QWidgetItem
    // leaves its widget alive, as that belongs to its parent widget.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::insertWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    auto* item = new QWidgetItem(widget);
    // An index equal to the size is valid and appends; a negative or larger one is turned into
    // that.
    if (index < 0 || index > int(m_items.size()))
        index = int(m_items.size());
    m_items.insert(m_items.begin() + index, item);
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)] : nullptr;
}

// The caller owns the item returned. An index out of range gives nullptr and changes nothing.
QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= int(m_items.size()))
        return nullptr;
    QLayoutItem* item = m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize least;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            least = least.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return least + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    const QMargins margins = contentsMargins();
    return QSize(width + std::max(shown - 1, 0) * std::max(spacing(), 0) + margins.left() + margins.right(),
                 height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    int y = area.y();
    std::vector<QLayoutItem*> row;
    int rowWidth = 0;
    int rowHeight = 0;
    // Rows are placed only when complete, because centring an item needs the height of the tallest
    // one: in a row 30 high, an item 20 high sits 5 down.
    const auto endRow = [&] {
        if (row.empty())
            return;
        if (place) {
            int x = area.x();
            for (QLayoutItem* item : row) {
                // An item wider than the area is cut to the area's width.
                const QSize size(std::min(item->sizeHint().width(), area.width()), item->sizeHint().height());
                item->setGeometry(QRect(QPoint(x, y + (rowHeight - size.height()) / 2), size));
                x += size.width() + gap;
            }
        }
        y += rowHeight + gap;
        row.clear();
        rowWidth = 0;
        rowHeight = 0;
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // With an area of 100 and a gap of 6, items of 40 and 40 take 86; a third of 30 would need
        // 122, so it starts a new row.
        if (!row.empty() && rowWidth + gap + size.width() > area.width())
            endRow();
        rowWidth += (row.empty() ? 0 : gap) + size.width();
        rowHeight = std::max(rowHeight, size.height());
        row.push_back(item);
    }
    endRow();
    // With nothing visible, y has not moved and the difference is minus the gap; the lower bound
    // of 0 then leaves just the margins.
    const QMargins margins = contentsMargins();
    // The gap after the last row is not used.
    return std::max(y - gap - area.y(), 0) + margins.top() + margins.bottom();
}

} // namespace ui
