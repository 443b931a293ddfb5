/*
 * Lays out ten report printouts and decides, row by row, which of their lines appear. A
 * constructor places columns, child bands and totals once, then attaches rules that run just
 * before a band prints; a rule returns false to leave its band out, and may also fill labels,
 * switch items on or off or add to running totals. The zero-skip setting is read inside those
 * rules, so it takes effect at printing time and not when the layout is built. Descriptions
 * missing from the report rows come from the machine's program tables, which several printouts
 * open at the first row that needs them. Registration at the end offers each printout by its class
 * name.
 */
#include "models/sharp600/report_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "models/common/grand_total_lookup.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"
#include "platform/report/format.h"
#include "platform/report/report.h"
#include "platform/ui/prompter.h"

#include <cmath>

using report::Band;
using report::PrintContext;

namespace {

constexpr qreal kPo600Row = 13;
constexpr const char* kPo600Money = "$###,###,###.00";
constexpr const char* kPo600MoneyZero = "$###,###,##0.00";
constexpr const char* kPo600Count = "###,###,##0";
constexpr const char* kPo600TwoPlaces = "###,###,###.00";

QString po600(const char* text)
{
    return QString::fromLatin1(text);
}

// True only if all the named fields are zero; the first one that is not ends the search. Each
// caller lists the fields that make its own line worth printing, so the lists differ from band to
// band.
bool po600Zero(const PrintContext& row, std::initializer_list<const char*> fields)
{
    for (const char* field : fields)
        if (!row.isZero(po600(field)))
            return false;
    return true;
}

// A program's table of the report's machine, opened; nullptr when the machine has none or the
// table cannot be opened (rows then print without names).
db::Table* po600Names(const tEcrRpt& owner, const char* className)
{
    tEcrPrg* prg = tEcr::FindPrgByClass(owner.Owner(), className);
    if (prg == nullptr)
        return nullptr;
    // An exception while opening is turned into nullptr here, so callers have a single case to
    // handle: no table, no names.
    try {
        return &prg->OpenTable();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// An empty result means there was no table, no usable key or no matching row. A row that exists
// with a blank name gives an empty string instead, so a caller's fallback such as "Undefined" is
// not applied to it. Only the first key value is tested for null.
std::optional<QString> po600LookUp(db::Table* table, const QVariantList& key, const QString& field)
{
    if (table == nullptr || key.isEmpty() || key.front().isNull())
        return std::nullopt;
    if (!table->findKey(key))
        return std::nullopt;
    return table->value(field).toString();
}

// A data item of a band.
report::Item& po600Field(Band& band, const QString& name, const QString& field, qreal x, qreal width,
                         const QString& mask = {})
{
    report::Item& item = band.addField({x, 0, width, kPo600Row}, field).setName(name);
    // A mask brings right alignment with it, as figures need. A code number that has a mask but
    // should start at the left must have its alignment set back by the caller.
    if (!mask.isEmpty())
        item.setMask(mask).setAlignment(Qt::AlignRight | Qt::AlignTop);
    return item;
}

report::Item& po600Label(Band& band, const QString& name, const QString& text, qreal x, qreal width)
{
    return band.addLabel({x, 0, width, kPo600Row}, text).setName(name);
}

// Ten-thousandths of a figure, rounded half-even.
qint64 po600TenThousandths(double value)
{
    // Whole units add up exactly where repeated sums of doubles can drift: 0.10 becomes 1000
    // units, and ten of them make exactly 10000, or 1.00. A figure that cannot be converted counts
    // as 0.
    const std::optional<base::Decimal> exact = base::Decimal::fromDouble(value, 4);
    return exact ? exact->units() : 0;
}

qint64 po600Record(const PrintContext& row)
{
    // The record type tells which kind of line a customer sales row is. The rules compare it with
    // 1 to 5, and a row of another type prints in none of the bands.
    return qint64(row.number(QStringLiteral("Record Type")));
}

} // namespace

// --- Customer sales ------------------------------------------------------------------------------

TQrEcrRptSharp600CustomerSales::TQrEcrRptSharp600CustomerSales(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Customer Sales"))
{
    // The table mixes five kinds of row. Type 1 prints in the detail band itself, and types 2 to 5
    // in the four child bands for charge, date, department and item. Every band's rule first
    // checks the type, so a row fills one band at most. The layout relies on child bands being
    // asked even when the detail band has declined the row.
    addColumn({}, QStringLiteral("Customer"), QStringLiteral("qrCustCode"), QStringLiteral("Cust Code"), 0, 90,
              QStringLiteral("0000000000000"));
    DetailBand().addField({95, 0, 120, kPo600Row}, QStringLiteral("Cust Desc")).setName(QStringLiteral("qrCustDesc"));
    addColumn({}, QStringLiteral("Quantity"), QStringLiteral("qrTransCount"), QStringLiteral("Trans Count"), 300, 80,
              po600(kPo600Count));
    addColumn({}, QStringLiteral("Amount"), QStringLiteral("qrTotalAmount"), QStringLiteral("Total Amount"), 390, 100,
              po600(kPo600MoneyZero));
    ColumnHeaderBand().addLabel({500, 0, 40, kPo600Row}, QStringLiteral("Level")).setBold();

    Band& charge = DetailBand().addChild(kPo600Row);
    charge.setName(QStringLiteral("ChildBand1"));
    po600Label(charge, QStringLiteral("lblCharge"), QStringLiteral("CHARGE"), 95, 80);
    po600Field(charge, QStringLiteral("qrChargeAmt"), QStringLiteral("ChargeAmt"), 390, 100, po600(kPo600MoneyZero));
    Band& date = DetailBand().addChild(kPo600Row);
    date.setName(QStringLiteral("ChildBand2"));
    po600Field(date, QStringLiteral("qrDate"), QStringLiteral("Date"), 95, 80);
    Band& dept = DetailBand().addChild(kPo600Row);
    dept.setName(QStringLiteral("ChildBand3"));
    po600Label(dept, {}, QStringLiteral("Dept"), 95, 30);
    po600Field(dept, QStringLiteral("qrDeptCode"), QStringLiteral("Dept Code"), 125, 30);
    po600Field(dept, QStringLiteral("qrDeptDesc"), QStringLiteral("Dept Desc"), 160, 120);
    po600Field(dept, QStringLiteral("qrDeptQty"), QStringLiteral("Quantity"), 300, 80, po600(kPo600Count));
    po600Field(dept, QStringLiteral("qrDeptAmt"), QStringLiteral("Amount"), 390, 100, po600(kPo600Money));
    Band& item = DetailBand().addChild(kPo600Row);
    item.setName(QStringLiteral("ChildBand4"));
    // The pointer is kept because the item's rule below changes the mask from row to row.
    report::Item* number = &po600Field(item, QStringLiteral("qrPluUpcNum"), QStringLiteral("PLU UPC Num"), 95, 90,
                                       QStringLiteral("000000"));
    // Undoes the right alignment that came with the mask, so that codes of different lengths start
    // at the same place.
    number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    po600Field(item, QStringLiteral("qrPluUpcType"), QStringLiteral("PLU UPC Type"), 190, 45);
    po600Field(item, QStringLiteral("qrPluUpcDesc"), QStringLiteral("PLU UPC Desc"), 240, 60);
    po600Field(item, QStringLiteral("qrItemQty"), QStringLiteral("Quantity"), 300, 80, po600(kPo600Count));
    po600Field(item, QStringLiteral("qrItemAmt"), QStringLiteral("Amount"), 390, 100, po600(kPo600Money));
    po600Field(item, QStringLiteral("qrLevel"), QStringLiteral("Level"), 500, 40);

    addSummaryLabel({}, QStringLiteral("TOTALS:"), 95, 80);
    addSummaryExpression(QStringLiteral("qrSumTransCount"), QStringLiteral("SUM(TheTable.Trans Count)"), 300, 80,
                         po600(kPo600Count));
    addSummaryExpression(QStringLiteral("qrSumTotalAmount"), QStringLiteral("SUM(TheTable.Total Amount)"), 390, 100,
                         po600(kPo600MoneyZero));
    Band& summary = SummaryBand();
    // Makes room for a second line of totals: 2 x 13 + 6 = 32 high. The charge line starts at 4 +
    // 13 = 17 and ends at 30.
    summary.setHeight(2 * kPo600Row + 6);
    summary.addLabel({95, 4 + kPo600Row, 80, kPo600Row}, QStringLiteral("CHARGE")).setBold();
    // Created empty, because the charge total is not known until the rows have been gone through;
    // the summary rule writes the text.
    report::Item* chargeTotal = &summary.addLabel({390, 4 + kPo600Row, 100, kPo600Row}, {})
                                     .setName(QStringLiteral("lblChargeTotal"))
                                     .setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Clears the total at the start of each printing. Without this, printing the same object twice
    // would add the second run to the first.
    Printout().setBeforePrint([this] { m_chargeTotal = 0; });
    DetailBand().setBeforePrint([](const PrintContext& row) {
        // The type test comes before the zero test, so rows of other types never reach it. With
        // zero skip on, a customer is left out only when charge, count and total are all zero.
        if (po600Record(row) != 1)
            return false;
        return !(RptZeroSkip && po600Zero(row, {"ChargeAmt", "Trans Count", "Total Amount"}));
    });
    charge.setBeforePrint([this](const PrintContext& row) {
        if (po600Record(row) != 2)
            return false;
        // Only type 2 rows feed the total, and they are added before the decision to print. Unlike
        // the other zero tests, the one below does not depend on the zero-skip setting.
        m_chargeTotal += row.number(QStringLiteral("ChargeAmt"));
        // A charge of nothing prints no line of its own.
        return !row.isZero(QStringLiteral("ChargeAmt"));
    });
    date.setBeforePrint([](const PrintContext& row) { return po600Record(row) == 3; });
    dept.setBeforePrint([](const PrintContext& row) { return po600Record(row) == 4; });
    item.setBeforePrint([number](const PrintContext& row) {
        if (po600Record(row) != 5)
            return false;
        // Each mask has one 0 for every digit of the code: 13 for EAN_13, 12 for UPC_A, 8 for
        // EAN_8 and 6 for PLU and UPC_E. The table is built once, at the first item row, and is
        // then reused.
        static const QHash<QString, QString> kMasks{{QStringLiteral("PLU"), QStringLiteral("000000")},
                                                    {QStringLiteral("EAN_13"), QStringLiteral("0000000000000")},
                                                    {QStringLiteral("EAN_8"), QStringLiteral("00000000")},
                                                    {QStringLiteral("UPC_A"), QStringLiteral("000000000000")},
                                                    {QStringLiteral("UPC_E"), QStringLiteral("000000")}};
        // A type of no known kind keeps the mask the item before it had.
        if (const auto mask = kMasks.constFind(row.value(QStringLiteral("PLU UPC Type")).toString());
            mask != kMasks.cend())
            number->setMask(*mask);
        return true;
    });
    // The summary prints after the detail rows, so the total is complete by the time it is written
    // into the label.
    summary.setBeforePrint([this, chargeTotal](const PrintContext&) {
        chargeTotal->setText(report::formatCurrency(m_chargeTotal, 2, 16));
        return true;
    });
}

// --- Key capture ---------------------------------------------------------------------------------

TQrEcrRptSharp600KeyCapture::TQrEcrRptSharp600KeyCapture(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Key Capture"))
{
    // The printout has two layouts in one: a line per capture with its entries for a single poll,
    // and a count per captured text for consolidated polls. The flag says to which of the two a
    // heading belongs.
    struct Header
    {
        const char* caption;
        qreal x;
        qreal width;
        bool consolidated;
    };
    // The two sets of headings share the same line and overlap, with both starting at 0. They stay
    // readable because the header rule enables just one set.
    static constexpr Header kHeaders[] = {
        {"Table", 0, 40, false},   {"Date", 45, 65, false},           {"Time", 115, 40, false},
        {"CC #", 160, 45, false},  {"Server Name & #", 210, 130, false}, {"Capture Name", 345, 100, false},
        {"Capture Text", 450, 90, false}, {"Capture Name", 0, 120, true}, {"Count", 125, 60, true},
        {"Capture Text", 190, 150, true},
    };
    std::vector<report::Item*> single;
    std::vector<report::Item*> consolidated;
    for (const Header& header : kHeaders) {
        report::Item& label =
            ColumnHeaderBand().addLabel({header.x, 0, header.width, kPo600Row}, po600(header.caption)).setBold();
        (header.consolidated ? consolidated : single).push_back(&label);
    }
    // These items belong to the single-poll layout and are switched as a group. The server's name
    // takes 210 to 310 and the clerk number 310 to 340, so together they fill the one heading that
    // is 130 wide from 210.
    std::vector<report::Item*> detail{
        &po600Field(DetailBand(), QStringLiteral("qrTableNo"), QStringLiteral("Table No"), 0, 40),
        &po600Field(DetailBand(), QStringLiteral("qrDate"), QStringLiteral("Date"), 45, 65),
        &po600Field(DetailBand(), QStringLiteral("qrTime"), QStringLiteral("Time"), 115, 40),
        &po600Field(DetailBand(), QStringLiteral("qrCCNo"), QStringLiteral("CC No"), 160, 45),
        &po600Label(DetailBand(), QStringLiteral("lblName"), {}, 210, 100),
        &po600Field(DetailBand(), QStringLiteral("qrClkNo"), QStringLiteral("CLK No"), 310, 30),
    };
    // Holds the entry line for both layouts. The capture name has two labels, at 345 for a single
    // poll and at 0 for consolidated ones, and the text likewise has two fields.
    Band& entry = DetailBand().addChild(kPo600Row);
    entry.setName(QStringLiteral("ChildBand1"));
    report::Item* captureText = &po600Label(entry, QStringLiteral("lblCaptureText"), {}, 345, 100);
    report::Item* text = &po600Field(entry, QStringLiteral("qrText"), QStringLiteral("Text"), 450, 90);
    report::Item* count = &po600Field(entry, QStringLiteral("qrConsolNum"), QStringLiteral("ConsolNum"), 125, 60);
    report::Item* captureName = &po600Label(entry, QStringLiteral("lblCaptureName2"), {}, 0, 120);
    report::Item* consolText = &po600Field(entry, QStringLiteral("qrConsolText"), QStringLiteral("Text"), 190, 150);

    const auto captureKeyText = [this](const PrintContext& row) {
        // Captured keys are numbered from 6900 upward in the rows, while the name table is keyed
        // from the bottom: SKSN 6905 looks up key 5. A key with no row there prints as
        // "Undefined".
        return po600LookUp(m_tblFile, {qint64(row.number(QStringLiteral("SKSN"))) - 6900}, QStringLiteral("Text"))
            .value_or(QStringLiteral("Undefined"));
    };
    // Chooses the set of headings from the row at hand, switching both groups each time so that
    // nothing remains from an earlier page.
    ColumnHeaderBand().setBeforePrint([single, consolidated](const PrintContext& row) {
        const bool consol = IsConsolidated(row);
        for (report::Item* item : single)
            item->setEnabled(!consol);
        for (report::Item* item : consolidated)
            item->setEnabled(consol);
        return true;
    });
    DetailBand().setBeforePrint([this, detail, captureText](const PrintContext& row) {
        captureText->setText({});
        const bool consol = IsConsolidated(row);
        for (report::Item* item : detail)
            item->setEnabled(!consol);
        // A row with entry number 0 opens a capture and prints here; rows with other numbers are
        // its entries and belong to the child band. Consolidated rows have no opening line, so the
        // detail band stays out of them altogether.
        if (!row.isZero(QStringLiteral("Entry No")) || consol)
            return false;
        Item(QStringLiteral("lblName"))
            .setText(po600LookUp(m_tblDesc, {row.value(QStringLiteral("CLK No"))}, QStringLiteral("Server Name"))
                         .value_or(QStringLiteral("Undefined")));
        return true;
    });
    entry.setBeforePrint([=](const PrintContext& row) {
        // The counterpart of the detail rule: a row of entry number 0 has already been dealt with
        // there, so no row prints in both bands.
        if (row.isZero(QStringLiteral("Entry No")))
            return false;
        const bool consol = IsConsolidated(row);
        const QString name = captureKeyText(row);
        // Both labels get the name, and the switches below decide which of them shows. That keeps
        // the lookup to one per row for either layout.
        captureText->setText(name);
        captureName->setText(name);
        for (report::Item* item : {count, captureName, consolText})
            item->setEnabled(consol);
        for (report::Item* item : {captureText, text})
            item->setEnabled(!consol);
        return true;
    });
}

// --- PLU/UPC -------------------------------------------------------------------------------------

TQrEcrRptSharp600PLU::TQrEcrRptSharp600PLU(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("PLU/UPC Report"))
{
    // The mask prints the number without grouping, and the alignment is then set back to the left,
    // where the heading starts.
    addColumn({}, QStringLiteral("Number"), QStringLiteral("qrPluNum"), QStringLiteral("PLU NUM"), 0, 90,
              QStringLiteral("0"))
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ColumnHeaderBand().addLabel({95, 0, 100, kPo600Row}, QStringLiteral("Descriptor")).setBold();
    // The descriptor is worked out while the row prints, because it may have to come from a
    // program table and not from the report row.
    DetailBand()
        .addComputed({95, 0, 100, kPo600Row}, [this](const PrintContext& row) { return Description(row); })
        .setName(QStringLiteral("qrDescription"));
    addColumn({}, QStringLiteral("Amount"), {}, QStringLiteral("Amount"), 195, 75, po600(kPo600Money));
    addColumn({}, QStringLiteral("Quantity"), {}, QStringLiteral("Quantity"), 270, 55, po600(kPo600TwoPlaces));
    addColumn({}, QStringLiteral("Level"), {}, QStringLiteral("Level"), 330, 30);
    addColumn({}, QStringLiteral("Type"), {}, QStringLiteral("Type"), 365, 40);
    addColumn({}, QStringLiteral("Waste"), {}, QStringLiteral("Waste"), 405, 40, po600(kPo600Count));
    addColumn({}, QStringLiteral("Combo Qty"), {}, QStringLiteral("Combo Qty"), 445, 45, po600(kPo600Count));
    addColumn({}, QStringLiteral("Combo Amt"), {}, QStringLiteral("Combo Amt"), 490, 50, po600(kPo600Money));
    addSummaryLabel({}, QStringLiteral("Totals:"), 95, 60);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 195, 75,
                         po600(kPo600Money));
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 270, 55,
                         po600(kPo600TwoPlaces));
    addSummaryExpression(QStringLiteral("qrSumWaste"), QStringLiteral("SUM(TheTable.Waste)"), 405, 40,
                         po600(kPo600Count));
    addSummaryExpression(QStringLiteral("qrSumComboQty"), QStringLiteral("SUM(TheTable.Combo Qty)"), 445, 45,
                         po600(kPo600Count));
    addSummaryExpression(QStringLiteral("qrSumComboAmt"), QStringLiteral("SUM(TheTable.Combo Amt)"), 490, 50,
                         po600(kPo600Money));

    // Starts the error count afresh for each printing, so a later run can again report its first
    // failures.
    Printout().setBeforePrint([this] { m_errors = 0; });
    DetailBand().setBeforePrint([](const PrintContext& row) {
        return !(RptZeroSkip && po600Zero(row, {"Quantity", "Amount", "Waste", "Combo Qty"}));
    });
}

QString TQrEcrRptSharp600PLU::Description(const PrintContext& row)
{
    // The stored text is the fallback on nearly every path below. A blank one is looked up by
    // number when a class for undescribed items is set; otherwise only consolidated rows with both
    // a number and a type go on to the PLU program.
    const QString stored = row.value(QStringLiteral("Description")).toString();
    const QVariant number = row.value(QStringLiteral("PLU NUM"));
    if (stored.isEmpty() && m_undescribedClass != nullptr)
        return UndescribedName(number);
    const QString type = row.value(QStringLiteral("Type")).toString();
    if (!IsConsolidated(row) || number.isNull() || type.isEmpty())
        return stored;
    // The flag is set before the table is opened, so a table that is missing or fails to open is
    // tried once and not again for every row.
    if (!m_lookedUp) {
        m_lookedUp = true;
        m_tblDesc = po600Names(Owner(), "tEcrPrgSharp600PLU");
    }
    const qint64 level = qint64(row.number(QStringLiteral("Level")));
    // The program holds a name for each of six price levels, and the level picks the field: level
    // 3 reads "Price Name 3". Any other level keeps the stored text.
    if (m_tblDesc == nullptr || level < 1 || level > 6)
        return stored;
    try {
        // A number alone does not identify the row, as the type is part of the key. Letter case is
        // ignored so that differences in how the type is written do not prevent a match.
        db::LocateOptions options;
        options.caseInsensitive = true;
        if (!m_tblDesc->locate({QStringLiteral("PLU NUM"), QStringLiteral("Type")}, {number, type}, options))
            return stored;
        const QString name = m_tblDesc->value(QStringLiteral("Price Name %1").arg(level)).toString();
        // A row that is found but has a blank name for this level does not erase the text the
        // report already had.
        return name.isEmpty() ? stored : name;
    } catch (const std::exception&) {
        // At most two messages appear in one printing: the third failure raises the count to 3 and
        // is silent. The row still prints with its stored text, so a failing table does not stop
        // the report.
        if (++m_errors <= 2)
            ui::prompter().error(QStringLiteral("Error searching for PLU Description."));
        return stored;
    }
}

QString TQrEcrRptSharp600PLU::UndescribedName(const QVariant& number)
{
    // Has a flag and a table of its own, apart from those in Description, since the two lookups
    // use different program classes and either may happen first. A number that is not found gives
    // an empty name.
    if (!m_undescribedLookedUp) {
        m_undescribedLookedUp = true;
        m_tblUndescribed = po600Names(Owner(), m_undescribedClass);
    }
    return po600LookUp(m_tblUndescribed, {number}, QStringLiteral("Price Name 1")).value_or(QString());
}

// --- By department -------------------------------------------------------------------------------

namespace {

// Where the figures of a department printout stand.
constexpr qreal kPo600FiguresX = 190;
constexpr qreal kPo600AmountWidth = 80;
constexpr qreal kPo600QuantityWidth = 70;

// A figure's column: the first starts at 190 points, the second beside it.
TQrEcrRptSharp600ByDeptPrintout::FigureColumn po600FigureColumn(bool first, qreal width, qreal otherWidth)
{
    // Whichever figure comes second starts where the first one ends. With the amount first, it
    // takes 190 to 270 and the quantity starts at 270; with the quantity first, it takes 190 to
    // 260 and the amount starts at 260.
    return {first ? kPo600FiguresX : kPo600FiguresX + otherWidth, width};
}

} // namespace

// Base of the two department printouts. It sets up the group, the columns and the subtotal lines
// but gives the detail band no rule: a derived constructor must attach one that calls
// AddToSubtotals, or the subtotals stay at 0. The two figure columns are settled before the body
// runs, since headings, fields, subtotals and totals all take their positions from them.
TQrEcrRptSharp600ByDeptPrintout::TQrEcrRptSharp600ByDeptPrintout(tEcrRpt& owner, const QString& title,
                                                                 const char* namesClass, FigureOrder order)
    : TQrEcrRptSharp750RowRulePrintout(owner, title),
      m_quantityColumn(
          po600FigureColumn(order == FigureOrder::QuantityFirst, kPo600QuantityWidth, kPo600AmountWidth)),
      m_amountColumn(
          po600FigureColumn(order == FigureOrder::AmountFirst, kPo600AmountWidth, kPo600QuantityWidth)),
      m_namesClass(namesClass)
{
    const FigureColumn& qty = m_quantityColumn;
    const FigureColumn& amt = m_amountColumn;
    // A department's rows have to arrive together, as every new group starts its subtotals from
    // zero.
    Band& group = Printout().addGroupHeader(QStringLiteral("TheTable.Dept"), kPo600Row + 4);
    group.setName(QStringLiteral("QRGroup1"));
    group.addLabel({0, 2, 40, kPo600Row}, QStringLiteral("Dept:")).setBold();
    group.addField({40, 2, 60, kPo600Row}, QStringLiteral("Dept")).setName(QStringLiteral("qrDept"));
    Band& footer = Printout().addGroupFooter(group, kPo600Row + 4);
    footer.setName(QStringLiteral("QRBand1"));
    // The captions given to the two subtotal labels are placeholders that the footer rule replaces
    // before they print.
    report::Item* subQty = &footer.addLabel({qty.x, 2, qty.width, kPo600Row}, QStringLiteral("SubQty"))
                                .setName(QStringLiteral("lblSubQty"))
                                .setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Item* subAmt = &footer.addLabel({amt.x, 2, amt.width, kPo600Row}, QStringLiteral("SubAmt"))
                                .setName(QStringLiteral("lblSubAmt"))
                                .setAlignment(Qt::AlignRight | Qt::AlignTop);
    addColumn({}, QStringLiteral("Number"), QStringLiteral("qrPluNum"), QStringLiteral("PLU NUM"), 0, 90,
              QStringLiteral("0"))
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ColumnHeaderBand().addLabel({95, 0, 95, kPo600Row}, QStringLiteral("Descriptor")).setBold();
    DetailBand()
        .addComputed({95, 0, 95, kPo600Row}, [this](const PrintContext& row) { return Description(row); })
        .setName(QStringLiteral("lblDesc"));
    addColumn({}, QStringLiteral("Amount"), {}, QStringLiteral("Amount"), amt.x, amt.width,
              po600(kPo600Money));
    addColumn({}, QStringLiteral("Quantity"), {}, QStringLiteral("Quantity"), qty.x, qty.width,
              po600(kPo600TwoPlaces));
    addSummaryLabel({}, QStringLiteral("Totals:"), 95, 60);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), amt.x,
                         amt.width, po600(kPo600Money));
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), qty.x,
                         qty.width, po600(kPo600TwoPlaces));

    // The subtotals go through three steps: the group header clears them, the detail rows add to
    // them and the footer writes them out. Clearing in the header also covers the first department
    // of a second printing.
    group.setBeforePrint([this](const PrintContext&) {
        m_subQuantity = 0;
        m_subAmount = 0;
        return true;
    });
    footer.setBeforePrint([this, subQty, subAmt](const PrintContext&) {
        subQty->setText(SubtotalQuantityText(m_subQuantity));
        subAmt->setText(SubtotalAmountText(m_subAmount));
        return true;
    });
}

