#pragma once

#include "core/model/sharp/file_alloc.h"

// "File Allocations" of the 520 and the 530: the Sharp table with 80 field widths a file and the
// 520's names of its files. The send header of every 520 table below the setting files is built
// from its rows.
class tEcrPrgSharp520FileAlloc : public tEcrPrgSharpFileAlloc
{
    KV_OBJECT(tEcrPrgSharp520FileAlloc, tEcrPrgSharpFileAlloc)

protected:
    int WidthCount() const override; // 80
    QString FileName(qint64 fileNumber) const override;
};
