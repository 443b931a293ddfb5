#pragma once

#include "models/common/program_lookup.h"
#include "models/sharp770/tecr_rpt_sharp770.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The 770's PLU reports (report code 17). The register sends the PLUs of price level 1 in rising
// order, then those of level 2, and so on: a PLU number that does not rise opens the next level,
// up to 5. How the register lays out a sales record depends on its PLU file, which the request
// learns from the machine's file allocations; each record is as long as the widths of the
// report's own header add up to, and a layout that would read past its record fails the import
// (a shorter record would be read from its neighbour's characters).

// "PLU": amount, quantity, combo amount and quantity and waste of each PLU and price level, named
// from the 770's PLU table.
class tEcrRptSharp770Plu : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770Plu, tEcrRptSharp770)
public:
    bool ConsolidatesPluRange() const override { return true; } // the model's PLU range
    bool ScalesQuantities() const override { return true; }     // "Fractional Quantity"
    static constexpr qint32 kTopLevel = 5;

    // Option 8 is 1 for both PLU sales reports.
    tEcrRptSharp770Plu();
    ~tEcrRptSharp770Plu() override;

    // Reads the allocation of the register's PLU file (file 17) from the machine's file
    // allocations: a PLU field of 4 bytes or more asks for the long-PLU-field layout
    // ("010001000100"), else nothing; a names field wider than 16 bytes holds a name per price
    // level. Without an allocation row for file 17 both are clear, and the import says so.
    QByteArray GetCode3() const override;
    // The layout flags and the request text the last request set: "Long PLU Field", "Several
    // Price Names" (1 or 0) and "Code3".
    QStringList RequestNotes() const override;
    void UseRequestNotes(const QStringList& lines) override;
    qint32 GetPrgRecSize() const override; // the sum of the header's 48 widths
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    // The layout flags the last request set.
    bool LongPluField() const { return m_longPluField; }
    bool SeveralPriceNames() const { return m_severalPriceNames; }

protected:
    // The department of the PLU the last record named; 0 when the PLU table lacks it.
    qint64 FoundDepartment() const { return m_department; }

private:
    mutable bool m_longPluField = false;
    mutable bool m_severalPriceNames = false;
    mutable bool m_allocationMissing = false;
    sharp::HeldProgram m_plus;
    qint64 m_lastPlu = 0;
    qint32 m_level = 0;
    std::optional<bool> m_fractional; // read once a poll
    qint64 m_department = 0;
};

// "PLU By Dept": the PLU report with each PLU's department, printed grouped by department with
// the names of the 3300 department table.
class tEcrRptSharp770PluByDept : public tEcrRptSharp770Plu
{
    KV_OBJECT(tEcrRptSharp770PluByDept, tEcrRptSharp770Plu)
public:
    bool ConsolidatesPluRange() const override { return false; } // its consolidation names no items
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override;
};

// "PLU Stock": each PLU's name, stock and minimum stock, in thousandths.
class tEcrRptSharp770PluStck : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770PluStck, tEcrRptSharp770)
public:
    bool Consolidates() const override { return false; } // stock levels, not sales
    qint32 GetPrgRecSize() const override;    // the sum of the header's 48 widths
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};
