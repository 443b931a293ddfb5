#pragma once

#include "editing/layout_commands.h"
#include "editing/layout_keys.h"

#include <QDialog>
#include <QPageLayout>

#include <functional>
#include <memory>
#include <optional>

class KeyDialogs;
class KeyGrid;
class QAction;
class QMenu;
class QRadioButton;
class QScrollArea;
class TClipboardfrm;
class TLayoutButton;

namespace keyboard {
class KeyboardPrintTarget;
} // namespace keyboard

// What a family's keyboard form asks of the editor, the sizes as the register's.
struct KeyboardRequest
{
    quint8 HasSecondArea = 0;
    quint8 Columns = 0;
    quint8 Rows = 0;
    quint8 Columns2 = 0;
    quint8 Rows2 = 0;
    double KeyWidth = 0;
    double KeyHeight = 0;
    double GapX = 0;
    double GapY = 0;
    double Margin = 0;
    bool Metric = false;
    bool ColumnMajor = true;
    bool Landscape = false;
};

using KeyboardPrintTargetFactory =
    std::function<std::unique_ptr<keyboard::KeyboardPrintTarget>(QWidget* parent)>;

// The editor form ("Keyboard"): the key areas as grids with the layout's keys on them. Mouse
// and menu input become the layout model's commands; a key is dragged with plain press, move
// and release. It writes the keys back into the layout whichever way it closes; the caller
// decides what to store.
class TKeyboard : public QDialog
{
    Q_OBJECT

public:
    TKeyboard(const KeyboardRequest& request, const FunctionList& functions, KeyLayout& layout,
              QWidget* parent = nullptr);
    ~TKeyboard() override;

    // Places the layout's keys, saying "No room for this button here" once for each that does
    // not fit. The layout must have passed the model's layoutFault().
    void PlaceLayout();

    keyboard::KeyboardLayout& model() { return *m_model; }
    keyboard::KeyClipboard& clipboard() { return m_clipboard; }
    const keyboard::KeyZoom& zoom() const { return m_zoom; }
    // Buttons in the model's order: keyButtons()[i] shows model().keys()[i].
    QList<TLayoutButton*> keyButtons() const;
    KeyGrid* grid(int area) const;
    TClipboardfrm* usedKeysWindow() const { return m_usedKeys; }
    // The editor's dialogs; a test's answer from its script.
    void setKeyDialogs(std::unique_ptr<KeyDialogs> dialogs);
    KeyDialogs& keyDialogs() { return *m_dialogs; }

    QAction* gridsAction() const { return m_gridsAction; }
    // The key's menu, the empty cell's menu, and the menu bar's "&Edit" and "&Zoom".
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    QMenu* EditMenu;
    QMenu* ZoomMenu;
    QAction* KeyPaste;
    QAction* GridPaste;
    QAction* GridSpecialPaste;
    QAction* ZoomIn;
    QAction* ZoomOut;
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    void setPrintTargetFactory(KeyboardPrintTargetFactory factory);

    void PageOrientationClick();
    void PrintClick();

    // The key menu's commands, on the current key (the key last pressed).
    void DeleteClick();
    void CopyClick();
    void PasteClick(keyboard::PasteKind kind);
    void ShowModifyClick();
    void FillClick(keyboard::FillKind kind);
    // The empty cell's "&Paste" and "&Special Paste", on the current cell.
    void GridPasteClick(keyboard::PasteKind kind);
    void MultiSelectClick();
    void ClearAllClick();
    void ViewUsedKeysClick();
    void ZoomInClick();
    void ZoomOutClick();

    void done(int result) override;

private:
    void buildAreas();
    void showKeys();
    // After a command: the keys again, the used-keys window, the menus.
    void commandDone(int refusals = 0);
    void updateActions();
    void applyZoom();
    // The form as large as its areas, within the screen.
    void fitToAreas();
    std::optional<std::size_t> currentKey() const;
    std::optional<keyboard::LayoutCell> cellAtGlobal(QPoint globalPos) const;

    void handleGridPressed(int area, QPoint pos, Qt::MouseButton button);
    void handleKeyPressed(int id, Qt::MouseButton button, QPoint globalPos);
    void handleKeyMoved(QPoint globalPos);
    void handleKeyReleased(QPoint globalPos);
    void handleKeyDoubleClicked(int id);

    KeyboardRequest m_request;
    const FunctionList& m_functions;
    KeyLayout& m_layout;
    std::unique_ptr<keyboard::KeyboardLayout> m_model;
    keyboard::KeyClipboard m_clipboard;
    keyboard::LayoutCommands m_commands;
    keyboard::KeyZoom m_zoom;
    std::unique_ptr<KeyDialogs> m_dialogs;
    TClipboardfrm* m_usedKeys = nullptr;
    QScrollArea* m_scroll = nullptr;
    std::vector<KeyGrid*> m_gridWidgets;
    std::vector<TLayoutButton*> m_buttons;
    std::optional<int> m_currentKey;
    keyboard::LayoutCell m_currentCell;
    // A press on a key arms a drag, which starts once the mouse moves far enough.
    struct Drag
    {
        int key = 0;
        QPoint from;
        bool moving = false;
    };
    std::optional<Drag> m_drag;
    // Set by a double click, so the press that comes with it starts no drag.
    bool m_dragSuppressed = false;
    QAction* m_gridsAction = nullptr;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    KeyboardPrintTargetFactory m_printTargetFactory;
    bool m_handedBack = false;
};

// The "Page Orientation" dialog of the printed layout.
class TPageSetup : public QDialog
{
    Q_OBJECT

public:
    explicit TPageSetup(QWidget* parent = nullptr);

    QRadioButton* RBPortrait;
    QRadioButton* RBLandscape;
    bool Accepted = false;

protected:
    void showEvent(QShowEvent* event) override;
};

// The component each family's keyboard form carries to edit a layout.
class TLayoutEditor : public QObject
{
    Q_OBJECT

public:
    explicit TLayoutEditor(QObject* owner = nullptr);

    // Shows the layout in "Keyboard" until the user closes it, then writes it back into
    // `Layout`. A layout the editor cannot show (too few entries, in row order a function
    // outside `Functions`, an unknown shape) is refused with a message and left as it was;
    // false then.
    bool EditKeyboard(quint8 HasSecondArea, quint8 Columns, quint8 Rows, quint8 Columns2, quint8 Rows2,
                      double KeyWidth, double KeyHeight, double GapX, double GapY, double Margin, bool Metric,
                      const FunctionList& Functions, KeyLayout& Layout, bool ColumnMajor, bool Landscape);

    // Where "&Print" prints; the system's printer unless a test or a caller says otherwise.
    void setPrintTargetFactory(KeyboardPrintTargetFactory factory)
    {
        m_printTargetFactory = std::move(factory);
    }

private:
    KeyboardPrintTargetFactory m_printTargetFactory;
};
