#pragma once

#include "models/sharp750/tecr_rpt_sharp750.h"

// Kept for the object stream: stored machines name it, no model lists it.
class tEcrRptSharp750SrvrTrans : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750SrvrTrans, tEcrRptSharp750)
};
