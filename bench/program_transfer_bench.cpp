// A 750's PLU table of 2,000 records, then a 3300's (Ver.2.A) of 2,000 records of 166 characters,
// then a 770's of 3,000 records of 254 characters (kitchen-printer texts and stock included),
// received from the simulated register and sent back to it, through the real Sharp link over a
// pseudo-terminal, with the timer policy at its normal scale.
// Each direction is timed from the request to the link's result (the receive includes saving the
// rows, the send encoding them). Prints the characters moved per second each way and their ratio
// to what a 9600-baud line of 7 data bits, odd parity and 1 stop bit can carry: 10 bits a
// character, 960 characters a second. A pty has no baud limit, so a ratio far above 1 says the
// link and the tables are not what limits a transfer on a real line. The goal is a ratio of at
// least 10 each way (9,600 characters a second); each table's lines say whether it is met.
//
// Then a 520's PLU/UPC file of 2,000 records of 432 characters under the PC's pattern.
//
// Last, a 600's PLU/UPC file of 20,000 records (494 characters under the PC's pattern: six
// prices, six names, stock, six kitchen-printer texts) decoded from its work file and stored,
// against the bare SQLite insert loop of the storage benchmarks inserting the same rows into a
// table of the same layout and indexes; prints both rates and the decode's share of the bare
// rate. Goal: at least 50 %.

#include "bench/bare_table_insert.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp520/sharp520_classes.h"
#include "models/sharp520/tecr_sharp520.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/base/time_zone.h"
#include "tests/models/sharp750/link_750.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "platform/db/database.h"
#include "platform/db/table_def.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp3300_plus.h"
#include "tests/sim/sharp520_plus.h"
#include "tests/sim/sharp600_plu.h"
#include "tests/sim/sharp770_plus.h"
#include "tests/support/temp_data_root.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPlus = 2000;
constexpr int kPlus770 = 3000;
constexpr int kRounds = 3;
constexpr double kLineCharsPerSecond = 9600.0 / 10.0;
constexpr double kGoalRatio = 10.0;
constexpr int kLimitMs = 600000;

// Counts what the register writes on the line, on its way out.
class CountingResponder final : public sim::Responder
{
public:
    explicit CountingResponder(sim::Responder& inner) : m_inner(inner) {}
    sim::Replies respond(QByteArrayView received) override
    {
        sim::Replies replies = m_inner.respond(received);
        for (const sim::Reply& reply : replies)
            written += reply.bytes.size();
        return replies;
    }
    qint64 written = 0;

private:
    sim::Responder& m_inner;
};

struct Leg
{
    double seconds = 0;
    qint64 fromRegister = 0;
    qint64 toRegister = 0;
    qint64 chars() const { return fromRegister + toRegister; }
};

std::vector<sim::Sharp750Tables::Plu> registerPlus()
{
    std::vector<sim::Sharp750Tables::Plu> plus;
    for (int i = 1; i <= kPlus; ++i)
        plus.push_back(
            {i, 1 + i % 20, qint64(i) * 37 % 100000, QByteArray("PLU ITEM ") + QByteArray::number(i)});
    return plus;
}

// A 3300 (Ver.2.A) or a 770 on the link, with the simulated register in the 3300's arithmetic
// (the 770's too) holding its PLU file; a 520 with the register in its own.
template <class Tables = sim::Sharp770Tables> class Link3300Rig
{
public:
    explicit Link3300Rig(const TClass& modelClass = tEcrSharp33002A::StaticClass())
        : rig(QStringLiteral("3300"), linktest::LinkRig::Timing::Real)
    {
        registerSharp770Classes();
        std::unique_ptr<tEcr> model = tEcr::CreateModel(modelClass);
        ecr = model.get();
        rig.machine.SetEcr(std::move(model));
        rig.reg.setPatternLength(20);
    }
    ~Link3300Rig()
    {
        rig.machine.TakeEcr().reset();
        settings::CloseProgDatabase();
    }
    Link3300Rig(const Link3300Rig&) = delete;
    Link3300Rig& operator=(const Link3300Rig&) = delete;

    tEcrPrg* program(const char* className) const { return ecr->FindPrgByClass(className); }
    bool receive(tEcrPrg& prg, int limitMs) { return run([&] { rig.link.GetPrg(prg); }, limitMs); }
    bool send(tEcrPrg& prg, int limitMs) { return run([&] { rig.link.SndPrg(prg); }, limitMs); }
    std::string memo() const { return rig.window.lines.join('\n').toStdString(); }

    linktest::LinkRig rig;
    tEcr* ecr = nullptr;
    Tables tables;

private:
    template <class Start> bool run(Start start, int limitMs)
    {
        rig.session.results.clear();
        start();
        if (!sim::waitUntil([&] { return !rig.session.results.empty(); }, limitMs))
            return false;
        sim::waitUntil([&] { return rig.sim.isIdle(); }, limitMs);
        QCoreApplication::processEvents();
        return rig.session.results.size() == 1 &&
               rig.session.results[0].second == ExchangeResult::MpmSuccessfull;
    }
};

