/*
 * Checks the clock that code reads through base::clock(). A FakeClock takes its place from
 * construction to destruction and can be nested; SystemClock is held against Qt's own reading of
 * the time. Wall time and elapsed time are tested apart, since setting the first must not move the
 * second.
 */
#include "platform/base/clock.h"

#include "tests/support/qt_printers.h"
#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FakeClock;

TEST(Clock, FakeClockIsCurrentWhileItLivesAndNests)
{
    // Kept by address, so the last check shows that the very same clock object is back.
    const base::Clock* system = &base::clock();
    {
        FakeClock outer;
        EXPECT_EQ(&base::clock(), &outer);
        {
            FakeClock inner;
            EXPECT_EQ(&base::clock(), &inner);
        }
        EXPECT_EQ(&base::clock(), &outer);
    }
    EXPECT_EQ(&base::clock(), system);
}

TEST(Clock, AdvanceMovesWallClockAndElapsedTime)
{
    FakeClock clock(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 30)));
    const qint64 start = base::clock().elapsedMs();
    // 30 seconds reach midnight and the new year, the other 15 give 00:00:15.
    clock.advance(std::chrono::seconds(45));
    EXPECT_EQ(base::clock().now(), QDateTime(QDate(2025, 1, 1), QTime(0, 0, 15)));
    EXPECT_EQ(base::clock().elapsedMs() - start, 45000);
}

TEST(Clock, SettingTheWallClockLeavesElapsedTimeAlone)
{
    FakeClock clock;
    const qint64 start = clock.elapsedMs();
    clock.setNow(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    EXPECT_EQ(base::clock().now(), QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    EXPECT_EQ(clock.elapsedMs(), start);
}

// Reads in quick succession fall within one millisecond: each is still the local time of its moment.
TEST(Clock, SystemClockReadsLocalTimeAtEveryCall)
{
    const base::SystemClock clock;
    for (int i = 0; i < 2000; ++i) {
        // A value kept from an earlier round falls before this reading once the millisecond has
        // changed.
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = clock.now();
        const QDateTime after = QDateTime::currentDateTime();
        ASSERT_EQ(now.timeSpec(), Qt::LocalTime);
        ASSERT_LE(before, now);
        ASSERT_LE(now, after);
    }
}

TEST(Clock, SystemElapsedTimeNeverGoesBack)
{
    const base::SystemClock clock;
    const qint64 first = clock.elapsedMs();
    EXPECT_GE(clock.elapsedMs(), first);
}

} // namespace
