/*
 * Carries out editing commands on a KeyboardLayout: paste, fill, copy, cut, delete and modify.
 * LayoutCommands and UsedKeysGrid work with the KeyClipboard they are given, which holds the paste
 * buffer and the list of used keys. LayoutCommands records a key in that list before deleting it,
 * and UsedKeysGrid rebuilds a layout of its own from the list. Cell ranges count columns and rows
 * from one and include both ends, while LayoutCell counts from zero.
 */
#include "editing/layout_commands.h"

#include <algorithm>

namespace keyboard {

namespace {

// A key is found under its top-left cell by the point this far inside its corner.
constexpr int kStartInset = 3;

// Stands for an empty cell in a copied block, so that the entries after it keep their column and
// row.
TButtonProps noKeyEntry()
{
    TButtonProps entry;
    entry.Title = noKeyTitle();
    return entry;
}

int columnSpan(const CellRange& range)
{
    return range.columnTo - range.columnFrom + 1;
}

} // namespace

QString noKeyTitle()
{
    return QStringLiteral("There is No Key");
}

// The size comes from baseFontSize, not from the face's font, so a record holds the size at normal
// zoom. Fields not set here keep their defaults.
TButtonProps recordOf(const LayoutKey& key)
{
    TButtonProps record;
    record.Title = key.face.Title;
    record.BtnType = key.face.BtnType;
    record.FunctionIndex = key.face.FunctionIndex;
    record.Color = key.face.Color;
    record.Font = key.face.Font;
    record.Font.size = key.baseFontSize;
    record.Picture = key.face.Picture;
    record.HasPicture = !key.face.Picture.isEmpty();
    return record;
}

void KeyClipboard::setBuffer(std::vector<TButtonProps> entries, int width)
{
    m_buffer = std::move(entries);
    m_bufferWidth = width;
}

void KeyClipboard::record(const TButtonProps& key)
{
    m_usedKeys.push_back({QString::number(m_counter), key});
    ++m_counter;
}

// The buffer is a block of `width` columns read row by row: with width 3, entry 4 goes one column
// right and one row down from `start`. Returns how many entries found no room; entries that fall
// outside the grid are skipped and not counted.
int pasteBuffer(KeyboardLayout& layout, const LayoutCell& start, const KeyClipboard& clipboard,
                PasteKind kind, const std::function<void(const TButtonProps&)>& onEntry)
{
    const std::vector<TButtonProps>& entries = clipboard.buffer();
    const int width = std::max(1, clipboard.bufferWidth());
    const bool special = kind == PasteKind::Special;
    int refused = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const TButtonProps& entry = entries[index];
        if (!isKeyShape(entry.BtnType))
            continue;
        // Called before the cell is looked at, so an entry is reported even when it lies off the
        // grid or is refused.
        if (onEntry)
            onEntry(entry);
        const LayoutCell cell{start.area, start.column + int(index) % width, start.row + int(index) / width};
        if (!layout.containsCell(cell))
            continue;
        // The layout is asked afresh each time, so keys made by earlier entries of this paste are
        // found too. The shape is changed before the face, and a key that cannot take it stays as
        // it was.
        if (const std::optional<std::size_t> found = layout.keyAt(cell)) {
            if (!layout.reshapeKey(*found, KeyShape(entry.BtnType))) {
                ++refused;
                continue;
            }
            TButtonProps face = layout.keys()[*found].face;
            face.Color = entry.Color;
            face.Picture = entry.Picture;
            face.Font = entry.Font;
            if (!special) {
                face.Title = entry.Title;
                face.FunctionIndex = entry.FunctionIndex;
            }
            layout.setKeyFace(*found, face);
            continue;
        }
        TButtonProps pending = entry;
        if (special) {
            pending.Title.clear();
            pending.FunctionIndex = -1;
        }
        if (!layout.createKey(cell, pending))
            ++refused;
    }
    return refused;
}

