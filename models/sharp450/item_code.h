#pragma once

#include <QByteArray>

#include <optional>

// The item code of the 450's UPC/EAN records and reports: fourteen digits, a prefix that tells
// the bar code's kind followed by the code, zero-filled on the left to the kind's length.
namespace sharp450 {

// The kinds, as the UPC/EAN table's "Type" numbers them.
enum class ItemCodeType : int { UpcE = 0, UpcA = 1, Ean8 = 2, Ean13 = 3 };

inline constexpr int kItemCodeChars = 14;
// The largest code a row takes: the thirteen digits of an EAN-13, the longest kind.
inline constexpr qint64 kHighestItemCode = 9'999'999'999'999;

struct ItemCode
{
    qint64 code = 0;
    // None when the prefix fits no kind: the code is then the fourteen digits as they came.
    std::optional<int> type;
};

// The fourteen digits of `code` of `type` (0 to 3). A code longer than its kind allows, or a
// type outside 0 to 3, is refused (EValueOutOfRange naming `field`): its digits would run into
// the prefix. No type: fourteen digits read with an unknown prefix go back as they came; a
// shorter code counts as UPC-E (type 0).
QByteArray ItemCodeDigits(qint64 code, std::optional<int> type, const char* field);

// The code and type of the fourteen digits read as the number `digits`: written back as fourteen
// digits, the first prefix that matches decides, tested in the order "0" (EAN-13), "100000"
// (EAN-8), "50000000" (UPC-E), "40" (UPC-A).
ItemCode ItemCodeOf(qint64 digits);

} // namespace sharp450