QString TQrEcrRptSharp600ByDeptPrintout::SubtotalQuantityText(qint64 tenThousandths)
{
    // The sum is brought down to two places only here, after all the rows have been added, so
    // rounding is not repeated for each row: 123400 units are 12.34.
    return base::Decimal(tenThousandths, 4).rescale(2)->toString();
}

QString TQrEcrRptSharp600ByDeptPrintout::SubtotalAmountText(qint64 tenThousandths)
{
    // Follows the same path as the quantity, then goes through the currency formatter, which takes
    // a double. The conversion comes after the rounding to two places.
    return report::formatCurrency(base::Decimal(tenThousandths, 4).rescale(2)->toDouble(), 2, 18);
}

void TQrEcrRptSharp600ByDeptPrintout::AddToSubtotals(const PrintContext& row)
{
    // Kept in ten-thousandths so that quantities with up to four decimal places add up exactly.
    m_subQuantity += po600TenThousandths(row.number(QStringLiteral("Quantity")));
    m_subAmount += po600TenThousandths(row.number(QStringLiteral("Amount")));
}

QString TQrEcrRptSharp600ByDeptPrintout::Description(const PrintContext& row)
{
    // Opens the names table at the first row, and only once even if that fails. Rows then print
    // with an empty descriptor.
    if (!m_lookedUp) {
        m_lookedUp = true;
        m_tblUPCDesc = po600Names(Owner(), m_namesClass);
    }
    return po600LookUp(m_tblUPCDesc, {row.value(QStringLiteral("PLU NUM"))}, QStringLiteral("Price Name 1"))
        .value_or(QString());
}

