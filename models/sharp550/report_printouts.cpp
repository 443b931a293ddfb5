/*
 * Lays out the 550's report printouts and fills in what their tables do not hold. A column list
 * per report drives one shared constructor, which places captions, fields and optional totals from
 * left to right. The hourly and by-department printouts then add labels, bands and handlers that
 * run while the report prints: one turns slot numbers into times, the other names each department
 * and sums its rows. Both read a table lent through a setter, which must be set before printing;
 * without it they fall back to midnight half hours or the department number.
 */
#include "models/sharp550/report_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

#include <cmath>

using report::Band;
using report::PrintContext;

namespace {

constexpr qreal kPrint550RowHeight = 13;
constexpr qreal kPrint550Gap = 10;
// Amounts are summed as whole ten-thousandths, so 12.34 is held as 123400.
constexpr qint64 kPrint550Scale = 10000; // group totals keep four decimals
const QString kPrint550MoneyMask = QStringLiteral("$###,###,##0.00");
const QString kPrint550QuantityMask = QStringLiteral("###,###,##0.00");
const QString kPrint550Amount = QStringLiteral("Amount");
const QString kPrint550Quantity = QStringLiteral("Quantity");

constexpr Printout550Column kTransColumns[] = {
    {"Descriptor", "Descriptor", 200}, {"Amount", "Amount", 130, '$'}, {"Quantity", "Quantity", 110, '#'}};
constexpr Printout550Column kCashierColumns[] = {{"Cashier Num", "Cashier", 70},
                                                 {"Cashier Name", "Cashier Name", 110},
                                                 {"Descriptor", "Descriptor", 110},
                                                 {"Amount", "Amount", 110, '$'},
                                                 {"Quantity", "Quantity", 100, '#'}};
constexpr Printout550Column kDeptColumns[] = {{"Dept Num", "Dept Num", 70},
                                              {"Dept Name", "Dept Name", 150},
                                              {"Amount", "Amount", 130, '$'},
                                              {"Quantity", "Quantity", 110, '#'}};
constexpr Printout550Column kDailyColumns[] = {
    {"Date Label", "Date Label", 120}, {"Amount", "Amount", 130, '$'}, {"Quantity", "Quantity", 110, '#'}};
// The hourly printout's slot label sits between the slot number and the amount.
constexpr qreal kHourlyLabelWidth = 130;
// The extra room puts Amount at 220: 70 for the slot number, a gap of 10, 130 for the label and
// another gap of 10.
constexpr Printout550Column kHourlyColumns[] = {{"Time Period", "Hour", 70, 0, kHourlyLabelWidth + kPrint550Gap},
                                                {"Amount", "Amount", 130, '$'},
                                                {"Quantity", "Quantity", 110, '#'}};
constexpr Printout550Column kPluColumns[] = {{"PLU Num", "PLU Num", 70},
                                             {"PLU Name", "Name", 150},
                                             {"Amount", "Amount", 130, '$'},
                                             {"Quantity", "Quantity", 110, '#'}};

QString slotTime(qint64 hour, qint64 minutes, const QString& half)
{
    // The hour is padded with a space and the minutes with a zero, so 9 and 0 give " 9:00 AM" and
    // the times line up.
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char(' '))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(half);
}

} // namespace

// --- The columns -----------------------------------------------------------------------------------

