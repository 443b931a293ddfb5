#include "tests/shell/window_walker.h"

#include "comm/logview/comm_log_viewer.h"
#include "editing/grid_form.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "platform/ui/window_placement.h"
#include "shell/all_polls_form.h"
#include "tests/shell/whole_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace shelltest {

bool underWindowManager()
{
    return !qEnvironmentVariableIsEmpty("KERVALE_WINDOW_MANAGER");
}

namespace {


bool isTransient(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
}

QSet<QWidget*> liveWidgets()
{
    const QWidgetList all = QApplication::allWidgets();
    return QSet<QWidget*>(all.begin(), all.end());
}

// A program's grid opens with the keys in its current cell, the first row's first column shown:
// a Down meant for the rows never walks the navigator's buttons, and what is typed goes into a
// cell. The window's own focus is asked, so the check holds where no window is made active.
void checkKeysInGrid(const QWidget& window, const std::string& where)
{
    // The lists of polls and of sessions, too: a Down moves to the next row.
    const ui::TableGrid* list = nullptr;
    if (const auto* polls = qobject_cast<const TfrmAllPolls*>(&window))
        list = polls->DBGrid1();
    else if (const auto* log = qobject_cast<const TfrmViewComLog*>(&window))
        list = log->grid();
    if (list != nullptr) {
        EXPECT_EQ(window.focusWidget(), list) << where << ": the keys are not in the list";
        return;
    }
    const auto* form = qobject_cast<const TFrmEcrPrgMntGrd*>(&window);
    if (form == nullptr)
        return;
    const ui::TableGrid& grid = *form->DBGrid1();
    EXPECT_EQ(window.focusWidget(), &grid)
        << where << ": the keys are on a "
        << (window.focusWidget() ? window.focusWidget()->metaObject()->className() : "nothing")
        << ", not in the grid";
    if (grid.model()->rowCount() == 0)
        return;
    EXPECT_EQ(grid.currentIndex().row(), 0) << where;
    EXPECT_EQ(grid.currentIndex().column(), grid.firstShownColumn())
        << where << ": not at the row's first column";
}

} // namespace

ui::Button ClosingPrompter::message(ui::MessageKind, const QString& text, ui::Buttons buttons,
                                    ui::Button defaultButton, const QString&)
{
    texts << text;
    if (buttons.testFlag(ui::Button::Cancel))
        return ui::Button::Cancel;
    if (buttons.testFlag(ui::Button::No))
        return ui::Button::No;
    return defaultButton;
}

QRect frameOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameGeometry() : window.frameGeometry();
}

bool waitForFrame(const QPointer<QWidget>& window)
{
    const bool framed = QTest::qWaitFor(
        [&] { return window.isNull() || frameOf(*window) != window->geometry(); }, kCeilingMs);
    static_cast<void>(QTest::qWaitFor(
        [&] { return window.isNull() || kSmallScreen.contains(frameOf(*window)); }, kCeilingMs));
    return framed;
}

WindowWalker::WindowWalker(QString shotFolder) : m_shotFolder(std::move(shotFolder))
{
    qApp->installEventFilter(this);
}

WindowWalker::~WindowWalker()
{
    qApp->removeEventFilter(this);
}

QStringList WindowWalker::run(const QString& name, const std::function<void()>& command)
{
    const QString outerCommand = std::exchange(m_command, name);
    const QStringList outerCaptions = std::exchange(m_captions, {});
    const QSet<QWidget*> before = liveWidgets();
    command();
    settle();
    checkNothingDrawnInside(before);
    m_command = outerCommand;
    return std::exchange(m_captions, outerCaptions);
}

void WindowWalker::settle()
{
    if (!QTest::qWaitFor([this] { return m_pending == 0; }, kCeilingMs))
        ADD_FAILURE() << m_command.toStdString() << ": a window was never looked at";
}

bool WindowWalker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && !isTransient(widget) && !m_seen.contains(widget)) {
            m_seen.insert(widget);
            // A window opened later may get the address of one that has gone.
            connect(widget, &QObject::destroyed, this, [this, widget] { m_seen.remove(widget); });
            ++m_pending;
            QMetaObject::invokeMethod(
                this, [this, window = QPointer<QWidget>(widget)] { look(window); }, Qt::QueuedConnection);
        }
    }
    return false;
}

