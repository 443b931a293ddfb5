/*
 * Checks a colour value of 32 bits that is read from and written to text and converted to and from
 * QColor. Plain colours hold blue, green and red from the high byte to the low one, while values
 * with the top bit set name a system colour by index. System colours are looked up in a palette,
 * either the one passed in or the application's, and fall back to a fixed classic table where no
 * palette role fits.
 */
#include "platform/base/win_color.h"

#include "tests/support/qt_printers.h"
#include "tests/support/qt_application.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

using base::WinColor;

// One spelling of a colour with its value; `written` differs from `text` wherever reading accepts
// more forms than writing produces.
struct TextRow
{
    const char* name;
    const char16_t* text;
    quint32 value;
    const char16_t* written; // how the value is written back
};

class WinColorText : public testing::TestWithParam<TextRow>
{
};

TEST_P(WinColorText, ReadsAndWrites)
{
    const TextRow& row = GetParam();
    const auto color = WinColor::fromString(QStringView(row.text));
    ASSERT_TRUE(color.has_value());
    EXPECT_EQ(color->value(), row.value);
    EXPECT_EQ(color->toString(), QString::fromUtf16(row.written));
}

// Writing prefers a name and otherwise gives "$" with eight upper-case hex digits, so 0x000000FF
// comes back as clRed. Negative decimals are the same 32 bits read as signed: -2147483633 +
// 4294967296 = 2147483663, which is 0x8000000F, clBtnFace.
INSTANTIATE_TEST_SUITE_P(
    Rows, WinColorText,
    testing::Values(TextRow{"Red", u"clRed", 0x000000FF, u"clRed"},
                    TextRow{"Navy", u"clNavy", 0x00800000, u"clNavy"},
                    TextRow{"Black", u"clBlack", 0x00000000, u"clBlack"},
                    TextRow{"White", u"clWhite", 0x00FFFFFF, u"clWhite"},
                    TextRow{"None", u"clNone", 0x1FFFFFFF, u"clNone"},
                    TextRow{"Default", u"clDefault", 0x20000000, u"clDefault"},
                    TextRow{"ScrollBar", u"clScrollBar", 0x80000000, u"clScrollBar"},
                    TextRow{"BtnFace", u"clBtnFace", 0x8000000F, u"clBtnFace"},
                    TextRow{"InfoBk", u"clInfoBk", 0x80000018, u"clInfoBk"},
                    TextRow{"NameInOtherCase", u"CLWINDOW", 0x80000005, u"clWindow"},
                    TextRow{"Hex", u"$00FF8040", 0x00FF8040, u"$00FF8040"},
                    TextRow{"LowerHex", u"$00ff8040", 0x00FF8040, u"$00FF8040"},
                    TextRow{"CHex", u"0x000000FF", 0x000000FF, u"clRed"},
                    TextRow{"Decimal", u"16744512", 0x00FF8040, u"$00FF8040"},
                    TextRow{"NegativeDecimalSystemColour", u"-2147483633", 0x8000000F, u"clBtnFace"},
                    TextRow{"UnnamedSystemIndex", u"$80000019", 0x80000019, u"$80000019"},
                    TextRow{"Spaces", u" clTeal ", 0x00808000, u"clTeal"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinColor, RefusesWhatIsNoColour)
{
    // The two long numbers fall outside 32 bits; -2147483649 is just one below the signed minimum.
    // "red" fails for want of its "cl" prefix.
    for (const char16_t* text : {u"", u"clPink", u"$GG", u"99999999999", u"-2147483649", u"red"})
        EXPECT_FALSE(WinColor::fromString(QStringView(text)).has_value())
            << QString::fromUtf16(text).toStdString();
}

TEST(WinColor, ConvertsRgbBetweenByteOrders)
{
    // Red 0x40 lands in the lowest byte and blue 0xFF in the third, the reverse of the usual RGB
    // order.
    EXPECT_EQ(WinColor::fromQColor(QColor(0x40, 0x80, 0xFF)).value(), 0x00FF8040u);
    EXPECT_EQ(WinColor(0x00FF8040).toQColor(), QColor(0x40, 0x80, 0xFF));
    // The palette-relative forms keep their colour in the low 24 bits.
    EXPECT_EQ(WinColor(0x02FF8040).toQColor(), QColor(0x40, 0x80, 0xFF));
    // Alpha has no place in the stored value.
    EXPECT_EQ(WinColor::fromQColor(QColor(1, 2, 3, 4)).value(), 0x00030201u);
}

TEST(WinColor, NoColourIsAnInvalidQColor)
{
    // "No colour" has to survive in both directions, so an invalid QColor maps to clNone and not
    // to black, which is a colour of its own. clDefault also turns into an invalid QColor.
    EXPECT_EQ(WinColor::fromQColor(QColor()).value(), WinColor::clNone);
    EXPECT_FALSE(WinColor(WinColor::clNone).toQColor().isValid());
    EXPECT_FALSE(WinColor(WinColor::clDefault).toQColor().isValid());
}

TEST(WinColor, SystemColourFollowsTheGivenPalette)
{
    // Each role gets a colour of its own, so a lookup in the wrong role or group would show. Grey
    // text comes from the disabled group's Text role, the other two from the active group.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(4, 5, 6));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(7, 8, 9));

    EXPECT_EQ(WinColor(WinColor::clBtnFace).toQColor(palette), QColor(1, 2, 3));
    EXPECT_EQ(WinColor(WinColor::clInfoBk).toQColor(palette), QColor(4, 5, 6));
    EXPECT_EQ(WinColor(WinColor::clGrayText).toQColor(palette), QColor(7, 8, 9));
    // The desktop has no palette role: it keeps its classic colour.
    EXPECT_EQ(WinColor(WinColor::clBackground).toQColor(palette), QColor(0x3A, 0x6E, 0xA5));
}

TEST(WinColor, ClassicDefaults)
{
    // The index is the low part of the system value: 15 is 0x0F of clBtnFace and 24 is 0x18 of
    // clInfoBk. An index outside the table gives black.
    EXPECT_EQ(WinColor::classicSystemColor(15), QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(WinColor::classicSystemColor(24), QColor(0xFF, 0xFF, 0xE1));
    EXPECT_EQ(WinColor::classicSystemColor(99), QColor(Qt::black));
}

TEST(WinColor, SystemColourUsesTheApplicationPalette)
{
    // The application object has to exist before its palette is read; without a palette argument,
    // toQColor() is expected to use that palette.
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(WinColor(WinColor::clHighlight).toQColor(),
              palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(WinColor(WinColor::clWindow).toQColor(), palette.color(QPalette::Active, QPalette::Base));
}

} // namespace
