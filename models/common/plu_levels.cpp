/*
 * Turns PLU sales records of a register report into table rows, working out the price level of
 * each from the order in which the PLUs arrive. Restart comes before the first record of a report,
 * then Store runs once a record and fills the key fields and the description, keeping the PLU's
 * department aside in m_department. StorePluSales adds amount and quantity from the record's
 * buffer. These functions set fields only, so starting and posting the row is left to the caller.
 */
#include "models/common/plu_levels.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <vector>

namespace {

// Option 1: the area; option 7: the registers polled.
constexpr int kPlAreaOption = 1;
constexpr int kPlRegistersOption = 7;

db::TableDef pluSalesTableDef(std::span<const FieldSpec> department, std::span<const IndexSpec> indexes)
{
    using db::FieldKind;
    static constexpr FieldSpec kPluSalesFields[] = {
        {"PLU NUM", FieldKind::LongInt},       {"Level", FieldKind::Short},
        {"Description", FieldKind::Alpha, 16}, {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    std::vector<FieldSpec> fields{{"Poll Id", FieldKind::LongInt, 0, true}};
    // An empty `department` adds no field, which is how TableDef gets the plain layout.
    fields.insert(fields.end(), department.begin(), department.end());
    fields.insert(fields.end(), std::begin(kPluSalesFields), std::end(kPluSalesFields));
    return buildTableDef(fields, indexes);
}

} // namespace

namespace sharp {

PluLevels::PluLevels(QByteArray pluClass) : m_plus(std::move(pluClass)) {}

PluLevels::~PluLevels() = default;

const db::TableDef& PluLevels::TableDef()
{
    // Level belongs to the index because Store writes the same PLU again for each further level.
    static constexpr IndexSpec kPluIndexes[] = {{"", "Poll Id;PLU NUM;Level", true}};
    static const db::TableDef def = pluSalesTableDef({}, kPluIndexes);
    return def;
}

db::TableDef PluLevels::TableDefByDept(const FieldSpec& department, std::span<const IndexSpec> indexes)
{
    return pluSalesTableDef(std::span(&department, 1), indexes);
}

void PluLevels::Restart()
{
    // Below any PLU number from 0 up, so the first record stays on level 1.
    m_lastPlu = -1;
    m_level = 1;
}

void PluLevels::Store(const tEcrRptSharp& report, db::Table& Table, qint64 plu, bool levelNames)
{
    db::Table* plus = m_plus.table(report);
    // PLUs rise within a level, so one that does not rise starts the next: 1, 5, 9, 1, 5 get
    // levels 1, 1, 1, 2, 2. With a single PLU, 5, 5 gets levels 1, 2, which is why equal counts
    // too.
    if (plu <= m_lastPlu)
        ++m_level;
    m_lastPlu = plu;
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("PLU NUM"), plu);
    Table.setValue(QStringLiteral("Level"), m_level);

    // Cleared first, so a PLU that is not found does not keep the department of the record before
    // it.
    m_department = 0;
    const bool found = plus != nullptr && plus->findKey({plu});
    if (found)
        m_department = plus->field(QStringLiteral("Department")).asInteger();
    StoreReportField(Table, QStringLiteral("Description"), [&] {
        if (!found)
            return QStringLiteral("Undefined");
        if (!levelNames)
            return plus->value(QStringLiteral("Price Name 1")).toString();
        // Each level has its own name field, level 3 reading "Price Name 3"; past the last named
        // level there is none to read. An unknown PLU has returned "Undefined" before this test.
        if (m_level > kNamedLevels)
            throw EConvertError(QStringLiteral("PLU %1 has no name for level %2").arg(plu).arg(m_level));
        return plus->value(QStringLiteral("Price Name %1").arg(m_level)).toString();
    });
}

QByteArray PluReportCode3(const tEcrFnct& report)
{
    // An even number other than 0 gives the last code whatever the area; 0 or an odd number lets
    // the area choose between the first two.
    const qint32 registers = report.GetIntOpt(kPlRegistersOption);
    if (registers == 0 || registers % 2 != 0)
        return report.GetIntOpt(kPlAreaOption) == 0 ? QByteArrayLiteral("010000000000")
                                                    : QByteArrayLiteral("008000000000");
    return QByteArrayLiteral("001000000000");
}

void StorePluSales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int at,
                   bool fractional)
{
    StoreReportField(Table, QStringLiteral("Amount"), [&] { return PluSalesAmount(report, Buf, at); });
    StoreReportField(Table, QStringLiteral("Quantity"), [&] { return PluSalesQuantity(report, Buf, at, fractional); });
}

double PluSalesAmount(const tEcrRptSharp& report, const QByteArray& Buf, int at)
{
    // Two decimals are implied: 12345 becomes 123.45.
    return base::Decimal(report.BcdNumFromBuf(Buf, at, 10, true), 2).toDouble();
}

double PluSalesQuantity(const tEcrRptSharp& report, const QByteArray& Buf, int at, bool fractional)
{
    // The quantity follows the ten places of the amount, so both functions take the same `at`.
    // With `fractional`, 1500 is 1.5; without it, 1500.
    return base::Decimal(report.BcdNumFromBuf(Buf, at + 10, 8, true), fractional ? 3 : 0).toDouble();
}

} // namespace sharp
