#pragma once

#include "core/model/sharp/file_alloc.h"

// "File Allocations" of the 600 (and the 700): the Sharp table with 80 field widths a file and
// the 600's names of its files, in a table of its own. The send header of every 600 table below
// the setting files is built from its rows.
class tEcrPrgSharp600FileAlloc : public tEcrPrgSharpFileAlloc
{
    KV_OBJECT(tEcrPrgSharp600FileAlloc, tEcrPrgSharpFileAlloc)

protected:
    int WidthCount() const override; // 80
    QString FileName(qint64 fileNumber) const override;
};
