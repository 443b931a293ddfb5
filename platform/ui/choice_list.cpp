#include "platform/ui/choice_list.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>

#include <utility>

namespace ui {
namespace {

using Choose = std::function<void(const QModelIndex& item)>;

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

// Sits on the list itself, where the keys arrive while it has the focus.
class ChoiceKeys final : public QObject
{
public:
    ChoiceKeys(QAbstractItemView& list, Choose choose) : QObject(&list), m_list(list), m_choose(std::move(choose))
    {
        list.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QModelIndex current = m_list.currentIndex();
        if (!chooses(*key) || !current.isValid())
            return false;
        m_choose(current);
        return true;
    }

private:
    // Space is left to the list: it is part of what type-ahead looks for ("PGM 2"), and a list
    // of several choices selects with it.
    static bool chooses(const QKeyEvent& key)
    {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier)
            return false;
        return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    }

    QAbstractItemView& m_list;
    Choose m_choose;
};

} // namespace

void chooseFromList(QAbstractItemView& list, ChooseBy by, std::function<void(const QModelIndex& item)> choose)
{
    switch (by) {
    case ChooseBy::Click:
        new DoubleClickRest(*list.viewport());
        QObject::connect(&list, &QAbstractItemView::clicked, &list, choose);
        break;
    case ChooseBy::DoubleClick:
        QObject::connect(&list, &QAbstractItemView::doubleClicked, &list, choose);
        break;
    }
    new ChoiceKeys(list, std::move(choose));
}

} // namespace ui
