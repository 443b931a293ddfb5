/*
 * Prints a keyboard at its real size and checks what reaches the page. printKeyboard() maps each
 * key from screen pixels to printer pixels and draws it on a print target. A RecordingPrintTarget
 * keeps the fills, outlines, texts and images with their page, so that the tests can compare exact
 * rectangles, and the last test writes a real PDF instead. The expected numbers follow from 600
 * dots per inch: 6 printer pixels to a unit of a hundredth of an inch, 1.5 units to a screen
 * pixel, and therefore 9 printer pixels to a screen pixel.
 */
#include "editing/keyboard_print.h"

#include "editing/keyboard_layout.h"
#include "tests/editing/key_pictures.h"
#include "tests/editing/recording_print_target.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using keyboard::KeyArea;
using keyboard::KeyboardLayout;
using keyboard::KeyboardPrintOptions;
using keyboard::KeyboardUnits;
using testsupport::RecordingPrintTarget;

constexpr quint32 kYellow = base::WinColor::clYellow;

// The 750's keyboard at 600 dots per inch: a cell of 46 x 39 screen pixels, gaps of 4 and 3
// units, a margin of 13 units: 6 printer pixels to the unit.
KeyboardUnits printUnits750()
{
    return KeyboardUnits::fromRegisterSizes(0.689, 0.578, 0.042, 0.030, 0.13, false);
}

TButtonProps face(KeyShape shape, const QString& title = QStringLiteral("Key"))
{
    TButtonProps props;
    props.BtnType = int(shape);
    props.FunctionIndex = 0;
    props.Title = title;
    props.Color = base::WinColor(kYellow);
    props.Font.size = 8;
    return props;
}

// Looks for an exact match, so a rectangle that is off by one pixel is not found.
bool contains(const std::vector<QRect>& rects, const QRect& rect)
{
    return std::find(rects.begin(), rects.end(), rect) != rects.end();
}

class KeyboardPrintTest : public ::testing::Test
{
protected:
    // Drawing text with Qt needs an application object. A failed assertion here keeps the test
    // body from running.
    void SetUp() override { ASSERT_NE(testsupport::ensureApplication(), nullptr); }
};

TEST_F(KeyboardPrintTest, PrintsSingleKeysAtTheirRealSizeAndPlace)
{
    KeyboardLayout layout(printUnits750(), {2, 2});
    ASSERT_TRUE(layout.createKey({0, 0, 0}, face(KeyShape::Single)));
    ASSERT_TRUE(layout.createKey({0, 1, 0}, face(KeyShape::Single)));
    ASSERT_TRUE(layout.createKey({0, 1, 1}, face(KeyShape::Single)));
    RecordingPrintTarget target(600);
    keyboard::printKeyboard(layout, {}, target);

    // QRect built from two points includes both of them, so the last pixel is one less than the
    // computed edge: 492 gives 491, and the bottom edge 39 x 9 + 78 = 429 gives 428.
    const std::vector<QRect> fills = target.fills(0);
    // Column 0: from the margin (78) to round(46 x 6 x 1.5) + 78 = 492.
    EXPECT_TRUE(contains(fills, QRect(QPoint(78, 78), QPoint(491, 428))));
    // Column 1 (left 47 on screen): round(47 x 9) + 78 + round(4 x 6) = 525.
    EXPECT_TRUE(contains(fills, QRect(QPoint(525, 78), QPoint(938, 428))));
    // Row 1 (top 40 on screen): round(40 x 9) + 78 + round(3 x 6) = 456.
    EXPECT_TRUE(contains(fills, QRect(QPoint(525, 456), QPoint(938, 806))));
    EXPECT_EQ(target.pages, 1);
    EXPECT_TRUE(target.ended);
    EXPECT_FALSE(target.aborted);
}

struct RectCase
{
    const char* name;
    KeyShape shape;
    int column;
    int row;
    bool grids;
    // Right and bottom are the edges just past the key, not the last pixel inside it.
    int left, top, right, bottom;
};

// Needs no application object, because it only computes rectangles and draws nothing.
class KeyPrintRectTest : public ::testing::TestWithParam<RectCase>
{
};

TEST_P(KeyPrintRectTest, MapsTheKeyToPrinterPixels)
{
    const RectCase& c = GetParam();
    KeyboardLayout layout(printUnits750(), {13, 12});
    ASSERT_TRUE(layout.createKey({0, c.column, c.row}, face(c.shape)));
    const QRect rect = keyboard::keyPrintRect(layout, layout.keys().front(), 6.0, 6.0, c.grids);
    EXPECT_EQ(rect.left(), c.left);
    EXPECT_EQ(rect.top(), c.top);
    // QRect::right() would give the last pixel inside, one less than the edge meant here.
    EXPECT_EQ(rect.left() + rect.width(), c.right);
    EXPECT_EQ(rect.top() + rect.height(), c.bottom);
}

