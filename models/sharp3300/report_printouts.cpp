/*
 * Lays out the printed reports of the 3300 and registers them by class name. Each constructor
 * places the columns, totals and extra bands; the callbacks it hangs on the bands run later, row
 * by row, while the report prints. A callback returning false leaves its band out, and the
 * drive-thru and employee-time reports use this to choose their lines. The group sums of PLU By
 * Dept and the minutes of Employee Time are members filled during printing, so both are reset when
 * a printing starts.
 */
#include "models/sharp3300/report_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "models/sharp3300/employee_time_report.h"
#include "platform/db/table.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

#include <QDate>

#include <cmath>

using report::Band;
using report::PrintContext;

namespace {

constexpr qreal kPrRowHeight = 13;
constexpr qint64 kPrSumScale = 10000; // group sums keep four decimals
const QString kPrMoneyMask = QStringLiteral("$###,###,###.00");
const QString kPrTwoPlacesMask = QStringLiteral("###,###,###.00");
const QString kPrStockMask = QStringLiteral("###,###,###.000");
const QString kPrAmount = QStringLiteral("Amount");
const QString kPrQuantity = QStringLiteral("Quantity");

// Record kinds of the drive-thru report.
constexpr qint64 kPrHeaderLine = 1;
constexpr qint64 kPrCheckTotal = 6;
constexpr qint64 kPrItemLine = 200;

// Callers pass both true and false for every row, because an item keeps the state the row before
// gave it.
void showItems(std::initializer_list<report::Item*> items, bool visible)
{
    for (report::Item* item : items)
        item->setEnabled(visible);
}

// A clock row's date ("3/7/2024": the two parts as the register gave them, then the year); none
// for a day the calendar lacks.
std::optional<QDate> clockDate(const QString& text)
{
    // "3/7/2024" splits into 3, 7 and 2024 and gives the 7th of March. Text without exactly two
    // slashes gives no date.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    // A part that is not a number becomes 0, which QDate rejects as a month or day, so "0/0/2000"
    // and "13/1/2024" both end as no date.
    const QDate date(parts[2].toInt(), parts[0].toInt(), parts[1].toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

// --- Department ------------------------------------------------------------------------------------

TQrEcrRptSharp3300Dept::TQrEcrRptSharp3300Dept(tEcrRpt& owner)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, QStringLiteral("Department Report"))
{
    addColumn({}, QStringLiteral("Number"), {}, QStringLiteral("Department"), 0, 60).setAlignment(Qt::AlignLeft);
    addColumn({}, QStringLiteral("Descriptor"), {}, QStringLiteral("Description"), 70, 150);
    addColumn({}, QStringLiteral("Quantity"), {}, kPrQuantity, 230, 100, QStringLiteral("###,###,##0.###"));
    addColumn({}, QStringLiteral("Amount"), {}, kPrAmount, 340, 130, kPrMoneyMask);
    addSummaryLabel({}, QStringLiteral("Total:"), 70, 100);
    // The totals repeat the left edge and width of their columns (230 and 100, 340 and 130) to
    // stand right under them; move both together.
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 230, 100,
                         QStringLiteral("###,###,##0.###"));
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 340, 130, kPrMoneyMask);
}

// --- Drive thru ------------------------------------------------------------------------------------

