#include "comm/queue/busy_flag.h"

#include "platform/ui/prompter.h"

#include <QCoreApplication>
#include <QStringList>

#include <utility>

namespace {

int g_held = 0;           // busy flags held right now, all lists together
QStringList g_notices;    // warnings waiting for every flag to be released
bool g_flushPosted = false;

void showNotices()
{
    g_flushPosted = false;
    if (g_held > 0)
        return; // the last guard to go posts the flush again
    // Taken first: a box shown here runs the event loop, which may queue more.
    const QStringList notices = std::exchange(g_notices, {});
    for (const QString& text : notices)
        ui::prompter().warning(text);
}

void postNotices()
{
    if (g_flushPosted || g_notices.isEmpty())
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        if (g_held == 0)
            showNotices();
        return;
    }
    g_flushPosted = true;
    QMetaObject::invokeMethod(app, &showNotices, Qt::QueuedConnection);
}

} // namespace

void WarnWhenReleased(const QString& text)
{
    if (!g_notices.contains(text))
        g_notices.append(text);
    postNotices();
}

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
    ++g_held;
}

BusyGuard::~BusyGuard()
{
    if (!m_holds)
        return;
    m_flag.m_busy = false;
    if (--g_held == 0)
        postNotices();
}
