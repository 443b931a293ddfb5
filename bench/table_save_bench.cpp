// A family's largest program table saved from its work file as a receive leaves it (the records
// decoded and stored in one transaction over the rows there, stamped for the changes-only sends),
// against the bare SQLite loop of the storage benchmarks doing a receive's work on the same rows:
// in one transaction, the rows a table of the same layout and indexes holds deleted and the same
// rows inserted; the two take turns. The table's first save, which also creates it, is left out.
//
//   450 PLU       5,000 records of 42 characters (26 fixed, an 8-character descriptor)
//   600 PLU/UPC   20,000 records of 494 characters under the PC's pattern (six prices, six names,
//                 stock, six kitchen-printer texts)
//   700 PLU       20,000 records of 258 characters (six prices, six names, stock), in the 700's
//                 own PLU table, which a stored 700 may hold
//
// Goals: the save at least 50 % of the bare loop; the 450's and the 600's with 10 points of
// margin.
//
//   table_save_bench [family ...]

#include "bench/bare_table_insert.h"
#include "bench/side_by_side.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp450/plu_table.h"
#include "models/sharp450/sharp450_classes.h"
#include "models/sharp450/tecr_sharp450.h"
#include "models/sharp600/plu_table.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "models/sharp700/plu_tables.h"
#include "models/sharp700/sharp700_classes.h"
#include "models/sharp700/tecr_sharp700.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table_def.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/sim/sharp600_plu.h"
#include "tests/sim/sharp700_plus.h"
#include "tests/support/temp_data_root.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A table's work files: its file allocations and its records, as the link wrote them.
struct WorkFiles
{
    QString allocations;
    QString records;
    int recordCount = 0;
    int recordChars = 0;
};

WorkFiles plu450(const QString& folder)
{
    const int kPlus = bench::sized(5000, 300);
    sim::Sharp450Tables tables;
    tables.setFile({sim::Sharp450Tables::kPluCode450, 2, kPlus, {3, 1, 1, 1, 8}});
    std::vector<QByteArray> records;
    for (int n = 1; n <= kPlus; ++n)
        records.push_back(
            sim::Sharp450Tables::plu450(n, 1 + n % 20, 100 + n, "PLU " + QByteArray::number(n), 16));
    tables.setRecords(sim::Sharp450Tables::kPluCode450, records);
    const WorkFiles files{QDir(folder).filePath(QStringLiteral("ALLOC.ECR")),
                          QDir(folder).filePath(QStringLiteral("PLU.ECR")), kPlus,
                          int(records.front().size())};
    workfile::write(files.allocations, storedBlocks(tables.fileAllocBlocks()));
    workfile::write(files.records, storedBlocks(tables.tableBlocks(sim::Sharp450Tables::kPluCode450)));
    return files;
}

WorkFiles plu600(const QString& folder)
{
    const int kPlus = bench::sized(20000, 300);
    // The PC's pattern: the fields it reads.
    constexpr char kPattern[] = "F4000800100000000000";
    sim::Sharp600Tables tables;
    sim::setPlu600File(tables, sim::kPlu600Code, sim::plu600Records(kPlus));
    const WorkFiles files{QDir(folder).filePath(QStringLiteral("ALLOC.ECR")),
                          QDir(folder).filePath(QStringLiteral("PLU.ECR")), kPlus, 494};
    workfile::write(files.allocations, storedBlocks(tables.fileAllocBlocks()));
    workfile::write(files.records, storedBlocks(tables.patternBlocks(sim::kPlu600Code, kPattern)));
    return files;
}

WorkFiles plu700(const QString& folder)
{
    const int kPlus = bench::sized(20000, 300);
    constexpr int kPluFile = 0x11;
    const sim::Plu700Widths widths;
    const int perBlock = 1000 / widths.recordChars();
    std::vector<QByteArray> blocks{allocationBlock(kPluFile, 4, kPlus, widths.bytes(), 80)};
    for (int at = 1; at <= kPlus; at += perBlock) {
        const int count = std::min(perBlock, kPlus - at + 1);
        QByteArray records;
        for (int n = at; n < at + count; ++n)
            records += sim::plu700Record(n, widths);
        blocks.push_back(dataBlock(records, count, at + count > kPlus));
    }
    const WorkFiles files{QDir(folder).filePath(QStringLiteral("ALLOC.ECR")),
                          QDir(folder).filePath(QStringLiteral("PLU.ECR")), kPlus, widths.recordChars()};
    workfile::write(files.allocations, {allocationBlock(kPluFile, 4, kPlus, widths.bytes(), 80)});
    workfile::write(files.records, blocks);
    return files;
}

