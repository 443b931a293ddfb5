#pragma once

#include "core/model/sharp/alloc_header.h"

#include <QByteArray>

#include <vector>

// Blocks as a 750 sends them, for the tests of the family.

// A file-allocation header block (the register's allocation table entry, or block 1 of a
// program or report): file, table, records, blocks 1 to 1, `stated` field widths in bytes.
inline QByteArray allocationBlock(int file, int table, int records, const std::vector<int>& widths,
                                  int stated = sharp::kAllocFieldCount)
{
    QByteArray block = "\x02" "0/HDR1/";
    block += QByteArray::number(file, 16).rightJustified(2, '0').toUpper();
    block += QByteArray::number(table, 16).rightJustified(2, '0').toUpper();
    block += QByteArray::number(records, 16).rightJustified(4, '0').toUpper();
    block += "000000" "01" "01";
    for (int k = 0; k < stated; ++k)
        block += QByteArray::number(k < int(widths.size()) ? widths[std::size_t(k)] : 0, 16).rightJustified(2, '0').toUpper();
    return block + "00\r";
}

// A data block as the register sends it: head, count, last-block flag, records, check, CR.
inline QByteArray dataBlock(const QByteArray& records, int count, bool last)
{
    return "\x02" "0" "0000" + QByteArray::number(count, 16).rightJustified(2, '0').toUpper() + (last ? "01" : "00")
           + records + "00\r";
}

// Block texts (what lies between the sequence character and the check) as the link stores the
// blocks received: STX, the sequence digit, the text, the check and CR.
inline std::vector<QByteArray> storedBlocks(const std::vector<QByteArray>& texts)
{
    std::vector<QByteArray> blocks;
    int seq = 0;
    for (const QByteArray& text : texts) {
        blocks.push_back("\x02" + QByteArray::number(seq) + text + "00\r");
        seq = (seq + 1) % 10;
    }
    return blocks;
}
