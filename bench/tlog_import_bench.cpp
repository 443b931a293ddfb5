// Imports a 750 T-LOG of 20,000 records, then a 770 and a 600 T-LOG of 50,000 each, through the whole report
// import (work file read, table check, the poll's AllPolls.DB row, the T-LOG decoder with its
// name look-ups in the machine's tables, one transaction), and inserts the same rows, already
// decoded, through a bare SQLite prepared-statement loop into a table of the same layout and
// index; the two take turns. Prints both rates and the import's share of the bare rate for each.
// The polls of a family go into one data folder, as polls come day after day; the folder's first
// poll, which also creates the tables and copies the data file before its first write, is
// printed apart.
// Goal: each import reaches at least 40 % of the bare loop; the 750's with 10 points of margin.
//
//   tlog_import_bench [family ...]

#include "bench/report_import_sides.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_sharp750.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/base/paths.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kPlus = bench::sized(2000, 100);

// A family's T-LOG as the bench reads it.
struct Family
{
    const char* name;
    const TClass& model;
    const char* pluClass;
    const char* tlogClass;
    int records;
    int recordsPerBlock;  // whole records a block
    int headerChars;      // the allocation header's characters, its "/HDR1/" included
    int recordChars = 52; // the 600's records run on past the 750's 52 characters
    double margin = 0;
};

QByteArray digits(qint64 value, int count)
{
    return QByteArray::number(value).rightJustified(count, '0').right(count);
}

QByteArray signedDigits(qint64 value, int count)
{
    return digits(value < 0 ? -value : value, count - 1) + (value < 0 ? "D" : "C");
}

QByteArray itemRecord(const char* kind, int dept, int plu, qint64 quantity, qint64 price)
{
    return QByteArray(kind) + digits(dept, 2) + digits(plu, 6) +
           "00"
           "0000"
           "00" +
           signedDigits(quantity, 8) + signedDigits(price, 10) + signedDigits(quantity * price / 1000, 10) +
           "0000";
}

QByteArray amountRecord(const char* kind, qint64 amount)
{
    return QByteArray(kind) + QByteArray(34, '0') + signedDigits(amount, 10) + "0000";
}

// Transactions of a header, four PLU lines (one PLU in eight unknown), a department line, an
// item percent, a tax and a cash tender.
std::vector<QByteArray> makeRecords(int count)
{
    std::vector<QByteArray> records;
    records.reserve(std::size_t(count));
    for (int t = 0; int(records.size()) < count; ++t) {
        records.push_back("0001"
                          "01"
                          "24"
                          "03"
                          "15"
                          "11" +
                          digits(9 + t % 12, 2) + digits(t % 60, 2) + "000123" + digits(t % 10000, 4) +
                          "0007"
                          "0F"
                          "00" +
                          digits(t % 50, 12) +
                          "00"
                          "00");
        for (int i = 0; i < 4; ++i) {
            const int plu = (t * 4 + i) % (kPlus + kPlus / 7) + 1;
            records.push_back(itemRecord("0200", 1 + plu % 20, plu, 1000 + 500 * i, 199 + plu));
        }
        records.push_back(itemRecord("0100", 1 + t % 20, 0, 1000, 250));
        records.push_back(itemRecord("0301", 2, 1 + t % kPlus, 0, 1000));
        records.push_back(amountRecord("1311", 31 + t % 7));
        records.push_back(amountRecord("1201", 1000 + t));
    }
    records.resize(std::size_t(count));
    return records;
}

// The blocks as the link keeps them in the work file: each framed as it came on the line.
std::vector<QByteArray> makeBlocks(const Family& family, const std::vector<QByteArray>& records)
{
    const auto framed = [](const QByteArray& text) {
        return "\x02"
               "0" +
               text + "00\r";
    };
    QByteArray header = "/HDR1/"
                        "01"
                        "01"
                        "0000"
                        "000000"
                        "01"
                        "01"
                        "1A";
    header = header.leftJustified(family.headerChars, '0');
    std::vector<QByteArray> blocks{framed(header)};
    const std::size_t perBlock = std::size_t(family.recordsPerBlock);
    for (std::size_t at = 0; at < records.size(); at += perBlock) {
        const std::size_t count = std::min<std::size_t>(perBlock, records.size() - at);
        QByteArray text = "0000" + digits(qint64(count), 2) + (at + count == records.size() ? "01" : "00");
        for (std::size_t i = at; i < at + count; ++i)
            text += records[i].leftJustified(family.recordChars, '0');
        blocks.push_back(framed(text));
    }
    return blocks;
}

