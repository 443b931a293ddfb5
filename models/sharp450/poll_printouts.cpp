/*
 * Lays out the printouts of the 450's item and financial polls and decides, line by line, what
 * they show. Constructors build the columns, group bands and labels once; while a print runs, the
 * callbacks they installed switch items on or off and tell whether the line prints. Zero skipping
 * hangs on the shared setting RptZeroSkip, read at print time. The two department printouts share
 * one grouping helper, whose sums are filled by the detail callback and emptied by the footer
 * callback. The transaction printout also reads grand totals of consolidated polls through a table
 * object of its own.
 */
#include "models/sharp450/poll_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "models/common/grand_total_lookup.h"
#include "models/sharp450/financial_reports.h"
#include "platform/db/table.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

#include <cmath>

using report::Band;
using report::PrintContext;

namespace {

constexpr qreal kPp450RowHeight = 13;
constexpr qint64 kPp450Scale = 10000; // subtotals keep four decimals
const QString kPp450Money = QStringLiteral("$###,###,##0.00");
const QString kPp450Quantity = QStringLiteral("###,###,##0.000");
const QString kPp450Amount = QStringLiteral("Amount");
const QString kPp450QuantityField = QStringLiteral("Quantity");
const QString kPp450Descriptor = QStringLiteral("Descriptor");

// Two entries is a fixed size: the protected UPC/EAN constructor takes a span of exactly two
// columns, so a third entry in the UPC lists would not compile there.
constexpr TQrEcrRptSharp450Columns::Column kPp450PluColumns[] = {{"PLU Num", "PLU"}, {"Descriptor", "Descriptor"}};
constexpr TQrEcrRptSharp450Columns::Column kPp450UpcColumns[] = {{"UPC Num", "UPCEAN"}, {"Descriptor", "Descriptor"}};
constexpr TQrEcrRptSharp450Columns::Column kPp450UpcByDeptColumns[] = {{"UPC Number", "UPCEAN"},
                                                        {"Descriptor", "Descriptor"}};

// Both values have to be zero for a line to drop out: quantity 2 with amount 0.00 still prints.
// With RptZeroSkip off no line is skipped, whatever it holds.
bool pp450Skipped(const PrintContext& row)
{
    return RptZeroSkip && row.isZero(kPp450Amount) && row.isZero(kPp450QuantityField);
}

// The department subtotals of one print: every line counts toward its group, printed or not.
struct Pp450Subtotals
{
    // Whole numbers keep the sums free of binary fractions, so the footer can compare them with 0
    // exactly.
    qint64 quantity = 0;
    qint64 amount = 0;

    void add(const PrintContext& row)
    {
        // Each line is rounded to four decimals before it is added, halves away from zero: 1.2345
        // adds 12345, and a value under 0.00005 adds nothing.
        quantity += std::llround(row.number(kPp450QuantityField) * double(kPp450Scale));
        amount += std::llround(row.number(kPp450Amount) * double(kPp450Scale));
    }
};

// Groups the printout's lines by "Dept" under "Dept:" and the number, with the subtotals in
// `QRBand1`. `footerOnlyWithValues`: with zero skip on, a group of zero lines prints no footer.
void pp450GroupByDept(TQrEcrRptSharp450Columns& printout, bool footerOnlyWithValues)
{
    // The callbacks below run long after this function has returned, so they hold the sums jointly
    // through a shared pointer; a local object would be gone by then.
    auto totals = std::make_shared<Pp450Subtotals>();
    Band& group = printout.Printout().addGroupHeader(QStringLiteral("TheTable.Dept"), kPp450RowHeight + 4);
    group.setName(QStringLiteral("QRGroup1"));
    group.addLabel({0, 2, 40, kPp450RowHeight}, QStringLiteral("Dept:")).setBold();
    group.addField({45, 2, 80, kPp450RowHeight}, QStringLiteral("Dept")).setBold();
    Band& footer = printout.Printout().addGroupFooter(group, kPp450RowHeight + 6);
    footer.setName(QStringLiteral("QRBand1"));
    // The addresses of the two labels are kept because their texts are known only when a group
    // ends. They are written by the footer callback, so the labels must live as long as the band.
    report::Item* quantity = &footer.addLabel({240, 2, 110, kPp450RowHeight}, {})
                                  .setName(QStringLiteral("qlblSubQty"))
                                  .setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Item* amount = &footer.addLabel({360, 2, 130, kPp450RowHeight}, {})
                                .setName(QStringLiteral("qlblSubAmt"))
                                .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Clears the sums when a print starts, so that a remainder from an earlier run of the same
    // printout cannot enter the first department.
    printout.Printout().setBeforePrint([totals] { *totals = {}; });
    printout.DetailBand().setBeforePrint([totals](const PrintContext& row) {
        // The line is added before the skip test; the other way round, a line held back from the
        // paper would be missing from its department.
        totals->add(row);
        return !pp450Skipped(row);
    });
    footer.setBeforePrint([totals, quantity, amount, footerOnlyWithValues](const PrintContext&) {
        // Copies the sums and clears them before the early return below. If a suppressed footer
        // left them standing, they would be carried into the next department.
        const Pp450Subtotals shown = *totals;
        *totals = {};
        // The test looks at the sums and not at the single lines: amounts of 5.00 and -5.00 with
        // quantities 1 and -1 also come to zero here.
        if (footerOnlyWithValues && RptZeroSkip && shown.quantity == 0 && shown.amount == 0)
            return false;
        quantity->setText(TQrEcrRptSharp450PLUByDept::SubtotalText(shown.quantity));
        amount->setText(TQrEcrRptSharp450PLUByDept::SubtotalText(shown.amount));
        return true;
    });
}

} // namespace

