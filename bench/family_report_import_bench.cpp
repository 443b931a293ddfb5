// Each family's largest report imported as its register sends it: the blocks framed as the
// simulated register frames them, read from the work file through the whole report import (the
// poll's AllPolls.DB row, the model's own decoder with its look-ups in the machine's tables, one
// transaction), poll after poll into the same data folder as polls come day after day (the
// folder's first poll, which also creates the tables, is left out). The yardstick: the rows of
// one poll as the import stored them, inserted through the bare SQLite loop, under a poll number
// of their own each round, into a table of the report's layout and index that grows poll after
// poll as the report's does. The two take turns.
//
//   410 PLU       a first-ROM 410's PLU report, 50,000 PLUs at two price levels
//   420 PLU       a second-ROM 420's, 50,000 twelve-digit codes
//   450 PLU       a 450's PLU report, 50,000 PLUs with their texts
//   450 UPCEAN    a 450's UPC/EAN report, 20,000 EAN-13 codes with their texts
//   520 PLU       a 520's PLU/UPC report, 20,000 records: 10,000 PLUs at two price levels, each
//                 named in the machine's PLU table, waste figures (a poll long enough to time
//                 steadily)
//   530 PLU       the same on a 530
//   550 PLU       a 550's PLU report, 9,999 PLUs (its four-digit codes) with their names
//   700 PLU       a 700's PLU/UPC report, 20,000 PLUs with their names
//
// Goals: the import at least 50 % of the bare loop; the 410's 40 % and the 520's 50 % with 10
// points of margin.
//
//   family_report_import_bench [case ...]   (a case by its name, "410 PLU", or its family, "450")

#include "bench/report_import_sides.h"
#include "core/model/polls/all_polls.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp410/report_classes.h"
#include "models/sharp410/sharp410_classes.h"
#include "models/sharp410/tecr_sharp410.h"
#include "models/sharp450/item_reports.h"
#include "models/sharp450/sharp450_classes.h"
#include "models/sharp450/tecr_sharp450.h"
#include "models/sharp520/plu_reports.h"
#include "models/sharp520/sharp520_classes.h"
#include "models/sharp520/tecr_sharp520.h"
#include "models/sharp550/plu_reports.h"
#include "models/sharp550/sharp550_classes.h"
#include "models/sharp550/tecr_sharp550.h"
#include "models/sharp700/plu_report.h"
#include "models/sharp700/sharp700_classes.h"
#include "models/sharp700/tecr_sharp700.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QByteArray digits(qint64 value, int count)
{
    return QByteArray::number(value).rightJustified(count, '0').right(count);
}

// A figure of `count` characters: the digits, then "0" or "D" for a negative one.
QByteArray signedFigure(qint64 value, int count)
{
    return digits(value < 0 ? -value : value, count - 1) + (value < 0 ? "D" : "0");
}

QByteArray textHex(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0', true);
}

// Amount and quantity: ten and eight characters.
QByteArray sales(qint64 n)
{
    return signedFigure(n * 125 % 100000000, 10) + signedFigure(n % 7 == 0 ? -(n % 50) : n % 50 + 1, 8);
}

QByteArray records(int count, const std::function<QByteArray(int)>& record)
{
    QByteArray text = "@data";
    for (int n = 1; n <= count; ++n)
        text += ' ' + record(n);
    return text + '\n';
}

// The fixtures, as the simulated register's report files are written (tests/sim/report_fixture.h):
// quantities in whole units, as the system parameters received from the register say.

QByteArray plu410(int count)
{
    return "@fractional false\n@arithmetic 450\n@header 0=1 1=1\n" + records(count, [](int n) {
               return digits(n, 6) + textHex("ITEM " + QByteArray::number(n), 32) + sales(n) + sales(n % 3);
           });
}

QByteArray plu420(int count)
{
    return "@fractional false\n@arithmetic 450\n@header 0=1 1=1\n" + records(count, [](int n) {
               return "00" + digits(4900000000LL + n, 12) + textHex("ITEM " + QByteArray::number(n), 32) +
                      sales(n) + sales(n % 3);
           });
}

QByteArray plu450(int count)
{
    return "@fractional false\n@arithmetic 450\n@header 0=3 4=8\n" + records(count, [](int n) {
               return digits(n, 6) + textHex("PLU" + QByteArray::number(n), 16) + sales(n);
           });
}

// The register's UPC/EAN file holds one price an item: the report comes without levels.
QByteArray upc450(int count)
{
    return "@fractional false\n@arithmetic 450\n"
           "@row tEcrPrgSharp450FileAlloc | File Number=49 | Field 03=3\n"
           "@header 0=7 4=8 8=5 9=4\n" +
           records(count, [](int n) {
               return "04" + digits(4006381000000LL + n, 12) + textHex("EAN" + QByteArray::number(n), 16) +
                      sales(n);
           });
}

// 1,000 PLUs sold at two price levels, each named at both in the PLU table.
QByteArray plu520(int count)
{
    QByteArray text = "@arithmetic 3300\n"
                      "@row tEcrPrgSharp520Srv | Fractional Quantity=true\n"
                      "@row tEcrPrgSharp520FileAlloc | File Number=17 | Field 03=3 | Field 04=96\n";
    for (int plu = 1; plu <= count / 2; ++plu)
        text += "@row tEcrPrgSharp520PLU | PLU Num=" + QByteArray::number(plu) +
                " | Type=PLU | Index=1 | Price Name 1=ITEM " + QByteArray::number(plu) +
                " | Price Name 2=ITEM " + QByteArray::number(plu) + " L2\n";
    return text + "@header 0=7 4=8 8=5 9=4 40=9\n" + records(count, [count](int row) {
               const int plu = (row - 1) % (count / 2) + 1;
               return digits(plu, 14) + "4954454D00000000" + digits(row * 7 % 100000, 9) + 'C' +
                      digits(row % 5000, 7) + 'C' + "000000010D" + "0000500C";
           });
}

