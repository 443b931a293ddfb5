#pragma once

#include <QByteArray>
#include <QtGlobal>

// The states and events of one link exchange. Their names go into the port log, so they keep
// their spelling; their order is their stored value.
enum class PollState : quint8 {
    PollInit,
    PollSntSelct, // never entered
    PollSntIdEnq,
    PollSendCmnd,
    PollSntCmnd,
    PollNextBlk,
    PollSndFrstBlk, // never entered
    PollSndNxtBlk,
    PollGetStatus,
    PollClearing, // never entered
    PollCnsldt,
    PollGood,
    PollDone,
    PollCanceled,
    PollFailed,
};

enum class PollMsg : quint8 {
    InitMsg,
    GotBlock,
    GotStat, // never produced
    GotErr,  // never produced
    GotEnq,
    GotEot,
    BadCrc,
    CommErr,
    GotAck,
    GotAck0, // never produced
    GotAck1, // never produced
    GotNak,
    TimeOut,
    SentNak,
    DoneMsg, // never produced
};

QByteArray pollStateName(PollState state);
QByteArray pollMsgName(PollMsg msg);

inline bool isFinished(PollState state)
{
    return state == PollState::PollDone || state == PollState::PollFailed;
}
