// A 750's PLU table of 2,000 records, then a 3300's (Ver.2.A) of 2,000 records of 166 characters,
// a 770's of 3,000 records of 254 characters (kitchen-printer texts and stock included), a 520's
// PLU/UPC file of 2,000 records of 432 characters under the PC's pattern and a 550's of 9,999
// records of 60 characters, received from the simulated register and sent back to it, through
// the real Sharp link over a pseudo-terminal, with the timer policy at its normal scale; receive
// and send take turns.
// Each direction is timed from the request to the link's result (the receive includes saving the
// rows, the send encoding them). Prints the characters moved per second each way, median and
// best of the rounds, and their ratio to what a 9600-baud line of 7 data bits, odd parity and 1
// stop bit can carry: 10 bits a character, 960 characters a second. A pty has no baud limit, so
// a ratio far above 1 says the link and the tables are not what limits a transfer on a real
// line. Goal: a ratio of at least 10 each way (9,600 characters a second).
//
//   program_transfer_bench [family ...]

#include "bench/side_by_side.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp520/sharp520_classes.h"
#include "models/sharp520/tecr_sharp520.h"
#include "models/sharp550/sharp550_classes.h"
#include "models/sharp550/tecr_sharp550.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/base/time_zone.h"
#include "tests/models/sharp750/link_750.h"
#include "tests/sim/sharp3300_plus.h"
#include "tests/sim/sharp520_plus.h"
#include "tests/sim/sharp550_tables.h"
#include "tests/sim/sharp770_plus.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kPlus = bench::sized(2000, 50);
const int kPlus770 = bench::sized(3000, 50);
const int kPlus550 = bench::sized(9999, 50);
// A transfer takes seconds: fewer rounds than the storage benchmarks still time far more than
// their least work.
constexpr int kRounds = 3;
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
    bool receive(tEcrPrg& prg, int limitMs)
    {
        return run([&] { rig.link.GetPrg(prg); }, limitMs);
    }
    bool send(tEcrPrg& prg, int limitMs)
    {
        return run([&] { rig.link.SndPrg(prg); }, limitMs);
    }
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

// The receive and the send of the table of `plu`, taking turns, each way counted on the
// register's side of the line in the data direction (the register's characters on a receive, the
// program's on a send). False (and why, on stderr) when a transfer fails.
template <class Rig> bool measure(Rig& r, CountingResponder& counter, tEcrPrg& plu, const QString& title)
{
    bool failed = false;
    const auto transfer = [&](bool receiving, bench::Stopwatch& watch) {
        const qint64 outBefore = counter.written;
        r.rig.sim.clearReceived();
        watch.start();
        const bool done = !failed && (receiving ? r.receive(plu, kLimitMs) : r.send(plu, kLimitMs));
        watch.stop();
        if (!done) {
            if (!failed)
                std::fprintf(stderr, "%s failed:\n%s\n", receiving ? "receive" : "send", r.memo().c_str());
            failed = true;
            return 1.0;
        }
        return double(receiving ? counter.written - outBefore : r.rig.sim.received().size());
    };
    bench::Side receive(QStringLiteral("receive"), QStringLiteral("chars"),
                        [&](bench::Stopwatch& watch) { return transfer(true, watch); });
    bench::Side send(QStringLiteral("send"), QStringLiteral("chars"),
                     [&](bench::Stopwatch& watch) { return transfer(false, watch); });
    bench::alternate({&receive, &send}, kRounds);
    if (failed)
        return false;
    std::printf("%s\n", qPrintable(title));
    bench::printSides({&receive, &send});
    bench::printAgainstLine(receive, bench::kLineCharsPerSecond, kGoalRatio);
    bench::printAgainstLine(send, bench::kLineCharsPerSecond, kGoalRatio);
    std::fflush(stdout);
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
    return measure(r, counter, *r.program("tEcrPrgSharp750PLU002"),
                   QStringLiteral("750 PLU table of %1 records, %2 characters each")
                       .arg(kPlus)
                       .arg(sim::Sharp750Tables::kPluRecordChars))
               ? 0
               : 1;
}

