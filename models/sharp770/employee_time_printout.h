#pragma once

#include "models/sharp3300/report_printouts.h"

// The printout of the 770's employee-time report. Its rows are the 3300's (a summary per
// employee, then the clock entries), and so is its arithmetic: a line per entry, after each
// employee's first entry the time the employee worked, the time of all employees at the end, in
// hours of any number (a day and two hours is 26:00:00). An entry counts at its edited time
// where "EditHrs" and "EditMin" differ from "Hrs" and "Min", whatever the time format shows.
class TQrEcrRptSharp770EmplTim : public TQrEcrRptSharp3300EmplTim
{
public:
    using TQrEcrRptSharp3300EmplTim::TQrEcrRptSharp3300EmplTim;
};

// Registers the printout under its class name.
void registerSharp770EmplTimPrintout();
