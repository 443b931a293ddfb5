/*
 * Turns plain mouse events on a list into a drag gesture. A left press stores the item text and
 * position, movement past the threshold raises the dragging flag, and the release resets the state
 * before handing the text and a screen point to the drop callback. The filter lets each event
 * through, so the list still does its own selecting.
 */
#include "shell/calendar/list_drag.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

namespace calendar {

ListDrag::ListDrag(QListWidget* source, Dropped dropped, Notice pressed, Notice started)
    : QObject(source), m_source(source), m_dropped(std::move(dropped)), m_pressed(std::move(pressed)),
      m_started(std::move(started))
{
    // A scroll area gets its mouse events at the viewport, so a filter on the list itself would
    // miss them.
    m_source->viewport()->installEventFilter(this);
}

bool ListDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_source->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (m_pressed)
            m_pressed();
        const QPoint pos = mouse->position().toPoint();
        const QListWidgetItem* item = m_source->itemAt(pos);
        // A press on empty space leaves the text empty, which keeps a later move from starting a
        // drag.
        m_text = item != nullptr ? item->text() : QString();
        m_pressPos = pos;
        m_down = true;
        m_dragging = false;
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_down || m_dragging || m_text.isEmpty())
            break;
        if ((mouse->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            break;
        m_dragging = true;
        m_source->viewport()->setCursor(Qt::DragMoveCursor);
        if (m_started)
            m_started();
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_down)
            break;
        m_down = false;
        if (!m_dragging)
            break;
        m_dragging = false;
        m_source->viewport()->unsetCursor();
        // The text is taken out first, so the callback runs with the drag state already reset.
        const QString text = std::exchange(m_text, {});
        m_dropped(text, m_source->viewport()->mapToGlobal(mouse->position().toPoint()));
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace calendar
