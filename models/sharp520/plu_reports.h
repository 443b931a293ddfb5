#pragma once

#include "models/common/plu_report_rules.h"
#include "models/common/plu_stock_step.h"
#include "models/common/program_lookup.h"
#include "models/common/report_fields.h"
#include "models/sharp520/tecr_rpt_sharp520.h"

#include <QStringList>

#include <optional>

// The 520's PLU/UPC and dynamic UPC reports (the 530 lists the same). A record is as long as the
// widths of the poll's header add up to: the 14-digit item code, the name field (field 4) unless
// the layout leaves it out, then the figures. Which layout the register sends depends on its PLU
// file (file 17 of the machine's file allocations, sharp::PluFileLayout) and on the area; the
// request reads the allocation, and the layout goes with the work file. A read whose request
// found no allocation row for file 17 is not decoded by guesswork: its import fails, naming the
// file, and the read is kept in "Failed", to go in once the allocations are saved. The register sends the
// items of each price level in rising code order, level after level (sharp::PriceLevelCount).

namespace sharp520 {

// What the PLU/UPC, PLU/UPC By Dept and dynamic UPC reports share: the request by the PLU
// file's layout (option 8 is 1), the names table read once a poll, the price levels and the
// figures. No class of the object stream: its classes name tEcrRptSharp520 or
// tEcrRptSharp520Plu as their parent.
class PluSalesReport : public tEcrRptSharp520
{
public:
    bool ScalesQuantities() const override { return true; } // "Fractional Quantity"
    ~PluSalesReport() override;

    QByteArray GetCode3() const override;
    QStringList RequestNotes() const override; // sharp::PluFileLayout::Notes
    void UseRequestNotes(const QStringList& lines) override;
    // The printout, made in the guard that shows "Report Undefined!  Call for assistance." when
    // it cannot be made.
    void Present(bool Print, qint32 PollId) override;

    // The layout the last request asked for: several prices an item, a name a price level.
    bool MultiPrice() const { return m_layout.longLayout; }
    bool MultiName() const { return m_layout.namePerLevel; }

protected:
    // Items named from the program `namesClass`; the first record's code is compared with
    // `startCode`.
    PluSalesReport(const char* namesClass, qint64 startCode);

    // At the poll's first record: the quantity scale, the names table, the places of the
    // fields in `Table` and the price levels anew. A read asked for without the PLU file's
    // allocation fails here.
    void StartRecord(db::Table& Table, int RecIndex);
    // "Number": the record's place counted from block 1, as these reports number their rows.
    qint32 NumberOf(int RecIndex) const;
    // The names table's row of an item by "PLU Num" and "Type": "Department", then "Price
    // Name 1" to "Price Name 6"; nullptr for an item it lacks.
    const std::vector<QVariant>* ItemRow(double number, const QString& type) const;
    // The item the record at `Pos` names by its code, with its row of the names table and its
    // price level (a repeated code starts the next level when `repeatCounts`), stored with the
    // record's "Number" as "PLU NUM", "Type" and "Level".
    struct LeveledItem
    {
        sharp::PluRecordItem read;
        qint32 level = 0;
    };
    LeveledItem StoreItem(db::Table& Table, const QByteArray& Buf, int Pos, int RecIndex, bool repeatCounts);
    // "Price Name <level>" of a row; a level without a name field is noted and stored empty.
    static QString PriceName(const std::vector<QVariant>& row, qint32 level);
    // "Amount" and "Quantity" from `at`; "Waste Amt" and "Waste Qty" 18 and 28 characters on
    // when `waste`, the waste quantity in thousandths when `wasteInThousandths`; without them
    // both are 0 when `zeroWithoutWaste`, else left empty.
    void StoreFigures(db::Table& Table, const QByteArray& Buf, int at, bool waste, bool wasteInThousandths,
                      bool zeroWithoutWaste) const;
    // Where the amount of the PLU/UPC layout lies, and whether its waste is read.
    int PluAmountAt(int Pos) const;
    bool PluWasteRead() const;
    // The characters of the code and the names before the figures.
    int FiguresAt(int Pos) const;
    // Option 1: the report is taken from area 2.
    bool IsArea2() const;

