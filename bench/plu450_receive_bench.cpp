// A 450's PLU table of 5,000 records (42 characters: 26 fixed, an 8-character descriptor) saved
// from its work file (decoded and stored in one transaction, stamped for the changes-only
// sends), against the bare SQLite insert loop of the storage benchmarks inserting the same rows
// into a table of the same layout and indexes; prints both rates and the save's share of the
// bare rate. Goal: at least 50 %.

#include "bench/bare_table_insert.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp450/sharp450_classes.h"
#include "models/sharp450/tecr_sharp450.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table_def.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/support/temp_data_root.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kPlus450 = 5000;
constexpr int kRounds450 = 3;

} // namespace

int main(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QCoreApplication app(argc, argv);
    registerSharp450Classes();
    testsupport::TempDataRoot root;
    std::unique_ptr<tEcr> ecr = tEcr::CreateModel<tEcrSharp450>();
    sim::Sharp450Tables tables;
    tables.setFile({sim::Sharp450Tables::kPluCode450, 2, kPlus450, {3, 1, 1, 1, 8}});
    std::vector<QByteArray> records;
    for (int n = 1; n <= kPlus450; ++n)
        records.push_back(sim::Sharp450Tables::plu450(n, 1 + n % 20, 100 + n, "PLU " + QByteArray::number(n), 16));
    tables.setRecords(sim::Sharp450Tables::kPluCode450, records);
    const QString allocations = QDir(root.path()).filePath(QStringLiteral("ALLOC.ECR"));
    const QString plus = QDir(root.path()).filePath(QStringLiteral("PLU.ECR"));
    workfile::write(allocations, storedBlocks(tables.fileAllocBlocks()));
    workfile::write(plus, storedBlocks(tables.tableBlocks(sim::Sharp450Tables::kPluCode450)));
    if (const TransferResult saved = ecr->FindPrgByClass("tEcrPrgSharp450FileAlloc")->FileToTbl(allocations); !saved.ok) {
        std::fprintf(stderr, "450 file allocations not saved: %s\n", qPrintable(saved.error));
        return 1;
    }
    tEcrPrg& plu = *ecr->FindPrgByClass("tEcrPrgSharp450PLU");
    double best = 0;
    for (int round = 0; round < kRounds450; ++round) {
        QElapsedTimer timer;
        timer.start();
        const TransferResult saved = plu.FileToTbl(plus);
        const double secs = double(timer.nsecsElapsed()) / 1e9;
        if (!saved.ok) {
            std::fprintf(stderr, "450 PLU table not saved: %s\n", qPrintable(saved.error));
            return 1;
        }
        if (round == 0 || secs < best)
            best = secs;
    }
    // The yardstick: the rows just stored, into a table of the same layout and indexes.
    db::Database& database = *tEcrPrg::ProgDatabase();
    const std::vector<std::vector<BareCell>> rows = bareRowsOf(database, plu.ProgramTableName());
    double bare = 0;
    for (int round = 0; round < kRounds450; ++round) {
        db::TableDef def = plu.ProgramTableDef();
        def.name = QStringLiteral("PluBare%1").arg(round);
        const double secs = bareTableInsert(database, def, rows);
        if (round == 0 || secs < bare)
            bare = secs;
    }
    const double saved = kPlus450 / best;
    const double inserted = kPlus450 / bare;
    std::printf("450 PLU table of %d records, %d characters each, best of %d rounds\n", kPlus450,
                int(records.front().size()), kRounds450);
    std::printf("save             %10.0f rows/s (%.3f s)\n", saved, best);
    std::printf("bare insert      %10.0f rows/s (%.3f s)\n", inserted, bare);
    std::printf("ratio            %10.2f (goal 0.50: %s)\n", saved / inserted, saved / inserted >= 0.5 ? "met" : "NOT met");
    ecr.reset();
    settings::CloseProgDatabase();
    return 0;
}
