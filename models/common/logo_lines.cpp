/*
 * Defines the table of logo lines and converts the current row between its packed dots and the
 * register's hex text. LineText and StoreLine share the same offsets, so a change to one must be
 * made in the other.
 */
#include "models/common/logo_lines.h"

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/table_fields.h"
#include "platform/db/table.h"

namespace sharp::logolines {

namespace {

const QString kLogoLineData = QStringLiteral("Data");
// The dots of a line sit between 22 "0" and a closing "00".
constexpr int kLogoDotsAt = 22;

} // namespace

const db::TableDef& TableDef()
{
    static constexpr FieldSpec kFields[] = {
        {"Line", db::FieldKind::LongInt},
        {"Data", db::FieldKind::Bytes, kLineBytes},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Line", true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

QByteArray LineText(const tEcrPrgSharp& prg, db::Table& Table)
{
    const QByteArray dots = Table.value(kLogoLineData).toByteArray().left(kLineBytes).leftJustified(kLineBytes, '\0');
    QByteArray text(kLineChars, '0');
    // Each byte takes two characters: byte 0 starts at 22 and byte 35 at 92, leaving 94 and 95 as
    // the closing zeros.
    for (int b = 0; b < kLineBytes; ++b)
        prg.BinNumToBuf(text, kLogoDotsAt + 2 * b, 2, quint8(dots.at(b)));
    return text;
}

void StoreLine(const tEcrPrgSharp& prg, db::Table& Table, const QByteArray& text)
{
    QByteArray dots(kLineBytes, '\0');
    for (int b = 0; b < kLineBytes; ++b)
        dots[b] = char(prg.BinNumFromBuf(text, kLogoDotsAt + 2 * b, 2));
    // Only the value is set; opening the edit and posting it are left to the caller.
    Table.setValue(kLogoLineData, dots);
}

} // namespace sharp::logolines