int run3300()
{
    Link3300Rig<> r;
    CountingResponder counter(r.rig.reg);
    r.rig.sim.setResponder(&counter);
    const sim::PluWidths widths;
    sim::setPlu3300File(r.tables, r.rig.reg, sim::plu3300Records(kPlus, widths), widths);
    // The PLU file's stock is scaled by the system parameters, which the receive reads first.
    r.tables.setRecords(sim::Sharp770Tables::kSrvCode, {sim::Sharp770Tables::systemParameters3300()});
    // A register holds more files than its PLUs.
    r.tables.setFile({0xA1, 4, 3, {1, 40}});
    r.tables.installInto(r.rig.reg);
    if (!r.rig.lineOpened || !r.receive(*r.program("tEcrPrgSharp3300FileAlloc"), kLimitMs)) {
        std::fprintf(stderr, "3300 file allocation not received:\n%s\n", r.memo().c_str());
        return 1;
    }
    return measure(r, counter, *r.program("tEcrPrgSharp3300PLU"),
                   QStringLiteral("3300 PLU table of %1 records, %2 characters each")
                       .arg(kPlus)
                       .arg(widths.recordChars()))
               ? 0
               : 1;
}

int run770()
{
    Link3300Rig<> r(tEcrSharp770::StaticClass());
    CountingResponder counter(r.rig.reg);
    r.rig.sim.setResponder(&counter);
    const sim::Plu770Widths widths;
    sim::setPlu770File(r.tables, r.rig.reg, sim::plu770Records(kPlus770, widths), widths);
    r.tables.setRecords(sim::Sharp770Tables::kSrvCode, {sim::Sharp770Tables::systemParameters770()});
    r.tables.setFile({0xA1, 4, 3, {1, 40}});
    r.tables.installInto(r.rig.reg);
    if (!r.rig.lineOpened || !r.receive(*r.program("tEcrPrgSharp770FileAlloc"), kLimitMs)) {
        std::fprintf(stderr, "770 file allocation not received:\n%s\n", r.memo().c_str());
        return 1;
    }
    return measure(r, counter, *r.program("tEcrPrgSharp770PLU"),
                   QStringLiteral("770 PLU table of %1 records, %2 characters each")
                       .arg(kPlus770)
                       .arg(widths.recordChars()))
               ? 0
               : 1;
}

int run520()
{
    registerSharp520Classes();
    Link3300Rig<sim::Sharp520Tables> r(tEcrSharp520::StaticClass());
    CountingResponder counter(r.rig.reg);
    r.rig.sim.setResponder(&counter);
    const std::vector<QByteArray> records = sim::plu520Records(kPlus);
    sim::setPlu520File(r.tables, sim::kPlu520Code, records);
    r.tables.setRecords(sim::Sharp520Tables::kSrvCode, {sim::Sharp520Tables::systemParameters520()});
    r.tables.installInto(r.rig.reg);
    if (!r.rig.lineOpened || !r.receive(*r.program("tEcrPrgSharp520FileAlloc"), kLimitMs)) {
        std::fprintf(stderr, "520 file allocation not received:\n%s\n", r.memo().c_str());
        return 1;
    }
    // Under the PC's pattern the register leaves out two fields of its own.
    return measure(r, counter, *r.program("tEcrPrgSharp520PLU"),
                   QStringLiteral("520 PLU/UPC file of %1 records, %2 characters each")
                       .arg(kPlus)
                       .arg(sim::Plu520Widths{.unaskedField = false}.recordChars() - 4))
               ? 0
               : 1;
}

int run550()
{
    registerSharp550Classes();
    Link3300Rig<sim::Sharp550Tables> r(tEcrSharp550RAC1E::StaticClass());
    CountingResponder counter(r.rig.reg);
    r.rig.sim.setResponder(&counter);
    r.tables.setPlus550(kPlus550);
    // The register takes a PLU the PC sends by its four-digit code.
    r.tables.setKeyChars(sim::Sharp550Tables::kPluCode550, 4);
    r.tables.installInto(r.rig.reg);
    r.tables.takeSendsOf(r.rig.reg);
    if (!r.rig.lineOpened || !r.receive(*r.program("tEcrPrgSharpFileAlloc"), kLimitMs)) {
        std::fprintf(stderr, "550 file allocation not received:\n%s\n", r.memo().c_str());
        return 1;
    }
    return measure(r, counter, *r.program("tEcrPrgSharp550PLU"),
                   QStringLiteral("550 PLU table of %1 records, %2 characters each")
                       .arg(kPlus550)
                       .arg(sim::Sharp550Tables::kPluRecordChars550))
               ? 0
               : 1;
}

int measure(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Cases cases(argc, argv);
    const struct
    {
        const char* name;
        int (*run)();
    } families[] = {{"750", run750}, {"3300", run3300}, {"770", run770}, {"520", run520}, {"550", run550}};
    for (const auto& family : families)
        if (cases.wants(family.name) && family.run() != 0)
            return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run([&] { return measure(argc, argv); });
}
