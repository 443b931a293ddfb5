/*
 * Moves grand totals from a received program table into the report rows of an earlier poll. The
 * totals are copied out first, then the poll index is searched, then the report is checked for
 * rows to fill. Writing starts only after all of these succeed, so an early return changes no row
 * of the index or the report.
 */
#include "models/common/consolidated_totals.h"

#include "comm/link/prg_table_closer.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <optional>

namespace sharp {

void CompleteConsolidatedPoll(tEcrPrg& totalsPrg, const ConsolidatedTotalRows& rows)
{
    // The totals as received: the row the receive wrote last.
    QVariantList totals;
    {
        const PrgTableCloser closer(totalsPrg);
        db::Table& received = totalsPrg.OpenTable();
        if (!received.last())
            return;
        // Keeps totals in step with keysOfTotal. With two names in totalFields, totals 1 and 2 are
        // read from those fields and total 3 from "GT 3".
        for (std::size_t n = 1; n <= rows.keysOfTotal.size(); ++n)
            totals << received.value(n <= std::size_t(rows.totalFields.size()) ? rows.totalFields.at(qsizetype(n - 1))
                                                                               : QStringLiteral("GT %1").arg(n));
    }
    db::Database* data = OpenDataDatabase();
    if (data == nullptr || !data->tableExists(QString::fromLatin1(allpolls::kTableName)))
        return;
    const QString machineId = MachineOfModel(totalsPrg.Owner()).value_or(PollMachine{}).machineId;

    TdmAllPolls& module = dmAllPolls();
    module.OpenAllPolls();
    db::Table& polls = module.tblAllPolls();
    // The walk below goes from last() backwards in the current index order; another order left on
    // this shared table would put other rows at the end.
    if (!polls.indexName().isEmpty())
        polls.setIndexName(QString());
    const QString markField = allpolls::MiscInfo(2);
    std::optional<qint64> pollId;
    bool more = polls.last();
    for (int seen = 0; more && seen < kConsolidatedPollsExamined; ++seen, more = polls.prior()) {
        if (polls.value(QString::fromLatin1(allpolls::kEcrRptClass)).toString() == rows.reportClass
            && polls.value(QString::fromLatin1(allpolls::kMachineId)).toString() == machineId
            && !polls.field(markField).isNull()
            && polls.field(markField).asInteger() == kAwaitingConsolidatedTotals) {
            pollId = polls.field(QString::fromLatin1(allpolls::kPollId)).asInteger();
            break;
        }
    }
    if (!pollId)
        return;

    if (!data->tableExists(rows.reportClass))
        return;
    db::Table report(*data, rows.reportClass);
    report.open();
    const QStringList keys = QStringList{QString::fromLatin1(allpolls::kPollId)} + rows.rowKeys;
    std::vector<std::size_t> found;
    // Collects the positions of totals that have a row: if only the first and third do, found
    // holds 0 and 2.
    for (std::size_t n = 0; n < rows.keysOfTotal.size(); ++n)
        if (report.locate(keys, QVariantList{*pollId} + rows.keysOfTotal[n]))
            found.push_back(n);
    // The mark is still set here, so a later call can find this poll again.
    if (found.empty())
        return;

    // The mark and the amounts change together; a cleared mark without amounts would hide the poll
    // from later calls.
    db::Transaction transaction(*data);
    polls.edit();
    polls.setValue(markField, QVariant());
    polls.post();
    for (std::size_t n : found) {
        // The searches above left the report on another row, so each total's row is located again
        // before editing.
        if (!report.locate(keys, QVariantList{*pollId} + rows.keysOfTotal[n]))
            continue;
        report.edit();
        report.setValue(QStringLiteral("Amount"), totals.at(qsizetype(n)));
        report.post();
    }
    transaction.commit();
}

} // namespace sharp
