#pragma once

#include "editing/layout_keys.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace db {
class Table;
struct TableDef;
} // namespace db
struct FieldSpec;
struct IndexSpec;

// How a key looks in the layout editor. The keyboard tables keep it in their rows beside the
// codes the register holds ("BtnType", "Title", "Color", the font fields, "Picture"); only the
// codes travel, so every keyboard reads and writes the look alike.
namespace sharp::keylook {

// The look's fields.
inline const QString kBtnType = QStringLiteral("BtnType");
inline const QString kTitle = QStringLiteral("Title");
inline const QString kColor = QStringLiteral("Color");
inline const QString kFontName = QStringLiteral("FontName");
inline const QString kFontColor = QStringLiteral("FontColor");
inline const QString kFontSize = QStringLiteral("FontSize");
inline const QString kFontBold = QStringLiteral("FontBold");
inline const QString kFontItalic = QStringLiteral("FontItalic");
inline const QString kFontUnderline = QStringLiteral("FontUnderline");
inline const QString kFontStrikeOut = QStringLiteral("FontStrikeOut");
inline const QString kPicture = QStringLiteral("Picture");

// A keyboard table: the fields of its keys (`keyFields`) followed by the look, "BtnType" to
// "Picture".
db::TableDef TableDef(std::span<const FieldSpec> keyFields, std::span<const IndexSpec> indexes);

// The colour of a key nobody has styled.
inline constexpr qint32 kWhite = 0xFFFFFF;
// A title of this one character shows no caption; an empty title shows the function's.
inline const QString kEmptyCaption = QString(QChar(1));

// Fills what the current row lacks of its look, a missing colour with `color`; a received key
// is a single key again.
void fill(db::Table& table, qint32 color);

// The look of a key nobody has styled: Arial 8 in black on `color`.
TButtonProps defaultLook(qint32 color);
// The look the current row keeps (white where it has no colour).
TButtonProps read(db::Table& table);
// The look of `key` into the current row: its title as the editor shows it, the one-character
// "no caption" title when it shows none or has no function.
void write(db::Table& table, const TButtonProps& key, bool hasFunction);
// The caption a key of `title` shows in the editor when its function is called `functionTitle`.
QString shownCaption(const QString& title, const QString& functionTitle);

// The register numbers each column from the bottom up, the editor from the top down: reverses
// the order within each run of `run` keys.
template <class T> void reverseRuns(std::vector<T>& entries, int run)
{
    for (std::size_t first = 0; first + std::size_t(run) <= entries.size(); first += std::size_t(run))
        std::reverse(entries.begin() + std::ptrdiff_t(first), entries.begin() + std::ptrdiff_t(first) + run);
}

} // namespace sharp::keylook
