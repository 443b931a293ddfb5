#pragma once

#include "models/common/plu_levels.h"
#include "models/common/report_codes.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>

// "PLU" (17, job "20"): the amount and quantity of each PLU and price level that sold
// (sharp::PluLevels). Each row is named from the machine's PLU table: with the level's own name
// when the register's file allocation gives the PLU names more than 16 characters, else the
// first.
class tEcrRptSharp750Plu : public sharp::CodedReport<tEcrRptSharp750>
{
    KV_OBJECT(tEcrRptSharp750Plu, tEcrRptSharp750)
public:
    bool ConsolidatesPluRange() const override { return true; } // the model's PLU range
    bool ScalesQuantities() const override { return true; }     // "Fractional Quantity"
    // The PLU table's program code, the key of its row in the file allocations.
    static constexpr qint64 kPluFileCode = 17;
    // The PLU table names levels 1 to 5.
    static constexpr qint32 kNamedLevels = sharp::PluLevels::kNamedLevels;

    // Option 8 is 1 for both PLU reports.
    tEcrRptSharp750Plu();
    ~tEcrRptSharp750Plu() override;

    QByteArray GetCode3() const override;  // sharp::PluReportCode3
    qint32 GetPrgRecSize() const override; // FieldLen(4) + 24
    const db::TableDef& tableDef() const override;
    // "PLU NUM", "Level", "Description", "Amount" and "Quantity" (thousandths on a register
    // that counts fractions). A level past the PLU table's five names has no name to take:
    // "Description" is stored empty and noted.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    explicit tEcrRptSharp750Plu(const sharp::ReportCodes& codes);
    // The department of the PLU found by the last record's look-up; 0 when it was not found.
    qint64 FoundDepartment() const { return m_levels.Department(); }

private:
    // Whether the file allocation gives the PLU names room for every level's name; read by a
    // cursor of its own, so an open File Allocations grid stays on its row.
    bool LevelNames() const;

    sharp::PluLevels m_levels;
    bool m_levelNames = false; // LevelNames, read at the poll's first record
};

// "PLU By Dept": the PLU report with each PLU's department, printed grouped by department.
class tEcrRptSharp750PluByDept : public tEcrRptSharp750Plu
{
    KV_OBJECT(tEcrRptSharp750PluByDept, tEcrRptSharp750Plu)
public:
    bool ConsolidatesPluRange() const override { return false; } // its consolidation names no items
    tEcrRptSharp750PluByDept();

    const db::TableDef& tableDef() const override;
    // As the PLU report, and "Dept Number": the PLU's department, 0 for a PLU the table lacks.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout (its departments named from the machine's department table), keeping its
    // own title.
    void Present(bool Print, qint32 PollId) override;
};
