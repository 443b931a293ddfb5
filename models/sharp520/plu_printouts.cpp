/*
 * Lays out the 520's item sales reports: one flat list with totals and two lists grouped by
 * department. The constructors place columns and child lines once, and small functions attached to
 * the bands decide at print time what each row shows. In the flat list a consolidated row gets its
 * name through Description, which loads the item table on first use and keeps it for the rest of
 * the printout. The grouped lists add a row to the subtotals before deciding whether to show it,
 * so hidden rows still count.
 */
#include "models/sharp520/plu_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_rpt.h"
#include "models/common/program_lookup.h"
#include "platform/report/report.h"
#include "platform/ui/prompter.h"

using report::Band;
using report::PrintContext;

namespace {

constexpr qreal kPo520Row = 13;
constexpr int kPo520PriceNames = 6;
// The description search's error is shown at most this often a page.
constexpr int kPo520ErrorsAPage = 2;
// Where a consolidated poll's moved header texts start on the landscape page (design pixels at
// 96 dpi, as the common header's places are given).
constexpr qreal kPo520ConsolidatedX = 458 * 72.0 / 96.0;
const QString kPo520Money = QStringLiteral("$###,###,###.00");
const QString kPo520Quantity = QStringLiteral("###,###,##0.###");

QString po520(const char* text)
{
    return QString::fromLatin1(text);
}

// True when none of the named fields has a value other than zero; one non-zero figure is enough to
// keep a line.
bool po520Zero(const PrintContext& row, std::initializer_list<const char*> fields)
{
    for (const char* field : fields)
        if (!row.isZero(po520(field)))
            return false;
    return true;
}

// The report's class name decides, and the match is case-sensitive. Both the title and the item
// table searched for names depend on it, so a new dynamic report class needs "Dyn" in its name.
bool po520IsDynUpc(const tEcrRpt& owner)
{
    return QByteArray(owner.ClassName()).contains("Dyn");
}

using Po520Column = TQrEcrRptSharp600ByDeptPrintout::FigureColumn;

// A line under an item's line: its caption, then a quantity and an amount under the item's.
Band& po520Line(Band& detail, const char* band, const char* caption, const QString& quantity,
                const QString& amount, bool expressions, const Po520Column& quantityColumn,
                const Po520Column& amountColumn)
{
    // The line hangs under the item's band as a child and is returned, so that the caller can give
    // it a print rule of its own.
    Band& line = detail.addChild(kPo520Row);
    line.setName(po520(band));
    line.addLabel({95, 0, 60, kPo520Row}, po520(caption));
    // Takes x and width from the item's own columns, which keeps the figures aligned when those
    // move. With expressions set, the text is calculated for the row; otherwise it names a field.
    const auto add = [&](const QString& what, const Po520Column& column, const QString& mask) {
        const QRectF rect(column.x, 0, column.width, kPo520Row);
        report::Item& item = expressions ? line.addExpression(rect, what) : line.addField(rect, what);
        item.setMask(mask).setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    add(quantity, quantityColumn, kPo520Quantity);
    add(amount, amountColumn, kPo520Money);
    return line;
}

} // namespace

// --- PLU/UPC and dynamic UPC ---------------------------------------------------------------------

TQrEcrRptSharp520PLU::TQrEcrRptSharp520PLU(tEcrRpt& owner)
    : TQrEcrRptSharp750Printout(owner, po520IsDynUpc(owner) ? QStringLiteral("Dyn UPC Report")
                                                            : QStringLiteral("PLU/UPC Report"))
{
    Printout().pageSetup().orientation = report::Orientation::Landscape;
    addColumn({}, QStringLiteral("Number"), {}, QStringLiteral("PLU NUM"), 0, 100, QStringLiteral("0"))
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addColumn({}, QStringLiteral("Type"), {}, QStringLiteral("Type"), 105, 50);
    // This column is put together by hand because its text is worked out by Description and is not
    // simply a field's value. Label and value share one rectangle and have to be moved together.
    ColumnHeaderBand().addLabel({160, 0, 130, kPo520Row}, QStringLiteral("Descriptor")).setBold();
    DetailBand()
        .addComputed({160, 0, 130, kPo520Row}, [this](const PrintContext& row) { return Description(row); })
        .setName(QStringLiteral("dbDescription"));
    addColumn({}, QStringLiteral("Quantity"), {}, QStringLiteral("Quantity"), 295, 80, kPo520Quantity);
    addColumn({}, QStringLiteral("Amount"), {}, QStringLiteral("Amount"), 380, 100, kPo520Money);
    addColumn({}, QStringLiteral("Waste Qty"), {}, QStringLiteral("Waste Qty"), 485, 80, kPo520Quantity);
    addColumn({}, QStringLiteral("Waste Amt"), {}, QStringLiteral("Waste Amt"), 570, 100, kPo520Money);
    addColumn({}, QStringLiteral("Level"), QStringLiteral("dbLevel"), QStringLiteral("Level"), 675, 40);
    // The sums repeat the x and width of the columns above (295, 380, 485 and 570), so a column
    // that is moved needs its sum moved too.
    addSummaryLabel({}, QStringLiteral("Totals:"), 160, 60);
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 295, 80,
                         kPo520Quantity);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 380, 100,
                         kPo520Money);
    addSummaryExpression(QStringLiteral("qrSumWasteQty"), QStringLiteral("SUM(TheTable.Waste Qty)"), 485, 80,
                         kPo520Quantity);
    addSummaryExpression(QStringLiteral("qrSumWasteAmt"), QStringLiteral("SUM(TheTable.Waste Amt)"), 570, 100,
                         kPo520Money);
    // Remembered while the item still stands where the frame put it; TitleBand1BeforePrint may
    // move it later.
    m_miscData2Place = Item(QStringLiteral("qrMiscData2")).rect();
}

