#pragma once

#include "models/common/program_lookup.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>

// "Hourly": the sales amount, item quantity and guest count of each half hour of the day.
class tEcrRptSharp750Hourly : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750Hourly, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = 24;

    QString GetRptName() const override;      // "Hourly"
    qint32 GetRptCode() const override;       // 97
    QByteArray GetRjeCode() const override;   // "60"
    qint32 GetPrgRecSize() const override;    // 24
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750NoArea2"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750Hourly"
    const db::TableDef& tableDef() const override; // sharp::HourlySalesTableDef
    // "Period", "Hour" (the period's start), "Amount", "Quantity", "Guest Count". A period
    // outside 1 to 48 names no time of day: "Hour" is stored empty and noted.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

// "Hourly Group": amount and quantity of each half hour for each PLU hourly group. The
// register sends each group's file with a header of its own whose first-block field is the
// group number; the rows are named from the machine's PLU hourly groups.
class tEcrRptSharp750HourlyGrp : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750HourlyGrp, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = 20;

    tEcrRptSharp750HourlyGrp();
    ~tEcrRptSharp750HourlyGrp() override;

    QString GetRptName() const override;      // "Hourly Group"
    qint32 GetRptCode() const override;       // 98
    QByteArray GetRjeCode() const override;   // "29"
    qint32 GetPrgRecSize() const override;    // 20
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750NoArea2"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750HourlyGrp"
    QString GetTableName() const override;    // "tEcrRptSharp750HrGp"
    const db::TableDef& tableDef() const override;
    // "Group Number" is the latest header's first-block field; "Group Name" the group's text,
    // empty when the hourly-group table has no such group (or the machine no such table).
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // Groups named from the model's own hourly-group program.
    explicit tEcrRptSharp750HourlyGrp(QByteArray groupClass);

private:
    sharp::HeldProgram m_groups;
};
