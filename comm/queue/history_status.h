#pragma once

#include <QString>

#include <functional>

// The status codes of a communication event: its result (`Success`) and the phase it reached
// (`State`). The values are stored with every event; 9 is not used.
enum class THistoryStatus : qint32 {
    Logon = 1,
    Polling = 2,
    UserCancel = 3,
    Failed = 4,
    Pending = 5,
    Active = 6,
    Busy = 7,
    Successful = 8,
    Retry = 10,
    DeviceBusy = 11,
    PhoneBusy = 12,
    LogonSuccessful = 13,
    SuccessWithRetry = 14,
};

// "Logon", "Polling", ... ; "Undefined" for a code with no text.
QString StatusText(qint32 code);
inline QString StatusText(THistoryStatus code)
{
    return StatusText(qint32(code));
}

// Whether an event with this result still waits in the queue ("Pending") rather than being
// finished ("History"): Pending, Active and Retry.
bool StaysPending(THistoryStatus success);

// What a finished event reports to whoever queued it.
enum class EventResult : qint32 { Succeeded = 2, Failed = 4 };

// The completion callback of one event: called once, with Succeeded after a success and Failed
// after a failure or cancel. Whoever hands one over keeps what it reaches alive until it has been
// called (or the event is gone).
using EventCallback = std::function<void(EventResult result)>;
