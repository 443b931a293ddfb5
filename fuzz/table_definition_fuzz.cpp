// The table definitions a database file keeps beside its tables (field kinds, sizes, defaults,
// indexes), through what reads them back: the check of a table against the definition its class
// declares, with the restructure it may lead to, and the opening and reading of its rows. A
// database file is the user's and may be damaged, copied from another version or edited by
// hand. The input is the stored definition of one table that holds rows of every field kind;
// any input must end in the table checked (restructured, rows kept, or its definition written
// anew) or in the database layer's own error, never a crash.
#include "fuzz/fuzz_support.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTime>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using db::FieldKind;

// A table of every field kind under a two-field key, as a program table declares one.
const db::TableDef& declaredTable()
{
    static const db::TableDef def = [] {
        db::TableDef made;
        made.name = QStringLiteral("Fuzz Items");
        made.fields = {
            {QStringLiteral("Item Num"), FieldKind::LongInt, 0, true},
            {QStringLiteral("Level"), FieldKind::Short, 0, true},
            {QStringLiteral("Name"), FieldKind::Alpha, 16, false, QStringLiteral("NEW")},
            {QStringLiteral("Price"), FieldKind::Money},
            {QStringLiteral("Quantity"), FieldKind::Number},
            {QStringLiteral("Sold On"), FieldKind::Date},
            {QStringLiteral("Sold At"), FieldKind::Time},
            {QStringLiteral("Stamped"), FieldKind::Timestamp},
            {QStringLiteral("Taxable"), FieldKind::Logical},
            {QStringLiteral("Note"), FieldKind::Memo},
            {QStringLiteral("Picture"), FieldKind::Binary},
            {QStringLiteral("Code"), FieldKind::Bytes, 8},
            {QStringLiteral("Row"), FieldKind::AutoInc},
        };
        made.indexes = {{QString(), {QStringLiteral("Item Num"), QStringLiteral("Level")}, true, true},
                        {QStringLiteral("ByName"), {QStringLiteral("Name")}, false, false, true}};
        return made;
    }();
    return def;
}

void addRow(db::Table& table, int number, const QString& name)
{
    table.append();
    table.setValue(QStringLiteral("Item Num"), number);
    table.setValue(QStringLiteral("Level"), 1);
    table.setValue(QStringLiteral("Name"), name);
    table.setValue(QStringLiteral("Price"), 12.5 * number);
    table.setValue(QStringLiteral("Quantity"), -3.25);
    table.setValue(QStringLiteral("Sold On"), QDate(2024, 3, number));
    table.setValue(QStringLiteral("Sold At"), QTime(9, number));
    table.setValue(QStringLiteral("Stamped"), QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    table.setValue(QStringLiteral("Taxable"), number % 2 == 0);
    table.setValue(QStringLiteral("Note"), QStringLiteral("a note\r\nof two lines"));
    table.setValue(QStringLiteral("Picture"), QByteArray("\x00\x01\xFF", 3));
    table.setValue(QStringLiteral("Code"), QByteArray("ABC"));
    table.post();
}

void readRows(db::Database& database, const QString& name)
{
    db::Table table(database, name);
    table.open();
    for (bool more = table.first(); more; more = table.next()) {
        for (int i = 0; i < table.fieldCount(); ++i)
            (void)table.field(i).value();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Workplace* const workplace = new fuzz::Workplace;
    // A database file of its own each time: nothing one input leaves behind reaches the next.
    QDir folder(workplace->scratchFile(QStringLiteral("tables")));
    folder.removeRecursively();
    if (!folder.mkpath(QStringLiteral(".")))
        std::abort();
    const db::TableDef& declared = declaredTable();
    try {
        db::Database database(folder.path());
        database.createTable(declared);
        {
            db::Table table(database, declared.name);
            table.open();
            addRow(table, 1, QStringLiteral("COLA"));
            addRow(table, 2, QStringLiteral("TEA"));
        }
        db::Query forge(database);
        forge.prepare(QStringLiteral("UPDATE __kervale_tables SET definition = ? WHERE name = ?"));
        forge.bind(0, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        forge.bind(1, declared.name);
        forge.exec();
    } catch (const db::Error&) {
        // Making the table is not what is tried here.
        std::abort();
    }

    db::Database database(folder.path());
    try {
        (void)database.actualDef(declared.name);
    } catch (const db::Error&) {
    }
    try {
        // Checked and restructured as a class's table is before it opens; a text is a failure
        // the user is shown.
        if (db::ensureTable(database, declared).isEmpty())
            readRows(database, declared.name);
    } catch (const db::Error&) {
        // A damaged table: the user is told which, and nothing is written to it.
    }
    return 0;
}
