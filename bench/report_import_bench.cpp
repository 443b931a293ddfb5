// Imports a received report of 50,000 records through the whole report import (work file read,
// table check, the poll's AllPolls.DB row, a fixed-width record decoder, one transaction), and
// inserts the same rows, already decoded, through a bare SQLite prepared-statement loop into a
// table of the same layout and index. Prints both rates and their ratio.
// Goal: the import reaches at least 50 % of the bare loop.
//
// Then a 520's PLU/UPC poll of 2,000 records (one price an item, waste figures, a name a price
// level), its blocks framed as the simulated register sends them, imported through the 520's
// decoder with its names read from a PLU table of the same items, against the bare loop storing
// the rows it stored into a table of the report's layout and index. Same goal.
// Then a first-ROM 410's PLU poll of 50,000 records through its own report class (the machine's
// system parameters read once a poll) against the bare loop on the rows it stored.
// Goal: at least 40 % of the bare loop.

#include "bench/bare_report_insert.h"
#include "bench/bare_table_insert.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp410/sharp410_classes.h"
#include "models/sharp410/tecr_sharp410.h"
#include "platform/base/paths.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#ifdef KERVALE_BENCH_PLU520
#include "bench/bare_table_insert.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "models/sharp520/sharp520_classes.h"
#include "models/sharp520/tecr_sharp520.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#endif

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 50000;
constexpr int kRounds = 3;
// Code 6, description 20, count 6 (tenths), amount 8 (cents), flag 1.
constexpr int kRecSize = 41;
constexpr int kRecsPerBlock = 140;

// A typical register report: one row per item with its counts and amounts.
class tEcrRptBenchItems : public tEcrRpt
{
    KV_OBJECT(tEcrRptBenchItems, tEcrRpt)
public:
    QString GetRptName() const override { return QStringLiteral("Items"); }
    qint32 GetPrgRecSize() const override { return kRecSize; }

    const db::TableDef& tableDef() const override
    {
        static constexpr std::array<FieldSpec, 7> kFields{{
            {"Poll Id", db::FieldKind::LongInt, 0, true},
            {"Code", db::FieldKind::Alpha, 16},
            {"Description", db::FieldKind::Alpha, 20},
            {"Count", db::FieldKind::Number},
            {"Amount", db::FieldKind::Money},
            {"Flag", db::FieldKind::Short},
            {"Read At", db::FieldKind::Timestamp},
        }};
        static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Poll Id;Code", true}}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }

    void BufToTbl(db::Table& Table, const QByteArray& Buf) override
    {
        if (BlkNum() == 1) {
            AddAllPoll(*this);
            m_readAt = QDateTime(QDate(2024, 3, 15), QTime(9, 30));
            return;
        }
        const qint32 records = RecsInThisBlock(BlkLen(), kRecSize, kRecsPerBlock);
        int pos = 0;
        for (int i = 0; i < records; ++i) {
            Table.append();
            BufToRec(Table, Buf, pos, i);
            PostReportRow(Table);
        }
    }

    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/) override
    {
        Table.setValue(QStringLiteral("Poll Id"), PollId());
        Table.setValue(QStringLiteral("Code"), QString::fromLatin1(Buf.constData() + Pos, 6));
        Table.setValue(QStringLiteral("Description"),
                       QString::fromLatin1(Buf.constData() + Pos + 6, 20).trimmed());
        Table.setValue(QStringLiteral("Count"), double(digits(Buf, Pos + 26, 6)) / 10.0);
        Table.setValue(QStringLiteral("Amount"), double(digits(Buf, Pos + 32, 8)) / 100.0);
        Table.setValue(QStringLiteral("Flag"), digits(Buf, Pos + 40, 1));
        Table.setValue(QStringLiteral("Read At"), m_readAt);
        Pos += kRecSize;
    }

private:
    static qint64 digits(const QByteArray& buf, int pos, int len)
    {
        qint64 n = 0;
        for (int i = 0; i < len; ++i)
            n = n * 10 + (buf[pos + i] - '0');
        return n;
    }

    QDateTime m_readAt;
};

KV_DEFINE_OBJECT(tEcrRptBenchItems)

struct Record
{
    QByteArray code;
    QByteArray description;
    double count;
    double amount;
    int flag;
};

