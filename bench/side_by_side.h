#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <vector>

// How every benchmark here measures. The product's work and its yardstick (a bare SQLite loop
// over the same rows, or the 9600-baud line) are sides; each side runs in rounds, the sides
// taking turns, until every side has timed at least kLeastSeconds of work in at least
// kLeastRounds rounds. A side's figures are the median and the best of its rounds; a ratio's
// median is the median of the rounds' own ratios (each round of one side against the round of
// the other side run beside it), so that a slow spell of a busy machine, which falls on both,
// moves the verdict no more than one round. The verdict is the median's; beside it stands the
// spread of the rounds' ratios (the middle half, and the lowest and highest), which says how far
// the median could move from run to run.
//
// KERVALE_BENCH_ROUNDS=<n> in the environment runs exactly n rounds a side, whatever they take:
// for a profiler, under which the work runs fifty times slower. Under callgrind each timed stretch
// is dumped on its own, named after its side ("Trigger: Client Request: <side>"), so the
// instructions of a side's work can be told from the set-up between the rounds.
//
// KERVALE_BENCH_QUICK=1 in the environment is CI's run of every benchmark (ctest's label
// `bench`), which shows that each can still run: the benchmarks work on small sizes (sized),
// every side runs one round, and no goal is judged, as the figures of a few hundred rows say
// nothing of one. A benchmark that cannot run ends through fail(), and so fails the run.
namespace bench {

inline constexpr double kLeastSeconds = 1.0;
inline constexpr int kLeastRounds = 9;

double seconds(std::chrono::steady_clock::duration d);

// Whether this is CI's quick run (KERVALE_BENCH_QUICK).
bool quickRun();
// `full` in a measured run, `quick` in a quick one: a size of the work a round does.
int sized(int full, int quick);

// Ends the benchmark that cannot go on, with `why` on stderr: thrown to run(), so that what the
// benchmark made (its temporary folders above all) goes on the way out.
[[noreturn]] void fail(const QString& why);
// A benchmark's main: `body`'s answer, or 1, once every object it made is gone, when it ends by
// fail() or any other exception (a database error of the product's side, say).
int run(const std::function<int()>& body);

// Times the work of one round of its side: started and stopped by the round itself, around what
// is measured and nothing else.
class Stopwatch
{
public:
    explicit Stopwatch(QByteArray side) : m_side(std::move(side)) {}
    void start();
    // The seconds since start(); they are the round's time.
    double stop();
    double elapsed() const { return m_seconds; }

private:
    QByteArray m_side;
    std::chrono::steady_clock::time_point m_begin;
    double m_seconds = 0;
};

// One side: a label, the unit it moves ("rows", "chars") and its round, which prepares what it
// needs, times its work with the stopwatch given and answers how many units the work moved.
class Side
{
public:
    using Round = std::function<double(Stopwatch&)>;

    Side(QString label, QString unit, Round round);

    const QString& label() const { return m_label; }
    const QString& unit() const { return m_unit; }
    int rounds() const { return int(m_rates.size()); }
    double workSeconds() const { return m_seconds; }
    // Units a second of each round, in the order they ran.
    const std::vector<double>& rates() const { return m_rates; }
    double medianRate() const;
    double bestRate() const;
    // Seconds a round at the median and at the best rate, for a side that moves one unit a round.
    double medianSeconds() const { return 1.0 / medianRate(); }
    double bestSeconds() const { return 1.0 / bestRate(); }

    // Runs one round; fails with a message when it moved nothing or took no time.
    void runRound();

private:
    QString m_label;
    QString m_unit;
    Round m_round;
    std::vector<double> m_rates;
    double m_seconds = 0;
};

// Runs the sides in turn, a round each, until each has timed kLeastSeconds in at least
// `leastRounds` rounds (or the rounds KERVALE_BENCH_ROUNDS asks for, or one in a quick run);
// `beforeRound`, when given, before every round of every side, outside its time.
void alternate(const std::vector<Side*>& sides, int leastRounds = kLeastRounds,
               const std::function<void()>& beforeRound = {});

// The sides' rounds, work time, median and best rate, one line each.
void printSides(const std::vector<const Side*>& sides);

// The same for sides that do one piece of work a round: the milliseconds a round takes.
void printSideTimes(const std::vector<const Side*>& sides);

// `product`'s rate as a share of `bare`'s, median and best, against the goal of at least
// `goalPercent` plus `marginPoints`. Answers whether the median meets it.
bool printShare(const Side& product, const Side& bare, double goalPercent, double marginPoints = 0);
// `product`'s time a round as a multiple of `bare`'s (both moving one unit a round), median and
// best, against the goal of at most `atMost` times. Answers whether the median meets it.
bool printTimes(const Side& product, const Side& bare, double atMost);
// `side`'s rate as a multiple of `lineRate` (the 9600-baud line's characters a second), median
// and best, against the goal of at least `atLeast` times. Answers whether the median meets it.
bool printAgainstLine(const Side& side, double lineRate, double atLeast);

// What a line of 9600 baud, 7 data bits, odd parity and 1 stop bit carries: 10 bits a character.
inline constexpr double kLineCharsPerSecond = 9600.0 / 10.0;

// What a goal's line says of it: "met", "NOT met", or in a quick run that it is not judged.
const char* verdict(bool met);

// The cases a benchmark's command line names (any of its arguments, each a case's name or the
// first words of it: "450" names "450 PLU" and "450 UPCEAN"), or every case when it names none: to
// run or profile one of them alone.
class Cases
{
public:
    Cases(int argc, char** argv);
    bool wants(const char* name) const;

private:
    std::vector<QByteArray> m_names;
};

// The median of `values` (the mean of the middle two of an even count); 0 when empty.
double median(std::vector<double> values);
// The value below which the share `q` (0 to 1) of `values` lies, between neighbours as needed;
// 0 when empty. quantile(v, 0.5) is the median.
double quantile(std::vector<double> values, double q);

} // namespace bench