// Chooses the cells where keys of `shape` start, counted from the range's own corner. Quads over
// columns 2 to 5 and rows 1 to 2 start at columns 2 and 4 of row 1, which are cells (1, 0) and (3,
// 0).
std::vector<LayoutCell> fillCells(int area, const CellRange& range, KeyShape shape)
{
    std::vector<LayoutCell> cells;
    for (int row = range.rowFrom; row <= range.rowTo; ++row) {
        for (int column = range.columnFrom; column <= range.columnTo; ++column) {
            const bool evenColumn = (column - range.columnFrom) % 2 == 0;
            const bool evenRow = (row - range.rowFrom) % 2 == 0;
            bool chosen = true;
            switch (shape) {
            case KeyShape::Single:
                break;
            case KeyShape::DualHorizontal:
                chosen = evenColumn;
                break;
            case KeyShape::DualVertical:
                chosen = evenRow;
                break;
            case KeyShape::Quad:
                chosen = evenColumn && evenRow;
                break;
            case KeyShape::TripleHorizontal:
                chosen = (column - range.columnFrom + 1) % 3 == 0;
                break;
            }
            if (chosen)
                cells.push_back({area, column - 1, row - 1});
        }
    }
    return cells;
}

// Pictures are not compared: a picture on either side counts as a change.
bool buttonTypeChanged(const TButtonProps& before, const TButtonProps& after)
{
    if (!before.Picture.isEmpty() || !after.Picture.isEmpty())
        return true;
    const KeyFont& a = before.Font;
    const KeyFont& b = after.Font;
    const bool sameFont = a.size == b.size && a.color == b.color && a.name == b.name && a.bold == b.bold &&
                          a.italic == b.italic && a.underline == b.underline && a.strikeOut == b.strikeOut;
    return !(sameFont && before.Color == after.Color && before.BtnType == after.BtnType &&
             before.FunctionIndex == after.FunctionIndex && before.Title == after.Title);
}

LayoutCommands::LayoutCommands(KeyboardLayout& layout, KeyClipboard& clipboard)
    : m_layout(layout), m_clipboard(clipboard)
{
}

void LayoutCommands::record(std::size_t index)
{
    m_clipboard.record(recordOf(m_layout.keys().at(index)));
}

// Recorded first, because afterwards the index names another key or none.
void LayoutCommands::deleteKey(std::size_t index)
{
    record(index);
    m_layout.removeKey(index);
}

void LayoutCommands::copyKey(std::size_t index)
{
    m_clipboard.setBuffer({recordOf(m_layout.keys().at(index))}, 1);
    m_clipboard.keyPasteEnabled = true;
}

int LayoutCommands::pasteOnKey(std::size_t index, PasteKind kind)
{
    record(index);
    const LayoutKey& key = m_layout.keys()[index];
    const QPoint cell = m_layout.cellAt(key.rect.topLeft() + QPoint(kStartInset, kStartInset));
    return paste({key.area, cell.x(), cell.y()}, kind);
}

int LayoutCommands::paste(const LayoutCell& start, PasteKind kind)
{
    return pasteBuffer(m_layout, start, m_clipboard, kind);
}

int LayoutCommands::fill(std::size_t source, const CellRange& range, FillKind kind)
{
    // A copy, because deleting and creating keys below can shift the indexes and move the keys in
    // memory; the id still tells the source key apart.
    const LayoutKey sourceKey = m_layout.keys().at(source);
    int refused = 0;
    for (const LayoutCell& cell : fillCells(sourceKey.area, range, KeyShape(sourceKey.face.BtnType))) {
        const std::optional<std::size_t> found = m_layout.keyAt(cell);
        if (found && m_layout.keys()[*found].id == sourceKey.id)
            continue;
        TButtonProps pending = recordOf(sourceKey);
        if (kind == FillKind::Special) {
            // Title and function are taken from the key being replaced before it is deleted; an
            // empty cell has none to give.
            pending.Title = found ? m_layout.keys()[*found].face.Title : QString();
            pending.FunctionIndex = found ? m_layout.keys()[*found].face.FunctionIndex : -1;
        }
        if (found)
            deleteKey(*found);
        if (!m_layout.createKey(cell, pending))
            ++refused;
    }
    return refused;
}

