/*
 * Holds the register's function codes and key colours and the rules for turning them into layout
 * keys and back. ScreenFunctionList builds the sorted choice of functions for one screen, in which
 * the keyboard form finds codes by index and functions by code. AttributeNumOf gives the attribute
 * row of a code, PaletteEntry and NearestPaletteIndex convert between stored index and colour, and
 * DisplaySizeOf and IsWindowCell work out the geometry of a cell. Apart from the list object,
 * everything works on constant tables and keeps no state.
 */
#include "models/sharp3300/keyboard_screen_functions.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace sharp3300 {

// Names of their own: the family's library is built as one unit.
namespace screenkeys {

// Some names end in a blank, and "L5", "RECALL" and "TIME OUT" have two codes each: the
// register's own table, as it is.
constexpr ScreenFunction kRegisterFunctions[] = {
    {0x0100, "0", 11},
    {0x0101, "1", 12},
    {0x0102, "2 ", 13},
    {0x0103, "3", 14},
    {0x0104, "4", 15},
    {0x0105, "5", 16},
    {0x0106, "6", 17},
    {0x0107, "7", 18},
    {0x0108, "8", 19},
    {0x0109, "9", 20},
    {0x010A, "00", 21},
    {0x010B, "000", 22},
    {0x0200, ".", 23},
    {0x0300, "CL", 2},
    {0x0400, "@/FOR", 24},
    {0x0500, "SBTL", 25},
    {0x0501, "MDSE SBTL", 30},
    {0x0502, "TRAY SBTL", 31},
    {0x0600, "MODE", 3},
    {0x0700, "UP", 4},
    {0x0701, "DOWN", 5},
    {0x0702, "LEFT", 6},
    {0x0703, "RIGHT", 7},
    {0x0800, "CANCEL", 1},
    {0x0900, "ENTER", 8},
    {0x0A01, "CA/AT", 10},
    {0x0A02, "CA2", 110},
    {0x0B00, "PAGE UP", 26},
    {0x0B01, "PAGE DOWN", 27},
    {0x0C00, "BACK SPACE", 28},
    {0x0D00, "DELETE", 29},
    {0x0E00, "#", 32},
    {0x0F00, "NS", 33},
    {0x1000, "SCALE", 34},
    {0x1100, "PLU/SUB", 35},
    {0x1200, "AMT", 237},
    {0x1300, "L1", 36},
    {0x1301, "L2", 37},
    {0x1302, "L3", 38},
    {0x1303, "L4", 39},
    {0x1304, "L5", 40},
    {0x1305, "L5", 41},
    {0x1306, "L6", 42},
    {0x1307, "L7", 43},
    {0x1308, "L8", 44},
    {0x1309, "L9", 45},
    {0x1400, "PRICE SHIFT 1", 46},
    {0x1401, "PRICE SHIFT 2", 47},
    {0x1402, "PRICE SHIFT 3", 48},
    {0x1403, "PRICE SHIFT 4", 49},
    {0x1404, "PRICE SHIFT 5", 50},
    {0x1500, "TAX1 SHIFT ", 51},
    {0x1501, "TAX2 SHIFT", 52},
    {0x1502, "TAX3 SHIFT", 53},
    {0x1503, "TAX4 SHIFT", 54},
    {0x1600, "VP", 237},
    {0x1601, "BILL", 55},
    {0x1602, "RCPT", 56},
    {0x1700, "LAST(DIRECT)VOID", 60},
    {0x1701, "PAST VOID", 61},
    {0x1702, "ST VOID", 62},
    {0x1800, "REFUND", 63},
    {0x1801, "RETURN", 64},
    {0x1A01, "% 1", 65},
    {0x1A02, "% 2", 66},
    {0x1A03, "% 3", 67},
    {0x1A04, "% 4", 68},
    {0x1A05, "% 5", 69},
    {0x1A06, "% 6", 70},
    {0x1A07, "% 7", 71},
    {0x1A08, "% 8", 72},
    {0x1A09, "% 9", 73},
    {0x1B01, "(-) 1", 74},
    {0x1B02, "(-) 2", 75},
    {0x1B03, "(-) 3", 76},
    {0x1B04, "(-) 4", 77},
    {0x1B05, "(-) 5", 78},
    {0x1B06, "(-) 6", 79},
    {0x1B07, "(-) 7", 80},
    {0x1B08, "(-) 8", 81},
    {0x1B09, "(-) 9", 82},
    {0x1C00, "TAX", 83},
    {0x1D01, "Check1", 111},
    {0x1D02, "Check2", 112},
    {0x1D03, "Check3", 113},
    {0x1D04, "Check4", 114},
    {0x1E00, "EMPLOYEE CHRGE", 123},
    {0x1E01, "CH1", 115},
    {0x1E02, "CH2", 116},
    {0x1E03, "CH3", 117},
    {0x1E04, "CH4", 118},
    {0x1E05, "CH5", 119},
    {0x1E06, "CH6", 120},
    {0x1E07, "CH7", 121},
    {0x1E08, "CH8", 122},
    {0x1F01, "Conv 1", 124},
    {0x1F02, "Conv 2", 125},
    {0x1F03, "Conv 3", 126},
    {0x1F04, "Conv 4", 127},
    {0x2101, "RA1", 137},
    {0x2102, "RA2", 138},
    {0x2201, "PO1", 139},
    {0x2202, "PO2", 140},
    {0x2301, "AUTO", 85},
    {0x2302, "AUTO 2", 86},
    {0x2303, "AUTO 3", 87},
    {0x2304, "AUTO 4", 88},
    {0x2305, "AUTO 5", 89},
    {0x2306, "AUTO 6", 90},
    {0x2307, "AUTO 7", 91},
    {0x2308, "AUTO 8", 92},
    {0x2309, "AUTO 9", 93},
    {0x230A, "AUTO10", 94},
    {0x230B, "AUTO11", 95},
    {0x230C, "AUTO12", 96},
    {0x230D, "AUTO13", 97},
    {0x230E, "AUTO14", 98},
    {0x230F, "AUTO15", 99},
    {0x2310, "AUTO16", 100},
    {0x2311, "AUTO17", 101},
    {0x2312, "AUTO18", 102},
    {0x2313, "AUTO19", 103},
    {0x2314, "AUTO20", 104},
    {0x2315, "AUTO21", 105},
    {0x2316, "AUTO22", 106},
    {0x2317, "AUTO23", 107},
    {0x2318, "AUTO24", 108},
    {0x2319, "AUTO25", 109},
    {0x2400, "GLU/PBLU", 128},
    {0x2401, "N.C", 130},
    {0x2500, "GLU/PLU2", 129},
    {0x2501, "N.C2", 131},
    {0x2600, "Service", 132},
    {0x2601, "FINAL", 133},
    {0x2900, "COVER COUNT", 84},
    {0x2A00, "DEPOSIT", 134},
    {0x2A01, "DEPOSIT RF", 135},
    {0x2B00, "B.T. ", 136},
    {0x2B01, "TRANS OUT", 152},
    {0x2B02, "TRANS IN", 153},
    {0x2B03, "B.S. ", 254},
    {0x2D00, "CASH TIP", 58},
    {0x2D01, "CH TIP", 57},
    {0x2D02, "TIP PD", 59},
    {0x3000, "SRV #", 141},
    {0x3001, "MGR #", 142},
    {0x3002, "EMP #", 143},
    {0x3300, "TABLE #", 154},
    {0x3401, "EAT IN 1", 144},
    {0x3402, "EAT IN 2", 145},
    {0x3403, "EAT IN 3", 146},
    {0x3500, "RP SEND", 147},
    {0x3600, "GRATUITY EX", 148},
    {0x3700, "OPEN TARE", 149},
    {0x3A00, "REPEAT", 151},
    {0x4000, "BALANCE", 150},
    {0x4100, "PERSON#", 154},
    {0x4200, "I.PAY", 155},
    {0x4300, "E.SALE", 156},
    {0x4400, "F.MENU", 157},
    {0x4800, "RCP.SW", 158},
    {0x4B00, "TIME IN", 164},
    {0x4B01, "TIME OUT", 165},
    {0x4B02, "BREAK IN/OUT", 166},
    {0x4D01, "PLU MENU 01", 177},
    {0x4D02, "PLU MENU 02", 178},
    {0x4D03, "PLU MENU 03", 179},
    {0x4D04, "PLU MENU 04", 180},
    {0x4D05, "PLU MENU 05", 181},
    {0x4D06, "PLU MENU 06", 182},
    {0x4D07, "PLU MENU 07", 183},
    {0x4D08, "PLU MENU 08", 184},
    {0x4D09, "PLU MENU 09", 185},
    {0x4D0A, "PLU MENU 10", 186},
    {0x4D0B, "PLU MENU 11", 187},
    {0x4D0C, "PLU MENU 12", 188},
    {0x4D0D, "PLU MENU 13", 189},
    {0x4D0E, "PLU MENU 14", 190},
    {0x4D0F, "PLU MENU 15", 191},
    {0x4D10, "PLU MENU 16", 192},
    {0x4D11, "PLU MENU 17", 193},
    {0x4D12, "PLU MENU 18", 194},
    {0x4D13, "PLU MENU 19", 195},
    {0x4D14, "PLU MENU 20", 196},
    {0x4D15, "PLU MENU 21", 197},
    {0x4D16, "PLU MENU 22", 198},
    {0x4D17, "PLU MENU 23", 199},
    {0x4D18, "PLU MENU 24", 200},
    {0x4D19, "PLU MENU 25", 201},
    {0x4D1A, "PLU MENU 26", 202},
    {0x4D1B, "PLU MENU 27", 203},
    {0x4D1C, "PLU MENU 28", 204},
    {0x4D1D, "PLU MENU 29", 205},
    {0x4D1E, "PLU MENU 30", 206},
    {0x4D1F, "PLU MENU 31", 207},
    {0x4D20, "PLU MENU 32", 208},
    {0x4D21, "PLU MENU 33", 209},
    {0x4D22, "PLU MENU 34", 210},
    {0x4D23, "PLU MENU 35", 211},
    {0x4D24, "PLU MENU 36", 212},
    {0x4D25, "PLU MENU 37", 213},
    {0x4D26, "PLU MENU 38", 214},
    {0x4D27, "PLU MENU 39", 215},
    {0x4D28, "PLU MENU 40", 216},
    {0x4D29, "PLU MENU 41", 217},
    {0x4D2A, "PLU MENU 42", 218},
    {0x4D2B, "PLU MENU 43", 219},
    {0x4D2C, "PLU MENU 44", 220},
    {0x4D2D, "PLU MENU 45", 221},
    {0x4D2E, "PLU MENU 46", 222},
    {0x4D2F, "PLU MENU 47", 223},
    {0x4D30, "PLU MENU 48", 224},
    {0x4D31, "PLU MENU 49", 225},
    {0x4D32, "PLU MENU 50", 226},
    {0x5000, "WASTE", 162},
    {0x5100, "C_NEXT", 163},
    {0x5200, "UPDATE", 232},
    {0x5500, "WAIT", 159},
    {0x5600, "RECALL", 160},
    {0x5A00, "FUNC.MN 1", 167},
    {0x5B00, "FUNC.MN 2", 168},
    {0x4600, "FUNC.MN 3", 169},
    {0x4500, "FUNC.MN 4", 170},
    {0x4700, "FUNC.MN 5", 171},
    {0x5C00, "FUNC.MN 6", 172},
    {0x5800, "FUNC.MN 7", 173},
    {0x5900, "FUNC.MN 8", 174},
    {0x5D00, "DRIVE THRU", 175},
    {0x5E00, "NEXT$", 176},
    {0x4900, "MCR", 237},
    {0x4A00, "REAL CLERK", 237},
    {0x9000, "CHARACTER", 237},
    {0x9100, "TIME OUT", 237},
    {0x9200, "HARD CODE", 337},
    {0x7000, "NEXT", 247},
    {0x7001, "PREV", 248},
    {0x7002, "RECALL", 251},
    {0x7003, "INSERT", 235},
    {0x7004, "HOME", 0},
    {0x7005, "SUB", 237},
    {0x6000, "DIRECT PLU MENU", 230},
};

// Groups of keys that share one attribute number instead of having one in the table above.
constexpr int kDirectKeyAttribute = 228;
constexpr int kMenuAttribute = 230;
constexpr int kInhibitAttribute = 231;
// Upper end, included, of the code range that AttributeNumOf maps to the menu attribute.
constexpr int kLastMenuCode = 0x6FFF;

constexpr base::WinColor kCaptionBlack{0x00000000};
constexpr base::WinColor kCaptionWhite{0x00FFFFFF};

// The position is the stored attribute index, so entries must not be reordered. Each holds the
// face colour and then a black or white caption colour. The top byte of a face plays no part in
// NearestPaletteIndex.
constexpr KeyPaletteEntry kPalette[kKeyPaletteSize] = {
    {base::WinColor(0x00000000), kCaptionWhite}, {base::WinColor(0x02BB0000), kCaptionWhite},
    {base::WinColor(0x0200BB00), kCaptionWhite}, {base::WinColor(0x02BBBB00), kCaptionBlack},
    {base::WinColor(0x020000BB), kCaptionWhite}, {base::WinColor(0x02BB00BB), kCaptionWhite},
    {base::WinColor(0x020077BB), kCaptionWhite}, {base::WinColor(0x00C0C0C0), kCaptionBlack},
    {base::WinColor(0x00808080), kCaptionWhite}, {base::WinColor(0x00FF0000), kCaptionBlack},
    {base::WinColor(0x0200FF00), kCaptionBlack}, {base::WinColor(0x02FFFF00), kCaptionBlack},
    {base::WinColor(0x000000FF), kCaptionBlack}, {base::WinColor(0x02FF00FF), kCaptionBlack},
    {base::WinColor(0x0000FFFF), kCaptionBlack}, {base::WinColor(0x00FFFFFF), kCaptionBlack},
};

// Sets code and title only; the other members keep the defaults of TFunctionKey.
std::unique_ptr<TFunctionKey> makeKey(int code, const QString& title)
{
    auto key = std::make_unique<TFunctionKey>();
    key->KeyNumber = code;
    key->Title = title;
    return key;
}

// "Direct Key 01" ... "Direct Key 65".
QString numbered(const char* name, int number)
{
    // Two digits with a leading zero, so 7 becomes "07" and the sort by title keeps the numbers in
    // order: without it "10" would come before "7".
    return QString::fromLatin1(name) + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace screenkeys

using namespace screenkeys;

std::span<const ScreenFunction> RegisterFunctions()
{
    return kRegisterFunctions;
}

bool IsCondimentScreen(int screen)
{
    // Expects the plain number 1 to 18; a number shifted for the 4 x 8 layout, such as 25 for
    // screen 7, would not match.
    return screen >= 7 && screen <= 9;
}

// Settles the empty area, the direct keys, the menu range and INHIBIT by rule, and the remaining
// codes through the register's table; code 0x0501, for example, gives 30. An unknown code gives no
// value, which tells the form to leave the stored number alone.
std::optional<int> AttributeNumOf(int code)
{
    if (code == kEmptyAreaCode)
        return 0;
    if (code >= 1 && code <= kDirectKeyCount)
        return kDirectKeyAttribute;
    if (code >= kCondimentCodeBase && code <= kLastMenuCode)
        return kMenuAttribute;
    if (code == kInhibitCode)
        return kInhibitAttribute;
    std::optional<int> found;
    // The search runs to the end, so if a code were listed twice its last row would count.
    for (const ScreenFunction& function : kRegisterFunctions)
        if (function.code == code)
            found = function.attribute;
    return found;
}

// Collects the keys in m_keys, which owns them, and then fills m_list with titles and plain
// pointers to them. The empty area is a separate key outside the list: the form assigns it to
// window cells, and it is not among the functions offered.
ScreenFunctionList::ScreenFunctionList(int screen)
    : m_emptyArea(makeKey(kEmptyAreaCode, QStringLiteral("EMPTY AREA")))
{
    for (const ScreenFunction& function : kRegisterFunctions)
        m_keys.push_back(makeKey(function.code, QString::fromLatin1(function.name)));
    for (int n = 1; n <= kDirectKeyCount; ++n)
        m_keys.push_back(makeKey(n, numbered("Direct Key ", n)));
    // The numbered condiment keys are offered only on the condiment screens; elsewhere their codes
    // are not found and resolve to INHIBIT.
    if (IsCondimentScreen(screen))
        for (int n = 1; n <= kCondimentKeyCount; ++n)
            m_keys.push_back(makeKey(kCondimentCodeBase + n, numbered("Condiment Key ", n)));
    // Ignores case, and being stable keeps equal titles in table order: of the two named "L5",
    // code 0x1304 stays ahead of 0x1305.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const auto& a, const auto& b) {
        return QString::compare(a->Title, b->Title, Qt::CaseInsensitive) < 0;
    });
    // Added after the sort so that it is the last entry, which indexOfCode relies on for codes it
    // cannot find.
    m_keys.push_back(makeKey(kInhibitCode, QStringLiteral("INHIBIT")));
    // Filled only now because its order must be the sorted one. The pointers lead to the key
    // objects, not into the vector, and hold as long as m_keys keeps them.
    for (const auto& key : m_keys)
        m_list.push_back({key->Title, key.get()});
}