TQrEcrRptSharp600PLUByDept::TQrEcrRptSharp600PLUByDept(tEcrRpt& owner)
    : TQrEcrRptSharp600ByDeptPrintout(owner, QStringLiteral("PLU/UPC By Dept"), "tEcrPrgSharp600PLU")
{
    // Waste and combo figures get lines of their own below the detail line. Their columns at 190
    // and 270 are the places the figures have when the amount comes first.
    Band& waste = DetailBand().addChild(kPo600Row);
    waste.setName(QStringLiteral("ChildBand1"));
    po600Label(waste, {}, QStringLiteral("Waste"), 95, 60);
    po600Field(waste, QStringLiteral("qrWaste"), QStringLiteral("Waste"), 270, 70, po600(kPo600Count));
    Band& combo = DetailBand().addChild(kPo600Row);
    combo.setName(QStringLiteral("ChildBand3"));
    po600Label(combo, {}, QStringLiteral("Combo"), 95, 60);
    po600Field(combo, QStringLiteral("qrComboAmt"), QStringLiteral("Combo Amt"), 190, 80, po600(kPo600Money));
    po600Field(combo, QStringLiteral("qrComboQty"), QStringLiteral("Combo Qty"), 270, 70, po600(kPo600Count));

    DetailBand().setBeforePrint([this](const PrintContext& row) {
        // The row is added before the zero test, so the subtotals are the same with zero skip on
        // or off.
        AddToSubtotals(row);
        return !(RptZeroSkip && po600Zero(row, {"Quantity", "Amount"}));
    });
    // Each child band is judged by its own figures. With zero skip on, a row that has waste but no
    // combo sales prints the first line and not the second.
    waste.setBeforePrint([](const PrintContext& row) { return !(RptZeroSkip && po600Zero(row, {"Waste"})); });
    combo.setBeforePrint(
        [](const PrintContext& row) { return !(RptZeroSkip && po600Zero(row, {"Combo Amt", "Combo Qty"})); });
}

