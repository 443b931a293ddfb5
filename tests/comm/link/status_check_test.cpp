#include "comm/link/tdm_comm_sharp.h"

#include "tests/comm/link/link_rig.h"
#include "tests/sim/wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using Fault = sim::SharpRegisterResponder::Fault;
using linktest::LinkRig;

constexpr int kStatusWaitMs = 20000; // bound of the event loop; a passing test never waits it out
constexpr int kStatusAlways = sim::SharpRegisterResponder::kAlways;

// Runs the event loop until the session has its result, then a little more so that a second,
// wrong result would show.
bool waitForResult(LinkRig& rig)
{
    if (!sim::waitUntil([&] { return !rig.session.results.empty(); }, kStatusWaitMs))
        return false;
    sim::waitUntil([&] { return rig.sim.isIdle(); }, kStatusWaitMs);
    QCoreApplication::processEvents();
    return true;
}

// --- Log-on against the register, fault by fault ---------------------------------------------------

struct LogOnRow
{
    const char* name;
    Fault fault;
    int times;
    bool succeeds;
    // The step codes of the check; null: not compared (long runs).
    const char* codes;
    int selects;
    int commands;
    int naksFromPc;
    bool cts = true;
    // A progress line the check must write, or must not write.
    const char* lineWritten = nullptr;
    const char* lineNotWritten = nullptr;
};

class LogOn : public testing::TestWithParam<LogOnRow>
{
};

TEST_P(LogOn, ReportsOneResultToTheSession)
{
    const LogOnRow& row = GetParam();
    LinkRig rig;
    ASSERT_TRUE(rig.lineOpened);
    rig.reg.setStatus(12, 34);
    rig.reg.setFault(row.fault, row.times);
    rig.lineSignals.state().clearToSend = row.cts;

    rig.link.LogOn();
    ASSERT_TRUE(waitForResult(rig)) << rig.window.lines.join('\n').toStdString();

    ASSERT_EQ(rig.session.results.size(), 1u);
    EXPECT_EQ(rig.session.results[0].first, LinkRig::kSlot);
    EXPECT_EQ(rig.session.results[0].second,
              row.succeeds ? ExchangeResult::MpmSuccessfull : ExchangeResult::MpmFailed);
    EXPECT_EQ(rig.link.StatusCheckSucceeded(), row.succeeds);
    if (row.codes) {
        EXPECT_EQ(rig.window.codesOfStatusCheck(), QString::fromLatin1(row.codes));
    }
    EXPECT_EQ(rig.reg.selects(), row.selects);
    EXPECT_EQ(int(rig.reg.commands().size()), row.commands);
    EXPECT_EQ(rig.reg.naksFromPc(), row.naksFromPc);
    // Whatever happened, every block the link sent was well framed.
    EXPECT_TRUE(rig.reg.badBlocks().isEmpty()) << rig.reg.badBlocks().value(0).toHex(' ').toStdString();
    for (const auto& command : rig.reg.commands()) {
        EXPECT_EQ(command.cmd, "99");
        EXPECT_EQ(command.sub, "00");
        EXPECT_TRUE(command.params.isEmpty());
    }
    if (row.succeeds) {
        EXPECT_EQ(rig.link.StatusA(), 12);
        EXPECT_EQ(rig.link.StatusB(), 34);
    }
    if (row.lineWritten) {
        EXPECT_TRUE(rig.window.hasLineEndingWith(row.lineWritten)) << rig.window.lines.join('\n').toStdString();
    }
    if (row.lineNotWritten) {
        EXPECT_FALSE(rig.window.hasLineEndingWith(row.lineNotWritten));
    }
    EXPECT_FALSE(rig.link.isBlockTimerActive());
}

