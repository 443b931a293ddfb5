/*
 * Turns the register's half-hourly sales records into rows of two report tables, one for the whole
 * machine and one per PLU hourly group. For each record BufToRec() checks the span, decodes fixed
 * character positions into the current row and moves Pos on by one record. The plain report leaves
 * its table layout and decoding to shared code; the group report defines its own and adds the
 * group's number and name, which its records do not carry.
 */
#include "models/sharp750/hourly_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/common/sales_record_reports.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750Hourly)
KV_DEFINE_OBJECT(tEcrRptSharp750HourlyGrp)

using db::FieldKind;

namespace {

constexpr int kHalfHour = 30;
constexpr int kHourlyGroupNameChars = 16;

const QString kHourlyAmount = QStringLiteral("Amount");
const QString kHourlyQuantity = QStringLiteral("Quantity");

double hourlyScaled(qint64 units, int places)
{
    return base::Decimal(units, places).toDouble();
}

} // namespace

// --- Hourly ------------------------------------------------------------------------------------

QString tEcrRptSharp750Hourly::GetRptName() const
{
    return QStringLiteral("Hourly");
}

qint32 tEcrRptSharp750Hourly::GetRptCode() const
{
    return 97;
}

QByteArray tEcrRptSharp750Hourly::GetRjeCode() const
{
    return QByteArrayLiteral("60");
}

qint32 tEcrRptSharp750Hourly::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750Hourly::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp750NoArea2");
}

QString tEcrRptSharp750Hourly::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750Hourly");
}

const db::TableDef& tEcrRptSharp750Hourly::tableDef() const
{
    return sharp::HourlySalesTableDef();
}

void tEcrRptSharp750Hourly::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    // This has to come before the decoding, which reads at fixed offsets from Pos.
    checkSpan(Buf, Pos, kRecordChars);
    sharp::DecodeHourlySales(*this, Table, Buf, Pos, kHalfHour);
    // The step equals the size GetPrgRecSize() reports, so the next call starts on the next
    // record. The two must change together.
    Pos += kRecordChars;
}

// --- Hourly group ------------------------------------------------------------------------------

tEcrRptSharp750HourlyGrp::tEcrRptSharp750HourlyGrp() : tEcrRptSharp750HourlyGrp("tEcrPrgSharp750PLUHourlyGrp") {}

// Takes the class name of the hourly-group program, so a derived report can name its groups from
// another program. The table itself is not fetched until BufToRec() needs it.
tEcrRptSharp750HourlyGrp::tEcrRptSharp750HourlyGrp(QByteArray groupClass) : m_groups(std::move(groupClass)) {}

tEcrRptSharp750HourlyGrp::~tEcrRptSharp750HourlyGrp() = default;

QString tEcrRptSharp750HourlyGrp::GetRptName() const
{
    return QStringLiteral("Hourly Group");
}

qint32 tEcrRptSharp750HourlyGrp::GetRptCode() const
{
    return 98;
}

QByteArray tEcrRptSharp750HourlyGrp::GetRjeCode() const
{
    return QByteArrayLiteral("29");
}

qint32 tEcrRptSharp750HourlyGrp::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750HourlyGrp::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp750NoArea2");
}

QString tEcrRptSharp750HourlyGrp::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750HourlyGrp");
}

// The table name is shorter than the class name, so code that looks for the table must ask this
// method and not derive the name from the class.
QString tEcrRptSharp750HourlyGrp::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp750HrGp");
}

const db::TableDef& tEcrRptSharp750HourlyGrp::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Group Number", FieldKind::Short},
        {"Hourly Label", FieldKind::LongInt},
        {"Group Name", FieldKind::Alpha, kHourlyGroupNameChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // Group and half hour are both in the index because one poll holds the same half hour once for
    // each group.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Group Number;Hourly Label;Group Name", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp750HourlyGrp::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kRecordChars);
    db::Table* groups = m_groups.table(*this);
    // The 20 characters of a record are label (2), amount (10) and quantity (8), with no group
    // among them. The number comes from the header, so each row must be filled before the next
    // group's header replaces it.
    const qint64 group = FirstBlk();
    Table.setValue(QStringLiteral("Group Number"), group);
    StoreReportField(Table, QStringLiteral("Hourly Label"), [&] { return BcdNumFromBuf(Buf, Pos, 2, false); });
    // A group the table lacks gets no name: the name of whatever row the search stopped on
    // would be another group's.
    Table.setValue(QStringLiteral("Group Name"),
                   sharp::LookUpText(groups, group, QStringLiteral("Text")).value_or(QString()).left(kHourlyGroupNameChars));
    // Characters 2 to 11 count hundredths: a decoded 12345 is stored as 123.45.
    StoreReportField(Table, kHourlyAmount, [&] { return hourlyScaled(BcdNumFromBuf(Buf, Pos + 2, 10, true), 2); });
    // Characters 12 to 19 count thousandths: a decoded 2500 is stored as 2.5. They end the record,
    // so a wider field here would run into the next one.
    StoreReportField(Table, kHourlyQuantity, [&] { return hourlyScaled(BcdNumFromBuf(Buf, Pos + 12, 8, true), 3); });
    Pos += kRecordChars;
}
