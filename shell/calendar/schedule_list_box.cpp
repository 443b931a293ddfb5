/*
 * Paints the rows of a list widget with its own selection bar, alternating row colours and
 * optional images. A delegate sends both painting and row height back to the list box, so the
 * setters need only store a value and ask for a repaint. Fonts and images also feed one shared row
 * height, which is recalculated when they change and forces a new layout only if the result
 * differs.
 */
#include "shell/calendar/schedule_list_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>

#include <algorithm>

namespace calendar {

namespace {

// An accented capital and a descender: the tallest a line of item text gets.
const QString kSample = QStringLiteral("\u00C1g");
// Room below the text so items do not touch.
constexpr int kItemPadding = 5;
// Gap between an image and the text.
constexpr int kImageGap = 3;

int sampleHeight(const QFont& font)
{
    return QFontMetrics(font).size(Qt::TextSingleLine, kSample).height();
}

// Keeps the width Qt computes but takes the height from the list box, so text, bar font and images
// all fit the same row.
class ScheduleItemDelegate final : public QStyledItemDelegate
{
public:
    explicit ScheduleItemDelegate(TScheduleListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_list->drawItem(painter, option, index.row());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_list->ItemHeight());
    }

private:
    TScheduleListBox* m_list;
};

} // namespace

ImageList::ImageList(QObject* parent) : QObject(parent) {}

void ImageList::setImages(const QList<QPixmap>& images)
{
    m_images = images;
    emit changed();
}

// Gives the tallest image, or 0 for an empty list, which then has no effect on the row height.
int ImageList::height() const
{
    int result = 0;
    for (const QPixmap& image : m_images)
        result = std::max(result, image.height());
    return result;
}

TScheduleListBox::TScheduleListBox(QWidget* parent) : QListWidget(parent)
{
    m_barFont = font();
    m_barFont.setPointSize(8);
    // Lets the view measure one row and reuse the result, which holds because the delegate gives
    // every row the same height.
    setUniformItemSizes(true);
    setItemDelegate(new ScheduleItemDelegate(this));
    // The palette base colours the area below the last row, which the delegate never paints, so it
    // has to match the row colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, m_color.toQColor());
    setPalette(colours);
}

void TScheduleListBox::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    repaintAll();
}

void TScheduleListBox::setBarColor(base::WinColor color)
{
    if (color == m_barColor)
        return;
    m_barColor = color;
    repaintSelected();
}

void TScheduleListBox::setBarFont(const QFont& font)
{
    if (font == m_barFont)
        return;
    m_barFont = font;
    // The bar font counts towards the height of all rows, so the layout is brought up to date
    // before the selected row is redrawn.
    updateItemHeight();
    repaintSelected();
}

void TScheduleListBox::setBarFontColor(base::WinColor color)
{
    if (color == m_barFontColor)
        return;
    m_barFontColor = color;
    repaintSelected();
}

void TScheduleListBox::setBarStyle(TBarStyle style)
{
    if (style == m_barStyle)
        return;
    m_barStyle = style;
    repaintSelected();
}

void TScheduleListBox::setOddEvenColors(bool on)
{
    if (on == m_oddEvenColors)
        return;
    m_oddEvenColors = on;
    repaintAll();
}

void TScheduleListBox::setOddColor(base::WinColor color)
{
    if (color == m_oddColor)
        return;
    m_oddColor = color;
    repaintAll();
}

void TScheduleListBox::setEvenColor(base::WinColor color)
{
    if (color == m_evenColor)
        return;
    m_evenColor = color;
    repaintAll();
}

void TScheduleListBox::setImages(ImageList* images)
{
    if (images == m_images.data())
        return;
    // Without this the former image list would go on triggering height updates and repaints here
    // after being replaced.
    if (!m_images.isNull())
        disconnect(m_images.data(), nullptr, this, nullptr);
    m_images = images;
    if (images != nullptr) {
        connect(images, &ImageList::changed, this, [this] {
            updateItemHeight();
            repaintAll();
        });
        // A removed image list is forgotten (the pointer clears itself); the height follows.
        connect(images, &QObject::destroyed, this, [this] {
            updateItemHeight();
            repaintAll();
        });
    }
    updateItemHeight();
    repaintAll();
}

void TScheduleListBox::setImagePos(TImagePos pos)
{
    if (pos == m_imagePos)
        return;
    m_imagePos = pos;
    // The side makes no visible difference while there is no image list.
    if (!m_images.isNull())
        repaintAll();
}

void TScheduleListBox::setOffset(quint8 offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    repaintAll();
}

void TScheduleListBox::setColor(base::WinColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color.toQColor());
    setPalette(colours);
    repaintAll();
}

void TScheduleListBox::setOnDrawItem(TDrawItemEvent handler)
{
    m_onDrawItem = std::move(handler);
    repaintAll();
}

void TScheduleListBox::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateItemHeight();
}

// Redraws just the one selected row where possible. With several selected, the whole viewport is
// updated instead of collecting their rectangles.
void TScheduleListBox::repaintSelected()
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    if (chosen.isEmpty())
        return;
    if (chosen.size() > 1) {
        repaintAll();
        return;
    }
    viewport()->update(visualItemRect(chosen.front()));
}

void TScheduleListBox::repaintAll()
{
    viewport()->update();
}

