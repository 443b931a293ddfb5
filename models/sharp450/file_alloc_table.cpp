/*
 * Fills an allocation row in two steps: the shared Sharp decoder reads the record, then the width
 * fields that the 450's record lacks are set to 0. WidthCount() marks where those zeros begin, and
 * FileName() looks the file number up in the 450's own list.
 */
#include "models/sharp450/file_alloc_table.h"

#include "core/model/sharp/alloc_header.h"
#include "models/sharp450/tecr_prg_sharp450.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp450FileAlloc)

void tEcrPrgSharp450FileAlloc::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // Must run before the loop, which then has the last word on the fields from WidthCount() up.
    tEcrPrgSharpFileAlloc::BufToRec(Table, Buf, Pos, RecIndex);
    // The register states no more widths: the table's others are 0, never blank.
    for (int k = WidthCount(); k < sharp::kAllocFieldCount; ++k)
        Table.setValue(FieldName(k), 0);
}

int tEcrPrgSharp450FileAlloc::WidthCount() const
{
    return tEcrPrgSharp450::kAllocWidths;
}

QString tEcrPrgSharp450FileAlloc::FileName(qint64 fileNumber) const
{
    static constexpr sharp::AllocFileEntry kNames[] = {
        {1, "Department"},         {17, "PLU"},
        {18, "Link PLU"},          {21, "Mix and Match"},
        {33, "Trans. Totalizer"},  {49, "UPC/EAN"},
        {51, "EAN XZ PICK Up"},    {52, "EAN PGM Pick Up"},
        {54, "EAN Link"},          {65, "Cashier"},
        {66, "Cashier Totalizer"}, {68, "Total Cashier"},
        {97, "Hourly Totalizer"},  {113, "Daily Net"},
        {149, "PBLU"},
    };
    return sharp::AllocFileNameIn(kNames, fileNumber);
}
