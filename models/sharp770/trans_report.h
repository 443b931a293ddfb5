#pragma once

#include "models/common/trans_decoder.h"
#include "models/sharp770/tecr_rpt_sharp770.h"

// "Transactions": the 770's financial report (sharp::TransReport) with eight quantity digits,
// named from the 750's function texts. Every poll opens with four grand-total rows ("Function"
// 996 to 999, "Label" 1 to 4) taken from the 770's grand-total table as last saved: the
// consolidated one on an in-line system ("InLine System" of the 770's system parameters), else
// the current one. A poll read over several registers waits, marked in the poll index, for the
// consolidated totals, which rewrite its four rows when they are next saved. A register label
// that repeats a grand-total row's label goes to the duplicate-record log. "Desc" keeps 16
// letters: the consolidated rows read "Consolidated GT ".
class tEcrRptSharp770Trans : public sharp::TransReport<tEcrRptSharp770, 16>
{
    KV_OBJECT(tEcrRptSharp770Trans, tEcrRptSharp770)
public:
    tEcrRptSharp770Trans();
};