// --- Stock ---------------------------------------------------------------------------------------

TQrEcrRptSharp600PLUstk::TQrEcrRptSharp600PLUstk(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("PLU Stock"))
{
    addColumn({}, QStringLiteral("Number"), {}, QStringLiteral("Number"), 0, 100, QStringLiteral("0"))
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addColumn({}, QStringLiteral("Name"), {}, QStringLiteral("Name"), 105, 140);
    addColumn({}, QStringLiteral("Stock"), {}, QStringLiteral("Stock"), 250, 100, po600(kPo600TwoPlaces));
    addColumn({}, QStringLiteral("Price"), {}, QStringLiteral("Price"), 360, 110, po600(kPo600Money));
    addSummaryLabel({}, QStringLiteral("Totals:"), 105, 60);
    addSummaryExpression(QStringLiteral("qrSumStock"), QStringLiteral("SUM(TheTable.Stock)"), 250, 100,
                         po600(kPo600TwoPlaces));
    addSummaryExpression(QStringLiteral("qrSumPrice"), QStringLiteral("SUM(TheTable.Price)"), 360, 110,
                         po600(kPo600Money));
    // The minimum stock has no column here but still counts: an item with a stock of 0 and a
    // minimum of 5 prints even with zero skip on.
    DetailBand().setBeforePrint(
        [](const PrintContext& row) { return !(RptZeroSkip && po600Zero(row, {"Stock", "Min Stock"})); });
}

