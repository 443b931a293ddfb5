#pragma once

#include "tests/sim/sharp520_tables.h"

#include <QByteArray>

#include <vector>

namespace sim {

// The item files of a 520 (or 530), written in the register's own arithmetic: the PLU/UPC file
// (17) and the dynamic UPC file (50). A record is every field the file's allocation gives a
// width, in field order:
//
//   0  item number and kind, 14 digits        1  department, 2 digits
//   2  the rest of the fixed part, 34         3  prices, 6 digits each
//   4  names (one, or six sharing the field)  5  (file 17) a byte the PC does not ask for
//   6  stock: 8 on file 17; on file 50 16, the stock's 8, the CVM character and the texts
//      right after them, and 8 characters of the register's own at the record's end
//   21 the CVM character, one byte (file 17)  36 kitchen-printer texts, 24 each
//   40 two bytes past every field the PC reads
//
// The register answers a request by its pattern (Sharp750Tables::setPatterned): the PC's
// pattern for file 17 leaves fields 5 and 40 out; file 50 is asked for without one and sends
// them all.
struct Plu520Widths
{
    int prices = 36; // characters
    int names = 192;
    int stock = 8;
    int texts = 144;
    bool unaskedField = true; // field 5
    // Field 21's width. The register keeps the CVM character right after the stock whatever its
    // field's width; at 0 the record, sized by the widths, ends two characters short.
    int cvm = 2;
    // The allocation's byte widths of fields 0 to 40.
    std::vector<int> fieldBytes() const;
    int recordChars() const;
};

// The dynamic UPC file's widths: a stock field of 16 and no byte the PC does not read.
inline constexpr Plu520Widths kDynUpc520Widths{.stock = 16, .unaskedField = false};

// One item as the register keeps it.
enum class ItemKind520 { Plu, Ean13, Ean8, UpcA, UpcE };
struct Plu520
{
    qint64 number = 0;
    ItemKind520 kind = ItemKind520::Plu;
    int department = 1;
    qint64 priceCents = 0; // price i is this + i - 1
    QByteArray name;       // every name: "N<i> " and this
    QByteArray text;       // every kitchen-printer text: this and its number
    qint64 stock = 12;     // whole units, signed
};

inline constexpr int kPlu520Code = 0x11;
inline constexpr int kDynUpc520Code = 0x32;
inline constexpr int kPlu520KeyChars = 14;
// Where price 1 lies in a whole record.
inline constexpr int kPlu520PriceAt = 50;

// The 14 digits of an item number as the register writes them.
QByteArray itemDigits520(qint64 number, ItemKind520 kind);
// The whole record of the item under those widths: entry type 2, not deleted, price shift 1,
// base quantity 1, scale 1 with tare 3, taxable 1 and food stamp, commission 5, age limit 21,
// KP1 and the chit, groups 1 to 3, CVM character 3C, and bits and characters the PC does not
// name set (bit 2 of the flags, bit 7 of the price shift, the reserved characters).
QByteArray plu520Record(const Plu520& plu, const Plu520Widths& widths = {});
// `count` items numbered from kFirst520Item + 1, of the five kinds in turn (a PLU first), each
// with its own price (100 + n cents), names and texts.
inline constexpr qint64 kFirst520Item = 10000;
std::vector<QByteArray> plu520Records(int count, const Plu520Widths& widths = {});

// Gives the register the file `code` with these records: its allocation entry, the records,
// answered by pattern and taken back by their item number.
void setPlu520File(Sharp520Tables& tables, int code, const std::vector<QByteArray>& records,
                   const Plu520Widths& widths = {});

// The smaller tables of the PLU file, each with its allocation entry where the register keeps
// one: departments (file 1, 24 characters and a descriptor of `descriptorChars`), the department
// group texts (228), link PLUs (file 18, 84 characters), set PLUs (file 19, 154), scales (218)
// and the PLU group texts (229, a stream of 16 characters a group).
inline constexpr int kDept520Code = 1;
inline constexpr int kDeptGroup520Code = 228;
inline constexpr int kLinkPlu520Code = 18;
inline constexpr int kSetPlu520Code = 19;
inline constexpr int kScale520Code = 218;
inline constexpr int kPluGroup520Code = 229;
// `count` departments numbered from 1: group, HALO, every option in use, price 100 + n cents.
std::vector<QByteArray> dept520Records(int count, int descriptorChars = 32);
// `count` PLU group texts, group n "GROUP n" but every tenth empty, as the register's stream.
QByteArray pluGroups520(int count);
void set520ItemTables(Sharp520Tables& tables, int depts = 20, int descriptorChars = 32);

} // namespace sim
