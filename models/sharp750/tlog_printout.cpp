/*
 * Lays out the transaction log as a journal on one detail band with a child band for each group of
 * entry kinds. The constructor finds the name tables and builds the bands; while printing, each
 * band's before-print rule looks at the row's "Rec Type" and decides whether it prints. HeaderLine
 * is the rule of the detail band itself: it takes kind 1 and fills in the employee and clerk
 * names. The bands find their data by field name, so those names have to match the report's table
 * definition.
 */
#include "models/sharp750/tlog_printout.h"

#include "core/model/sharp/tecr_sharp.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/sharp750/tlog_report.h"
#include "platform/db/table.h"
#include "platform/report/report.h"

using report::Band;
using report::PrintContext;

namespace {

constexpr qreal kTLogRow = 13;
constexpr const char* kTLogMoneyMask = "$###,###,###.00";
constexpr const char* kTLogQuantityMask = "###,###,###.00";
constexpr const char* kRateMask = "###.00%";

// Field that decides which band a row prints on; the band rules reach it through tlogKindOf.
const QString kTLogKindField = QStringLiteral("Rec Type");

// The cast to a whole number lets the rules compare kinds with == and with closed ranges.
qint64 tlogKindOf(const PrintContext& row)
{
    return qint64(row.number(kTLogKindField));
}

// Both ends belong to the range: 301 to 309 takes 301 and 309 but not 310.
bool tlogInRange(qint64 kind, qint64 first, qint64 last)
{
    return kind >= first && kind <= last;
}

// The employee or server program of the report's model, its table opened; nullptr when the
// machine has none or it cannot be opened (the names are then left out).
db::Table* tlogProgramTable(tEcrPrg* prg)
{
    if (prg == nullptr)
        return nullptr;
    try {
        // The table stays with its program; the printout keeps just this address, so the program
        // has to outlive it.
        return &prg->OpenTable();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Gives nothing when the table is missing or closed, the key is null, no row has the key, or the
// look-up throws. A missing name thus blanks a label instead of stopping the printout. The key has
// to be found first, because value then reads from the row findKey has reached.
std::optional<QString> tlogLookUp(db::Table* table, const QVariant& key, const QString& field)
{
    if (table == nullptr || !table->isOpen() || key.isNull())
        return std::nullopt;
    try {
        if (!table->findKey({key}))
            return std::nullopt;
        return table->value(field).toString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A sub-detail band: printed after each row whose kind `prints` takes.
Band& tlogEntryBand(Band& detail, const QString& name, std::function<bool(qint64)> prints)
{
    Band& band = detail.addChild(kTLogRow);
    band.setName(name);
    // The rule is moved into the band's callback, so it lives on after this function returns; that
    // is why it is taken by value.
    band.setBeforePrint([prints = std::move(prints)](const PrintContext& row) { return prints(tlogKindOf(row)); });
    return band;
}

report::Item& tlogField(Band& band, const QString& fieldName, qreal x, qreal width, const char* mask = nullptr)
{
    report::Item& item = band.addField({x, 0, width, kTLogRow}, fieldName);
    // A mask also right-aligns the item, so amounts line up at their right edge; without one the
    // item keeps its default alignment.
    if (mask != nullptr)
        item.setMask(QString::fromLatin1(mask)).setAlignment(Qt::AlignRight | Qt::AlignTop);
    return item;
}

// Columns of the entry lines.
constexpr qreal kTLogDescX = 10;
// The columns follow each other with small gaps: quantity 340 + 58 ends at 398 before price at
// 400, price 400 + 68 ends at 468 before amount at 470, and amount ends at 540. Widths are given
// where the fields are added, so a moved column needs a look at both places.
constexpr qreal kTLogCodeX = 100;
constexpr qreal kTLogNameX = 150;
constexpr qreal kTLogQuantityX = 340;
constexpr qreal kTLogPriceX = 400;
constexpr qreal kTLogAmountX = 470;

} // namespace

// For an owner of another class than tEcrRptSharp750TLog or its descendants the cast gives null,
// and both name tables stay null until one is set from outside. The bands are built in either
// case.
TQrEcrRptSharp750TLog::TQrEcrRptSharp750TLog(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("T-LOG"))
{
    Printout().setTitle(owner.RptName());
    ColumnHeaderBand().setEnabled(false);
    if (auto* tlog = objectCast<tEcrRptSharp750TLog>(&owner)) {
        const tEcr* model = owner.Owner();
        // The class to look for depends on the machine's model, so it is asked for first. The
        // result may be null, which tlogProgramTable accepts. The report is given the programs
        // before they are read back from it below.
        tlog->SetEmpDescPrg(tEcr::FindPrgByClass(model, tEcrSharp::ProgramClassOf(model, SharpProgram::Employee)));
        tlog->SetSrvDescPrg(tEcr::FindPrgByClass(model, tEcrSharp::ProgramClassOf(model, SharpProgram::Server)));
        m_tblEmpDesc = tlogProgramTable(tlog->EmpDescPrg());
        m_tblSrvDesc = tlogProgramTable(tlog->SrvDescPrg());
    }

    // The transaction's header line; the employee's part on a line of its own.
    Band& header = DetailBand();
    // Two rows of 13 and 2 to spare, 28 in height; the items at y = kTLogRow form the second row.
    header.setHeight(2 * kTLogRow + 2);
    header.addField({0, 0, 90, kTLogRow}, QStringLiteral("Descriptor")).setBold();
    header.addField({95, 0, 50, kTLogRow}, QStringLiteral("Date"));
    header.addField({148, 0, 30, kTLogRow}, QStringLiteral("Time"));
    header.addLabel({180, 0, 32, kTLogRow}, QStringLiteral("Week:"));
    header.addField({212, 0, 18, kTLogRow}, QStringLiteral("Week"));
    header.addLabel({232, 0, 45, kTLogRow}, QStringLiteral("Mach No:"));
    header.addField({277, 0, 45, kTLogRow}, QStringLiteral("MNo"));
    header.addLabel({324, 0, 38, kTLogRow}, QStringLiteral("CC-No:"));
    header.addField({362, 0, 32, kTLogRow}, QStringLiteral("CCNo"));
    header.addLabel({396, 0, 32, kTLogRow}, QStringLiteral("Clerk:"));
    header.addField({428, 0, 26, kTLogRow}, QStringLiteral("Clerk Num"));
    // Starts empty and is filled by HeaderLine for each transaction. HeaderLine finds this label
    // and the named items below by these names, so a name changed here has to change there too.
    header.addLabel({456, 0, 84, kTLogRow}, {}).setName(QStringLiteral("QRLabel17"));
    header.addLabel({95, kTLogRow, 55, kTLogRow}, QStringLiteral("Employee:")).setName(QStringLiteral("QRLabel23"));
    header.addField({150, kTLogRow, 80, kTLogRow}, QStringLiteral("Employee Num")).setName(QStringLiteral("QRDBText25"));
    header.addLabel({232, kTLogRow, 150, kTLogRow}, {}).setName(QStringLiteral("QRLabel16"));
    header.setBeforePrint([this](const PrintContext& row) { return HeaderLine(row); });

    // The entry bands are children of the header band but have rules of their own, so they print
    // for rows on which the header itself does not. Their kinds do not overlap, so a row gets at
    // most one entry line; a new kind should go into one rule only, or its entry prints twice.
    Band& plu = tlogEntryBand(header, QStringLiteral("BandPLU"), IsPluLine);
    tlogField(plu, QStringLiteral("Descriptor"), kTLogDescX, 90);
    tlogField(plu, QStringLiteral("PLU Code"), kTLogCodeX, 45);
    tlogField(plu, QStringLiteral("PLU Desc"), kTLogNameX, 110);
    plu.addLabel({262, 0, 24, kTLogRow}, QStringLiteral("Dept:"));
    tlogField(plu, QStringLiteral("Dept Code"), 286, 16);
    plu.addLabel({302, 0, 34, kTLogRow}, QStringLiteral("Combo:"));
    tlogField(plu, QStringLiteral("Combo Num"), 324, 14);
    tlogField(plu, QStringLiteral("Quantity"), kTLogQuantityX, 58, kTLogQuantityMask);
    tlogField(plu, QStringLiteral("Price"), kTLogPriceX, 68, kTLogMoneyMask);
    tlogField(plu, QStringLiteral("Amount"), kTLogAmountX, 70, kTLogMoneyMask);

    Band& dept = tlogEntryBand(header, QStringLiteral("BandDept"), [](qint64 kind) { return kind == 100; });
    tlogField(dept, QStringLiteral("Descriptor"), kTLogDescX, 90);
    tlogField(dept, QStringLiteral("Dept Code"), kTLogCodeX, 45);
    tlogField(dept, QStringLiteral("PLU Desc"), kTLogNameX, 110);
    tlogField(dept, QStringLiteral("Quantity"), kTLogQuantityX, 58, kTLogQuantityMask);
    tlogField(dept, QStringLiteral("Price"), kTLogPriceX, 68, kTLogMoneyMask);
    tlogField(dept, QStringLiteral("Amount"), kTLogAmountX, 70, kTLogMoneyMask);

    Band& itemPercent = tlogEntryBand(header, QStringLiteral("BandItemPerc"), [](qint64 k) { return tlogInRange(k, 301, 309); });
    tlogField(itemPercent, QStringLiteral("Descriptor"), kTLogDescX, 90);
    tlogField(itemPercent, QStringLiteral("PLU Code"), kTLogCodeX, 45);
    tlogField(itemPercent, QStringLiteral("PLU Desc"), kTLogNameX, 110);
    tlogField(itemPercent, QStringLiteral("Rate"), kTLogPriceX, 68, kRateMask);
    tlogField(itemPercent, QStringLiteral("Amount"), kTLogAmountX, 70, kTLogMoneyMask);

    Band& subtotalPercent =
        tlogEntryBand(header, QStringLiteral("BandSubtlPerc"), [](qint64 k) { return tlogInRange(k, 501, 509); });
    tlogField(subtotalPercent, QStringLiteral("Descriptor"), kTLogDescX, 90);
    tlogField(subtotalPercent, QStringLiteral("Rate"), kTLogPriceX, 68, kRateMask);
    tlogField(subtotalPercent, QStringLiteral("Amount"), kTLogAmountX, 70, kTLogMoneyMask);

    Band& itemDiscount = tlogEntryBand(header, QStringLiteral("BandItemDisc"), [](qint64 k) { return tlogInRange(k, 401, 409); });
    tlogField(itemDiscount, QStringLiteral("Descriptor"), kTLogDescX, 90);
    tlogField(itemDiscount, QStringLiteral("PLU Code"), kTLogCodeX, 45);
    tlogField(itemDiscount, QStringLiteral("Price"), kTLogPriceX, 68, kTLogMoneyMask);
    tlogField(itemDiscount, QStringLiteral("Amount"), kTLogAmountX, 70, kTLogMoneyMask);

    Band& justAmount = tlogEntryBand(header, QStringLiteral("BandJustAmount"), IsJustAmount);
    tlogField(justAmount, QStringLiteral("Descriptor"), kTLogDescX, 150);
    tlogField(justAmount, QStringLiteral("Amount"), kTLogAmountX, 70, kTLogMoneyMask);

    // Kinds above 9999 come from a letter in the record: B800 counts as 11 * 1000 + 800 = 11800.
    Band& raEmployee = tlogEntryBand(header, QStringLiteral("BandRAEmpl"), [](qint64 k) { return tlogInRange(k, 11800, 11802); });
    tlogField(raEmployee, QStringLiteral("Descriptor"), kTLogDescX, 90);
    tlogField(raEmployee, QStringLiteral("Employee Code"), kTLogCodeX, 80);
    tlogField(raEmployee, QStringLiteral("Amount"), kTLogAmountX, 70, kTLogMoneyMask);

    Band& nonAdd = tlogEntryBand(header, QStringLiteral("BandNonAdd"), [](qint64 k) { return k == 2100 || k == 2101; });
    tlogField(nonAdd, QStringLiteral("Descriptor"), kTLogDescX, 120);
    // The mask has no separators or decimals, so the code prints as a plain number, and having a
    // mask it is right-aligned.
    tlogField(nonAdd, QStringLiteral("Non Add Code"), kTLogNameX, 110, "################");
    tlogField(nonAdd, QStringLiteral("Amount"), kTLogAmountX, 70, kTLogMoneyMask);

    Band& noSale = tlogEntryBand(header, QStringLiteral("BandNoSale"),
                             [](qint64 k) { return k == 2200 || k == 12300 || k == 12500; });
    tlogField(noSale, QStringLiteral("Descriptor"), kTLogDescX, 150);
}

TQrEcrRptSharp750TLog::~TQrEcrRptSharp750TLog() = default;

bool TQrEcrRptSharp750TLog::IsPluLine(qint64 kind)
{
    return kind == 200 || kind == 211 || kind == 212 || kind == 250 || kind == 251 || kind == 280;
}

// The ranges leave gaps on purpose of the rule: 1409 and 1411 are taken, 1410 is not, and 1430
// stands alone. A kind in a gap that no other band takes prints no line.
bool TQrEcrRptSharp750TLog::IsJustAmount(qint64 kind)
{
    return tlogInRange(kind, 601, 609) || tlogInRange(kind, 1201, 1205) || tlogInRange(kind, 1301, 1305) ||
           tlogInRange(kind, 1311, 1314) || tlogInRange(kind, 1401, 1409) || tlogInRange(kind, 1411, 1420) || kind == 1430 ||
           tlogInRange(kind, 1501, 1508) || tlogInRange(kind, 1911, 1914) || tlogInRange(kind, 1921, 1924) ||
           tlogInRange(kind, 10001, 10002) || tlogInRange(kind, 10101, 10102) || tlogInRange(kind, 10301, 10302) ||
           tlogInRange(kind, 10401, 10402);
}

bool TQrEcrRptSharp750TLog::HeaderLine(const PrintContext& row)
{
    // Kind 1 is the transaction's header record. For other kinds the band is refused before a
    // look-up is made.
    if (tlogKindOf(row) != 1)
        return false;
    // The employee's name: only the 750's own T-LOG class on registers of the 7 and 3
    // generations (class names "tEcrSharp7..." and "tEcrSharp3...") keeps employee numbers
    // that its employee table names.
    const QString ecrClass = row.value(QString::fromLatin1(kPollSource), QString::fromLatin1(allpolls::kEcrClass)).toString();
    // "tEcrSharp" has nine characters, so index 9 is the first one after it: '7' in
    // "tEcrSharp750". A shorter name gives a null character, which matches neither generation.
    const QChar generation = ecrClass.size() >= 10 ? ecrClass.at(9) : QChar();
    std::optional<QString> employee;
    // The class name is compared exactly, so a report derived from the 750's passes the cast in
    // the constructor but gets no employee name here. The clerk's look-up below has no such
    // condition.
    if ((generation == u'7' || generation == u'3') && Owner().ClassName() == "tEcrRptSharp750TLog")
        employee = tlogLookUp(m_tblEmpDesc, row.value(QStringLiteral("Employee Num")), QStringLiteral("Name"));
    Item(QStringLiteral("QRLabel16")).setText(employee.value_or(QString()));
    // The caption, number and name show or hide together. They are set on each header row in both
    // directions, because the items are reused and would otherwise keep the state of the previous
    // transaction.
    for (const char* name : {"QRLabel16", "QRDBText25", "QRLabel23"})
        Item(QString::fromLatin1(name)).setEnabled(employee.has_value());
    const std::optional<QString> clerk =
        tlogLookUp(m_tblSrvDesc, row.value(QStringLiteral("Clerk Num")), QStringLiteral("Server Name"));
    Item(QStringLiteral("QRLabel17")).setText(clerk.value_or(QString()));
    Item(QStringLiteral("QRLabel17")).setEnabled(clerk.has_value());
    return true;
}

void registerSharp750TLogPrintout()
{
    // The same string that the report returns from GetRptFormClass; the two have to stay equal.
    registerPrintout<TQrEcrRptSharp750TLog>(QStringLiteral("TQrEcrRptSharp750TLog"));
}
