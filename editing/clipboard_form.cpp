/*
 * Shows the recently used keys as buttons over a grid in a modeless dialog. A press on a button or
 * a cell records the selection that the Copy and Paste handlers later act on. Both handlers work
 * through the model, and the keys are drawn again after a refresh or a paste.
 */
#include "editing/clipboard_form.h"

#include "editing/key_grid.h"
#include "editing/layout_button.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// The clipboard is held by reference, so it must outlive the dialog.
TClipboardfrm::TClipboardfrm(const keyboard::KeyboardUnits& units, keyboard::KeyClipboard& clipboard,
                             QWidget* parent)
    : QDialog(parent), PopupMenu1(new QMenu(this)), PopupMenu2(new QMenu(this)), m_clipboard(clipboard),
      m_model(units, clipboard)
{
    setWindowTitle(QStringLiteral("Clipboard For Recently Used Keys"));
    setModal(false);
    connect(PopupMenu1->addAction(QStringLiteral("Copy")), &QAction::triggered, this,
            &TClipboardfrm::CopyClick);
    connect(PopupMenu2->addAction(QStringLiteral("Paste")), &QAction::triggered, this,
            &TClipboardfrm::PasteClick);

    auto* box = new QVBoxLayout(this);
    box->setSizeConstraint(QLayout::SetFixedSize);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* panelBox = new QVBoxLayout(panel);
    panelBox->setContentsMargins(1, 1, 1, 1);
    StringGrid1 = new KeyGrid(m_model.layout(), 0, panel);
    panelBox->addWidget(StringGrid1);
    box->addWidget(panel);
    connect(StringGrid1, &KeyGrid::pressed, this, &TClipboardfrm::handleGridPressed);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    box->addWidget(close, 0, Qt::AlignRight);
}

TClipboardfrm::~TClipboardfrm() = default;

void TClipboardfrm::refresh()
{
    // The remembered key is dropped because its id belongs to the list before the refresh.
    m_model.refresh();
    m_currentKey.reset();
    showKeys();
}

void TClipboardfrm::showKeys()
{
    showLayoutKeys(m_model.layout(), {StringGrid1}, m_zoom, m_buttons);
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        TLayoutButton* button = m_buttons[index];
        // Buttons and layout keys are matched by position, so both lists must keep the same order.
        // The handler captures the id, which CopyClick turns back into a current index.
        const int id = m_model.layout().keys()[index].id;
        connect(button, &TLayoutButton::pressed, this, [this, id](Qt::MouseButton pressed, QPoint globalPos) {
            m_currentKey = id;
            if (pressed == Qt::RightButton)
                PopupMenu1->popup(globalPos);
        });
    }
}

void TClipboardfrm::handleGridPressed(QPoint pos, Qt::MouseButton button)
{
    const QPoint cell = m_model.layout().cellAt(pos);
    // Any mouse button selects the cell; only the right one also opens the menu.
    m_currentCell = {0, cell.x(), cell.y()};
    if (button == Qt::RightButton) {
        // The flag is read at each opening, so Paste follows the clipboard's current state.
        PopupMenu2->actions().front()->setEnabled(m_clipboard.windowPasteEnabled);
        PopupMenu2->popup(StringGrid1->mapToGlobal(pos));
    }
}

void TClipboardfrm::CopyClick()
{
    const std::optional<std::size_t> index =
        m_currentKey ? m_model.layout().indexOf(*m_currentKey) : std::nullopt;
    // Nothing pressed yet, or a key no longer in the layout, copies nothing and leaves OnCopied
    // uncalled.
    if (!index)
        return;
    m_model.copyKey(*index);
    if (OnCopied)
        OnCopied();
}

void TClipboardfrm::PasteClick()
{
    if (!m_model.layout().containsCell(m_currentCell))
        return;
    const int refused = m_model.paste(m_currentCell);
    // Redrawn before the report, so the grid already shows the paste's result.
    showKeys();
    reportNoRoom(refused);
}
