#include "models/common/plu_levels.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

namespace sharp {

PluLevels::PluLevels(QByteArray pluClass) : m_plus(std::move(pluClass)) {}

PluLevels::~PluLevels() = default;

void PluLevels::Restart()
{
    m_lastPlu = -1;
    m_level = 1;
}

void PluLevels::Store(const tEcrRptSharp& report, db::Table& Table, qint64 plu, bool levelNames)
{
    db::Table* plus = m_plus.table(report);
    if (plu <= m_lastPlu)
        ++m_level;
    m_lastPlu = plu;
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("PLU NUM"), plu);
    Table.setValue(QStringLiteral("Level"), m_level);

    m_department = 0;
    const bool found = plus != nullptr && plus->findKey({plu});
    if (found)
        m_department = plus->field(QStringLiteral("Department")).asInteger();
    StoreReportField(Table, QStringLiteral("Description"), [&] {
        if (!found)
            return QStringLiteral("Undefined");
        if (!levelNames)
            return plus->value(QStringLiteral("Price Name 1")).toString();
        if (m_level > kNamedLevels)
            throw EConvertError(QStringLiteral("PLU %1 has no name for level %2").arg(plu).arg(m_level));
        return plus->value(QStringLiteral("Price Name %1").arg(m_level)).toString();
    });
}

void StorePluSales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int at, bool fractional)
{
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, at, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"), [&] {
        return base::Decimal(report.BcdNumFromBuf(Buf, at + 10, 8, true), fractional ? 3 : 0).toDouble();
    });
}

} // namespace sharp