void print(const char* what, const Leg& leg, qint64 dataChars)
{
    const double rate = double(dataChars) / leg.seconds;
    std::printf("%-8s %8.3f s  %9lld chars (%lld from the register, %lld to it)\n", what, leg.seconds,
                static_cast<long long>(leg.chars()), static_cast<long long>(leg.fromRegister),
                static_cast<long long>(leg.toRegister));
    std::printf("         %10.0f chars/s in the data direction, ratio to the 960 chars/s line: %8.1f"
                " (the line would take %.0f s)\n",
                rate, rate / kLineCharsPerSecond, double(dataChars) / kLineCharsPerSecond);
    std::printf("         goal of %.0f times the line: %s\n", kGoalRatio,
                rate / kLineCharsPerSecond >= kGoalRatio ? "met" : "NOT met");
}

// The best receive and send of the table of `plu` in kRounds rounds, each way counted on the
// register's side of the line. False (and why, on stderr) when a transfer fails.
template <class Rig> bool measure(Rig& r, CountingResponder& counter, tEcrPrg& plu, Leg& bestReceive, Leg& bestSend)
{
    for (int round = 0; round < kRounds; ++round) {
        Leg receive;
        const qint64 outBefore = counter.written;
        r.rig.sim.clearReceived();
        QElapsedTimer timer;
        timer.start();
        if (!r.receive(plu, kLimitMs)) {
            std::fprintf(stderr, "round %d: receive failed:\n%s\n", round, r.memo().c_str());
            return false;
        }
        receive.seconds = double(timer.nsecsElapsed()) / 1e9;
        receive.fromRegister = counter.written - outBefore;
        receive.toRegister = r.rig.sim.received().size();

        Leg send;
        const qint64 outBeforeSend = counter.written;
        r.rig.sim.clearReceived();
        timer.restart();
        if (!r.send(plu, kLimitMs)) {
            std::fprintf(stderr, "round %d: send failed:\n%s\n", round, r.memo().c_str());
            return false;
        }
        send.seconds = double(timer.nsecsElapsed()) / 1e9;
        send.fromRegister = counter.written - outBeforeSend;
        send.toRegister = r.rig.sim.received().size();

        if (round == 0 || receive.seconds < bestReceive.seconds)
            bestReceive = receive;
        if (round == 0 || send.seconds < bestSend.seconds)
            bestSend = send;
    }
    return true;
}

int run750()
{
    Link750Rig r(linktest::LinkRig::Timing::Real);
    CountingResponder counter(r.rig.reg);
    r.rig.sim.setResponder(&counter);
    r.tables.setPlus(registerPlus());
    r.install();
    if (!r.rig.lineOpened || !r.receive(*r.program("tEcrPrgSharp750FileAlloc"))) {
        std::fprintf(stderr, "file allocation not received:\n%s\n", r.memo().c_str());
        return 1;
    }
    Leg bestReceive;
    Leg bestSend;
    if (!measure(r, counter, *r.program("tEcrPrgSharp750PLU002"), bestReceive, bestSend))
        return 1;
    std::printf("750 PLU table of %d records, %d characters each, best of %d rounds\n", kPlus,
                sim::Sharp750Tables::kPluRecordChars, kRounds);
    print("receive", bestReceive, bestReceive.fromRegister);
    print("send", bestSend, bestSend.toRegister);
    return 0;
}

int run3300()
{
    Link3300Rig<> r;
    CountingResponder counter(r.rig.reg);
    r.rig.sim.setResponder(&counter);
    const sim::PluWidths widths;
    sim::setPlu3300File(r.tables, r.rig.reg, sim::plu3300Records(kPlus, widths), widths);
    // A register holds more files than its PLUs.
    r.tables.setFile({0xA1, 4, 3, {1, 40}});
    r.tables.installInto(r.rig.reg);
    if (!r.rig.lineOpened || !r.receive(*r.program("tEcrPrgSharp3300FileAlloc"), kLimitMs)) {
        std::fprintf(stderr, "3300 file allocation not received:\n%s\n", r.memo().c_str());
        return 1;
    }
    Leg bestReceive;
    Leg bestSend;
    if (!measure(r, counter, *r.program("tEcrPrgSharp3300PLU"), bestReceive, bestSend))
        return 1;
    std::printf("3300 PLU table of %d records, %d characters each, best of %d rounds\n", kPlus,
                widths.recordChars(), kRounds);
    print("receive", bestReceive, bestReceive.fromRegister);
    print("send", bestSend, bestSend.toRegister);
    return 0;
}

