#pragma once

#include "models/common/family_report_base.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <functional>

class TQrEcrRpt;

// The base of the 550 report classes. Blocks become rows and the poll's "AllPolls.DB" row is
// written as the 750 report base does (the registers option 7 selects, a consolidated poll whose
// name holds "Transaction" marked -13 in "Misc Info 2" until its grand totals come); what is the
// 550's: headers of 16 field widths, 242 characters of records a block, a header block that adds
// no report row (a poll without records leaves none), and the Z counter of the 550's "Current Z
// Counter" fields. The 550's report classes state their constants in one table
// (sharp550::ReportFamily); this base answers them for the class at hand, and a class outside
// the table answers as the 750 base does.
class tEcrRptSharp550 : public sharp::FamilyReportBase<tEcrRptSharp750>
{
    KV_OBJECT(tEcrRptSharp550, tEcrRptSharp750)
public:
    static constexpr const char* kOptionForm550Class = "TfmEcrRptOptSharp550";

    QString GetOptFrmClass() const override; // kOptionForm550Class outside the table

    sharp::FramingPolicy Framing() const override;
    qint32 BlockChars() const override; // 242
    // Block 1: the header and the poll's row in the index; the records of later blocks as every
    // Sharp report stores them.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;

    // The field of the "Current Z Counter" table a Z poll of `reportName` and `area` (0 area 1,
    // 1 area 2) is numbered from; empty when the report has none.
    static QString ZCounterField550(const QString& reportName, qint32 area);

protected:
    std::span<const sharp::ReportConstants> FamilyTable() const override; // sharp550::ReportFamily
    // Presents the poll through the report's printout, which `hand` gives the open table of the
    // machine's program `programClass` (nullptr when the machine has none) first; the table is
    // closed again after, however the presentation ends.
    void PresentWithProgram(bool Print, qint32 PollId, const char* programClass,
                            const std::function<void(TQrEcrRpt&, db::Table*)>& hand);
    QString PollZCounterField() const override; // ZCounterField550
};