TQrEcrRptSharp3300DrvThru::TQrEcrRptSharp3300DrvThru(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Drive Thru Report"))
{
    // The pointers are kept because one detail band serves three kinds of line, and the callback
    // below switches the items by kind.
    report::Item* car = &addColumn({}, QStringLiteral("Car Num"), QStringLiteral("lblCarCode"),
                                  QStringLiteral("Car Code"), 0, 60);
    report::Item* amount =
        &addColumn({}, QStringLiteral("Amount"), QStringLiteral("lblAmount"), kPrAmount, 65, 85, kPrMoneyMask);
    report::Item* quantity = &addColumn({}, QStringLiteral("Quantity"), QStringLiteral("lblQuantity"), kPrQuantity, 155,
                                       60, QStringLiteral("###,###.00"));
    report::Item* date = &addColumn({}, QStringLiteral("Date"), QStringLiteral("lblDate"), QStringLiteral("Date"),
                                   225, 65);
    report::Item* time = &addColumn({}, QStringLiteral("Time"), QStringLiteral("lblTime"), QStringLiteral("Time"),
                                   295, 45);
    report::Item* server = &addColumn({}, QStringLiteral("Server"), QStringLiteral("lblServer"),
                                     QStringLiteral("Server"), 345, 50);
    report::Item* plu = &addColumn({}, QStringLiteral("PLU Num"), QStringLiteral("lblPlu"), QStringLiteral("PLU Num"),
                                  400, 55);
    report::Item* pluDesc = &DetailBand()
                                 .addField({460, 0, 90, kPrRowHeight}, QStringLiteral("PLU Desc"))
                                 .setName(QStringLiteral("lblPLUDesc"));
    // Stands at the same place as the car number. The two never print together, since one belongs
    // to header lines and the other to check totals.
    report::Item* checkTotal = &addDetailLabel(QStringLiteral("lblTotal"), QStringLiteral("Check Total:"), 0, 60);
    addSummaryLabel({}, QStringLiteral("Grand Total:"), 0, 65);
    // Items and check totals share the Amount column, so a plain sum counts a check twice: items
    // of 5.00 and 3.00 with their total of 8.00 add up to 16.00, and half of that is the 8.00
    // sold. The quantity below is halved in the same way.
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("(SUM(TheTable.Amount))/2"), 65, 85,
                         QStringLiteral("$###,###.00"));
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("(SUM(TheTable.Quantity))/2"), 155, 60);

    // Captured by value: the callback runs after the constructor has returned, when its local
    // pointers are gone but the items they point to still belong to the printout.
    DetailBand().setBeforePrint([=](const PrintContext& row) {
        const qint64 kind = qint64(row.number(QStringLiteral("Data Num")));
        // Records of any other kind get no line.
        if (kind != kPrHeaderLine && kind != kPrCheckTotal && kind != kPrItemLine)
            return false;
        showItems({car, date, time, server}, kind == kPrHeaderLine);
        showItems({plu, pluDesc}, kind == kPrItemLine);
        // Items and check totals both show amount and quantity; only the header line goes without.
        showItems({amount, quantity}, kind != kPrHeaderLine);
        showItems({checkTotal}, kind == kPrCheckTotal);
        return true;
    });
}

// --- Employee sales --------------------------------------------------------------------------------

TQrEcrRptSharp3300EmplSls::TQrEcrRptSharp3300EmplSls(tEcrRpt& owner)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, QStringLiteral("Employee Sales"))
{
    addColumn({}, QStringLiteral("Employee"), {}, QStringLiteral("Number"), 0, 60).setAlignment(Qt::AlignLeft);
    // The name is not in the report's own table, so it is worked out for each row as it prints.
    DetailBand()
        .addComputed({65, 0, 130, kPrRowHeight}, [this](const PrintContext& row) { return EmployeeName(row); })
        .setName(QStringLiteral("lblName"));
    addColumn({}, QStringLiteral("Amount"), {}, kPrAmount, 200, 110, kPrMoneyMask);
    addColumn({}, QStringLiteral("Quantity"), {}, kPrQuantity, 315, 90, kPrTwoPlacesMask);
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 315, 90,
                         kPrTwoPlacesMask);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 200, 110, kPrMoneyMask);
}

// Looks the row's number up in the table lent through SetDescTable. The result is empty without a
// table, for a null number or for a number the table lacks, so the line still prints.
QString TQrEcrRptSharp3300EmplSls::EmployeeName(const PrintContext& row) const
{
    const QVariant number = row.value(QStringLiteral("Number"));
    if (m_tblDesc == nullptr || number.isNull())
        return {};
    try {
        // findKey places the table on the employee found, and the name is then read from that
        // record.
        if (m_tblDesc->findKey({number}))
            return m_tblDesc->value(QStringLiteral("Name")).toString();
    } catch (const std::exception&) {
        // An employee table that cannot be read names nobody: the number stands alone.
    }
    return {};
}

// --- PLU -------------------------------------------------------------------------------------------

TQrEcrRptSharp3300PLU::TQrEcrRptSharp3300PLU(tEcrRpt& owner)
    : TQrEcrRptSharp3300PLU(owner, QStringLiteral("PLU Report"))
{
}

// Takes the title so that the report by department can reuse these columns and totals and add only
// its group bands.
TQrEcrRptSharp3300PLU::TQrEcrRptSharp3300PLU(tEcrRpt& owner, const QString& title)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, title)
{
    addColumn({}, QStringLiteral("Number"), {}, QStringLiteral("PLU NUM"), 0, 70);
    addColumn({}, QStringLiteral("Descriptor"), {}, QStringLiteral("Description"), 80, 150);
    addColumn({}, QStringLiteral("Amount"), {}, kPrAmount, 240, 120, kPrMoneyMask);
    addColumn({}, QStringLiteral("Quantity"), {}, kPrQuantity, 370, 90, QStringLiteral("###,###,##0.###"));
    addColumn({}, QStringLiteral("Level"), {}, QStringLiteral("Level"), 470, 50);
    addSummaryLabel({}, QStringLiteral("Totals:"), 0, 70);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 240, 120, kPrMoneyMask);
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 370, 90,
                         QStringLiteral("###,###,##0.###"));
}