INSTANTIATE_TEST_SUITE_P(
    StatusCheck, LogOn,
    testing::Values(
        LogOnRow{"Clean", Fault::None, 0, true, "Ia>aPE", 1, 1, 0},
        // A bad block is asked for again with NAK and then read.
        LogOnRow{"DroppedByte", Fault::DroppedByte, 1, true, "Ia>aCPE", 1, 1, 1},
        LogOnRow{"BadChecksum", Fault::BadChecksum, 1, true, "Ia>aCPE", 1, 1, 1},
        // Four NAKs for one block; the fifth bad block fails the check.
        LogOnRow{"BadChecksumEveryTime", Fault::BadChecksum, kStatusAlways, false, "Ia>aCCCCC", 1, 1, 4},
        // The register missed our ACK and sends the block again: acknowledged again, read once.
        LogOnRow{"RepeatedBlock", Fault::RepeatedBlock, 1, true, "Ia>aPE", 1, 1, 0},
        // The select's ACK comes after the block timer: the select goes out again.
        LogOnRow{"LateAck", Fault::LateAck, 1, true, "IIa>aPE", 2, 1, 0},
        // An EOT in answer to the select is no status.
        LogOnRow{"EarlyEot", Fault::EarlyEot, 1, false, "IE", 1, 0, 0},
        LogOnRow{"EotForCommand", Fault::EotForCommand, 1, false, "Ia> BAD COMMAND ", 1, 1, 0},
        // The register ends without a status block: no status either.
        LogOnRow{"NoStatusBlock", Fault::NoStatusBlock, 1, false, "Ia>aE", 1, 1, 0},
        LogOnRow{"NakSelectThreeTimes", Fault::NakSelect, 3, true, "IIIIa>aPE", 4, 1, 0},
        LogOnRow{"NakSelectFourTimes", Fault::NakSelect, 4, false, "IIII", 4, 0, 0},
        // Each refused command selects again; the refusals are bounded across selects.
        LogOnRow{"NakCommandEveryTime", Fault::NakCommand, kStatusAlways, false, "Ia>Ia>Ia>Ia>Ia>", 5, 5, 0},
        // No answer at all: 501 selects, then "Too Many Retries" while the line shows CTS.
        LogOnRow{"Silence", Fault::Silence, kStatusAlways, false, nullptr, 501, 0, 0, true, "Too Many Retries"},
        // Without CTS the register is given up sooner, and no "Too Many Retries".
        LogOnRow{"SilenceWithoutCts", Fault::Silence, kStatusAlways, false, nullptr, 344, 0, 0, false, nullptr,
                 "Too Many Retries"}),
    [](const testing::TestParamInfo<LogOnRow>& info) { return info.param.name; });

// A register that does not answer: the progress says so once the silence has lasted three tries,
// with the try, the most there will be and about how long the wait may still last, and again each
// time the minutes left change. A line that cannot tell its state (a pseudo-terminal), like one
// that tells CTS is off, is given up sooner and says no "Too Many Retries", as its lamp shows no
// CTS.
TEST(StatusCheckSilence, TheProgressSaysWhatItWaitsForAndHowLong)
{
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known ? "CTS off" : "state unknown");
        LinkRig rig;
        ASSERT_TRUE(rig.lineOpened);
        rig.reg.setFault(Fault::Silence, kStatusAlways);
        rig.lineSignals.state().known = known;
        rig.lineSignals.state().clearToSend = false;
        rig.link.LogOn();
        ASSERT_TRUE(waitForResult(rig));
        EXPECT_EQ(rig.reg.selects(), 344);
        EXPECT_FALSE(rig.window.hasLineEndingWith(QStringLiteral("Too Many Retries")));
        QStringList notes;
        for (const QString& line : rig.window.lines)
            if (line.contains(QStringLiteral("No answer from the register: ")))
                notes << line.section(QStringLiteral("No answer from the register: "), 1);
        ASSERT_FALSE(notes.isEmpty());
        EXPECT_EQ(notes.front(), QStringLiteral("try 3 of 343, about 20 minutes left"));
        EXPECT_EQ(notes.back(), QStringLiteral("try 318 of 343, about 1 minute left"));
        EXPECT_EQ(notes.size(), 20) << notes.join(u'\n').toStdString();
    }
}

// --- The status command's sub-command -------------------------------------------------------------

struct SubRow
{
    const char* name;
    const char* model;
    bool reportReading;
    const char* sub;
};

class StatusCommand : public testing::TestWithParam<SubRow>
{
};

TEST_P(StatusCommand, CarriesTheSubCommandOfModelAndExchange)
{
    const SubRow& row = GetParam();
    LinkRig rig(QString::fromLatin1(row.model));
    rig.link.SetRptReading(row.reportReading);
    rig.link.LogOn();
    ASSERT_TRUE(waitForResult(rig));
    ASSERT_EQ(rig.reg.commands().size(), 1u);
    EXPECT_EQ(rig.reg.commands()[0].sequence, '0');
    EXPECT_EQ(rig.reg.commands()[0].sub, row.sub);
}

INSTANTIATE_TEST_SUITE_P(StatusCheck, StatusCommand,
                         testing::Values(SubRow{"Sharp600Reading", "600", true, "01"},
                                         SubRow{"Sharp700Reading", "700", true, "01"},
                                         SubRow{"Sharp600Sending", "600", false, "00"},
                                         SubRow{"Sharp750Reading", "750", true, "00"}),
                         [](const testing::TestParamInfo<SubRow>& info) { return info.param.name; });

// --- Hand-over from another exchange ------------------------------------------------------------------

struct HandOverRow
{
    const char* name;
    PollState entry;
    Fault fault;
    int statusA;
    bool sharpFailPoll;
    PollState resumedWith;
    bool succeeded;
    QStringList listing; // in-line error lines, in order
    const char* model = "750";
};

