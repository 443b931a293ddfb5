#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The item number of the PLU/UPC records of the 600's generation and of the 410 and 420 RCC2A:
// fourteen digits whose leading digits give the item's kind ("Type") and whose last digits are
// its code: eight zeros and a PLU, 1 and an EAN-13, 200000 and an EAN-8, 50 and a UPC-A,
// 60000000 and a UPC-E.
namespace sharp {

inline constexpr int kItemNumberDigits = 14;
// The largest code an item number's field takes: every one of its digits, as the item code boxes
// of the PLU forms take them.
inline constexpr qint64 kHighestItemNumber = 99'999'999'999'999;

// How a family's PLU file numbers its items: the digits of a PLU, and what a row without a Type
// sends. The 600's generation: five-digit PLUs, a row without a Type refused.
struct ItemNumbering
{
    int pluDigits = 5;
    // A row without a Type sends its code as the 14 digits (so a register number of no known
    // start, kept whole with an empty Type, goes back as it came) instead of being refused.
    bool blankTypeSendsDigits = false;
};

// The 14 digits of a code of a Type; EConvertError, in the words the PLU grids' checks use, for
// a Type that is none of the five or a code too long for it.
qint64 ItemNumberDigits(qint64 code, const QString& type, const ItemNumbering& numbering = {});

// The code as messages name it: its Type's prefix, then the code padded to its Type's digits
// (a code of no known Type as eight zeros and six digits).
QString ItemNumberText(qint64 code, const QString& type);

// Fourteen digits split by their leading digits into the code and its Type, in the register's
// order of tests; none for a start of no known kind. A PLU's code is its last `pluDigits`
// digits: a register whose ninth digit is not the code's reads 5, one whose PLUs may have six
// digits reads 6.
struct ItemNumber
{
    qint64 number = 0;
    QString type;
};
std::optional<ItemNumber> SplitItemNumber(qint64 digits, int pluDigits = 5);

// The digits a code of `type` takes (PLU 5, EAN_13 13, EAN_8 8, UPC_A 12, UPC_E 6); none for
// another Type.
std::optional<int> ItemTypeDigits(const QString& type);

} // namespace sharp
