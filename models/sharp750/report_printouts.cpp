/*
 * Lays out the printed reports and decides, row by row, what they show. Each constructor declares
 * bands, columns and totals through the helpers of the common class and attaches handlers that run
 * before a band prints; a handler returning false leaves its row out. Reports with several kinds
 * of line share one detail band, whose items are switched on and off to suit the row. Running
 * totals and the last punch live in members, so they are reset when a printout starts. Names for
 * numbers come from the machine's program tables, and a missing table costs just the names.
 */
#include "models/sharp750/report_printouts.h"

#include "core/model/sharp/tecr_sharp.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "platform/base/latin1.h"
#include "platform/db/table.h"
#include "platform/report/format.h"
#include "platform/report/report.h"
#include "platform/report/table_source.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>

using report::Band;
using report::PrintContext;

namespace {

using base::str;

// Helpers and constructors place items by this height, and the title and summary bands derive
// theirs from it.
constexpr qreal kRowHeight = 13;
constexpr qreal kTitleExtraRow = 90; // below the common poll header
constexpr const char* kMoneyMask = "$###,###,###.00";
constexpr const char* kTwoPlacesMask = "###,###,###.00";

// These serve as column names in the data and, where no item name is given, as names of the
// printed items.
const QString kAmount = QStringLiteral("Amount");
const QString kQuantity = QStringLiteral("Quantity");
const QString kDataNum = QStringLiteral("Data Num");

// Record kinds of the drive-thru and GLU reports.
constexpr qint64 kHeaderLine = 1;
// A check total closes a check and carries its sums; item lines carry the single amounts. Grand
// totals kept by the handlers add the former alone, or each sale would count twice.
constexpr qint64 kCheckTotal = 6;
constexpr qint64 kItemLine = 200;

qint64 kindOf(const PrintContext& row)
{
    // The column is read as a floating number; the cast gives a whole kind that can be compared
    // exactly and used in a switch.
    return qint64(row.number(kDataNum));
}

void show(std::initializer_list<report::Item*> items, bool visible)
{
    // An item keeps this state until it is set again, so a handler has to set each item that
    // varies, on and off, for each kind of row.
    for (report::Item* item : items)
        item->setEnabled(visible);
}

// The text of a number without thousands separators or trailing zeros.
QString plainNumber(double value)
{
    return report::formatGeneral(value);
}

// A program's table of the report's machine, opened; nullptr when the machine has none or the
// table cannot be opened (the printout then shows the numbers without names).
db::Table* programTable(const tEcrRpt& owner, const char* className)
{
    // The search is by class name within the report's own machine, so another machine's names are
    // not mixed in.
    tEcrPrg* prg = tEcr::FindPrgByClass(owner.Owner(), className);
    if (prg == nullptr)
        return nullptr;
    try {
        // Opening may throw; the handler below turns that into a missing table so the report still
        // prints.
        return &prg->OpenTable();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The text of `field` in the row of `table` whose primary key is `key`; nothing when absent.
std::optional<QString> lookUp(db::Table* table, const QVariant& key, const QString& field)
{
    // A null number names no row, so it is not searched for.
    if (table == nullptr || key.isNull())
        return std::nullopt;
    try {
        // The value is read from the row this search has moved the table to, so the two steps must
        // stay together.
        if (!table->findKey({key}))
            return std::nullopt;
        return table->value(field).toString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

// --- The common part ------------------------------------------------------------------------------

TQrEcrRptSharp750Printout::TQrEcrRptSharp750Printout(tEcrRpt& owner, const QString& title) : TQrEcrRpt(owner)
{
    // Runs before the constructor of any derived printout, which can therefore count on the title
    // and summary bands when it adds its own items.
    Printout().setTitle(title);
    Band& titleBand = TitleBand1();
    const QString poll = str(kPollSource);
    titleBand.addLabel({0, kTitleExtraRow, 90, kRowHeight}, QStringLiteral("Polled Register:"))
        .setName(QStringLiteral("lblPolledRegister"));
    // The three fields follow the caption side by side, at 90, 240 and 390, and read the poll's
    // record, not the report's rows.
    for (int n = 1; n <= 3; ++n)
        titleBand.addField({90 + (n - 1) * 150.0, kTitleExtraRow, 150, kRowHeight}, allpolls::MiscData(n), poll)
            .setName(QStringLiteral("qrMiscData%1").arg(n));
    // Always declared, but printed just for consolidated polls, since the condition is tested at
    // print time.
    titleBand.addLabel({440, kTitleExtraRow, 100, kRowHeight}, QStringLiteral("CONSOLIDATION"))
        .setName(QStringLiteral("lblConsol2"))
        .setBold()
        .setPrintIf([](const PrintContext& row) { return IsConsolidated(row); });
    // 90 for the common header, 13 for the added row and 6 of space: 109 in all.
    titleBand.setHeight(kTitleExtraRow + kRowHeight + 6);
    // The 6 extra units leave room for the totals, which start 4 below the top of the band.
    m_summary = &Printout().addBand(report::BandKind::Summary, kRowHeight + 6);
}

report::Item& TQrEcrRptSharp750Printout::Item(const QString& name) const
{
    // The printout's own search is not const, hence the cast; nothing is changed by it here.
    report::Item* item = const_cast<TQrEcrRptSharp750Printout*>(this)->Printout().item(name);
    // A handler that asks for a misspelt name fails at once with that name in the message, where a
    // null pointer would crash without one.
    if (item == nullptr)
        throw std::logic_error("printout item " + name.toStdString() + " is not declared");
    return *item;
}

report::Item& TQrEcrRptSharp750Printout::addColumn(const QString& captionName, const QString& caption,
                                                   const QString& itemName, const QString& field, qreal x,
                                                   qreal width, const QString& mask)
{
    // The mask decides more than the format: a column with one counts as a number and stands
    // right, caption included; one without stands left, even if it holds quantities.
    const bool number = !mask.isEmpty();
    const Qt::Alignment align = (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    report::Item& label = ColumnHeaderBand().addLabel({x, 0, width, kRowHeight}, caption).setBold();
    label.setAlignment(align);
    if (!captionName.isEmpty())
        label.setName(captionName);
    report::Item& item = DetailBand().addField({x, 0, width, kRowHeight}, field).setAlignment(align);
    // An item without a name of its own takes its field's name. Handlers find items by these
    // names, so two items of a printout should not share one.
    item.setName(itemName.isEmpty() ? field : itemName);
    if (number)
        item.setMask(mask);
    return item;
}

report::Item& TQrEcrRptSharp750Printout::addDetailLabel(const QString& name, const QString& text, qreal x, qreal width)
{
    // Unlike a column this gets no heading; the printouts use it for texts a handler fills in or
    // shows on some rows only.
    return DetailBand().addLabel({x, 0, width, kRowHeight}, text).setName(name);
}

report::Item& TQrEcrRptSharp750Printout::addSummaryLabel(const QString& name, const QString& text, qreal x,
                                                         qreal width)
{
    // The alignment is looked up among the detail items at this moment, so columns have to be
    // added before their totals. The same holds for addSummaryExpression.
    report::Item& item = m_summary->addLabel({x, 4, width, kRowHeight}, text)
                             .setAlignment(columnAlignment(x, width, Qt::AlignLeft) | Qt::AlignTop)
                             .setBold();
    if (!name.isEmpty())
        item.setName(name);
    return item;
}

Qt::Alignment TQrEcrRptSharp750Printout::columnAlignment(qreal x, qreal width, Qt::Alignment otherwise)
{
    // A total stands as the column it totals stands, so it is read under the column's heading: a
    // column of amounts from the right, a quantity column without a mask from the left.
    for (const std::unique_ptr<report::Item>& column : DetailBand().items()) {
        // A column is recognised by the same left edge and width, compared exactly, so a total
        // must repeat its column's numbers. In the daily report 160 and 130 find the amount
        // column. The first match wins, and the vertical part of its alignment is dropped because
        // callers add their own.
        if (column->rect().left() == x && column->rect().width() == width)
            return column->alignment() & Qt::AlignHorizontal_Mask;
    }
    // No column stands there: labels then go left and sums right, as the callers ask.
    return otherwise;
}

report::Item& TQrEcrRptSharp750Printout::addSummaryExpression(const QString& name, const QString& expression, qreal x,
                                                              qreal width, const QString& mask)
{
    // The expression is worked out by the report engine, with TheTable standing for the report's
    // rows.
    report::Item& item = m_summary->addExpression({x, 4, width, kRowHeight}, expression)
                             .setAlignment(columnAlignment(x, width, Qt::AlignRight) | Qt::AlignTop)
                             .setBold();
    item.setName(name);
    if (!mask.isEmpty())
        item.setMask(mask);
    return item;
}

bool TQrEcrRptSharp750Printout::HasNoValues(const PrintContext& row)
{
    // Both have to be zero: a line with a quantity but no amount, such as a free item, still has
    // something to print.
    return row.isZero(kQuantity) && row.isZero(kAmount);
}

bool TQrEcrRptSharp750Printout::IsConsolidated(const PrintContext& row)
{
    // The mark is in the poll's record, so the answer is the same for each row of a printout. A
    // null mark counts as not consolidated.
    const QVariant mark = row.value(str(kPollSource), allpolls::MiscInfo(3));
    return !mark.isNull() && mark.toLongLong() == allpolls::kConsolidatedMark;
}

QStringList TQrEcrRptSharp750ZeroSkipPrintout::ZeroSkipFields() const
{
    // A day, department or employee with neither quantity nor amount is what the zero skip may
    // leave out.
    return {kQuantity, kAmount};
}

QStringList TQrEcrRptSharp750RowRulePrintout::ZeroSkipFields() const
{
    // No fields are named, so the printouts with several kinds of line judge rows in their own
    // handlers. A rule on amounts alone would not suit them: the opening line of a check shows
    // none and still has to print.
    return {};
}

// --- Daily -----------------------------------------------------------------------------------------

TQrEcrRptSharp750Daily::TQrEcrRptSharp750Daily(tEcrRpt& owner)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, QStringLiteral("Daily Report"))
{
    // The columns come first, so that the sums below find them and take over their alignment.
    addColumn({}, QStringLiteral("Date"), {}, QStringLiteral("Date"), 0, 120);
    addColumn({}, QStringLiteral("Amount"), {}, kAmount, 160, 130, str(kMoneyMask));
    addColumn({}, QStringLiteral("Quantity"), {}, kQuantity, 320, 110, str(kTwoPlacesMask));
    addSummaryLabel({}, QStringLiteral("Totals"), 0, 100);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 160, 130,
                         str(kMoneyMask));
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 320, 110,
                         str(kTwoPlacesMask));
}

// Copies the rows into memory, sorts them by day and returns the copy, so the table's own order is
// left alone. Sorting needs real dates: as text, 10/1 would come before 9/30.
std::unique_ptr<report::DataSource> TQrEcrRptSharp750Daily::DetailRows(db::Table& rows)
{
    report::TableSource table(rows);
    // One list serves for reading the values and for naming them in the new source, which keeps
    // each value under its own field.
    const QStringList fields = table.fieldNames();
    struct Day
    {
        QDate date;
        QVariantList values;
    };
    std::vector<Day> days;
    for (table.first(); !table.eof(); table.next()) {
        // The date is parsed for sorting only; the row prints the text as it was stored.
        Day day{QDate::fromString(table.value(QStringLiteral("Date")).toString(), QStringLiteral("M/d/yyyy")), {}};
        for (const QString& field : fields)
            day.values << table.value(field);
        days.push_back(std::move(day));
    }
    // A day whose text holds no date (stored empty when the register sent a bad one) goes last,
    // in the order it came.
    std::stable_sort(days.begin(), days.end(), [](const Day& a, const Day& b) {
        // An undated day on the left gives false whatever stands on the right, so two undated days
        // tie. That keeps the comparison consistent, as the sort requires, and the stable sort
        // keeps their order.
        return a.date.isValid() && (!b.date.isValid() || a.date < b.date);
    });
    auto ordered = std::make_unique<report::RowListSource>(fields);
    for (Day& day : days)
        ordered->addRow(std::move(day.values));
    return ordered;
}

// --- Department ------------------------------------------------------------------------------------

TQrEcrRptSharp750Dept::TQrEcrRptSharp750Dept(tEcrRpt& owner)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, QStringLiteral("Department Report"))
{
    addColumn({}, QStringLiteral("Number"), {}, QStringLiteral("Department"), 0, 60).setAlignment(Qt::AlignLeft);
    addColumn({}, QStringLiteral("Descriptor"), {}, QStringLiteral("Description"), 70, 150);
    addColumn({}, QStringLiteral("Amount"), {}, kAmount, 230, 130, str(kMoneyMask));
    // Without a mask the quantity stands left, and its sum below follows it.
    addColumn({}, QStringLiteral("Quantity"), {}, kQuantity, 380, 100);
    addSummaryLabel({}, QStringLiteral("Total:"), 70, 100);
    // The total of the printed amounts, to the cent however large.
    SummaryBand()
        .addComputed({230, 4, 130, kRowHeight},
                     [this](const PrintContext&) { return QVariant(m_amountTotal); })
        .setName(QStringLiteral("lblTotal"))
        .setMask(report::currencyMask(2))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setBold();
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 380, 100);

    // Needed because the same object can be printed more than once; without it a second run would
    // start from the first one's total.
    Printout().setBeforePrint([this] { m_amountTotal = 0; });
    // Adds each amount as its row is about to print, so the total is complete when the summary
    // band comes. It returns true throughout, as this handler leaves no row out.
    DetailBand().setBeforePrint([this](const PrintContext& row) {
        m_amountTotal += row.number(kAmount);
        return true;
    });
}

// --- Department markdown -----------------------------------------------------------------------------

TQrEcrRptSharp750DeptMrkDwn::TQrEcrRptSharp750DeptMrkDwn(tEcrRpt& owner)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, owner.RptName())
{
    // The title is the report's own name, not a fixed text as in the other printouts here.
    addColumn({}, QStringLiteral("Department"), {}, QStringLiteral("Department"), 0, 70);
    ColumnHeaderBand().addLabel({80, 0, 150, kRowHeight}, QStringLiteral("Description")).setBold();
    // Computed for each row, because the name has to be looked up from the markdown's number.
    DetailBand()
        .addComputed({80, 0, 150, kRowHeight}, [this](const PrintContext& row) { return Description(row); })
        .setName(QStringLiteral("lblDesc"));
    // Lies at the same place as the computed description and stays disabled, so the two do not
    // print over each other. Description reads the field's value from the row, not from this item.
    DetailBand()
        .addField({80, 0, 150, kRowHeight}, QStringLiteral("Markdown Desc"))
        .setName(QStringLiteral("qrMarkdownDesc"))
        .setEnabled(false);
    addColumn({}, QStringLiteral("Amount"), {}, kAmount, 240, 130, str(kMoneyMask));
    addColumn({}, QStringLiteral("Quantity"), {}, kQuantity, 390, 100);
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 390, 100);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 240, 130,
                         str(kMoneyMask));
}

