/*
 * Converts stored 32-bit colour values to and from QColor and text. Both toQColor() forms go
 * through resolve(), which sorts a value into no colour, plain blue-green-red or a system index;
 * an index is looked up in the given palette first and in the fixed classic table second.
 * fromString() tries the name table and then a number, and toString() searches the same table by
 * value before it falls back to hex, so what it writes can be read back.
 */
#include "platform/base/win_color.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <limits>

namespace base {

namespace {

struct NamedColor
{
    quint32 value;
    const char* name;
};

// Names as stored colour files write them; the first name for a value is the one written.
constexpr NamedColor kNames[] = {
    {WinColor::clBlack, "clBlack"},
    {WinColor::clMaroon, "clMaroon"},
    {WinColor::clGreen, "clGreen"},
    {WinColor::clOlive, "clOlive"},
    {WinColor::clNavy, "clNavy"},
    {WinColor::clPurple, "clPurple"},
    {WinColor::clTeal, "clTeal"},
    {WinColor::clGray, "clGray"},
    {WinColor::clSilver, "clSilver"},
    {WinColor::clRed, "clRed"},
    {WinColor::clLime, "clLime"},
    {WinColor::clYellow, "clYellow"},
    {WinColor::clBlue, "clBlue"},
    {WinColor::clFuchsia, "clFuchsia"},
    {WinColor::clAqua, "clAqua"},
    {WinColor::clWhite, "clWhite"},
    {WinColor::clMoneyGreen, "clMoneyGreen"},
    {WinColor::clSkyBlue, "clSkyBlue"},
    {WinColor::clCream, "clCream"},
    {WinColor::clMedGray, "clMedGray"},
    {WinColor::clNone, "clNone"},
    {WinColor::clDefault, "clDefault"},
    {WinColor::clScrollBar, "clScrollBar"},
    {WinColor::clBackground, "clBackground"},
    {WinColor::clActiveCaption, "clActiveCaption"},
    {WinColor::clInactiveCaption, "clInactiveCaption"},
    {WinColor::clMenu, "clMenu"},
    {WinColor::clWindow, "clWindow"},
    {WinColor::clWindowFrame, "clWindowFrame"},
    {WinColor::clMenuText, "clMenuText"},
    {WinColor::clWindowText, "clWindowText"},
    {WinColor::clCaptionText, "clCaptionText"},
    {WinColor::clActiveBorder, "clActiveBorder"},
    {WinColor::clInactiveBorder, "clInactiveBorder"},
    {WinColor::clAppWorkSpace, "clAppWorkSpace"},
    {WinColor::clHighlight, "clHighlight"},
    {WinColor::clHighlightText, "clHighlightText"},
    {WinColor::clBtnFace, "clBtnFace"},
    {WinColor::clBtnShadow, "clBtnShadow"},
    {WinColor::clGrayText, "clGrayText"},
    {WinColor::clBtnText, "clBtnText"},
    {WinColor::clInactiveCaptionText, "clInactiveCaptionText"},
    {WinColor::clBtnHighlight, "clBtnHighlight"},
    {WinColor::cl3DDkShadow, "cl3DDkShadow"},
    {WinColor::cl3DLight, "cl3DLight"},
    {WinColor::clInfoText, "clInfoText"},
    {WinColor::clInfoBk, "clInfoBk"},
    {WinColor::clHotLight, "clHotLight"},
    {WinColor::clGradientActiveCaption, "clGradientActiveCaption"},
    {WinColor::clGradientInactiveCaption, "clGradientInactiveCaption"},
    {WinColor::clMenuHighlight, "clMenuHighlight"},
    {WinColor::clMenuBar, "clMenuBar"},
};

// The classic Windows scheme, as RGB, by COLOR_* index.
constexpr std::array<QRgb, WinColor::kSystemColorCount> kClassic = {
    0xD4D0C8, // ScrollBar
    0x3A6EA5, // Background (desktop)
    0x0A246A, // ActiveCaption
    0x808080, // InactiveCaption
    0xD4D0C8, // Menu
    0xFFFFFF, // Window
    0x000000, // WindowFrame
    0x000000, // MenuText
    0x000000, // WindowText
    0xFFFFFF, // CaptionText
    0xD4D0C8, // ActiveBorder
    0xD4D0C8, // InactiveBorder
    0x808080, // AppWorkSpace
    0x0A246A, // Highlight
    0xFFFFFF, // HighlightText
    0xD4D0C8, // BtnFace
    0x808080, // BtnShadow
    0x808080, // GrayText
    0x000000, // BtnText
    0xD4D0C8, // InactiveCaptionText
    0xFFFFFF, // BtnHighlight
    0x404040, // 3DDkShadow
    0xD4D0C8, // 3DLight
    0x000000, // InfoText
    0xFFFFE1, // InfoBk
    0x000000, // (unused index 25)
    0x000080, // HotLight
    0xA6CAF0, // GradientActiveCaption
    0xC0C0C0, // GradientInactiveCaption
    0x0A246A, // MenuHighlight
    0xD4D0C8, // MenuBar
};

// What QPalette::color() needs to answer for one system colour.
struct PaletteEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Where the palette has a role for a system colour; the others keep their classic value.
std::optional<PaletteEntry> paletteEntry(int index)
{
    using P = QPalette;
    // Indexes may share a role, so two colours that differ in the classic table can come out
    // alike: 6 (black) and 21 (dark grey) both take Shadow.
    switch (index) {
    case 4:  // Menu
    case 30: // MenuBar
        return PaletteEntry{P::Active, P::Window};
    case 5:
        return PaletteEntry{P::Active, P::Base};
    case 6:  // WindowFrame
    case 21: // 3DDkShadow
        return PaletteEntry{P::Active, P::Shadow};
    case 7:
        return PaletteEntry{P::Active, P::WindowText};
    case 8:
        return PaletteEntry{P::Active, P::Text};
    case 12:
        return PaletteEntry{P::Active, P::Dark};
    case 13: // Highlight
    case 29: // MenuHighlight
        return PaletteEntry{P::Active, P::Highlight};
    case 14:
        return PaletteEntry{P::Active, P::HighlightedText};
    case 15:
        return PaletteEntry{P::Active, P::Button};
    case 16:
        return PaletteEntry{P::Active, P::Dark};
    // The one entry in the Disabled group: with Active it would equal case 8, and grey text would
    // look like ordinary text.
    case 17:
        return PaletteEntry{P::Disabled, P::Text};
    case 18:
        return PaletteEntry{P::Active, P::ButtonText};
    case 20:
        return PaletteEntry{P::Active, P::Light};
    case 22:
        return PaletteEntry{P::Active, P::Midlight};
    case 23:
        return PaletteEntry{P::Active, P::ToolTipText};
    case 24:
        return PaletteEntry{P::Active, P::ToolTipBase};
    case 26:
        return PaletteEntry{P::Active, P::Link};
    default:
        return std::nullopt;
    }
}

// The lowest byte is red, the reverse of QRgb: 0x00F0CAA6 gives red 0xA6, green 0xCA and blue
// 0xF0. The top byte is ignored.
QColor fromBgr(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor resolve(WinColor color, const QPalette* palette)
{
    // Tested first, because neither value carries the system flag: fromBgr() would turn clNone
    // into white and clDefault into black.
    if (color.value() == WinColor::clNone || color.value() == WinColor::clDefault)
        return QColor();
    if (!color.isSystemColor())
        return fromBgr(color.value());
    // A stored value can carry an index up to 0xFFFFFF; one that neither lookup knows ends as
    // black.
    const int index = color.systemIndex();
    if (palette) {
        if (const auto entry = paletteEntry(index))
            return palette->color(entry->group, entry->role);
    }
    return WinColor::classicSystemColor(index);
}

std::optional<quint32> parseNumber(QStringView text)
{
    bool ok = false;
    // Read as 64 bits so that both spellings of a 32-bit value fit: -2147483633 and 2147483663
    // both end as 0x8000000F (clBtnFace). 4294967296 is refused by the range test instead of
    // wrapping to 0.
    qlonglong number = 0;
    if (text.startsWith(u'$'))
        number = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(u"0x", Qt::CaseInsensitive))
        number = text.mid(2).toLongLong(&ok, 16);
    else
        number = text.toLongLong(&ok, 10);
    // Signed (system colours written as negative numbers) or unsigned 32-bit.
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return static_cast<quint32>(number);
}

} // namespace

WinColor WinColor::fromQColor(const QColor& color)
{
    if (!color.isValid())
        return WinColor(clNone);
    // The top byte stays zero, so a valid QColor does not become a system colour: a palette colour
    // converted there and back loses its link to the palette.
    const QRgb rgb = color.rgb();
    return WinColor(quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16));
}

