#pragma once

#include "models/common/dept_sales_decoder.h"
#include "models/common/hourly_decoder.h"
#include "models/common/item_number.h"
#include "models/common/pblu_decoder.h"
#include "models/common/program_lookup.h"
#include "models/sharp410/tecr_rpt_sharp410.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The 410's cashier, daily net and department reports, each 410 class with its 420 twin; their
// codes, tables and forms stand in sharp410::ReportFamily.

// "Cashier": labelled totals; a line labelled 4609 (hex 1201) starts the next cashier, numbered
// in arrival order and named by the machine's cashier table ("Cashier Num"), each line named by
// the transaction text of its label.
class tEcrRptSharp410Cashier : public tEcrRptSharp410
{
    KV_OBJECT(tEcrRptSharp410Cashier, tEcrRptSharp410)
public:
    static constexpr int kRecordChars = 20;
    static constexpr qint64 kCashierLabel = 0x1201;

    tEcrRptSharp410Cashier();
    ~tEcrRptSharp410Cashier() override;

    const db::TableDef& tableDef() const override;
    std::optional<QStringList> SQLGroupList() const override;     // "Cashier", "Label", "Cashier Name", "Descriptor"
    std::optional<QStringList> SQLFieldsList() const override;    // the same, "Amount", "Quantity"
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // The programs a decoder names its rows from, by exact class name (a 420's are its own).
    tEcrRptSharp410Cashier(const char* textsClass, const char* cashiersClass);

private:
    sharp::HeldProgram m_texts;
    sharp::HeldProgram m_cashiers;
    qint32 m_cashier = 0;
};

class tEcrRptSharp420Cashier : public tEcrRptSharp410Cashier
{
    KV_OBJECT(tEcrRptSharp420Cashier, tEcrRptSharp410Cashier)
public:
    tEcrRptSharp420Cashier();
};

// "Daily Net": one record a day, numbered across the poll ("Day"); a day the calendar lacks is
// stored without a date and noted.
class tEcrRptSharp410Daily : public tEcrRptSharp410
{
    KV_OBJECT(tEcrRptSharp410Daily, tEcrRptSharp410)
public:
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

class tEcrRptSharp420Daily : public tEcrRptSharp410Daily
{
    KV_OBJECT(tEcrRptSharp420Daily, tEcrRptSharp410Daily)
};

// "Department" of the first ROM: each department's descriptor (16 letters), amount and quantity,
// the quantity in thousandths when the machine's system parameters count fractions.
class tEcrRptSharp410Department : public sharp::DeptSalesReport<tEcrRptSharp410>
{
    KV_OBJECT(tEcrRptSharp410Department, tEcrRptSharp410)
public:
    tEcrRptSharp410Department();

