/*
 * Counts a block's records by tEcrRptSharp's rule, passing over the 3300 base.
 */
#include "models/sharp3301/tecr_rpt_sharp3301.h"

KV_DEFINE_OBJECT(tEcrRptSharp3301)

qint32 tEcrRptSharp3301::RecsInThisBlock(qint32 Len, qint32 RecSize, qint32 MaxRecs) const
{
    return tEcrRptSharp::RecsInThisBlock(Len, RecSize, MaxRecs);
}
