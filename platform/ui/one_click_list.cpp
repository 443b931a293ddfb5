#include "platform/ui/one_click_list.h"

#include <QAbstractItemView>
#include <QEvent>

#include <utility>

namespace ui {
namespace {

// Sits on the list's viewport, where the mouse events arrive.
class DoubleClickRest final : public QObject
{
public:
    explicit DoubleClickRest(QWidget& viewport) : QObject(&viewport) { viewport.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_inRest = false;
            return false;
        case QEvent::MouseButtonDblClick:
            // The press of a double-click comes as this event alone; a list that chose on the
            // first click is gone by now, so this press began elsewhere.
            m_inRest = true;
            return true;
        case QEvent::MouseButtonRelease:
            return std::exchange(m_inRest, false);
        default:
            return false;
        }
    }

private:
    bool m_inRest = false;
};

} // namespace

void ignoreDoubleClickRest(QAbstractItemView& list)
{
    new DoubleClickRest(*list.viewport());
}

} // namespace ui
