/*
 * Computes UPC check digits from digit strings. A UPC-E code is first expanded to its eleven-digit
 * UPC-A form, so both kinds go through the same weighted sum.
 */
#include "core/settings/upc.h"

#include <stdexcept>

namespace settings {

namespace {

int digitValue(QChar c)
{
    // Only "0" to "9" pass; QChar::isDigit would also accept the digits of other scripts.
    if (c < u'0' || c > u'9')
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(c).toStdString());
    return c.unicode() - u'0';
}

QString padLeft(QString text, int width)
{
    // Text already longer than the width is returned whole, not cut.
    while (text.size() < width)
        text.prepend(u'0');
    return text;
}

} // namespace

QString UpcCheckDigit(const QString& digits)
{
    const QString code = padLeft(digits, 11);
    int odd = 0;
    int even = 0;
    for (int i = 0; i < code.size(); ++i) {
        // Positions count from 1 on the left: index 0 is an odd position.
        if (i % 2 == 0)
            odd += digitValue(code[i]);
        else
            even += digitValue(code[i]);
    }
    // For "03600029145" the odd positions sum to 14 and the even ones to 16, so the total is 58
    // and the digit 2. The outer remainder turns 10 into 0 when the total ends in 0.
    const int total = odd * 3 + even;
    return QString::number((10 - total % 10) % 10);
}

QString UpcEToUpcA(const QString& digits)
{
    // Only the first six characters are used. "123450" ends in 0 and becomes "01200000345", whose
    // check digit is 5.
    const QString d = padLeft(digits, 6);
    const QChar d1 = d[0], d2 = d[1], d3 = d[2], d4 = d[3], d5 = d[4], d6 = d[5];
    const QString zero = QStringLiteral("0");
    if (d6 == u'0' || d6 == u'1' || d6 == u'2')
        return zero + d1 + d2 + d6 + QStringLiteral("0000") + d3 + d4 + d5;
    if (d6 == u'3')
        return zero + d1 + d2 + d3 + QStringLiteral("00000") + d4 + d5;
    if (d6 == u'4')
        return zero + d1 + d2 + d3 + d4 + QStringLiteral("00000") + d5;
    return zero + d1 + d2 + d3 + d4 + d5 + QStringLiteral("0000") + d6;
}

QString UpcECheckDigit(const QString& digits)
{
    return UpcCheckDigit(UpcEToUpcA(digits));
}

} // namespace settings
