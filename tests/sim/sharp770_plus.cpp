/*
 * Builds PLU records as fixed-width text and installs them in the simulated register. The caller's
 * widths decide how many prices, names and texts a record holds, and the allocation entry is
 * computed from the same widths, so one value has to serve both the records and the installation.
 */
#include "tests/sim/sharp770_plus.h"

#include "tests/sim/sharp_register.h"

namespace sim {

namespace {

// The width counts hex characters, two to a letter, so 32 holds 16 letters; longer text is cut.
QByteArray hexText(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().left(chars).leftJustified(chars, '0');
}

QByteArray digits(qint64 value, int chars)
{
    // Cutting from the left keeps the field's width on overflow: 1234567 in six characters becomes
    // "234567".
    return QByteArray::number(value).rightJustified(chars, '0').right(chars);
}

// Seven digits and the sign character, "D" when negative.
QByteArray signedDigits(qint64 value)
{
    // The sign comes off before padding and goes last: -12 becomes "0000012D".
    return digits(value < 0 ? -value : value, 7) + (value < 0 ? "D" : "0");
}

QByteArray fixedPart(const Plu770& plu)
{
    // This line and the next give 38 characters, the zero runs 32 and the closing codes 10, which
    // makes 80.
    QByteArray fixed = digits(plu.number, 6) + digits(plu.department, 2) + "12" "00" "00" "00" "00" "00" "000000"
                       "00" "00" "08" "00" "00" "00";
    fixed += QByteArray(20, '0') + QByteArray(6, '0') + QByteArray(6, '0') + "00" "12" "30" "00" "00";
    return fixed;
}

int nameChars(const Plu770Widths& widths)
{
    // A width above 32 is shared by five names: 160 gives 32 each, while 32 holds a single name.
    return widths.names > 32 ? widths.names / 5 : widths.names;
}

} // namespace

QByteArray plu770Record(const Plu770& plu, const Plu770Widths& widths)
{
    QByteArray record = fixedPart(plu);
    // Later prices add their index, so 101 is followed by 103 and 104.
    for (int i = 1; 6 * i <= widths.prices; ++i)
        record += digits(i == 1 ? plu.priceCents : plu.priceCents + i, 6);
    record = record.leftJustified(80 + widths.prices, '0');
    const int name = nameChars(widths);
    QByteArray names;
    for (int i = 1; name > 0 && i <= 5 && name * i <= widths.names; ++i)
        names += hexText(plu.name, name);
    record += names.leftJustified(widths.names, '0');
    if (widths.stock == 16)
        record += signedDigits(plu.stock) + signedDigits(plu.minimumStock);
    else
        record += QByteArray(widths.stock, '0');
    QByteArray texts;
    for (int i = 1; 24 * i <= widths.printerTexts; ++i)
        texts += hexText(i == 1 ? plu.printerText : plu.printerText + "-" + QByteArray::number(i), 24);
    return record + texts.leftJustified(widths.printerTexts, '0');
}

std::vector<QByteArray> plu770Records(int count, const Plu770Widths& widths)
{
    std::vector<QByteArray> records;
    records.reserve(std::size_t(count));
    // PLU 7 gets department 8, price 107 and stock -7.
    for (int n = 1; n <= count; ++n)
        records.push_back(plu770Record({n, 1 + n % 20, 100 + n, "ITEM " + QByteArray::number(n),
                                        "KP" + QByteArray::number(n), n % 7 == 0 ? -n : n, n % 50},
                                       widths));
    return records;
}

void setPlu770File(Sharp770Tables& tables, SharpRegisterResponder& reg, const std::vector<QByteArray>& records,
                   const Plu770Widths& widths)
{
    // An allocation entry states 48 widths.
    std::vector<int> bytes(48, 0);
    // The fixed part: the number, the department, the rest of the switches and links.
    bytes[0] = 3;
    bytes[1] = 1;
    bytes[2] = 36;
    // Entries count bytes, two characters each; the default widths total 127 bytes for 254
    // characters.
    bytes[3] = widths.prices / 2;
    bytes[4] = widths.names / 2;
    bytes[6] = widths.stock / 2;
    bytes[36] = widths.printerTexts / 2;
    tables.setFile({kPlu770Code, 1, int(records.size()), bytes});
    tables.setRecords(kPlu770Code, records);
    tables.setKeyChars(kPlu770Code, 6);
    reg.setPatternLength(int(plu770RequestPattern().size()));
    reg.setRequestPattern(kPlu770Code, plu770RequestPattern());
}

} // namespace sim
