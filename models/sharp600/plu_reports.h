#pragma once

#include "models/common/plu_report_rules.h"
#include "models/common/plu_stock_step.h"
#include "models/common/program_lookup.h"
#include "models/common/report_fields.h"
#include "models/sharp600/tecr_rpt_sharp600.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The 600's PLU/UPC and dynamic UPC reports. A sales record is as long as the widths of the
// report's own header add up to: the 14-digit item code, the name field (field 4) unless the
// layout leaves it out, then the figures. Which layout the register sends depends on its PLU file
// (file 17 of the machine's file allocations: a PLU field, "Field 03", wider than 3 bytes asks for
// the long layout; a names field, "Field 04", wider than 16 bytes holds a name per price level)
// and on the area; the request chooses its parameter string from them, and the layout flags it
// set go with the work file (RequestNotes), so a read imported later is decoded as it was asked
// for. The register sends the items of each price level in rising code order, level after level:
// a code that falls (in "PLU/UPC" also one that repeats) starts the next level.

// "PLU/UPC": amount, quantity, combo and waste of each PLU and price level, named from the 600's
// PLU table. Asked for as the stand-alone register's, whatever registers are chosen.
class tEcrRptSharp600Plu : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600Plu, tEcrRptSharp600)
public:
    bool ConsolidatesPluRange() const override { return true; } // the model's PLU range
    // Its job names the long codes (and so does the PLU By Dept's).
    SharpReportJob JobKind() const override { return SharpReportJob::LongCodePlu; }
    bool AlwaysStandAlone() const override { return true; }
    bool ScalesQuantities() const override { return true; } // "Fractional Quantity"
    // Option 8 is 1 for the PLU and dynamic UPC reports.
    tEcrRptSharp600Plu();
    ~tEcrRptSharp600Plu() override;

    // By the area (option 1) and the PLU file's allocation; sets the layout flags. Without an
    // allocation row for file 17 both flags are off and the import says so.
    QByteArray GetCode3() const override;
    // "Long Layout", "Name Per Level", "PLU File Allocated" (1 or 0) and "Code3".
    QStringList RequestNotes() const override;
    void UseRequestNotes(const QStringList& lines) override;
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    bool LongLayout() const { return m_layout.longLayout; }
    bool NamePerLevel() const { return m_layout.namePerLevel; }

protected:
    // The running price level: reset at the report's first record (`first`) to level 1 after a
    // previous code of `startCode`; a code below the previous one (or equal to it when
    // `repeatCounts`) opens the next level.
    qint32 LevelOf(qint64 code, bool first, double startCode, bool repeatCounts);
    // "Number": the record's place counted from block 1, as these reports number their rows.
    qint32 NumberOf(int RecIndex) const;
    // Reads the PLU and price level's figures into the pending row: the layout by the flags and
    // the area; quantities in thousandths on a register that counts fractions.
    void StoreSalesFigures(db::Table& Table, const QByteArray& Buf, int Pos);
    // At the report's first record: the look-ups, the quantity scale, the table's fields and the
    // note of a read without the PLU file's allocation. True at the report's first record.
    bool StartRecord(db::Table& Table, int RecIndex);
    // The 600's PLU table as read at the report's first record, by item number and Type:
    // "Department", then "Price Name 1" to "Price Name 6".
    const sharp::ProgramRows& Plus() const { return m_plus; }
    bool Fractional() const { return m_fractional.value_or(false); }
    // The PLU/UPC tables' fields a record writes, found once for each table.
    const sharp::ReportFields& Fields() const { return m_fields; }

private:
    mutable sharp::PluFileLayout m_layout;
    sharp::ProgramRows m_plus;
    sharp::PriceLevelCount m_levels;
    sharp::ReportFields m_fields;
    std::optional<bool> m_fractional;
};

// "PLU/UPC By Dept": the PLU/UPC report with each PLU's department; a repeated code keeps its
// level, and every price level is named by its own price name.
class tEcrRptSharp600PluByDept : public tEcrRptSharp600Plu
{
    KV_OBJECT(tEcrRptSharp600PluByDept, tEcrRptSharp600Plu)
public:
    bool ConsolidatesPluRange() const override { return false; } // its consolidation names no items
    bool AlwaysStandAlone() const override { return false; }     // the registers chosen
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // Its printout, made in the guard that shows "Report Undefined!  Call for assistance." when
    // it cannot be made.
    void Present(bool Print, qint32 PollId) override;
};

// "PLU/UPC Stock": each item's name, stock, its value at "Price 1" and the minimum stock.
class tEcrRptSharp600PluStck : public sharp::PluStockReport<tEcrRptSharp600>
{
    KV_OBJECT(tEcrRptSharp600PluStck, tEcrRptSharp600)
public:
    bool Consolidates() const override { return false; } // stock levels, not sales
    tEcrRptSharp600PluStck();

    const db::TableDef& tableDef() const override;
};

// "Dynamic UPC": the items the register learned while selling, with their waste, refund and
// coupon figures where the header gives those fields a width. Its request is the PLU/UPC
// report's; it offers no consolidation lists.
class tEcrRptSharp600DynUpc : public tEcrRptSharp600Plu
{
    KV_OBJECT(tEcrRptSharp600DynUpc, tEcrRptSharp600Plu)
public:
    bool ConsolidatesPluRange() const override { return false; } // its consolidation names no items
    bool AlwaysStandAlone() const override { return false; }     // the registers chosen
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override; // guarded, as the PLU/UPC By Dept report's
};

// "Dynamic UPC By Dept": the same records with each item's department from the machine's
// dynamic UPC table (0 for an item it does not hold), numbered from 1.
class tEcrRptSharp600DynUpcByDept : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600DynUpcByDept, tEcrRptSharp600)
public:
    bool ScalesQuantities() const override { return true; } // "Fractional Quantity"
    tEcrRptSharp600DynUpcByDept();
    ~tEcrRptSharp600DynUpcByDept() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override; // guarded, as the PLU/UPC By Dept report's

private:
    // Each item's "Department".
    sharp::ProgramRows m_dynUpcs;
    qint64 m_lastCode = 0;
    qint32 m_level = 1;
    std::optional<bool> m_fractional;
};

namespace sharp600 {

// The dynamic UPC figures of one record into the pending row: amount and quantity from `amountAt`
// (the quantity in thousandths when `fractional`), then the waste, refund and coupon pairs at 18
// and 28, 36 and 48, 56 and 64 from `pairsAt`, each only where the header gives its field (40, 56,
// 72) a width, else 0. The positions are the register's as the report has always read them: in
// the layout without names the first pairs overlap the amount, and the coupon amount's last two
// characters are the coupon quantity's first.
void StoreDynUpcFigures(const tEcrRptSharp600& report, db::Table& Table, const QByteArray& Buf, int amountAt,
                        int pairsAt, bool fractional);

} // namespace sharp600
