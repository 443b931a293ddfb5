// Imports a received report of 50,000 records through the whole report import (work file read,
// table check, the poll's AllPolls.DB row, a fixed-width record decoder writing its fields by their
// places as the product's decoders do, one transaction) into a fresh data folder, and inserts the
// same rows, already decoded, through a bare SQLite prepared-statement loop into a fresh database
// file, its table of the same layout and index made within its time as the import makes its own;
// the two take turns.
// Prints both rates and their ratio. Goal: the import reaches at least 50 % of the bare loop.
// (Each family's own largest report: family_report_import_bench.)

#include "bench/bare_report_insert.h"
#include "bench/side_by_side.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "platform/base/paths.h"
#include "platform/base/time_zone.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kRows = bench::sized(50000, 300);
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
            // As the product's decoders do: the fields by their places, looked up once an import.
            for (std::size_t n = 0; n < m_places.size(); ++n)
                m_places[n] = Table.fieldIndex(QString::fromLatin1(kFieldNames[n]));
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
        SetReportInteger(Table, m_places[0], PollId());
        SetReportText(Table, m_places[1], QString::fromLatin1(Buf.constData() + Pos, 6));
        SetReportText(Table, m_places[2], QString::fromLatin1(Buf.constData() + Pos + 6, 20).trimmed());
        SetReportNumber(Table, m_places[3], double(digits(Buf, Pos + 26, 6)) / 10.0);
        SetReportNumber(Table, m_places[4], double(digits(Buf, Pos + 32, 8)) / 100.0);
        SetReportInteger(Table, m_places[5], digits(Buf, Pos + 40, 1));
        SetReportField(Table, m_places[6], m_readAt);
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

    static constexpr std::array<const char*, 7> kFieldNames{"Poll Id", "Code", "Description", "Count",
                                                            "Amount",  "Flag", "Read At"};
    std::array<int, 7> m_places{};
    QVariant m_readAt;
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

void runImport(const QString& workFile, bench::Stopwatch& watch)
{
    QTemporaryDir folder;
    const base::Paths paths(QDir(folder.path()).filePath(QStringLiteral("data")),
                            QDir(folder.path()).filePath(QStringLiteral("config")));
    base::ScopedPathsOverride override(paths);
    if (!paths.ensureFolders())
        bench::fail(QStringLiteral("no data folders"));
    tEcrRptBenchItems report;
    watch.start();
    const ReportImportResult result = FileToTbl(report, workFile);
    watch.stop();
    if (!result.ok || !result.progress.isEmpty()) {
        bench::fail(QString::asprintf("import failed: %s", qPrintable(result.error)));
    }
    CloseDataDatabase();
}

std::vector<BareReportRow> bareRows(const std::vector<Record>& records)
{
    std::vector<BareReportRow> rows;
    rows.reserve(records.size());
    for (const Record& r : records)
        rows.push_back({1, r.code, r.description, r.count, r.amount, r.flag, "2024-03-15 09:30:00.000"});
    return rows;
}

int measure()
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QTemporaryDir folder;
    if (!folder.isValid())
        bench::fail(QStringLiteral("no temporary folder"));
    const std::vector<Record> records = makeRecords();
    const std::vector<QByteArray> blocks = makeBlocks(records);
    const QString workFile = QDir(folder.path()).filePath(QStringLiteral("WORKFILE1.ECR"));
    workfile::write(workFile, blocks);
    const std::vector<BareReportRow> rows = bareRows(records);

    bench::Side bare(QStringLiteral("bare sqlite3 insert"), QStringLiteral("rows"),
                     [&](bench::Stopwatch& watch) {
                         QTemporaryDir bareFolder;
                         bareReportInsert(QDir(bareFolder.path()).filePath(QStringLiteral("bare.db")),
                                          "Items", rows, watch, BareTiming::FromOpen);
                         return double(kRows);
                     });
    bench::Side import(QStringLiteral("report import"), QStringLiteral("rows"), [&](bench::Stopwatch& watch) {
        runImport(workFile, watch);
        return double(kRows);
    });
    bench::alternate({&bare, &import});
    std::printf("Report import: %d records a poll in %zu blocks, each poll into a fresh data folder\n", kRows,
                blocks.size());
    bench::printSides({&import, &bare});
    bench::printShare(import, bare, 50);
    return 0;
}

} // namespace

int main()
{
    return bench::run(measure);
}