// Defined here, where ProgramRows is a complete type. The header only declares it, and the
// unique_ptr member could not be destroyed there.
TQrEcrRptSharp520PLU::~TQrEcrRptSharp520PLU() = default;

void TQrEcrRptSharp520PLU::TitleBand1BeforePrint(bool consolidated)
{
    // Put back first, so a single-register poll printed after a consolidated one has the text in
    // its usual place.
    Item(QStringLiteral("qrMiscData2")).setRect(m_miscData2Place);
    if (!consolidated)
        return;
    for (const char* name : {"qrPollDate", "qrEcrDate", "qrZCounter", "qrMiscData2"}) {
        report::Item& item = Item(po520(name));
        QRectF place = item.rect();
        // moveLeft sets the left edge and keeps the width, so running this again does not push the
        // item further. The edge is 458 * 72 / 96 = 343.5.
        place.moveLeft(kPo520ConsolidatedX);
        item.setRect(place);
    }
}

QStringList TQrEcrRptSharp520PLU::ZeroSkipFields() const
{
    return {QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("Waste Qty")};
}

// Returns the row's stored text unless a better name is found. The lookup is for consolidated rows
// that have both a number and a type; an unknown item, a level outside 1 to 6 or an exception
// leads back to the stored text.
QString TQrEcrRptSharp520PLU::Description(const PrintContext& row)
{
    const QString stored = row.value(QStringLiteral("Description")).toString();
    const QVariant number = row.value(QStringLiteral("PLU NUM"));
    const QString type = row.value(QStringLiteral("Type")).toString();
    if (!IsConsolidated(row) || number.isNull() || type.isEmpty())
        return stored;
    const qint64 level = qint64(row.number(QStringLiteral("Level")));
    try {
        if (!m_namesRead) {
            // Set before the load, so that a table which cannot be read is not loaded again for
            // every line of the report.
            m_namesRead = true;
            QStringList names;
            for (int n = 1; n <= kPo520PriceNames; ++n)
                names << QStringLiteral("Price Name %1").arg(n);
            m_names = std::make_unique<sharp::ProgramRows>(
                po520IsDynUpc(Owner()) ? "tEcrPrgSharp520DynUpc" : "tEcrPrgSharp520PLU",
                QStringList{QStringLiteral("PLU Num"), QStringLiteral("Type")}, names);
            m_names->Load(Owner());
        }
        // The key values have to be in the order the lookup was built with, number then type. The
        // result holds the price names in level order, so front() is the name of level 1.
        const std::vector<QVariant>* item = m_names->Find({number.toDouble(), type.toUpper()});
        // A level's own name, unless the line already carries the item's first name.
        if (item == nullptr || level < 1 || level > kPo520PriceNames || stored == item->front().toString())
            return stored;
        // Level 3 takes element 2, the value of "Price Name 3".
        return (*item)[std::size_t(level - 1)].toString();
    } catch (const std::exception&) {
        // The count starts again when the page changes. On one page the first two errors see
        // counts 0 and 1 and are shown; the third sees 2 and is passed over.
        if (row.pageNumber() != m_errorPage) {
            m_errorPage = row.pageNumber();
            m_errors = 0;
        }
        if (m_errors++ < kPo520ErrorsAPage)
            ui::prompter().error(QStringLiteral("Error searching for PLU Description."));
        return stored;
    }
}

