#include "tests/sim/sharp700_plus.h"

namespace sim {

namespace {

QByteArray digits700(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

QByteArray textHex700(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

} // namespace

std::vector<int> Plu700Widths::bytes() const
{
    std::vector<int> widths(80, 0);
    widths[0] = 7;
    widths[1] = 1;
    widths[2] = 44;
    widths[3] = prices;
    widths[4] = names;
    widths[5] = field5;
    widths[6] = stock;
    widths[20] = field20;
    return widths;
}

QByteArray plu700Record(qint64 plu, const Plu700Widths& w)
{
    QByteArray r = digits700(plu, 14);
    r += "12"; // department
    r += "32"; // entry type 2, delete bit 5 set... and repeat round (bit 4)
    r += "9F"; // taxable 1-4, FS, sign
    r += "07"; // commission
    r += "25"; // scale 2, tare 5
    r += "00";
    r += "20";             // price shift 2
    r += "12345678901234"; // coupon PLU
    r += "03";             // condiment entry and type
    r += "45";             // condiment table
    r += "FD";             // link PLU, zero prices 1-6
    r += "11"
         "22"
         "33";                                     // set link, mix match, base quantity
    r += QByteArray("ABCDEF0123456789ABCDEF0123"); // 54-79: not read
    r += "654321";                                 // group
    r += "09";                                     // priority group
    r += "53";                                     // KP 1 = 5, KP 2 = 3
    r += "73";                                     // receipt, modified output, KP 3 = 7
    r += "5A";                                     // 92-93: not read
    r += "05";                                     // group discounts 1 and 3
    r += "21"
         "99"; // age limit, key data
    r += "0000";
    for (int k = 1; k <= w.prices / 3; ++k)
        r += digits700(100 * k + 23, 6);
    const int nameChars = 2 * w.names > 32 ? 2 * w.names / 6 : 2 * w.names;
    for (int k = 1; nameChars * k <= 2 * w.names; ++k)
        r += textHex700(("NAME" + QByteArray::number(k) + '\0').leftJustified(nameChars / 2, ' '), nameChars);
    if (2 * w.stock == 16)
        r += "0000012D"
             "00000025"; // stock -12, minimum 2.5
    else
        r += QByteArray(2 * w.stock, '0');
    r += QByteArray(2 * w.field5, '7');
    r += QByteArray(2 * w.field20, 'E');
    return r;
}

} // namespace sim
