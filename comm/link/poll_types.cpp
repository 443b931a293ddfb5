/*
 * Turns exchange states and messages into port log text, using the enum's numeric value as the
 * array index. The names must therefore stand in the order of the enums.
 */
#include "comm/link/poll_types.h"

#include <array>

QByteArray pollStateName(PollState state)
{
    static constexpr std::array<const char*, 15> kNames = {
        "PollInit",      "PollSntSelct", "PollSntIdEnq",   "PollSendCmnd", "PollSntCmnd",
        "PollNextBlk",   "PollSndFrstBlk", "PollSndNxtBlk", "PollGetStatus", "PollClearing",
        "PollCnsldt",    "PollGood",     "PollDone",       "PollCanceled", "PollFailed"};
    const auto index = static_cast<std::size_t>(state);
    // A value beyond the table is logged as its number: 14 gives "PollFailed", 15 gives "15".
    return index < kNames.size() ? QByteArray(kNames[index]) : QByteArray::number(int(index));
}

QByteArray pollMsgName(PollMsg msg)
{
    static constexpr std::array<const char*, 15> kNames = {
        "InitMsg", "GotBlock", "GotStat", "GotErr", "GotEnq",  "GotEot",  "BadCrc",  "CommErr",
        "GotAck",  "GotAck0",  "GotAck1", "GotNak", "TimeOut", "SentNak", "DoneMsg"};
    const auto index = static_cast<std::size_t>(msg);
    return index < kNames.size() ? QByteArray(kNames[index]) : QByteArray::number(int(index));
}
