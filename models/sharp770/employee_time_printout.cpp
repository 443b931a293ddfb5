/*
 * Makes the 770's employee-time printout available by its class name.
 */
#include "models/sharp770/employee_time_printout.h"

#include "core/model/polls/printout.h"

void registerSharp770EmplTimPrintout()
{
    registerPrintout<TQrEcrRptSharp770EmplTim>(QStringLiteral("TQrEcrRptSharp770EmplTim"));
}
