#pragma once

#include "models/common/row_file.h"

#include <QByteArray>

namespace db {
struct TableDef;
}

// The graphic logos of the 450 and the 410 and 420: 288 dots a line and up to 140 lines, one
// row a line ("Line" from 1, its 36 bytes of dots in "Data", the leftmost dot the most
// significant bit of the first byte, a set bit black). The register's record is one character:
// a line is 96 of them, 22 "0", the 36 bytes in hex and "00".
namespace sharp::logolines {

inline constexpr int kWidth = 288;
inline constexpr int kLines = 140;
inline constexpr int kLineBytes = kWidth / 8;
inline constexpr int kLineChars = 96;

// "Line" and "Data".
const db::TableDef& TableDef();
// The register's text of the current row's line, its bytes in hex as `prg` writes them.
QByteArray LineText(const tEcrPrgSharp& prg, db::Table& Table);
// The current row's "Data" from a line's text.
void StoreLine(const tEcrPrgSharp& prg, db::Table& Table, const QByteArray& text);

} // namespace sharp::logolines

namespace sharp {

// A graphic logo on a family's program base (Base): the lines a unit stream of `file`.
template <class Base>
class LogoLinesTable : public RowFileTable<Base>
{
public:
    static constexpr int kWidth = logolines::kWidth;
    static constexpr int kLines = logolines::kLines;
    static constexpr int kLineBytes = logolines::kLineBytes;
    static constexpr int kLineChars = logolines::kLineChars;

    explicit LogoLinesTable(const RowFile& file) : RowFileTable<Base>(file) {}

    const db::TableDef& tableDef() const override { return logolines::TableDef(); }

protected:
    QByteArray RowText(db::Table& Table) override { return logolines::LineText(*this, Table); }
    void StoreRow(db::Table& Table, const QByteArray& text) override { logolines::StoreLine(*this, Table, text); }
};

} // namespace sharp
