#pragma once

#include "editing/keyboard_layout.h"

#include <QRect>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

// The keyboard editor's commands on its layout model: copying, pasting, filling, selecting
// ranges, clearing, changing keys, and the list of keys the user removed or changed. The form
// only turns mouse and menu input into these calls and says "No room for this button here" for
// every refusal they count.
namespace keyboard {

// The text of a paste buffer entry made from an empty cell.
QString noKeyTitle();

// A range of cells as the range dialogs choose it: columns and rows from 1, both ends included.
struct CellRange
{
    int columnFrom = 1;
    int columnTo = 1;
    int rowFrom = 1;
    int rowTo = 1;
};

// What a key looked like when it was removed or changed, its font at the normal zoom.
TButtonProps recordOf(const LayoutKey& key);

// The paste buffer and the recently used keys. The editor and its used-keys window share one,
// so a copy in either is the other's paste.
class KeyClipboard
{
public:
    struct UsedKey
    {
        // The counter's value when the key was recorded.
        QString name;
        TButtonProps key;
    };

    // Row by row, `width` entries a row; an empty cell's entry has no shape.
    const std::vector<TButtonProps>& buffer() const { return m_buffer; }
    int bufferWidth() const { return m_bufferWidth; }
    void setBuffer(std::vector<TButtonProps> entries, int width);

    // Newest last.
    const std::vector<UsedKey>& usedKeys() const { return m_usedKeys; }
    void record(const TButtonProps& key);

    // The key menu's "&Paste", the grid menu's "&Paste" and "&Special Paste", the window's "Paste".
    bool keyPasteEnabled = false;
    bool gridPasteEnabled = false;
    bool windowPasteEnabled = false;

private:
    std::vector<TButtonProps> m_buffer;
    int m_bufferWidth = 0;
    std::vector<UsedKey> m_usedKeys;
    int m_counter = 0;
};

enum class PasteKind { Plain, Special };

// Lays the paste buffer out from `start`, row by row: each entry reshapes and refills the key at
// its cell or makes a new key there; a special paste keeps the titles and functions of the keys
// it lands on and gives new keys none. `onEntry` sees each entry that was put down or tried.
// The number of entries refused for want of room; the others still go down.
[[nodiscard]] int pasteBuffer(KeyboardLayout& layout, const LayoutCell& start, const KeyClipboard& clipboard,
                              PasteKind kind, const std::function<void(const TButtonProps&)>& onEntry = {});

enum class FillKind { Plain, Special };

// The cells of `range` on which a fill with a key of `shape` puts a copy, row by row: every
// cell for a single key, every other column, row or both for the dual and quad keys, every
// third column (the third, sixth...) for a triple key.
std::vector<LayoutCell> fillCells(int area, const CellRange& range, KeyShape shape);

// Whether "Button Type" changed a key: anything shown on it, its shape or its function; a key
// with a picture before or after always counts as changed.
bool buttonTypeChanged(const TButtonProps& before, const TButtonProps& after);

// The editor's commands on its layout; every key they remove or change is recorded.
class LayoutCommands
{
public:
    LayoutCommands(KeyboardLayout& layout, KeyClipboard& clipboard);

    KeyboardLayout& layout() { return m_layout; }
    KeyClipboard& clipboard() { return m_clipboard; }

    void deleteKey(std::size_t index);
    // The paste buffer becomes the key alone.
    void copyKey(std::size_t index);
    // Records the key, then pastes from its top-left cell.
    [[nodiscard]] int pasteOnKey(std::size_t index, PasteKind kind);
    [[nodiscard]] int paste(const LayoutCell& start, PasteKind kind);
    // Copies the key over the range of its own area; a special fill keeps the titles and
    // functions of the keys it replaces.
    [[nodiscard]] int fill(std::size_t source, const CellRange& range, FillKind kind);

    // The range is on the main area.
    void multiCopy(const CellRange& range);
    void multiDelete(const CellRange& range);
    void multiCut(const CellRange& range);
    void clearAll();

    // The key takes what "Button Type" chose; false, the key as it was, when its new shape has
    // no room. A change records the former key.
    [[nodiscard]] bool modifyKey(std::size_t index, const TButtonProps& chosen, bool changed);

private:
    void record(std::size_t index);

    KeyboardLayout& m_layout;
    KeyClipboard& m_clipboard;
};

// The view's zoom over three levels. The model stays at the normal zoom; the view shows every
// size and font doubled at level 2 and four times at level 3.
class KeyZoom
{
public:
    static constexpr int kMaxLevel = 3;

    int level() const { return m_level; }
    int factor() const { return 1 << (m_level - 1); }
    bool canZoomIn() const { return m_level < kMaxLevel; }
    bool canZoomOut() const { return m_level > 1; }
    void zoomIn();
    void zoomOut();

    QRect toView(const QRect& rect) const;
    QPoint toModel(QPoint point) const;
    int fontSize(int baseSize) const { return baseSize * factor(); }

private:
    int m_level = 1;
};

// The used-keys window's grid: 13 x 7 cells of the editor's size, its own room test.
class UsedKeysGrid
{
public:
    static constexpr int kColumns = 13;
    static constexpr int kRows = 7;

    UsedKeysGrid(const KeyboardUnits& units, KeyClipboard& clipboard);

    const KeyboardLayout& layout() const { return m_layout; }
    // Shows the recently used keys from the newest, each on the first cell from where the last
    // went that it fits; those left when the cells run out are not shown.
    void refresh();
    // "Copy" on one of the window's keys: the paste buffer becomes that key alone, and every
    // paste is enabled.
    void copyKey(std::size_t index);
    // The window's "Paste": the buffer laid out from `start`, each entry also recorded.
    [[nodiscard]] int paste(const LayoutCell& start);

private:
    KeyboardLayout m_layout;
    KeyClipboard& m_clipboard;
};

} // namespace keyboard
