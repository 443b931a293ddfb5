/*
 * Turns the fixed-position hexadecimal characters of an allocation entry into numbers, and a file
 * number into its display name. The two parts share no state; the fileNum of a decoded entry can
 * be looked up in the built-in names or in a list the caller supplies.
 */
#include "core/model/sharp/alloc_header.h"

#include "core/model/sharp/hex_text.h"

#include <algorithm>

namespace sharp {

AllocEntry ReadAllocEntry(const QByteArray& buf, int pos, int widths)
{
    // The clamped count also sets the length demanded below: 100 becomes 80 and needs 186
    // characters, a negative count becomes 0 and needs 26.
    widths = std::clamp(widths, 0, kMaxAllocFieldCount);
    // One check for the whole entry, so a short block fails before anything is taken from it.
    const int length = AllocEntryLength(widths);
    // With 48 widths the length is 122, so at pos 0 a buffer of 122 characters passes and one of
    // 121 throws. Subtracting from the size keeps a large pos from overflowing.
    if (pos < 0 || pos > buf.size() - length)
        throw EBufferBounds(pos, length);
    AllocEntry entry;
    entry.fileNum = BinNumFromBuf(buf, pos + 8, 2);
    entry.tableNum = BinNumFromBuf(buf, pos + 10, 2);
    entry.records = BinNumFromBuf(buf, pos + 12, 4);
    entry.firstBlk = BinNumFromBuf(buf, pos + 22, 2);
    entry.maxBlk = BinNumFromBuf(buf, pos + 24, 2);
    // The last of 48 widths is read at pos + 120 and ends exactly at the checked length.
    for (int k = 0; k < widths; ++k)
        entry.fieldBytes[std::size_t(k)] = BinNumFromBuf(buf, pos + 26 + 2 * k, 2);
    return entry;
}

QString AllocFileNameIn(std::span<const AllocFileEntry> names, qint64 fileNumber)
{
    // The list need not be sorted; when a number repeats, its first entry wins.
    const auto found = std::find_if(names.begin(), names.end(),
                                    [fileNumber](const AllocFileEntry& entry) { return entry.fileNumber == fileNumber; });
    return found == names.end() ? QString() : QString::fromLatin1(found->name);
}

QString AllocFileName(qint64 fileNumber)
{
    // Numbers in the gaps, such as 24, give an empty name, while 171 gives the text "Unknown".
    static constexpr AllocFileEntry kNames[] = {
        {1, "Depart. Preset"},
        {2, "Depart. Markdown"},
        {17, "PLU"},
        {18, "Link PLU"},
        {19, "Set PLU"},
        {20, "Condiment Table"},
        {21, "Mix and Match"},
        {22, "Receipe"},
        {23, "Ingredient Table"},
        {49, "Trans. Label"},
        {81, "Server"},
        {82, "Server Trans. Lb"},
        {84, "Total Server Buf"},
        {86, "Sgn Off Srvr TL"},
        {90, "Manager"},
        {91, "Employee Label"},
        {92, "Employee Name"},
        {93, "Employee Sales"},
        {94, "Employee Time"},
        {97, "Hourly"},
        {98, "PLU Group"},
        {113, "Daily Net Label"},
        {121, "Daily Net Consol"},
        {122, "Daily Net Rec Lb"},
        {129, "Reg Buffer"},
        {130, "Reg Edit Buffer"},
        {131, "GLU/PBLU Buffer"},
        {132, "BT Buffer"},
        {133, "KP Buffer"},
        {134, "GLU/PBLU Rec Buf"},
        {135, "GLU/PBLU Sav Buf"},
        {136, "TLOG Buffer"},
        {137, "TLOG Rec Buffer"},
        {138, "Sorted Top 20"},
        {139, "JLog Buffer"},
        {140, "Recpt Wndo Buf"},
        {145, "GLU/PBLU"},
        {146, "Closed GLU"},
        {147, "Drive Thru"},
        {148, "Closed Drv Thru"},
        {149, "Auto GLU Gen."},
        {150, "DT Auto Gen."},
        {161, "Logo Text"},
        {162, "Function Text"},
        {163, "Dept Grp Txt"},
        {164, "PLU Grp Txt"},
        {165, "Hourly Gtp Txt"},
        {166, "Curncy Con Txt"},
        {171, "Unknown"},
        {177, "KP Preset"},
        {178, "Job Loc Table"},
        {179, "Direct Key Table"},
        {180, "Scale Table"},
        {181, "Auto Key Table"},
        {182, "Stack Rpt Table"},
        {184, "Bill Buffer"},
        {185, "Copy Buffer"},
    };
    return AllocFileNameIn(kNames, fileNumber);
}

} // namespace sharp
