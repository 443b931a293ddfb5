#pragma once

#include "models/sharp750/tecr_rpt_sharp750.h"

// The base of the 450 report classes. Blocks become rows and the poll's "AllPolls.DB" row is
// written as the 750 report base does; what is the 450's: 1000 characters of records a block,
// headers of 16 field widths, a lone register ("Stand Alone Register"), the Z counter of its own
// counter fields, and a read that needs the programs the link reads before it: a report whose
// grand totals or Z counters could not be read is not asked for, so no Z report is reset without
// its counter.
class tEcrRptSharp450 : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp450, tEcrRptSharp750)
public:
    static constexpr const char* kOptionFormClass = "TfmEcrRptOptSharp450";

    QString GetOptFrmClass() const override; // kOptionFormClass
    sharp::FramingPolicy Framing() const override;
    qint32 BlockChars() const override; // 1000
    bool NeedsProgramsReadBefore() const override; // true

    // The field of the "Current Z Counters" table a Z poll of `reportName` and `area` (0 area 1,
    // 1 area 2) is numbered from; empty when the report has none.
    static QString ZCounterField450(const QString& reportName, qint32 area);

protected:
    QString PollZCounterField() const override;  // ZCounterField450
    QString PollRegisterText() const override;   // "Stand Alone Register"
};
