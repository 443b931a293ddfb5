/*
 * Works out which rows a "changes only" send carries and how received rows are stamped. The last
 * transfer is the latest valid moment among the program's own send and the sends and receives of
 * the programs named; a row's modification time is then compared with that one moment.
 */
#include "models/common/changes_only.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

#include <stdexcept>

namespace sharp {

namespace {

void keepLater(QDateTime& latest, const QDateTime& moment)
{
    // An invalid moment stands for a transfer that has not happened and must not displace a valid
    // one.
    if (moment.isValid() && (!latest.isValid() || moment > latest))
        latest = moment;
}

const tEcrPrg& comparedProgram(const tEcrPrg& self, const char* name)
{
    const tEcrPrg* prg = tEcr::FindPrgByClass(self.Owner(), name);
    if (prg == nullptr)
        throw std::runtime_error(QStringLiteral("%1 compares with the program %2, which this machine does not have")
                                     .arg(self.PrgName(), QString::fromLatin1(name))
                                     .toStdString());
    return *prg;
}

} // namespace

QDateTime LastTransferOf(const tEcrPrg& self, std::span<const char* const> sentBy,
                         std::span<const char* const> savedBy)
{
    QDateTime latest;
    keepLater(latest, self.LastSnt());
    for (const char* name : sentBy)
        keepLater(latest, comparedProgram(self, name).LastSnt());
    for (const char* name : savedBy)
        keepLater(latest, comparedProgram(self, name).LastSvd());
    return latest;
}

bool ChangedAfter(const db::Table& table, const QDateTime& since)
{
    if (!since.isValid())
        return true;
    const QDateTime modified = table.value(QStringLiteral("DtModified")).toDateTime();
    return modified.isValid() && modified > since;
}

qint64 SaleListItemOf(const db::Table& table, const QString& itemField)
{
    const QVariant value = table.value(itemField);
    // The cast drops the fraction, so a stored 4011.9 gives item 4011.
    if (value.typeId() == QMetaType::Double)
        return qint64(value.toDouble());
    return value.toLongLong();
}

QDateTime ReceivedStamp(const QDateTime& now)
{
    // Going back before the seconds are dropped lets the date follow across midnight: 00:00:30 on
    // the 2nd gives 23:59 on the 1st.
    const QDateTime before = now.addSecs(-60);
    return QDateTime(before.date(), QTime(before.time().hour(), before.time().minute()));
}

} // namespace sharp
