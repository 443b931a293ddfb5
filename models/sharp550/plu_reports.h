#pragma once

#include "models/common/program_lookup.h"
#include "models/sharp550/tecr_rpt_sharp550.h"

#include <QByteArray>
#include <QString>

// "PLU" (17, job "20"): each PLU's number (4 digits), name (as wide as field 4 of the header)
// and totals: the amount in hundredths and a signed count of 8 digits.
class tEcrRptSharp550PLU : public tEcrRptSharp550
{
    KV_OBJECT(tEcrRptSharp550PLU, tEcrRptSharp550)
public:
    bool ConsolidatesPluRange() const override { return true; } // the model's PLU range
    // Its job asks for the four-digit codes (and so does the PLU By Dept's).
    SharpReportJob JobKind() const override { return SharpReportJob::FourDigitPlu; }
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

// "PLU By Dept": the same records, each filed under the department the machine's PLU table
// gives the PLU (0 for a PLU the table lacks), for the printout to group by.
class tEcrRptSharp550PLUByDept : public tEcrRptSharp550PLU
{
    KV_OBJECT(tEcrRptSharp550PLUByDept, tEcrRptSharp550PLU)
public:
    bool ConsolidatesPluRange() const override { return false; } // its consolidation names no items
    static constexpr const char* kPluPrgClass = "tEcrPrgSharp550PLU";

    tEcrRptSharp550PLUByDept();
    ~tEcrRptSharp550PLUByDept() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout gets the machine's department table to name the groups from.
    void Present(bool Print, qint32 PollId) override;

private:
    sharp::HeldProgram m_plus;
};
