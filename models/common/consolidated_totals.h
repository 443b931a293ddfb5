#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class tEcrPrg;

namespace sharp {

// "Misc Info 2" of a consolidated transaction poll without its grand totals.
inline constexpr qint32 kAwaitingConsolidatedTotals = -13;
// Polls examined from the newest backwards, of any report or machine.
inline constexpr int kConsolidatedPollsExamined = 9;

// Where the grand totals of a consolidated transactions poll go: the report's table (named
// after its class) and, for total n (from 1), the values of `rowKeys` that, with the poll's
// "Poll Id", find the row whose "Amount" takes total n: the field `totalFields` names in the
// totals' row ("GT n" when it names none).
struct ConsolidatedTotalRows
{
    QString reportClass;
    QStringList rowKeys;
    std::vector<QVariantList> keysOfTotal;
    QStringList totalFields = {};
};

// Completes this machine's newest consolidated transactions poll still waiting for its grand
// totals ("Misc Info 2" -13 among the last nine polls of the index, of any report class or
// machine): each grand-total row gets its total from the last row of `totals`' table as its
// "Amount", and the mark is removed, in one transaction. A poll of another machine or class, a
// poll further back, and a poll without grand-total rows are left alone, as are the report
// tables when the index or the report's table is missing.
void CompleteConsolidatedPoll(tEcrPrg& totals, const ConsolidatedTotalRows& rows);

} // namespace sharp
