#pragma once

#include <QString>

#include <optional>

namespace db {
class Table;
}

// What the transaction printouts of a consolidated poll show on their grand-total rows: not the
// sum of the polls (grand totals are running totals, their sum means nothing) but the amount
// one stored poll has for the same description, looked up in a second cursor on the report's
// table. The 600's and the 450's transaction printouts share it.
namespace sharp {

// The grand-total descriptions the transactions decoders give their rows: "Consolidated GT 1"
// ... "Consolidated Training GT", "Current GT 1" ... "Current Training GT".
bool IsGrandTotalDesc(const QString& desc);
// "Consolidated GT 1" and "Current GT 1", the first grand totals.
bool IsFirstGrandTotalDesc(const QString& desc);

// The amount to show on the consolidated row `desc`, looked up in `transTable` (the report's
// table, a cursor of its own): in the poll the consolidation started from
// (ConsolidationStartPollId). A first grand total the start poll lacks is looked for in the
// polls before it, down to the consolidation's first qualifying poll, and once found sets the
// consolidation's grand-total-found flag (ConsolidationFlag); the other grand totals are looked
// up only once that flag is set. Nothing for a row that shows its own summed amount.
// `descField` is the table's field of the description (the 450's "Descriptor").
std::optional<double> ConsolidatedGrandTotal(db::Table& transTable, const QString& desc,
                                             const QString& descField = QStringLiteral("Desc"));

// The money text of a looked-up grand total: "$" and the amount as the general float-to-text
// conversion writes it, ".00" added when that has no decimal point ($0.00, $12.5, -$12.5).
QString GrandTotalMoneyText(double amount);

} // namespace sharp
