#pragma once

#include "tests/sim/sharp600_tables.h"

#include <QByteArray>

#include <vector>

namespace sim {

class SharpRegisterResponder;

// The PLU/UPC file (17) and the dynamic UPC file (50) of a 600, written in the register's own
// arithmetic. A record is every field the file's allocation gives a width, in field order:
//
//   0  item number and kind, 14 digits        1  department, 2 digits
//   2  the rest of the fixed part, 88         3  prices, 6 digits each
//   4  names (one, or six sharing the field)  5  (file 17) a byte the PC does not ask for
//   6  stock and minimum stock, 16            21 the CVM character, one byte
//   36 kitchen-printer texts, 24 each          40 two bytes past every field the PC reads
//
// The register answers a request by its pattern (Sharp750Tables::setPatterned): the PC's
// pattern for file 17 leaves fields 5 and 40 out; file 50 is asked for without one and sends
// them all.
struct Plu600Widths
{
    int prices = 36; // characters
    int names = 192;
    int stock = 16;
    int texts = 144;
    bool unaskedField = true; // field 5
    // Field 21's width. The register keeps the CVM character right after the stock whatever its
    // field's width; at 0 the record, sized by the widths, ends two characters short.
    int cvm = 2;
    // The allocation's byte widths of fields 0 to 40.
    std::vector<int> fieldBytes() const;
    int recordChars() const;
};

// The kinds of item number the register tells apart by its leading digits.
enum class ItemKind600 { Plu, Ean13, Ean8, UpcA, UpcE, Unknown };

// One item as the register keeps it.
struct Plu600
{
    qint64 number = 0;
    ItemKind600 kind = ItemKind600::Plu;
    int department = 1;
    qint64 priceCents = 0; // price i is this + i - 1
    QByteArray name;       // every name: "N<i> " and this
    QByteArray text;       // every kitchen-printer text
};

inline constexpr int kPlu600Code = 0x11;
inline constexpr int kDynUpc600Code = 0x32;
inline constexpr int kPlu600KeyChars = 14;

// The 14 digits of an item number as the register writes them.
QByteArray itemDigits600(qint64 number, ItemKind600 kind);
// The whole record of the item under those widths: entry type 2, the record not deleted, a zero
// first price allowed, base quantity 1, group 1, printed on the receipt, the register's constant
// byte 0E, stock 12 units and minimum 3, CVM character 3C.
QByteArray plu600Record(const Plu600& plu, const Plu600Widths& widths = {});
// `count` items numbered from kFirstItem + 1, of the five kinds in turn (a PLU first), each
// with its own price (100 + n cents) and names; five digits fit every kind, so the numbers rise
// with the records as the PC orders its rows.
inline constexpr qint64 kFirstItem = 10000;
std::vector<QByteArray> plu600Records(int count, const Plu600Widths& widths = {});
// Where price 1 lies in a whole record.
inline constexpr int kPlu600PriceAt = 104;

// Gives the register the file `code` with these records: its allocation entry, the records,
// answered by pattern and taken back by their item number.
void setPlu600File(Sharp600Tables& tables, int code, const std::vector<QByteArray>& records,
                   const Plu600Widths& widths = {});

} // namespace sim