qint64 TQrEcrRptSharp750DeptMrkDwn::FunctionTextOf(qint64 markdownId)
{
    // Turns a markdown's number into the key of its function text. Numbers 10 to 18 give 0 to 8,
    // and 1 to 9 give 9 to 17, so 1 to 18 map onto 0 to 17 without a clash.
    return markdownId > 9 ? markdownId - 10 : markdownId + 8;
}

QString TQrEcrRptSharp750DeptMrkDwn::Description(const PrintContext& row)
{
    // The table is looked for once, on the first row that prints; the flag keeps a machine without
    // one from being searched again for each row.
    if (!m_lookedUp && m_tblDesc == nullptr) {
        m_lookedUp = true;
        // Which class holds the function texts depends on the machine, so it is asked for and not
        // written out here.
        m_tblDesc = programTable(Owner(), tEcrSharp::ProgramClassOf(Owner().Owner(), SharpProgram::FunctionText).constData());
    }
    const qint64 key = FunctionTextOf(qint64(row.number(QStringLiteral("Markdown ID"))));
    const std::optional<QString> text = lookUp(m_tblDesc, key, QStringLiteral("Text"));
    // Covers a missing table and a missing row alike.
    if (!text.has_value())
        return QStringLiteral("Undefined");
    // The 600 and 700 send their own markdown names.
    const QString ecrClass = row.value(str(kPollSource), str(allpolls::kEcrClass)).toString();
    if (ecrClass == QLatin1String("tEcrSharp600") || ecrClass == QLatin1String("tEcrSharp700"))
        return row.value(QStringLiteral("Markdown Desc")).toString();
    return *text;
}

