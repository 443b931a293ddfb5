/*
 * Moves a key's look between a keyboard table's current row and the editor's TButtonProps, and
 * supplies defaults for what a row lacks. A stored title has three cases: text is shown as it is,
 * an empty one gives way to the function's name, and the kEmptyCaption character shows nothing.
 * The read method returns the stored title unchanged, shownCaption turns it into the visible
 * caption, and write expects that visible form.
 */
#include "models/common/key_look.h"

#include "core/model/table_fields.h"
#include "platform/db/table.h"

#include <array>

namespace {

// The order matters: read and write reach bold, italic, underline and strikeout by index 0 to 3.
const std::array<QString, 4> kLookStyles{sharp::keylook::kFontBold, sharp::keylook::kFontItalic,
                                         sharp::keylook::kFontUnderline, sharp::keylook::kFontStrikeOut};
const QString kLookDefaultFont = QStringLiteral("Arial");
constexpr int kLookDefaultFontSize = 8;

} // namespace

namespace sharp {

db::TableDef keylook::TableDef(std::span<const FieldSpec> keyFields, std::span<const IndexSpec> indexes)
{
    static constexpr FieldSpec kLookFields[] = {
        {"BtnType", db::FieldKind::LongInt},       {"Title", db::FieldKind::Alpha, 50},
        {"Color", db::FieldKind::LongInt},         {"FontName", db::FieldKind::Alpha, 50},
        {"FontColor", db::FieldKind::LongInt},     {"FontSize", db::FieldKind::LongInt},
        {"FontBold", db::FieldKind::Logical},      {"FontItalic", db::FieldKind::Logical},
        {"FontUnderline", db::FieldKind::Logical}, {"FontStrikeOut", db::FieldKind::Logical},
        {"Picture", db::FieldKind::Binary},
    };
    // The key's own fields come first and the look is appended, so each keyboard table ends in the
    // same columns.
    std::vector<FieldSpec> fields(keyFields.begin(), keyFields.end());
    fields.insert(fields.end(), std::begin(kLookFields), std::end(kLookFields));
    return buildTableDef(fields, indexes);
}

void keylook::fill(db::Table& table, qint32 color)
{
    if (table.value(kFontName).toString().isEmpty())
        table.setValue(kFontName, kLookDefaultFont);
    // An unset size reads as 0, which is no usable size, so both cases get the default.
    if (table.value(kFontSize).toInt() == 0)
        table.setValue(kFontSize, kLookDefaultFontSize);
    // The colours are tested for null, not for 0, because 0 is black and a valid choice.
    if (table.value(kFontColor).isNull())
        table.setValue(kFontColor, 0);
    for (const QString& style : kLookStyles)
        if (table.value(style).isNull())
            table.setValue(style, false);
    if (table.value(kColor).isNull())
        table.setValue(kColor, color);
    // Written without a test, unlike the fields above, so an earlier button type does not survive.
    table.setValue(kBtnType, 0);
}

TButtonProps keylook::defaultLook(qint32 color)
{
    TButtonProps key;
    key.BtnType = 0;
    key.Color = base::WinColor::fromInt32(color);
    key.Font.name = kLookDefaultFont;
    key.Font.color = base::WinColor(0);
    return key;
}

TButtonProps keylook::read(db::Table& table)
{
    // Starts from the default look, so a missing colour or font name keeps its default. Title and
    // button type are taken as stored.
    TButtonProps key = defaultLook(kWhite);
    key.Title = table.value(kTitle).toString();
    key.BtnType = table.value(kBtnType).toInt();
    if (!table.value(kColor).isNull())
        key.Color = base::WinColor::fromInt32(table.value(kColor).toInt());
    if (!table.value(kFontName).toString().isEmpty())
        key.Font.name = table.value(kFontName).toString();
    key.Font.size = table.value(kFontSize).toInt() == 0 ? kLookDefaultFontSize : table.value(kFontSize).toInt();
    // An unset font colour converts to 0, the same black as the default, so it needs no null test;
    // unset styles likewise read as false.
    key.Font.color = base::WinColor::fromInt32(table.value(kFontColor).toInt());
    key.Font.bold = table.value(kLookStyles[0]).toBool();
    key.Font.italic = table.value(kLookStyles[1]).toBool();
    key.Font.underline = table.value(kLookStyles[2]).toBool();
    key.Font.strikeOut = table.value(kLookStyles[3]).toBool();
    const QByteArray picture = table.value(kPicture).toByteArray();
    if (!picture.isEmpty()) {
        key.Picture = KeyPicture::fromBytes(picture);
        key.HasPicture = true;
    }
    return key;
}

void keylook::write(db::Table& table, const TButtonProps& key, bool hasFunction)
{
    // An empty title here means that no caption is visible. Stored as empty it would bring back
    // the function's name, so the marker character is kept instead. A raw title from read must
    // pass through shownCaption first, or an empty one would change its meaning.
    table.setValue(kTitle, !hasFunction || key.Title.isEmpty() ? kEmptyCaption : key.Title);
    table.setValue(kBtnType, key.BtnType);
    table.setValue(kColor, qint32(key.Color.value()));
    table.setValue(kFontName, key.Font.name);
    table.setValue(kFontColor, qint32(key.Font.color.value()));
    table.setValue(kFontSize, key.Font.size);
    table.setValue(kLookStyles[0], key.Font.bold);
    table.setValue(kLookStyles[1], key.Font.italic);
    table.setValue(kLookStyles[2], key.Font.underline);
    table.setValue(kLookStyles[3], key.Font.strikeOut);
    if (key.HasPicture)
        table.setValue(kPicture, key.Picture.bytes());
}

QString keylook::shownCaption(const QString& title, const QString& functionTitle)
{
    if (title.isEmpty())
        return functionTitle;
    return title == kEmptyCaption ? QString() : title;
}

} // namespace sharp