class HandOver : public testing::TestWithParam<HandOverRow>
{
};

TEST_P(HandOver, ResumesTheCallerAndPostsNothing)
{
    const HandOverRow& row = GetParam();
    LinkRig rig(QString::fromLatin1(row.model));
    for (int i = 1; i <= 31; ++i)
        rig.link.SetRegisterLabel(i, QStringLiteral("R%1").arg(i));
    // Registers 2, 3, 4 and 17 report errors; 5 a code below zero.
    std::vector<int> codes(31, 0);
    codes[1] = 1;
    codes[2] = 4;
    codes[3] = 35;
    codes[4] = -1;
    codes[16] = 2;
    rig.reg.setStatus(row.statusA, 0, codes);
    rig.reg.setFault(row.fault, 1);
    rig.sharpFailPoll = row.sharpFailPoll;

    rig.link.handOverToStatusCheck(row.entry);
    ASSERT_TRUE(sim::waitUntil([&] { return !rig.link.resumed.empty(); }, kStatusWaitMs));
    sim::waitUntil([&] { return rig.sim.isIdle(); }, kStatusWaitMs);
    QCoreApplication::processEvents();

    ASSERT_EQ(rig.link.resumed.size(), 1u);
    EXPECT_EQ(rig.link.resumed[0].first, row.resumedWith);
    EXPECT_EQ(rig.link.StatusCheckSucceeded(), row.succeeded);
    EXPECT_TRUE(rig.session.results.empty());

    QStringList listing;
    bool inListing = false;
    for (const QString& line : rig.window.lines) {
        if (line.endsWith(" INLINE ERROR ")) {
            inListing = true;
            continue;
        }
        if (inListing && line.contains("REGISTER:"))
            listing << line.mid(line.indexOf("M ") + 2); // after the time
    }
    EXPECT_EQ(listing, row.listing) << rig.window.lines.join('\n').toStdString();
}

const QStringList kListing750 = {"    REGISTER: R2    ERROR: Power Off   ", "    REGISTER: R3    ERROR: Unknown   ",
                                 "    REGISTER: R4    ERROR: Non Reset   "};
const QStringList kListing600 = kListing750 + QStringList{"    REGISTER: R17    ERROR: Line Busy   "};

INSTANTIATE_TEST_SUITE_P(
    StatusCheck, HandOver,
    testing::Values(
        HandOverRow{"AfterSend", PollState::PollGetStatus, Fault::None, 0, false, PollState::PollGetStatus, true, {}},
        // The caller is resumed the same way; it reads the failure from the link.
        HandOverRow{"AfterSendEarlyEot", PollState::PollGetStatus, Fault::EarlyEot, 0, false,
                    PollState::PollGetStatus, false, {}},
        // In-line errors are only listed after a consolidation with the setting on.
        HandOverRow{"AfterSendInlineErrors", PollState::PollGetStatus, Fault::None, 5, true,
                    PollState::PollGetStatus, true, {}},
        HandOverRow{"AfterConsolidation", PollState::PollCnsldt, Fault::None, 5, false, PollState::PollCnsldt, true, {}},
        HandOverRow{"AfterConsolidationListed", PollState::PollCnsldt, Fault::None, 5, true, PollState::PollFailed,
                    false, kListing750},
        HandOverRow{"AfterConsolidationListed600", PollState::PollCnsldt, Fault::None, 5, true,
                    PollState::PollFailed, false, kListing600, "600"},
        HandOverRow{"AfterConsolidationOtherStatus", PollState::PollCnsldt, Fault::None, 4, true,
                    PollState::PollCnsldt, true, {}},
        HandOverRow{"AfterConsolidationEarlyEot", PollState::PollCnsldt, Fault::EarlyEot, 5, true,
                    PollState::PollFailed, false, {}}),
    [](const testing::TestParamInfo<HandOverRow>& info) { return info.param.name; });

// --- What one status check leaves to the next --------------------------------------------------------

TEST(StatusCheckState, AnswerOfOneCheckIsNotTheNextChecksAnswer)
{
    LinkRig rig;
    rig.reg.setStatus(12, 34);
    rig.link.LogOn();
    ASSERT_TRUE(waitForResult(rig));
    ASSERT_EQ(rig.link.StatusA(), 12);

    rig.reg.setFault(Fault::EarlyEot, 1);
    rig.link.LogOn();
    ASSERT_TRUE(sim::waitUntil([&] { return rig.session.results.size() == 2; }, kStatusWaitMs));
    EXPECT_EQ(rig.session.results[1].second, ExchangeResult::MpmFailed);
    EXPECT_EQ(rig.link.StatusA(), -1);
    EXPECT_EQ(rig.link.StatusB(), -1);
    EXPECT_FALSE(rig.link.StatusCheckSucceeded());
}

