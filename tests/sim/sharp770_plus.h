#pragma once

#include "tests/sim/sharp770_tables.h"

#include <QByteArray>

#include <vector>

namespace sim {

class SharpRegisterResponder;

// The PLU file of a 770 register, in the register's own arithmetic: the 3300's 80 fixed
// characters (with "Repeat Round" and a third kitchen printer), then prices of 6 digits, names,
// a stock area of 16 and kitchen-printer texts of 24 characters each, as far as the allocation's
// widths of fields 3, 4, 6 and 36 go. The record is as long as all the allocation's widths
// together; the fixed part is stated in fields 0 to 2.
struct Plu770Widths
{
    int prices = 6;
    int names = 32;
    int stock = 16;
    int printerTexts = 120;
    int recordChars() const { return 80 + prices + names + stock + printerTexts; }
};

struct Plu770
{
    qint64 number = 0;
    int department = 1;
    qint64 priceCents = 0;
    QByteArray name;        // in every name the record holds
    QByteArray printerText; // the first text; the others follow it numbered ("KP1-2")
    qint64 stock = 0;       // whole units, signed
    qint64 minimumStock = 0;
};

inline constexpr int kPlu770Code = 0x11;
// What a 770 asks its PLU file with.
inline QByteArray plu770RequestPattern()
{
    return "B4001000100000000000";
}

// The record of the PLU: entry type "preset" with "Repeat Round", kitchen printers 1, 2 and 3
// numbered 1, 2 and 3, a zero first price allowed, and the fields the PLU gives.
QByteArray plu770Record(const Plu770& plu, const Plu770Widths& widths = {});
// `count` PLUs numbered from 1, each with its own price, name, texts and stock.
std::vector<QByteArray> plu770Records(int count, const Plu770Widths& widths = {});

// Gives the register the PLU file: its allocation entry with the widths, the records, its
// request pattern and its six-character key for adding sends.
void setPlu770File(Sharp770Tables& tables, SharpRegisterResponder& reg, const std::vector<QByteArray>& records,
                   const Plu770Widths& widths = {});

} // namespace sim
