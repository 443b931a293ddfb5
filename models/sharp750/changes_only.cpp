/*
 * Supports sending only changed rows: LastTransferOf() finds the latest valid moment among the
 * named send and save times, and ChangedAfter() compares a row's "DtModified" with such a moment.
 */
#include "models/sharp750/changes_only.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

namespace sharp750 {

namespace {

void keepLater(QDateTime& latest, const QDateTime& moment)
{
    if (moment.isValid() && (!latest.isValid() || moment > latest))
        latest = moment;
}

} // namespace

QDateTime LastTransferOf(const tEcrPrg& self, std::initializer_list<const char*> sentBy,
                         std::initializer_list<const char*> savedBy)
{
    QDateTime latest;
    keepLater(latest, self.LastSnt());
    for (const char* name : sentBy)
        if (const tEcrPrg* prg = tEcr::FindPrgByClass(self.Owner(), name))
            keepLater(latest, prg->LastSnt());
    // Save times count only for the classes named here; self adds its send time alone.
    for (const char* name : savedBy)
        if (const tEcrPrg* prg = tEcr::FindPrgByClass(self.Owner(), name))
            keepLater(latest, prg->LastSvd());
    return latest;
}

bool ChangedAfter(const db::Table& table, const QDateTime& since)
{
    // With no valid transfer on record, every row counts as changed.
    if (!since.isValid())
        return true;
    const QDateTime modified = table.value(QStringLiteral("DtModified")).toDateTime();
    return modified.isValid() && modified > since;
}

} // namespace sharp750
