/*
 * Runs the rounds of a benchmark's sides, keeps a rate for each and prints how the sides compare.
 * alternate() gives the sides their turns; runRound() hands the round a new Stopwatch and stores
 * units over seconds as one more rate. The print functions work from these stored rates, so the
 * rounds come first. Environment variables set how many rounds run and whether a goal is judged.
 * Failures travel as an exception from fail() to run(), which turns them into exit code 1.
 */
#include "bench/side_by_side.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <exception>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
// Without valgrind's header the stopwatch still keeps time; the cast only keeps the argument in
// use.
#define CALLGRIND_DUMP_STATS_AT(name) (void)(name)
#endif

namespace bench {

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

bool quickRun()
{
    // Read once and kept, so sizes, round counts and verdicts agree for the whole process. Unset,
    // zero or not a number means a full run.
    static const bool quick = qEnvironmentVariableIntValue("KERVALE_BENCH_QUICK") > 0;
    return quick;
}

int sized(int full, int quick)
{
    return quickRun() ? quick : full;
}

namespace {

// What fail() throws: the message is on stderr already.
struct Failure
{
};

} // namespace

void fail(const QString& why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    throw Failure{};
}

int run(const std::function<int()>& body)
{
    try {
        // Failure is caught apart because its message is already printed. It does not derive from
        // std::exception, so a handler for that type inside `body` would let it through.
        return body();
    } catch (const Failure&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "the benchmark ended by an unknown exception\n");
    }
    std::fflush(stdout);
    return 1;
}

double quantile(std::vector<double> values, double q)
{
    // Guards the subtraction below: size() - 1 of an empty vector would wrap round to a huge
    // index.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The position lies between the first and last index. For 10, 20, 30, 40 and q = 0.25 it is
    // 0.75, so the answer is 10 + 0.75 * 10 = 17.5; q = 0.5 gives 1.5 and so 25.
    const double at = q * double(values.size() - 1);
    const std::size_t below = std::size_t(at);
    // With q = 1 or a single value there is no upper neighbour to blend with.
    if (below + 1 >= values.size())
        return values.back();
    return values[below] + (at - double(below)) * (values[below + 1] - values[below]);
}

double median(std::vector<double> values)
{
    return quantile(std::move(values), 0.5);
}

void Stopwatch::start()
{
    // Under callgrind: what ran before (the round's set-up) is not the side's work.
    CALLGRIND_ZERO_STATS;
    m_begin = std::chrono::steady_clock::now();
}

double Stopwatch::stop()
{
    // The clock is read before the dump, so that writing the dump is not timed. The time is set,
    // not added up: if a round starts and stops twice, the last stretch alone counts.
    m_seconds = seconds(std::chrono::steady_clock::now() - m_begin);
    CALLGRIND_DUMP_STATS_AT(m_side.constData());
    return m_seconds;
}

Side::Side(QString label, QString unit, Round round)
    : m_label(std::move(label)), m_unit(std::move(unit)), m_round(std::move(round))
{
}

double Side::medianRate() const
{
    return median(m_rates);
}

double Side::bestRate() const
{
    return m_rates.empty() ? 0 : *std::max_element(m_rates.begin(), m_rates.end());
}

void Side::runRound()
{
    Stopwatch watch(m_label.toUtf8());
    const double units = m_round(watch);
    // A round that never stopped its watch has an elapsed time of 0 and ends here too. Past this
    // check every stored rate is above zero, which lets the ratios divide by them.
    if (units <= 0 || watch.elapsed() <= 0)
        fail(QStringLiteral("%1: a round moved %2 %3 in %4 s")
                 .arg(m_label)
                 .arg(units)
                 .arg(m_unit)
                 .arg(watch.elapsed()));
    m_rates.push_back(units / watch.elapsed());
    m_seconds += watch.elapsed();
}

void alternate(const std::vector<Side*>& sides, int leastRounds, const std::function<void()>& beforeRound)
{
    const int asked = qEnvironmentVariableIntValue("KERVALE_BENCH_ROUNDS");
    // A round count asked for wins over the quick run's single round; 0 means no fixed count, so
    // the least rounds and seconds decide.
    const int fixed = asked > 0 ? asked : quickRun() ? 1 : 0;
    auto done = [&] {
        return std::all_of(sides.begin(), sides.end(), [&](const Side* side) {
            if (fixed > 0)
                return side->rounds() >= fixed;
            return side->rounds() >= leastRounds && side->workSeconds() >= kLeastSeconds;
        });
    };
    // Asked only between full passes, so sides that start level end with equally many rounds and
    // their rates pair up by index. If one side takes 0.0625 s a round, it needs 16 rounds to
    // reach a second, and a slower side beside it runs 16 as well. Rounds from an earlier call
    // count towards the total.
    while (!done()) {
        for (Side* side : sides) {
            if (beforeRound)
                beforeRound();
            side->runRound();
        }
    }
}

void printSides(const std::vector<const Side*>& sides)
{
    std::printf("  %-34s %6s %8s %16s %16s\n", "side", "rounds", "work s", "median", "best");
    for (const Side* side : sides) {
        // Held in a variable because both columns of the line point into its bytes.
        const QByteArray unit = (side->unit() + QStringLiteral("/s")).toUtf8();
        std::printf("  %-34s %6d %8.3f %9.0f %-6s %9.0f %-6s\n", qPrintable(side->label()), side->rounds(),
                    side->workSeconds(), side->medianRate(), unit.constData(), side->bestRate(),
                    unit.constData());
    }
}