struct Family
{
    const char* name;
    void (*registerClasses)();
    const TClass& model;
    const char* allocations;
    const TClass& table; // added to the model when its list lacks it
    WorkFiles (*workFiles)(const QString& folder);
    double margin;
};

void save(tEcrPrg& prg, const QString& workFile, bench::Stopwatch* watch)
{
    if (watch != nullptr)
        watch->start();
    const TransferResult saved = prg.FileToTbl(workFile);
    if (watch != nullptr)
        watch->stop();
    if (!saved.ok) {
        bench::fail(
            QString::asprintf("%s not saved: %s", qPrintable(prg.GetPrgName()), qPrintable(saved.error)));
    }
}

void run(const Family& family)
{
    testsupport::TempDataRoot root;
    {
        family.registerClasses();
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(family.model);
        // The session read the register's system parameters before the receive: whole units.
        RegisterSettings::Learn(ecr.get(), {false});
        const WorkFiles files = family.workFiles(root.path());
        save(*ecr->FindPrgByClass(family.allocations), files.allocations, nullptr);
        tEcrPrg* plu = ecr->FindPrgByClass(family.table.Name());
        if (plu == nullptr)
            plu = ecr->AddPrg(
                std::unique_ptr<tEcrPrg>(static_cast<tEcrPrg*>(family.table.CreateBlank().release())));
        // The first save makes the table; the rounds save over what is there, as a receive does.
        save(*plu, files.records, nullptr);
        // The yardstick: the rows just stored, put over the same rows in a table of the same layout
        // and indexes.
        db::Database& database = *tEcrPrg::ProgDatabase();
        const std::vector<BareRow> rows = bareRowsOf(database, plu->ProgramTableName());
        if (rows.size() != std::size_t(files.recordCount)) {
            bench::fail(QString::asprintf("%s: the save gave %zu rows", family.name, rows.size()));
        }
        db::TableDef bareDef = plu->ProgramTableDef();
        bareDef.name = QStringLiteral("PluBare");
        bareTableCreate(database, bareDef, rows);
        bench::Side bare(QStringLiteral("bare replace"), QStringLiteral("rows"),
                         [&](bench::Stopwatch& watch) {
                             bareTableReplace(database, bareDef, rows, watch);
                             return double(rows.size());
                         });
        bench::Side saving(QStringLiteral("save"), QStringLiteral("rows"), [&](bench::Stopwatch& watch) {
            save(*plu, files.records, &watch);
            return double(files.recordCount);
        });
        bench::alternate({&bare, &saving}, bench::kLeastRounds, [&] { emptyWriteAheadLog(database); });
        std::printf("%s table of %d records, %d characters each\n", family.name, files.recordCount,
                    files.recordChars);
        bench::printSides({&saving, &bare});
        bench::printShare(saving, bare, 50, family.margin);
        std::fflush(stdout);
    }
    settings::CloseProgDatabase();
}

int measure(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QCoreApplication app(argc, argv);
    const bench::Cases cases(argc, argv);
    const Family families[] = {
        {"450 PLU", registerSharp450Classes, tEcrSharp450::StaticClass(), "tEcrPrgSharp450FileAlloc",
         tEcrPrgSharp450PLU::StaticClass(), plu450, 10},
        {"600 PLU/UPC", registerSharp600Classes, tEcrSharp600_1F::StaticClass(), "tEcrPrgSharp600FileAlloc",
         tEcrPrgSharp600PLU::StaticClass(), plu600, 10},
        {"700 PLU", registerSharp700Classes, tEcrSharp700_1F::StaticClass(), "tEcrPrgSharp600FileAlloc",
         tEcrPrgSharp700PLU::StaticClass(), plu700, 0},
    };
    for (const Family& family : families)
        if (cases.wants(family.name))
            run(family);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run([&] { return measure(argc, argv); });
}