// --- Dynamic UPC ---------------------------------------------------------------------------------

namespace {

// The waste, refund and coupon lines and the net sales line of a dynamic UPC row, as children of
// `detail`; the net sales line is left out, with zero skip, only when `skipZeroNet`.
void po600UpcLines(Band& detail, bool skipZeroNet)
{
    struct Line
    {
        const char* band;
        const char* caption;
        const char* amount;
        const char* quantity;
    };
    // The bands are added in this order, with net sales after them, and that is the order of the
    // lines below each item.
    static constexpr Line kLines[] = {{"ChildBand1", "Waste", "Waste Amt", "Waste Qty"},
                                      {"ChildBand3", "Refund", "Refund Amt", "Refund Qty"},
                                      {"ChildBand4", "Coupon", "Coupon Amt", "Coupon Qty"}};
    for (const Line& line : kLines) {
        Band& band = detail.addChild(kPo600Row);
        band.setName(po600(line.band));
        po600Label(band, {}, po600(line.caption), 95, 60);
        po600Field(band, {}, po600(line.amount), 190, 80, po600(kPo600Money));
        po600Field(band, {}, po600(line.quantity), 270, 70, po600(kPo600TwoPlaces));
        // The entry is copied into the rule, because the rule runs when rows print, long after
        // this loop has ended.
        band.setBeforePrint([line](const PrintContext& row) {
            return !(RptZeroSkip && row.isZero(po600(line.amount)) && row.isZero(po600(line.quantity)));
        });
    }
    Band& net = detail.addChild(kPo600Row);
    net.setName(QStringLiteral("ChildBand2"));
    po600Label(net, {}, QStringLiteral("Net Sales"), 95, 60);
    // The four amounts are added with the signs they are stored with, so amounts of 50.00, 2.00,
    // -5.00 and -1.00 give a net of 46.00. The quantities below are combined in the same way.
    net.addExpression({190, 0, 80, kPo600Row},
                      QStringLiteral("(TheTable.Amount + TheTable.Waste Amt + TheTable.Refund Amt + TheTable.Coupon Amt)"))
        .setName(QStringLiteral("qrNetAmount"))
        .setMask(po600(kPo600Money))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    net.addExpression({270, 0, 70, kPo600Row},
                      QStringLiteral("(((TheTable.Waste Qty + TheTable.Quantity) + TheTable.Refund Qty) + "
                                     "TheTable.Coupon Qty)"))
        .setName(QStringLiteral("qrNetQuantity"))
        .setMask(po600(kPo600TwoPlaces))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    if (skipZeroNet)
        net.setBeforePrint([](const PrintContext& row) {
            // Tests the eight figures behind the net and not the net itself. A sale of 5.00 with a
            // refund of -5.00 comes to zero but still prints, since something did happen.
            return !(RptZeroSkip && po600Zero(row, {"Waste Amt", "Waste Qty", "Quantity", "Amount", "Coupon Amt",
                                                    "Coupon Qty", "Refund Amt", "Refund Qty"}));
        });
}

} // namespace

