#include "models/sharp520/received_records.h"

#include "core/model/tecr_prg.h"

namespace sharp520 {

qint64 ReceivedRecords::next(const tEcrPrg& prg, int RecIndex)
{
    // The first record of the first data block starts the count again (a new receive, or the
    // blank records of a new table).
    m_last = prg.BlkNum() == prg.GetFirstBlkNum() && RecIndex == 0 ? 1 : m_last + 1;
    return m_last;
}

} // namespace sharp520
