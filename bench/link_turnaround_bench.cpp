// The link's turnaround: from the last byte of a block the register sends to the first byte of
// the program's answer, as the simulated register sees them on its pseudo-terminal. Whole
// sessions run against 750 registers, each on its own line, every register with 500 queued
// polls of its daily report (read, not reset), the queue holding all of them at once: 1
// register, then 64 side by side in the one event loop. Prints the median and the 99th
// percentile of steady running against the goals (median under 1 ms with one session, under
// 5 ms with 64), and beside them the same of the start-up (median under 10 ms).
//
//   link_turnaround_bench [--samples N] [--warm-up P] [sessions ...]
//     N turnarounds a session (default 150: 150 with one session, 9,600 with 64), P polls of
//     each register its start-up (default 2), sessions 1 and 64 by default
//
// Steady running: a register's turnarounds count from its poll P + 1 on. The first polls of a
// run are a start-up burst (every session signing on at once, the tables opened, each machine's
// first report table checked) that a queue running for hours sees once, but a nightly schedule
// of a few polls a register sees on every run: its turnarounds (the log-on's and those of the
// first P polls) are the start-up figure.
//
// The registers run in the program's own event loop, as in the link tests: a register notes an
// answer when the loop reaches it, so the figures are upper bounds of the program's own time.
// Each run stops when it has its samples, every register its share of them (so the 99th
// percentile always rests on the same number of them), not when the queue is empty; a run that
// stops getting turnarounds altogether is reported as stalled.

#include "bench/side_by_side.h"
#include "comm/link/link_classes.h"
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/scripts.h"
#include "comm/session/com_ctrl.h"
#include "comm/session/communicate_window.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "core/storage/bde_driver.h"
#include "core/storage/object_database.h"
#include "core/storage/storage_classes.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/time_zone.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/transcript.h"
#include "tests/sim/wait.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

const int kEventsPerRegister = bench::sized(500, 10);
constexpr const char* kReportClass = "tEcrRptSharp750Daily";
// The report's options: option 5 the mode (0 read), option 7 the registers (1 stand-alone).
constexpr int kModeOption = 5;
constexpr int kRegistersOption = 7;
constexpr int kStandAlone = 1;
// A run ends with this many turnarounds a register (three or so a poll): several dozen polls of
// each. At real timing a poll takes its link's pauses (about two seconds, before the job mostly):
// a few turnarounds a second a register, so one session takes its samples in about two minutes.
// A quick run takes a poll's after one poll of start-up, on two registers.
const int kDefaultSamplesPerSession = bench::sized(150, 3);
// The polls of each register that make its start-up.
const int kDefaultWarmUpPolls = bench::sized(2, 1);
// The start-up's goal: its median under this, whatever the sessions.
constexpr double kStartUpGoalMs = 10;
// No turnaround at all for this long: the run is stuck, not slow.
constexpr int kStallMs = 30000;

using Micros = std::chrono::duration<double, std::micro>;

// One register on its line, noting each turnaround: those up to its poll `warmUpPolls` as its
// start-up, the later ones as steady running.
struct Register
{
    Register(const std::vector<QByteArray>& report, int warmUpPolls) : transcript(port)
    {
        sim::Sharp750Tables().installInto(reg);
        // Asked for as the stand-alone register's report or the in-line set's, it is the same.
        reg.setReport(113, report);
        reg.setReport(121, report);
        reg.setCommandHook([this](const sim::SharpRegisterResponder::Command& command) {
            if (command.cmd == "20")
                ++polls;
        });
        port.setResponder(&reg);
        transcript.setSink([this, warmUpPolls](const sim::Transcript::Entry& entry) {
            if (entry.direction == sim::Transcript::Direction::FromRegister) {
                if (entry.bytes.startsWith('\x02'))
                    blockEnd = entry.last;
                else
                    blockEnd.reset();
            } else if (blockEnd) {
                (polls > warmUpPolls ? samples : startUp).push_back(Micros(entry.first - *blockEnd).count());
                blockEnd.reset();
            }
        });
    }