void fillPlus(const Family& family, tEcr& model)
{
    tEcrPrg* plu = model.FindPrgByClass(family.pluClass);
    if (plu == nullptr) {
        bench::fail(QStringLiteral("the model has no PLU table"));
    }
    db::Table& table = plu->OpenTable();
    db::Transaction transaction(*tEcrPrg::ProgDatabase());
    // A new table comes with its starting rows.
    while (table.first())
        table.deleteRecord();
    for (int n = 1; n <= kPlus; ++n) {
        table.append();
        table.setValue(QStringLiteral("PLU Num"), n);
        table.setValue(QStringLiteral("Price Name 1"), QStringLiteral("ITEM %1").arg(n));
        // The 600 keeps a PLU by number and kind.
        if (table.fieldIndex(QStringLiteral("Type")) >= 0) {
            table.setValue(QStringLiteral("Type"), QStringLiteral("PLU"));
            table.setValue(QStringLiteral("Index"), 1);
        }
        table.post();
    }
    transaction.commit();
}

void runFamily(const Family& family, const QString& folder)
{
    const std::vector<QByteArray> blocks = makeBlocks(family, makeRecords(family.records));
    const QString workFile =
        QDir(folder).filePath(QStringLiteral("WORKFILE_%1.ECR").arg(QString::fromLatin1(family.name)));
    workfile::write(workFile, blocks);
    QTemporaryDir data;
    const base::Paths paths(QDir(data.path()).filePath(QStringLiteral("data")),
                            QDir(data.path()).filePath(QStringLiteral("config")));
    base::ScopedPathsOverride override(paths);
    if (!paths.ensureFolders())
        bench::fail(QStringLiteral("no data folders"));
    {
        const std::unique_ptr<tEcr> model = tEcr::CreateModel(family.model);
        fillPlus(family, *model);
        tEcrRpt* tlog = model->FindRptByClass(family.tlogClass);
        if (tlog == nullptr) {
            bench::fail(QStringLiteral("the model has no T-LOG report"));
        }
        bench::Stopwatch first("first poll");
        first.start();
        bench::importPoll(*tlog, workFile);
        first.stop();
        bench::ReportImportSides sides(*OpenDataDatabase(), *tlog, workFile, family.records,
                                       QStringLiteral("T-LOG import"), QStringLiteral("TLogBare"));
        bench::alternate({&sides.bare(), &sides.import()}, bench::kLeastRounds,
                         [] { emptyWriteAheadLog(*OpenDataDatabase()); });
        std::printf("%s T-LOG: %d records a poll in %zu blocks, %d PLUs to look up\n", family.name,
                    family.records, blocks.size(), kPlus);
        std::printf("  the folder's first poll: %.0f rows/s (%.3f s)\n", family.records / first.elapsed(),
                    first.elapsed());
        bench::printSides({&sides.import(), &sides.bare()});
        bench::printShare(sides.import(), sides.bare(), 40, family.margin);
        std::fflush(stdout);
        dmAllPolls().CloseAllPolls();
    }
    settings::CloseProgDatabase();
    CloseDataDatabase();
}

int measure(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QTemporaryDir folder;
    if (!folder.isValid())
        bench::fail(QStringLiteral("no temporary folder"));
    const bench::Cases cases(argc, argv);
    registerSharp750Classes();
    registerSharp770Classes();
    registerSharp600Classes();
    // The 750 sends 392 record characters a block behind a header of 120; the 770 and the 600 992
    // behind 184, the 600 in records of 66 characters.
    const Family families[] = {
        {"750", tEcrSharp750RAC1A::StaticClass(), "tEcrPrgSharp750PLU002", "tEcrRptSharp750TLog",
         bench::sized(20000, 300), 7, 120, 52, 10},
        {"770", tEcrSharp770::StaticClass(), "tEcrPrgSharp770PLU", "tEcrRptSharp770TLog",
         bench::sized(50000, 300), 19, 184},
        {"600", tEcrSharp600_1F::StaticClass(), "tEcrPrgSharp600PLU", "tEcrRptSharp600TLog",
         bench::sized(50000, 300), 15, 184, 66},
    };
    for (const Family& family : families)
        if (cases.wants(family.name))
            runFamily(family, folder.path());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run([&] { return measure(argc, argv); });
}