QByteArray plu550(int count)
{
    return "@arithmetic 550\n@header 0=1 1=1 2=1 3=1 4=12 15=0\n" + records(count, [](int n) {
               return digits(n, 4) + textHex("PLU" + QByteArray::number(n), 24) + sales(n);
           });
}

// Names of 8 bytes: one name a record, the register's allocation of the PLU file saying so.
QByteArray plu700(int count)
{
    return "@fractional false\n@arithmetic 3300\n"
           "@row tEcrPrgSharp600FileAlloc | File Number=17 | Field 03=3 | Field 04=8\n"
           "@header 3=7 4=8 79=0\n" +
           records(count, [](int n) {
               return QByteArray(8, '0') + digits(n, 6) + textHex("ITEM" + QByteArray::number(n), 16) +
                      sales(n);
           });
}

struct FamilyPoll
{
    const char* name;
    void (*registerClasses)();
    const TClass& model;
    const TClass& report; // added to the model when its list lacks it
    QByteArray (*fixture)(int records);
    int records;
    double goal;
    double margin;
};

void run(const FamilyPoll& poll)
{
    testsupport::TempDataRoot root;
    {
        poll.registerClasses();
        const std::unique_ptr<tEcr> model = tEcr::CreateModel(poll.model);
        const QString fixtureFile = QDir(root.path()).filePath(QStringLiteral("poll.blocks"));
        QFile file(fixtureFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(poll.fixture(poll.records)) < 0) {
            bench::fail(QString::asprintf("%s: fixture not written", poll.name));
        }
        file.close();
        QString error;
        const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(fixtureFile, &error);
        // The 700's own PLU report is one a stored 700 may hold: its report list names the 600's.
        tEcrRpt* report = model->FindRptByClass(poll.report.Name());
        if (report == nullptr)
            report = model->AddRpt(
                std::unique_ptr<tEcrRpt>(static_cast<tEcrRpt*>(poll.report.CreateBlank().release())));
        if (!fixture || fixture->records != poll.records || report == nullptr) {
            bench::fail(QString::asprintf("%s: no poll: %s", poll.name, qPrintable(error)));
        }
        for (const auto& [n, value] : fixture->options)
            report->SetIntOpt(n, value);
        sim::applyProgramRows(*fixture, *model);
        sim::applyFractional(*fixture, *model);
        const QString workFile = QDir(root.path()).filePath(QStringLiteral("RPT.ECR"));
        workfile::write(workFile, sim::workFileBlocks(fixture->blockTexts));
        // The request as the link would have made it (some reports decide their layout there).
        if (auto* sharp = dynamic_cast<tEcrRptSharp*>(report))
            (void)sharp->GetCode3();
        // The folder's first poll: the tables made, the machine's tables read.
        bench::importPoll(*report, workFile);

        bench::ReportImportSides sides(*OpenDataDatabase(), *report, workFile, poll.records,
                                       QStringLiteral("report import"), QStringLiteral("Bare"));
        bench::alternate({&sides.bare(), &sides.import()}, bench::kLeastRounds,
                         [] { emptyWriteAheadLog(*OpenDataDatabase()); });
        std::printf("%s: %d records a poll in %zu blocks\n", poll.name, poll.records,
                    fixture->blockTexts.size());
        bench::printSides({&sides.import(), &sides.bare()});
        bench::printShare(sides.import(), sides.bare(), poll.goal, poll.margin);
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
    const bench::Cases cases(argc, argv);
    const FamilyPoll polls[] = {
        {"410 PLU", registerSharp410Classes, tEcrSharp4101A::StaticClass(), tEcrRptSharp410PLU::StaticClass(),
         plu410, bench::sized(50000, 300), 40, 10},
        {"420 PLU", registerSharp410Classes, tEcrSharp4202A::StaticClass(),
         tEcrRptSharp420PLU2A::StaticClass(), plu420, bench::sized(50000, 300), 50, 0},
        {"450 PLU", registerSharp450Classes, tEcrSharp450::StaticClass(), tEcrRptSharp450PLU::StaticClass(),
         plu450, bench::sized(50000, 300), 50, 0},
        {"450 UPCEAN", registerSharp450Classes, tEcrSharp450::StaticClass(),
         tEcrRptSharp450UPCEAN::StaticClass(), upc450, bench::sized(20000, 300), 50, 0},
        {"520 PLU", registerSharp520Classes, tEcrSharp520::StaticClass(), tEcrRptSharp520Plu::StaticClass(),
         plu520, bench::sized(20000, 300), 50, 10},
        {"530 PLU", registerSharp520Classes, tEcrSharp530::StaticClass(), tEcrRptSharp520Plu::StaticClass(),
         plu520, bench::sized(20000, 300), 50, 0},
        {"550 PLU", registerSharp550Classes, tEcrSharp550RAC1E::StaticClass(),
         tEcrRptSharp550PLU::StaticClass(), plu550, bench::sized(9999, 300), 50, 0},
        {"700 PLU", registerSharp700Classes, tEcrSharp700_1F::StaticClass(),
         tEcrRptSharp700Plu::StaticClass(), plu700, bench::sized(20000, 300), 50, 0},
    };
    for (const FamilyPoll& poll : polls)
        if (cases.wants(poll.name))
            run(poll);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run([&] { return measure(argc, argv); });
}
