#pragma once

#include "models/sharp750/report_printouts.h"

// The printout of the 750's transactions report (the 3300 and the 770 print theirs with it too).
class TQrEcrRptSharp750Trans : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp750Trans(tEcrRpt& owner);
};

// Registers the printouts above under their class names.
void registerSharp750TransPrintouts();
