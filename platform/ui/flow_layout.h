#pragma once

#include <QLayout>

#include <vector>

namespace ui {

// Lays its widgets out left to right and goes on in a further row when the next one would pass
// the right edge: a row of buttons wider than a small screen wraps instead of making its window
// wider than the screen or hiding buttons past an edge. Its size hint is every item in one row,
// its least width the widest item; the height follows the width it is given. Hidden widgets take
// no room, and the items of a row are centred on the row's height.
class FlowLayout final : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    // Puts `widget` at `index` (at the end when out of range).
    void insertWidget(int index, QWidget* widget);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect`, or only measures them when `place` is false; the height used.
    int arrange(const QRect& rect, bool place) const;

    std::vector<QLayoutItem*> m_items;
};

} // namespace ui
