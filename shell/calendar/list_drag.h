#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QListWidget;

namespace calendar {

// Dragging an item out of a list with the plain mouse: press on an item, move past the drag
// distance, release over the target. The list keeps the mouse from press to release, so the
// drop is told where the pointer was let go, in screen coordinates, and the receiver finds its
// target under that point. A press without a move is an ordinary click.
class ListDrag final : public QObject
{
public:
    // The text of the dragged item and the point where it was let go.
    using Dropped = std::function<void(const QString& text, const QPoint& globalPos)>;
    using Notice = std::function<void()>;

    // Watches `source` for the gesture; `pressed` is told of every left press on it, `started` of
    // the first movement of a drag.
    ListDrag(QListWidget* source, Dropped dropped, Notice pressed = {}, Notice started = {});

    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_source;
    Dropped m_dropped;
    Notice m_pressed;
    Notice m_started;
    QString m_text;
    QPoint m_pressPos;
    bool m_down = false;
    bool m_dragging = false;
};

} // namespace calendar