// Multi-cell keys span the register's gaps (round(4 x 2/3) = 3 and round(3 x 2/3) = 2 screen
// units) rather than the screen's grid lines. Without grids a key reaches one screen unit
// further right and down.
INSTANTIATE_TEST_SUITE_P(
    Shapes, KeyPrintRectTest,
    ::testing::Values(RectCase{"Single", KeyShape::Single, 0, 0, true, 78, 78, 492, 429},
                      RectCase{"DualHorizontal", KeyShape::DualHorizontal, 0, 0, true, 78, 78, 942, 429},
                      RectCase{"DualVertical", KeyShape::DualVertical, 0, 0, true, 78, 78, 492, 807},
                      RectCase{"Quad", KeyShape::Quad, 1, 1, true, 525, 456, 1389, 1185},
                      RectCase{"TripleHorizontal", KeyShape::TripleHorizontal, 0, 0, true, 78, 78, 1392, 429},
                      RectCase{"SingleWithoutGrids", KeyShape::Single, 0, 0, false, 78, 78, 501, 438},
                      RectCase{"SecondColumnWithoutGrids", KeyShape::Single, 1, 0, false, 525, 78, 948, 438}),
    [](const auto& info) { return std::string(info.param.name); });

// The default options print with grids. The empty cell gets an outline of its own, so a single key
// on a 2 x 1 keyboard gives three outlines: the empty cell, the key and the frame.
TEST_F(KeyboardPrintTest, WithGridsFramesTheEmptyCellsAndTheKeyboardInBlack)
{
    KeyboardLayout layout(printUnits750(), {2, 1});
    ASSERT_TRUE(layout.createKey({0, 0, 0}, face(KeyShape::Single)));
    RecordingPrintTarget target(600);
    keyboard::printKeyboard(layout, {}, target);

    std::vector<QRect> black;
    for (const RecordingPrintTarget::Rect& outline : target.outlines(0)) {
        EXPECT_EQ(outline.pen, QColor(Qt::black));
        black.push_back(outline.rect);
    }
    // An outline is drawn just inside its edges. The empty cell (525 to 939), the key's
    // outline, and the keyboard's frame the margin around the cells (0 to 939 + 78).
    EXPECT_TRUE(contains(black, QRect(QPoint(525, 78), QPoint(937, 427))));
    EXPECT_TRUE(contains(black, QRect(QPoint(78, 78), QPoint(490, 427))));
    // The frame ends a margin after the last cell, at 939 + 78 = 1017 and 429 + 78 = 507. One
    // pixel goes for the inclusive corner and one for drawing inside the edge, which leaves 1015
    // and 505.
    EXPECT_TRUE(contains(black, QRect(QPoint(0, 0), QPoint(1015, 505))));
    EXPECT_EQ(black.size(), 3u);
}

TEST_F(KeyboardPrintTest, WithoutGridsPrintsOnlyTheKeysOutlinedInTheirColour)
{
    KeyboardLayout layout(printUnits750(), {2, 1});
    ASSERT_TRUE(layout.createKey({0, 0, 0}, face(KeyShape::Single)));
    RecordingPrintTarget target(600);
    KeyboardPrintOptions options;
    options.grids = false;
    keyboard::printKeyboard(layout, options, target);

    // Comparing the whole list also proves that the empty cell is not filled. The key is one
    // screen pixel larger than with grids: 47 x 9 + 78 = 501 and 40 x 9 + 78 = 438, less one for
    // the inclusive corner.
    EXPECT_EQ(target.fills(0), (std::vector<QRect>{QRect(QPoint(78, 78), QPoint(500, 437))}));
    // Without this check the loop below would pass when no outline was drawn at all.
    ASSERT_FALSE(target.outlines(0).empty());
    for (const RecordingPrintTarget::Rect& outline : target.outlines(0)) {
        EXPECT_EQ(outline.pen, base::WinColor(kYellow).toQColor());
        EXPECT_EQ(outline.rect, QRect(QPoint(78, 78), QPoint(499, 436)));
    }
}

// The two keys stand in different columns so that their rectangles tell the areas apart. The
// second area starts again at the margin of its own page instead of going on to the right of the
// main one.
TEST_F(KeyboardPrintTest, PrintsTheSecondAreaOnAPageOfItsOwn)
{
    KeyboardLayout layout(printUnits750(), {2, 1}, KeyArea{3, 2});
    ASSERT_TRUE(layout.createKey({0, 1, 0}, face(KeyShape::Single, QStringLiteral("Main"))));
    ASSERT_TRUE(layout.createKey({1, 0, 0}, face(KeyShape::Single, QStringLiteral("Second"))));
    RecordingPrintTarget target(600);
    keyboard::printKeyboard(layout, {}, target);

    EXPECT_EQ(target.pages, 2);
    EXPECT_EQ(target.fills(0), (std::vector<QRect>{QRect(QPoint(525, 78), QPoint(938, 428))}));
    EXPECT_EQ(target.fills(1), (std::vector<QRect>{QRect(QPoint(78, 78), QPoint(491, 428))}));
    for (const RecordingPrintTarget::Text& text : target.texts)
        EXPECT_EQ(text.page, text.text.contains(QStringLiteral("Main")) ? 0 : 1) << text.text.toStdString();
}

