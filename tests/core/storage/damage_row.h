#pragma once

#include "core/settings/databases.h"
#include "core/storage/bde_driver.h"
#include "core/storage/object_database.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace storagetest {

// Overwrites the stored object of row `key` of `table` in the object database with bytes no
// reader accepts, as a damaged disk or an older program's bad write leaves them.
inline void damageRow(const QString& table, const QString& keyField, const QString& key)
{
    auto& driver = dynamic_cast<TBdeOdbDriver&>(settings::OpenObjectDatabase()->Driver());
    db::Query query(driver.Connection());
    query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                      .arg(db::Query::quoteIdentifier(table), db::Query::quoteIdentifier(QStringLiteral("Object")),
                           db::Query::quoteIdentifier(keyField)));
    query.bind(0, QByteArray("TPF0\x06\x05tJunk\x00", 14));
    query.bind(1, key);
    query.exec();
    ASSERT_EQ(query.numRowsAffected(), 1);
}

} // namespace storagetest
