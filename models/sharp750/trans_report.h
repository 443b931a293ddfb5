#pragma once

#include "models/common/report_codes.h"
#include "models/common/trans_decoder.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

// "Transactions" (49, job "30"): the register's financial report (sharp::TransReport) with six
// quantity digits; every poll starts with three grand-total rows ("Function" 996 to 998,
// "Label" 1 to 3), chosen by the 750's "InLine System". A consolidated poll's rows get the
// totals again when the consolidated grand totals next come in. A register label that repeats
// a grand-total row's label is noted and left out.
class tEcrRptSharp750Trans : public sharp::TransReport<sharp::CodedReport<tEcrRptSharp750>>
{
    KV_OBJECT(tEcrRptSharp750Trans, tEcrRptSharp750)
public:
    // "Function" of the first grand-total row; the others follow.
    static constexpr qint32 kFirstGrandTotalFunction = sharp::kFirstGrandTotalFunction;

    tEcrRptSharp750Trans();
};
