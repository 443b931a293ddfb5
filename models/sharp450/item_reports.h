#pragma once

#include "models/common/program_lookup.h"
#include "models/sharp450/tecr_rpt_sharp450.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The 450's item reports: sales by PLU (report 17) and by UPC/EAN code (report 49), plain or
// with each item's department from the machine's tables. Records are as long as the widths the
// report's header states: the item text (field 4) and, for the UPC/EAN reports, the amount and
// quantity fields 8 and 9 besides the fixed characters.

// "PLU": amount and quantity of each PLU.
class tEcrRptSharp450PLU : public tEcrRptSharp450
{
    KV_OBJECT(tEcrRptSharp450PLU, tEcrRptSharp450)
public:
    bool ConsolidatesPluRange() const override { return true; } // the model's PLU range
    bool ScalesQuantities() const override { return true; }     // "Fractional Quantity"
    tEcrRptSharp450PLU();
    ~tEcrRptSharp450PLU() override;

    qint32 GetRptCode() const override;      // 17
    QString GetRptName() const override;     // "PLU"
    QByteArray GetRjeCode() const override;  // "20"
    QString GetRptFormClass() const override;
    qint32 GetPrgRecSize() const override;   // field 4 + 24
    const db::TableDef& tableDef() const override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // The department of the PLU the last record named; 0 when the PLU table lacks it.
    qint64 FoundDepartment() const { return m_department; }
    // Whether "PLU By Dept" looks the department up.
    virtual bool NamesDepartment() const;

private:
    bool m_fractional = false; // read once a poll
    sharp::HeldProgram m_plus;
    qint64 m_department = 0;
};

// "PLU By Dept": the PLU report with each PLU's department.
class tEcrRptSharp450PLUByDept : public tEcrRptSharp450PLU
{
    KV_OBJECT(tEcrRptSharp450PLUByDept, tEcrRptSharp450PLU)
public:
    bool ConsolidatesPluRange() const override { return false; } // its consolidation names no items
    QString GetRptName() const override;                         // "PLU By Dept"
    QString GetRptFormClass() const override;
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    bool NamesDepartment() const override; // true
};

// "UPCEAN": amount and quantity of each code. Where the register's UPC/EAN file holds three
// prices ("Field 03" of file 49 is 4 bytes or more) the request asks for levels ("0100"): the
// register then sends the codes once per price level, each pass in rising order, without
// their texts; a code that does not rise starts the next level, up to 3, and the descriptor comes
// from the UPC/EAN table ("Undefined" without a row). A further pass is noted and left out.
//
// Whether the request asked for levels is one of its notes (RequestNotes), kept with a report
// that failed to import; the decoder reads it from the import, so a report imported again
// from "Failed" is read as it was asked for, whatever the allocations say by then.
class tEcrRptSharp450UPCEAN : public tEcrRptSharp450
{
    KV_OBJECT(tEcrRptSharp450UPCEAN, tEcrRptSharp450)
public:
    bool ScalesQuantities() const override { return true; } // "Fractional Quantity"
    static constexpr int kTopLevel = 3;
    static constexpr const char* kLevelRequest = "0100";

    tEcrRptSharp450UPCEAN();
    ~tEcrRptSharp450UPCEAN() override;

    qint32 GetRptCode() const override;      // 49
    QString GetRptName() const override;     // "UPCEAN"
    QByteArray GetRjeCode() const override;  // "09"
    QString GetRptFormClass() const override;
    // "0100" when the machine's allocation of file 49 gives the prices 4 bytes or more, else
    // empty (also without an allocation row, which the import then notes).
    QByteArray GetCode3() const override;
    // "Level Mode" (1 or 0), "UPC/EAN Allocation" (1, or 0 without a row) and "Code3".
    QStringList RequestNotes() const override;
    qint32 GetPrgRecSize() const override; // field 4 + 14 + field 8 + field 9
    const db::TableDef& tableDef() const override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    bool RecordGivesRow(int RecIndex) const override; // levels 1 to 3 only
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // The department of the code the last record named; 0 when the UPC/EAN table lacks it.
    qint64 FoundDepartment() const { return m_department; }
    // Whether "UPC By Department" looks the department up.
    virtual bool NamesDepartment() const;

private:
    // The level of every record of a data block, in order.
    void planLevels(const QByteArray& Buf);

    mutable bool m_requestLevels = false;
    mutable bool m_allocationFound = false;
    // Of the poll in hand.
    bool m_levelMode = false;
    bool m_fractional = false;
    int m_level = 1;
    qint64 m_lastCode = 0;
    std::vector<int> m_blockLevels;
    sharp::HeldProgram m_upcs;
    qint64 m_department = 0;
};

// "UPC By Department": the UPC/EAN report with each code's department.
class tEcrRptSharp450UPCByDept : public tEcrRptSharp450UPCEAN
{
    KV_OBJECT(tEcrRptSharp450UPCByDept, tEcrRptSharp450UPCEAN)
public:
    QString GetRptName() const override; // "UPC By Department"
    QString GetRptFormClass() const override;
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    std::optional<QStringList> SQLGroupList() const override;
    std::optional<QStringList> SQLFieldsList() const override;
    std::optional<QStringList> SQLSumFieldsList() const override;

protected:
    bool NamesDepartment() const override; // true
};
