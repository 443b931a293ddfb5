#pragma once

#include "editing/layout_commands.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class KeyGrid;
class QMenu;
class TLayoutButton;

// "Clipboard For Recently Used Keys": the keys the user removed or changed, newest first, to
// copy one back into the editor. It works on the editor's own clipboard, so a copy here is the
// editor's paste at once.
class TClipboardfrm : public QDialog
{
    Q_OBJECT

public:
    TClipboardfrm(const keyboard::KeyboardUnits& units, keyboard::KeyClipboard& clipboard,
                  QWidget* parent = nullptr);
    ~TClipboardfrm() override;

    void refresh();
    const keyboard::UsedKeysGrid& model() const { return m_model; }
    const std::vector<TLayoutButton*>& keyButtons() const { return m_buttons; }
    KeyGrid* grid() const { return StringGrid1; }

    // "Copy" on the key last pressed, "Paste" on the cell last pressed.
    void CopyClick();
    void PasteClick();

    // Told after a copy, so the editor enables its pastes.
    std::function<void()> OnCopied;

    QMenu* PopupMenu1;
    QMenu* PopupMenu2;

private:
    void handleGridPressed(QPoint pos, Qt::MouseButton button);
    void showKeys();

    keyboard::KeyClipboard& m_clipboard;
    keyboard::UsedKeysGrid m_model;
    keyboard::KeyZoom m_zoom;
    KeyGrid* StringGrid1;
    std::vector<TLayoutButton*> m_buttons;
    keyboard::LayoutCell m_currentCell;
    std::optional<int> m_currentKey;
};
