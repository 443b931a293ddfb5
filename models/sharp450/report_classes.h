#pragma once

#include "models/common/daily_net_decoder.h"
#include "models/common/dept_sales_decoder.h"
#include "models/common/hourly_decoder.h"
#include "models/common/program_lookup.h"
#include "models/common/report_codes.h"
#include "models/sharp450/tecr_rpt_sharp450.h"

#include <QByteArray>
#include <QString>

// The 450's daily, department, hourly and "Department/Trans Z Out" reports. The financial and
// item reports have files of their own.

// "Daily" (113, job "70", parameter "2100"): the net sales of each day, one record a day,
// numbered across the poll.
class tEcrRptSharp450Daily : public sharp::CodedReport<tEcrRptSharp450>
{
    KV_OBJECT(tEcrRptSharp450Daily, tEcrRptSharp450)
public:
    static constexpr int kRecordChars = sharp::kDailyNetRecordChars;

    tEcrRptSharp450Daily();

    QString GetTableName() const override; // "tEcrRptSharp450Dly"
    const db::TableDef& tableDef() const override;
    std::optional<QStringList> SQLGroupList() const override;     // "Day", "Date"
    std::optional<QStringList> SQLFieldsList() const override;    // "Day", "Date", "Amount", "Quantity"
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
    // "Day" the record's number in the poll, "Date" (a day the calendar lacks is stored empty
    // and noted), "Amount", "Quantity".
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

// "Department" (1, job "10"): each department's descriptor, amount and quantity, the
// quantity in thousandths when the system parameters count fractions.
class tEcrRptSharp450Department : public sharp::DeptSalesReport<sharp::CodedReport<tEcrRptSharp450>>
{
    KV_OBJECT(tEcrRptSharp450Department, tEcrRptSharp450)
public:
    tEcrRptSharp450Department();

    qint32 GetPrgRecSize() const override; // FieldLen(4) + 20
    QString GetTableName() const override; // "tEcrRptSharp450Dpt"
    const db::TableDef& tableDef() const override;
};

// "Department/Trans Z Out" (1, job "00"): resets the department and transaction totals. The
// register's records are not read: a poll keeps its "AllPolls.DB" row and one row of its
// number, however many blocks follow.
class tEcrRptSharp450DepartmentTransZ : public sharp::CodedReport<tEcrRptSharp450>
{
    KV_OBJECT(tEcrRptSharp450DepartmentTransZ, tEcrRptSharp450)
public:
    // The register's reset of its departments and transactions: its polls hold no figures.
    bool Consolidates() const override { return false; }
    bool Previewable() const override { return false; }
    tEcrRptSharp450DepartmentTransZ();

    QString GetTableName() const override; // "tEcrRptSharp450DptZ", the 410's and 420's too
    const db::TableDef& tableDef() const override;
    // Headers are read as headers; data blocks are passed over.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
};

// "Hourly" (97, job "60"): amount and quantity of each half-hour period, the period named on
// the 12- or 24-hour clock as the preset's "Hourly Report Mem Type" says (24 hours on a machine
// without the preset, noted).
class tEcrRptSharp450Hourly : public sharp::CodedReport<tEcrRptSharp450>
{
    KV_OBJECT(tEcrRptSharp450Hourly, tEcrRptSharp450)
public:
    static constexpr int kRecordChars = sharp::HourlyDecoder::kRecordChars;

    tEcrRptSharp450Hourly();
    ~tEcrRptSharp450Hourly() override;

    const db::TableDef& tableDef() const override;
    // "Hour" the period number, "Descriptor" its text (empty and noted outside 1 to 48),
    // "Amount", "Quantity".
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HourlyDecoder m_hourly;
};