    const db::TableDef& tableDef() const override;
};

class tEcrRptSharp420Department : public tEcrRptSharp410Department
{
    KV_OBJECT(tEcrRptSharp420Department, tEcrRptSharp410Department)
};

// "Department" of the second ROM: the same record, in a table of its own.
class tEcrRptSharp410Department2A : public tEcrRptSharp410Department
{
    KV_OBJECT(tEcrRptSharp410Department2A, tEcrRptSharp410Department)
};

class tEcrRptSharp420Department2A : public tEcrRptSharp410Department2A
{
    KV_OBJECT(tEcrRptSharp420Department2A, tEcrRptSharp410Department2A)
};

// "Department/Trans Z Out": resets the department and transaction totals. The register's records
// are not read: a poll keeps its "AllPolls.DB" row and one row of its number, however many
// blocks follow. What a resetting poll received is kept as a failed import keeps it, once the
// poll is stored and before the reset goes out, so the totals the reset clears can still be read.
class tEcrRptSharp410DepartmentTransZ : public tEcrRptSharp410
{
    KV_OBJECT(tEcrRptSharp410DepartmentTransZ, tEcrRptSharp410)
public:
    // The register's reset of its departments and transactions: its polls hold no figures.
    bool Consolidates() const override { return false; }
    bool Previewable() const override { return false; }
    const db::TableDef& tableDef() const override;
    // Headers are read as headers; data blocks are passed over.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;

private:
    // Keeps `workFile` beside its note and notes where it went.
    void keepReceivedBlocks(const QString& workFile) const;
};

class tEcrRptSharp420DepartmentTransZ : public tEcrRptSharp410DepartmentTransZ
{
    KV_OBJECT(tEcrRptSharp420DepartmentTransZ, tEcrRptSharp410DepartmentTransZ)
};

// "Hourly" of the first ROM: amount and quantity of each half-hour slot, named on the 12- or
// 24-hour clock as the preset options' "Hourly Report Type" says.
class tEcrRptSharp410Hourly : public tEcrRptSharp410
{
    KV_OBJECT(tEcrRptSharp410Hourly, tEcrRptSharp410)
public:
    tEcrRptSharp410Hourly();
    ~tEcrRptSharp410Hourly() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // The preset options program, by exact class name (each ROM and model has its own).
    explicit tEcrRptSharp410Hourly(const char* presetClass);

private:
    sharp::HourlyDecoder m_hourly;
};

class tEcrRptSharp420Hourly : public tEcrRptSharp410Hourly
{
    KV_OBJECT(tEcrRptSharp420Hourly, tEcrRptSharp410Hourly)
public:
    tEcrRptSharp420Hourly();
};

class tEcrRptSharp410Hourly2A : public tEcrRptSharp410Hourly
{
    KV_OBJECT(tEcrRptSharp410Hourly2A, tEcrRptSharp410Hourly)
public:
    tEcrRptSharp410Hourly2A();

protected:
    using tEcrRptSharp410Hourly::tEcrRptSharp410Hourly;
};

class tEcrRptSharp420Hourly2A : public tEcrRptSharp410Hourly2A
{
    KV_OBJECT(tEcrRptSharp420Hourly2A, tEcrRptSharp410Hourly2A)
public:
    tEcrRptSharp420Hourly2A();
};

// "PBLU" of the first ROM: one record a check, a head row and a row for each of its 40 totals;
// the amounts in thousandths as the register keeps them, the cashier code in byte 4.
class tEcrRptSharp410PBLU : public tEcrRptSharp410
{
    KV_OBJECT(tEcrRptSharp410PBLU, tEcrRptSharp410)
public:
    bool ScalesQuantities() const override { return true; } // "Fractional Quantity"
    tEcrRptSharp410PBLU();
    ~tEcrRptSharp410PBLU() override;

    const db::TableDef& tableDef() const override;
    // The posted rows of the record, the row of its last line left pending.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // The cashier code's place in the record and the cashier program, by exact class name.
    tEcrRptSharp410PBLU(const sharp::PbluLayout& layout, const char* cashierClass);

private:
    sharp::PbluDecoder m_pblu;
};

class tEcrRptSharp420PBLU : public tEcrRptSharp410PBLU
{
    KV_OBJECT(tEcrRptSharp420PBLU, tEcrRptSharp410PBLU)
public:
    tEcrRptSharp420PBLU();
};

// "PBLU" of the second ROM: the cashier code in byte 7.
class tEcrRptSharp410PBLU2A : public tEcrRptSharp410PBLU
{
    KV_OBJECT(tEcrRptSharp410PBLU2A, tEcrRptSharp410PBLU)
public:
    tEcrRptSharp410PBLU2A();

protected:
    explicit tEcrRptSharp410PBLU2A(const char* cashierClass);
};

class tEcrRptSharp420PBLU2A : public tEcrRptSharp410PBLU2A
{
    KV_OBJECT(tEcrRptSharp420PBLU2A, tEcrRptSharp410PBLU2A)
public:
    tEcrRptSharp420PBLU2A();
};

// Where a PLU report's record holds its PLU number: characters before it, and its digits.
struct PluCode410
{
    int offset;
    int digits;
};

// "PLU" of the first ROM: each PLU's number (6 digits), descriptor, and amount and quantity at
// both price levels, the quantities in thousandths when the register's system parameters count
// fractions (unscaled without them, marked on the poll).
class tEcrRptSharp410PLU : public tEcrRptSharp410
{
    KV_OBJECT(tEcrRptSharp410PLU, tEcrRptSharp410)
public:
    bool ConsolidatesPluRange() const override { return true; } // the model's PLU range
    bool ScalesQuantities() const override { return true; }     // "Fractional Quantity"
    tEcrRptSharp410PLU();

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    explicit tEcrRptSharp410PLU(const PluCode410& code);

