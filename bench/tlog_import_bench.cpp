// Imports a 750 T-LOG of 20,000 records, then a 770 and a 600 T-LOG of 50,000 each, through the whole report
// import (work file read, table check, the poll's AllPolls.DB row, the T-LOG decoder with its
// name look-ups in the machine's tables, one transaction), and inserts the same rows, already
// decoded, through a bare SQLite prepared-statement loop into a table of the same layout and
// index. Prints both rates and the import's share of the bare rate for each.
// Goal: each import reaches at least 40 % of the bare loop.

#include "bench/bare_report_insert.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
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
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr int kPlus = 2000;

// A family's T-LOG as the bench reads it.
struct Family
{
    const char* name;
    const TClass& model;
    const char* pluClass;
    const char* tlogClass;
    int records;
    int recordsPerBlock; // whole records a block
    int headerChars;     // the allocation header's characters, its "/HDR1/" included
    int recordChars = 52; // the 600's records run on past the 750's 52 characters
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
    return QByteArray(kind) + digits(dept, 2) + digits(plu, 6) + "00" "0000" "00" + signedDigits(quantity, 8) +
           signedDigits(price, 10) + signedDigits(quantity * price / 1000, 10) + "0000";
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
        records.push_back("0001" "01" "24" "03" "15" "11" + digits(9 + t % 12, 2) + digits(t % 60, 2) + "000123" +
                          digits(t % 10000, 4) + "0007" "0F" "00" + digits(t % 50, 12) + "00" "00");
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
    const auto framed = [](const QByteArray& text) { return "\x02" "0" + text + "00\r"; };
    QByteArray header = "/HDR1/" "01" "01" "0000" "000000" "01" "01" "1A";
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
        std::fprintf(stderr, "the model has no PLU table\n");
        std::exit(1);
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

struct Cell
{
    enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
};

std::vector<std::vector<Cell>> readRows(tEcrRpt& report)
{
    std::vector<std::vector<Cell>> rows;
    std::unique_ptr<db::Table> table = OpenRptTable(report);
    for (bool more = table->first(); more; more = table->next()) {
        std::vector<Cell> row;
        for (int f = 0; f < table->fieldCount(); ++f) {
            const QVariant v = table->field(f).value();
            Cell cell;
            if (!v.isNull()) {
                switch (table->field(f).def().kind) {
                case db::FieldKind::Money:
                case db::FieldKind::Number:
                    cell = {Cell::Real, 0, v.toDouble(), {}};
                    break;
                case db::FieldKind::Alpha:
                    cell = {Cell::Text, 0, 0, v.toString().toUtf8()};
                    break;
                case db::FieldKind::Bytes:
                    cell = {Cell::Blob, 0, 0, v.toByteArray()};
                    break;
                default:
                    cell = {Cell::Integer, v.toLongLong(), 0, {}};
                    break;
                }
            }
            row.push_back(std::move(cell));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void check(int rc, sqlite3* handle, int expected = SQLITE_OK)
{
    if (rc != expected) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(handle));
        std::exit(1);
    }
}

double bareInsert(const QString& folder, db::TableDef def, const std::vector<std::vector<Cell>>& rows)
{
    def.name = QStringLiteral("TLogBare");
    QStringList columns, marks;
    for (const db::FieldDef& field : def.fields) {
        columns << u'"' + field.name + u'"';
        marks << QStringLiteral("?");
    }
    const QByteArray insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                  .arg(def.name, columns.join(u','), marks.join(u','))
                                  .toUtf8();
    QString file;
    {
        db::Database database(folder);
        database.createTable(def);
        file = database.filePath();
    }
    sqlite3* handle = nullptr;
    check(sqlite3_open(QFile::encodeName(file).constData(), &handle), handle);
    check(sqlite3_exec(handle, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr),
          handle);
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(handle, insert.constData(), -1, &stmt, nullptr), handle);

    const auto begin = std::chrono::steady_clock::now();
    check(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle);
    for (const std::vector<Cell>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Cell& c = row[i];
            const int at = int(i) + 1;
            switch (c.kind) {
            case Cell::Null:
                sqlite3_bind_null(stmt, at);
                break;
            case Cell::Integer:
                sqlite3_bind_int64(stmt, at, c.integer);
                break;
            case Cell::Real:
                sqlite3_bind_double(stmt, at, c.real);
                break;
            case Cell::Text:
                sqlite3_bind_text(stmt, at, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC);
                break;
            case Cell::Blob:
                sqlite3_bind_blob(stmt, at, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC);
                break;
            }
        }
        check(sqlite3_step(stmt), handle, SQLITE_DONE);
        sqlite3_reset(stmt);
    }
    check(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), handle);
    const double elapsed = seconds(std::chrono::steady_clock::now() - begin);
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return elapsed;
}

