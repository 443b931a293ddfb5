#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Database;
class Table;
} // namespace db

namespace sharp750 {

// One default of a Fill Blanks run: what a blank field of a PLU gets.
struct PluFillDefault
{
    enum class Name {
        None,            // the value as it is
        AddNumber,       // the text followed by the PLU number ("PLU" gives PLU7)
        RegisterDefault, // "PLU" and the number zero-padded to five digits, cut to 8 characters
        PaddedNumber,    // the number zero-padded to five digits, cut to 5 ("00042")
    };
    QString field;
    QVariant value;
    Name name = Name::None;
    // Written on every row the run changes, blank or not; on its own it changes no row.
    bool overwrite = false;
};

// The PLU number zero-padded to five digits, cut to 5: what a new key text of the later
// families shows.
QString PaddedPluNumber(qint64 pluNumber);

// The register's defaults: every field but "Price Name 2" to "Price Name 5".
std::vector<PluFillDefault> RegisterPluDefaults();

// "Price Name 1" of a new PLU: "PLU" and its number zero-padded to five digits, cut to 8.
QString RegisterPluName(qint64 pluNumber);

// Gives every blank field of every row of `table` (from its first row, in its order) its
// default, and posts the rows it changed (the table's before-post hook runs for each); the
// others are left unwritten. Every default is checked against its field first: one the field
// cannot take throws db::InvalidValue and nothing is written. The rows are written in one
// transaction on `database`, all or none. Answers the rows changed.
int FillPluBlanks(db::Database& database, db::Table& table, const std::vector<PluFillDefault>& defaults);

} // namespace sharp750
