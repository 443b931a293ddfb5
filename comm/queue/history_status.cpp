/*
 * Maps stored status codes to display text and decides which results keep an event in the queue;
 * both answers depend on the argument alone.
 */
#include "comm/queue/history_status.h"

QString StatusText(qint32 code)
{
    // The enum has a fixed underlying type, so casting a stored number that matches no enumerator
    // is well defined and simply hits no case.
    switch (THistoryStatus(code)) {
    case THistoryStatus::Logon:
        return QStringLiteral("Logon");
    case THistoryStatus::Polling:
        return QStringLiteral("Polling");
    case THistoryStatus::UserCancel:
        return QStringLiteral("User Cancel");
    case THistoryStatus::Failed:
        return QStringLiteral("Failed");
    case THistoryStatus::Pending:
        return QStringLiteral("Pending");
    case THistoryStatus::Active:
        return QStringLiteral("Active");
    case THistoryStatus::Busy:
        return QStringLiteral("Busy");
    case THistoryStatus::Successful:
        return QStringLiteral("Successful");
    case THistoryStatus::Retry:
        return QStringLiteral("Retry");
    case THistoryStatus::DeviceBusy:
        return QStringLiteral("Device Busy");
    case THistoryStatus::PhoneBusy:
        return QStringLiteral("Phone Busy");
    case THistoryStatus::LogonSuccessful:
        return QStringLiteral("Logon Successful");
    case THistoryStatus::SuccessWithRetry:
        return QStringLiteral("Success With Retry");
    }
    // Reached by codes without a case: 9 or 0, for example, gives "Undefined".
    return QStringLiteral("Undefined");
}

bool StaysPending(THistoryStatus success)
{
    // Busy, DeviceBusy and PhoneBusy are not in this list, so such results count as finished.
    return success == THistoryStatus::Pending || success == THistoryStatus::Active
        || success == THistoryStatus::Retry;
}
