#pragma once

#include "core/model/sharp/file_alloc.h"
#include "models/sharp750/tecr_prg_sharp750.h"

// "File Allocations" of the 750: the Sharp table with the 750's listing. The send header of
// every 750 table is built from its rows.
class tEcrPrgSharp750FileAlloc : public tEcrPrgSharpFileAlloc
{
    KV_OBJECT(tEcrPrgSharp750FileAlloc, tEcrPrgSharpFileAlloc)
public:
    QString GetGrdRptForm() const override; // "TFrmEcrPrgSharp750FileAllocQr"
};

// "Z Counters": the register's twelve reset counters, read before resetting reports and by the
// report base for a poll's Z counter. Received and shown, never sent.
class tEcrPrgSharp750ZCounts : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750ZCounts, tEcrPrgSharp750)
public:
    // A new table holds one row whose counters are all blank.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
