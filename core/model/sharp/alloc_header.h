#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <span>

// A Sharp register describes each of its files (departments, PLUs, buffers...) with one
// allocation entry: the file and table numbers, how many records it holds, its blocks and the
// byte width of each of its fields: 48 on most registers, 80 on the 600's generation. The
// register sends such an entry as the first block of a report or program, and as each block of
// its file allocation table; the same positions serve all of them.
namespace sharp {

// Field widths an entry states: the common count, and the most any register states.
inline constexpr int kAllocFieldCount = 48;
inline constexpr int kMaxAllocFieldCount = 80;

// One entry as the register states it: every number as sent, field widths in bytes.
struct AllocEntry
{
    qint64 fileNum = 0;
    qint64 tableNum = 0;
    qint64 records = 0;
    qint64 firstBlk = 0;
    qint64 maxBlk = 0;
    // Widths past those the entry states are 0.
    std::array<qint64, kMaxAllocFieldCount> fieldBytes{};
};

// Characters an entry of `widths` field widths occupies from its position (the last width ends
// there).
constexpr int AllocEntryLength(int widths = kAllocFieldCount)
{
    return 26 + 2 * widths;
}

// Decodes the entry at `pos` (hexadecimal characters; one that is no hex digit counts 0):
// file number at pos+8 (2), table number at +10 (2), records at +12 (4), first block at +22
// (2), max block at +24 (2), field width k at +26+2k (2) for k below `widths` (at most
// kMaxAllocFieldCount). EBufferBounds when the entry does not lie inside `buf`.
AllocEntry ReadAllocEntry(const QByteArray& buf, int pos = 0, int widths = kAllocFieldCount);

// A register file's name as an allocation table shows it.
struct AllocFileEntry
{
    int fileNumber;
    const char* name;
};

// The name `names` gives a register file; empty for a number it lacks.
QString AllocFileNameIn(std::span<const AllocFileEntry> names, qint64 fileNumber);
// The name of a register file by its number, as the allocation table of most registers shows
// it; empty for a number the registers do not use.
QString AllocFileName(qint64 fileNumber);

} // namespace sharp
