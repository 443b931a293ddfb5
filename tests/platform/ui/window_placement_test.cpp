/*
 * Places real widgets with the ui functions and reads back the geometry they end up with. The
 * fixture starts the application and reads the available area before each test. Positions are
 * given relative to that area, so the checks hold wherever its top left corner lies. The geometry
 * is read only once the window is shown, since some placement takes effect at the show.
 */
#include "platform/ui/window_placement.h"

#include "tests/support/qt_application.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowPlacement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Screens and widgets need a running application, so it comes before the area is read.
        testsupport::ensureApplication();
        area = ui::availableArea();
        // A fatal failure here skips the test body, which could prove nothing against an empty
        // area.
        ASSERT_FALSE(area.isEmpty());
    }

    // A shown window at `rect`, relative to the area's top left corner.
    void showAt(QWidget& window, const QRect& rect) const
    {
        window.setGeometry(rect.translated(area.topLeft()));
        window.show();
    }

    QRect area;
};

TEST_F(WindowPlacement, AWindowLargerThanTheScreenShrinksAndIsCentredOnIt)
{
    QWidget window;
    window.resize(area.width() + 200, area.height() + 300);
    window.move(area.topLeft());
    ui::centreOnFirstShow(window);
    window.show();
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    EXPECT_LE(window.width(), area.width());
    EXPECT_LE(window.height(), area.height());
    // QRect::center() rounds to whole pixels, so sizes of different parity can put the centres one
    // pixel apart on each axis, two in all.
    EXPECT_LE((window.frameGeometry().center() - area.center()).manhattanLength(), 2);
}

TEST_F(WindowPlacement, AWindowIsCentredOnItsParent)
{
    QWidget parent;
    showAt(parent, QRect(40, 30, 300, 200));
    QWidget window(&parent, Qt::Window);
    window.resize(200, 100);
    ui::centreOnParent(window, &parent);
    window.show();
    EXPECT_EQ(window.frameGeometry().center(), parent.frameGeometry().center());
    EXPECT_EQ(window.size(), QSize(200, 100));
}

TEST_F(WindowPlacement, CentringNearTheEdgeStopsAtTheEdge)
{
    QWidget parent;
    // Centred on this corner, the 300 by 200 window would reach 100 pixels past the right edge and
    // 60 past the bottom.
    showAt(parent, QRect(area.width() - 100, area.height() - 80, 100, 80));
    QWidget window(&parent, Qt::Window);
    window.resize(300, 200);
    ui::centreOnParent(window, &parent);
    window.show();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(area.contains(frame));
    EXPECT_EQ(frame.right(), area.right());
    EXPECT_EQ(frame.bottom(), area.bottom());
}

TEST_F(WindowPlacement, KeepInsideMovesTheLeastThatBringsTheWindowIn)
{
    QWidget window;
    window.resize(200, 100);
    // Only x is outside, by 50 pixels, so only x may change; the 20 pixels from the top must stay.
    window.move(area.left() - 50, area.top() + 20);
    window.show();
    ui::keepInside(window, area);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(area.left(), area.top() + 20));
    EXPECT_EQ(window.size(), QSize(200, 100));
}

TEST_F(WindowPlacement, OnlyTheFirstShowPlacesTheWindow)
{
    QWidget parent;
    showAt(parent, QRect(40, 30, 300, 200));
    QWidget window(&parent, Qt::Window);
    window.resize(area.width() + 100, 120);
    ui::centreOnFirstShow(window);
    window.show();
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    // The window is too wide to follow its parent sideways, so only the vertical centre is
    // compared.
    EXPECT_EQ(window.frameGeometry().center().y(), parent.frameGeometry().center().y());

    // Where the user puts it, it stays.
    window.hide();
    window.move(area.topLeft() + QPoint(5, 7));
    window.show();
    EXPECT_EQ(window.pos(), area.topLeft() + QPoint(5, 7));
}

// Watched, every window shows its caption whole however it was made: a dialog of two short
// fields is widened as it shows, or when its caption grows while it shows; a caption wider than
// the screen widens its window only to the screen. Unwatched, the dialog is as narrow as its
// fields.
TEST_F(WindowPlacement, WatchedWindowsAreWidenedToShowTheirCaptionsWhole)
{
    const auto narrowDialog = [](const QString& caption) {
        auto dialog = std::make_unique<QDialog>();
        dialog->setWindowTitle(caption);
        auto* form = new QFormLayout(dialog.get());
        form->addRow(QStringLiteral("Store"), new QLineEdit(dialog.get()));
        form->addRow(QStringLiteral("Machine"), new QLineEdit(dialog.get()));
        return dialog;
    };
    const QString caption = QStringLiteral("Consolidation Ranges");
    {
        // Shows that the fields alone leave the dialog too narrow; otherwise the checks below
        // could pass with no keeper at work.
        const auto unwatched = narrowDialog(caption);
        unwatched->show();
        EXPECT_LT(unwatched->width(), ui::captionWidth(*unwatched)) << "a dialog narrower than its caption";
    }

    // Declared before the watched dialogs, so it is destroyed after them.
    const std::unique_ptr<QObject> keeper(ui::keepCaptionsWhole(*qApp));
    const auto ranges = narrowDialog(caption);
    ranges->show();
    EXPECT_GE(ranges->width(), ui::captionWidth(*ranges));
    ranges->setWindowTitle(QStringLiteral("Consolidation Ranges of Every Store and Every Machine"));
    EXPECT_GE(ranges->width(), ui::captionWidth(*ranges));

    const auto endless = narrowDialog(QString(200, u'W'));
    endless->show();
    // Wider than its contents ask for, so it was widened, yet it stopped at the area's width.
    EXPECT_GT(endless->width(), endless->sizeHint().width());
    EXPECT_LE(endless->width(), area.width());
}

} // namespace
