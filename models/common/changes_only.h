#pragma once

#include <QDateTime>

#include <initializer_list>

class tEcrPrg;
namespace db {
class Table;
}

namespace sharp {

// The "changes only" sends of the tables that keep modification times (PLUs, departments): a
// row goes when its "DtModified" is later than the last transfer of the table by any of its
// programs. `self`'s last send always counts; `sentBy` names the machine's other programs of
// the table whose last sends count, `savedBy` those whose last receives count. Null when none
// of them has happened yet: every row then goes. A machine that lacks one of the programs
// named cannot tell what the register has: the send fails (std::runtime_error naming it)
// rather than leave changes out.
QDateTime LastTransferOf(const tEcrPrg& self, std::initializer_list<const char*> sentBy,
                         std::initializer_list<const char*> savedBy = {});

// Whether the table's current row changed after `since` (every row does when `since` is null;
// a row without "DtModified" never changed after a transfer).
bool ChangedAfter(const db::Table& table, const QDateTime& since);

// The "DtModified" and "DtAdded" of a row received now: a minute ago, seconds dropped.
QDateTime ReceivedStamp(const QDateTime& now);

} // namespace sharp