    sim::SimPort port;
    sim::SharpRegisterResponder reg;
    sim::Transcript transcript;
    std::optional<sim::Transcript::Clock::time_point> blockEnd;
    int polls = 0; // report requests taken
    std::vector<double> samples;
    std::vector<double> startUp;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = std::size_t(p * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void queuePolls(const QString& machineId, const QString& port)
{
    const std::unique_ptr<tMachine> machine = FindMachine(machineId);
    tEcrRpt* rpt = machine->Ecr()->FindRptByClass(kReportClass);
    rpt->SetIntOpt(kModeOption, 0);
    rpt->SetIntOpt(kRegistersOption, kStandAlone);
    auto actn = tActn::Create<tActnRpt>(machine.get(), *machine->Ecr());
    actn->SetRpt(rpt);
    for (int i = 0; i < kEventsPerRegister; ++i) {
        const tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Script"), machineId, port,
                                  *actn, {});
        EnsureGlobalHistory().AddPendingEvent(event);
    }
}

// False when the run stalled.
bool run(int sessions, int wanted, int warmUpPolls, const std::vector<QByteArray>& report, double goalMs)
{
    testsupport::TempDataRoot root;
    testsupport::ScriptedPrompter noMessages;
    std::vector<std::unique_ptr<Register>> registers;
    for (int com = 1; com <= sessions; ++com) {
        registers.push_back(std::make_unique<Register>(report, warmUpPolls));
        sessiontest::mapCom(com, registers.back()->port.devicePath());
        const QString id = QStringLiteral("M%1").arg(com, 3, 10, QLatin1Char('0'));
        const QString port = QStringLiteral("Direct to COM%1").arg(com);
        tMachine machine;
        machine.SetMachineId(id);
        machine.SetCommPort(port);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(7);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }
    QElapsedTimer elapsed;
    elapsed.start();
    // One register's events after another's, as a script queues them.
    for (int com = 1; com <= sessions; ++com)
        queuePolls(QStringLiteral("M%1").arg(com, 3, 10, QLatin1Char('0')),
                   QStringLiteral("Direct to COM%1").arg(com));

    const double queueing = double(elapsed.restart()) / 1000.0;

    auto ctrl = std::make_unique<TfmComCtrl>();
    for (int com = 1; com <= sessions; ++com)
        EnsureGlobalHistory().StartPort(QStringLiteral("Direct to COM%1").arg(com));
    const double starting = double(elapsed.restart()) / 1000.0;
    // Each register its share, so that the figures are not only the first blocks of the fastest.
    const std::size_t share = (std::size_t(wanted) + registers.size() - 1) / registers.size();
    auto taken = [&] {
        std::size_t n = 0;
        for (const auto& r : registers)
            n += r->samples.size();
        return n;
    };
    auto enough = [&] {
        return std::all_of(registers.begin(), registers.end(),
                           [&](const auto& r) { return r->samples.size() >= share; });
    };
    bool stalled = false;
    for (std::size_t before = taken(); !enough() && !stalled; before = taken())
        stalled = !sim::waitUntil([&] { return enough() || taken() > before; }, kStallMs);
    const double seconds = double(elapsed.elapsed()) / 1000.0;

    // The loop's last turn may bring a few more than wanted: all of them count, and are counted.
    std::vector<double> all;
    std::vector<double> startUp;
    for (const auto& r : registers) {
        all.insert(all.end(), r->samples.begin(), r->samples.end());
        startUp.insert(startUp.end(), r->startUp.begin(), r->startUp.end());
    }
    const double median = percentile(all, 0.5) / 1000.0;
    const double p99 = percentile(all, 0.99) / 1000.0;
    const double startUpMedian = percentile(startUp, 0.5) / 1000.0;
    const double startUpP99 = percentile(startUp, 0.99) / 1000.0;
    std::printf("%8d %8d %9.1f %9.1f %8.1f %8zu %9.3f %9.3f   median < %.0f ms: %s%s\n", sessions,
                sessions * kEventsPerRegister, queueing, starting, seconds, all.size(), median, p99, goalMs,
                bench::verdict(median < goalMs), stalled ? " (stalled: no turnaround for 30 s)" : "");
    std::printf("%8s %8s %9s %9s %8s %8zu %9.3f %9.3f   start-up median < %.0f ms: %s\n", "", "", "", "", "",
                startUp.size(), startUpMedian, startUpP99, kStartUpGoalMs,
                bench::verdict(startUpMedian < kStartUpGoalMs));
    std::fflush(stdout);

    ctrl.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sessiontest::closeSessionStores();
    return !stalled;
}

int measure(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerStorageClasses();
    registerObjectDatabaseClasses();
    registerBdeOdbDriver();
    registerModelClasses();
    registerMachineClasses();
    registerActionClasses();
    registerScriptClasses();
    registerHistoryClasses();
    registerLinkClasses();
    registerSharp750Classes();

    QString error;
    const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(
        QStringLiteral(KERVALE_SHARP750_FIXTURES "/reports/%1.blocks").arg(kReportClass), &error);
    if (!fixture) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // Session counts to run may be given (to profile one); by default 1, then 64.
    std::vector<int> counts;
    int samplesPerSession = kDefaultSamplesPerSession;
    int warmUpPolls = kDefaultWarmUpPolls;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--samples" && i + 1 < argc)
            samplesPerSession = std::max(1, QByteArray(argv[++i]).toInt());
        else if (QByteArray(argv[i]) == "--warm-up" && i + 1 < argc)
            warmUpPolls = std::max(0, QByteArray(argv[++i]).toInt());
        else
            counts.push_back(QByteArray(argv[i]).toInt());
    }
    if (counts.empty())
        counts = bench::quickRun() ? std::vector<int>{2} : std::vector<int>{1, 64};
    std::printf(
        "Link turnaround: a register block's last byte to the answer's first, over pseudo-terminals\n");
    std::printf("(%d polls of the daily report queued per register)\n", kEventsPerRegister);
    std::printf("(real timing; queueing, starting the ports and the run in s; turnarounds in ms)\n");
    std::printf("(steady running: each register's first %d polls left out; %d turnarounds a session;\n"
                " below each run its start-up: the log-on's turnarounds and those of those first polls)\n",
                warmUpPolls, samplesPerSession);
    std::printf("sessions   queued  queueing  starting      run  samples    median       p99   goal\n");
    bool ran = true;
    for (const int sessions : counts)
        if (sessions > 0)
            ran = run(sessions, samplesPerSession * sessions, warmUpPolls, fixture->blockTexts,
                      sessions == 1 ? 1.0 : 5.0) &&
                  ran;
    return ran ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run([&] { return measure(argc, argv); });
}
