// A 410's "PLU Changes Only" of 2,000 PLUs written to its work file: every PLU goes, half of them
// changed since the table was saved, the other half named by ten sale lists of today (five of
// them running now, so those PLUs go at their sale price, the others later today), each row
// looked up in the lists as the send encodes it. Prints the characters written a second and
// their ratio to what a 9600-baud line of 7 data bits, odd parity and 1 stop bit carries (10
// bits a character, 960 characters a second), median and best of the rounds. Goal: at least ten
// times the line.

#include "bench/side_by_side.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/common/sale_pricing.h"
#include "models/sharp410/sharp410_classes.h"
#include "models/sharp410/tecr_sharp410.h"
#include "platform/base/time_zone.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <vector>

namespace {

const int kPlus410 = bench::sized(2000, 200);
constexpr int kLists410 = 10;

// List n names 100 of the odd PLUs, at a price of its own; the first five run now, the others
// from later today.
void addSaleLists(tEcrPrg& sale, const QDateTime& now)
{
    db::Table& lists = sale.OpenTable();
    for (int n = 0; n < kLists410; ++n) {
        std::vector<sharp::SaleItem> items;
        for (int k = 0; k < kPlus410 / 2 / kLists410; ++k) {
            const qint64 plu = 2 * (n * (kPlus410 / 2 / kLists410) + k) + 1;
            items.push_back({plu, QStringLiteral("ITEM %1").arg(plu), base::Decimal(100 + plu, 2),
                             base::Decimal(50 + n, 2)});
        }
        const bool running = n < kLists410 / 2;
        lists.append();
        lists.setValue(QStringLiteral("List Num"), n + 1);
        lists.setValue(QStringLiteral("List Begin Date"), running ? now.addSecs(-3600) : now.addSecs(1800));
        lists.setValue(QStringLiteral("List End Date"), now.addSecs(3 * 3600));
        lists.setValue(QStringLiteral("List Items"), sharp::SaleListText(items));
        lists.post();
    }
    sale.CloseTable();
}

int measure(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QCoreApplication app(argc, argv);
    registerSharp410Classes();
    testsupport::TempDataRoot root;
    testsupport::FakeClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    std::unique_ptr<tEcr> ecr = tEcr::CreateModel<tEcrSharp4101A>();
    // The register's system parameters were read: whole units.
    RegisterSettings::Learn(ecr.get(), {false});
    sim::Sharp410Tables tables;
    const std::vector<QByteArray> records = sim::Sharp410Tables::pluRecords410(kPlus410, false);
    tables.setPlus410(records, false);
    const QString received = QDir(root.path()).filePath(QStringLiteral("RECV.ECR"));
    const QString sent = QDir(root.path()).filePath(QStringLiteral("SEND.ECR"));
    workfile::write(received, storedBlocks(tables.tableBlocks(sim::Sharp410Tables::kPluCode)));
    tEcrPrg& plu = *ecr->FindPrgByClass("tEcrPrgSharp410PLU");
    if (const TransferResult saved = plu.FileToTbl(received); !saved.ok) {
        std::fprintf(stderr, "410 PLU table not saved: %s\n", qPrintable(saved.error));
        return 1;
    }
    // The even PLUs changed since the save.
    clock.advanceMs(60 * 1000);
    {
        db::Table& table = plu.OpenTable();
        for (bool more = table.first(); more; more = table.next()) {
            if (table.value(QStringLiteral("PLU Code")).toLongLong() % 2 != 0)
                continue;
            table.edit();
            table.setValue(QStringLiteral("DtModified"), clock.now());
            table.post();
        }
        plu.CloseTable();
    }
    addSaleLists(*ecr->FindPrgByClass("tEcrPrgSharp410PLUSale"), clock.now());

    tEcrPrg& changes = *ecr->FindPrgByClass("tEcrPrgSharp410PluCO");
    qint64 chars = 0;
    qint64 recordsSent = 0;
    bench::Side send(
        QStringLiteral("PLU Changes Only written"), QStringLiteral("chars"), [&](bench::Stopwatch& watch) {
            watch.start();
            const TransferResult written = changes.FileFromTbl(sent, true);
            watch.stop();
            if (!written.ok)
                bench::fail(QStringLiteral("410 PLU Changes Only not written: ") + written.error);
            chars = 0;
            recordsSent = 0;
            for (const QByteArray& block : workfile::read(sent)) {
                chars += block.size();
                if (!block.startsWith("/HDR1/"))
                    recordsSent += block.mid(4, 2).toInt(nullptr, 16);
            }
            return double(chars);
        });
    bench::alternate({&send});
    std::printf("410 PLU Changes Only of %d PLUs over %d sale lists: %lld records, %lld characters\n",
                kPlus410, kLists410, recordsSent, chars);
    bench::printSides({&send});
    bench::printAgainstLine(send, bench::kLineCharsPerSecond, 10);
    ecr.reset();
    settings::CloseProgDatabase();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run([&] { return measure(argc, argv); });
}
