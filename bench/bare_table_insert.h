#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace db {
class Database;
struct TableDef;
} // namespace db

// The yardstick of the benchmarks that store a table's rows: the same rows, values ready-made,
// inserted into a table of the same layout and indexes through a bare SQLite prepared-statement
// loop in one transaction.

// One cell of a row, in the form the bare loop binds.
struct BareCell
{
    enum Kind { Null, Integer, Real, Text } kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray text;
};

// The rows of the table `table` of `database`, cell by cell as the bare loop binds them.
std::vector<std::vector<BareCell>> bareRowsOf(db::Database& database, const QString& table);
// Creates `def` in `database` and inserts `rows` through the bare loop; answers the seconds the
// inserts took. Exits with a message on any SQLite error.
double bareTableInsert(db::Database& database, const db::TableDef& def,
                       const std::vector<std::vector<BareCell>>& rows);
