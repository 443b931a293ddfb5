#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// A Sharp register describes each of its files (departments, PLUs, buffers...) with one
// allocation entry: the file and table numbers, how many records it holds, its blocks and the
// byte width of each of up to 48 fields. The register sends such an entry as the first block of
// a report or program, and as each block of its file allocation table; the same positions serve
// all of them.
namespace sharp {

inline constexpr int kAllocFieldCount = 48;

// One entry as the register states it: every number as sent, field widths in bytes.
struct AllocEntry
{
    qint64 fileNum = 0;
    qint64 tableNum = 0;
    qint64 records = 0;
    qint64 firstBlk = 0;
    qint64 maxBlk = 0;
    std::array<qint64, kAllocFieldCount> fieldBytes{};
};

// Characters an entry occupies from its position (the last field width ends there).
inline constexpr int kAllocEntryLength = 26 + 2 * kAllocFieldCount;

// Decodes the entry at `pos` (hexadecimal characters; one that is no hex digit counts 0):
// file number at pos+8 (2), table number at +10 (2), records at +12 (4), first block at +22
// (2), max block at +24 (2), field width k at +26+2k (2). EBufferBounds when the entry does not
// lie inside `buf`.
AllocEntry ReadAllocEntry(const QByteArray& buf, int pos = 0);

// The name of a register file by its number, as the allocation table shows it; empty for a
// number the registers do not use.
QString AllocFileName(qint64 fileNumber);

} // namespace sharp
