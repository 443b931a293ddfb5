// Imports a 600 PLU/UPC report of 10,000 records through the whole report import (work file read,
// table check, the poll's AllPolls.DB row, the decoder with its PLU name look-ups in the machine's
// table, one transaction), and inserts the same rows, already decoded, through a bare SQLite
// prepared-statement loop into a table of the same layout and index; the two take turns. Prints
// both rates and the import's share of the bare rate.
// The polls go into one data folder, as polls come day after day. The folder's first poll also
// creates the report's table, copies the data file before its first write and opens the
// machine's tables: its time is printed apart, and the goal is on the polls after it.
// Goal: that import reaches at least 50 % of the bare loop, with 10 points of margin.

#include "bench/report_import_sides.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp600/plu_reports.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "platform/base/paths.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/sim/fixture_programs.h"
#include "platform/db/table_def.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kRecords = bench::sized(10000, 300);
const int kPlus = bench::sized(2000, 100);
// The PLU file's header: a 7-byte code, 8-byte names, the figures; 84 characters a record.
constexpr int kRecordChars = 84;

QByteArray digits(qint64 value, int count)
{
    return QByteArray::number(value).rightJustified(count, '0').right(count);
}

QByteArray signedDigits(qint64 value, int count)
{
    return digits(value < 0 ? -value : value, count - 1) + (value < 0 ? "D" : "C");
}

// Five price levels of 2,000 PLUs each, one PLU in eight unknown to the PLU table.
std::vector<QByteArray> makeRecords()
{
    std::vector<QByteArray> records;
    records.reserve(kRecords);
    for (int n = 0; n < kRecords; ++n) {
        const int plu = n % kPlus + 1 + (n % 8 == 0 ? kPlus : 0);
        records.push_back(digits(plu, 14) + QByteArray(16, '4') + signedDigits(199 + n, 10) +
                          signedDigits(1000 + n % 50, 8) + signedDigits(n % 7, 10) + signedDigits(n % 3, 8) +
                          QByteArray(10, '0') + signedDigits(n % 2, 8));
    }
    return records;
}

std::vector<QByteArray> makeBlocks(const std::vector<QByteArray>& records)
{
    const auto framed = [](const QByteArray& text) {
        return "\x02"
               "0" +
               text + "00\r";
    };
    // The header: fields 0 (7 bytes), 4 (8), 8 (5), 9 (4), 24 (5), 25 (4) and 40 (9) of 80.
    std::vector<int> widths(80, 0);
    for (const auto& [field, bytes] : {std::pair{0, 7}, {4, 8}, {8, 5}, {9, 4}, {24, 5}, {25, 4}, {40, 9}})
        widths[std::size_t(field)] = bytes;
    QByteArray header = "/HDR1/"
                        "01"
                        "01"
                        "0000"
                        "000000"
                        "01"
                        "01";
    for (int width : widths)
        header += digits(width, 2);
    std::vector<QByteArray> blocks{framed(header)};
    const std::size_t perBlock = 992 / kRecordChars;
    for (std::size_t at = 0; at < records.size(); at += perBlock) {
        const std::size_t count = std::min<std::size_t>(perBlock, records.size() - at);
        QByteArray text = "0000" + QByteArray::number(qint64(count), 16).toUpper().rightJustified(2, '0') +
                          (at + count == records.size() ? "01" : "00");
        for (std::size_t i = at; i < at + count; ++i)
            text += records[i];
        blocks.push_back(framed(text));
    }
    return blocks;
}

void fillTables(tEcr& model)
{
    tEcrPrg* plu = model.FindPrgByClass("tEcrPrgSharp600PLU");
    tEcrPrg* alloc = model.FindPrgByClass("tEcrPrgSharp600FileAlloc");
    if (plu == nullptr || alloc == nullptr) {
        bench::fail(QStringLiteral("the model has no PLU table or file allocations"));
    }
    {
        db::Table& table = plu->OpenTable();
        db::Transaction transaction(*tEcrPrg::ProgDatabase());
        while (table.first())
            table.deleteRecord();
        for (int n = 1; n <= kPlus; ++n) {
            table.append();
            table.setValue(QStringLiteral("PLU Num"), n);
            table.setValue(QStringLiteral("Type"), QStringLiteral("PLU"));
            table.setValue(QStringLiteral("Index"), 1);
            table.setValue(QStringLiteral("Price Name 1"), QStringLiteral("ITEM %1").arg(n));
            table.post();
        }
        transaction.commit();
        plu->CloseTable();
    }
    db::Table& table = alloc->OpenTable();
    table.append();
    table.setValue(QStringLiteral("File Number"), 17);
    table.setValue(QStringLiteral("Field 03"), 3);
    table.setValue(QStringLiteral("Field 04"), 16);
    table.post();
    alloc->CloseTable();
}

int measure()
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QTemporaryDir folder;
    if (!folder.isValid())
        bench::fail(QStringLiteral("no temporary folder"));
    registerSharp600Classes();
    const std::vector<QByteArray> blocks = makeBlocks(makeRecords());
    const QString workFile = QDir(folder.path()).filePath(QStringLiteral("WORKFILE_PLU600.ECR"));
    workfile::write(workFile, blocks);
    const base::Paths paths(QDir(folder.path()).filePath(QStringLiteral("data")),
                            QDir(folder.path()).filePath(QStringLiteral("config")));
    base::ScopedPathsOverride override(paths);
    if (!paths.ensureFolders())
        return 1;
    {
        const std::unique_ptr<tEcr> model = tEcr::CreateModel<tEcrSharp600_1F>();
        fillTables(*model);
        sim::setReceivedFractional(*model, false);
        auto* report = dynamic_cast<tEcrRptSharp600Plu*>(model->FindRptByClass("tEcrRptSharp600Plu"));
        if (report == nullptr || report->GetCode3() != "010001000180") {
            std::fprintf(stderr, "the model has no PLU/UPC report asking the short layout\n");
            return 1;
        }
        bench::Stopwatch first("first poll");
        first.start();
        bench::importPoll(*report, workFile);
        first.stop();

        bench::ReportImportSides sides(*OpenDataDatabase(), *report, workFile, kRecords,
                                       QStringLiteral("PLU/UPC import"), QStringLiteral("PluBare"));
        bench::alternate({&sides.bare(), &sides.import()}, bench::kLeastRounds,
                         [] { emptyWriteAheadLog(*OpenDataDatabase()); });
        std::printf("600 PLU/UPC report: %d records a poll in %zu blocks, %d PLUs to look up\n", kRecords,
                    blocks.size(), kPlus);
        std::printf("  the folder's first poll: %.0f rows/s (%.3f s)\n", kRecords / first.elapsed(),
                    first.elapsed());
        bench::printSides({&sides.import(), &sides.bare()});
        bench::printShare(sides.import(), sides.bare(), 50, 10);
        dmAllPolls().CloseAllPolls();
    }
    settings::CloseProgDatabase();
    CloseDataDatabase();
    return 0;
}

} // namespace

int main()
{
    return bench::run(measure);
}
