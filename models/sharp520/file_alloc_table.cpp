/*
 * Gives the shared file allocation table what is particular to the 520: the number of field widths
 * kept for each file, and the names of the files.
 */
#include "models/sharp520/file_alloc_table.h"

#include "models/sharp520/tecr_prg_sharp520.h"

KV_DEFINE_OBJECT(tEcrPrgSharp520FileAlloc)

int tEcrPrgSharp520FileAlloc::WidthCount() const
{
    return tEcrPrgSharp520::kAllocWidths;
}

QString tEcrPrgSharp520FileAlloc::FileName(qint64 fileNumber) const
{
    // The file numbers have gaps, so a name is found by number and not by position: 49 gives
    // "Trans", the seventh entry. Number 1 is also the code in the department specs.
    static constexpr sharp::AllocFileEntry kNames520[] = {
        {1, "Department"},
        {17, "PLU/UPC"},
        {18, "Link PLU"},
        {19, "Set PLU"},
        {20, "Condiment Table"},
        {21, "Mix and Match"},
        {49, "Trans"},
        {50, "Dynamic UPC"},
        {52, "UPC PGM Pick Up"},
        {53, "Dynamic UPC PGM Pick Up"},
        {54, "PLU X/Z Pick Up"},
        {55, "Dynamic PLU X/Z Pick Up"},
        {65, "Server Preset"},
        {66, "Server Totalizer"},
        {67, "Reset Server"},
        {68, "Total Server"},
        {97, "Hourly"},
        {113, "Daily"},
        {145, "PBLU"},
        {146, "Closed GLU"},
        {162, "Misc Text"},
    };
    return sharp::AllocFileNameIn(kNames520, fileNumber);
}