// --- Item printouts ------------------------------------------------------------------------------

TQrEcrRptSharp450PLU::TQrEcrRptSharp450PLU(tEcrRpt& owner)
    : TQrEcrRptSharp450Columns(owner, QStringLiteral("PLU"), kPp450PluColumns)
{
}

TQrEcrRptSharp450UPCEAN::TQrEcrRptSharp450UPCEAN(tEcrRpt& owner)
    : TQrEcrRptSharp450UPCEAN(owner, QStringLiteral("UPC"), kPp450UpcColumns)
{
}

// Both UPC/EAN printouts pass through this constructor, the plain one by delegation and the
// department one as its base, so the level column is set up in one place.
TQrEcrRptSharp450UPCEAN::TQrEcrRptSharp450UPCEAN(tEcrRpt& owner, const QString& title,
                                                 std::span<const TQrEcrRptSharp450Columns::Column, 2> columns)
    : TQrEcrRptSharp450Columns(owner, title, columns)
{
    // At x 500 the level stands clear of the department footer, whose amount label ends at 360 +
    // 130 = 490.
    addColumn({}, QStringLiteral("Price Level"), {}, QStringLiteral("Level"), 500, 60);
}

TQrEcrRptSharp450PLUByDept::TQrEcrRptSharp450PLUByDept(tEcrRpt& owner)
    : TQrEcrRptSharp450Columns(owner, QStringLiteral("PLU By Dept"), kPp450PluColumns)
{
    // False keeps the footer even for a department whose sums are zero; the UPC/EAN counterpart
    // passes true.
    pp450GroupByDept(*this, false);
}

// Undoes the scale of Pp450Subtotals: 12345 stands for 1.2345 and is written as "1.23". The double
// holds the whole number exactly up to 2^53, far beyond ordinary sums.
QString TQrEcrRptSharp450PLUByDept::SubtotalText(qint64 tenThousandths)
{
    // Two fixed decimals however large: never the exponent notation of eight digits.
    return report::formatFixed(double(tenThousandths) / double(kPp450Scale), 2, 18);
}

// With no field named here, the choice stays with the callback from pp450GroupByDept, which has to
// see a line in order to count it.
QStringList TQrEcrRptSharp450PLUByDept::ZeroSkipFields() const
{
    return {};
}

TQrEcrRptSharp450UPCByDept::TQrEcrRptSharp450UPCByDept(tEcrRpt& owner)
    : TQrEcrRptSharp450UPCEAN(owner, QStringLiteral("UPC By Dept"), kPp450UpcByDeptColumns)
{
    // The grouping is added after the base constructor has made the columns, and it replaces
    // nothing of the level column.
    pp450GroupByDept(*this, true);
}

QStringList TQrEcrRptSharp450UPCByDept::ZeroSkipFields() const
{
    return {};
}

// --- Transaction ---------------------------------------------------------------------------------

