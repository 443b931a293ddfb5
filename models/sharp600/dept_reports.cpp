#include "models/sharp600/dept_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/common/fractional_quantity.h"
#include "models/common/markdown_keys.h"
#include "models/common/report_presentation.h"
#include "models/sharp750/daily_dept_reports.h"
#include "models/sharp770/markdown_hourly_stock_reports.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp600Dept)
KV_DEFINE_OBJECT(tEcrRptSharp600DeptGrp)
KV_DEFINE_OBJECT(tEcrRptSharp600DeptMrkDwn)

using db::FieldKind;

namespace {

// The department's number and figures besides its name.
constexpr int kDept600Chars = 28;
constexpr int kDept600OilDigits = 8;

const QString kDept600Amount = QStringLiteral("Amount");
const QString kDept600Quantity = QStringLiteral("Quantity");
const QString kDept600GroupNum = QStringLiteral("Dept Group Num");

// A figure of the group's row so far plus the record's, exact to the field's places.
double dept600Sum(const QVariant& sofar, double added, int places)
{
    const auto total = base::Decimal::fromDouble(sofar.isNull() ? 0.0 : sofar.toDouble(), places);
    const auto more = base::Decimal::fromDouble(added, places);
    if (!total || !more)
        return added;
    return base::Decimal(total->units() + more->units(), places).toDouble();
}

} // namespace

// --- Department ----------------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp600Dept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Department", FieldKind::LongInt},
        {"Description", FieldKind::Alpha, 16},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"OIL", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Department", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

bool tEcrRptSharp600Dept::Fractional(int RecIndex)
{
    if (!m_fractional.has_value() || RecordNumber(RecIndex) == 1)
        m_fractional = sharp::FractionalQuantity(Owner());
    return *m_fractional;
}

void tEcrRptSharp600Dept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    const int oilAt = tEcrRptSharp750Dept::DecodeDeptRecord(*this, Table, Buf, Pos, Fractional(RecIndex));
    StoreReportField(Table, QStringLiteral("OIL"),
                     [&] { return double(BcdNumFromBuf(Buf, oilAt, kDept600OilDigits, false)); });
    Pos += size;
}

// --- Department group ----------------------------------------------------------------------------

tEcrRptSharp600DeptGrp::tEcrRptSharp600DeptGrp()
    : m_depts("tEcrPrgSharp600Dept"), m_groups("tEcrPrgSharp750DeptGrp")
{
}

tEcrRptSharp600DeptGrp::~tEcrRptSharp600DeptGrp() = default;

const db::TableDef& tEcrRptSharp600DeptGrp::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Dept Group Num", FieldKind::LongInt},
        {"Index", FieldKind::LongInt},
        {"Dept Group Name", FieldKind::Alpha, 32},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {
        {"", "Poll Id;Dept Group Num;Index", true},
        {"Dept Group Num", "Poll Id", false, false, true},
        {"GroupNum", "Poll Id;Dept Group Num", false, false, true},
    };
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp600DeptGrp::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    const bool fractional = Fractional(RecIndex);
    const qint64 dept = BcdNumFromBuf(Buf, Pos, 2, false);
    const int values = Pos + 2 + FieldLen(4);
    const double amount = base::Decimal(BcdNumFromBuf(Buf, values, 10, true), 2).toDouble();
    const double quantity = base::Decimal(BcdNumFromBuf(Buf, values + 10, 8, true), fractional ? 3 : 0).toDouble();
    const qint64 group =
        sharp::IntegerOfKey(m_depts.table(*this), dept, QStringLiteral("Group")).value_or(dept);
    const QString name = sharp::LookUpText(m_groups.table(*this), group, QStringLiteral("Desc"))
                             .value_or(QStringLiteral("DPT GR-%1").arg(group));

    // The row opened for this record is not the group's: the header's row (the report's first
    // record) goes, a new one is never written.
    const bool headerRow = Table.state() == db::RowState::Edit;
    Table.cancel();
    if (headerRow)
        Table.deleteRecord();
    if (Table.locate({kDept600GroupNum, QStringLiteral("Poll Id")}, {group, PollId()}))
        Table.edit();
    else
        Table.append();
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Dept Group Name"), name);
    Table.setValue(QStringLiteral("Index"), RecIndex);
    Table.setValue(kDept600GroupNum, group);
    Table.setValue(kDept600Amount, dept600Sum(Table.value(kDept600Amount), amount, 2));
    Table.setValue(kDept600Quantity, dept600Sum(Table.value(kDept600Quantity), quantity, 3));
    Pos += size;
}

// --- Department markdown -------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp600DeptMrkDwn::tableDef() const
{
    return MarkdownTableDef();
}

const db::TableDef& tEcrRptSharp600DeptMrkDwn::MarkdownTableDef()
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Markdown ID", FieldKind::LongInt},
        {"Department", FieldKind::LongInt},
        {"Markdown Desc", FieldKind::Alpha, 20},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Markdown ID;Department", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp600DeptMrkDwn::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, std::max(size, 18));
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    const qint32 id = BlkNum() / 2;
    Table.setValue(QStringLiteral("Markdown ID"), id);
    if (const QString desc = sharp::MarkdownDesc(id, kKeysOfEachKind); !desc.isEmpty())
        Table.setValue(QStringLiteral("Markdown Desc"), desc);
    tEcrRptSharp770DeptMrkDwn::StoreMarkdownFigures(*this, Table, Buf, Pos);
    Pos += size;
}

void tEcrRptSharp600DeptMrkDwn::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}
