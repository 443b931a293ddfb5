#pragma once

#include "models/common/clock_record_decoder.h"
#include "models/common/program_lookup.h"
#include "models/sharp770/tecr_rpt_sharp770.h"

// "Employee Sales": each employee's quantity and amount. The register sends two records an
// employee; only the second (every even record of the poll) is kept.
class tEcrRptSharp770EmplSls : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770EmplSls, tEcrRptSharp770)
public:
    const db::TableDef& tableDef() const override;
    // Odd records of the poll give no row.
    bool RecordGivesRow(int RecIndex) const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

// "Employee Time": the time clock (sharp::ClockReport), named from the 770's employee and
// job-location tables. An employee's first record of the poll is its summary (the number of its
// records, the total and overtime worked, the total cost: "Data count", "Total Time", "OverTime",
// "Total Cost"), the following ones its clock entries (time in, time out, break in, break out)
// with the clocked and the edited times and the job location; an event kind without a name
// leaves "DataType" null. "Entry" numbers an employee's rows from 0, the summary.
class tEcrRptSharp770EmplTim : public sharp::ClockReport<tEcrRptSharp770>
{
    KV_OBJECT(tEcrRptSharp770EmplTim, tEcrRptSharp770)
public:
    bool Consolidates() const override { return false; } // clock events, one by one
    tEcrRptSharp770EmplTim();

    const db::TableDef& tableDef() const override;
};
