// The session's line without a window: it opens the register's line, logs on, keeps the
// progress lines and the log row, and its watch fails a try that went quiet, on the virtual clock.
#include "comm/session/session_line.h"

#include "core/machines/machine.h"
#include "platform/serial/line.h"
#include "tests/comm/session/session_rig.h"
#include "tests/support/names.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace sessiontest {
namespace {

using testsupport::kCom1;

class SessionLineTest : public SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        machine.SetMachineId(QStringLiteral("Front Till"));
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(7);
        machine.SetEcr(tEcr::CreateModel<tEcrSessionTest>());
        line = std::make_unique<SessionLine>(ctrl.get(), 1, machine, kSessionKind);
        QObject::connect(line.get(), &SessionLine::sessionMessage, line.get(),
                         [this](int, tMpMessage message) { posted.push_back(message); });
        QObject::connect(line.get(), &SessionLine::lineAdded, line.get(), [this](const QString& text) { shown << text; });
        QObject::connect(line.get(), &SessionLine::textAppended, line.get(),
                         [this](const QString& text) { shown.last() += text; });
        QObject::connect(line.get(), &SessionLine::focusRequested, line.get(), [this] { ++focusRequests; });
        QObject::connect(line.get(), &SessionLine::closeRequested, line.get(), [this] { ++closeRequests; });
    }

    void TearDown() override
    {
        line.reset();
        SessionTest::TearDown();
    }

    bool hasLineEndingWith(const QString& text) const
    {
        for (const QString& l : line->ProgressLines())
            if (l.endsWith(text))
                return true;
        return false;
    }

    tMachine machine;
    std::unique_ptr<SessionLine> line;
    std::vector<tMpMessage> posted;
    QStringList shown;
    int focusRequests = 0;
    int closeRequests = 0;
};

TEST_F(SessionLineTest, LogsOnToTheRegisterAndEndsItsLogRow)
{
    sim::SimPort port;
    sim::SharpRegisterResponder reg;
    port.setResponder(&reg);
    mapCom(1, port.devicePath());

    line->Connect(kCom1, QString());
    ASSERT_NE(line->Port(), nullptr);
    EXPECT_TRUE(line->Port()->isOpen());
    ASSERT_NE(line->Link(), nullptr);
    // The log-on is the register's status check: select, command, answer, ended.
    ASSERT_TRUE(time.runUntil([&] { return line->ProgressLines().last().endsWith(u'E'); }, 60000))
        << line->ProgressLines().join(u'\n').toStdString();
    EXPECT_FALSE(port.received().isEmpty());
    EXPECT_TRUE(hasLineEndingWith(QStringLiteral(" Initiating Communications")));
    EXPECT_FALSE(hasLineEndingWith(QStringLiteral(" No Activity. Closing")));
    // Whoever shows the line saw every line and every code added to them.
    EXPECT_EQ(shown, line->ProgressLines());

    line->EndComm(tMpMessage::MpmSuccessfull);
    EXPECT_FALSE(line->Port()->isOpen());
    EXPECT_FALSE(line->isNoActivityActive());
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, line->LogRowId());
    EXPECT_EQ(rows[0].machineId, QStringLiteral("Front Till"));
    EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
    EXPECT_TRUE(rows[0].hasEnd);
    EXPECT_TRUE(rows[0].logEntry.contains(QStringLiteral("Terminating Communications")));
}

// A try whose lines stop changing is failed after the watch's pauses, with why; when nothing
// follows, the line asks to be closed.
TEST_F(SessionLineTest, WatchFailsAQuietTryThenAsksToClose)
{
    line->AddStatusLine(QStringLiteral("Initiating Communications"));
    line->AddStatusLine(QStringLiteral("Using Direct to COM1"));
    line->AddStatusLine(QStringLiteral("Logon waiting"));
    time.advance(2 * SessionLine::kNoActivityIntervalMs);
    EXPECT_TRUE(hasLineEndingWith(QStringLiteral(" No Activity. Closing")));
    EXPECT_TRUE(posted.empty());

    time.advance(2 * SessionLine::kStallStepMs);
    EXPECT_EQ(posted, std::vector<tMpMessage>{tMpMessage::MpmFailed});
    EXPECT_EQ(focusRequests, 1);
    EXPECT_EQ(line->TakeFailureNote(), QStringLiteral("No Activity"));
    EXPECT_EQ(line->TakeFailureNote(), QString());
    EXPECT_EQ(closeRequests, 0);

    time.advance(SessionLine::kNoActivityCloseMs);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_FALSE(line->isNoActivityActive());
}

// The busy timer tells the session once per wait; it is set again for the next.
TEST_F(SessionLineTest, BusyTimerPostsOncePerWait)
{
    line->setNoActivityEnabled(false);
    line->startBusyTimer(20000);
    time.advance(60000);
    EXPECT_EQ(posted, std::vector<tMpMessage>{tMpMessage::MpmBusyTimeOut});
    EXPECT_FALSE(line->isBusyTimerActive());
}

} // namespace
} // namespace sessiontest
