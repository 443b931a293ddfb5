#pragma once

#include "models/sharp750/report_printouts.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <span>

namespace db {
class Table;
}

// The printouts of the 550's reports: the 750's poll header with the registers the poll covered
// and the mark "CONSOLIDATION", then columns of the report table; amounts as money, quantities
// with two decimals. Zero skip leaves out rows with neither a quantity nor an amount.

// One column: its caption, the report table's field, its width in points, whether it is a
// money ('$'), quantity ('#') or text (0) column, and the room it leaves after it for a label of
// the printout's own.
struct Printout550Column
{
    const char* caption;
    const char* field;
    qreal width;
    char kind = 0;
    qreal roomAfter = 0;
};

class TQrEcrRptSharp550Columns : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    // `totals`: the summary band sums "Quantity" and "Amount" under their columns, after the
    // caption `totalsCaption`.
    TQrEcrRptSharp550Columns(tEcrRpt& owner, const QString& title, std::span<const Printout550Column> columns,
                             bool totals, const QString& totalsCaption = {});

protected:
    // The x of a column, by its field.
    qreal ColumnX(const QString& field) const;

private:
    std::vector<std::pair<QString, qreal>> m_columnX;
};

class TQrEcrRptSharp550Trans : public TQrEcrRptSharp550Columns
{
public:
    explicit TQrEcrRptSharp550Trans(tEcrRpt& owner);
};

class TQrEcrRptSharp550Cashier : public TQrEcrRptSharp550Columns
{
public:
    explicit TQrEcrRptSharp550Cashier(tEcrRpt& owner);
};

class TQrEcrRptSharp550Dept : public TQrEcrRptSharp550Columns
{
public:
    explicit TQrEcrRptSharp550Dept(tEcrRpt& owner);
};

class TQrEcrRptSharp550Daily : public TQrEcrRptSharp550Columns
{
public:
    explicit TQrEcrRptSharp550Daily(tEcrRpt& owner);
};

class TQrEcrRptSharp550PLU : public TQrEcrRptSharp550Columns
{
public:
    explicit TQrEcrRptSharp550PLU(tEcrRpt& owner);
};

// The time slots named from the machine's "Preset 1" ("Hourly Start Hour", and "Hourly Start
// Type" 1 for quarter hours, else half hours).
class TQrEcrRptSharp550Hourly : public TQrEcrRptSharp550Columns
{
public:
    static constexpr const char* kPresetPrgClass = "tEcrPrgSharp550Preset1";

    explicit TQrEcrRptSharp550Hourly(tEcrRpt& owner);

    // The preset the slots are named from (the report's presentation hands the machine's);
    // without one the slots run from midnight in half hours.
    void SetPresetTable(db::Table* table);
    // The label of slot `slot` (from 1; 49 is the slot outside the day) from start hour
    // `startHour` in slots of `startType` (1 quarter hours, else half hours): " 6:00 AM -  6:30 AM".
    static QString SlotLabel(qint64 startHour, qint64 startType, qint64 slot);

private:
    QString Label(const QVariant& slot);

    db::Table* m_preset = nullptr;
};

// The PLU rows grouped by department, each group headed by the department's name (its number
// when the machine's department table lacks it) and closed with its totals. The totals belong
// to this printout alone, and every group prints, the first too.
class TQrEcrRptSharp550PLUByDept : public TQrEcrRptSharp550Columns
{
public:
    static constexpr const char* kDeptPrgClass = "tEcrPrgSharp550Dept";

    explicit TQrEcrRptSharp550PLUByDept(tEcrRpt& owner);

    // The department names (the report's presentation hands the machine's department table);
    // without one the groups show their numbers.
    void SetDeptTable(db::Table* table);
    QString DepartmentCaption(const QVariant& department);

private:
    db::Table* m_deptTbl = nullptr;
    qint64 m_groupQuantity = 0; // ten-thousandths
    qint64 m_groupAmount = 0;   // ten-thousandths
};

// Registers the printouts above under their class names.
void registerSharp550Printouts();