// The row must hold the tallest of the normal font, the bar font and the images, plus padding.
// With heights of 13, 11 and 16 the row becomes 16 + 5 = 21.
void TScheduleListBox::updateItemHeight()
{
    int height = sampleHeight(font());
    if (!m_images.isNull())
        height = std::max(height, m_images->height());
    height = std::max(height, sampleHeight(m_barFont)) + kItemPadding;
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    // The view caches row positions, so a changed height shows only after the items are laid out
    // again.
    doItemsLayout();
}

// Paints one row in layers: background, bar edges, image, text, focus frame. The text rectangle
// starts as the full row and shrinks as edges, image and gaps take their share. A custom draw
// handler replaces all of this, background included.
void TScheduleListBox::drawItem(QPainter* painter, const QStyleOptionViewItem& option, int itemIndex)
{
    if (m_onDrawItem) {
        m_onDrawItem(this, painter, option, itemIndex);
        return;
    }
    // Stays -1, meaning no image, unless the handler supplies an index; the range check further
    // down also drops an index beyond the list.
    int imageIndex = -1;
    if (!m_images.isNull() && m_onGetImageIndex)
        m_onGetImageIndex(this, itemIndex, imageIndex);

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    const QRect full = option.rect;
    QRect text = full;

    painter->save();
    base::WinColor fill = m_color;
    // Selection wins over the alternating colours. Rows count from 0, so the first one gets the
    // even colour.
    if (selected)
        fill = m_barColor;
    else if (m_oddEvenColors)
        fill = itemIndex % 2 != 0 ? m_oddColor : m_evenColor;
    painter->fillRect(full, fill.toQColor(palette()));

    if (selected) {
        const QColor highlight = base::WinColor(base::WinColor::clBtnHighlight).toQColor(palette());
        const QColor shadow = base::WinColor(base::WinColor::clBtnShadow).toQColor(palette());
        QColor topLeft = highlight;
        QColor bottomRight = shadow;
        if (m_barStyle == TBarStyle::tbsRaised)
            std::swap(topLeft, bottomRight);
        // The flat style draws the edges in the bar colour itself, so they vanish into the fill.
        if (m_barStyle == TBarStyle::tbsColor)
            topLeft = bottomRight = m_barColor.toQColor(palette());
        painter->setPen(topLeft);
        painter->drawLine(full.topLeft(), full.topRight());
        painter->drawLine(full.topLeft(), full.bottomLeft());
        painter->setPen(bottomRight);
        painter->drawLine(full.bottomLeft(), full.bottomRight());
        painter->drawLine(full.topRight(), full.bottomRight());
    } else {
        text.adjust(1, 1, -1, -1);
    }

    const bool alignedLeft = m_alignment.testFlag(Qt::AlignLeft);
    const bool alignedRight = m_alignment.testFlag(Qt::AlignRight);
    if (!m_images.isNull()) {
        const QList<QPixmap>& images = m_images->images();
        if (imageIndex >= 0 && imageIndex < images.size()) {
            const QPixmap& image = images.at(imageIndex);
            // Centres the image vertically: a 16 pixel image in a 21 pixel row starts 2 pixels
            // down.
            const int top = full.top() + (full.height() - image.height()) / 2;
            // Space the image takes from the text. Offset 2 and width 16 give 2 + 16 + 3 = 21.
            const int shift = m_offset + image.width() + kImageGap;
            if (m_imagePos == TImagePos::ipLeft) {
                painter->drawPixmap(full.left() + m_offset, top, image);
                text.setLeft(text.left() + shift);
            } else {
                // QRect::right() is the last pixel inside the rectangle, hence the + 1. In a row
                // covering 0 to 99, offset 2 and width 16 put the image at 82 to 97, leaving 2
                // pixels free.
                painter->drawPixmap(full.right() + 1 - m_offset - image.width(), top, image);
                text.setRight(text.right() - shift);
            }
        }
        // These margins apply whenever an image list is set, even for a row without an image. The
        // offset replaces the gap only on the side the text is aligned to, and only if images sit
        // on the opposite side.
        const bool imageRight = m_imagePos == TImagePos::ipRight;
        text.setLeft(text.left() + (alignedLeft && imageRight ? m_offset : kImageGap));
        text.setRight(text.right() - (alignedRight && !imageRight ? m_offset : kImageGap));
    } else if (alignedLeft) {
        text.setLeft(text.left() + m_offset);
    } else if (alignedRight) {
        text.setRight(text.right() - (m_offset + 1));
    } else {
        text.setRight(text.right() - 1);
    }
    text.setBottom(text.bottom() - 1);

    if (selected || focused) {
        painter->setFont(m_barFont);
        painter->setPen(m_barFontColor.toQColor(palette()));
    } else {
        painter->setFont(font());
        painter->setPen(palette().color(QPalette::Text));
    }
    // Left is tested before right, and anything else is centred.
    const Qt::Alignment horizontal = alignedLeft ? Qt::AlignLeft : alignedRight ? Qt::AlignRight : Qt::AlignHCenter;
    const int flags = int(horizontal.toInt()) | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->drawText(text, flags, model()->index(itemIndex, 0).data().toString());

    if (selected && focused) {
        // The frame goes on last, over the full row, so neither fill nor text covers it. It is
        // given the fill colour as its background.
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = full;
        focus.backgroundColor = fill.toQColor(palette());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
    painter->restore();
}

} // namespace calendar
