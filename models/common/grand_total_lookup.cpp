/*
 * Finds the amount a consolidated printout shows for a grand total, by description and poll, and
 * formats it as money. The lookup depends on call order: only a first grand total that is found
 * sets the shared ConsolidationFlag, and the other totals give nothing until it is set. Nothing
 * here clears that flag.
 */
#include "models/common/grand_total_lookup.h"

#include "core/model/polls/all_polls.h"
#include "platform/db/table.h"
#include "platform/report/format.h"

#include <QStringList>

namespace sharp {

namespace {

const QStringList& grandTotalDescs()
{
    static const QStringList descs{
        QStringLiteral("Consolidated GT 1"), QStringLiteral("Consolidated GT 2"),
        QStringLiteral("Consolidated GT 3"), QStringLiteral("Consolidated Training GT"),
        QStringLiteral("Current GT 1"),      QStringLiteral("Current GT 2"),
        QStringLiteral("Current GT 3"),      QStringLiteral("Current Training GT"),
        // The training total as a table of 16-letter descriptors keeps it.
        QStringLiteral("Current Training"),
    };
    return descs;
}

// Moves the cursor of transTable to the row it finds. An absent row gives nullopt, which callers
// can tell from a stored amount of zero.
std::optional<double> amountInPoll(db::Table& transTable, qint32 pollId, const QString& desc, const QString& descField)
{
    db::LocateOptions options;
    options.caseInsensitive = true;
    if (!transTable.locate({QStringLiteral("Poll Id"), descField}, {pollId, desc}, options))
        return std::nullopt;
    return transTable.field(QStringLiteral("Amount")).asFloat();
}

} // namespace

bool IsGrandTotalDesc(const QString& desc)
{
    return grandTotalDescs().contains(desc, Qt::CaseInsensitive);
}

bool IsFirstGrandTotalDesc(const QString& desc)
{
    return desc.compare(QLatin1String("Consolidated GT 1"), Qt::CaseInsensitive) == 0 ||
           desc.compare(QLatin1String("Current GT 1"), Qt::CaseInsensitive) == 0;
}

std::optional<double> ConsolidatedGrandTotal(db::Table& transTable, const QString& desc, const QString& descField)
{
    if (!IsGrandTotalDesc(desc))
        return std::nullopt;
    // These totals are tried in the start poll alone, with no walk back to earlier polls.
    if (!IsFirstGrandTotalDesc(desc))
        return ConsolidationFlag ? amountInPoll(transTable, ConsolidationStartPollId, desc, descField) : std::nullopt;
    // The start poll first, then the polls before it, never below the first qualifying one.
    for (qint32 poll = ConsolidationStartPollId; poll > 0 && poll >= std::min(ConsolidationFirstPollId, ConsolidationStartPollId);
         --poll) {
        // With start poll 12 and first poll 10, the order is 12, 11, 10, and the first hit wins.
        // If the first poll is above the start poll, only the start poll is tried.
        if (const std::optional<double> amount = amountInPoll(transTable, poll, desc, descField)) {
            ConsolidationFlag = true;
            return amount;
        }
    }
    return std::nullopt;
}

QString GrandTotalMoneyText(double amount)
{
    // The sign is taken off so that it can go before the dollar sign: -12.5 becomes 12.5, then
    // -$12.5.
    QString text = report::formatGeneral(std::abs(amount));
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".00");
    return (amount < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + text;
}

} // namespace sharp
