#include "platform/serial/timer_policy.h"

#include <gtest/gtest.h>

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

} // namespace
