#include "core/model/time_of_day.h"

#include "core/model/tecr_fnct.h"
#include "tests/support/qt_printers.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The fraction of a day at midnight, noon and a day's last second, for a moment and for a time of
// day kept alone (the schedule's poll time, the calendar's start time), both ways.
TEST(TimeOfDay, IsTheFractionOfTheDay)
{
    struct Row
    {
        const char* name;
        QTime time;
        double fraction;
    };
    const Row rows[] = {
        {"midnight", QTime(0, 0), 0.0},
        {"noon", QTime(12, 0), 0.5},
        {"last second", QTime(23, 59, 59), 86399.0 / 86400.0},
    };
    const QDate day(2001, 1, 1); // day 36892
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double days = dateTimeToDays(QDateTime(day, row.time));
        EXPECT_EQ(std::trunc(days), 36892.0);
        EXPECT_NEAR(days - 36892.0, row.fraction, 1e-9);
        EXPECT_EQ(dateTimeFromDays(36892.0 + row.fraction), QDateTime(day, row.time));
        EXPECT_NEAR(dateTimeToDays(row.time), row.fraction, 1e-12);
        EXPECT_EQ(timeFromDays(row.fraction), row.time);
        EXPECT_EQ(timeFromDays(36892.0 + row.fraction), row.time) << "the date part is no time of day";
    }
    // A fraction a hair below a whole day is the next midnight, not 24:00.
    EXPECT_EQ(timeFromDays(1.0 - 1e-12), QTime(0, 0));
}

} // namespace
