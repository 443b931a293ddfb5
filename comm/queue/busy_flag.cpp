#include "comm/queue/busy_flag.h"

EQueueBusy::EQueueBusy(const QString& what)
    : std::runtime_error(QStringLiteral("%1 is in use; try again when the current operation has ended.")
                             .arg(what)
                             .toStdString())
{
}

BusyGuard::BusyGuard(BusyFlag& flag, WhenHeld whenHeld) : m_flag(flag)
{
    if (flag.m_busy) {
        if (whenHeld == WhenHeld::Refuse) {
            QString what = flag.m_what;
            if (!what.isEmpty())
                what[0] = what[0].toUpper();
            throw EQueueBusy(what);
        }
        return;
    }
    flag.m_busy = true;
    m_holds = true;
}

BusyGuard::~BusyGuard()
{
    if (m_holds)
        m_flag.m_busy = false;
}