TQrEcrRptSharp550Columns::TQrEcrRptSharp550Columns(tEcrRpt& owner, const QString& title,
                                                   std::span<const Printout550Column> columns, bool totals,
                                                   const QString& totalsCaption)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, title)
{
    // Running left edge of the next column. For the transaction columns it gives 0, then 210 (200
    // + 10), then 350 (210 + 130 + 10).
    qreal x = 0;
    for (const Printout550Column& column : columns) {
        const QString field = QString::fromLatin1(column.field);
        const QString mask = column.kind == '$'   ? kPrint550MoneyMask
                             : column.kind == '#' ? kPrint550QuantityMask
                                                  : QString();
        report::Item& item = addColumn({}, QString::fromLatin1(column.caption), {}, field, x, column.width, mask);
        // No mask means text or a number used as a name, which reads from the left.
        if (mask.isEmpty())
            item.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Kept so that totals, here and in derived printouts, can be placed under their columns
        // through ColumnX.
        m_columnX.emplace_back(field, x);
        x += column.width + kPrint550Gap + column.roomAfter;
    }
    if (!totals)
        return;
    if (!totalsCaption.isEmpty())
        addSummaryLabel({}, totalsCaption, 0, 70);
    for (const QString& field : {kPrint550Quantity, kPrint550Amount}) {
        const bool money = field == kPrint550Amount;
        // Stays 0 if the list has no such column, so a list printed with totals needs both
        // "Amount" and "Quantity".
        qreal width = 0;
        for (const Printout550Column& column : columns)
            if (field == QLatin1String(column.field))
                width = column.width;
        addSummaryExpression(money ? QStringLiteral("qrSumAmount") : QStringLiteral("qrSumQuantity"),
                             QStringLiteral("SUM(TheTable.%1)").arg(field), ColumnX(field), width,
                             money ? kPrint550MoneyMask : kPrint550QuantityMask);
    }
}

qreal TQrEcrRptSharp550Columns::ColumnX(const QString& field) const
{
    for (const auto& [name, x] : m_columnX)
        if (name == field)
            return x;
    // An unknown field gives the same answer as the first column, so a misspelt name shows up as a
    // total at the left edge.
    return 0;
}

TQrEcrRptSharp550Trans::TQrEcrRptSharp550Trans(tEcrRpt& owner)
    : TQrEcrRptSharp550Columns(owner, QStringLiteral("Transaction Report"), kTransColumns, false)
{
}

TQrEcrRptSharp550Cashier::TQrEcrRptSharp550Cashier(tEcrRpt& owner)
    : TQrEcrRptSharp550Columns(owner, QStringLiteral("Cashier Report"), kCashierColumns, false)
{
}

TQrEcrRptSharp550Dept::TQrEcrRptSharp550Dept(tEcrRpt& owner)
    : TQrEcrRptSharp550Columns(owner, QStringLiteral("Department Report"), kDeptColumns, true)
{
}

TQrEcrRptSharp550Daily::TQrEcrRptSharp550Daily(tEcrRpt& owner)
    : TQrEcrRptSharp550Columns(owner, QStringLiteral("Daily Report"), kDailyColumns, true)
{
}

TQrEcrRptSharp550PLU::TQrEcrRptSharp550PLU(tEcrRpt& owner)
    : TQrEcrRptSharp550Columns(owner, QStringLiteral("PLU Report"), kPluColumns, true)
{
}

// --- Hourly --------------------------------------------------------------------------------------

TQrEcrRptSharp550Hourly::TQrEcrRptSharp550Hourly(tEcrRpt& owner)
    : TQrEcrRptSharp550Columns(owner, QStringLiteral("Hourly Report"), kHourlyColumns, true,
                               QStringLiteral("TOTALS:"))
{
    // Works out to 80, the start of the room that kHourlyColumns leaves after the slot number.
    // Both places use kHourlyLabelWidth, so the label can be widened there alone.
    const qreal x = kHourlyColumns[0].width + kPrint550Gap;
    ColumnHeaderBand().addLabel({x, 0, kHourlyLabelWidth, kPrint550RowHeight}, QStringLiteral("Time")).setBold();
    report::Item* label = &addDetailLabel(QStringLiteral("lblHour"), {}, x, kHourlyLabelWidth);
    // Runs before each row; returning false drops the row. The one label is rewritten for every
    // row that prints, hence the captured pointer.
    DetailBand().setBeforePrint([this, label](const PrintContext& row) {
        if (RptZeroSkip && HasNoValues(row))
            return false;
        label->setText(Label(row.value(QStringLiteral("Hour"))));
        return true;
    });
}

void TQrEcrRptSharp550Hourly::SetPresetTable(db::Table* table)
{
    // Only the pointer is stored. It is read again for each row, so the table must stay alive
    // until printing ends.
    m_preset = table;
}

