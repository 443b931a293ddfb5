/*
 * Gives the session's states, messages and kinds their texts. The two name functions and
 * CommTypeText index fixed tables by number, while CommResultText switches on the message. Values
 * outside a table are tolerated: the names fall back to the bare number, the log texts to an empty
 * string.
 */
#include "comm/session/session_types.h"

#include <array>

QString mpStateName(tMpState state)
{
    // Indexed by the enum's number, so the order must follow tMpState, and a new state needs its
    // name at the same place.
    static const std::array<const char*, 8> names = {"MpsInitial", "MpsLogon",  "MpsLoggingOn", "MpsLoggedOn",
                                                     "MpsPolling", "MpsDone",   "MpsClosed",    "MpsAbort"};
    const auto index = std::size_t(state);
    return index < names.size() ? QString::fromLatin1(names[index]) : QString::number(index);
}

QString mpMessageName(tMpMessage message)
{
    static const std::array<const char*, 11> names = {
        "MpmInitial",    "MpmFailed",        "MpmPollStart",   "MpmSuccessfull", "MpmDone",      "MpmCancelled",
        "MpmUserCancel", "MpmUserCancelAll", "MpmBusyTimeOut", "MpmTapiBusy",    "MpmTapiClosed"};
    // MpmTapiClosed is 10, the last index; a value of 11 would come back as "11".
    const auto index = std::size_t(message);
    return index < names.size() ? QString::fromLatin1(names[index]) : QString::number(index);
}

QString CommTypeText(int kind)
{
    static const std::array<const char*, 9> texts = {
        "Initializing",      "Get Single Prog",     "Get Selected Progs", "Get All Progs",    "Send Single Prog",
        "Send Selected Progs", "Send All Progs",    "Get Single Report",  "Script"};
    // Kinds 0 to 8 have a text; kSessionKind, 9, is just past the end and gives an empty one.
    if (kind < 0 || std::size_t(kind) >= texts.size())
        return {};
    return QString::fromLatin1(texts[std::size_t(kind)]);
}

QString CommResultText(tMpMessage message)
{
    // Both user cancels share one text, so the result alone does not show which was chosen.
    switch (message) {
    case tMpMessage::MpmInitial:
        return QStringLiteral("Initial");
    case tMpMessage::MpmFailed:
        return QStringLiteral("Failed");
    case tMpMessage::MpmPollStart:
        return {};
    case tMpMessage::MpmSuccessfull:
        return QStringLiteral("Successful");
    case tMpMessage::MpmDone:
        return QStringLiteral("Done");
    case tMpMessage::MpmCancelled:
        return QStringLiteral("Cancelled");
    case tMpMessage::MpmUserCancel:
    case tMpMessage::MpmUserCancelAll:
        return QStringLiteral("User Cancel");
    case tMpMessage::MpmBusyTimeOut:
        return QStringLiteral("Timeout");
    case tMpMessage::MpmTapiBusy:
        return QStringLiteral("Busy");
    case tMpMessage::MpmTapiClosed:
        return QStringLiteral("TAPI CLOSED");
    }
    return {};
}
