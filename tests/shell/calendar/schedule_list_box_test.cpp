/*
 * Renders the schedule list box into an image and checks its painting pixel by pixel, along with
 * its defaults and item height. A test changes properties on the shared list, calls render() and
 * probes points relative to itemRect(). The image has the size of the viewport, so both use the
 * same coordinates. Text is located by its first foreign pixel, which avoids depending on the
 * shape of the glyphs.
 */
#include "shell/calendar/schedule_list_box.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>

#include <gtest/gtest.h>

namespace {

using base::WinColor;
using calendar::ImageList;
using calendar::TBarStyle;
using calendar::TImagePos;
using calendar::TScheduleListBox;

constexpr quint32 kImageColor = 0xFF0000; // blue

// A list of three items, laid out and ready to render.
class ScheduleListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No focus, so no item becomes current on its own.
        m_list.setFocusPolicy(Qt::NoFocus);
        m_list.resize(240, 120);
        m_list.addItems({QStringLiteral("MORNING"), QStringLiteral("NOON"), QStringLiteral("NIGHT")});
        m_list.show();
    }

    // Lays the items out again first, so that a property changed since the last call is reflected
    // in the item rectangles as well as in the pixels. Callers should take rectangles after
    // rendering if the item height may have changed.
    QImage render()
    {
        m_list.doItemsLayout();
        QImage image(m_list.viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        m_list.viewport()->render(&image);
        return image;
    }

    QRect itemRect(int row) { return m_list.visualItemRect(m_list.item(row)); }

    // The first column inside the item, from the left, holding a pixel of neither the fill nor
    // `other`: where the text starts.
    int firstInkColumn(const QImage& image, int row, QColor fill, QColor other = {})
    {
        // The outermost pixel on every side is skipped, because a selected item has its frame
        // there.
        const QRect rect = itemRect(row);
        for (int x = rect.left() + 1; x < rect.right(); ++x) {
            for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
                const QColor pixel = image.pixelColor(x, y);
                // Left out, `other` is an invalid colour that equals no pixel, so only the fill is
                // ignored.
                if (pixel != fill && pixel != other)
                    return x - rect.left();
            }
        }
        // No ink at all. Callers check for this before calculating with the result.
        return -1;
    }

    // A single solid colour, so any pixel of it in the rendering must come from an image.
    static QPixmap square(int size)
    {
        QPixmap image(size, size);
        image.fill(WinColor(kImageColor).toQColor());
        return image;
    }

    TScheduleListBox m_list;
};

TEST_F(ScheduleListBoxTest, StartsWithItsDefaults)
{
    // A list of its own, since the fixture's has already been changed in SetUp.
    TScheduleListBox list;
    EXPECT_EQ(list.Color(), WinColor(0xD6E9D7));
    EXPECT_EQ(list.BarColor(), WinColor(0xD6E9D7));
    EXPECT_EQ(list.OddColor(), WinColor(0xD1D1D1));
    EXPECT_EQ(list.EvenColor(), WinColor(0xE1E1E1));
    EXPECT_EQ(list.BarStyle(), TBarStyle::tbsLowered);
    EXPECT_EQ(list.ImagePos(), TImagePos::ipLeft);
    EXPECT_TRUE(list.Alignment() == Qt::AlignLeft);
    EXPECT_EQ(list.Offset(), 3);
    EXPECT_FALSE(list.OddEvenColors());
    EXPECT_EQ(list.Images(), nullptr);
    EXPECT_EQ(list.ItemHeight(), 20);
    EXPECT_EQ(list.BarFont().family(), list.font().family());
    EXPECT_EQ(list.BarFont().pointSize(), 8);
    EXPECT_EQ(list.BarFontColor(), WinColor(WinColor::clRed));
}

TEST_F(ScheduleListBoxTest, UnselectedItemsTakeTheListColourUnlessOddEvenIsOn)
{
    m_list.setOddColor(WinColor(WinColor::clYellow));
    m_list.setEvenColor(WinColor(WinColor::clAqua));
    QImage image = render();
    // Rows 0 and 1 cover both parities. Rows count from 0, so the first item takes the even colour
    // and the second the odd one.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(image.pixelColor(itemRect(row).topLeft() + QPoint(1, 1)), WinColor(0xD6E9D7).toQColor()) << row;

    m_list.setOddEvenColors(true);
    image = render();
    EXPECT_EQ(image.pixelColor(itemRect(0).topLeft() + QPoint(1, 1)), WinColor(WinColor::clAqua).toQColor());
    EXPECT_EQ(image.pixelColor(itemRect(1).topLeft() + QPoint(1, 1)), WinColor(WinColor::clYellow).toQColor());
}

