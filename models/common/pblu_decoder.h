#pragma once

#include "models/common/program_lookup.h"
#include "platform/db/table_def.h"

#include <QByteArray>
#include <QString>

class tEcrRptSharp;
namespace db {
class Table;
}

namespace sharp {

// How a family's PBLU record differs: where its cashier code stands, the scale and sign of its
// amounts, the width of the cashier's name, and the name a check gets on a machine without a
// cashier program.
struct PbluLayout
{
    int cashierPos;     // characters from the record's start
    int amountDecimals; // 2: cents (the 450), 3: thousandths (the 410)
    bool signedAmounts;
    int nameChars; // "Undefined" is cut to it
    // nullptr: the name stays empty (the 410); else this text (the 450's "Undefined").
    const char* nameWithoutCashiers = nullptr;
};

// The PBLU record of the 450 and the 410 (420 characters), one a check: its number, cashier and
// flags give a head row ("Number" 0), and its 40 totals a row each ("Number" 8 to 47, lines 44
// and 45 quantities, in tenths on a register that counts fractions, the others amounts). The
// cashier is named from the machine's cashier table by its number ("Undefined" without a row;
// as the family declares without the table).
class PbluDecoder
{
public:
    static constexpr int kRecordChars = 420;
    static constexpr int kFirstLine = 8;
    static constexpr int kLastLine = 47;

    // `cashierClass`: the cashier program, by exact class name.
    PbluDecoder(const PbluLayout& layout, QByteArray cashierClass);

    // Writes the record at Pos of Buf, number `recNum` of the poll (the caller checked it lies in
    // Buf): the head row into the pending row, then a posted row a line but the last, which is
    // left pending for the caller. A machine without system parameters counts whole units, noted.
    void decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum);

    // The report table: the head row's fields and "Descriptor" of `descriptorChars`, "Amount"
    // and "Quantity", keyed by `key` (field names separated by ';').
    static db::TableDef TableDef(const PbluLayout& layout, int descriptorChars, const char* key);

    // The text of line n (8 to 47); empty for another.
    static QString LineText(int n);
    // Whether line n holds a quantity (44, 45), not an amount.
    static bool IsQuantityLine(int n);

private:
    PbluLayout m_layout;
    HeldProgram m_cashiers;
    bool m_fractional = false;
};

} // namespace sharp