TQrEcrRptSharp450Transaction::TQrEcrRptSharp450Transaction(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Transaction"))
{
    addColumn({}, QStringLiteral("Label"), {}, QStringLiteral("Label"), 0, 60);
    addColumn({}, QStringLiteral("Descriptor"), {}, kPp450Descriptor, 65, 160);
    // This name and "QRDBText13" below are what Detail looks the items up by, so they must be
    // changed in both places together.
    addColumn({}, QStringLiteral("Quantity"), QStringLiteral("QRDBText12"), kPp450QuantityField, 230, 110,
              kPp450Quantity);
    addColumn({}, QStringLiteral("Amount"), QStringLiteral("QRDBText13"), kPp450Amount, 350, 130,
              kPp450Money);
    // Lies exactly over the amount column, at 350 and 130 wide. Detail enables one of the two for
    // a line, otherwise their texts would print on top of each other.
    addDetailLabel(QStringLiteral("lblGTAmount"), QStringLiteral("Amount"), 350, 130)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    DetailBand().setBeforePrint([this](const PrintContext& row) { return Detail(row); });
}

// Defined here and not in the header because the header only declares db::Table, and destroying
// the unique pointer needs the complete type.
TQrEcrRptSharp450Transaction::~TQrEcrRptSharp450Transaction() = default;

// Sets up the items for one line and returns whether it prints. An ordinary line shows quantity
// and amount; a grand total loses its quantity, and on a consolidated poll its amount is replaced
// by the looked-up total.
bool TQrEcrRptSharp450Transaction::Detail(const PrintContext& row)
{
    report::Item& gtAmount = Item(QStringLiteral("lblGTAmount"));
    report::Item& amount = Item(QStringLiteral("QRDBText13"));
    report::Item& quantity = Item(QStringLiteral("QRDBText12"));
    // Items keep their state from one line to the next, so the ordinary state is restored first;
    // without this, one grand total would hide the amounts of the lines after it.
    gtAmount.setEnabled(false);
    amount.setEnabled(true);
    quantity.setEnabled(true);
    // Taken from the row's own values, before a looked-up total replaces what is shown.
    const bool prints = !pp450Skipped(row);
    const QString desc = row.value(kPp450Descriptor).toString();
    const bool grandTotal = sharp::IsGrandTotalDesc(desc);
    if (!IsConsolidated(row)) {
        // The grand totals carry no quantity.
        quantity.setEnabled(!grandTotal);
        return prints;
    }
    if (!grandTotal)
        return prints;
    // The table is opened at the first grand total that needs it and kept for later ones. Being
    // separate from the printed table, it can be searched without moving the row being printed.
    if (m_transTable == nullptr)
        m_transTable = OpenRptTable(Owner());
    // The optional is tested, not the number, so a found total of 0.00 is shown as well. When
    // nothing is found, the row's own amount and quantity stay enabled.
    if (const std::optional<double> total =
            sharp::ConsolidatedGrandTotal(*m_transTable, desc, kPp450Descriptor)) {
        gtAmount.setText(sharp::GrandTotalMoneyText(*total));
        gtAmount.setEnabled(true);
        amount.setEnabled(false);
        quantity.setEnabled(false);
    }
    return prints;
}

// --- Cashier -------------------------------------------------------------------------------------

TQrEcrRptSharp450Cashier::TQrEcrRptSharp450Cashier(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Cashier"))
{
    // The captions are repeated inside the group header under each cashier, so the page's own
    // column heads are switched off.
    ColumnHeaderBand().setEnabled(false);
    // Two text lines: the cashier at 2 and the captions at 13 + 4 = 17, which end at 30 within the
    // height of 32.
    Band& group = Printout().addGroupHeader(QStringLiteral("TheTable.Cashier"), 2 * kPp450RowHeight + 6);
    group.setName(QStringLiteral("QRGroup1"));
    group.addLabel({0, 2, 50, kPp450RowHeight}, QStringLiteral("Cashier")).setBold();
    group.addField({55, 2, 40, kPp450RowHeight}, QStringLiteral("Cashier")).setBold();
    group.addField({100, 2, 120, kPp450RowHeight}, QStringLiteral("Cashier Name")).setBold();
    const qreal captions = kPp450RowHeight + 4;
    group.addLabel({0, captions, 60, kPp450RowHeight}, QStringLiteral("Label"));
    group.addLabel({65, captions, 160, kPp450RowHeight}, QStringLiteral("Descriptor"));
    group.addLabel({230, captions, 110, kPp450RowHeight}, QStringLiteral("Quantity"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    group.addLabel({350, captions, 130, kPp450RowHeight}, QStringLiteral("Amount"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The captions are left empty because the group header carries them; the x positions and
    // widths must stay equal to those of the labels above.
    addColumn({}, {}, {}, QStringLiteral("Label"), 0, 60);
    addColumn({}, {}, {}, kPp450Descriptor, 65, 160);
    addColumn({}, {}, {}, kPp450QuantityField, 230, 110, kPp450Quantity);
    addColumn({}, {}, {}, kPp450Amount, 350, 130, kPp450Money);
    DetailBand().setBeforePrint([](const PrintContext& row) { return !pp450Skipped(row); });
}

// --- PBLU ----------------------------------------------------------------------------------------

TQrEcrRptSharp450PBLU::TQrEcrRptSharp450PBLU(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("PBLU"))
{
    ColumnHeaderBand().setEnabled(false);
    struct HeaderField
    {
        const char* caption;
        const char* field;
    };
    static constexpr HeaderField kHeader[] = {
        {"PBLU Code:", "PBLU"},
        {"Cashier Code:", "Cashier Code"},
        {"Discount Flag:", "Discount Flag"},
        {"Slip Print Line:", "Slip Print Line"},
        {"Train Mode:", "Train Mode"},
        {"Print Tax Exist:", "Print Tax"},
        {"Final:", "Final"},
        {"Item Entry Exist:", "Item Entry"},
        {"Reorder:", "Reorder"},
        {"Cashier Name:", "Cashier Name"},
    };
    constexpr int kPerLine = 4;
    // Rounds up to whole lines: ten fields at four a line give (10 + 3) / 4 = 3. The extra line in
    // the band height below is for the column captions.
    const int lines = (int(std::size(kHeader)) + kPerLine - 1) / kPerLine;
    Band& group =
        Printout().addGroupHeader(QStringLiteral("TheTable.PBLU"), (lines + 1) * (kPp450RowHeight + 2) + 4);
    group.setName(QStringLiteral("QRGroup1"));
    // Fills the lines from left to right: field 5 goes to x 130 and y 17. Caption and value take
    // 127 of the 130 units, so neighbours do not touch.
    for (int i = 0; i < int(std::size(kHeader)); ++i) {
        const qreal x = 130.0 * (i % kPerLine);
        const qreal y = 2 + (kPp450RowHeight + 2) * (i / kPerLine);
        group.addLabel({x, y, 75, kPp450RowHeight}, QString::fromLatin1(kHeader[i].caption)).setBold();
        group.addField({x + 77, y, 50, kPp450RowHeight}, QString::fromLatin1(kHeader[i].field));
    }
    const qreal captions = 2 + (kPp450RowHeight + 2) * lines;
    group.addLabel({0, captions, 60, kPp450RowHeight}, QStringLiteral("Number"));
    group.addLabel({65, captions, 160, kPp450RowHeight}, QStringLiteral("Descriptor"));
    group.addLabel({230, captions, 110, kPp450RowHeight}, QStringLiteral("Quantity"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    group.addLabel({350, captions, 130, kPp450RowHeight}, QStringLiteral("Amount"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Null is tested here and not zero, so a header with a PBLU of 0 still prints. Both values
    // must be null, and zero skip on, for it to be left out.
    group.setBeforePrint([](const PrintContext& row) {
        return !(RptZeroSkip && row.isNull(QStringLiteral("PBLU")) &&
                 row.isNull(QStringLiteral("Cashier Code")));
    });

    addColumn({}, {}, {}, QStringLiteral("Number"), 0, 60);
    addColumn({}, {}, {}, kPp450Descriptor, 65, 160);
    addColumn({}, {}, QStringLiteral("lblQty"), kPp450QuantityField, 230, 110, kPp450Quantity);
    addColumn({}, {}, QStringLiteral("lblAmount"), kPp450Amount, 350, 130, kPp450Money);
    DetailBand().setBeforePrint([this](const PrintContext& row) {
        const bool quantityLine =
            sharp::PbluDecoder::IsQuantityLine(row.value(QStringLiteral("Number")).toInt());
        // Both items are set on each line, one to the opposite of the other, so no state is
        // carried over from the line before.
        Item(QStringLiteral("lblQty")).setEnabled(quantityLine);
        Item(QStringLiteral("lblAmount")).setEnabled(!quantityLine);
        // The quantity is rounded to a whole number for this test, unlike in pp450Skipped: 0.4
        // counts as none, 0.5 as one.
        const bool hasQuantity = std::llround(row.number(kPp450QuantityField)) != 0;
        return !RptZeroSkip || !row.isZero(kPp450Amount) || hasQuantity;
    });
}

// The names are plain text, so renaming a class does not change the name it is found under.
void registerSharp450PollPrintouts()
{
    registerPrintout<TQrEcrRptSharp450PLU>(QStringLiteral("TQrEcrRptSharp450PLU"));
    registerPrintout<TQrEcrRptSharp450PLUByDept>(QStringLiteral("TQrEcrRptSharp450PLUByDept"));
    registerPrintout<TQrEcrRptSharp450UPCEAN>(QStringLiteral("TQrEcrRptSharp450UPCEAN"));
    registerPrintout<TQrEcrRptSharp450UPCByDept>(QStringLiteral("TQrEcrRptSharp450UPCByDept"));
    registerPrintout<TQrEcrRptSharp450Transaction>(QStringLiteral("TQrEcrRptSharp450Transaction"));
    registerPrintout<TQrEcrRptSharp450Cashier>(QStringLiteral("TQrEcrRptSharp450Cashier"));
    registerPrintout<TQrEcrRptSharp450PBLU>(QStringLiteral("TQrEcrRptSharp450PBLU"));
}
