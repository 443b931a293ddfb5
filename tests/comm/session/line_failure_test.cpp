// A machine whose port leads to no device: each try fails the moment the line will not open (not
// when the no-activity watch gives up), says which device and where it is set, and the retry
// settings decide what follows. Each retry's window starts with why the try before it failed.

#include "comm/queue/history.h"
#include "core/settings/settings_file.h"
#include "tests/comm/session/session_rig.h"
#include "tests/support/names.h"

#include <QDir>
#include <QRegularExpression>

namespace sessiontest {
namespace {

using testsupport::kCom1;

struct MissingDeviceRow
{
    const char* name;
    int initRetry;
    int defRetry;
    int attempts;
};

class MissingDevice : public SessionTest, public ::testing::WithParamInterface<MissingDeviceRow>
{
};

TEST_P(MissingDevice, EachTryFailsAtOnceAndTheRetrySettingsDecide)
{
    const MissingDeviceRow& row = GetParam();
    const QString device = root.root() + QStringLiteral("/ttyUSB-unplugged");
    mapCom(1, device);
    addMachine(QStringLiteral("M1"), kCom1);
    tHistory& history = EnsureGlobalHistory();
    history.SetInitRetry(row.initRetry);
    history.SetDefRetry(row.defRetry);
    history.SetWaitTime(0);
    queueReport(QStringLiteral("M1"));

    history.StartPort(kCom1);
    ASSERT_TRUE(waitIdle(30000));

    EXPECT_EQ(results, std::vector<int>{4});
    const auto events = historyEvents(QStringLiteral("M1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Failed);
    EXPECT_EQ(events[0]->State, THistoryStatus::Logon);

    const QString why =
        QStringLiteral("Direct to COM1 (%1): no such device; see [Ports] in %2")
            .arg(device,
                 QDir::toNativeSeparators(settings::OpenSettingsFile(QStringLiteral("Ports"))->fileName()));
    // The history says why once, the device and where it is set with it; each retry that failed
    // alike says so in two words.
    EXPECT_EQ(events[0]->Reason.count(why), 1) << events[0]->Reason.toStdString();
    EXPECT_EQ(events[0]->Reason.count(QStringLiteral("; Retry ")), row.attempts - 1);
    EXPECT_EQ(events[0]->Reason.count(QRegularExpression(QStringLiteral("; Retry \\d+: the same"))),
              row.attempts - 1)
        << events[0]->Reason.toStdString();
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), std::size_t(row.attempts));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].result, QStringLiteral("Failed"));
        EXPECT_TRUE(rows[i].logEntry.contains(QStringLiteral("Logon Failed")));
        // Failed by the line itself, never left to stall.
        EXPECT_FALSE(rows[i].logEntry.contains(QStringLiteral("No Activity. Closing")));
        // Its own reason, and from the second try on the reason of the try before it: only that
        // try's own lines, not everything carried before.
        EXPECT_EQ(rows[i].logEntry.count(why), i == 0 ? 1 : 2);
        EXPECT_EQ(rows[i].logEntry.contains(QStringLiteral("The try before this one:")), i > 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, MissingDevice,
                         ::testing::Values(MissingDeviceRow{"NoRetries", 0, 0, 1},
                                           MissingDeviceRow{"ImmediateOnly", 2, 0, 3},
                                           MissingDeviceRow{"DeferredOnly", 0, 2, 3},
                                           MissingDeviceRow{"Both", 1, 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

using RetryWindow = SessionTest;

TEST_F(RetryWindow, AnImmediateRetryShowsTheRetryNumberTheTryBeforeItEndedWith)
{
    mapCom(1, root.root() + QStringLiteral("/ttyUSB-unplugged"));
    addMachine(QStringLiteral("M1"), kCom1);
    tHistory& history = EnsureGlobalHistory();
    history.SetInitRetry(2);
    history.SetDefRetry(0);
    queueReport(QStringLiteral("M1"));

    history.StartPort(kCom1);
    ASSERT_TRUE(waitIdle(30000));
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 3u);
    // The old window said it last; the new one opens with it.
    EXPECT_FALSE(rows[0].logEntry.contains(QStringLiteral("The try before this one:")));
    EXPECT_TRUE(rows[1].logEntry.contains(QStringLiteral("Retry Number 1")));
    EXPECT_TRUE(rows[2].logEntry.contains(QStringLiteral("Retry Number 2")));
    EXPECT_FALSE(rows[2].logEntry.contains(QStringLiteral("Retry Number 1")));
}

} // namespace
} // namespace sessiontest
