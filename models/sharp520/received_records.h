#pragma once

#include <QtGlobal>

class tEcrPrg;

namespace sharp520 {

// The running number of the records of one receive, from 1 across all its blocks, whatever
// each block holds: the register's blocks may carry fewer records than a block could, and a
// number worked out from the block number would then jump or repeat.
class ReceivedRecords
{
public:
    // The number of record `RecIndex` of the block `prg` is storing.
    qint64 next(const tEcrPrg& prg, int RecIndex);

private:
    qint64 m_last = 0;
};

} // namespace sharp520
