/*
 * Feeds lists of session outcomes to sessionnotice::NoticeText and compares the whole text that
 * comes back with a literal. A helper builds the outcomes, a row pairs a list of them with the
 * expected text, and one parameterized test body runs once for each row, so a new case needs only
 * a new row. The comparison is exact: line order, commas and the closing sentence about Polling
 * Logs all count.
 */
#include "comm/session/session_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sessionnotice::Outcome;
using Kind = Outcome::Kind;
using S = THistoryStatus;

// The defaults fit the common outcome: no reason given, and something delivered. Passing false for
// delivered describes a success that had nothing to transfer, as Mix Match does in the "Send All"
// row.
Outcome outcome(Kind kind, const char* eventName, const char* target, S success, const char* reason = "",
                bool delivered = true)
{
    Outcome o;
    o.kind = kind;
    o.eventName = QString::fromLatin1(eventName);
    o.target = QString::fromLatin1(target);
    // Kind and target make the title, so Kind::Send with "PLU" gives "PROGRAM SEND - PLU", the
    // words that open that outcome's failure line. Any kind but Report and Send takes the receive
    // wording.
    o.title = (kind == Kind::Report ? QStringLiteral("REPORT POLL - ")
               : kind == Kind::Send ? QStringLiteral("PROGRAM SEND - ")
                                    : QStringLiteral("PROGRAM RECEIVE - ")) +
              o.target;
    o.success = success;
    // A failed outcome with an empty reason is told as plain "Failed", as the Department report
    // shows.
    o.reason = QString::fromLatin1(reason);
    o.delivered = delivered;
    return o;
}

struct NoticeTextRow
{
    // Also becomes the last part of the test's name, so it must be unique among the rows and hold
    // only letters and digits.
    const char* name;
    std::vector<Outcome> outcomes;
    const char* expected; // empty: no notice
};

// GoogleTest finds this through the row's namespace, so it must stay beside the struct. Without it
// a failing case would show the row as raw bytes.
void PrintTo(const NoticeTextRow& row, std::ostream* os)
{
    *os << row.name;
}

class SessionNoticeText : public ::testing::TestWithParam<NoticeTextRow>
{
};

} // namespace

// One line per failure with its reason; after several programs, what went and what came besides;
// a session whose every event succeeded (or was cancelled) says nothing.
TEST_P(SessionNoticeText, SaysEachFailureAndWhatElseWasTransferred)
{
    EXPECT_EQ(sessionnotice::NoticeText(GetParam().outcomes).toStdString(), std::string(GetParam().expected));
}

// The Send All row shows how outcomes are sorted: PLU failed and comes first with its reason,
// Department was delivered and is listed as sent, and Mix Match succeeded with delivered false, so
// it stands under "Nothing to send". When nothing went through, the line stays and says "Sent:
// none".
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionNoticeText,
    ::testing::Values(
        NoticeTextRow{"AllSucceeded",
                      {outcome(Kind::Report, "Prompted", "Daily Net", S::Successful),
                       outcome(Kind::Report, "Prompted", "Department", S::SuccessWithRetry)},
                      ""},
        NoticeTextRow{"CancelledIsNoFailure", {outcome(Kind::Send, "Send a Prog", "PLU", S::UserCancel)}, ""},
        NoticeTextRow{"OneReportFailedWithoutAReason",
                      {outcome(Kind::Report, "Prompted", "Daily Net", S::Successful),
                       outcome(Kind::Report, "Prompted", "Department", S::Failed)},
                      "REPORT POLL - Department: Failed\nPolled: Daily Net\nThe session's progress is in Polling Logs."},
        // A send after another one that went through, whose register then stopped answering:
        // what failed first, then each retry, and what went before it.
        NoticeTextRow{"AFailureAfterASendThatWentThrough",
                      {outcome(Kind::Send, "Send a Prog", "Srv Parameters", S::Successful),
                       outcome(Kind::Send, "Send a Prog", "Tax Table", S::Failed,
                               "Failed; Retry 1: Failed; Retry 2: Logon Failed")},
                      "PROGRAM SEND - Tax Table: Failed; Retry 1: Failed; Retry 2: Logon Failed\n"
                      "Sent: Srv Parameters\nThe session's progress is in Polling Logs."},
        // What the queue closed after the machine failed is told too.
        NoticeTextRow{"TheJobsClosedAfterAFailure",
                      {outcome(Kind::Receive, "Save Programs", "Department", S::Successful),
                       outcome(Kind::Receive, "Save Programs", "PLU", S::Failed, "Logon Failed"),
                       outcome(Kind::Receive, "Save Programs", "Tax Table", S::UserCancel, "Logon Failed")},
                      "PROGRAM RECEIVE - PLU: Logon Failed\nReceived: Department\nCancelled: Tax Table\n"
                      "The session's progress is in Polling Logs."},
        NoticeTextRow{"SeveralSavesSayWhatCame",
                      {outcome(Kind::Receive, "Save Programs", "PLU", S::Failed, "Save the file allocations from the register first"),
                       outcome(Kind::Receive, "Save Programs", "Department", S::Successful),
                       outcome(Kind::Receive, "Save Programs", "Tax Table", S::Successful)},
                      "PROGRAM RECEIVE - PLU: Save the file allocations from the register first\n"
                      "Received: Department, Tax Table\nThe session's progress is in Polling Logs."},
        NoticeTextRow{"SendAllSaysWhatWentAndWhatHeldNothing",
                      {outcome(Kind::Send, "Send All", "PLU", S::Failed, "Refused"),
                       outcome(Kind::Send, "Send All", "Department", S::Successful),
                       outcome(Kind::Send, "Send All", "Mix Match", S::Successful, "", false)},
                      "PROGRAM SEND - PLU: Refused\nSent: Department\nNothing to send: Mix Match\n"
                      "The session's progress is in Polling Logs."},
        NoticeTextRow{"NothingWent",
                      {outcome(Kind::Send, "Send Programs", "PLU", S::Failed, "Refused")},
                      "PROGRAM SEND - PLU: Refused\nSent: none\nThe session's progress is in Polling Logs."}),
    [](const ::testing::TestParamInfo<NoticeTextRow>& info) { return std::string(info.param.name); });