TEST_F(ScheduleListBoxTest, TheSelectedItemHasItsBarAndFrame)
{
    m_list.setBarColor(WinColor(WinColor::clLime));
    m_list.setCurrentRow(1);
    const QRect rect = itemRect(1);
    // These are system colours, so they are looked up in the list's own palette, the one it paints
    // with.
    const QColor highlight = WinColor(WinColor::clBtnHighlight).toQColor(m_list.palette());
    const QColor shadow = WinColor(WinColor::clBtnShadow).toQColor(m_list.palette());
    const QColor bar = WinColor(WinColor::clLime).toQColor();

    struct Case
    {
        TBarStyle style;
        QColor topLeft;
        QColor bottomRight;
    };
    // The colours are listed as top and left edge, then bottom and right edge. With tbsColor the
    // edges have the bar's own colour, so no frame can be seen.
    for (const Case& c : {Case{TBarStyle::tbsLowered, highlight, shadow}, Case{TBarStyle::tbsRaised, shadow, highlight},
                          Case{TBarStyle::tbsColor, bar, bar}}) {
        m_list.setBarStyle(c.style);
        const QImage image = render();
        // Palette colours may carry more precision than the image keeps: compare as 8-bit RGB.
        EXPECT_EQ(image.pixel(rect.left() + 4, rect.top()), c.topLeft.rgb()) << int(c.style);
        EXPECT_EQ(image.pixel(rect.left(), rect.top() + 4), c.topLeft.rgb()) << int(c.style);
        EXPECT_EQ(image.pixel(rect.left() + 4, rect.bottom()), c.bottomRight.rgb()) << int(c.style);
        EXPECT_EQ(image.pixel(rect.right(), rect.top() + 4), c.bottomRight.rgb()) << int(c.style);
        // One pixel further in the frame has ended and the bar begins.
        EXPECT_EQ(image.pixelColor(rect.left() + 1, rect.top() + 1), bar) << int(c.style);
    }
}

TEST_F(ScheduleListBoxTest, ImagesWithoutAHandlerDrawNoneButKeepTheirMargins)
{
    ImageList images;
    images.setImages({square(12)});
    // Differs from the default of 3, so that the text margin with images can be told apart from
    // Offset.
    m_list.setOffset(10);
    const QColor fill = WinColor(0xD6E9D7).toQColor();

    // Without images left-aligned text starts Offset pixels inside the one-pixel margin.
    const int plain = firstInkColumn(render(), 0, fill);
    m_list.setImages(&images);
    const QImage withImages = render();
    const int margined = firstInkColumn(withImages, 0, fill);
    ASSERT_GE(plain, 0);
    ASSERT_GE(margined, 0);
    // The first glyph is the same both times, so its own side bearing cancels out. What remains is
    // the change of margin, from Offset (10) to a fixed 3.
    EXPECT_EQ(plain - margined, 10 - 3);
    // Scans the full width through the middle of the row, where an image of 12 pixels would have
    // to show.
    for (int x = 0; x < withImages.width(); ++x)
        ASSERT_NE(withImages.pixelColor(x, itemRect(0).center().y()), WinColor(kImageColor).toQColor()) << x;

    // With a handler the image stands Offset pixels in, and the text moves past it.
    m_list.setOnGetImageIndex([](TScheduleListBox*, int, int& idx) { idx = 0; });
    const QImage drawn = render();
    const QRect rect = itemRect(0);
    EXPECT_EQ(drawn.pixelColor(rect.left() + 10, rect.center().y()), WinColor(kImageColor).toQColor());
    // The pixel just before must not be blue, which pins the image's edge to exactly 10 and not
    // merely somewhere near it.
    EXPECT_NE(drawn.pixelColor(rect.left() + 9, rect.center().y()), WinColor(kImageColor).toQColor());
    // Offset 10, image width 12 and margin 3 put the text at column 25 or later. The image colour
    // is ignored so that the image is not taken for text.
    EXPECT_GE(firstInkColumn(drawn, 0, fill, WinColor(kImageColor).toQColor()), 10 + 12 + 3);

    m_list.setImagePos(TImagePos::ipRight);
    const QImage right = render();
    // QRect::right() is the last column inside the rectangle, so this mirrors the left case
    // exactly.
    EXPECT_EQ(right.pixelColor(rect.right() - 10, rect.center().y()), WinColor(kImageColor).toQColor());
    EXPECT_NE(right.pixelColor(rect.right() - 9, rect.center().y()), WinColor(kImageColor).toQColor());
}

TEST_F(ScheduleListBoxTest, ItemHeightFollowsFontsAndImages)
{
    const int start = m_list.ItemHeight();
    QFont large = m_list.BarFont();
    large.setPointSize(40);
    m_list.setBarFont(large);
    // Only the bar font has grown, yet all items become taller: the height has to fit an item once
    // it is selected.
    EXPECT_GT(m_list.ItemHeight(), start);
    m_list.doItemsLayout();
    // The height must reach the laid out rows and not just the property.
    for (int row = 0; row < m_list.count(); ++row)
        EXPECT_EQ(itemRect(row).height(), m_list.ItemHeight()) << row;

    QFont small = large;
    small.setPointSize(8);
    m_list.setBarFont(small);
    // Measured without images, as the height to return to once they are taken away.
    const int textOnly = m_list.ItemHeight();
    ImageList images;
    images.setImages({square(64)});
    m_list.setImages(&images);
    // The image is now taller than the text and decides the height: 64 plus 5 makes 69.
    EXPECT_EQ(m_list.ItemHeight(), 64 + 5);
    // The list is not handed over again: changing the images it already uses must raise the height
    // to 85 by itself.
    images.setImages({square(80)});
    EXPECT_EQ(m_list.ItemHeight(), 80 + 5);
    m_list.setImages(nullptr);
    EXPECT_EQ(m_list.ItemHeight(), textOnly);
}

TEST_F(ScheduleListBoxTest, AnOwnDrawHandlerDrawsInstead)
{
    // Fills the whole item, so any default painting done afterwards could show up on top of it.
    m_list.setOnDrawItem([](TScheduleListBox*, QPainter* painter, const QStyleOptionViewItem& option, int) {
        painter->fillRect(option.rect, Qt::black);
    });
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(itemRect(2).center()), QColor(Qt::black));
}

} // namespace