    const PluCode410& Code() const { return m_code; }

private:
    PluCode410 m_code;
    bool m_fractional = false; // read once a poll
};

class tEcrRptSharp420PLU : public tEcrRptSharp410PLU
{
    KV_OBJECT(tEcrRptSharp420PLU, tEcrRptSharp410PLU)
};

// "PLU/UPC" of the second ROM: a 12-digit PLU or UPC/EAN code after two characters not read.
class tEcrRptSharp410PLU2A : public tEcrRptSharp410PLU
{
    KV_OBJECT(tEcrRptSharp410PLU2A, tEcrRptSharp410PLU)
public:
    tEcrRptSharp410PLU2A();

    const db::TableDef& tableDef() const override;
};

class tEcrRptSharp420PLU2A : public tEcrRptSharp410PLU2A
{
    KV_OBJECT(tEcrRptSharp420PLU2A, tEcrRptSharp410PLU2A)
};

// "PLU By Dept": the PLU report with each PLU's department ("Dept") from the machine's PLU table
// (0 for a PLU the table lacks). A second-ROM record names its item in fourteen digits, its kind
// ("Type") in the leading ones: the item is looked up by its code and kind, so a PLU and a UPC-E
// of the same digits are told apart. "PLU" keeps the record's last 12 digits; an item whose code
// is longer (an EAN-13, a code of no known kind) is stored cut, noted once a poll, and filed
// under its own department all the same.
class tEcrRptSharp410PLUByDept : public tEcrRptSharp410PLU
{
    KV_OBJECT(tEcrRptSharp410PLUByDept, tEcrRptSharp410PLU)
public:
    bool ConsolidatesPluRange() const override { return false; } // its consolidation names no items
    tEcrRptSharp410PLUByDept();
    ~tEcrRptSharp410PLUByDept() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // The PLU program, by exact class name (each ROM and model has its own).
    tEcrRptSharp410PLUByDept(const PluCode410& code, const char* pluClass);

private:
    // The item a record names as the PLU table keeps it; none for one it cannot hold.
    std::optional<sharp::ItemNumber> itemOf(const QByteArray& Buf, int record, const QVariant& plu) const;

    sharp::HeldProgram m_plus;
    bool m_cutNoted = false; // once a poll
};

class tEcrRptSharp420PLUByDept : public tEcrRptSharp410PLUByDept
{
    KV_OBJECT(tEcrRptSharp420PLUByDept, tEcrRptSharp410PLUByDept)
public:
    tEcrRptSharp420PLUByDept();
};

class tEcrRptSharp410PLUByDept2A : public tEcrRptSharp410PLUByDept
{
    KV_OBJECT(tEcrRptSharp410PLUByDept2A, tEcrRptSharp410PLUByDept)
public:
    tEcrRptSharp410PLUByDept2A();

    const db::TableDef& tableDef() const override;

protected:
    explicit tEcrRptSharp410PLUByDept2A(const char* pluClass);
};

class tEcrRptSharp420PLUByDept2A : public tEcrRptSharp410PLUByDept2A
{
    KV_OBJECT(tEcrRptSharp420PLUByDept2A, tEcrRptSharp410PLUByDept2A)
public:
    tEcrRptSharp420PLUByDept2A();
};

// Registers the classes above with the object store.
void registerSharp410Reports();
