#pragma once

#include "editing/layout_keys.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// The keyboard layout editor's model: the key areas, the keys on them and the rules that place
// them, apart from any window. Keys are kept at the editor's normal zoom, in screen pixels of
// two thirds of the register's size.
namespace keyboard {

// The register's sizes converted: the screen cell in pixels, the print sizes in units of about a
// hundredth of an inch.
struct KeyboardUnits
{
    int cellWidth = 0;
    int cellHeight = 0;
    int gapX = 0;
    int gapY = 0;
    int margin = 0;

    // Sizes in centimetres when `metric`, else in inches. 39 units to the centimetre, 100 to
    // the inch; the screen cell is two thirds of the real key; halves round to even.
    static KeyboardUnits fromRegisterSizes(double keyWidth, double keyHeight, double gapX, double gapY,
                                           double margin, bool metric);
};

struct KeyArea
{
    int columns = 0;
    int rows = 0;
};

struct LayoutKey
{
    // Stays with the key while it moves, changes shape or other keys come and go.
    int id = 0;
    int area = 0;
    QRect rect;
    // Title, shape, function, colour, font and picture; the rest is unused on a placed key.
    TButtonProps face;
    int baseFontSize = 0;
};

struct LayoutCell
{
    int area = 0;
    int column = 0;
    int row = 0;
};

// The points of a new key the room test looks at: the editor's five, or the used-keys window's
// four, which leave out the top-left one.
enum class RoomProbes { Five, WithoutTopLeft };

class KeyboardLayout
{
public:
    static constexpr int kGridLineWidth = 1;

    KeyboardLayout(const KeyboardUnits& units, KeyArea main, std::optional<KeyArea> second = {});

    const KeyboardUnits& units() const { return m_units; }
    int areaCount() const { return int(m_areas.size()); }
    const KeyArea& area(int index) const { return m_areas.at(std::size_t(index)); }
    int cellCount() const;

    // A cell's rectangle on its area's grid.
    QRect cellRect(int column, int row) const;
    QSize gridSize(int area) const;
    QSize shapeSize(KeyShape shape) const;
    // The column and row of the cell under a point of a grid.
    QPoint cellAt(QPoint point) const;
    bool containsCell(const LayoutCell& cell) const;
    void setRoomProbes(RoomProbes probes) { m_probes = probes; }

    // Every cell of the main area, then of the second, column by column or row by row.
    std::vector<LayoutCell> cellOrder(bool columnMajor) const;

    // Whether a key of `shape` fits at `rect`'s place: inside the grid, and, unless it is a
    // single cell, clear of the other keys of its area at five points. `ignoredKey` is the key
    // being reshaped, which cannot be in its own way.
    bool hasRoom(int area, const QRect& rect, KeyShape shape,
                 std::optional<std::size_t> ignoredKey = {}) const;
    // Creates a key of `face`'s shape on the cell, in front of the others; false when there is
    // no room for it.
    bool createKey(const LayoutCell& cell, const TButtonProps& face);
    // The front-most key at a cell.
    std::optional<std::size_t> keyAt(const LayoutCell& cell) const;
    // Back to front: the last key is the front-most.
    const std::vector<LayoutKey>& keys() const { return m_keys; }
    std::optional<std::size_t> indexOf(int id) const;

    // Gives a key another shape at its place; false, the key as it was, when there is no room.
    bool reshapeKey(std::size_t index, KeyShape shape);
    // A key takes `face`'s title, function, colour, font and picture; shape and place stay.
    void setKeyFace(std::size_t index, const TButtonProps& face);
    // A single cell's key may go on any cell; a larger one only where it fits, itself aside.
    bool canMoveKey(std::size_t index, const LayoutCell& target) const;
    // Moves a key onto a cell of either area, in front of the others; false when it may not go.
    bool moveKey(std::size_t index, const LayoutCell& target);
    void removeKey(std::size_t index);

    // Why `layout` cannot be edited, in the user's words; nothing when it can.
    std::optional<QString> layoutFault(const KeyLayout& layout, bool columnMajor,
                                       const FunctionList& functions) const;
    // Creates a key for every entry that starts one; the indexes of the entries refused for
    // want of room. `layout` must have passed layoutFault().
    std::vector<std::size_t> place(const KeyLayout& layout, bool columnMajor);
    // Writes the keys back into the layout's entries, cell by cell. In row order the cells are
    // also numbered as the register counts its key positions.
    void handBack(KeyLayout& layout, bool columnMajor, const FunctionList& functions) const;

private:
    KeyboardUnits m_units;
    std::vector<KeyArea> m_areas;
    std::vector<LayoutKey> m_keys;
    RoomProbes m_probes = RoomProbes::Five;
    int m_nextId = 1;
};

} // namespace keyboard
