#pragma once

#include "editing/layout_keys.h"
#include "platform/base/win_color.h"

#include <QtGlobal>

#include <memory>
#include <optional>
#include <span>
#include <vector>

// What a key of the 3300 and 3301 touch screens can do and how it looks: the register's own
// functions with the attribute number each reads its caption from, the direct and condiment
// keys, and the sixteen key colours a key attribute stands for. Both families' screens share
// them.
namespace sharp3300 {

struct ScreenFunction
{
    quint16 code;
    const char* name;
    int attribute;
};

// The register's 241 fixed functions, in the register's order.
std::span<const ScreenFunction> RegisterFunctions();

inline constexpr int kDirectKeyCount = 65;
inline constexpr int kCondimentKeyCount = 51;
inline constexpr int kCondimentCodeBase = 0x6000;
inline constexpr int kInhibitCode = 0xFFFF;
inline constexpr int kEmptyAreaCode = 0;
// The screens whose keys may call up condiments: "Condiment/Menu" to "Condiment/Menu3".
bool IsCondimentScreen(int screen);
// A code below this is a direct key (or the empty area).
inline constexpr int kFirstFunctionCode = 66;

// The "Attribute Num" a key of `code` carries: 0 for the empty area, the direct keys', the
// menus' (0x6000-0x6FFF) and "INHIBIT"'s own numbers, else the number of the fixed function of
// that code (the last when several have it). Nothing for a code found nowhere.
std::optional<int> AttributeNumOf(int code);

// The functions one screen offers in the layout editor: the fixed functions, the 65 direct keys
// and, on the condiment screens, the 51 condiment keys, sorted by name without regard to case,
// then "INHIBIT". "EMPTY AREA" is not offered: write-back gives it to the display window.
class ScreenFunctionList
{
public:
    explicit ScreenFunctionList(int screen);
    ~ScreenFunctionList();
    ScreenFunctionList(const ScreenFunctionList&) = delete;
    ScreenFunctionList& operator=(const ScreenFunctionList&) = delete;

    const FunctionList& list() const { return m_list; }
    // The first function of the list with `code`; "INHIBIT"'s index when none has it.
    int indexOfCode(int code) const;
    // The function at a list index; nullptr outside the list.
    const TFunctionKey* at(int index) const;
    const TFunctionKey& inhibit() const { return *m_list.back().key; }
    const TFunctionKey& emptyArea() const { return *m_emptyArea; }

private:
    std::vector<std::unique_ptr<TFunctionKey>> m_keys;
    std::unique_ptr<TFunctionKey> m_emptyArea;
    FunctionList m_list;
};

// A key attribute's colours: the key's face and its caption. Some faces are palette-relative
// (top byte 02): the screen shows the nearest colour it has, WinColor their low three bytes.
struct KeyPaletteEntry
{
    base::WinColor face;
    base::WinColor caption;
};

inline constexpr int kKeyPaletteSize = 16;
std::span<const KeyPaletteEntry, kKeyPaletteSize> KeyPalette();
// The entry of a stored attribute; nothing for a value outside 0 to 15.
std::optional<KeyPaletteEntry> PaletteEntry(qint64 attribute);
// The attribute whose face is nearest `color`: the least sum of the differences of red, green
// and blue (the top byte aside); the later attribute on a tie.
int NearestPaletteIndex(base::WinColor color);

// "Disp Height" and "Disp Width" of a key of shape `btnType` on a screen of keys `height` by
// `width`: 255 by 255 for a cell of no key; nothing for an unknown shape (the row keeps its own).
struct DisplaySize
{
    int height = 0;
    int width = 0;
};
std::optional<DisplaySize> DisplaySizeOf(int btnType, int height, int width);

// Whether cell `index` (row by row, from 0) of a screen `columns` wide lies in the display
// window, the top-left `windowSize` by `windowSize` cells.
bool IsWindowCell(int index, int columns, int windowSize);

} // namespace sharp3300