// --- Drive-thru ------------------------------------------------------------------------------------

TQrEcrRptSharp750DrvThru::TQrEcrRptSharp750DrvThru(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Drive Thru Report"))
{
    // The handler below keeps pointers to these items. They stay valid while more are added, since
    // the band holds each item through its own pointer.
    report::Item* car = &addColumn({}, QStringLiteral("Car Num"), QStringLiteral("lblCarCode"),
                                  QStringLiteral("Car Code"), 0, 70);
    report::Item* amount = &addColumn({}, QStringLiteral("Amount"), QStringLiteral("lblAmount"), kAmount, 75, 95,
                                     str(kMoneyMask));
    report::Item* quantity = &addColumn({}, QStringLiteral("Quantity"), QStringLiteral("lblQuantity"), kQuantity, 175,
                                       70, QStringLiteral("###,###,###"));
    report::Item* date = &addColumn({}, QStringLiteral("Date"), QStringLiteral("lblDate"), QStringLiteral("Date"),
                                   255, 70);
    report::Item* time = &addColumn({}, QStringLiteral("Time"), QStringLiteral("lblTime"), QStringLiteral("Time"),
                                   330, 50);
    report::Item* server = &addColumn({}, QStringLiteral("Server"), QStringLiteral("lblServer"),
                                     QStringLiteral("Server"), 385, 60);
    // Shares its place with the car number; the handler shows one or the other.
    report::Item* checkTotal = &addDetailLabel(QStringLiteral("lblTotal"), QStringLiteral("Check Total:"), 0, 70);
    addSummaryLabel({}, QStringLiteral("Totals:"), 0, 70);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("(SUM(TheTable.Amount))"), 75, 95,
                         QStringLiteral("$###,###.00"));
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("(SUM(TheTable.Quantity))"), 175, 70);

    // A check prints as two lines: the opening one with car, date, time and server, the closing
    // one with amount and quantity. Rows of other kinds, the single items among them, are left
    // out.
    DetailBand().setBeforePrint([=](const PrintContext& row) {
        const qint64 kind = kindOf(row);
        if (kind != kHeaderLine && kind != kCheckTotal)
            return false;
        show({car, date, time, server}, kind == kHeaderLine);
        show({amount, quantity, checkTotal}, kind == kCheckTotal);
        return true;
    });
}