TQrEcrRptSharp600UPC::TQrEcrRptSharp600UPC(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Dynamic UPC Report"))
{
    addColumn({}, QStringLiteral("Number"), QStringLiteral("qrPluNum"), QStringLiteral("PLU NUM"), 0, 90,
              QStringLiteral("0"))
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ColumnHeaderBand().addLabel({95, 0, 95, kPo600Row}, QStringLiteral("Descriptor")).setBold();
    DetailBand()
        .addComputed({95, 0, 95, kPo600Row},
                     [this](const PrintContext& row) {
                         // One attempt to open the names table serves the whole life of the
                         // printout. The row itself carries no name to fall back on here, so a
                         // number that is not found prints blank.
                         if (!m_lookedUp) {
                             m_lookedUp = true;
                             m_tblUPCDesc = po600Names(Owner(), "tEcrPrgSharp600DynUpc");
                         }
                         return po600LookUp(m_tblUPCDesc, {row.value(QStringLiteral("PLU NUM"))},
                                            QStringLiteral("Price Name 1"))
                             .value_or(QString());
                     })
        .setName(QStringLiteral("lblDesc"));
    addColumn({}, QStringLiteral("Amount"), {}, QStringLiteral("Amount"), 190, 80, po600(kPo600Money));
    addColumn({}, QStringLiteral("Quantity"), {}, QStringLiteral("Quantity"), 270, 70, po600(kPo600TwoPlaces));
    addSummaryLabel({}, QStringLiteral("Totals:"), 95, 60);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 190, 80,
                         po600(kPo600Money));
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 270, 70,
                         po600(kPo600TwoPlaces));
    DetailBand().setBeforePrint(
        [](const PrintContext& row) { return !(RptZeroSkip && po600Zero(row, {"Quantity", "Amount"})); });
    // No rule is attached to the net line in this printout, so it follows every item, even one
    // whose own line is skipped for zero.
    po600UpcLines(DetailBand(), false);
}

