#pragma once

#include "models/sharp3300/plu_reports.h"
#include "models/sharp3300/report_classes.h"
#include "models/sharp750/daily_dept_reports.h"
#include "models/sharp750/drive_thru_glu_reports.h"
#include "models/sharp750/hourly_reports.h"
#include "models/common/program_lookup.h"
#include "models/sharp750/server_report.h"
#include "models/sharp750/stock_reports.h"
#include "models/sharp750/tlog_report.h"

#include <QByteArray>
#include <QString>

// The 3301's reports that are a 3300 or a 750 report reading the 3301's tables (the closed-check
// and employee-time reports, on the 3301's own base, have files of their own). Each keeps its
// parent's record, decoder and printout unless stated, names its own option form, and keeps its
// rows in a table named after its class unless it names another.

// "Daily Net": the 750's, in a table of its own.
class tEcrRptSharp3301Daily : public tEcrRptSharp750Daily
{
    KV_OBJECT(tEcrRptSharp3301Daily, tEcrRptSharp750Daily)
public:
    QString GetOptFrmClass() const override; // "TfrmEcrRptOptSharp3301NoArea1NoZero"
};

// "Department": the 3300's; quantities follow the 3301's "Fractional Quantity".
class tEcrRptSharp3301Dept : public tEcrRptSharp3300Dept
{
    KV_OBJECT(tEcrRptSharp3301Dept, tEcrRptSharp3300Dept)
public:
    QString GetOptFrmClass() const override; // "TfmEcrRptOptSharp3301"
};

// "Dept. Markdown": the 750's, each markdown key named by its function text in the 3301's
// function-text table (record k + 8 for amount-off key k, k - 10 for percent-off key k), or
// "Item (-) n" / "Item % n" where the text is missing or empty.
class tEcrRptSharp3301DeptMrkDwn : public tEcrRptSharp750DeptMrkDwn
{
    KV_OBJECT(tEcrRptSharp3301DeptMrkDwn, tEcrRptSharp750DeptMrkDwn)
public:
    tEcrRptSharp3301DeptMrkDwn();
    ~tEcrRptSharp3301DeptMrkDwn() override;

    QString GetOptFrmClass() const override; // "TfrmEcrRptOptSharp3301NoZNoZero"
    QString GetTableName() const override;   // "tEcrRptSharp3301DeptMrkdwn"
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    // The function-text record that names markdown key `markdownId` (1 to 18); -1 for another.
    static qint64 FunctionTextRecord(qint64 markdownId);

private:
    sharp::HeldProgram m_functionText;
};

// "Drive Thru": the 3300's, its items named from the machine's own 3301 PLU program (RBE1E's or
// RBE2E's).
class tEcrRptSharp3301DrvThru : public tEcrRptSharp3300DrvThru
{
    KV_OBJECT(tEcrRptSharp3301DrvThru, tEcrRptSharp3300DrvThru)
public:
    tEcrRptSharp3301DrvThru();

    QString GetOptFrmClass() const override; // "TfmEcrRptOptSharp3301DrvThru"
};

// "Employee Sales": the 3300's, in a table of its own, printed with the 3301's employee names.
class tEcrRptSharp3301EmplSls : public tEcrRptSharp3300EmplSls
{
    KV_OBJECT(tEcrRptSharp3301EmplSls, tEcrRptSharp3300EmplSls)
public:
    QString GetOptFrmClass() const override; // "TfmEcrRptOptSharp3301EmpSales"

protected:
    QByteArray EmployeePrgClass() const override; // "tEcrPrgSharp3301Employee"
};

// "GLU": the 750's, always printed with the 750's GLU printout, its items named from the
// machine's own 3301 PLU program and its servers from the 3301's server table.
class tEcrRptSharp3301Glu : public tEcrRptSharp750Glu
{
    KV_OBJECT(tEcrRptSharp3301Glu, tEcrRptSharp750Glu)
public:
    QString GetOptFrmClass() const override; // "TfrmEcrRptOptSharp3301NoArea2NoZero"
    void Present(bool Print, qint32 PollId) override;
};

// "Hourly": the 750's table; each period's clock time follows the 3301's preset: its
// "Hourly Report Start Time" (hours and minutes, 1030 is 10:30) and "Hourly Rept Memory Type"
// (1: 15 minutes, 2: 60 minutes, else 30 minutes).
class tEcrRptSharp3301Hourly : public tEcrRptSharp750Hourly
{
    KV_OBJECT(tEcrRptSharp3301Hourly, tEcrRptSharp750Hourly)
public:
    tEcrRptSharp3301Hourly();
    ~tEcrRptSharp3301Hourly() override;

