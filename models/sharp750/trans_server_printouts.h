#pragma once

#include "models/sharp750/report_printouts.h"

// The printout of the 750's transactions report (the 3300 and the 770 print theirs with it too).
class TQrEcrRptSharp750Trans : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp750Trans(tEcrRpt& owner);
};

// The server report's rows by server; its totals band is kept but disabled: server runs are
// read one by one, and no total of them prints.
class TQrEcrRptSharp750Srvr : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp750Srvr(tEcrRpt& owner);
};

// Registers the printouts above under their class names.
void registerSharp750TransPrintouts();