// A form given a window as parent without being a window itself is drawn inside that window.
void WindowWalker::checkNothingDrawnInside(const QSet<QWidget*>& before) const
{
    for (QWidget* widget : QApplication::allWidgets()) {
        QWidget* parent = widget->parentWidget();
        if (before.contains(widget) || widget->isWindow() || !widget->isVisible() || parent == nullptr ||
            !parent->isWindow() || !before.contains(parent))
            continue;
        ADD_FAILURE() << m_command.toStdString() << ": a " << widget->metaObject()->className()
                      << " was drawn inside \"" << parent->windowTitle().toStdString()
                      << "\" instead of opening as a window";
    }
}

void WindowWalker::look(QPointer<QWidget> window)
{
    --m_pending;
    // Progress meters come and go inside a command; they are gone by the time they are looked at.
    if (window.isNull() || !window->isVisible())
        return;
    const QString caption = window->windowTitle();
    m_captions << caption;
    const std::string where = m_command.toStdString() + " > \"" + caption.toStdString() + "\"";

    EXPECT_TRUE(window->isWindow()) << where;
    EXPECT_FALSE(caption.isEmpty()) << where << ": no caption";
    EXPECT_GE(window->width(), ui::captionWidth(*window)) << where << ": the title bar cuts the caption";
    if (underWindowManager()) {
        EXPECT_TRUE(waitForFrame(window)) << where << ": never framed";
        if (window.isNull())
            return;
    }
    const QRect frame = frameOf(*window);
    EXPECT_TRUE(kSmallScreen.contains(frame))
        << where << ": the frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " does not fit a 1024x768 screen";
    EXPECT_TRUE(ui::availableArea(window).contains(frame)) << where << ": not inside the screen's free area";
    // In front and taking the keys: a window left behind a modal one answers nothing. On the
    // window-shots run's bare X display no window manager hands out the focus, so there the
    // check would judge the display, not the window.
    if (qEnvironmentVariableIsEmpty("KERVALE_WINDOW_SHOTS") || underWindowManager()) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.data(), kCeilingMs))
            << where << ": not the active window";
    }
    // Under a window manager the size the window is given reaches it some time after it is
    // framed, and a window first configured smaller than its layout allows is laid out squeezed
    // meanwhile: its texts are judged once it stands at a size its layout allows.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            return window.isNull() || window->layout() == nullptr ||
                   (window->width() >= window->layout()->totalMinimumSize().width() &&
                    window->height() >= window->layout()->totalMinimumSize().height());
        },
        kCeilingMs));
    if (window.isNull())
        return;
    if (window->layout() != nullptr)
        window->layout()->activate();
    // Laid out as the user meets it: placed, framed and active.
    checkTextsWhole(*window, where);
    checkKeysInGrid(*window, where);
    shoot(*window, caption);

    Steps walk;
    if (const auto steps = m_steps.find(caption); steps != m_steps.end()) {
        walk = std::move(steps->second);
        m_steps.erase(steps);
    } else {
        walk = m_everySteps;
    }
    if (walk) {
        walk(*window);
        settle();
    }
    if (window.isNull())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window.data()))
        dialog->reject();
    else
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << where << ": did not close";
}

void WindowWalker::shoot(QWidget& window, const QString& caption)
{
    if (m_shotFolder.isEmpty())
        return;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kCeilingMs)) << caption.toStdString();
    window.repaint();
    QScreen* screen = window.screen();
    ASSERT_NE(screen, nullptr);
    const QPixmap shot = screen->grabWindow(0);
    QString name = caption;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    const QString file =
        QDir(m_shotFolder)
            .filePath(QStringLiteral("%1-%2.png").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(name));
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
}

void click(QWidget& window, const QString& objectName)
{
    auto* button = window.findChild<QAbstractButton*>(objectName);
    ASSERT_NE(button, nullptr) << objectName.toStdString();
    button->click();
}

} // namespace shelltest