ScreenFunctionList::~ScreenFunctionList() = default;

int ScreenFunctionList::indexOfCode(int code) const
{
    const auto found = std::find_if(m_list.begin(), m_list.end(), [code](const FunctionEntry& entry) {
        return entry.key->KeyNumber == code;
    });
    // The list has at least INHIBIT in it, so the fallback index is valid.
    return found != m_list.end() ? int(found - m_list.begin()) : int(m_list.size()) - 1;
}

// An index outside the list gives null, which the form's write-back takes as a key without a
// function.
const TFunctionKey* ScreenFunctionList::at(int index) const
{
    return index >= 0 && index < int(m_list.size()) ? m_list[std::size_t(index)].key : nullptr;
}

std::span<const KeyPaletteEntry, kKeyPaletteSize> KeyPalette()
{
    return kPalette;
}

std::optional<KeyPaletteEntry> PaletteEntry(qint64 attribute)
{
    // The range is checked on the signed 64-bit value, before the cast: a negative number would
    // otherwise become a huge index.
    if (attribute < 0 || attribute >= kKeyPaletteSize)
        return std::nullopt;
    return kPalette[std::size_t(attribute)];
}

// Compares by the sum of the differences of the three colour bytes. The faces differ in those
// bytes, so a colour that came from the palette finds its own index again, and an unchanged key
// keeps its attribute.
int NearestPaletteIndex(base::WinColor color)
{
    const auto distance = [](quint32 a, quint32 b) {
        int sum = 0;
        // Shifts 0, 8 and 16 cover the three colour bytes; the top byte is left out, as some
        // palette faces carry a 2 there.
        for (int shift = 0; shift < 24; shift += 8)
            sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        return sum;
    };
    int nearest = 0;
    int best = distance(color.value(), kPalette[0].face.value());
    for (int index = 1; index < kKeyPaletteSize; ++index) {
        const int d = distance(color.value(), kPalette[index].face.value());
        // With "less or equal" the later entry wins a tie: 0x00404040 is 192 away from both entry
        // 0 and entry 8, and gives 8.
        if (d <= best) {
            best = d;
            nearest = index;
        }
    }
    return nearest;
}

