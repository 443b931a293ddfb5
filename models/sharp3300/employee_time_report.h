#pragma once

#include "models/common/clock_record_decoder.h"
#include "models/common/report_codes.h"
#include "models/sharp3300/tecr_rpt_sharp3300.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// "Employee Time" (93, job "55"): the 3300's time clock (sharp::ClockReport), its header's count
// in "Data count". Per employee a header record with the number of its records, then one record
// per clock event (time in, time out, break start, break end) with its date, its time, the
// edited time and the job location.
class tEcrRptSharp3300EmplTim : public sharp::ClockReport<sharp::CodedReport<tEcrRptSharp3300>>
{
    KV_OBJECT(tEcrRptSharp3300EmplTim, tEcrRptSharp3300)
public:
    bool Consolidates() const override { return false; } // clock events, one by one
    static constexpr int kRecordChars = 48;

    tEcrRptSharp3300EmplTim();

    const db::TableDef& tableDef() const override;
};

namespace sharp3300 {

// One clock event of an employee as its row keeps it.
struct ClockEvent
{
    QString type;              // "Time-In", "Time-Out", "Brk-In", "Brk-Out" or empty
    std::optional<QDate> date; // none for a date the calendar lacks ("0/0/2000")
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 editHours = 0;
    qint64 editMinutes = 0;
};

// The minutes an employee worked over its events in order: from each time in to the next time
// out, less the breaks between them; a break start as the last event ends the day there. An
// event counts at its edited time where that differs from the clocked one. Events dated on no
// calendar day or at no time of day count not, nor does a time out before any time in.
qint64 WorkedMinutes(const std::vector<ClockEvent>& events);

// Worked minutes as the time-clock printout writes them: hours (any number, "00" for none),
// minutes and seconds: 1510 minutes is "25:10:00".
QString WorkedTimeText(qint64 minutes);

} // namespace sharp3300