void printSideTimes(const std::vector<const Side*>& sides)
{
    std::printf("  %-34s %6s %8s %12s %12s\n", "side", "rounds", "work s", "median ms", "best ms");
    // Makes sense only for rounds that answer 1 unit: a rate of 4 a second then prints as 250.00
    // ms.
    for (const Side* side : sides)
        std::printf("  %-34s %6d %8.3f %12.2f %12.2f\n", qPrintable(side->label()), side->rounds(),
                    side->workSeconds(), 1000 * side->medianSeconds(), 1000 * side->bestSeconds());
}

namespace {

// The ratio of each round of `a` to the round of `b` run beside it.
std::vector<double> pairedRatios(const Side& a, const Side& b)
{
    std::vector<double> ratios;
    // Rounds without a partner on the other side are left out.
    const std::size_t n = std::min(a.rates().size(), b.rates().size());
    for (std::size_t i = 0; i < n; ++i)
        ratios.push_back(a.rates()[i] / b.rates()[i]);
    return ratios;
}

// How the rounds' ratios spread, scaled by `scale` and printed with `format` (one number).
void printSpread(const std::vector<double>& ratios, double scale, const char* format)
{
    // Needs at least one ratio, as both ends are dereferenced below.
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    const auto show = [&](double value) { std::printf(format, scale * value); };
    std::printf("    spread of the %zu rounds' ratios: middle half ", ratios.size());
    show(quantile(ratios, 0.25));
    std::printf(" to ");
    show(quantile(ratios, 0.75));
    std::printf(", all ");
    show(*low);
    std::printf(" to ");
    show(*high);
    std::printf("\n");
}

} // namespace

const char* verdict(bool met)
{
    // Only the wording changes in a quick run; the print functions still answer the plain
    // comparison.
    if (quickRun())
        return "not judged (quick run)";
    return met ? "met" : "NOT met";
}

bool printShare(const Side& product, const Side& bare, double goalPercent, double marginPoints)
{
    const std::vector<double> ratios = pairedRatios(product, bare);
    const double mid = 100.0 * median(ratios);
    // The best figure divides the two best rates, which may come from different rounds, so it need
    // not match any ratio in the spread.
    const double best = 100.0 * product.bestRate() / bare.bestRate();
    const double wanted = goalPercent + marginPoints;
    // The margin is part of the goal: with 50 % and 10 points, a median of 58 % is not met.
    const bool met = mid >= wanted;
    const QString goal = marginPoints > 0 ? QStringLiteral("at least %1 % (%2 % and %3 points of margin)")
                                                .arg(wanted)
                                                .arg(goalPercent)
                                                .arg(marginPoints)
                                          : QStringLiteral("at least %1 %").arg(goalPercent);
    std::printf("  %s / %s: median %.1f %%, best %.1f %%; goal %s: %s\n", qPrintable(product.label()),
                qPrintable(bare.label()), mid, best, qPrintable(goal), verdict(met));
    printSpread(ratios, 100.0, "%.1f %%");
    return met;
}

// The sides are passed to pairedRatios() in reverse. With the product at 2 rounds a second and the
// bare side at 4, the ratio is 4 / 2 = 2.00x the time, and a smaller figure is better.
bool printTimes(const Side& product, const Side& bare, double atMost)
{
    // Rates of one unit a round: the time ratio is the inverse of the rate ratio.
    const std::vector<double> ratios = pairedRatios(bare, product);
    const double mid = median(ratios);
    const double best = bare.bestRate() / product.bestRate();
    const bool met = mid <= atMost;
    std::printf("  %s / %s: median %.2fx, best %.2fx; goal at most %gx: %s\n", qPrintable(product.label()),
                qPrintable(bare.label()), mid, best, atMost, verdict(met));
    printSpread(ratios, 1.0, "%.2fx");
    return met;
}

bool printAgainstLine(const Side& side, double lineRate, double atLeast)
{
    // The line is a fixed rate, not a side with rounds, so there are no pairs and no spread to
    // print. 9600 characters a second against a line of 960 gives 10.0x.
    const double mid = side.medianRate() / lineRate;
    const double best = side.bestRate() / lineRate;
    const bool met = mid >= atLeast;
    std::printf("  %s against the %.0f %s/s line: median %.1fx, best %.1fx; goal at least %.0fx: %s\n",
                qPrintable(side.label()), lineRate, qPrintable(side.unit()), mid, best, atLeast,
                verdict(met));
    return met;
}

Cases::Cases(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        m_names.emplace_back(argv[i]);
}

bool Cases::wants(const char* name) const
{
    const QByteArray whole(name);
    return m_names.empty() || std::any_of(m_names.begin(), m_names.end(), [&](const QByteArray& asked) {
               // The added space makes the match end at a whole word: "450" takes "450 PLU" but
               // "45" does not, and "600 PLU" does not take "600 PLU/UPC". Case counts.
               return whole == asked || whole.startsWith(asked + ' ');
           });
}

} // namespace bench
