#pragma once

#include <QString>

#include <optional>

// The item number of the PLU/UPC files of the 600's generation (the 600, 700, 520 and 530): 14
// digits whose leading digits give its kind ("Type"): eight zeros and a five-digit PLU, 1 and an
// EAN-13, 200000 and an EAN-8, 50 and a UPC-A, 60000000 and a UPC-E. The PLU, dynamic UPC and
// link PLU records carry it.
namespace sharp {

inline constexpr int kPluItemDigits = 14;

// The 14 digits of an item number of a Type; EConvertError, in the words the PLU grids use, for
// a Type that is none of the five or a number too long for it (its digits would run into the
// prefix, and the register would get another item).
qint64 PluItemDigits(qint64 number, const QString& type);

// The item number as messages name it: its prefix, then the number padded to its Type's digits
// (a number of no known Type: eight zeros and six digits).
QString PluItemText(qint64 number, const QString& type);

// An item code of 14 digits split by its leading digits into the item number and its Type, in
// the register's order of tests; none for a start of no known kind. A PLU's number is its last
// `pluDigits` digits: 5 in the PLU file, whose ninth digit is not the number's; the 600's sales
// reports read 6.
struct PluItemCode
{
    qint64 number = 0;
    QString type;
};
std::optional<PluItemCode> SplitPluItemCode(qint64 digits, int pluDigits = 5);

// The digits a number of `type` takes (PLU 5, EAN_13 13, EAN_8 8, UPC_A 12, UPC_E 6); none for
// another Type.
std::optional<int> PluTypeDigits(const QString& type);

} // namespace sharp
