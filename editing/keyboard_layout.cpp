/*
 * Keeps the keys of one or two grids as rectangles in grid units and converts between them and a
 * flat list of layout entries. Sizes from the register become cell sizes, from which each cell,
 * grid and key rectangle is computed. layoutFault() checks a list first, place() then turns its
 * entries into keys, and handBack() writes one entry per cell again. Both directions walk
 * cellOrder(), so they need the same columnMajor value. The order of m_keys is also the stacking
 * order, which keyAt() and moveKey() depend on.
 */
#include "editing/keyboard_layout.h"

#include "platform/base/rounding.h"

#include <array>

namespace keyboard {

namespace {

constexpr double kScreenShare = 2.0 / 3.0;
// An inch is 2.54 cm, so 100 units per inch make about 39.4 per centimetre; this is the same scale
// in whole units.
constexpr int kUnitsPerCentimetre = 39;
constexpr int kUnitsPerInch = 100;
// The room test looks this far inside the new key's corners.
constexpr int kRoomInset = 5;
// A key is found at a cell by the point this far inside the cell's top-left corner.
constexpr int kFindInset = 2;

const QString kSecondKey = QStringLiteral("second key");
const QString kUnused = QStringLiteral("Unused");
// Cells that start no key go back grey (red, green and blue 128).
constexpr base::WinColor kUnusedGrey{8421504};
// An empty cell handed back in row order.
constexpr int kEmptyCellFunction = -2;

int toInt(qint64 value)
{
    return int(value);
}

// Functions whose covered cells the register does not count as key positions.
bool isSkippedTag(int tag)
{
    return tag >= 1 && tag <= 4;
}

} // namespace

// Only the cell sizes shrink to two thirds; gaps and margin keep the full scale. A key 0.75 inch
// wide becomes 0.75 * 100 * 2/3 = 50 units, while a gap of 0.25 inch stays 25.
KeyboardUnits KeyboardUnits::fromRegisterSizes(double keyWidth, double keyHeight, double gapX, double gapY,
                                               double margin, bool metric)
{
    const double scale = metric ? kUnitsPerCentimetre : kUnitsPerInch;
    KeyboardUnits units;
    units.cellWidth = toInt(base::roundHalfEven(keyWidth * scale * kScreenShare));
    units.cellHeight = toInt(base::roundHalfEven(keyHeight * scale * kScreenShare));
    units.gapX = toInt(base::roundHalfEven(gapX * scale));
    units.gapY = toInt(base::roundHalfEven(gapY * scale));
    units.margin = toInt(base::roundHalfEven(margin * scale));
    return units;
}

// The main area is always index 0 and the second, if given, index 1; LayoutCell::area and
// LayoutKey::area are these indexes.
KeyboardLayout::KeyboardLayout(const KeyboardUnits& units, KeyArea main, std::optional<KeyArea> second)
    : m_units(units)
{
    m_areas.push_back(main);
    if (second)
        m_areas.push_back(*second);
}

// Equals the length of cellOrder(), and so the number of entries a layout must have at least.
int KeyboardLayout::cellCount() const
{
    int cells = 0;
    for (const KeyArea& area : m_areas)
        cells += area.columns * area.rows;
    return cells;
}

// Cells repeat every cell size plus one grid line, measured from the area's own origin. The column
// and row are not checked here; containsCell() does that.
QRect KeyboardLayout::cellRect(int column, int row) const
{
    return {column * (m_units.cellWidth + kGridLineWidth), row * (m_units.cellHeight + kGridLineWidth),
            m_units.cellWidth, m_units.cellHeight};
}

// Counts a grid line after the last column and row too, so a key in the last cell ends one line
// width before the edge.
QSize KeyboardLayout::gridSize(int area) const
{
    const KeyArea& grid = m_areas.at(std::size_t(area));
    return {grid.columns * (m_units.cellWidth + kGridLineWidth),
            grid.rows * (m_units.cellHeight + kGridLineWidth)};
}

// A shape over several cells also takes in the grid lines between them, so its far edge matches
// that of the last cell it covers.
QSize KeyboardLayout::shapeSize(KeyShape shape) const
{
    const int cw = m_units.cellWidth;
    const int rh = m_units.cellHeight;
    const int lw = kGridLineWidth;
    switch (shape) {
    case KeyShape::Single:
        return {cw, rh};
    case KeyShape::DualHorizontal:
        return {2 * cw + lw, rh};
    case KeyShape::DualVertical:
        return {cw, 2 * rh + lw};
    case KeyShape::Quad:
        return {2 * cw + lw, 2 * rh + lw};
    case KeyShape::TripleHorizontal:
        return {3 * cw + 2 * lw, rh};
    }
    // Reached when a number that names no shape was cast to KeyShape; it is then sized as one
    // cell.
    return {cw, rh};
}

// Whole division gives a point on a grid line to the cell before it. The result is not clipped: a
// point past the last column yields a column that containsCell() refuses.
QPoint KeyboardLayout::cellAt(QPoint point) const
{
    return {point.x() / (m_units.cellWidth + kGridLineWidth),
            point.y() / (m_units.cellHeight + kGridLineWidth)};
}

// Defines which cell each layout entry belongs to, with the whole main area before the second. In
// a grid of 3 columns and 2 rows, entry 3 (counted from 0) is column 1, row 1 in column order, but
// column 0, row 1 in row order.
std::vector<LayoutCell> KeyboardLayout::cellOrder(bool columnMajor) const
{
    std::vector<LayoutCell> cells;
    cells.reserve(std::size_t(cellCount()));
    for (int area = 0; area < areaCount(); ++area) {
        const KeyArea& grid = m_areas[std::size_t(area)];
        if (columnMajor) {
            for (int column = 0; column < grid.columns; ++column)
                for (int row = 0; row < grid.rows; ++row)
                    cells.push_back({area, column, row});
        } else {
            for (int row = 0; row < grid.rows; ++row)
                for (int column = 0; column < grid.columns; ++column)
                    cells.push_back({area, column, row});
        }
    }
    return cells;
}

// Tests the grid's edges first, then whether any other key in the area contains one of a few
// points inside the new rectangle. `ignoredKey` leaves out the key being moved or reshaped, which
// would otherwise block itself; when empty it matches no index.
bool KeyboardLayout::hasRoom(int area, const QRect& rect, KeyShape shape,
                             std::optional<std::size_t> ignoredKey) const
{
    const QSize grid = gridSize(area);
    if (grid.height() < rect.top() + rect.height() || grid.width() < rect.left() + rect.width())
        return false;
    // A single key only has to fit the grid, so it may be put on top of other keys.
    if (shape == KeyShape::Single)
        return true;
    const int left = rect.left();
    const int top = rect.top();
    const int width = rect.width();
    const int height = rect.height();
    // The corners reach the end cells of every shape. The last point is for the three-cell key:
    // half its width less the inset falls in the middle cell, which no corner touches.
    const std::array<QPoint, 5> probes{{
        {left + width - kRoomInset, top + kRoomInset},
        {left + kRoomInset, top + height - kRoomInset},
        {left + width - kRoomInset, top + height - kRoomInset},
        {left + kRoomInset, top + kRoomInset},
        {left + width / 2 - kRoomInset, top + kRoomInset},
    }};
    // The top-left point comes fourth, so the window's four are the others.
    constexpr std::size_t kTopLeft = 3;
    for (std::size_t index = 0; index < m_keys.size(); ++index) {
        const LayoutKey& other = m_keys[index];
        if (other.area != area || index == ignoredKey)
            continue;
        for (std::size_t probe = 0; probe < probes.size(); ++probe) {
            if (m_probes == RoomProbes::WithoutTopLeft && probe == kTopLeft)
                continue;
            if (other.rect.contains(probes[probe]))
                return false;
        }
    }
    return true;
}

// The face's BtnType must already be a valid shape, as place() ensures. A refused key changes
// nothing and uses up no id.
bool KeyboardLayout::createKey(const LayoutCell& cell, const TButtonProps& face)
{
    const auto shape = KeyShape(face.BtnType);
    const QRect rect(cellRect(cell.column, cell.row).topLeft(), shapeSize(shape));
    if (!hasRoom(cell.area, rect, shape))
        return false;
    LayoutKey key;
    key.id = m_nextId++;
    key.area = cell.area;
    key.rect = rect;
    // setKeyFace() leaves the shape alone, so it has to be set here.
    key.face.BtnType = face.BtnType;
    m_keys.push_back(std::move(key));
    setKeyFace(m_keys.size() - 1, face);
    return true;
}

bool KeyboardLayout::containsCell(const LayoutCell& cell) const
{
    if (cell.area < 0 || cell.area >= areaCount())
        return false;
    const KeyArea& grid = area(cell.area);
    return cell.column >= 0 && cell.column < grid.columns && cell.row >= 0 && cell.row < grid.rows;
}

// Indexes shift when keys are moved or removed, while the id stays with its key; look the index up
// again after such a change.
std::optional<std::size_t> KeyboardLayout::indexOf(int id) const
{
    for (std::size_t index = 0; index < m_keys.size(); ++index)
        if (m_keys[index].id == id)
            return index;
    return std::nullopt;
}

// The top-left corner, id and stacking place stay as they are; on refusal the key is unchanged.
bool KeyboardLayout::reshapeKey(std::size_t index, KeyShape shape)
{
    LayoutKey& key = m_keys.at(index);
    const QRect rect(key.rect.topLeft(), shapeSize(shape));
    if (!hasRoom(key.area, rect, shape, index))
        return false;
    key.rect = rect;
    key.face.BtnType = int(shape);
    return true;
}

// Copies everything but the shape, which goes with the rectangle and changes through reshapeKey().
// HasPicture follows from the picture itself, not from the flag passed in.
void KeyboardLayout::setKeyFace(std::size_t index, const TButtonProps& face)
{
    LayoutKey& key = m_keys.at(index);
    key.face.Title = face.Title;
    key.face.FunctionIndex = face.FunctionIndex;
    key.face.Color = face.Color;
    key.face.Font = face.Font;
    key.face.Picture = face.Picture;
    key.face.HasPicture = !face.Picture.isEmpty();
    // The model keeps every size at the normal zoom, so the font's size is the base size.
    key.baseFontSize = face.Font.size;
}

bool KeyboardLayout::canMoveKey(std::size_t index, const LayoutCell& target) const
{
    if (!containsCell(target))
        return false;
    const LayoutKey& key = m_keys.at(index);
    const auto shape = KeyShape(key.face.BtnType);
    // Any cell inside the grid will do for a single key, even an occupied one.
    if (shape == KeyShape::Single)
        return true;
    const QRect rect(cellRect(target.column, target.row).topLeft(), key.rect.size());
    // With its own index ignored, a wide key can shift by one cell onto ground it already covers.
    return hasRoom(target.area, rect, shape, index);
}

bool KeyboardLayout::moveKey(std::size_t index, const LayoutCell& target)
{
    if (!canMoveKey(index, target))
        return false;
    LayoutKey key = m_keys.at(index);
    key.area = target.area;
    key.rect.moveTopLeft(cellRect(target.column, target.row).topLeft());
    m_keys.erase(m_keys.begin() + std::ptrdiff_t(index));
    // Appending puts the moved key on top, where keyAt() finds it first. Keys that stood after it
    // move down one index.
    m_keys.push_back(std::move(key));
    return true;
}

void KeyboardLayout::removeKey(std::size_t index)
{
    if (index < m_keys.size())
        m_keys.erase(m_keys.begin() + std::ptrdiff_t(index));
}

// Searches from the end, so of overlapping keys the one on top wins. A key over several cells is
// found at each of them.
std::optional<std::size_t> KeyboardLayout::keyAt(const LayoutCell& cell) const
{
    const QPoint probe = cellRect(cell.column, cell.row).topLeft() + QPoint(kFindInset, kFindInset);
    for (std::size_t index = m_keys.size(); index-- > 0;) {
        const LayoutKey& key = m_keys[index];
        if (key.area == cell.area && key.rect.contains(probe))
            return index;
    }
    return std::nullopt;
}

// Reports the first fault only, numbering entries from 1. Surplus entries are accepted and not
// examined. Function indexes matter only in row order, where -1, for no function, is allowed.
std::optional<QString> KeyboardLayout::layoutFault(const KeyLayout& layout, bool columnMajor,
                                                   const FunctionList& functions) const
{
    const int cells = cellCount();
    if (int(layout.size()) < cells)
        return QStringLiteral("The keyboard layout holds %1 keys; the keyboard has %2.")
            .arg(layout.size())
            .arg(cells);
    const int functionCount = int(functions.size());
    for (int index = 0; index < cells; ++index) {
        const TButtonProps& entry = layout[std::size_t(index)];
        if (entry.BtnType != kNoKey && !isKeyShape(entry.BtnType))
            return QStringLiteral("Key %1 of the keyboard layout has an unknown shape (%2).")
                .arg(index + 1)
                .arg(entry.BtnType);
        if (!columnMajor && (entry.FunctionIndex < -1 || entry.FunctionIndex >= functionCount))
            return QStringLiteral("Key %1 of the keyboard layout has a function that is not in the "
                                  "function list.")
                .arg(index + 1);
    }
    return std::nullopt;
}

// Adds to the keys already present and carries on after a refusal, returning the indexes of the
// entries that did not fit. Entries with kNoKey still use up their cell.
std::vector<std::size_t> KeyboardLayout::place(const KeyLayout& layout, bool columnMajor)
{
    std::vector<std::size_t> refused;
    std::size_t index = 0;
    for (const LayoutCell& cell : cellOrder(columnMajor)) {
        const TButtonProps& entry = layout.at(index);
        if (isKeyShape(entry.BtnType) && !createKey(cell, entry))
            refused.push_back(index);
        ++index;
    }
    return refused;
}

void KeyboardLayout::handBack(KeyLayout& layout, bool columnMajor, const FunctionList& functions) const
{
    // Tells the first cell where a key is found, which receives the key itself, from its further
    // cells, which are only marked as covered.
    std::vector<bool> written(m_keys.size(), false);
    int skipped = 0;
    std::size_t index = 0;
    for (const LayoutCell& cell : cellOrder(columnMajor)) {
        TButtonProps& entry = layout.at(index);
        const std::optional<std::size_t> found = keyAt(cell);
        if (found && !written[*found]) {
            written[*found] = true;
            const LayoutKey& key = m_keys[*found];
            entry.Title = key.face.Title;
            entry.BtnType = key.face.BtnType;
            entry.FunctionIndex = key.face.FunctionIndex;
            entry.Color = key.face.Color;
            entry.Font = key.face.Font;
            entry.Picture = key.face.Picture;
            entry.HasPicture = !key.face.Picture.isEmpty();
        } else if (found) {
            const int function = m_keys[*found].face.FunctionIndex;
            entry.Title = kSecondKey;
            // With kNoKey here, placing the layout again creates the key once and not again at
            // each covered cell.
            entry.BtnType = kNoKey;
            entry.FunctionIndex = function;
            entry.CoveringFunction = function;
            entry.Color = kUnusedGrey;
            entry.HasPicture = false;
            if (!columnMajor) {
                // A key without a function has no second code: it counts as Tag 0.
                const bool known = function >= 0 && function < int(functions.size()) &&
                                   functions[std::size_t(function)].key != nullptr;
                if (known && isSkippedTag(functions[std::size_t(function)].key->Tag))
                    ++skipped;
            }
        } else {
            entry.Title = kUnused;
            entry.BtnType = kNoKey;
            entry.FunctionIndex = -1;
            entry.Color = kUnusedGrey;
            entry.HasPicture = false;
        }
        if (!columnMajor) {
            // Positions count from 1 along the rows, less the skipped cells so far. If a key with
            // Tag 1 covers the first two cells, the second gets 2 - 1 = 1, the same as the key,
            // and the next cell 3 - 1 = 2.
            if (found)
                entry.KeyPosition = area(cell.area).columns * cell.row + cell.column + 1 - skipped;
            else
                entry.CoveringFunction = kEmptyCellFunction;
        }
        // Keeps the index on the last entry instead of stepping past the end of the layout.
        if (index + 1 < layout.size())
            ++index;
    }
}

} // namespace keyboard
