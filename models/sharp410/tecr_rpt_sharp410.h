#pragma once

#include "models/common/family_report_base.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <span>

// The base of the 410 and 420 report classes (a 420 report is its 410 twin). Blocks become rows
// and the poll's "AllPolls.DB" row is written as the 750 report base does; what is the family's:
// 1000 characters of records a block, headers of 16 field widths, a lone register ("Stand Alone
// Register"), the Z counter of its own counter fields, and a read that needs the programs the
// link reads before it: a report whose Z counters could not be read is not asked for, so no Z
// report is reset without its counter. The family's classes state their constants in one table
// (sharp410::ReportFamily); this base answers them for the class at hand.
class tEcrRptSharp410 : public sharp::FamilyReportBase<tEcrRptSharp750>
{
    KV_OBJECT(tEcrRptSharp410, tEcrRptSharp750)
public:
    static constexpr const char* kOptionFormClass = "TfmEcrRptOptSharp410";

    QString GetOptFrmClass() const override; // the class's row, else kOptionFormClass
    sharp::FramingPolicy Framing() const override;
    qint32 BlockChars() const override; // 1000
    bool NeedsProgramsReadBefore() const override; // true

    // Which field of "Current Z Counters" a Z poll of a report is numbered from: the report's
    // name and the area option it applies to (-1: either area).
    struct ZCounterRule
    {
        const char* report;
        int area;
        const char* field;
    };
    static std::span<const ZCounterRule> ZCounterRules();
    // The field of the first rule that names `reportName` and `area` (0 area 1, 1 area 2);
    // empty when none does.
    static QString ZCounterField410(const QString& reportName, qint32 area);

protected:
    std::span<const sharp::ReportConstants> FamilyTable() const override; // sharp410::ReportFamily
    QString PollZCounterField() const override; // ZCounterField410
    QString PollRegisterText() const override;  // "Stand Alone Register"

};
