/*
 * Moves the look of a keyboard key between a table row and a TButtonProps. fill() completes a row
 * with defaults, read() builds the look from a row and puts the same kind of defaults in place of
 * missing values, and write() stores a look back. Titles need care: write() stores kEmptyCaption
 * where no text is to be shown, and shownCaption() turns that marker back into a blank, while a
 * title that is really empty stands for the function's own title.
 */
#include "models/sharp750/key_look.h"

#include "platform/db/table.h"

#include <array>

namespace {

const QString kBtnType = QStringLiteral("BtnType");
const QString kTitle = QStringLiteral("Title");
const QString kColor = QStringLiteral("Color");
const QString kFontName = QStringLiteral("FontName");
const QString kFontColor = QStringLiteral("FontColor");
const QString kFontSize = QStringLiteral("FontSize");
const QString kPicture = QStringLiteral("Picture");
// The order is fixed: read() and write() use the positions 0 to 3 for bold, italic, underline and
// strike-out.
const std::array<QString, 4> kStyles{QStringLiteral("FontBold"), QStringLiteral("FontItalic"),
                                     QStringLiteral("FontUnderline"), QStringLiteral("FontStrikeOut")};
const QString kDefaultFont = QStringLiteral("Arial");
constexpr int kDefaultFontSize = 8;

} // namespace

void keylook::fill(db::Table& table, qint32 color)
{
    // An empty name and a size of 0 count as missing here, because neither can draw text. The
    // colours below are tested for null instead, since 0 is a real colour, black.
    if (table.value(kFontName).toString().isEmpty())
        table.setValue(kFontName, kDefaultFont);
    if (table.value(kFontSize).toInt() == 0)
        table.setValue(kFontSize, kDefaultFontSize);
    if (table.value(kFontColor).isNull())
        table.setValue(kFontColor, 0);
    for (const QString& style : kStyles)
        if (table.value(style).isNull())
            table.setValue(style, false);
    if (table.value(kColor).isNull())
        table.setValue(kColor, color);
    // Unlike the other fields, the button type is set to 0 even when the row already holds a
    // value.
    table.setValue(kBtnType, 0);
}

// Leaves the font size alone; read() sets it afterwards from the row or from kDefaultFontSize.
TButtonProps keylook::defaultLook(qint32 color)
{
    TButtonProps key;
    key.BtnType = 0;
    key.Color = base::WinColor::fromInt32(color);
    key.Font.name = kDefaultFont;
    key.Font.color = base::WinColor(0);
    return key;
}

TButtonProps keylook::read(db::Table& table)
{
    TButtonProps key = defaultLook(kWhite);
    key.Title = table.value(kTitle).toString();
    key.BtnType = table.value(kBtnType).toInt();
    if (!table.value(kColor).isNull())
        key.Color = base::WinColor::fromInt32(table.value(kColor).toInt());
    if (!table.value(kFontName).toString().isEmpty())
        key.Font.name = table.value(kFontName).toString();
    key.Font.size = table.value(kFontSize).toInt() == 0 ? kDefaultFontSize : table.value(kFontSize).toInt();
    // Needs no null test: a null converts to 0, which is the default font colour as well. The
    // style flags below likewise become false.
    key.Font.color = base::WinColor::fromInt32(table.value(kFontColor).toInt());
    key.Font.bold = table.value(kStyles[0]).toBool();
    key.Font.italic = table.value(kStyles[1]).toBool();
    key.Font.underline = table.value(kStyles[2]).toBool();
    key.Font.strikeOut = table.value(kStyles[3]).toBool();
    const QByteArray picture = table.value(kPicture).toByteArray();
    if (!picture.isEmpty()) {
        key.Picture = KeyPicture::fromBytes(picture);
        key.HasPicture = true;
    }
    return key;
}

void keylook::write(db::Table& table, const TButtonProps& key, bool hasFunction)
{
    // A key without a function gets the marker even if it has a title. An empty title is not
    // stored as such, because shownCaption() would then show the function's title.
    table.setValue(kTitle, !hasFunction || key.Title.isEmpty() ? kEmptyCaption : key.Title);
    table.setValue(kBtnType, key.BtnType);
    table.setValue(kColor, qint32(key.Color.value()));
    table.setValue(kFontName, key.Font.name);
    table.setValue(kFontColor, qint32(key.Font.color.value()));
    table.setValue(kFontSize, key.Font.size);
    table.setValue(kStyles[0], key.Font.bold);
    table.setValue(kStyles[1], key.Font.italic);
    table.setValue(kStyles[2], key.Font.underline);
    table.setValue(kStyles[3], key.Font.strikeOut);
    if (key.HasPicture)
        table.setValue(kPicture, key.Picture.bytes());
}

QString keylook::shownCaption(const QString& title, const QString& functionTitle)
{
    // With the function title "Clear", an empty title shows "Clear", the marker shows nothing and
    // "Void" shows "Void".
    if (title.isEmpty())
        return functionTitle;
    return title == kEmptyCaption ? QString() : title;
}