TQrEcrRptSharp750DrvThruClsd::TQrEcrRptSharp750DrvThruClsd(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Drive Thru Report"))
{
    // Four columns name their captions too, because a consolidated printout hides those headings
    // by name.
    report::Item* car = &addColumn(QStringLiteral("lblCarNumber"), QStringLiteral("Car Num"),
                                  QStringLiteral("lblCarCode"), QStringLiteral("Car Code"), 0, 60);
    report::Item* amount = &addColumn({}, QStringLiteral("Amount"), QStringLiteral("lblAmount"), kAmount, 65, 85,
                                     str(kMoneyMask));
    report::Item* quantity = &addColumn({}, QStringLiteral("Quantity"), QStringLiteral("lblQuantity"), kQuantity, 155,
                                       60, QStringLiteral("###,###.00"));
    report::Item* date = &addColumn(QStringLiteral("lblColumnDate"), QStringLiteral("Date"), QStringLiteral("lblDate"),
                                   QStringLiteral("Date"), 225, 65);
    report::Item* time = &addColumn(QStringLiteral("lblColumnTime"), QStringLiteral("Time"), QStringLiteral("lblTime"),
                                   QStringLiteral("Time"), 295, 45);
    report::Item* server = &addColumn({}, QStringLiteral("Server"), QStringLiteral("lblServer"),
                                     QStringLiteral("Server"), 345, 50);
    report::Item* plu = &addColumn(QStringLiteral("lblPLUNumber"), QStringLiteral("PLU Num"), QStringLiteral("lblPlu"),
                                  QStringLiteral("PLU Num"), 400, 55);
    // Has no heading of its own and stands to the right of the number, so it is added to the band
    // directly.
    report::Item* pluDesc = &DetailBand()
                                .addField({460, 0, 80, kRowHeight}, QStringLiteral("PLU Desc"))
                                .setName(QStringLiteral("lblPLUDesc"));
    // The label and the car number stand in the same place, on different kinds of line.
    report::Item* checkTotal = &addDetailLabel(QStringLiteral("lblTotal"), QStringLiteral("Check Total:"), 0, 60);
    report::Item* totals = &addSummaryLabel(QStringLiteral("lblTotals"), QStringLiteral("Totals:"), 0, 60);
    // Declared beside the normal label; the summary handler lets one of the two print.
    report::Item* totalsServer = &addSummaryLabel(QStringLiteral("lblTotalsServer"), QStringLiteral("Server"), 345, 50);
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 155, 60);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 65, 85,
                         QStringLiteral("$###,###.00"));

    DetailBand().setBeforePrint([=](const PrintContext& row) {
        // Item lines print here as well, between the opening line of a check and its total.
        const qint64 kind = kindOf(row);
        if (kind != kHeaderLine && kind != kCheckTotal && kind != kItemLine)
            return false;
        show({car, date, time, server}, kind == kHeaderLine);
        show({plu, pluDesc}, kind == kItemLine);
        // Amount and quantity belong to item lines and check totals alike, so they are off on the
        // opening line alone.
        show({amount, quantity}, kind != kHeaderLine);
        show({checkTotal}, kind == kCheckTotal);
        return true;
    });
    // A consolidation adds the cars of several registers: only the servers' totals mean anything.
    ColumnHeaderBand().setBeforePrint([this](const PrintContext& row) {
        const bool consolidated = IsConsolidated(row);
        // Set both ways and not just switched off, so a later run for a single register gets its
        // headings back.
        for (const char* name : {"lblCarNumber", "lblColumnDate", "lblColumnTime", "lblPLUNumber"})
            Item(str(name)).setEnabled(!consolidated);
        return true;
    });
    // The two labels are opposites: the sums are headed "Totals:" for one register and "Server"
    // for a consolidation.
    SummaryBand().setBeforePrint([totals, totalsServer](const PrintContext& row) {
        const bool consolidated = IsConsolidated(row);
        totals->setEnabled(!consolidated);
        totalsServer->setEnabled(consolidated);
        return true;
    });
}

