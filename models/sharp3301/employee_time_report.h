#pragma once

#include "models/common/clock_record_decoder.h"
#include "models/common/report_codes.h"
#include "models/sharp3301/tecr_rpt_sharp3301.h"

// "Employee Time" (93, job "55") of the 3301: the 3300's time clock (sharp::ClockReport) in a
// 56-character record on the 3301's own report base, named from the 3301's employee and
// job-location tables, in a table of its own; its header's count in "Data Count", "Total Hrs"
// never written.
class tEcrRptSharp3301EmplTim : public sharp::ClockReport<sharp::CodedReport<tEcrRptSharp3301>>
{
    KV_OBJECT(tEcrRptSharp3301EmplTim, tEcrRptSharp3301)
public:
    bool Consolidates() const override { return false; } // clock events, one by one
    static constexpr int kRecordChars = 56;

    tEcrRptSharp3301EmplTim();

    qint32 GetBlkAdnlBytes() const override; // 13
    qint32 GetRecOffset() const override;    // 0
    const db::TableDef& tableDef() const override;
};