// --- By department -------------------------------------------------------------------------------

TQrEcrRptSharp520PLUByDept::TQrEcrRptSharp520PLUByDept(tEcrRpt& owner)
    : TQrEcrRptSharp600ByDeptPrintout(owner, QStringLiteral("PLU/UPC By Dept"), "tEcrPrgSharp520PLU",
                                      FigureOrder::QuantityFirst)
{
    // The first group header is the department's, and the name is added to it at the right of what
    // the base class put there.
    Printout()
        .groupHeaders()
        .front()
        ->addField({105, 2, 150, kPo520Row}, QStringLiteral("DeptDesc"))
        .setName(QStringLiteral("qrDeptDesc"));
    Band& waste = po520Line(DetailBand(), "ChildBand1", "Waste", QStringLiteral("Waste Qty"),
                            QStringLiteral("Waste Amt"), false, QuantityColumn(), AmountColumn());
    // The subtotals are added before the zero test, because a row left out by zero skip still
    // belongs in them. Returning false leaves out the item's line.
    DetailBand().setBeforePrint([this](const PrintContext& row) {
        AddToSubtotals(row);
        return !(RptZeroSkip && po520Zero(row, {"Quantity", "Amount"}));
    });
    // Judged by the waste figures alone, so an item with sales and no waste prints without an
    // empty line below it.
    waste.setBeforePrint([](const PrintContext& row) {
        return !(RptZeroSkip && po520Zero(row, {"Waste Qty", "Waste Amt"}));
    });
}

TQrEcrRptSharp520UPCByDept::TQrEcrRptSharp520UPCByDept(tEcrRpt& owner)
    : TQrEcrRptSharp600ByDeptPrintout(owner, QStringLiteral("Dynamic UPC Report"), "tEcrPrgSharp520DynUpc",
                                      FigureOrder::QuantityFirst)
{
    Band& waste = po520Line(DetailBand(), "ChildBand1", "Waste", QStringLiteral("Waste Qty"),
                            QStringLiteral("Waste Amt"), false, QuantityColumn(), AmountColumn());
    // Waste is added, not subtracted, so it lowers the net figure when it is stored as negative:
    // quantity 10 and waste -2 give 8.
    Band& net = po520Line(
        DetailBand(), "ChildBand2", "Net Sales", QStringLiteral("(TheTable.Waste Qty + TheTable.Quantity)"),
        QStringLiteral("(TheTable.Amount + TheTable.Waste Amt)"), true, QuantityColumn(), AmountColumn());
    DetailBand().setBeforePrint([this](const PrintContext& row) {
        AddToSubtotals(row);
        return !(RptZeroSkip && po520Zero(row, {"Quantity", "Amount"}));
    });
    waste.setBeforePrint([](const PrintContext& row) {
        return !(RptZeroSkip && po520Zero(row, {"Waste Amt", "Waste Qty"}));
    });
    // Tests the four source figures, not the net. Sales of 5 with waste of -5 still print a net
    // line of zero.
    net.setBeforePrint([](const PrintContext& row) {
        return !(RptZeroSkip && po520Zero(row, {"Waste Amt", "Waste Qty", "Quantity", "Amount"}));
    });
}

// --- Registration --------------------------------------------------------------------------------

void registerSharp520PluPrintouts()
{
    // A printout is found by this text, so it has to match the class name. The stock printout
    // needs no code here beyond its registration.
    registerPrintout<TQrEcrRptSharp520PLU>(QStringLiteral("TQrEcrRptSharp520PLU"));
    registerPrintout<TQrEcrRptSharp520PLUByDept>(QStringLiteral("TQrEcrRptSharp520PLUByDept"));
    registerPrintout<TQrEcrRptSharp520UPCByDept>(QStringLiteral("TQrEcrRptSharp520UPCByDept"));
    registerPrintout<TQrEcrRptSharp520PLUstk>(QStringLiteral("TQrEcrRptSharp520PLUstk"));
}
