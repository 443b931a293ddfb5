#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

class QPalette;

// Colours as the stored colour files and settings hold them: the Windows value $00BBGGRR, the
// system colours 0x80000000 | COLOR_* index, and the special clNone and clDefault.
namespace base {

class WinColor
{
public:
    // Named standard colours.
    static constexpr quint32 clBlack = 0x000000;
    static constexpr quint32 clMaroon = 0x000080;
    static constexpr quint32 clGreen = 0x008000;
    static constexpr quint32 clOlive = 0x008080;
    static constexpr quint32 clNavy = 0x800000;
    static constexpr quint32 clPurple = 0x800080;
    static constexpr quint32 clTeal = 0x808000;
    static constexpr quint32 clGray = 0x808080;
    static constexpr quint32 clSilver = 0xC0C0C0;
    static constexpr quint32 clRed = 0x0000FF;
    static constexpr quint32 clLime = 0x00FF00;
    static constexpr quint32 clYellow = 0x00FFFF;
    static constexpr quint32 clBlue = 0xFF0000;
    static constexpr quint32 clFuchsia = 0xFF00FF;
    static constexpr quint32 clAqua = 0xFFFF00;
    static constexpr quint32 clWhite = 0xFFFFFF;
    static constexpr quint32 clMoneyGreen = 0xC0DCC0;
    static constexpr quint32 clSkyBlue = 0xF0CAA6;
    static constexpr quint32 clCream = 0xF0FBFF;
    static constexpr quint32 clMedGray = 0xA4A0A0;
    static constexpr quint32 clNone = 0x1FFFFFFF;
    static constexpr quint32 clDefault = 0x20000000;

    // System colours: 0x80000000 | the Windows COLOR_* index.
    static constexpr quint32 kSystemFlag = 0x80000000;
    static constexpr quint32 clScrollBar = kSystemFlag | 0;
    static constexpr quint32 clBackground = kSystemFlag | 1;
    static constexpr quint32 clActiveCaption = kSystemFlag | 2;
    static constexpr quint32 clInactiveCaption = kSystemFlag | 3;
    static constexpr quint32 clMenu = kSystemFlag | 4;
    static constexpr quint32 clWindow = kSystemFlag | 5;
    static constexpr quint32 clWindowFrame = kSystemFlag | 6;
    static constexpr quint32 clMenuText = kSystemFlag | 7;
    static constexpr quint32 clWindowText = kSystemFlag | 8;
    static constexpr quint32 clCaptionText = kSystemFlag | 9;
    static constexpr quint32 clActiveBorder = kSystemFlag | 10;
    static constexpr quint32 clInactiveBorder = kSystemFlag | 11;
    static constexpr quint32 clAppWorkSpace = kSystemFlag | 12;
    static constexpr quint32 clHighlight = kSystemFlag | 13;
    static constexpr quint32 clHighlightText = kSystemFlag | 14;
    static constexpr quint32 clBtnFace = kSystemFlag | 15;
    static constexpr quint32 clBtnShadow = kSystemFlag | 16;
    static constexpr quint32 clGrayText = kSystemFlag | 17;
    static constexpr quint32 clBtnText = kSystemFlag | 18;
    static constexpr quint32 clInactiveCaptionText = kSystemFlag | 19;
    static constexpr quint32 clBtnHighlight = kSystemFlag | 20;
    static constexpr quint32 cl3DDkShadow = kSystemFlag | 21;
    static constexpr quint32 cl3DLight = kSystemFlag | 22;
    static constexpr quint32 clInfoText = kSystemFlag | 23;
    static constexpr quint32 clInfoBk = kSystemFlag | 24;
    static constexpr quint32 clHotLight = kSystemFlag | 26;
    static constexpr quint32 clGradientActiveCaption = kSystemFlag | 27;
    static constexpr quint32 clGradientInactiveCaption = kSystemFlag | 28;
    static constexpr quint32 clMenuHighlight = kSystemFlag | 29;
    static constexpr quint32 clMenuBar = kSystemFlag | 30;
    static constexpr int kSystemColorCount = 31;

    constexpr WinColor() = default;
    constexpr explicit WinColor(quint32 value) : m_value(value) {}
    // The signed form integer fields hold (system colours are negative).
    static constexpr WinColor fromInt32(qint32 value) { return WinColor(static_cast<quint32>(value)); }

    constexpr quint32 value() const { return m_value; }
    constexpr qint32 toInt32() const { return static_cast<qint32>(m_value); }
    constexpr bool isSystemColor() const { return (m_value & 0xFF000000) == kSystemFlag; }
    constexpr int systemIndex() const { return isSystemColor() ? int(m_value & 0x00FFFFFF) : -1; }

    // An invalid QColor gives clNone; alpha is dropped.
    static WinColor fromQColor(const QColor& color);
    // System colours through the application palette when there is one, else the classic
    // Windows defaults. clNone and clDefault give an invalid QColor: "no colour" and "the
    // control's own" are for the caller to decide. Other values use their low 24 bits.
    QColor toQColor() const;
    QColor toQColor(const QPalette& palette) const;
    // The fixed classic Windows colour for a COLOR_* index (black for an unknown index).
    static QColor classicSystemColor(int index);

    // The colour's name ("clRed", "clBtnFace") when it has one, else "$00BBGGRR" hex.
    QString toString() const;
    // A name (any case), a decimal integer ("255", "-2147483633") or hex ("$000000FF", "0xFF").
    static std::optional<WinColor> fromString(QStringView text);

    friend constexpr bool operator==(WinColor a, WinColor b) { return a.m_value == b.m_value; }

private:
    quint32 m_value = clBlack;
};

} // namespace base