    QString GetOptFrmClass() const override; // "TfrmEcrRptOptSharp3301NoArea2"
    // As the 750's, "Hour" from the preset (an empty preset: periods of 30 minutes from
    // midnight). A period below 1 or a start time that is no time of day stores "Hour" empty,
    // noted; a period past midnight wraps into the day.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    // The start of `period` for a preset start time (HHMM) and memory type; none for a period
    // below 1 or a start time that is no time of day.
    static std::optional<QTime> PeriodStart(qint64 period, qint64 startTime, qint64 memoryType);

private:
    sharp::HeldProgram m_preset;
};

// "Hourly Group": the 750's, named from the 3301's PLU hourly groups.
class tEcrRptSharp3301HourlyGrp : public tEcrRptSharp750HourlyGrp
{
    KV_OBJECT(tEcrRptSharp3301HourlyGrp, tEcrRptSharp750HourlyGrp)
public:
    tEcrRptSharp3301HourlyGrp();

    QString GetOptFrmClass() const override; // "TfrmEcrRptOptSharp3301NoArea2"
    QString GetTableName() const override;   // "tEcrRptSharp3301HrGp"
};

// "Ingredient Stock": the 750's, in the 750's table (polls told apart by "Poll Id").
class tEcrRptSharp3301IngrdntStck : public tEcrRptSharp750IngrdntStck
{
    KV_OBJECT(tEcrRptSharp3301IngrdntStck, tEcrRptSharp750IngrdntStck)
public:
    QString GetOptFrmClass() const override; // "TfrmEcrRptOptSharp3301NoArea2NoZNoZero"
};

// "PLU" (RBE1E): the 3300's, named from "tEcrPrgSharp3301PLU", quantities by the 3301's
// "Fractional Quantity".
class tEcrRptSharp3301Plu : public tEcrRptSharp3300Plu
{
    KV_OBJECT(tEcrRptSharp3301Plu, tEcrRptSharp3300Plu)
public:
    tEcrRptSharp3301Plu();

    QString GetOptFrmClass() const override; // "TfmEcrRptOptSharp3301"

protected:
    explicit tEcrRptSharp3301Plu(QByteArray pluClass);
};

// "PLU" (RBE2E): named from "tEcrPrgSharp3301PLU2E".
class tEcrRptSharp3301Plu2E : public tEcrRptSharp3301Plu
{
    KV_OBJECT(tEcrRptSharp3301Plu2E, tEcrRptSharp3301Plu)
public:
    tEcrRptSharp3301Plu2E();
};

// "PLU By Dept" (RBE1E).
class tEcrRptSharp3301PluByDept : public tEcrRptSharp3300PluByDept
{
    KV_OBJECT(tEcrRptSharp3301PluByDept, tEcrRptSharp3300PluByDept)
public:
    tEcrRptSharp3301PluByDept();

    QString GetOptFrmClass() const override; // "TfmEcrRptOptSharp3301"

protected:
    explicit tEcrRptSharp3301PluByDept(QByteArray pluClass);
};

// "PLU By Dept" (RBE2E).
class tEcrRptSharp3301PluByDept2E : public tEcrRptSharp3301PluByDept
{
    KV_OBJECT(tEcrRptSharp3301PluByDept2E, tEcrRptSharp3301PluByDept)
public:
    tEcrRptSharp3301PluByDept2E();
};

// "PLU Stock": the 3300's, asked for with its own job code.
class tEcrRptSharp3301PluStck : public tEcrRptSharp3300PluStck
{
    KV_OBJECT(tEcrRptSharp3301PluStck, tEcrRptSharp3300PluStck)
public:
    QByteArray GetRjeCode() const override;  // "24"
    QString GetOptFrmClass() const override; // "TfrmEcrRptOptSharp3301NoArea2NoZNoZero"
};

// "Server": the 750's, named from the 3301's function texts and server table.
class tEcrRptSharp3301Srvr : public tEcrRptSharp750Srvr
{
    KV_OBJECT(tEcrRptSharp3301Srvr, tEcrRptSharp750Srvr)
public:
    tEcrRptSharp3301Srvr();

    QString GetOptFrmClass() const override; // "TfmEcrRptOptSharp3301Srvr"
};

// "T-LOG": the 750's, which reads the 3301's tables on a 3301; an RBE2E names its PLU lines
// from its PLU2E program.
class tEcrRptSharp3301TLog : public tEcrRptSharp750TLog
{
    KV_OBJECT(tEcrRptSharp3301TLog, tEcrRptSharp750TLog)
public:
    QString GetOptFrmClass() const override; // "TfrmEcrRptOptSharp3301TLog"

protected:
    QByteArray NamingPluClass() const override; // the machine's PLU program (sharp3301::PluClassOf)
};

// "Transactions": the 3300's, named from the 3301's function texts; its grand-total rows come
// from the 3301's grand totals, chosen by the 3301's "InLine System".
class tEcrRptSharp3301Trans : public tEcrRptSharp3300Trans
{
    KV_OBJECT(tEcrRptSharp3301Trans, tEcrRptSharp3300Trans)
public:
    tEcrRptSharp3301Trans();

    QString GetOptFrmClass() const override; // "TfmEcrRptOptSharp3301"
};