// Multiplies the size of one cell by the cells the shape spans. With cells 8 high and 10 wide a
// quad key is 16 by 20 and a triple horizontal one 8 by 30.
std::optional<DisplaySize> DisplaySizeOf(int btnType, int height, int width)
{
    switch (btnType) {
    case kNoKey:
        // A cell without a key gets 255 for both values, independent of the cell size.
        return DisplaySize{255, 255};
    case int(KeyShape::Single):
        return DisplaySize{height, width};
    case int(KeyShape::DualHorizontal):
        return DisplaySize{height, 2 * width};
    case int(KeyShape::DualVertical):
        return DisplaySize{2 * height, width};
    case int(KeyShape::Quad):
        return DisplaySize{2 * height, 2 * width};
    case int(KeyShape::TripleHorizontal):
        return DisplaySize{height, 3 * width};
    default:
        // No size for an unknown shape, so that the caller can keep the stored one instead of
        // writing a wrong one.
        return std::nullopt;
    }
}

// The window is a square of windowSize cells a side in the top left corner, with cells counted row
// by row from 0. With 8 columns and size 2 it covers 0, 1, 8 and 9; cell 10 is in row 1 but column
// 2, and so outside. Size 0 covers nothing, and the test of columns comes first to keep the
// division valid.
bool IsWindowCell(int index, int columns, int windowSize)
{
    return columns > 0 && index / columns < windowSize && index % columns < windowSize;
}

} // namespace sharp3300
