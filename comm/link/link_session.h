#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What the link talks to besides the line: the session controller that learns how each exchange
// ended, and the communicate window whose progress memo and port log the link writes. Both are
// owned elsewhere (the session owns its window, the window owns the link); the link holds plain
// pointers to them for its lifetime.

// The session messages the link sends; the values are the session's own message numbers.
enum class ExchangeResult : quint8 {
    MpmFailed = 1,
    MpmSuccessfull = 3,
    // Failures after which the exchange must not run again on its own: running it again would
    // read a resetting report twice, or store a poll twice. The session ends the event failed
    // without a retry, saying which of them it was.
    // The report's data arrived but could not be stored: they are kept in "Failed".
    MpmFailedNoRetry = 11,
    // The report was stored; the closing status check failed.
    MpmFailedStoredCheck = 12,
    // The report was stored; its register job (the reset) failed.
    MpmFailedStoredNotReset = 13,
    // A send refused before anything went on the line: the register does not take the program,
    // or its table cannot be sent as it stands. Waiting mends neither.
    MpmFailedRefused = 14,
};

// True for the failures that must not be retried.
constexpr bool forbidsRetry(ExchangeResult result)
{
    return result == ExchangeResult::MpmFailedNoRetry || result == ExchangeResult::MpmFailedStoredCheck
        || result == ExchangeResult::MpmFailedStoredNotReset || result == ExchangeResult::MpmFailedRefused;
}

class SessionTarget
{
public:
    virtual ~SessionTarget() = default;
    // The end of a top-level exchange of the session in `slot`. The link never calls this from
    // inside a step: it is delivered from the event loop, after the step that ended the exchange
    // has returned, as a posted message would be.
    virtual void pollSession(int slot, ExchangeResult result) = 0;
};

class LinkWindow
{
public:
    virtual ~LinkWindow() = default;
    // The progress memo: a new line, and text added to the end of the last line (the one-letter
    // step codes go there).
    virtual void addProgressLine(const QString& line) = 0;
    virtual void appendToLastLine(const QString& text) = 0;
    // A marker for the reader of the port log. Dropped when the port is not open.
    virtual void addToPortLog(const QByteArray& marker) = 0;
    // The line was opened again by the link: the status lights watch it once more.
    virtual void monitorLineStates() {}
};
