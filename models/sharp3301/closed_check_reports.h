#pragma once

#include "models/sharp3301/tecr_rpt_sharp3301.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The 3301's closed checks, drive-thru and GLU alike: one 484-character record per closed
// check, two a block: its index number, date, time, server, car (or order) code and check
// total. Rows are numbered across the blocks of a poll ("Rec Num") and printed by server.

// "Drive Thru Closed".
class tEcrRptSharp3301DrvThruClsd : public tEcrRptSharp3301
{
    KV_OBJECT(tEcrRptSharp3301DrvThruClsd, tEcrRptSharp3301)
public:
    static constexpr int kRecordChars = 484;

    QString GetRptName() const override;      // "Drive Thru Closed"
    qint32 GetRptCode() const override;       // 148
    QByteArray GetRjeCode() const override;   // "87"
    QByteArray GetCode3() const override;     // "800000000000"
    qint32 GetPrgRecSize() const override;    // 484
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp3301NoArea2NoZero"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp3301DrvThruClsd"
    QString GetTableName() const override;    // "tEcrRptSharp3301DrvCld"
    qint32 GetBlkAdnlBytes() const override;  // 13
    const db::TableDef& tableDef() const override;
    // A consolidation totals the checks by server: the only fields it can group and sum.
    std::optional<QStringList> SQLGroupList() const override;     // "Server"
    std::optional<QStringList> SQLFieldsList() const override;    // "Server", "Amount"
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount"
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout titled with the report's name, its servers named from the 3301's server table.
    void Present(bool Print, qint32 PollId) override;
};

// "Glu Closed": the same record, its code an order code.
class tEcrRptSharp3301GluClsd : public tEcrRptSharp3301
{
    KV_OBJECT(tEcrRptSharp3301GluClsd, tEcrRptSharp3301)
public:
    QString GetRptName() const override;      // "Glu Closed"
    qint32 GetRptCode() const override;       // 146
    QByteArray GetRjeCode() const override;   // "82"
    QByteArray GetCode3() const override;     // "800000000000"
    qint32 GetPrgRecSize() const override;    // 484
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp3301NoArea2NoZero"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp3301GluClsd"
    qint32 GetBlkAdnlBytes() const override;  // 13
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override;
};
