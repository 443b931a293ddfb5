#include "platform/serial/timer_policy.h"

#include "platform/serial/line.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/qt_application.h"
#include "tests/support/virtual_time.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <memory>
#include <vector>

namespace {

TEST(TimerPolicy, ScalesIntervalsWithoutLettingThemReachZero)
{
    EXPECT_EQ(serial::timerPolicy().scaled(3500), 3500);
    {
        serial::ScopedTimerScale fast(0.001);
        EXPECT_EQ(serial::timerPolicy().scaled(60000), 60);
        // A zero timer would fire before events already queued; a wait stays a wait.
        EXPECT_EQ(serial::timerPolicy().scaled(55), 1);
        EXPECT_EQ(serial::timerPolicy().scaled(0), 0);
        {
            serial::ScopedTimerScale slower(0.5);
            EXPECT_EQ(serial::timerPolicy().scaled(3500), 1750);
        }
        EXPECT_EQ(serial::timerPolicy().scaled(3500), 4);
    }
    EXPECT_EQ(serial::timerPolicy().scaled(3500), 3500);
    EXPECT_EQ(serial::TimerPolicy::ticksToMs(18), 990);
}

// Virtual time fires what is due in order of due time, then of starting; a stopped timer, a
// restarted one's first interval and a single shot whose context is gone never fire.
TEST(VirtualTime, FiresDueTimersInOrderAndSkipsStoppedOnes)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    testsupport::VirtualTime time;
    std::vector<QString> fired;
    QTimer late, early, stopped, restarted;
    for (QTimer* timer : {&late, &early, &stopped, &restarted})
        timer->setSingleShot(true);
    QObject::connect(&late, &QTimer::timeout, [&] { fired.push_back("late"); });
    QObject::connect(&early, &QTimer::timeout, [&] { fired.push_back("early"); });
    QObject::connect(&stopped, &QTimer::timeout, [&] { fired.push_back("stopped"); });
    QObject::connect(&restarted, &QTimer::timeout, [&] { fired.push_back("restarted"); });
    auto context = std::make_unique<QObject>();

    const qint64 start = time.elapsedMs();
    serial::timerPolicy().start(late, 60000);
    serial::timerPolicy().start(early, 10);
    serial::timerPolicy().start(stopped, 20);
    serial::timerPolicy().start(restarted, 5);
    serial::timerPolicy().start(restarted, 30000);
    serial::timerPolicy().singleShot(30000, &late, [&] { fired.push_back("shot"); });
    serial::timerPolicy().singleShot(15, context.get(), [&] { fired.push_back("orphan"); });
    stopped.stop();
    context.reset();
    EXPECT_TRUE(early.isActive());

    ASSERT_TRUE(sim::waitUntil([&] { return fired.size() == 4; }, 1000));
    EXPECT_EQ(fired, (std::vector<QString>{"early", "restarted", "shot", "late"}));
    EXPECT_EQ(time.elapsedMs() - start, 60000);
    EXPECT_FALSE(late.isActive());
    EXPECT_EQ(time.pendingCount(), 0);
}

// The property the comm tests stand on: bytes already written reach their reader before a
// time-out fires, however long the reader takes to be scheduled.
TEST(VirtualTime, BytesOnTheirWayComeBeforeATimeOut)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    testsupport::VirtualTime time;
    sim::SimPort far;
    serial::Line line;
    ASSERT_TRUE(line.open(far.devicePath(), serial::LineSettings{}));
    std::vector<QByteArray> seen;
    QObject::connect(&line, &serial::Line::received, [&](const QByteArray& bytes) { seen.push_back(bytes); });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [&] { seen.push_back("timeout"); });

    for (int round = 0; round < 50; ++round) {
        seen.clear();
        serial::timerPolicy().start(timeout, 1);
        far.send(QByteArray(1, char('A' + round % 26)));
        ASSERT_TRUE(sim::waitUntil([&] { return !seen.empty() && seen.back() == "timeout"; }, 1000));
        ASSERT_EQ(seen.size(), 2u) << round;
        EXPECT_EQ(seen.front(), QByteArray(1, char('A' + round % 26)));
    }
}

} // namespace
