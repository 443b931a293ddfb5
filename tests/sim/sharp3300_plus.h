#pragma once

#include "tests/sim/sharp3300_tables.h"

#include <QByteArray>

#include <vector>

namespace sim {

// The PLU file of a 3300 or 3301 register, written in the register's own arithmetic: 80 fixed
// characters, then the areas whose widths the file's allocation gives (fields 3, 4, 6 and 20):
// prices of 6 digits, names, a stock area of 16, key texts. Its records are the ones the file
// holds; a replacing send ("01") becomes the file, an adding one ("00") changes the PLUs it
// names (by their six-digit number) and adds the others, as the 750 store takes every table.
struct PluWidths
{
    int prices = 6;
    int names = 32;
    int stock = 16;
    int keyTexts = 32;
    int recordChars() const { return 80 + prices + names + stock + keyTexts; }
};

// One PLU as a register keeps it.
struct Plu3300
{
    qint64 number = 0;
    int department = 1;
    qint64 priceCents = 0;
    QByteArray name;     // up to 16 characters, in every name the record holds
    QByteArray keyText;  // in every key text the record holds
};

inline constexpr int kPlu3300Code = 0x11;
// What a 3300 asks its PLU file with.
inline QByteArray plu3300RequestPattern()
{
    return "B4001000000000000000";
}

// The record of the PLU under those widths. Besides its number, department, prices, names and
// key texts it carries the register's settings a cleared file has (entry type "preset", a zero
// first price allowed, key colour 14), a stock of 12 units and a minimum of 3.
QByteArray plu3300Record(const Plu3300& plu, const PluWidths& widths = {});
// The price of the PLU's first price in a record, in cents.
qint64 plu3300Price(const QByteArray& record);
// `count` PLUs numbered from 1, each with its own price and name.
std::vector<QByteArray> plu3300Records(int count, const PluWidths& widths = {});
// The RBE2E's record: the fixed part and price of a 3300 record, two names of 16 characters,
// and the rest of the widths' characters holding what the register keeps there.
QByteArray plu2ERecord(const Plu3300& plu, const PluWidths& widths = {});

// Gives the register the PLU file: its allocation entry with the widths, the records, its
// request pattern and its six-character key for adding sends.
void setPlu3300File(Sharp3300Tables& tables, SharpRegisterResponder& reg, const std::vector<QByteArray>& records,
                    const PluWidths& widths = {});

} // namespace sim