TQrEcrRptSharp600UPCByDept::TQrEcrRptSharp600UPCByDept(tEcrRpt& owner)
    : TQrEcrRptSharp600ByDeptPrintout(owner, QStringLiteral("Dynamic UPC Report"), "tEcrPrgSharp600DynUpc")
{
    DetailBand().setBeforePrint([this](const PrintContext& row) {
        // Counts the row toward its department first, whether or not its line is printed. Only the
        // sales figures are added; waste, refund and coupon stay out of the subtotals.
        AddToSubtotals(row);
        return !(RptZeroSkip && po600Zero(row, {"Quantity", "Amount"}));
    });
    // In the department layout the net line also obeys zero skip, so an item with nothing in any
    // of its figures takes up no space.
    po600UpcLines(DetailBand(), true);
}

// --- Transactions --------------------------------------------------------------------------------

TQrEcrRptSharp600Trans::TQrEcrRptSharp600Trans(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Transaction Report"))
{
    addColumn({}, QStringLiteral("Function"), QStringLiteral("qrLabel"), QStringLiteral("Label"), 0, 60);
    addColumn({}, QStringLiteral("Description"), QStringLiteral("qrDesc"), QStringLiteral("Desc"), 65, 160);
    addColumn({}, QStringLiteral("Amount"), QStringLiteral("qrAmount"), QStringLiteral("Amount"), 230, 120,
              po600(kPo600Money));
    addColumn({}, QStringLiteral("Quantity"), QStringLiteral("qrQuantity"), QStringLiteral("Quantity"), 360, 90,
              po600(kPo600Count));
    // Lies exactly over the amount column, at 230 and 120 wide. The detail rule enables one of the
    // two at a time, so a looked-up grand total can take the place of the row's own amount.
    addDetailLabel(QStringLiteral("lblGTAmount"), QStringLiteral("Amount"), 230, 120)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    DetailBand().setBeforePrint([this](const PrintContext& row) { return Detail(row); });
}

TQrEcrRptSharp600Trans::~TQrEcrRptSharp600Trans() = default;

bool TQrEcrRptSharp600Trans::Detail(const PrintContext& row)
{
    report::Item& gtAmount = Item(QStringLiteral("lblGTAmount"));
    report::Item& amount = Item(QStringLiteral("qrAmount"));
    report::Item& quantity = Item(QStringLiteral("qrQuantity"));
    // The same items serve every row, so the switches are first put back to normal. Without this,
    // a grand total row would leave the amount and quantity of the rows after it hidden.
    gtAmount.setEnabled(false);
    amount.setEnabled(true);
    quantity.setEnabled(true);
    const bool prints = !(RptZeroSkip && HasNoValues(row));
    const QString desc = row.value(QStringLiteral("Desc")).toString();
    if (!IsConsolidated(row)) {
        // On a single poll a grand total keeps its own amount and loses only the quantity column.
        quantity.setEnabled(!sharp::IsGrandTotalDesc(desc));
        return prints;
    }
    if (!sharp::IsGrandTotalDesc(desc))
        return prints;
    // The report's table is opened at the first consolidated grand total and kept for later ones;
    // a printout without such rows never opens it.
    if (m_transTable == nullptr)
        m_transTable = OpenRptTable(Owner());
    // If a total is found, its text replaces both figures of the row. If not, the row prints with
    // the amount and quantity it came with.
    if (const std::optional<double> total = sharp::ConsolidatedGrandTotal(*m_transTable, desc)) {
        gtAmount.setText(sharp::GrandTotalMoneyText(*total));
        gtAmount.setEnabled(true);
        amount.setEnabled(false);
        quantity.setEnabled(false);
    }
    return prints;
}

// --- Department group ----------------------------------------------------------------------------

TQrEcrRptSharp600DeptGroup::TQrEcrRptSharp600DeptGroup(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Department Group"))
{
    addColumn({}, QStringLiteral("Group Number"), {}, QStringLiteral("Dept Group Num"), 0, 80);
    addColumn({}, QStringLiteral("Group Name"), {}, QStringLiteral("Dept Group Name"), 85, 180);
    addColumn({}, QStringLiteral("Quantity"), {}, QStringLiteral("Quantity"), 270, 100, po600(kPo600TwoPlaces));
    addColumn({}, QStringLiteral("Amount"), {}, QStringLiteral("Amount"), 380, 120, po600(kPo600Money));
    addSummaryLabel({}, QStringLiteral("Totals:"), 85, 60);
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 270, 100,
                         po600(kPo600TwoPlaces));
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 380, 120,
                         po600(kPo600Money));
    // The test is the inherited one for rows without values, not a list of fields as in most of
    // the other printouts.
    DetailBand().setBeforePrint([](const PrintContext& row) { return !(RptZeroSkip && HasNoValues(row)); });
}

