#pragma once

#include "models/common/family_report_base.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

// The base of the 520's report classes (the 530 lists the same). Blocks become rows and the
// poll's "AllPolls.DB" row is written as the 750 report base does, the registers a poll covers
// taken from option 7 as its request asked for them; what is the 520's: the header states 80
// field widths, the Z counter comes from the 520's "Z Counters" under its names, report text
// reads both 253 and 255 as "~", and the plain Sharp report options. The family's classes state
// their constants in one table (sharp520::ReportFamily); this base answers them.
class tEcrRptSharp520 : public sharp::FamilyReportBase<tEcrRptSharp750>
{
    KV_OBJECT(tEcrRptSharp520, tEcrRptSharp750)
public:
    sharp::FramingPolicy Framing() const override;
    QString GetOptFrmClass() const override; // the row's; "TfmEcrRptOptSharp" outside the family
    QByteArray StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const override;

    // The field of the 520's "Z Counters" a Z poll of `reportName` in `area` (0 area 1, 1 area
    // 2) is numbered from; empty when the report has none.
    static QString ZCounterField520(const QString& reportName, qint32 area);

protected:
    std::span<const sharp::ReportConstants> FamilyTable() const override; // sharp520::ReportFamily
    QString PollZCounterField() const override;                           // ZCounterField520
};

// The 530's report base: the 520's in every operation; no report of either model derives from it.
class tEcrRptSharp530 : public tEcrRptSharp520
{
    KV_OBJECT(tEcrRptSharp530, tEcrRptSharp520)
};
