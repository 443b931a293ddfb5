#pragma once

#include "models/common/dept_sales_decoder.h"
#include "models/common/program_lookup.h"
#include "models/common/report_codes.h"
#include "models/common/trans_decoder.h"
#include "models/sharp3300/tecr_rpt_sharp3300.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The 3300's department, drive-thru, employee-sales and transactions reports (the PLU reports
// and the employee-time report have files of their own). The 3301 derives its reports of the
// same names from them, and the 770 lists the department report itself.

// "Department" (1, job "10"): each department's descriptor, amount and quantity. The
// descriptor is as wide as field 4 of the report's own file, so the record size follows the
// header; quantities are thousandths on a register that counts fractions, as the model's own
// system parameters say.
class tEcrRptSharp3300Dept : public sharp::DeptSalesReport<sharp::CodedReport<tEcrRptSharp3300>>
{
    KV_OBJECT(tEcrRptSharp3300Dept, tEcrRptSharp3300)
public:
    tEcrRptSharp3300Dept();

    qint32 GetPrgRecSize() const override; // FieldLen(4) + 20
    const db::TableDef& tableDef() const override;
};

// "Drive Thru" (147, job "85"): the drive-thru file record by record: a car's header (date,
// time, server), its items named from the 3300's PLU table, and its check total.
class tEcrRptSharp3300DrvThru : public sharp::CodedReport<tEcrRptSharp3300>
{
    KV_OBJECT(tEcrRptSharp3300DrvThru, tEcrRptSharp3300)
public:
    bool Consolidates() const override { return false; } // checks, one by one
    static constexpr int kRecordChars = 94;

    tEcrRptSharp3300DrvThru();
    ~tEcrRptSharp3300DrvThru() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout titled with the report's name ("Report Undefined!  Call for assistance."
    // when it cannot be made).
    void Present(bool Print, qint32 PollId) override;

protected:
    // Items named from the first of `pluClasses` the machine has.
    explicit tEcrRptSharp3300DrvThru(std::vector<QByteArray> pluClasses);

private:
    sharp::HeldProgram m_plus;
};

// "Employee Sales" (92): each employee's quantity and amount. The register sends two records an
// employee; only the second (every even record of the poll) is kept. The names come from the
// 3300's employee table when the poll prints.
class tEcrRptSharp3300EmplSls : public sharp::CodedReport<tEcrRptSharp3300>
{
    KV_OBJECT(tEcrRptSharp3300EmplSls, tEcrRptSharp3300)
public:
    static constexpr int kRecordChars = 40;

    tEcrRptSharp3300EmplSls();

    const db::TableDef& tableDef() const override;
    // Odd records of the poll give no row.
    bool RecordGivesRow(int RecIndex) const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout titled with the report's name, its names from the employee table.
    void Present(bool Print, qint32 PollId) override;

protected:
    // The employee program that names the printout's rows: "tEcrPrgSharp3300Employee".
    virtual QByteArray EmployeePrgClass() const;
};

// "Transactions" (49, job "30"): the 3300's financial report (sharp::TransReport) with six
// quantity digits, the poll opened by the 750's three grand-total rows (chosen by the 3300's
// "InLine System").
class tEcrRptSharp3300Trans : public sharp::TransReport<sharp::CodedReport<tEcrRptSharp3300>>
{
    KV_OBJECT(tEcrRptSharp3300Trans, tEcrRptSharp3300)
public:
    tEcrRptSharp3300Trans();

protected:
    // The programs a model names its functions and chooses its grand totals with.
    explicit tEcrRptSharp3300Trans(const sharp::TransSpec& spec);
};