// The layout has no keys, and the orientation must reach the target all the same. Trying both
// values rules out a target that merely kept its default.
TEST_F(KeyboardPrintTest, TheChosenOrientationGoesToTheJob)
{
    KeyboardLayout layout(printUnits750(), {1, 1});
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        RecordingPrintTarget target(600);
        KeyboardPrintOptions options;
        options.orientation = orientation;
        keyboard::printKeyboard(layout, options, target);
        EXPECT_EQ(target.orientation, orientation);
    }
}

TEST_F(KeyboardPrintTest, PrintsCaptionsOfAnyLength)
{
    // Longer than a key's old 80-character buffer; it still fits the key, which clips the rest.
    const QString caption =
        QStringLiteral("Coffee with cream and sugar, large, to take away, with a lid and a "
                       "sleeve, and a second spoon");
    // Guards the test itself: a shorter caption would no longer pass the length this test is
    // about.
    ASSERT_GT(caption.size(), 80);
    KeyboardLayout layout(printUnits750(), {4, 2});
    ASSERT_TRUE(layout.createKey({0, 0, 0}, face(KeyShape::Quad, caption)));
    RecordingPrintTarget target(600);
    keyboard::printKeyboard(layout, {}, target);
    // The caption is wrapped to fit the key. simplified() reduces runs of white space to single
    // spaces, so the comparison does not depend on where the lines break.
    EXPECT_EQ(target.allText().simplified().toStdString(), caption.toStdString());
}

// The counterpart of the wrapped caption: a text that fits must arrive as one piece and not be
// split.
TEST_F(KeyboardPrintTest, ShortCaptionIsOneLine)
{
    KeyboardLayout layout(printUnits750(), {1, 1});
    ASSERT_TRUE(layout.createKey({0, 0, 0}, face(KeyShape::Single, QStringLiteral("Tea"))));
    RecordingPrintTarget target(600);
    keyboard::printKeyboard(layout, {}, target);
    ASSERT_EQ(target.texts.size(), 1u);
    EXPECT_EQ(target.texts.front().text, QStringLiteral("Tea"));
}

// Both keys have a picture, the second one with bytes that cannot be drawn. Each picture covers
// the same rectangle as the fill of a single key in its column, without regard to the 8 x 6
// proportions of the image.
TEST_F(KeyboardPrintTest, StretchesPicturesOverTheKey)
{
    KeyboardLayout layout(printUnits750(), {2, 1});
    TButtonProps pictured = face(KeyShape::Single, QStringLiteral("Hidden"));
    pictured.Picture = KeyPicture::fromBytes(keytest::bitmapBytes());
    ASSERT_TRUE(layout.createKey({0, 0, 0}, pictured));
    TButtonProps metafile = face(KeyShape::Single);
    metafile.Picture = KeyPicture::fromBytes(QByteArray(" EMF unreadable"));
    ASSERT_TRUE(layout.createKey({0, 1, 0}, metafile));
    RecordingPrintTarget target(600);
    keyboard::printKeyboard(layout, {}, target);

    ASSERT_EQ(target.images.size(), 2u);
    EXPECT_EQ(target.images[0].rect, QRect(QPoint(78, 78), QPoint(491, 428)));
    EXPECT_EQ(target.images[0].imageSize, QSize(8, 6));
    EXPECT_EQ(target.images[1].rect, QRect(QPoint(525, 78), QPoint(938, 428)));
    // The size of the substitute image is left open; it must only have some area, so that the key
    // does not print blank.
    EXPECT_FALSE(target.images[1].imageSize.isEmpty()) << "the placeholder";
    EXPECT_TRUE(target.texts.empty()) << "a key with a picture prints no caption";
}

// The PDF at 600 dots per inch: one page per area, in the chosen orientation.
TEST_F(KeyboardPrintTest, WritesAPdfWithAPagePerArea)
{
    // The folder and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("keyboard.pdf"));
    KeyboardLayout layout(printUnits750(), {13, 12}, KeyArea{4, 12});
    ASSERT_TRUE(layout.createKey({0, 0, 0}, face(KeyShape::Quad, QStringLiteral("Cash"))));
    // The last cell of the 4 x 12 second area, which puts something on the second page.
    ASSERT_TRUE(layout.createKey({1, 3, 11}, face(KeyShape::Single, QStringLiteral("Void"))));
    keyboard::PdfPrintTarget target(path, 600);
    keyboard::printKeyboard(layout, {}, target);

    // The target still exists here, so printKeyboard() must have finished the file before it
    // returned; waiting for the target's destructor would be too late.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // The [^s] leaves out the /Pages node, the root of the page tree, which would otherwise be
    // counted as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(pdf).count(page), 2);
    // Letter, landscape: 11 x 8.5 inches in points.
    static const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"));
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    // A point is 1/72 inch: 11 x 72 = 792 and 8.5 x 72 = 612. The wider side comes first because
    // the default orientation is landscape.
    EXPECT_NEAR(box.captured(1).toDouble(), 792, 1);
    EXPECT_NEAR(box.captured(2).toDouble(), 612, 1);
}

} // namespace
