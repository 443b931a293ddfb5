#pragma once

#include <QByteArray>

#include <vector>

namespace sim {

// The PLU file (17) of a 700, in the register's own arithmetic: the byte widths of fields 0 to 7
// and 20 (the fixed part, 7 + 1 + 44; prices, names, stock, and fields the PC does not read, 5
// and 20, which the register keeps past the stock).
struct Plu700Widths
{
    int prices = 18; // bytes: six prices
    int names = 48;  // six names of 8 characters
    int stock = 8;
    int field5 = 1;
    int field20 = 2;

    // The allocation's 80 byte widths.
    std::vector<int> bytes() const;
    int recordChars() const { return 2 * (52 + prices + names + field5 + stock + field20); }
};

// A register record: PLU `plu`, every fixed field set, the characters the PC never reads
// (54-79, 92-93 and whatever lies past the areas) holding digits of their own; prices 1.23,
// 2.23, ...; names "NAME1", "NAME2", ... each padded as the register pads its own (a code-0
// character, then blanks); stock -12 and minimum 2.5 when the stock is 8 bytes.
QByteArray plu700Record(qint64 plu, const Plu700Widths& widths);

} // namespace sim