QString TQrEcrRptSharp550Hourly::Label(const QVariant& slot)
{
    qint64 startHour = 0;
    qint64 startType = 0;
    try {
        // No table, or an empty one, leaves both values at 0. first() moves the table's cursor, so
        // the caller should not count on its position afterwards.
        if (m_preset != nullptr && m_preset->first()) {
            startHour = m_preset->value(QStringLiteral("Hourly Start Hour")).toLongLong();
            startType = m_preset->value(QStringLiteral("Hourly Start Type")).toLongLong();
        }
    } catch (const std::exception&) {
        // A preset that cannot be read names the slots from midnight in half hours.
    }
    return SlotLabel(startHour, startType, slot.toLongLong());
}

// Example in half hours: start hour 9, slot 6 gives index 5, clock hour 9 + 5 / 2 = 11 and part 1,
// so the slot starts at 11:30 AM. It ends on the full hour, 12, which flips the half: "11:30 AM -
// 12:00 PM".
QString TQrEcrRptSharp550Hourly::SlotLabel(qint64 startHour, qint64 startType, qint64 slot)
{
    const bool quarters = startType == 1;
    if (quarters && startHour > 12)
        startHour -= 12;
    // Half hours fill a day with 48 slots, so 49 stands for no time. It is answered before any
    // arithmetic, whatever the slot length.
    if (slot == 49)
        return QStringLiteral("**:** - **:**");
    const qint64 perHour = quarters ? 4 : 2;
    const qint64 index = slot - 1;
    if (startHour == 24)
        startHour = 0;
    // Runs past 23 when the slots cross midnight: start hour 20 with half-hour slot 10 gives 24.
    const qint64 clockHour = startHour + index / perHour;
    // Midnight reads as 12 on a twelve-hour clock, so start hour 0, slot 1 is "12:00 AM - 12:30
    // AM".
    qint64 hour = clockHour == 0 ? 12 : clockHour;
    const qint64 part = index % perHour;
    const qint64 minutesPerSlot = 60 / perHour;
    const qint64 startMinutes = part * minutesPerSlot;
    // The last part of an hour ends at 60, which wraps to 0. That 0 is the sign, tested below,
    // that the end lies in the next hour.
    const qint64 endMinutes = (startMinutes + minutesPerSlot) % 60;
    QString half = clockHour < 12 || clockHour >= 24 ? QStringLiteral("AM") : QStringLiteral("PM");
    // Two steps bring the hour down to 1-12: 25 becomes 13 here and 1 below, while 13 needs only
    // the second.
    if (hour >= 24)
        hour -= 12;
    if (hour > 12)
        hour -= 12;
    // Formatted before the end is worked out, because the end may change the half. 11:30 PM must
    // keep its PM while its end becomes 12:00 AM.
    const QString start = slotTime(hour, startMinutes, half);
    qint64 endHour = hour;
    if (endMinutes == 0) {
        endHour = hour + 1;
        if (endHour == 12)
            half = half == QLatin1String("AM") ? QStringLiteral("PM") : QStringLiteral("AM");
        // From 12:30 the end is 13, shown as 1, with the half unchanged.
        if (endHour > 12)
            endHour -= 12;
    }
    return start + QStringLiteral(" - ") + slotTime(endHour, endMinutes, half);
}

// --- PLU by department -----------------------------------------------------------------------------