QColor WinColor::toQColor() const
{
    // The cast gives null when there is no application object or only a QCoreApplication; system
    // colours then take their classic values.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QPalette palette = app->palette();
        return resolve(*this, &palette);
    }
    return resolve(*this, nullptr);
}

QColor WinColor::toQColor(const QPalette& palette) const
{
    return resolve(*this, &palette);
}

QColor WinColor::classicSystemColor(int index)
{
    // Also catches -1, the systemIndex() of a colour that is not a system colour.
    if (index < 0 || index >= kSystemColorCount)
        return QColor(Qt::black);
    // QColor(QRgb) ignores the alpha byte, so table values without one come out opaque.
    return QColor(kClassic[index]);
}

QString WinColor::toString() const
{
    // The whole 32-bit value is compared, which keeps clBlack (0) and clScrollBar (0x80000000)
    // apart.
    for (const auto& named : kNames) {
        if (named.value == m_value)
            return QString::fromLatin1(named.name);
    }
    // Padding to eight digits keeps the stored form: 0x123456 becomes "$00123456".
    return u'$' + QString::number(m_value, 16).toUpper().rightJustified(8, u'0');
}

// Blank text, and text that is neither a known name nor a number in range, gives nullopt and
// leaves the fallback to the caller. "clNone" is a real value, not that failure.
std::optional<WinColor> WinColor::fromString(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    for (const auto& named : kNames) {
        if (text.compare(QLatin1StringView(named.name), Qt::CaseInsensitive) == 0)
            return WinColor(named.value);
    }
    if (const auto number = parseNumber(text))
        return WinColor(*number);
    return std::nullopt;
}

} // namespace base
