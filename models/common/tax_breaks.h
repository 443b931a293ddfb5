#pragma once

#include "platform/base/decimal.h"

#include <QString>

class QByteArray;
class tEcrPrgSharp;
namespace db {
class Table;
}

namespace sharp {
class RecordLayout;
}

// The tax table record the 750 and the 600 share: how tax is computed for one tax number: not at
// all (type 0), as a rate (1), or by break points less than (2) or at least (3) 1.00 apart, each
// adding one cent of tax. 178 characters: the type, rate (four decimals), cycle, lower limit and
// initial tax, six "0", then the break area at 32.
//
// The table keeps the break points as amounts; the register holds each as its step from the one
// before (from "Lower Limit" for the first): type 2 as 73 groups of two digits, type 3 as 36
// groups of four and "00" after them. A group of "F"s ends the list, and the break points from
// there on are 0. Amounts are exact to the cent; a step below 0 (a point under the one before)
// or wider than its group is refused with the range message the tax editor gives, never cut to
// its low digits.
//
// Most registers take the amounts rounded to cents; the 600's are cut toward zero: its "Cycle",
// "Lower Limit" and "Initial Tax" each, and each step as the exact distance between its break
// point and the one before, cut to cents.
namespace sharp::tax {

inline constexpr int kBreakPoints = 73;

// "Number" (the row's number from its place in the blocks), "Type", "Rate", "Cycle", "Lower
// Limit", "Initial Tax", "Break Point 1" to "Break Point 73", keyed on "Number". The break
// points are one Special field: its codec is PutBreaks / TakeBreaks, run for "Break Point 1".
// The amounts go out rounded to cents, or cut to them.
const RecordLayout& TaxTableLayout(base::Rounding toCents = base::Rounding::HalfEven);
// "Break Point n".
QString BreakPointName(int n);
// The same record with the break points named "Pitch 1" to "Pitch 73" (the 410 and 420).
const RecordLayout& PitchTaxTableLayout();
// "Pitch n".
QString PitchName(int n);
// The field of break point n: "Break Point n", or the 450 family's "Pitch n".
using PointName = QString (*)(int n);
// The break area of the record at Pos, from the row's type and break points, the steps brought to
// cents by `toCents`.
void PutBreaks(const tEcrPrgSharp& prg, QByteArray& Buf, int Pos, db::Table& Table,
               PointName pointName = &BreakPointName, base::Rounding toCents = base::Rounding::HalfEven);
// The row's break points from the break area of the record at Pos.
void TakeBreaks(const tEcrPrgSharp& prg, const QByteArray& Buf, int Pos, db::Table& Table,
                PointName pointName = &BreakPointName);

} // namespace sharp::tax
