#pragma once

#include "models/common/plu_levels.h"
#include "models/common/program_lookup.h"
#include "models/common/report_codes.h"
#include "models/sharp3300/tecr_rpt_sharp3300.h"

#include <QByteArray>
#include <QString>

// The 3300's PLU sales reports and its PLU stock report. The sales reports' price levels are
// told apart as sharp::PluLevels does; each row is named from the 3300's PLU table by its
// level's name.
// The 3301 derives its PLU reports from these.

// "PLU" (17, job "20"): amount and quantity of each PLU and price level. The record carries
// every field of the report's file; amounts and quantities only when the file allocates one of
// fields 8 to 13.
class tEcrRptSharp3300Plu : public sharp::CodedReport<tEcrRptSharp3300>
{
    KV_OBJECT(tEcrRptSharp3300Plu, tEcrRptSharp3300)
public:
    bool ConsolidatesPluRange() const override { return true; } // the model's PLU range
    bool ScalesQuantities() const override { return true; }     // "Fractional Quantity"
    // The PLU table names levels 1 to 5.
    static constexpr qint32 kNamedLevels = sharp::PluLevels::kNamedLevels;

    // Option 8 is 0 for both PLU sales reports.
    tEcrRptSharp3300Plu();
    ~tEcrRptSharp3300Plu() override;

    QByteArray GetCode3() const override;  // sharp::PluReportCode3
    qint32 GetPrgRecSize() const override; // the sum of the header's 48 widths
    const db::TableDef& tableDef() const override;
    // The 3300 base's, the first-record flag set once the poll's header block is read.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    // "PLU NUM", "Level", "Description" and, when the file has them, "Amount" and "Quantity"
    // (thousandths on a register that counts fractions). A level past the PLU table's five
    // names has no name to take: "Description" is stored empty and noted.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // Rows named from the PLU program of class `pluClass`.
    explicit tEcrRptSharp3300Plu(QByteArray pluClass, const sharp::ReportCodes& codes);
    explicit tEcrRptSharp3300Plu(QByteArray pluClass);
    // The department of the PLU the last record named; 0 when the PLU table lacks it.
    qint64 FoundDepartment() const { return m_levels.Department(); }

private:
    // Whether the header allocates any of the amount and quantity fields (8 to 13).
    bool HasValues() const;

    sharp::PluLevels m_levels;
    bool m_fractional = false;
};

// "PLU By Dept" (Ver.2.A): the PLU report with each PLU's department, printed grouped by it.
class tEcrRptSharp3300PluByDept : public tEcrRptSharp3300Plu
{
    KV_OBJECT(tEcrRptSharp3300PluByDept, tEcrRptSharp3300Plu)
public:
    bool ConsolidatesPluRange() const override { return false; } // its consolidation names no items
    tEcrRptSharp3300PluByDept();

    const db::TableDef& tableDef() const override;
    // As the PLU report, and "Department": the PLU's department, 0 for a PLU the table lacks.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    explicit tEcrRptSharp3300PluByDept(QByteArray pluClass);
};

// "PLU Stock" (17): each PLU's first name, stock and minimum stock. Field 4 of the file holds
// the PLU's five names; the first fifth of it is the name.
class tEcrRptSharp3300PluStck : public sharp::CodedReport<tEcrRptSharp3300>
{
    KV_OBJECT(tEcrRptSharp3300PluStck, tEcrRptSharp3300)
public:
    bool Consolidates() const override { return false; } // stock levels, not sales
    tEcrRptSharp3300PluStck();

    qint32 GetPrgRecSize() const override; // FieldLen(0) + FieldLen(4) + FieldLen(6)
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};