// --- Employees ---------------------------------------------------------------------------------------

TQrEcrRptSharp750EmplSls::TQrEcrRptSharp750EmplSls(tEcrRpt& owner)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, QStringLiteral("Employee Sales"))
{
    addColumn({}, QStringLiteral("Employee"), {}, QStringLiteral("Number"), 0, 60).setAlignment(Qt::AlignLeft);
    // Stands under no caption; the heading "Employee" to its left covers the number and the name.
    DetailBand().addField({65, 0, 130, kRowHeight}, QStringLiteral("Name")).setName(QStringLiteral("Name"));
    addColumn({}, QStringLiteral("Amount"), {}, kAmount, 200, 110, str(kMoneyMask));
    addColumn({}, QStringLiteral("Quantity"), {}, kQuantity, 315, 90, str(kTwoPlacesMask));
    addColumn({}, QStringLiteral("Charge Amount"), {}, QStringLiteral("Charge Amount"), 410, 120, str(kMoneyMask));
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 315, 90,
                         str(kTwoPlacesMask));
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 200, 110,
                         str(kMoneyMask));
    // The column's name contains a blank and is written in the expression as it stands in the
    // table.
    addSummaryExpression(QStringLiteral("qrSumCharge"), QStringLiteral("SUM(TheTable.Charge Amount)"), 410, 120,
                         str(kMoneyMask));
}

namespace {

// Punches that start a stretch of work: coming in, or coming out of a break. Detail remembers the
// time of such a punch.
bool isOpening(const QString& type)
{
    return type == QLatin1String("Time-In") || type == QLatin1String("Brk-Out");
}

// Punches that end a stretch of work: leaving, or going into a break. Time counts from an opening
// punch to the closing one after it.
bool isClosing(const QString& type)
{
    return type == QLatin1String("Time-Out") || type == QLatin1String("Brk-In");
}

} // namespace