TQrEcrRptSharp550PLUByDept::TQrEcrRptSharp550PLUByDept(tEcrRpt& owner)
    : TQrEcrRptSharp550Columns(owner, QStringLiteral("PLU By Dept Report"), kPluColumns, true,
                               QStringLiteral("Totals:"))
{
    Band& group = Printout().addGroupHeader(QStringLiteral("TheTable.Department"), kPrint550RowHeight + 4);
    group.setName(QStringLiteral("QRGroup1"));
    group.addLabel({0, 2, 40, kPrint550RowHeight}, QStringLiteral("Dept:")).setBold();
    // Left empty here; the group's handler writes the caption when a department begins.
    report::Item* name =
        &group.addLabel({45, 2, 200, kPrint550RowHeight}, {}).setName(QStringLiteral("lblDeptName")).setBold();
    Band& footer = Printout().addGroupFooter(group, kPrint550RowHeight + 6);
    footer.setName(QStringLiteral("qrbGroupFooter"));
    footer.addLabel({80, 2, 150, kPrint550RowHeight}, QStringLiteral("Dept Totals:")).setBold();
    // Taken from the column list so the subtotals stand under their columns: Amount at 240,
    // Quantity at 380. The widths 110 and 130 below repeat that list and must change with it.
    const qreal amountX = ColumnX(kPrint550Amount);
    const qreal quantityX = ColumnX(kPrint550Quantity);
    // The department's sums, to the cent however large.
    const auto sum = [](const qint64& tenThousandths) {
        // Refers to the member itself, not its value at this moment, so the footer shows the sum
        // as it stands when printed. A copy would stay at its value from construction.
        return [&tenThousandths](const PrintContext&) {
            return QVariant(double(tenThousandths) / double(kPrint550Scale));
        };
    };
    footer.addComputed({quantityX, 2, 110, kPrint550RowHeight}, sum(m_groupQuantity))
        .setName(QStringLiteral("qlblSubQty"))
        .setMask(report::fixedMask(2))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    footer.addComputed({amountX, 2, 130, kPrint550RowHeight}, sum(m_groupAmount))
        .setName(QStringLiteral("qlblSubAmt"))
        .setMask(report::fixedMask(2))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Clears what an earlier run, perhaps broken off before a footer, left in the sums.
    Printout().setBeforePrint([this] {
        m_groupQuantity = 0;
        m_groupAmount = 0;
    });
    // Always returns true, so a department's header prints even if zero skip drops its rows.
    group.setBeforePrint([this, name](const PrintContext& row) {
        name->setText(DepartmentCaption(row.value(QStringLiteral("Department"))));
        return true;
    });
    // A row is added before it is decided whether to print it, so the sums do not depend on zero
    // skip. Rounding each value to a whole number first keeps binary fractions from piling up: 0.1
    // and 0.2 add 1000 and 2000, exactly 3000.
    DetailBand().setBeforePrint([this](const PrintContext& row) {
        m_groupQuantity += std::llround(row.number(kPrint550Quantity) * double(kPrint550Scale));
        m_groupAmount += std::llround(row.number(kPrint550Amount) * double(kPrint550Scale));
        return !(RptZeroSkip && HasNoValues(row));
    });
    // Must wait until the footer has printed, as its fields read these sums; the next department
    // then starts from zero.
    footer.setAfterPrint([this](const PrintContext&) {
        m_groupQuantity = 0;
        m_groupAmount = 0;
    });
}

void TQrEcrRptSharp550PLUByDept::SetDeptTable(db::Table* table)
{
    m_deptTbl = table;
}

QString TQrEcrRptSharp550PLUByDept::DepartmentCaption(const QVariant& department)
{
    try {
        // findKey leaves the cursor on the department found, which the next line reads. No table,
        // a null department or an unknown number falls through to the number itself; a null one
        // gives an empty caption.
        if (m_deptTbl != nullptr && !department.isNull() && m_deptTbl->findKey({department}))
            return m_deptTbl->value(QStringLiteral("Descriptor")).toString();
    } catch (const std::exception&) {
        // A department table that cannot be read names no department: the number stands in.
    }
    return department.toString();
}

// --- Registration ------------------------------------------------------------------------------------

void registerSharp550Printouts()
{
    // These strings must match the printout names in the rows of ReportFamily.
    registerPrintout<TQrEcrRptSharp550Trans>(QStringLiteral("TQrEcrRptSharp550Trans"));
    registerPrintout<TQrEcrRptSharp550Cashier>(QStringLiteral("TQrEcrRptSharp550Cashier"));
    registerPrintout<TQrEcrRptSharp550Dept>(QStringLiteral("TQrEcrRptSharp550Dept"));
    registerPrintout<TQrEcrRptSharp550Daily>(QStringLiteral("TQrEcrRptSharp550Daily"));
    registerPrintout<TQrEcrRptSharp550Hourly>(QStringLiteral("TQrEcrRptSharp550Hourly"));
    registerPrintout<TQrEcrRptSharp550PLU>(QStringLiteral("TQrEcrRptSharp550PLU"));
    registerPrintout<TQrEcrRptSharp550PLUByDept>(QStringLiteral("TQrEcrRptSharp550PLUByDept"));
}
