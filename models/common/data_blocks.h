#pragma once

class QByteArray;
namespace db {
class Table;
}

namespace sharp {

// Where a received block goes for a table that takes its data blocks its own way: the header
// block (before GetFirstBlkNum) to the family's program base, which reads its allocation;
// blocks past GetLastBlkNum nowhere. True for a data block the table takes.
template <class Base, class Prg> bool TakesDataBlock(Prg& prg, db::Table& Table, const QByteArray& Buf)
{
    if (prg.BlkNum() < prg.GetFirstBlkNum()) {
        prg.Base::BufToTbl(Table, Buf);
        return false;
    }
    return prg.BlkNum() <= prg.GetLastBlkNum();
}

} // namespace sharp
