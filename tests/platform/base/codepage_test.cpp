/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions, first over
 * the 256 byte values and then for chosen pairs. Characters without a byte are treated in two
 * ways: converting a string puts a question mark in their place, while the single-character lookup
 * returns nothing.
 */
#include "platform/base/codepage.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(Codepage, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));

    // The way back shows that no two bytes share a character, the unassigned ones included.
    const QString text = base::fromWin1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(base::toWin1252(text), all);
}

struct MappingRow
{
    const char* name;
    unsigned char byte;
    char16_t unicode;
};

class CodepageMapping : public testing::TestWithParam<MappingRow>
{
};

TEST_P(CodepageMapping, MapsBothWays)
{
    const MappingRow& row = GetParam();
    // Built by count and value, so the Nul row is an array of one zero byte and not an empty one.
    const QByteArray bytes(1, static_cast<char>(row.byte));
    EXPECT_EQ(base::fromWin1252(bytes), QString(QChar(row.unicode)));
    EXPECT_EQ(base::toWin1252(QString(QChar(row.unicode))), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodepageMapping,
    testing::Values(MappingRow{"Nul", 0x00, 0x0000}, MappingRow{"Ascii", 0x41, u'A'},
                    MappingRow{"Euro", 0x80, 0x20AC}, MappingRow{"Unassigned81", 0x81, 0x0081},
                    MappingRow{"Unassigned8D", 0x8D, 0x008D}, MappingRow{"Unassigned8F", 0x8F, 0x008F},
                    MappingRow{"Unassigned90", 0x90, 0x0090}, MappingRow{"Unassigned9D", 0x9D, 0x009D},
                    MappingRow{"RightQuote", 0x92, 0x2019}, MappingRow{"TradeMark", 0x99, 0x2122},
                    MappingRow{"YDiaeresis", 0x9F, 0x0178}, MappingRow{"NoBreakSpace", 0xA0, 0x00A0},
                    MappingRow{"EAcute", 0xE9, 0x00E9}, MappingRow{"LatinYDiaeresis", 0xFF, 0x00FF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Codepage, CharacterWithoutByteBecomesOneQuestionMark)
{
    // U+0080 is a C1 control whose slot holds the euro sign; U+4E2D has no byte at all; the
    // emoji is a surrogate pair and still one character; a lone surrogate is one too.
    const QString text = QString::fromUtf16(u"a\u0080b\u4E2Dc\U0001F600d") + QChar(0xD800) + u'e';
    // Five UTF-16 units without a byte give four marks. The final e must survive: it is not the
    // second half of the lone surrogate before it.
    EXPECT_EQ(base::toWin1252(text), QByteArray("a?b?c?d?e"));
}

TEST(Codepage, SingleCharacterLookups)
{
    EXPECT_EQ(base::unicodeToWin1252(0x20AC), std::optional<unsigned char>(0x80));
    EXPECT_EQ(base::unicodeToWin1252(0x0178), std::optional<unsigned char>(0x9F));
    // Byte 0x80 is taken by the euro sign, so U+0080 has none, unlike U+0081, whose slot is
    // unassigned and maps to itself.
    EXPECT_EQ(base::unicodeToWin1252(0x0080), std::nullopt);
    EXPECT_EQ(base::unicodeToWin1252(0x2603), std::nullopt);
    EXPECT_EQ(base::win1252ToUnicode(0x8A), char16_t(0x0160));
}

} // namespace