QString TQrEcrRptSharp750EmplTim::HoursMinutes(qint64 minutes)
{
    // The minutes are padded to two digits and the hours are not limited to a day: 65 gives 1:05
    // and 1530 gives 25:30. Expects zero or more.
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

TQrEcrRptSharp750EmplTim::TQrEcrRptSharp750EmplTim(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Employee Time"))
{
    // Groups the rows by employee number, with room for two lines: the captions, then the number
    // and name.
    Band& group = Printout().addGroupHeader(QStringLiteral("TheTable.Number"), 2 * kRowHeight + 4);
    group.setName(QStringLiteral("QRGroup1"));
    group.addLabel({0, 0, 100, kRowHeight}, QStringLiteral("Employee Number")).setBold();
    group.addLabel({110, 0, 150, kRowHeight}, QStringLiteral("Employee Name")).setBold();
    group.addField({0, kRowHeight, 100, kRowHeight}, QStringLiteral("Number")).setName(QStringLiteral("qrNumber"));
    group.addField({110, kRowHeight, 150, kRowHeight}, QStringLiteral("Employee Name"))
        .setName(QStringLiteral("qrEmployeeName"));
    Band& footer = Printout().addGroupFooter(group, kRowHeight + 4);
    footer.setName(QStringLiteral("qrFooter"));
    footer.addLabel({300, 2, 100, kRowHeight}, QStringLiteral("Employee Time:")).setBold();
    // Starts empty, as the employee's total is known only after the detail rows have printed.
    report::Item* employeeTotal = &footer.addLabel({400, 2, 60, kRowHeight}, {}).setName(QStringLiteral("lblEmpTotalTime"));

    DetailBand().addField({0, 0, 70, kRowHeight}, QStringLiteral("DataType")).setName(QStringLiteral("qrDataType"));
    ColumnHeaderBand().addLabel({75, 0, 70, kRowHeight}, QStringLiteral("Date")).setBold();
    DetailBand().addField({75, 0, 70, kRowHeight}, QStringLiteral("Date")).setName(QStringLiteral("qrDate"));
    ColumnHeaderBand().addLabel({150, 0, 60, kRowHeight}, QStringLiteral("Time")).setBold();
    DetailBand().addField({150, 0, 60, kRowHeight}, QStringLiteral("Time")).setName(QStringLiteral("qrTime"));
    ColumnHeaderBand().addLabel({215, 0, 70, kRowHeight}, QStringLiteral("Edited Time")).setBold();
    DetailBand().addField({215, 0, 70, kRowHeight}, QStringLiteral("Edit Time")).setName(QStringLiteral("lblEditTime"));
    ColumnHeaderBand().addLabel({290, 0, 120, kRowHeight}, QStringLiteral("Location")).setBold();
    // Job name and job time are labels and not fields, because Detail decides for each row what
    // they say.
    addDetailLabel(QStringLiteral("lblJobName"), {}, 290, 120);
    ColumnHeaderBand().addLabel({415, 0, 60, kRowHeight}, QStringLiteral("Time")).setBold();
    addDetailLabel(QStringLiteral("lblJobTime"), {}, 415, 60);
    addSummaryLabel({}, QStringLiteral("Total Time:"), 300, 100);
    report::Item* reportTotal = &addSummaryLabel(QStringLiteral("lblTotalTime"), {}, 400, 60);

    // Starts each run from nothing. The type "0" is neither an opening nor a closing punch, so the
    // first closing punch finds nothing to pair with.
    Printout().setBeforePrint([this] {
        m_zeroSkip = RptZeroSkip;
        m_reportMinutes = 0;
        m_employeeMinutes = 0;
        m_previousType = QStringLiteral("0");
    });
    // Forgets the last punch at each new employee; otherwise one employee's open punch could be
    // paired with the next one's closing punch.
    group.setBeforePrint([this](const PrintContext&) {
        m_previousType = QStringLiteral("0");
        return true;
    });
    DetailBand().setBeforePrint([this](const PrintContext& row) { return Detail(row); });
    // The text is set before the footer prints, and the minutes are moved to the report's total
    // afterwards. Clearing them any earlier would print 0:00.
    footer.setBeforePrint([this, employeeTotal](const PrintContext&) {
        employeeTotal->setText(HoursMinutes(m_employeeMinutes));
        return true;
    });
    footer.setAfterPrint([this](const PrintContext&) {
        m_reportMinutes += m_employeeMinutes;
        m_employeeMinutes = 0;
        m_previousType.clear();
    });
    // The summary follows the last footer, so the report's total already contains the last
    // employee.
    SummaryBand().setBeforePrint([this, reportTotal](const PrintContext&) {
        reportTotal->setText(HoursMinutes(m_reportMinutes));
        return true;
    });
}

// Decides whether a punch prints and adds up worked time by pairing it with the punch before.
// Time-In 8:00, Brk-In 12:00, Brk-Out 12:30 and Time-Out 17:15 give 240 and 285 minutes, which the
// footer prints as 8:45. Rows left out return before the last punch is touched, so a pair can
// reach across them.
bool TQrEcrRptSharp750EmplTim::Detail(const PrintContext& row)
{
    report::Item& jobTime = Item(QStringLiteral("lblJobTime"));
    report::Item& jobName = Item(QStringLiteral("lblJobName"));
    // The label keeps its text from row to row, so an old time is removed first.
    jobTime.setText({});
    // The employee's own header row, and entries of a day the register never had.
    if (row.number(QStringLiteral("Entry")) == 0)
        return false;
    // Uses the setting as it was when the run began, so a change during printing cannot split a
    // report.
    if (m_zeroSkip && row.isZero(QStringLiteral("Hrs")) && row.isZero(QStringLiteral("Min")))
        return false;
    if (row.value(QStringLiteral("Date")).toString() == QLatin1String("0/0/2000"))
        return false;

    const QString type = row.value(QStringLiteral("DataType")).toString();
    const bool closing = isClosing(type);
    if (closing) {
        // A closing punch shows a time when it ends a stretch; a second closing punch in a row
        // shows none and adds none.
        jobTime.setEnabled(isOpening(m_previousType));
        jobName.setEnabled(false);
        jobName.setText({});
    } else {
        // The location is printed with punches that are not closing ones, where no worked time is
        // shown.
        jobName.setText(row.value(QStringLiteral("Job Name")).toString());
        jobName.setEnabled(true);
        jobTime.setEnabled(false);
    }
    // An edited entry counts at its edited time.
    const bool edited = row.value(QStringLiteral("Time")).toString() != row.value(QStringLiteral("Edit Time")).toString();
    // Hours and minutes are chosen by the same test, so they come from the same version of the
    // punch.
    const qint64 hours = qint64(row.number(edited ? QStringLiteral("EditHrs") : QStringLiteral("Hrs")));
    const qint64 minutes = qint64(row.number(edited ? QStringLiteral("EditMin") : QStringLiteral("Min")));
    // A second opening punch in a row replaces the first, whose time is then not counted.
    if (isOpening(type)) {
        m_previousHours = hours;
        m_previousMinutes = minutes;
    } else if (closing && isOpening(m_previousType)) {
        qint64 workedHours = hours - m_previousHours;
        qint64 workedMinutes = 0;
        // Borrows an hour when the minutes run backwards: from 9:50 to 11:10 the hours give 2 and
        // the minutes 60 - 40 = 20, so one hour goes back and 1:20 remains.
        if (minutes < m_previousMinutes) {
            workedMinutes = 60 - (m_previousMinutes - minutes);
            --workedHours;
        } else {
            workedMinutes = minutes - m_previousMinutes;
        }
        // From 22:50 to 6:10 the hours come to -16, the borrowed hour makes -17, and adding 24
        // gives 7:20. Dates are not compared, so a stretch is taken to be shorter than a day.
        if (workedHours < 0)
            workedHours += 24; // over midnight
        m_employeeMinutes += workedHours * 60 + workedMinutes;
        m_previousHours = hours;
        m_previousMinutes = minutes;
        jobTime.setText(HoursMinutes(workedHours * 60 + workedMinutes));
    }
    // A punch of no known kind leaves the last punch as it was.
    if (isOpening(type) || closing)
        m_previousType = type;
    return true;
}

// --- GLU ---------------------------------------------------------------------------------------------

TQrEcrRptSharp750GLU::TQrEcrRptSharp750GLU(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("GLU Closed Report"))
{
    // Detail finds the items by these names on each row, so the names here and there must agree.
    addColumn({}, QStringLiteral("GLU Num"), QStringLiteral("lblCarCode"), QStringLiteral("GLU Code"), 0, 60);
    addColumn({}, QStringLiteral("Amount"), QStringLiteral("lblAmount"), kAmount, 65, 85, str(kMoneyMask));
    addColumn({}, QStringLiteral("Quantity"), QStringLiteral("lblQuantity"), kQuantity, 155, 60,
              QStringLiteral("###,###.00"));
    addColumn({}, QStringLiteral("Date"), QStringLiteral("lblDate"), QStringLiteral("Date"), 225, 65);
    addColumn({}, QStringLiteral("Time"), QStringLiteral("lblTime"), QStringLiteral("Time"), 295, 45);
    ColumnHeaderBand().addLabel({345, 0, 60, kRowHeight}, QStringLiteral("Server")).setBold();
    ColumnHeaderBand().addLabel({410, 0, 60, kRowHeight}, QStringLiteral("PLU Num")).setBold();
    // The two labels overlap from 410 to 495. That works because Detail shows the server on the
    // opening line and the PLU on item lines, not both at once.
    addDetailLabel(QStringLiteral("lblServerDesc"), {}, 345, 150);
    addDetailLabel(QStringLiteral("lblPLUDesc"), {}, 410, 130);
    addDetailLabel(QStringLiteral("lblTotal"), QStringLiteral("Check Total:"), 0, 60);
    addSummaryLabel({}, QStringLiteral("Total:"), 0, 60);
    // Empty until the summary handler fills it. The alignment is set outright, so it does not
    // depend on finding a matching column.
    addSummaryLabel(QStringLiteral("lblGTAmount"), {}, 65, 85).setAlignment(Qt::AlignRight | Qt::AlignTop);
    addSummaryLabel(QStringLiteral("lblGTQty"), {}, 155, 60).setAlignment(Qt::AlignRight | Qt::AlignTop);

    Printout().setBeforePrint([this] {
        m_amountTotal = 0;
        m_quantityTotal = 0;
    });
    DetailBand().setBeforePrint([this](const PrintContext& row) { return Detail(row); });
    // The totals are complete by now, as the detail rows have printed; they are written into the
    // labels just before the band is drawn.
    SummaryBand().setBeforePrint([this](const PrintContext&) {
        Item(QStringLiteral("lblGTQty")).setText(report::formatFixed(m_quantityTotal, 2, 15));
        Item(QStringLiteral("lblGTAmount")).setText(report::formatCurrency(m_amountTotal, 2, 15));
        return true;
    });
}

// Supplies the table from outside. The flag is shared with SetServerTable: after either call
// lookUpTables does nothing, so a table not supplied is not searched for and its numbers print
// without names.
void TQrEcrRptSharp750GLU::SetPluTable(db::Table* table)
{
    m_tblPLU = table;
    m_lookedUp = true;
}

void TQrEcrRptSharp750GLU::SetServerTable(db::Table* table)
{
    m_tblServer = table;
    m_lookedUp = true;
}

void TQrEcrRptSharp750GLU::lookUpTables(const PrintContext& row)
{
    if (m_lookedUp)
        return;
    // Set before the search, so tables that are not found are not searched for again on each row.
    m_lookedUp = true;
    // The PLU class depends on the machine and is asked for, while the server table is found under
    // one fixed class name.
    m_tblPLU = programTable(Owner(), tEcrSharp::ProgramClassOf(Owner().Owner(), SharpProgram::Plu).constData());
    m_tblServer = programTable(Owner(), "tEcrPrgSharp750Server");
}

// Sets the items up for one row and says whether it prints. The header line shows who and when, an
// item line what was sold, and the check total the sums, which also go into the report's totals.
bool TQrEcrRptSharp750GLU::Detail(const PrintContext& row)
{
    lookUpTables(row);
    report::Item& code = Item(QStringLiteral("lblCarCode"));
    report::Item& date = Item(QStringLiteral("lblDate"));
    report::Item& time = Item(QStringLiteral("lblTime"));
    report::Item& server = Item(QStringLiteral("lblServerDesc"));
    report::Item& pluDesc = Item(QStringLiteral("lblPLUDesc"));
    report::Item& amount = Item(QStringLiteral("lblAmount"));
    report::Item& quantity = Item(QStringLiteral("lblQuantity"));
    report::Item& checkTotal = Item(QStringLiteral("lblTotal"));
    switch (kindOf(row)) {
    case kHeaderLine: {
        show({&code, &date, &time, &server}, true);
        const QVariant number = row.value(QStringLiteral("Server"));
        QString text = number.toString();
        // Prints the number, two blanks and the name; when the name is not found the number stands
        // alone.
        if (const std::optional<QString> name = lookUp(m_tblServer, number, QStringLiteral("Server Name")))
            text += QStringLiteral("  ") + *name;
        server.setText(text);
        show({&pluDesc, &amount, &quantity, &checkTotal}, false);
        return true;
    }
    case kCheckTotal:
        // Tested before anything changes, so a check that is left out leaves no trace in the items
        // or the totals.
        if (RptZeroSkip && HasNoValues(row))
            return false;
        show({&code, &date, &time, &server, &pluDesc}, false);
        show({&amount, &quantity, &checkTotal}, true);
        // Adding here and not at the item lines counts each check once.
        m_amountTotal += row.number(kAmount);
        m_quantityTotal += row.number(kQuantity);
        return true;
    case kItemLine: {
        if (RptZeroSkip && HasNoValues(row))
            return false;
        show({&code, &date, &time, &server}, false);
        const QVariant number = row.value(QStringLiteral("PLU Num"));
        QString text = number.toString();
        // The number is looked up as the key of the PLU table, and its first price name serves as
        // the description.
        if (const std::optional<QString> name = lookUp(m_tblPLU, number, QStringLiteral("Price Name 1")))
            text += QStringLiteral("  ") + *name;
        pluDesc.setText(text);
        show({&pluDesc, &amount, &quantity}, true);
        show({&checkTotal}, false);
        return true;
    }
    // Rows of other kinds are not printed and change nothing.
    default:
        return false;
    }
}

TQrEcrRptSharp600GLU::TQrEcrRptSharp600GLU(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("GLU Report"))
{
    addColumn({}, QStringLiteral("GLU Num"), QStringLiteral("lblCarCode"), QStringLiteral("GLU Code"), 0, 55);
    addColumn({}, QStringLiteral("Amount"), QStringLiteral("lblAmount"), kAmount, 60, 80, str(kMoneyMask));
    addColumn({}, QStringLiteral("Quantity"), QStringLiteral("lblQuantity"), kQuantity, 145, 55,
              QStringLiteral("###,###.00"));
    addColumn({}, QStringLiteral("Date"), QStringLiteral("lblDate"), QStringLiteral("Date"), 205, 65);
    addColumn({}, QStringLiteral("Time"), QStringLiteral("lblTime"), QStringLiteral("Time"), 275, 40);
    addColumn({}, QStringLiteral("Server"), QStringLiteral("lblServer"), QStringLiteral("Server"), 320, 50);
    addColumn({}, QStringLiteral("PLU Num"), QStringLiteral("lblPlu"), QStringLiteral("PLU Num"), 375, 60);
    // Detail does not switch this one, so the machine prints on each line that is printed,
    // whatever its kind.
    addColumn({}, QStringLiteral("Machine"), QStringLiteral("lblMachine"), QStringLiteral("Machine"), 440, 80);
    addDetailLabel(QStringLiteral("lblTotal"), QStringLiteral("Check Total:"), 0, 55);
    addSummaryLabel({}, QStringLiteral("Total:"), 0, 55);
    // Detail writes this text as it meets check totals; there is no summary handler as in the
    // 750's printout.
    addSummaryLabel(QStringLiteral("lblTotalAmt"), {}, 60, 80).setAlignment(Qt::AlignRight | Qt::AlignTop);
    addSummaryLabel(QStringLiteral("lblQtyAmt"), {}, 145, 55).setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The texts are emptied along with the sums, so a run without a check total does not show
    // those of the run before.
    Printout().setBeforePrint([this] {
        m_amountTotal = 0;
        m_quantityTotal = 0;
        Item(QStringLiteral("lblTotalAmt")).setText({});
        Item(QStringLiteral("lblQtyAmt")).setText({});
    });
    DetailBand().setBeforePrint([this](const PrintContext& row) { return Detail(row); });
}

// Handles the same three kinds of line as the 750's printout, but prints server and PLU as they
// stand in the row, with no names looked up.
bool TQrEcrRptSharp600GLU::Detail(const PrintContext& row)
{
    report::Item& code = Item(QStringLiteral("lblCarCode"));
    report::Item& date = Item(QStringLiteral("lblDate"));
    report::Item& time = Item(QStringLiteral("lblTime"));
    report::Item& server = Item(QStringLiteral("lblServer"));
    report::Item& plu = Item(QStringLiteral("lblPlu"));
    report::Item& amount = Item(QStringLiteral("lblAmount"));
    report::Item& quantity = Item(QStringLiteral("lblQuantity"));
    report::Item& checkTotal = Item(QStringLiteral("lblTotal"));
    switch (kindOf(row)) {
    case kHeaderLine:
        show({&code, &date, &time, &server}, true);
        show({&plu, &amount, &quantity, &checkTotal}, false);
        return true;
    case kCheckTotal: {
        // A check without quantity and amount is left out here, before the totals and their texts
        // are touched.
        if (RptZeroSkip && HasNoValues(row))
            return false;
        show({&code, &date, &time, &server, &plu}, false);
        show({&amount, &quantity, &checkTotal}, true);
        report::Item& totalAmount = Item(QStringLiteral("lblTotalAmt"));
        report::Item& totalQuantity = Item(QStringLiteral("lblQtyAmt"));
        totalAmount.setText(QStringLiteral("$") + report::formatFixed(m_amountTotal, 2, 18));
        totalQuantity.setText(plainNumber(m_quantityTotal));
        // Only a check with both a quantity and an amount counts toward both totals.
        if (!row.isZero(kQuantity)) {
            m_amountTotal += row.number(kAmount);
            totalAmount.setText(plainNumber(m_amountTotal));
        }
        if (!row.isZero(kAmount)) {
            m_quantityTotal += row.number(kQuantity);
            totalQuantity.setText(plainNumber(m_quantityTotal));
        }
        return true;
    }
    case kItemLine:
        show({&code, &date, &time, &server}, false);
        show({&plu, &amount, &quantity}, true);
        show({&checkTotal}, false);
        // The items are set before the test, which does no harm: a row that is left out is not
        // drawn, and the next row sets them again.
        return !(RptZeroSkip && HasNoValues(row));
    default:
        return false;
    }
}

// --- Registration ------------------------------------------------------------------------------------

void registerSharp750Printouts()
{
    // Each printout is registered under its class name, spelled exactly, as that string is what it
    // is found by. The common base classes are not registered, since they have no columns of their
    // own.
    registerPrintout<TQrEcrRptSharp750Daily>(QStringLiteral("TQrEcrRptSharp750Daily"));
    registerPrintout<TQrEcrRptSharp750Dept>(QStringLiteral("TQrEcrRptSharp750Dept"));
    registerPrintout<TQrEcrRptSharp750DeptMrkDwn>(QStringLiteral("TQrEcrRptSharp750DeptMrkDwn"));
    registerPrintout<TQrEcrRptSharp750DrvThru>(QStringLiteral("TQrEcrRptSharp750DrvThru"));
    registerPrintout<TQrEcrRptSharp750DrvThruClsd>(QStringLiteral("TQrEcrRptSharp750DrvThruClsd"));
    registerPrintout<TQrEcrRptSharp750EmplSls>(QStringLiteral("TQrEcrRptSharp750EmplSls"));
    registerPrintout<TQrEcrRptSharp750EmplTim>(QStringLiteral("TQrEcrRptSharp750EmplTim"));
    registerPrintout<TQrEcrRptSharp750GLU>(QStringLiteral("TQrEcrRptSharp750GLU"));
    registerPrintout<TQrEcrRptSharp600GLU>(QStringLiteral("TQrEcrRptSharp600GLU"));
}
