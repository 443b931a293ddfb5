#pragma once

#include "core/model/sharp/file_alloc.h"

// "File Allocations" of the 450: the Sharp table, one row a register file, with the 450's names of
// its files. Its entries state 16 field widths; "Field 16" to "Field 47" hold 0. The send header
// of every 450 table below the setting files is built from its rows.
class tEcrPrgSharp450FileAlloc : public tEcrPrgSharpFileAlloc
{
    KV_OBJECT(tEcrPrgSharp450FileAlloc, tEcrPrgSharpFileAlloc)
public:
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    int WidthCount() const override; // 16
    QString FileName(qint64 fileNumber) const override;
};
