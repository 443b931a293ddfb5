/*
 * Walks a table in its current order and throws at the first row whose number differs from its
 * place. An empty table passes, and the walk moves the table's current row.
 */
#include "models/common/numbered_rows.h"

#include "core/model/tecr_fnct.h"
#include "platform/db/table.h"

namespace sharp {

void CheckRowsNumbered(db::Table& Table, const QString& numberField, const QString& rows, qint64 first)
{
    qint64 expected = first;
    for (bool more = Table.first(); more; more = Table.next(), ++expected) {
        const QVariant number = Table.value(numberField);
        // The loop header still raises the expected number after this continue. Rows 1, 2, 4 stop
        // at the third with "is numbered 4" and 3 named as missing; rows 1, 2, 2 stop there with
        // "is numbered 2".
        if (!number.isNull() && number.toLongLong() == expected)
            continue;
        // A row numbered past its place stands after a gap: the place the gap leaves is named.
        const QString held = number.isNull() ? QStringLiteral("has no number")
                             : number.toLongLong() > expected
                                 ? QStringLiteral("is numbered %1: %2 %3 is missing")
                                       .arg(number.toLongLong())
                                       .arg(numberField)
                                       .arg(expected)
                                 : QStringLiteral("is numbered %1").arg(number.toLongLong());
        throw EFieldLayout(
            QStringLiteral("The %1 must be numbered %2 to %3 without a gap, one row each: row %4 %5")
                .arg(rows)
                .arg(first)
                .arg(first + Table.recordCount() - 1)
                .arg(expected - first + 1)
                .arg(held));
    }
}

} // namespace sharp