TEST(StatusCheckState, CancelledConsolidationCheckDoesNotMakeTheNextOneListErrors)
{
    LinkRig rig;
    rig.sharpFailPoll = true;
    rig.reg.setFault(Fault::Silence, kStatusAlways);
    rig.link.handOverToStatusCheck(PollState::PollCnsldt);
    ASSERT_TRUE(sim::waitUntil([&] { return rig.reg.selects() >= 1; }, kStatusWaitMs));
    rig.link.ClearHandler(); // the user's Cancel

    rig.reg.setFault(Fault::None, 0);
    rig.reg.setStatus(5, 0, {1, 1});
    rig.link.LogOn();
    ASSERT_TRUE(waitForResult(rig));
    EXPECT_EQ(rig.session.results[0].second, ExchangeResult::MpmSuccessfull);
    EXPECT_FALSE(rig.window.hasLineEndingWith(" INLINE ERROR "));
    EXPECT_TRUE(rig.link.resumed.empty());
}

TEST(StatusCheckState, EndIsPostedAfterTheStepReturns)
{
    LinkRig rig;
    rig.reg.setFault(Fault::Silence, kStatusAlways);
    rig.link.LogOn();
    rig.link.SendPollMsg(PollMsg::GotEot); // as if the register had answered the select with EOT
    EXPECT_TRUE(rig.session.results.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(rig.session.results.size(), 1u);
    EXPECT_EQ(rig.session.results[0].second, ExchangeResult::MpmFailed);
}

TEST(StatusCheckState, UnexpectedEventIsWrittenAndTheWaitGoesOn)
{
    LinkRig rig;
    rig.reg.setFault(Fault::Silence, kStatusAlways);
    rig.link.LogOn();
    rig.link.SendPollMsg(PollMsg::GotEnq);
    EXPECT_TRUE(rig.window.lines.last().endsWith(" Unexpected Message GotEnq"));
    EXPECT_TRUE(rig.link.isBlockTimerActive());
    EXPECT_EQ(rig.link.State(), PollState::PollSntIdEnq);
}

TEST(StatusCheckState, EventsAfterTheEndAreNotASecondResult)
{
    LinkRig rig;
    rig.link.LogOn();
    ASSERT_TRUE(waitForResult(rig));
    rig.link.SendPollMsg(PollMsg::GotEot);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.session.results.size(), 1u);
    EXPECT_TRUE(rig.window.lines.last().endsWith(" Unexpected Message GotEot"));
}

// --- Sequence digits on the line ----------------------------------------------------------------------

TEST(SharpCommands, SequenceDigitAdvancesWithEachCommandAndWraps)
{
    LinkRig rig;
    rig.reg.setFault(Fault::Silence, kStatusAlways);
    for (int i = 0; i < 11; ++i)
        rig.link.SendCommand("99", "00");
    ASSERT_TRUE(sim::waitUntil([&] { return rig.reg.commands().size() == 11; }, kStatusWaitMs));
    QByteArray digits;
    for (const auto& command : rig.reg.commands())
        digits.append(command.sequence);
    EXPECT_EQ(digits, "01234567890");
    EXPECT_EQ(rig.link.SeqDigit(), 1);
    EXPECT_TRUE(rig.reg.badBlocks().isEmpty());
    EXPECT_EQ(rig.window.lines.last(), ">>>>>>>>>>>");
}

TEST(SharpLine, IsSevenBitsOddParity)
{
    LinkRig rig;
    EXPECT_EQ(rig.line.settings().dataBits, 7);
    EXPECT_EQ(rig.line.settings().parity, serial::Parity::Odd);
    EXPECT_EQ(rig.line.settings().baudRate, 9600);
    EXPECT_EQ(rig.line.settings().handshake, serial::Handshake::RtsCts);
}

} // namespace

namespace {

// The exact bytes of a clean log-on, both ways: select of register 1, the status command, the
// EOT that asks for the status block, its ACK. A change of framing, block check or sequence
// digit fails here first.
TEST(LogOnTranscript, PinsTheBytesOnTheLine)
{
    LinkRig rig;
    ASSERT_TRUE(rig.lineOpened);
    rig.reg.setStatus(12, 34);
    rig.link.LogOn();
    ASSERT_TRUE(waitForResult(rig));
    EXPECT_EQ(rig.sim.received().toHex(' ').toStdString(),
              "02 04 04 04 30 30 30 30 30 31 05 43 45 0d"  // select 1: "000001" ENQ "CE" CR
              " 02 30 2f 39 39 2d 30 30 2f 37 33 0d"      // "0/99-00/" "73" CR
              " 04 06");                                  // EOT, then ACK of the status block
}

} // namespace
