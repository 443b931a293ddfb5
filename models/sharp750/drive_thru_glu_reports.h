#pragma once

#include "models/common/program_lookup.h"
#include "models/common/report_codes.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>

// The drive-thru and GLU (guest look-up) reports list checks record by record
// (models/common/check_records.h): a header per car or guest check (kind 1: date, time, server),
// its check total (kind 6) and, in the closed drive-thru and both GLU reports, one record per
// item (kind 200). Records are 94 characters, numbered 1, 2, 3 ... across the blocks of a poll
// ("Rec Num"). Each class states its codes in one line of its file (sharp::ReportCodes).

// "Drive Thru" (147, job "85"): the open drive-thru file, one row per record.
class tEcrRptSharp750DrvThru : public sharp::CodedReport<tEcrRptSharp750>
{
    KV_OBJECT(tEcrRptSharp750DrvThru, tEcrRptSharp750)
public:
    bool Consolidates() const override { return false; } // checks, one by one
    static constexpr int kRecordChars = 94;

    tEcrRptSharp750DrvThru();

    const db::TableDef& tableDef() const override;
    // "Car Code" from the record's start; a header's date ("12/24/2003") and time ("9:05") as
    // the register gives them, and its server; a check total's amount and quantity.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout of GetRptFormClass titled with the report's name.
    void Present(bool Print, qint32 PollId) override;

protected:
    explicit tEcrRptSharp750DrvThru(const sharp::ReportCodes& codes);
};

// "Drive Thru Closed" (148, job "87"): the closed checks, their items named from the machine's
// PLU table. The car number and server of a header carry into the check total and items that
// follow it, also into the next block; each import starts without them (car and server 0).
class tEcrRptSharp750DrvThruClsd : public tEcrRptSharp750DrvThru
{
    KV_OBJECT(tEcrRptSharp750DrvThruClsd, tEcrRptSharp750DrvThru)
public:
    tEcrRptSharp750DrvThruClsd();
    ~tEcrRptSharp750DrvThruClsd() override;

    QString GetTableName() const override;                        // "tEcrRptSharp750DrvCld"
    std::optional<QStringList> SQLGroupList() const override;     // "Server", "Data Num", "Rec Num"
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
    // "Server", "Data Num", "Amount", "Quantity", "Rec Num"
    std::optional<QStringList> SQLFieldsList() const override;
    // An item's "Quantity" is rounded to whole units and its "Amount" is the unit price times
    // that quantity; "PLU Desc" is the PLU's first name, "Undefined" when the machine's PLU
    // table lacks it.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_plus;
    qint64 m_car = 0;
    qint64 m_server = 0;
};

// "GLU" (145, job "80"): the open guest checks. Both GLU reports print with the 750's GLU
// printout, which names items and servers from the machine's tables.
class tEcrRptSharp750Glu : public sharp::CodedReport<tEcrRptSharp750>
{
    KV_OBJECT(tEcrRptSharp750Glu, tEcrRptSharp750)
public:
    bool Consolidates() const override { return false; } // checks, one by one
    static constexpr int kRecordChars = 94;

    tEcrRptSharp750Glu();

    const db::TableDef& tableDef() const override;
    // "GLU Code" (GluCodeAt), a header's date in the short date format, its time ("7:05") and
    // server; a check total's and an item's amount and quantity. A date the calendar lacks is
    // stored empty and noted.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The 750 GLU printout, titled with the report's name.
    void Present(bool Print, qint32 PollId) override;

protected:
    explicit tEcrRptSharp750Glu(const sharp::ReportCodes& codes);
    // Where the record holds its GLU number: 0, the closed report 54.
    virtual int GluCodeAt() const;
};

// "Glu Closed" (146, job "82"): the closed guest checks.
class tEcrRptSharp750GluClsd : public tEcrRptSharp750Glu
{
    KV_OBJECT(tEcrRptSharp750GluClsd, tEcrRptSharp750Glu)
public:
    tEcrRptSharp750GluClsd();

protected:
    int GluCodeAt() const override; // 54
};
