#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Database;
class Table;
} // namespace db

namespace sharp {

// One default of a Fill Blanks run: what a blank field of a PLU gets.
struct PluFillDefault
{
    enum class Name {
        None,            // the value as it is
        AddNumber,       // the text followed by the PLU number ("PLU" gives PLU7)
        RegisterDefault, // "PLU" (or the value's text) and the number zero-padded to five digits, cut to 8
        PaddedNumber,    // the number zero-padded to five digits, cut to 5 ("00042")
        // The 600's item numbers and names:
        NextNumber, // one more than the largest "PLU Num", counting up as numbers are handed out
        ItemType,   // the Type the number's magnitude gives (ItemTypeOf)
        ItemName,   // "PLU" and the number zero-padded to four digits ("PLU0005", "PLU12345")
        ShortName,  // "PL" and the number zero-padded to five digits, cut to 7 ("PL00005")
        // The lowest number from 1 up that no row holds, counting on past each one handed out
        // (the numbers held are collected before any row is filled, so none collides).
        UnusedNumber,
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

// The Type a 600 item number of `pluNumber` takes by its magnitude: "PLU" below 100000, then
// "UPC_E", "EAN_8", "UPC_A", "EAN_13", and "PLU" again for a number too long for any.
QString ItemTypeOf(qint64 pluNumber);
// "PL" and the number zero-padded to five digits, cut to 7: the short name of a 600 item.
QString ShortPluName(qint64 pluNumber);

// The register's defaults: every field but "Price Name 2" to "Price Name 5".
std::vector<PluFillDefault> RegisterPluDefaults();

// "Price Name 1" of a new PLU: "PLU" and its number zero-padded to five digits, cut to 8.
QString RegisterPluName(qint64 pluNumber);

// Gives every blank field of every row of `table` (from its first row, in its order) its
// default, in the order of `defaults` (a number handed out first, so that the fields after it
// use it), and posts the rows it changed (the table's before-post hook runs for each); the
// others are left unwritten. Every default is checked against its field first: one the field
// cannot take throws db::InvalidValue and nothing is written. The rows are written in one
// transaction on `database`, all or none. Answers the rows changed. The names made of a number
// take it from `numberField`.
int FillPluBlanks(db::Database& database, db::Table& table, const std::vector<PluFillDefault>& defaults,
                  const QString& numberField = QStringLiteral("PLU Num"));

} // namespace sharp
