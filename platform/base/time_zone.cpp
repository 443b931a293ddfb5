/*
 * Points TZ at the system's zone file when it is unset or empty.
 */
#include "platform/base/time_zone.h"

#include <QByteArray>
#include <QtGlobal>

namespace base {

void KeepLocalTimeZone()
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

} // namespace base
