#pragma once

#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QStringList>

namespace testsupport {

// Every row of `table` in its primary order, its fields as text joined by "|": what a test
// compares to say a table is as it was.
inline QStringList tableRows(db::Database& database, const QString& table)
{
    db::Table t(database, table);
    t.open();
    QStringList rows;
    for (bool more = t.first(); more; more = t.next()) {
        QStringList fields;
        for (int i = 0; i < t.fieldCount(); ++i)
            fields << t.field(i).asString();
        rows << fields.join(u'|');
    }
    return rows;
}

} // namespace testsupport