struct Round
{
    double import = 0;
    double bare = 0;
};

Round runRound(const Family& family, const QString& workFile)
{
    QTemporaryDir folder;
    const base::Paths paths(QDir(folder.path()).filePath(QStringLiteral("data")),
                            QDir(folder.path()).filePath(QStringLiteral("config")));
    base::ScopedPathsOverride override(paths);
    if (!paths.ensureFolders())
        std::exit(1);
    Round round;
    {
        const std::unique_ptr<tEcr> model = tEcr::CreateModel(family.model);
        fillPlus(family, *model);
        tEcrRpt* tlog = model->FindRptByClass(family.tlogClass);
        if (tlog == nullptr) {
            std::fprintf(stderr, "the model has no T-LOG report\n");
            std::exit(1);
        }
        const auto begin = std::chrono::steady_clock::now();
        const ReportImportResult result = FileToTbl(*tlog, workFile);
        round.import = seconds(std::chrono::steady_clock::now() - begin);
        if (!result.ok || !result.progress.isEmpty()) {
            std::fprintf(stderr, "import failed: %s\n", qPrintable(result.error));
            std::exit(1);
        }
        const std::vector<std::vector<Cell>> rows = readRows(*tlog);
        if (rows.size() != std::size_t(family.records)) {
            std::fprintf(stderr, "the import gave %zu rows\n", rows.size());
            std::exit(1);
        }
        // The bare loop is short: a few tries a round keep a busy machine's pauses out of it.
        round.bare = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt)
            round.bare = std::min(round.bare, bareInsert(QDir(folder.path()).filePath(QStringLiteral("bare%1").arg(attempt)),
                                                         tlog->ReportTableDef(), rows));
    }
    settings::CloseProgDatabase();
    CloseDataDatabase();
    return round;
}

void runFamily(const Family& family, const QString& folder)
{
    const std::vector<QByteArray> blocks = makeBlocks(family, makeRecords(family.records));
    const QString workFile = QDir(folder).filePath(QStringLiteral("WORKFILE_%1.ECR").arg(QString::fromLatin1(family.name)));
    workfile::write(workFile, blocks);

    double import = 1e9;
    double bare = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        const Round round = runRound(family, workFile);
        import = std::min(import, round.import);
        bare = std::min(bare, round.bare);
    }
    const double importRate = family.records / import;
    const double bareRate = family.records / bare;
    std::printf("%s T-LOG records per round: %d in %zu blocks, %d PLUs to look up (best of %d)\n", family.name,
                family.records, blocks.size(), kPlus, kRounds);
    std::printf("T-LOG import:            %10.0f rows/s (%.3f s)\n", importRate, import);
    std::printf("bare sqlite3 insert:     %10.0f rows/s (%.3f s)\n", bareRate, bare);
    std::printf("import / bare:           %9.1f %%  (goal: at least 40 %%)\n", 100.0 * importRate / bareRate);
}

} // namespace

int main()
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    registerSharp750Classes();
    registerSharp770Classes();
    registerSharp600Classes();
    // The 750 sends 392 record characters a block behind a header of 120; the 770 and the 600 992
    // behind 184, the 600 in records of 66 characters.
    const Family families[] = {
        {"750", tEcrSharp750RAC1A::StaticClass(), "tEcrPrgSharp750PLU002", "tEcrRptSharp750TLog", 20000, 7, 120},
        {"770", tEcrSharp770::StaticClass(), "tEcrPrgSharp770PLU", "tEcrRptSharp770TLog", 50000, 19, 184},
        {"600", tEcrSharp600_1F::StaticClass(), "tEcrPrgSharp600PLU", "tEcrRptSharp600TLog", 50000, 15, 184, 66},
    };
    for (const Family& family : families)
        runFamily(family, folder.path());
    return 0;
}
