/*
 * Supplies what the 600's file allocation table adds to the Sharp base class: how many field
 * widths a file has, and which name belongs to a file number. Both are overrides without state, so
 * an answer depends on the argument and the constants alone.
 */
#include "models/sharp600/file_alloc_table.h"

#include "models/sharp600/tecr_prg_sharp600.h"


KV_DEFINE_OBJECT(tEcrPrgSharp600FileAlloc)

int tEcrPrgSharp600FileAlloc::WidthCount() const
{
    return tEcrPrgSharp600::kAllocWidths;
}

QString tEcrPrgSharp600FileAlloc::FileName(qint64 fileNumber) const
{
    // Rows stand in ascending file number, each number once, and the gaps are numbers without a
    // name here: 17 gives "PLU/UPC", while 19 has no row. Being static constexpr, the table is not
    // built again for each call.
    static constexpr sharp::AllocFileEntry kNames[] = {
        {1, "Department"},
        {2, "Department Markdown"},
        {17, "PLU/UPC"},
        {18, "Link PLU"},
        {20, "Condiment Table"},
        {21, "Mix and Match"},
        {49, "Trans"},
        {50, "Dynamic UPC"},
        {52, "PLU PGM Pick Up"},
        {53, "Dynamic UPC PGM Pick Up"},
        {54, "PLU X/Z Pick Up"},
        {55, "Dynamic PLU X/Z Pick Up"},
        {81, "Server Preset"},
        {82, "Server Totalizer"},
        {84, "Total Server"},
        {97, "Hourly"},
        {113, "Daily Net Total"},
        {118, "Online RJE Schedule"},
        {121, "Daily Net Consol."},
        {136, "T-Log Buffer"},
        {145, "GLU"},
        {146, "Closed GLU"},
        {161, "Logo Text"},
        {162, "Function Text"},
        {163, "Dept Group Text"},
        {164, "PLU Group Text"},
        {166, "Currency Descriptor Text"},
        {167, "Capture Key"},
        {168, "Capture Job Preset"},
        {169, "Capture Job Sales"},
        {170, "VP Text"},
        {171, "PLU MENU"},
        {172, "Combo PLU"},
        {174, "Customer Preset"},
        {175, "Customer Sales"},
        {176, "Macro Key Table"},
        {177, "KP"},
        {179, "Direct Key Table"},
        {180, "Scale Table"},
        {181, "Auto Key Table"},
        {182, "Stacked Report Table"},
        {186, "KP Message"},
        {187, "Positive No."},
        {188, "Charge Posting"},
        {191, "Negative No."},
    };
    return sharp::AllocFileNameIn(kNames, fileNumber);
}
