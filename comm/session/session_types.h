#pragma once

#include <QString>
#include <QtGlobal>

// The states and messages of one polling session, and the texts the communication log keeps for
// a session's kind and result. The numbers are the ones the messages have always travelled with
// (a session message carries a slot and one of these), so the order is fixed.

enum class tMpState : quint8 {
    MpsInitial,
    MpsLogon,
    MpsLoggingOn,
    MpsLoggedOn,
    MpsPolling,
    MpsDone,
    MpsClosed,
    MpsAbort,
};

enum class tMpMessage : quint8 {
    MpmInitial,
    MpmFailed,
    MpmPollStart,
    MpmSuccessfull,
    MpmDone,
    MpmCancelled,
    MpmUserCancel,
    MpmUserCancelAll,
    MpmBusyTimeOut,
    MpmTapiBusy,
    MpmTapiClosed,
};

// The session message's number as a window message once had it; kept for logs and tools.
inline constexpr int kWmUser = 0x0400;
inline constexpr int WM_POLLSESSION = kWmUser + 400;

// Every session is created with this kind; it has no text.
inline constexpr quint8 kSessionKind = 9;

// "MpsLogon", "MpmFailed": the names the "Unexpected ..." boxes show.
QString mpStateName(tMpState state);
QString mpMessageName(tMpMessage message);

// The log texts: "Get Single Report" for kind 7, "" for a kind with none (9 among them).
QString CommTypeText(int kind);
// "Successful", "User Cancel", ...; "" for MpmPollStart.
QString CommResultText(tMpMessage message);