TQrEcrRptSharp3300PLUByDept::TQrEcrRptSharp3300PLUByDept(tEcrRpt& owner)
    : TQrEcrRptSharp3300PLU(owner, QStringLiteral("PLU By Dept Report"))
{
    // The group follows the Department field. Its header and footer are added to the bands the
    // base constructor has already made.
    Band& group = Printout().addGroupHeader(QStringLiteral("TheTable.Department"), kPrRowHeight + 4);
    group.setName(QStringLiteral("QRGroup1"));
    group.addLabel({0, 2, 40, kPrRowHeight}, QStringLiteral("Dept:")).setBold();
    group.addField({45, 2, 100, kPrRowHeight}, QStringLiteral("Department")).setName(QStringLiteral("qrDepartment")).setBold();
    Band& footer = Printout().addGroupFooter(group, kPrRowHeight + 6);
    footer.setName(QStringLiteral("qrbGroupFooter"));
    footer.addLabel({80, 2, 150, kPrRowHeight}, QStringLiteral("Group Totals:")).setBold();
    // The group's sums, to the cent however large.
    const auto sum = [](const qint64& tenThousandths) {
        // Holds a reference to the member, not its value: the footer must show the sum as it
        // stands when it prints, while at this point nothing has been added yet. A sum of 123400
        // prints as 12.34.
        return [&tenThousandths](const PrintContext&) {
            return QVariant(double(tenThousandths) / double(kPrSumScale));
        };
    };
    // The left edges 240 and 370 are those of the Amount and Quantity columns in the base class.
    footer.addComputed({240, 2, 120, kPrRowHeight}, sum(m_groupAmount))
        .setName(QStringLiteral("lblGroupAmount"))
        .setMask(report::fixedMask(2))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    footer.addComputed({370, 2, 90, kPrRowHeight}, sum(m_groupQuantity))
        .setName(QStringLiteral("lblGroupQuantity"))
        .setMask(report::fixedMask(2))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Clears what an earlier printing may have left, so that printing the same object again starts
    // from zero.
    Printout().setBeforePrint([this] {
        m_groupQuantity = 0;
        m_groupAmount = 0;
    });
    // The rows zero skip leaves out never reach the detail band: only printed lines count.
    DetailBand().setBeforePrint([this](const PrintContext& row) {
        // Each line is added in ten-thousandths and rounded to a whole number at once, so binary
        // fractions cannot pile up over a long group: three lines of 0.1 give 1000, 2000 and 3000,
        // which is exactly 0.3.
        m_groupQuantity = std::llround(double(m_groupQuantity) + row.number(kPrQuantity) * double(kPrSumScale));
        m_groupAmount = std::llround(double(m_groupAmount) + row.number(kPrAmount) * double(kPrSumScale));
        return true;
    });
    // Cleared only after the footer has printed; clearing before would print zeros, and not
    // clearing would carry one department's sum into the next.
    footer.setAfterPrint([this](const PrintContext&) {
        m_groupQuantity = 0;
        m_groupAmount = 0;
    });
}

// --- PLU stock -------------------------------------------------------------------------------------

TQrEcrRptSharp3300PLUStck::TQrEcrRptSharp3300PLUStck(tEcrRpt& owner)
    : TQrEcrRptSharp750Printout(owner, QStringLiteral("PLU Stock"))
{
    addColumn({}, QStringLiteral("Number"), {}, QStringLiteral("Number"), 0, 70).setAlignment(Qt::AlignLeft);
    addColumn({}, QStringLiteral("Minimum Stock"), {}, QStringLiteral("Min Stock"), 80, 110, kPrStockMask);
    addColumn({}, QStringLiteral("Stock"), {}, QStringLiteral("Stock"), 200, 110, kPrStockMask);
    addColumn({}, QStringLiteral("Name"), {}, QStringLiteral("Name"), 330, 160);
}

// Zero skip looks at these two fields because this table's figures are stocks, not amounts and
// quantities.
QStringList TQrEcrRptSharp3300PLUStck::ZeroSkipFields() const
{
    return {QStringLiteral("Stock"), QStringLiteral("Min Stock")};
}