    sharp::PriceLevelCount& Levels() { return m_levels; }
    // The fields of the table, in the order of PluSlot (plu_reports.cpp).
    const sharp::ReportFields& Fields() const { return m_fields; }

private:
    mutable sharp::PluFileLayout m_layout;
    sharp::ReportFields m_fields;
    sharp::ProgramRows m_items;
    sharp::PriceLevelCount m_levels;
    qint64 m_startCode;
    bool m_fractional = false;
};

} // namespace sharp520

// "PLU/UPC": amount, quantity and waste of each item and price level, named from the 520's PLU
// table (a name a level when the PLU file holds six).
class tEcrRptSharp520Plu : public sharp520::PluSalesReport
{
    KV_OBJECT(tEcrRptSharp520Plu, tEcrRptSharp520)
public:
    bool ConsolidatesPluRange() const override { return true; } // the model's PLU range
    tEcrRptSharp520Plu();

    const db::TableDef& tableDef() const override;
    std::optional<QStringList> SQLGroupList() const override;     // "Level", "PLU NUM", "Type"
    std::optional<QStringList> SQLFieldsList() const override;    // the group fields, then the sums
    std::optional<QStringList> SQLSumFieldsList() const override; // the four figures
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    tEcrRptSharp520Plu(const char* namesClass, qint64 startCode);
};

// "PLU/UPC By Dept": the PLU/UPC records with each item's department and its name; a repeated
// code keeps its level, and each level is named by its own price name.
class tEcrRptSharp520PluByDept : public sharp520::PluSalesReport
{
    KV_OBJECT(tEcrRptSharp520PluByDept, tEcrRptSharp520)
public:
    tEcrRptSharp520PluByDept();
    ~tEcrRptSharp520PluByDept() override;

    const db::TableDef& tableDef() const override;
    std::optional<QStringList> SQLGroupList() const override;
    std::optional<QStringList> SQLFieldsList() const override;
    std::optional<QStringList> SQLSumFieldsList() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::ProgramRows m_departments; // "Descriptor" by "Dept Num"
};

// "Dynamic UPC": the items the register learned while selling, named from its dynamic UPC table.
// Every code is compared with the start, so only a code of 0 opens the next level. It asks as
// PLU/UPC does and offers no consolidation.
class tEcrRptSharp520DynUpc : public tEcrRptSharp520Plu
{
    KV_OBJECT(tEcrRptSharp520DynUpc, tEcrRptSharp520Plu)
public:
    bool ConsolidatesPluRange() const override { return false; } // its consolidation names no items
    tEcrRptSharp520DynUpc();

    const db::TableDef& tableDef() const override;
    std::optional<QStringList> SQLGroupList() const override;     // none
    std::optional<QStringList> SQLFieldsList() const override;    // none
    std::optional<QStringList> SQLSumFieldsList() const override; // none
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

// "Dynamic UPC By Dept": the dynamic UPC records with each item's department (0 for an item the
// table lacks), numbered from 1.
class tEcrRptSharp520DynUpcByDept : public tEcrRptSharp520
{
    KV_OBJECT(tEcrRptSharp520DynUpcByDept, tEcrRptSharp520)
public:
    bool ScalesQuantities() const override { return true; } // "Fractional Quantity"
    tEcrRptSharp520DynUpcByDept();
    ~tEcrRptSharp520DynUpcByDept() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override; // guarded, as the PLU/UPC report's

private:
    sharp::ProgramRows m_items; // "Department" by "PLU Num"
    sharp::ReportFields m_fields;
    sharp::PriceLevelCount m_levels;
    bool m_fractional = false;
};

// "PLU/UPC Stock": each item's stock and its value at "Price 1" (negative for an item whose sign
// is set), named from the 520's PLU table.
class tEcrRptSharp520PluStck : public sharp::PluStockReport<tEcrRptSharp520>
{
    KV_OBJECT(tEcrRptSharp520PluStck, tEcrRptSharp520)
public:
    bool Consolidates() const override { return false; } // stock levels, not sales
    tEcrRptSharp520PluStck();

    const db::TableDef& tableDef() const override;
};
