#pragma once

#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>

#include <optional>

// "Daily Net": the net sales of each day of the period, one record a day.
class tEcrRptSharp750Daily : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750Daily, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = 22;

    QString GetRptName() const override;      // "Daily Net"
    qint32 GetRptCode() const override;       // 113 for the stand-alone register alone, else 121
    QByteArray GetRjeCode() const override;   // "70"
    // The stand-alone parameter when option 7 is odd or 0, else the one of the in-line group.
    QByteArray GetCode3() const override;
    qint32 GetPrgRecSize() const override;    // 22
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750NoArea1NoZero"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750Daily"
    const db::TableDef& tableDef() const override; // sharp::DailySalesTableDef
    // "Date" (month/day/year, 3/7/2005), "Amount", "Quantity". A day the calendar lacks is
    // stored empty and noted.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

// "Department": each department's descriptor, amount and quantity. The descriptor is as wide
// as field 4 of the report's file (its header gives it), so the record size follows the header.
class tEcrRptSharp750Dept : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750Dept, tEcrRptSharp750)
public:
    bool ScalesQuantities() const override { return true; } // "Fractional Quantity"
    QString GetRptName() const override;      // "Department"
    qint32 GetRptCode() const override;       // 1
    QByteArray GetRjeCode() const override;   // "10"
    qint32 GetPrgRecSize() const override;    // FieldLen(4) + 20
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750Dept"
    const db::TableDef& tableDef() const override;
    // Quantities are thousandths on a register that counts fractions (read once per object).
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    std::optional<bool> m_fractional;
};

// "Dept. Markdown": the departments' amounts of each of the eighteen markdown keys (nine
// amount keys, nine percent keys). The register sends each key's file as a header block and a
// data block, so the key is counted from the block number.
class tEcrRptSharp750DeptMrkDwn : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750DeptMrkDwn, tEcrRptSharp750)
public:
    QString GetRptName() const override;      // "Dept. Markdown"
    qint32 GetRptCode() const override;       // 2
    QByteArray GetRjeCode() const override;   // "19"
    qint32 GetPrgRecSize() const override;    // the sum of the header's field widths
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750NoZNoZero"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750DeptMrkDwn"
    QString GetTableName() const override;    // "tEcrRptSharp750DptMdn"
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};
