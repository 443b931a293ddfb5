#include "platform/base/codepage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace base {

namespace {

// Only 0x80-0x9F differ from Latin-1; the unassigned five keep their C1 control.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

constexpr std::array<char16_t, 256> makeTable()
{
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = (i >= 0x80 && i < 0xA0) ? kHighControls[i - 0x80] : char16_t(i);
    return table;
}

constexpr std::array<char16_t, 256> kToUnicode = makeTable();

struct Reverse
{
    char16_t unicode;
    unsigned char byte;
};

// The characters of 0x80-0x9F sorted by code point, for the way back.
constexpr std::array<Reverse, 32> makeReverse()
{
    std::array<Reverse, 32> reverse{};
    for (int i = 0; i < 32; ++i)
        reverse[i] = {kHighControls[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(reverse.begin(), reverse.end(),
              [](const Reverse& a, const Reverse& b) { return a.unicode < b.unicode; });
    return reverse;
}

constexpr std::array<Reverse, 32> kFromUnicode = makeReverse();

// U+0080-U+009F only have a byte where the code page leaves the slot unassigned.
constexpr bool hasOwnByte(char16_t ch)
{
    return ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF);
}

} // namespace

char16_t win1252ToUnicode(unsigned char byte)
{
    return kToUnicode[byte];
}

std::optional<unsigned char> unicodeToWin1252(char16_t ch)
{
    if (hasOwnByte(ch))
        return static_cast<unsigned char>(ch);
    const auto it = std::lower_bound(kFromUnicode.begin(), kFromUnicode.end(), ch,
                                     [](const Reverse& r, char16_t c) { return r.unicode < c; });
    if (it != kFromUnicode.end() && it->unicode == ch)
        return it->byte;
    return std::nullopt;
}

QString fromWin1252(QByteArrayView bytes)
{
    // The code page is Latin-1 but for 0x80 to 0x9F: Qt's fast Latin-1 reader does the bulk.
    QString result = QString::fromLatin1(bytes);
    QChar* out = result.data();
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char16_t c = out[i].unicode();
        if (c >= 0x80 && c <= 0x9F)
            out[i] = QChar(kToUnicode[c]);
    }
    return result;
}

QByteArray toWin1252(QStringView text)
{
    QByteArray result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = text[i].unicode();
        if (hasOwnByte(ch)) {
            result.append(static_cast<char>(ch));
            continue;
        }
        if (const auto byte = unicodeToWin1252(ch)) {
            result.append(static_cast<char>(*byte));
            continue;
        }
        // A surrogate pair is one character: it gets one '?'.
        if (QChar::isHighSurrogate(ch) && i + 1 < size && text[i + 1].isLowSurrogate())
            ++i;
        result.append('?');
    }
    return result;
}

} // namespace base
