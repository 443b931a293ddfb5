/*
 * Composes PLU records as fixed-width character strings and registers them as a file with the
 * simulated tables. Each record starts with the same 80-character fixed part, and the areas after
 * it take their sizes from PluWidths. The widths used to build the records must therefore be the
 * ones passed to setPlu3300File(), which derives the allocation entry from them and then sets the
 * request pattern on the register.
 */
#include "tests/sim/sharp3300_plus.h"

#include "tests/sim/sharp_register.h"

namespace sim {

namespace {

QByteArray hexText(const QByteArray& text, int chars)
{
    // The width counts hex digits, so 32 characters hold 16 bytes of text; longer text is cut.
    return text.toHex().toUpper().left(chars).leftJustified(chars, '0');
}

QByteArray digits(qint64 value, int chars)
{
    // Overflow keeps the low digits: 1234567 in six characters becomes "234567".
    return QByteArray::number(value).rightJustified(chars, '0').right(chars);
}

// The fixed part: number, department, entry type 2, no tax, commission 0, no scale, reserved
// bytes, no price shift, no coupon, no condiment, zero first price allowed (byte 30 bit 3), no
// links, recipes, groups or printers, key colour 14.
QByteArray fixedPart(const Plu3300& plu)
{
    QByteArray fixed = digits(plu.number, 6) + digits(plu.department, 2) + "02" "00" "00" "00" "00" "00" "000000" "00"
                       "00" "08" "00" "00" "00";
    fixed += QByteArray(20, '0') + QByteArray(6, '0') + QByteArray(6, '0') + "00" "00" "00" "0E" "00";
    return fixed;
}

int nameChars(const PluWidths& widths)
{
    // A names area wider than 32 is split into five names, so 160 gives 32 characters each;
    // otherwise it is one name.
    return widths.names > 32 ? widths.names / 5 : widths.names;
}

} // namespace

QByteArray plu3300Record(const Plu3300& plu, const PluWidths& widths)
{
    QByteArray record = fixedPart(plu);
    // Later prices differ from the first by their index: 101 cents gives 000101, 000103, 000104.
    // Padding then keeps the names at offset 80 + prices.
    for (int i = 1; 6 * i <= widths.prices; ++i)
        record += digits(i == 1 ? plu.priceCents : plu.priceCents + i, 6);
    record = record.leftJustified(80 + widths.prices, '0');
    const int name = nameChars(widths);
    QByteArray names;
    for (int i = 1; name > 0 && i <= 5 && name * i <= widths.names; ++i)
        names += hexText(plu.name, name);
    record += names.leftJustified(widths.names, '0');
    if (widths.stock == 16)
        record += "00000120" "00030000";
    else
        record += QByteArray(widths.stock, '0');
    // A key text has 32 characters for a 32-character name, otherwise twice the name's width. With
    // no names area the key texts stay zeros.
    const int key = name == 32 ? 32 : 2 * name;
    QByteArray keys;
    for (int i = 1; key > 0 && i <= 5 && key * i <= widths.keyTexts; ++i)
        keys += hexText(plu.keyText, key);
    return record + keys.leftJustified(widths.keyTexts, '0');
}

qint64 plu3300Price(const QByteArray& record)
{
    // The first price follows the 80 fixed characters, so the record needs a prices area of at
    // least six.
    return record.mid(80, 6).toLongLong();
}

std::vector<QByteArray> plu3300Records(int count, const PluWidths& widths)
{
    std::vector<QByteArray> records;
    records.reserve(std::size_t(count));
    for (int n = 1; n <= count; ++n)
        records.push_back(plu3300Record({n, 1 + n % 20, 100 + n, "ITEM " + QByteArray::number(n), "K" + QByteArray::number(n)},
                                        widths));
    return records;
}

QByteArray plu2ERecord(const Plu3300& plu, const PluWidths& widths)
{
    QByteArray record = fixedPart(plu) + digits(plu.priceCents, 6);
    record = record.leftJustified(80 + widths.prices, '0');
    record += hexText(plu.name, 32) + hexText(plu.keyText, 32);
    // What the register keeps beyond the two names, which the PC does not read.
    QByteArray rest;
    // With the default widths the total is 166 and 150 are already filled, so one run of 16 digits
    // is added.
    for (int i = 0; record.size() + rest.size() < widths.recordChars(); ++i)
        rest += "0123456789ABCDEF"[i % 16];
    return record + rest;
}

void setPlu3300File(Sharp3300Tables& tables, SharpRegisterResponder& reg, const std::vector<QByteArray>& records,
                    const PluWidths& widths)
{
    // Field widths are in bytes, half the character widths: the defaults give 3, 16, 8 and 16.
    // Field 20 is the highest used, hence 21 entries.
    std::vector<int> bytes(21, 0);
    bytes[3] = widths.prices / 2;
    bytes[4] = widths.names / 2;
    bytes[6] = widths.stock / 2;
    bytes[20] = widths.keyTexts / 2;
    tables.setFile({kPlu3300Code, 1, int(records.size()), bytes});
    tables.setRecords(kPlu3300Code, records);
    tables.setKeyChars(kPlu3300Code, 6);
    reg.setPatternLength(int(plu3300RequestPattern().size()));
    reg.setRequestPattern(kPlu3300Code, plu3300RequestPattern());
}

} // namespace sim