// --- Employee time ---------------------------------------------------------------------------------

TQrEcrRptSharp3300EmplTim::TQrEcrRptSharp3300EmplTim(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Employee Time"))
{
    // The item names are more than labels: Detail finds "qrNumber", "qrEmployeeName" and
    // "qrJobName" by them, so a change here must be made there too.
    const struct
    {
        const char* caption;
        const char* field;
        const char* item;
        qreal x;
        qreal width;
    } columns[] = {
        {"Employee Number", "Number", "qrNumber", 0, 70},
        {"Employee Name", "Employee Name", "qrEmployeeName", 75, 100},
        {"Entry Type", "DataType", "qrDataType", 180, 60},
        {"Date", "Date", "qrDate", 245, 65},
        {"Time", "Time", "qrTime", 315, 70},
        {"Edited Time", "Edit Time", "qrEditTime", 390, 70},
        {"Location", "Job Name", "qrJobName", 465, 100},
    };
    for (const auto& column : columns)
        addColumn({}, QString::fromLatin1(column.caption), QString::fromLatin1(column.item),
                  QString::fromLatin1(column.field), column.x, column.width);

    // Carries the employee's number and name along with the time worked, because Detail switches
    // those two columns off on event lines.
    Band& child = DetailBand().addChild(kPrRowHeight + 4);
    child.setName(QStringLiteral("ChildBand1"));
    child.addLabel({180, 2, 100, kPrRowHeight}, QStringLiteral("Employee Time:")).setBold();
    child.addField({0, 2, 70, kPrRowHeight}, QStringLiteral("Number")).setName(QStringLiteral("qrChildNumber"));
    child.addField({75, 2, 100, kPrRowHeight}, QStringLiteral("Employee Name")).setName(QStringLiteral("qrChildName"));
    // Created empty; the child band's callback fills in the text just before the band prints.
    report::Item* employeeTime =
        &child.addLabel({315, 2, 70, kPrRowHeight}, {}).setName(QStringLiteral("lblEmpTotalTime")).setBold();
    addSummaryLabel({}, QStringLiteral("Total Time:"), 180, 100);
    report::Item* totalTime = &addSummaryLabel(QStringLiteral("lblTotalTime"), {}, 315, 70);

    // Dropping the cached minutes makes each printing read the poll anew, and zeroing the total
    // keeps a second printing from adding to the first.
    Printout().setBeforePrint([this] {
        m_minutes.clear();
        m_counted = false;
        m_totalMinutes = 0;
    });
    DetailBand().setBeforePrint([this](const PrintContext& row) { return Detail(row); });
    // Printed under the employee's first event, which the detail band printed just before.
    child.setBeforePrint([this, employeeTime](const PrintContext& row) {
        // Entry 1 picks one row per employee, so the time is shown and added once. Asking Detail
        // again keeps the band from printing under a line that was itself left out; the second
        // call sets the same visibility as the first.
        if (row.number(QStringLiteral("Entry")) != 1 || !Detail(row))
            return false;
        const qint64 minutes = EmployeeMinutes(row);
        employeeTime->setText(sharp3300::WorkedTimeText(minutes));
        // The grand total grows as the employees print: 480 and 450 minutes make 930. It is
        // therefore complete only when the summary band is reached.
        m_totalMinutes += minutes;
        return true;
    });
    // The text is set here, not in the constructor, because the total is known only after the last
    // employee.
    SummaryBand().setBeforePrint([this, totalTime](const PrintContext&) {
        totalTime->setText(sharp3300::WorkedTimeText(m_totalMinutes));
        return true;
    });
}

// Decides whether a clock row prints and sets which of its items show. Both the detail band and
// its child band call it, so it must change nothing but that visibility.
bool TQrEcrRptSharp3300EmplTim::Detail(const PrintContext& row)
{
    const QString type = row.value(QStringLiteral("DataType")).toString();
    // The location is left off the lines that end work or end a break.
    Item(QStringLiteral("qrJobName")).setEnabled(type != QLatin1String("Time-Out") && type != QLatin1String("Brk-In"));
    // Entry 0 is the employee's header row; the events count from 1.
    const bool header = row.number(QStringLiteral("Entry")) == 0;
    showItems({&Item(QStringLiteral("qrNumber")), &Item(QStringLiteral("qrEmployeeName"))}, header);
    // All three must be zero for the row to be skipped: a row at 0:00 with a location other than 0
    // still prints.
    if (RptZeroSkip && row.isZero(QStringLiteral("Location")) && row.isZero(QStringLiteral("Hrs")) &&
        row.isZero(QStringLiteral("Min")))
        return false;
    // A row with a data count announces how many events follow and is no event itself.
    if (!row.isNull(QStringLiteral("Data count")))
        return false;
    // This is the text of a row whose day and month are both zero, so it has no day to print.
    return row.value(QStringLiteral("Date")).toString() != QLatin1String("0/0/2000");
}

// Gives the minutes worked by the row's employee. The first call reads the whole poll and works
// out every employee's minutes, and later calls only look them up in m_minutes until the next
// printing clears it.
qint64 TQrEcrRptSharp3300EmplTim::EmployeeMinutes(const PrintContext& row)
{
    if (!m_counted) {
        m_counted = true;
        // A cursor of its own: the printout's own stays on the row being printed.
        std::unique_ptr<db::Table> rows = OpenRptTable(Owner());
        const QVariant pollId = row.value(QStringLiteral("Poll Id"));
        // Equal lower and upper limits keep the cursor to the rows of the poll being printed.
        rows->setRange({pollId}, {pollId});
        // Events are gathered by employee number in the order the table gives them, and
        // WorkedMinutes receives each list in that order.
        std::map<qint64, std::vector<sharp3300::ClockEvent>> events;
        std::map<qint64, qint64> counts; // the events each employee's header announces
        for (bool more = rows->first(); more; more = rows->next()) {
            const qint64 number = rows->field(QStringLiteral("Number")).asInteger();
            if (rows->field(QStringLiteral("Entry")).asInteger() == 0) {
                const QVariant count = rows->value(QStringLiteral("Data count"));
                // The announced count is one higher than the number of events, so 5 stands for 4
                // events. A header without a count sets no limit.
                if (!count.isNull())
                    counts[number] = count.toLongLong() - 1;
                continue;
            }
            sharp3300::ClockEvent event;
            event.type = rows->value(QStringLiteral("DataType")).toString();
            // Empty when the text names no real day; the event is kept all the same.
            event.date = clockDate(rows->value(QStringLiteral("Date")).toString());
            event.hours = rows->field(QStringLiteral("Hrs")).asInteger();
            event.minutes = rows->field(QStringLiteral("Min")).asInteger();
            // The edited time goes along with the clocked one, leaving it to WorkedMinutes to
            // weigh the two.
            event.editHours = rows->field(QStringLiteral("EditHrs")).asInteger();
            event.editMinutes = rows->field(QStringLiteral("EditMin")).asInteger();
            events[number].push_back(event);
        }
        for (auto& [number, list] : events) {
            // The list is only ever shortened: with 4 events announced and 6 found the last two
            // are dropped, while with 8 announced and 6 found all 6 stay, since resizing up would
            // add blank events. A data count of 0 gives -1 and is ignored.
            if (const auto count = counts.find(number); count != counts.end() && count->second >= 0 &&
                                                        std::size_t(count->second) < list.size())
                list.resize(std::size_t(count->second));
            m_minutes[number] = sharp3300::WorkedMinutes(list);
        }
    }
    // An employee without events is not in the map and gets 0. Using find avoids adding an entry
    // for each number asked about.
    const auto found = m_minutes.find(qint64(row.number(QStringLiteral("Number"))));
    return found != m_minutes.end() ? found->second : 0;
}

// --- Registration ----------------------------------------------------------------------------------

void registerSharp3300Printouts()
{
    // The names must match the printout classes the reports give in their codes, such as
    // "TQrEcrRptSharp3300Dept" for the department report; under another name the printout would
    // not be found.
    registerPrintout<TQrEcrRptSharp3300Dept>(QStringLiteral("TQrEcrRptSharp3300Dept"));
    registerPrintout<TQrEcrRptSharp3300DrvThru>(QStringLiteral("TQrEcrRptSharp3300DrvThru"));
    registerPrintout<TQrEcrRptSharp3300EmplSls>(QStringLiteral("TQrEcrRptSharp3300EmplSls"));
    registerPrintout<TQrEcrRptSharp3300PLU>(QStringLiteral("TQrEcrRptSharp3300PLU"));
    registerPrintout<TQrEcrRptSharp3300PLUByDept>(QStringLiteral("TQrEcrRptSharp3300PLUByDept"));
    registerPrintout<TQrEcrRptSharp3300PLUStck>(QStringLiteral("TQrEcrRptSharp3300PLUStck"));
    registerPrintout<TQrEcrRptSharp3300EmplTim>(QStringLiteral("TQrEcrRptSharp3300EmplTim"));
}
