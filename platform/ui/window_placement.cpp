#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui {
namespace {

QMargins marginsOf(const QWidget& window)
{
    // The window system's own answer. The widget keeps a copy that is renewed only when it moves
    // or resizes, so a frame put around it after its last move is missing from that copy.
    if (const QWindow* handle = window.windowHandle(); handle != nullptr && handle->handle() != nullptr)
        return handle->frameMargins();
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// The frame rectangle of a top-level widget.
QRect outerOf(const QWidget& window, const QMargins& frame)
{
    return window.geometry().marginsAdded(frame);
}

// Puts the top-left corner of the window's frame at `corner`. Placed by its inside, so that a
// frame the widget does not know of yet cannot put the title bar where `corner` meant the frame.
void moveFrameTo(QWidget& window, const QPoint& corner, const QMargins& frame)
{
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

// The frame the window system draws around `window`. Before the window exists on screen it is
// not known yet; the frame of its parent's window, or of any window already shown, is the best
// guess, as they all get the same decoration.
QMargins frameOf(const QWidget& window)
{
    const QMargins own = marginsOf(window);
    if (!own.isNull() || window.isVisible())
        return own;
    if (const QWidget* parent = window.parentWidget())
        return marginsOf(*parent->window());
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && other->windowType() != Qt::Popup &&
            other->windowType() != Qt::ToolTip)
            return marginsOf(*other);
    }
    return {};
}

// Centres its window on the window's parent on the first show. Until the window system has put
// its frame around the window, that placing went by a guess of the frame (or none): the frame
// may be taller, a title bar above the screen's top where nobody can take hold of it. So the
// placer stays until the window has a frame and then keeps the window, frame and all, inside the
// free area once more. A window that never gets a frame (no window manager) needs no second look.
class FirstShowPlacer final : public QObject
{
public:
    explicit FirstShowPlacer(QWidget& window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (m_placed)
                break;
            m_placed = true;
            centreOnParent(m_window, m_window.parentWidget());
            if (!marginsOf(m_window).isNull())
                done();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            if (m_placed && !marginsOf(m_window).isNull()) {
                done();
                keepInside(m_window, availableArea(&m_window));
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void done()
    {
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget& m_window;
    bool m_placed = false;
};

// Widens each window, as it is first shown or given a new caption, to show its caption whole.
// The window is made wider, not given a least width: its layout keeps the say over how narrow
// the user may make it.
class CaptionKeeper final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) &&
            watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            const Qt::WindowType type = window->windowType();
            if (window->isWindow() && window->isVisible() && (type == Qt::Window || type == Qt::Dialog) &&
                !window->windowTitle().isEmpty())
                widen(*window);
        }
        return false;
    }

private:
    static void widen(QWidget& window)
    {
        const QMargins frame = frameOf(window);
        const int room = availableArea(&window).width() - frame.left() - frame.right();
        const int wanted = std::min(room > 0 ? std::min(captionWidth(window), room) : captionWidth(window),
                                    window.maximumWidth());
        if (window.width() < wanted)
            window.resize(wanted, window.height());
    }
};

} // namespace

QRect availableArea(const QWidget* near)
{
    const QScreen* screen = near != nullptr ? near->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void keepInside(QWidget& window, const QRect& area)
{
    if (area.isEmpty())
        return;
    const QMargins frame = frameOf(window);
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const QSize room(area.width() - frameWidth, area.height() - frameHeight);
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(std::min(window.width(), room.width()), std::min(window.height(), room.height()));

    const QRect outer = outerOf(window, frame);
    const int x = std::max(area.left(), std::min(outer.left(), area.left() + area.width() - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.top() + area.height() - outer.height()));
    moveFrameTo(window, QPoint(x, y), frame);
}

void centreOnParent(QWidget& window, const QWidget* parent)
{
    const QRect area = availableArea(parent != nullptr ? parent : &window);
    if (area.isEmpty())
        return;
    keepInside(window, area);
    const QMargins frame = frameOf(window);
    QRect outer(QPoint(0, 0), window.size().grownBy(frame));
    const QWidget* host = parent != nullptr ? parent->window() : nullptr;
    outer.moveCenter(host != nullptr && host->isVisible() ? outerOf(*host, marginsOf(*host)).center() : area.center());
    moveFrameTo(window, outer.topLeft(), frame);
    keepInside(window, area);
}

int captionWidth(const QWidget& window)
{
    // The icon, three buttons and the spaces between them: about five title-bar heights.
    QFont title = window.font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    return metrics.horizontalAdvance(window.windowTitle()) + 5 * (metrics.height() + 8);
}

void keepCaptionWhole(QWidget& window)
{
    window.setMinimumWidth(std::max(window.minimumWidth(), captionWidth(window)));
}

QObject* keepCaptionsWhole(QApplication& application)
{
    auto* keeper = new CaptionKeeper(&application);
    application.installEventFilter(keeper);
    return keeper;
}

void centreOnFirstShow(QWidget& window)
{
    new FirstShowPlacer(window);
}

} // namespace ui