// Goes row by row, the order pasteBuffer() reads. Columns 2 to 4 of rows 1 to 2 give six entries
// of width 3, and column 3 of row 2 becomes entry 4.
void LayoutCommands::multiCopy(const CellRange& range)
{
    std::vector<TButtonProps> entries;
    for (int row = range.rowFrom; row <= range.rowTo; ++row) {
        for (int column = range.columnFrom; column <= range.columnTo; ++column) {
            const std::optional<std::size_t> found = m_layout.keyAt({0, column - 1, row - 1});
            entries.push_back(found ? recordOf(m_layout.keys()[*found]) : noKeyEntry());
        }
    }
    m_clipboard.setBuffer(std::move(entries), columnSpan(range));
    m_clipboard.keyPasteEnabled = true;
}

// The key is looked up again for each cell because a removal can shift the indexes.
void LayoutCommands::multiDelete(const CellRange& range)
{
    for (int column = range.columnFrom; column <= range.columnTo; ++column)
        for (int row = range.rowFrom; row <= range.rowTo; ++row)
            if (const std::optional<std::size_t> found = m_layout.keyAt({0, column - 1, row - 1}))
                deleteKey(*found);
}

void LayoutCommands::multiCut(const CellRange& range)
{
    multiCopy(range);
    multiDelete(range);
}

void LayoutCommands::clearAll()
{
    while (!m_layout.keys().empty())
        deleteKey(m_layout.keys().size() - 1);
}

// The former state is read before reshapeKey() alters it, and recorded only once the new shape has
// found room.
bool LayoutCommands::modifyKey(std::size_t index, const TButtonProps& chosen, bool changed)
{
    const TButtonProps former = recordOf(m_layout.keys().at(index));
    if (!m_layout.reshapeKey(index, KeyShape(chosen.BtnType)))
        return false;
    if (changed)
        m_clipboard.record(former);
    m_layout.setKeyFace(index, chosen);
    return true;
}

void KeyZoom::zoomIn()
{
    if (canZoomIn())
        ++m_level;
}

void KeyZoom::zoomOut()
{
    if (canZoomOut())
        --m_level;
}

QRect KeyZoom::toView(const QRect& rect) const
{
    const int f = factor();
    return {rect.x() * f, rect.y() * f, rect.width() * f, rect.height() * f};
}

QPoint KeyZoom::toModel(QPoint point) const
{
    // Integer division: a point belongs to the model pixel it lies in.
    return {point.x() / factor(), point.y() / factor()};
}

UsedKeysGrid::UsedKeysGrid(const KeyboardUnits& units, KeyClipboard& clipboard)
    : m_layout(units, {kColumns, kRows}), m_clipboard(clipboard)
{
    m_layout.setRoomProbes(RoomProbes::WithoutTopLeft);
}

// Fills the grid from scratch, newest record first, row by row. A key refused at one cell is tried
// at the next, and records left over when the cells run out are not shown.
void UsedKeysGrid::refresh()
{
    // Uses removeKey() directly, so that emptying the grid adds nothing to the list it is refilled
    // from.
    while (!m_layout.keys().empty())
        m_layout.removeKey(m_layout.keys().size() - 1);
    const std::vector<KeyClipboard::UsedKey>& used = m_clipboard.usedKeys();
    std::size_t next = used.size();
    for (int row = 0; row < kRows && next > 0; ++row)
        for (int column = 0; column < kColumns && next > 0; ++column)
            if (m_layout.createKey({0, column, row}, used[next - 1].key))
                --next;
}

void UsedKeysGrid::copyKey(std::size_t index)
{
    m_clipboard.setBuffer({recordOf(m_layout.keys().at(index))}, 1);
    m_clipboard.keyPasteEnabled = true;
    m_clipboard.gridPasteEnabled = true;
    m_clipboard.windowPasteEnabled = true;
}

// Each entry with a valid shape joins the used keys, even one refused here; the next refresh()
// arranges them from that list.
int UsedKeysGrid::paste(const LayoutCell& start)
{
    return pasteBuffer(m_layout, start, m_clipboard, PasteKind::Plain,
                       [this](const TButtonProps& entry) { m_clipboard.record(entry); });
}

} // namespace keyboard
