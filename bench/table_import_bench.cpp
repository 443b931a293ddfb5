// Imports a 750 PLU table of 20,000 rows from its text file (TTableBackup::ImportTable: lines read,
// values converted, BLOB bytes taken, rows posted in one transaction) and inserts the same rows,
// values ready-made, through a bare SQLite prepared-statement loop into a table of the same
// layout and indexes, the two taking turns; prints both rates and the import's share of the bare
// rate.
// Goal: the import reaches at least 50 % of the bare insert.

#include "bench/bare_table_insert.h"
#include "bench/side_by_side.h"
#include "models/sharp750/plu_table.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/field_value.h"
#include "platform/db/table.h"
#include "platform/db/table_backup.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kRows = bench::sized(20000, 300);
const QString kSource = QStringLiteral("PluSource");

db::TableDef pluDef(const QString& name)
{
    db::TableDef def = tEcrPrgSharp750PLU().tableDef();
    def.name = name;
    return def;
}

// A row as a receive leaves it: every register field set, the record kept.
void fillSource(db::Database& database)
{
    database.createTable(pluDef(kSource));
    db::Table table(database, kSource);
    table.open();
    const QDateTime received(QDate(2007, 3, 5), QTime(14, 7, 9));
    db::Transaction transaction(database);
    for (int i = 1; i <= kRows; ++i) {
        table.append();
        for (int f = 0; f < table.fieldCount(); ++f) {
            db::Field field = table.field(f);
            const QString name = field.name();
            switch (field.def().kind) {
            case db::FieldKind::Alpha:
                field.setValue(name == u"Price Name 1" ? QStringLiteral("ITEM %1").arg(i) : QString());
                break;
            case db::FieldKind::Money:
                field.setValue(double(i * 29 % 100000) / 100.0);
                break;
            case db::FieldKind::Number:
                field.setValue(double(i % 50));
                break;
            case db::FieldKind::Logical:
                field.setValue(i % 3 == 0);
                break;
            case db::FieldKind::Timestamp:
                // A receive stamps its rows as it decodes them, hundreds a second.
                field.setValue(name == u"DtDeleted" ? QVariant() : QVariant(received.addSecs(i / 500)));
                break;
            case db::FieldKind::Memo:
                field.setValue(QString::number(i).rightJustified(132, u'0'));
                break;
            default:
                field.setValue(name == u"PLU Num" ? i : 1 + i % 20);
                break;
            }
        }
        table.post();
    }
    transaction.commit();
}

void textImport(db::Database& database, db::TTableBackup& backup, const QString& name,
                bench::Stopwatch& watch)
{
    database.createTable(pluDef(name));
    watch.start();
    backup.ImportTable(name, kSource);
    watch.stop();
    db::Table table(database, name);
    table.open();
    if (table.recordCount() != kRows) {
        bench::fail(
            QString::asprintf("the import gave %lld rows", static_cast<long long>(table.recordCount())));
    }
}

int measure()
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QTemporaryDir folder;
    if (!folder.isValid())
        bench::fail(QStringLiteral("no temporary folder"));
    db::Database database(folder.filePath(QStringLiteral("db")));
    fillSource(database);
    db::TTableBackup backup(database);
    backup.SetWorkDir(folder.filePath(QStringLiteral("text")));
    backup.ExportTable(kSource, kSource);
    const std::vector<BareRow> rows = bareRowsOf(database, kSource);
    int bareRounds = 0;
    int importRounds = 0;
    bench::Side bare(QStringLiteral("bare insert"), QStringLiteral("rows"), [&](bench::Stopwatch& watch) {
        bareTableInsert(database, pluDef(QStringLiteral("PluBare%1").arg(bareRounds++)), rows, watch);
        return double(kRows);
    });
    bench::Side import(QStringLiteral("text import"), QStringLiteral("rows"), [&](bench::Stopwatch& watch) {
        textImport(database, backup, QStringLiteral("PluImport%1").arg(importRounds++), watch);
        return double(kRows);
    });
    bench::alternate({&bare, &import}, bench::kLeastRounds, [&] { emptyWriteAheadLog(database); });
    std::printf("750 PLU table of %d rows imported from its text file\n", kRows);
    bench::printSides({&import, &bare});
    bench::printShare(import, bare, 50);
    return 0;
}

} // namespace

int main()
{
    return bench::run(measure);
}