int run770()
{
    Link3300Rig<> r(tEcrSharp770::StaticClass());
    CountingResponder counter(r.rig.reg);
    r.rig.sim.setResponder(&counter);
    const sim::Plu770Widths widths;
    sim::setPlu770File(r.tables, r.rig.reg, sim::plu770Records(kPlus770, widths), widths);
    r.tables.setFile({0xA1, 4, 3, {1, 40}});
    r.tables.installInto(r.rig.reg);
    if (!r.rig.lineOpened || !r.receive(*r.program("tEcrPrgSharp770FileAlloc"), kLimitMs)) {
        std::fprintf(stderr, "770 file allocation not received:\n%s\n", r.memo().c_str());
        return 1;
    }
    Leg bestReceive;
    Leg bestSend;
    if (!measure(r, counter, *r.program("tEcrPrgSharp770PLU"), bestReceive, bestSend))
        return 1;
    std::printf("770 PLU table of %d records, %d characters each, best of %d rounds\n", kPlus770,
                widths.recordChars(), kRounds);
    print("receive", bestReceive, bestReceive.fromRegister);
    print("send", bestSend, bestSend.toRegister);
    return 0;
}

int run520()
{
    registerSharp520Classes();
    Link3300Rig<sim::Sharp520Tables> r(tEcrSharp520::StaticClass());
    CountingResponder counter(r.rig.reg);
    r.rig.sim.setResponder(&counter);
    const std::vector<QByteArray> records = sim::plu520Records(kPlus);
    sim::setPlu520File(r.tables, sim::kPlu520Code, records);
    r.tables.installInto(r.rig.reg);
    if (!r.rig.lineOpened || !r.receive(*r.program("tEcrPrgSharp520FileAlloc"), kLimitMs)) {
        std::fprintf(stderr, "520 file allocation not received:\n%s\n", r.memo().c_str());
        return 1;
    }
    Leg bestReceive;
    Leg bestSend;
    if (!measure(r, counter, *r.program("tEcrPrgSharp520PLU"), bestReceive, bestSend))
        return 1;
    // Under the PC's pattern the register leaves out two fields of its own.
    std::printf("520 PLU/UPC file of %d records, %d characters each, best of %d rounds\n", kPlus,
                sim::Plu520Widths{.unaskedField = false}.recordChars() - 4, kRounds);
    print("receive", bestReceive, bestReceive.fromRegister);
    print("send", bestSend, bestSend.toRegister);
    return 0;
}

constexpr int kPlus600 = 20000;
constexpr char kPluPattern600[] = "F4000800100000000000";

int run600()
{
    registerSharp600Classes();
    testsupport::TempDataRoot root;
    std::unique_ptr<tEcr> ecr = tEcr::CreateModel<tEcrSharp600_1F>();
    sim::Sharp600Tables tables;
    sim::setPlu600File(tables, sim::kPlu600Code, sim::plu600Records(kPlus600));
    const QString allocations = QDir(root.path()).filePath(QStringLiteral("ALLOC.ECR"));
    const QString plus = QDir(root.path()).filePath(QStringLiteral("PLU.ECR"));
    workfile::write(allocations, storedBlocks(tables.fileAllocBlocks()));
    workfile::write(plus, storedBlocks(tables.patternBlocks(sim::kPlu600Code, kPluPattern600)));
    if (const TransferResult saved = ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc")->FileToTbl(allocations); !saved.ok) {
        std::fprintf(stderr, "600 file allocations not saved: %s\n", qPrintable(saved.error));
        return 1;
    }
    tEcrPrg& plu = *ecr->FindPrgByClass("tEcrPrgSharp600PLU");
    double best = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const TransferResult saved = plu.FileToTbl(plus);
        const double secs = double(timer.nsecsElapsed()) / 1e9;
        if (!saved.ok) {
            std::fprintf(stderr, "600 PLU file not saved: %s\n", qPrintable(saved.error));
            return 1;
        }
        if (round == 0 || secs < best)
            best = secs;
    }
    // The yardstick: the rows just stored, into a table of the same layout and indexes.
    db::Database& database = *tEcrPrg::ProgDatabase();
    const std::vector<std::vector<BareCell>> rows = bareRowsOf(database, plu.ProgramTableName());
    double bare = 0;
    for (int round = 0; round < kRounds; ++round) {
        db::TableDef def = plu.ProgramTableDef();
        def.name = QStringLiteral("PluBare%1").arg(round);
        const double secs = bareTableInsert(database, def, rows);
        if (round == 0 || secs < bare)
            bare = secs;
    }
    const double decoded = kPlus600 / best;
    const double inserted = kPlus600 / bare;
    std::printf("600 PLU/UPC file of %d records, %d characters each, best of %d rounds\n", kPlus600, 494, kRounds);
    std::printf("decode and store %10.0f rows/s (%.3f s)\n", decoded, best);
    std::printf("bare insert      %10.0f rows/s (%.3f s)\n", inserted, bare);
    std::printf("ratio            %10.2f (goal 0.50: %s)\n", decoded / inserted, decoded / inserted >= 0.5 ? "met" : "NOT met");
    ecr.reset();
    settings::CloseProgDatabase();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (run750() != 0 || run3300() != 0 || run770() != 0 || run520() != 0)
        return 1;
    return run600();
}