std::vector<Record> makeRecords()
{
    std::vector<Record> records;
    records.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        Record r;
        r.code = QByteArray::number(i).rightJustified(6, '0');
        r.description = QByteArray("Item number ") + QByteArray::number(i);
        r.count = double((i % 170) + 5) / 10.0;
        r.amount = double((i % 100000) * 125) / 100.0;
        r.flag = i % 2;
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<QByteArray> makeBlocks(const std::vector<Record>& records)
{
    std::vector<QByteArray> blocks{QByteArray("20240315HEADER")};
    QByteArray block;
    for (const Record& r : records) {
        block += r.code + r.description.leftJustified(20, ' ', true) +
                 QByteArray::number(qint64(r.count * 10 + 0.5)).rightJustified(6, '0') +
                 QByteArray::number(qint64(r.amount * 100 + 0.5)).rightJustified(8, '0') +
                 QByteArray::number(r.flag);
        if (block.size() == kRecSize * kRecsPerBlock) {
            blocks.push_back(block);
            block.clear();
        }
    }
    if (!block.isEmpty())
        blocks.push_back(block);
    return blocks;
}

double runImport(const QString& workFile, int round)
{
    QTemporaryDir folder;
    const base::Paths paths(QDir(folder.path()).filePath(QStringLiteral("data")),
                            QDir(folder.path()).filePath(QStringLiteral("config")));
    base::ScopedPathsOverride override(paths);
    if (!paths.ensureFolders())
        std::exit(1);
    tEcrRptBenchItems report;
    const auto begin = std::chrono::steady_clock::now();
    const ReportImportResult result = FileToTbl(report, workFile);
    const double elapsed = seconds(std::chrono::steady_clock::now() - begin);
    if (!result.ok || !result.progress.isEmpty()) {
        std::fprintf(stderr, "round %d: import failed: %s\n", round, qPrintable(result.error));
        std::exit(1);
    }
    CloseDataDatabase();
    return elapsed;
}

double runBare(const std::vector<BareReportRow>& rows)
{
    QTemporaryDir folder;
    return bareReportInsert(QDir(folder.path()).filePath(QStringLiteral("bare.db")), "Items", rows);
}

std::vector<BareReportRow> bareRows(const std::vector<Record>& records)
{
    std::vector<BareReportRow> rows;
    rows.reserve(records.size());
    for (const Record& r : records)
        rows.push_back({1, r.code, r.description, r.count, r.amount, r.flag, "2024-03-15 09:30:00.000"});
    return rows;
}

#ifdef KERVALE_BENCH_PLU520

constexpr int kPlu520Rows = 2000;
constexpr int kPlu520Rounds = 10;

// The poll as a fixture of the simulated register: 1,000 PLUs sold at two price levels, each
// named in the machine's PLU table.
QString plu520Fixture(const QString& folder)
{
    QByteArray text = "@arithmetic 3300\n"
                      "@row tEcrPrgSharp520Srv | Fractional Quantity=true\n"
                      "@row tEcrPrgSharp520FileAlloc | File Number=17 | Field 03=3 | Field 04=96\n";
    for (int plu = 1; plu <= kPlu520Rows / 2; ++plu)
        text += "@row tEcrPrgSharp520PLU | PLU Num=" + QByteArray::number(plu) +
                " | Type=PLU | Index=1 | Price Name 1=ITEM " + QByteArray::number(plu) +
                " | Price Name 2=ITEM " + QByteArray::number(plu) + " L2\n";
    text += "@header 0=7 4=8 8=5 9=4 40=9\n@data";
    for (int row = 0; row < kPlu520Rows; ++row) {
        const int plu = row % (kPlu520Rows / 2) + 1;
        text += ' ' + QByteArray::number(plu).rightJustified(14, '0') + "4954454D00000000" +
                QByteArray::number(row * 7 % 100000).rightJustified(9, '0') + 'C' +
                QByteArray::number(row % 5000).rightJustified(7, '0') + 'C' + "000000010D" + "0000500C";
    }
    const QString path = QDir(folder).filePath(QStringLiteral("plu520.blocks"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text + '\n') < 0)
        return {};
    return path;
}

int runPlu520()
{
    QTemporaryDir folder;
    const base::Paths paths(QDir(folder.path()).filePath(QStringLiteral("data")),
                            QDir(folder.path()).filePath(QStringLiteral("config")));
    base::ScopedPathsOverride override(paths);
    if (!paths.ensureFolders())
        return 1;
    registerSharp520Classes();
    std::unique_ptr<tEcr> ecr = tEcr::CreateModel<tEcrSharp520>();
    QString error;
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(plu520Fixture(folder.path()), &error);
    if (!fixture) {
        std::fprintf(stderr, "520 PLU poll not built: %s\n", qPrintable(error));
        return 1;
    }
    sim::applyProgramRows(*fixture, *ecr);
    const QString workFile = QDir(folder.path()).filePath(QStringLiteral("PLU520.ECR"));
    workfile::write(workFile, sim::workFileBlocks(fixture->blockTexts));
    tEcrRpt& plu = *ecr->FindRptByClass("tEcrRptSharp520Plu");
    const QByteArray code3 = dynamic_cast<tEcrRptSharp&>(plu).GetCode3();

    double import = 1e9;
    for (int round = 0; round < kPlu520Rounds; ++round) {
        const auto begin = std::chrono::steady_clock::now();
        const ReportImportResult result = FileToTbl(plu, workFile);
        const double elapsed = seconds(std::chrono::steady_clock::now() - begin);
        if (!result.ok || !result.progress.isEmpty()) {
            std::fprintf(stderr, "520 PLU round %d: import failed: %s %s\n", round, qPrintable(result.error),
                         qPrintable(result.progress.join(u' ')));
            return 1;
        }
        import = std::min(import, elapsed);
    }
    // The yardstick: the rows the import stored, into a table of the same layout and index.
    db::Database& database = *OpenDataDatabase();
    std::vector<std::vector<BareCell>> rows = bareRowsOf(database, plu.GetTableName());
    rows.resize(kPlu520Rows);
    double bare = 1e9;
    for (int round = 0; round < kPlu520Rounds; ++round) {
        db::TableDef def = plu.tableDef();
        def.name = QStringLiteral("Plu520Bare%1").arg(round);
        bare = std::min(bare, bareTableInsert(database, def, rows));
    }
    const double importRate = kPlu520Rows / import;
    const double bareRate = kPlu520Rows / bare;
    std::printf("520 PLU/UPC poll:      %d records, request %s (best of %d)\n", kPlu520Rows,
                code3.constData(), kPlu520Rounds);
    std::printf("report import:         %10.0f rows/s (%.4f s)\n", importRate, import);
    std::printf("bare sqlite3 insert:   %10.0f rows/s (%.4f s)\n", bareRate, bare);
    std::printf("import / bare:         %9.1f %%  (goal: at least 50 %%)\n", 100.0 * importRate / bareRate);
    dmAllPolls().CloseAllPolls();
    ecr.reset();
    settings::CloseProgDatabase();
    CloseDataDatabase();
    return 0;
}

#endif

// --- A 410 PLU poll -----------------------------------------------------------------------------

constexpr int kPlu410Records = 50000;
// Code 6 digits, 16 letters, amount and quantity at both price levels: 74 characters, 13 a block.
constexpr int kPlu410RecordChars = 74;
constexpr int kPlu410RecordsPerBlock = 1000 / kPlu410RecordChars;

QByteArray plu410Digits(qint64 value, int count)
{
    return QByteArray::number(value).rightJustified(count, '0').right(count);
}

QByteArray plu410Signed(qint64 value, int count)
{
    return plu410Digits(value < 0 ? -value : value, count - 1) + (value < 0 ? "D" : "0");
}

// The blocks of the poll as the link keeps them: the allocation header, then the data blocks.
std::vector<QByteArray> plu410Blocks()
{
    const auto framed = [](const QByteArray& text) { return "\x02" "0" + text + "00\r"; };
    std::vector<QByteArray> blocks{framed(QByteArray("/HDR1/" "01" "01" "0000" "000000" "01" "01" "01" "01")
                                              .leftJustified(56, '0'))};
    for (int at = 0; at < kPlu410Records; at += kPlu410RecordsPerBlock) {
        const int count = std::min(kPlu410RecordsPerBlock, kPlu410Records - at);
        QByteArray text = "0000" + QByteArray::number(count, 16).toUpper().rightJustified(2, '0') +
                          (at + count == kPlu410Records ? "01" : "00");
        for (int n = at + 1; n <= at + count; ++n)
            text += plu410Digits(n, 6) +
                    QByteArray("ITEM " + QByteArray::number(n)).leftJustified(16, ' ').toHex().toUpper() +
                    plu410Signed(qint64(n) * 125 % 100000000, 10) +
                    plu410Signed(n % 7 == 0 ? -(n % 50) : n % 50, 8) + plu410Signed(n % 3, 10) +
                    plu410Signed(n % 2, 8);
        blocks.push_back(framed(text));
    }
    return blocks;
}

struct Plu410Round
{
    double import = 0;
    double bare = 0;
};

Plu410Round runPlu410Round(const QString& workFile)
{
    QTemporaryDir folder;
    const base::Paths paths(QDir(folder.path()).filePath(QStringLiteral("data")),
                            QDir(folder.path()).filePath(QStringLiteral("config")));
    base::ScopedPathsOverride override(paths);
    if (!paths.ensureFolders())
        std::exit(1);
    Plu410Round round;
    {
        const std::unique_ptr<tEcr> model = tEcr::CreateModel<tEcrSharp4101A>();
        tEcrRpt* report = model->FindRptByClass("tEcrRptSharp410PLU");
        if (report == nullptr || report->GetPrgRecSize() != kPlu410RecordChars) {
            std::fprintf(stderr, "the 410 has no PLU report of %d characters a record\n", kPlu410RecordChars);
            std::exit(1);
        }
        const auto begin = std::chrono::steady_clock::now();
        const ReportImportResult result = FileToTbl(*report, workFile);
        round.import = seconds(std::chrono::steady_clock::now() - begin);
        if (!result.ok || !result.progress.isEmpty()) {
            std::fprintf(stderr, "410 PLU import failed: %s %s\n", qPrintable(result.error),
                         qPrintable(result.progress.join(u' ')));
            std::exit(1);
        }
        db::Database* data = OpenDataDatabase();
        const db::TableDef def = report->ReportTableDef();
        const std::vector<std::vector<BareCell>> rows = bareRowsOf(*data, def.name);
        if (rows.size() != std::size_t(kPlu410Records)) {
            std::fprintf(stderr, "the 410 PLU import gave %zu rows\n", rows.size());
            std::exit(1);
        }
        // The bare loop is short: a few tries a round keep a busy machine's pauses out of it.
        round.bare = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            db::TableDef bareDef = def;
            bareDef.name = QStringLiteral("Plu410Bare%1").arg(attempt);
            round.bare = std::min(round.bare, bareTableInsert(*data, bareDef, rows));
        }
    }
    settings::CloseProgDatabase();
    CloseDataDatabase();
    return round;
}

