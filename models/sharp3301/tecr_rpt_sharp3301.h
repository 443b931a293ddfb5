#pragma once

#include "models/sharp3300/tecr_rpt_sharp3300.h"

// The base of the 3301 drive-thru-closed, employee-time and GLU-closed reports: the 3300 report
// base, except that it counts the records of a block in BlkLen - GetBlkAdnlBytes as they are;
// its classes answer 13 from GetBlkAdnlBytes, so a block's head and check are taken off there.
class tEcrRptSharp3301 : public tEcrRptSharp3300
{
    KV_OBJECT(tEcrRptSharp3301, tEcrRptSharp3300)
public:
    qint32 RecsInThisBlock(qint32 Len, qint32 RecSize, qint32 MaxRecs) const override;
};
