#pragma once

#include "models/common/clock_record_decoder.h"
#include "models/common/program_lookup.h"
#include "models/common/report_codes.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>

// "Employee Sales" (92): each employee's quantity, sales amount and charge amount, named from the
// machine's employee table. The register sends two records an employee; only the second (every
// even record of the poll) is kept.
class tEcrRptSharp750EmplSls : public sharp::CodedReport<tEcrRptSharp750>
{
    KV_OBJECT(tEcrRptSharp750EmplSls, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = 40;

    tEcrRptSharp750EmplSls();
    ~tEcrRptSharp750EmplSls() override;

    QByteArray GetRjeCode() const override; // "58" for a read (X), "59" for a reset (Z)
    const db::TableDef& tableDef() const override;
    // Odd records of the poll give no row.
    bool RecordGivesRow(int RecIndex) const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_employees;
};

// "Employee Time" (93, job "55"): the time clock (sharp::ClockReport). Per employee a first
// record that only opens the employee's entries, its "DataType", "Date" and "Time" left null,
// then its clock-in, clock-out and break entries with the clocked and the edited times, the
// location worked and its job name.
class tEcrRptSharp750EmplTim : public sharp::ClockReport<sharp::CodedReport<tEcrRptSharp750>>
{
    KV_OBJECT(tEcrRptSharp750EmplTim, tEcrRptSharp750)
public:
    bool Consolidates() const override { return false; } // clock events, one by one
    static constexpr int kRecordChars = 38;

    tEcrRptSharp750EmplTim();

    const db::TableDef& tableDef() const override;
    // False: the row of the poll's header block stays, holding the poll's number only, and the
    // first employee's record takes a row of its own.
    bool FirstRecordFillsHeaderRow() const override;
};
