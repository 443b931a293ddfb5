// A send the 750 link refuses (a PLU table without its file allocation) in a whole session: when
// the user asked for it from the menus, the reason stays on the screen in one notice after the
// session and its window have gone, with what else was sent when several programs were; a script
// run (nobody watching) leaves none.
#include "tests/models/sharp750/session_750.h"
#include "tests/support/open_dialogs.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <vector>

namespace {

using session750::kCom1;

struct NoticeRow
{
    const char* name;
    const char* eventName;
    std::vector<const char*> programs; // sent in this order, one event each
    std::vector<const char*> noticeHas; // empty: no notice at all
};

void PrintTo(const NoticeRow& row, std::ostream* os)
{
    *os << row.name;
}

class NoticeSession750 : public session750::Session750Test
{
protected:
    void TearDown() override
    {
        for (QMessageBox* box : testsupport::openNotices())
            delete box;
        Session750Test::TearDown();
    }
};

class SessionNotice750 : public NoticeSession750, public ::testing::WithParamInterface<NoticeRow>
{
};

} // namespace

TEST_P(SessionNotice750, ARefusedSendLeavesItsReasonOnlyWhenTheUserAskedForIt)
{
    const NoticeRow& row = GetParam();
    m_tables.installInto(m_reg);
    // The machine's PLU table holds a row: a send of an empty one from a script would pass it by.
    withTable("tEcrPrgSharp750PLU002", [](db::Table& plus) {
        plus.append();
        plus.setValue(QStringLiteral("PLU Num"), 2);
        plus.post();
    });
    for (const char* program : row.programs)
        queue<tActnPrgSnd>(program, QString::fromLatin1(row.eventName));
    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle(60000));
    ASSERT_EQ(results.size(), row.programs.size());
    EXPECT_EQ(results.front(), int(EventResult::Failed));
    // The refusal is the link's: nothing of the PLU table went on the line.
    EXPECT_TRUE(m_reg.receivedTables().size() == row.programs.size() - 1);

    const QList<QMessageBox*> notices = testsupport::openNotices();
    if (row.noticeHas.empty()) {
        EXPECT_TRUE(notices.isEmpty()) << notices.front()->text().toStdString();
        return;
    }
    ASSERT_EQ(notices.size(), 1);
    EXPECT_FALSE(notices.front()->isModal());
    EXPECT_EQ(notices.front()->windowTitle(), QStringLiteral("Communicating with: ") + session750::kMachine);
    for (const char* text : row.noticeHas)
        EXPECT_TRUE(notices.front()->text().contains(QString::fromLatin1(text))) << notices.front()->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SessionNotice750,
    ::testing::Values(
        NoticeRow{"SendAProg", "Send a Prog", {"tEcrPrgSharp750PLU002"},
                  {"PROGRAM SEND - PLU: Save the file allocations from the register first"}},
        NoticeRow{"Script", "Nightly", {"tEcrPrgSharp750PLU002"}, {}},
        NoticeRow{"SendPrograms", "Send Programs", {"tEcrPrgSharp750PLU002", "tEcrPrgSharp750Srv"},
                  {"PROGRAM SEND - PLU: Save the file allocations from the register first", "Sent: Srv Parameters"}}),
    [](const ::testing::TestParamInfo<NoticeRow>& info) { return std::string(info.param.name); });

// Two programs sent at the user's request; the register stops answering once the first is in.
// The second is tried again on the line, then deferred to later sessions that cannot log on, and
// fails. One notice, after the last of those sessions: what failed first and every retry after
// it, and that the first program went through. The history keeps the same reasons.
TEST_F(NoticeSession750, AFailureAfterASendThatWentThroughTellsTheFirstCauseAndWhatWent)
{
    m_tables.installInto(m_reg);
    bool quiet = false;
    sim::FunctionResponder gate([&](QByteArrayView bytes) {
        sim::Replies replies = m_reg.respond(bytes);
        // The first table is in and its closing status check answered: nothing more is answered.
        if (!quiet && m_reg.receivedTables().size() == 1 && m_reg.acksFromPc() >= 2) {
            quiet = true;
            m_reg.setFault(sim::SharpRegisterResponder::Fault::Silence, sim::SharpRegisterResponder::kAlways);
        }
        return replies;
    });
    m_sim.setResponder(&gate);
    tHistory& history = EnsureGlobalHistory();
    history.SetInitRetry(1);
    history.SetDefRetry(1);
    history.SetWaitTime(30);
    queue<tActnPrgSnd>("tEcrPrgSharp750Srv", QStringLiteral("Send Programs"));
    queue<tActnPrgSnd>("tEcrPrgSharp750DateTime", QStringLiteral("Send Programs"));
    history.StartPort(kCom1);
    ASSERT_TRUE(waitIdle(120000));

    EXPECT_EQ(results, (std::vector<int>{int(EventResult::Succeeded), int(EventResult::Failed)}));
    EXPECT_EQ(m_reg.receivedTables().size(), 1u);
    // The send, its retry on the line, the deferred session's log-on and that one's retry; a retry
    // that failed as the one before it says so in two words.
    const QString reasons = QStringLiteral(
        "Failed (no answer from the register); Retry 1: the same; "
        "Retry 2: Logon Failed (no answer from the register); Retry 3: the same");
    const auto events = historyEvents(session750::kMachine);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Successful);
    EXPECT_TRUE(events[0]->Reason.isEmpty());
    EXPECT_EQ(events[1]->Success, THistoryStatus::Failed);
    EXPECT_EQ(events[1]->Reason.toStdString(), reasons.toStdString());

    const QList<QMessageBox*> notices = testsupport::openNotices();
    ASSERT_EQ(notices.size(), 1) << "one notice, when the request has ended";
    EXPECT_EQ(notices.front()->text().toStdString(),
              (QStringLiteral("PROGRAM SEND - Date Time: ") + reasons +
               QStringLiteral("\nSent: Srv Parameters\nThe session's progress is in Polling Logs."))
                  .toStdString());
}