// --- GLU closed ----------------------------------------------------------------------------------

TQrEcrRptSharp600GLUClsd::TQrEcrRptSharp600GLUClsd(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("GLU Closed Report"))
{
    addColumn({}, QStringLiteral("GLU Num"), {}, QStringLiteral("GLU Code"), 0, 50);
    // Repeated on every row: the caption runs from 55 to 115, where the amount begins, so the two
    // read as one phrase.
    addDetailLabel(QStringLiteral("lblCheckTotal"), QStringLiteral("Check Total:"), 55, 60);
    addColumn({}, QStringLiteral("Amount"), {}, QStringLiteral("Amount"), 115, 80, po600(kPo600Money));
    addColumn({}, QStringLiteral("Date"), {}, QStringLiteral("Date"), 200, 65);
    addColumn({}, QStringLiteral("Time"), {}, QStringLiteral("Time"), 270, 40);
    addColumn({}, QStringLiteral("Server"), {}, QStringLiteral("Server"), 315, 50);
    addColumn({}, QStringLiteral("Table No."), {}, QStringLiteral("Table Num"), 370, 60);
    addColumn({}, QStringLiteral("Machine No."), {}, QStringLiteral("Machine"), 435, 80);
    addSummaryLabel({}, QStringLiteral("Total:"), 55, 60);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 115, 80,
                         po600(kPo600Money));
    // The amount alone decides. With zero skip on, a closed check of 0 is left out even though it
    // has a date, a server and a table.
    DetailBand().setBeforePrint(
        [](const PrintContext& row) { return !(RptZeroSkip && row.isZero(QStringLiteral("Amount"))); });
}

void registerSharp600Printouts()
{
    // Each string must be spelled as the class name, since a printout is found by it. The shared
    // department base is not listed: it takes a title and a names class that only its two derived
    // printouts supply.
    registerPrintout<TQrEcrRptSharp600CustomerSales>(QStringLiteral("TQrEcrRptSharp600CustomerSales"));
    registerPrintout<TQrEcrRptSharp600KeyCapture>(QStringLiteral("TQrEcrRptSharp600KeyCapture"));
    registerPrintout<TQrEcrRptSharp600PLU>(QStringLiteral("TQrEcrRptSharp600PLU"));
    registerPrintout<TQrEcrRptSharp600PLUByDept>(QStringLiteral("TQrEcrRptSharp600PLUByDept"));
    registerPrintout<TQrEcrRptSharp600PLUstk>(QStringLiteral("TQrEcrRptSharp600PLUstk"));
    registerPrintout<TQrEcrRptSharp600UPC>(QStringLiteral("TQrEcrRptSharp600UPC"));
    registerPrintout<TQrEcrRptSharp600UPCByDept>(QStringLiteral("TQrEcrRptSharp600UPCByDept"));
    registerPrintout<TQrEcrRptSharp600Trans>(QStringLiteral("TQrEcrRptSharp600Trans"));
    registerPrintout<TQrEcrRptSharp600DeptGroup>(QStringLiteral("TQrEcrRptSharp600DeptGroup"));
    registerPrintout<TQrEcrRptSharp600GLUClsd>(QStringLiteral("TQrEcrRptSharp600GLUClsd"));
}