void benchPlu410(const QString& folder)
{
    registerSharp410Classes();
    const std::vector<QByteArray> blocks = plu410Blocks();
    const QString workFile = QDir(folder).filePath(QStringLiteral("WORKFILE_PLU410.ECR"));
    workfile::write(workFile, blocks);
    double import = 1e9;
    double bare = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        const Plu410Round round = runPlu410Round(workFile);
        import = std::min(import, round.import);
        bare = std::min(bare, round.bare);
    }
    const double importRate = kPlu410Records / import;
    const double bareRate = kPlu410Records / bare;
    std::printf("410 PLU records per round: %d in %zu blocks (best of %d)\n", kPlu410Records, blocks.size(),
                kRounds);
    std::printf("410 PLU import:        %10.0f rows/s (%.3f s)\n", importRate, import);
    std::printf("bare sqlite3 insert:   %10.0f rows/s (%.3f s)\n", bareRate, bare);
    std::printf("import / bare:         %9.1f %%  (goal: at least 40 %%)\n", 100.0 * importRate / bareRate);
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
    const std::vector<Record> records = makeRecords();
    const std::vector<QByteArray> blocks = makeBlocks(records);
    const QString workFile = QDir(folder.path()).filePath(QStringLiteral("WORKFILE1.ECR"));
    workfile::write(workFile, blocks);
    const std::vector<BareReportRow> rows = bareRows(records);

    double import = 1e9;
    double bare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        bare = std::min(bare, runBare(rows));
        import = std::min(import, runImport(workFile, round));
    }
    const double importRate = kRows / import;
    const double bareRate = kRows / bare;
    std::printf("records per round:     %d in %zu blocks (best of %d)\n", kRows, blocks.size(), kRounds);
    std::printf("report import:         %10.0f rows/s (%.3f s)\n", importRate, import);
    std::printf("bare sqlite3 insert:   %10.0f rows/s (%.3f s)\n", bareRate, bare);
    std::printf("import / bare:         %9.1f %%  (goal: at least 50 %%)\n", 100.0 * importRate / bareRate);
    benchPlu410(folder.path());
#ifdef KERVALE_BENCH_PLU520
    return runPlu520();
#else
    return 0;
#endif
}
