#pragma once

#include "models/common/report_codes.h"
#include "models/sharp3301/tecr_rpt_sharp3301.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The 3301's closed checks, drive-thru and GLU alike: one 484-character record per closed
// check, two a block: its index number, date, time, server, car (or order) code and check
// total. Rows are numbered across the blocks of a poll ("Rec Num") and printed by server, the
// servers named from the 3301's server table.
namespace sharp3301 {

// The closed-check report of one kind: its codes and the field of its check's code ("Car Code"
// or "Order Code"). The report classes keep tEcrRptSharp3301 as their parent in KV_OBJECT: this
// layer is no class of the object stream.
class ClosedCheckReport : public sharp::CodedReport<tEcrRptSharp3301>
{
public:
    static constexpr int kRecordChars = 484;

    ClosedCheckReport(const sharp::ReportCodes& codes, const char* codeField);

    qint32 GetBlkAdnlBytes() const override; // 13
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override;

private:
    const char* m_codeField;
};

} // namespace sharp3301

// "Drive Thru Closed" (148, job "87", printout "TQrEcrRptSharp3301DrvThruClsd"), by car code.
class tEcrRptSharp3301DrvThruClsd : public sharp3301::ClosedCheckReport
{
    KV_OBJECT(tEcrRptSharp3301DrvThruClsd, tEcrRptSharp3301)
public:
    bool Consolidates() const override { return false; } // checks, one by one
    tEcrRptSharp3301DrvThruClsd();

    QString GetTableName() const override; // "tEcrRptSharp3301DrvCld"
    // A consolidation totals the checks by server: the only fields it can group and sum.
    std::optional<QStringList> SQLGroupList() const override;     // "Server"
    std::optional<QStringList> SQLFieldsList() const override;    // "Server", "Amount"
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount"
};

// "Glu Closed" (146, job "82", printout "TQrEcrRptSharp3301GluClsd"): the same record, its code
// an order code.
class tEcrRptSharp3301GluClsd : public sharp3301::ClosedCheckReport
{
    KV_OBJECT(tEcrRptSharp3301GluClsd, tEcrRptSharp3301)
public:
    bool Consolidates() const override { return false; } // checks, one by one
    tEcrRptSharp3301GluClsd();
};
