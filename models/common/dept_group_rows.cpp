/*
 * Adds up department sales records into one stored row per department group and poll.
 * DeptGroupTableDef supplies the table; AddToDeptGroup decodes one record, finds its group, swaps
 * the row already open for the group's own and adds the figures to it through deptGroupSum. It
 * leaves that row open and unposted, so the caller has to post it before the next record, or that
 * record's cancel drops the sums.
 */
#include "models/common/dept_group_rows.h"

#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "models/common/program_lookup.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

using db::FieldKind;

namespace {

const QString kDeptGroupAmount = QStringLiteral("Amount");
const QString kDeptGroupQuantity = QStringLiteral("Quantity");
const QString kDeptGroupNum = QStringLiteral("Dept Group Num");

// A figure of the group's row so far plus the record's, exact to the field's places.
double deptGroupSum(const QVariant& sofar, double added, int places)
{
    // Sums whole units rather than doubles, so 0.10 + 0.20 at two places is 10 + 20 units, giving
    // 0.30. A null total, as in a new row, counts as 0.
    const auto total = base::Decimal::fromDouble(sofar.isNull() ? 0.0 : sofar.toDouble(), places);
    const auto more = base::Decimal::fromDouble(added, places);
    if (!total || !more)
        return added;
    return base::Decimal(total->units() + more->units(), places).toDouble();
}

} // namespace

namespace sharp {

const db::TableDef& DeptGroupTableDef()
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

void AddToDeptGroup(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, int RecIndex,
                    bool fractional, db::Table* depts, db::Table* groups)
{
    const qint64 dept = report.BcdNumFromBuf(Buf, Pos, 2, false);
    // One character per digit: with a 16-character name and Pos 0 the amount fills 18 to 27 and
    // the quantity 28 to 35.
    const int values = Pos + 2 + report.FieldLen(4);
    const double amount = base::Decimal(report.BcdNumFromBuf(Buf, values, 10, true), 2).toDouble();
    const double quantity =
        base::Decimal(report.BcdNumFromBuf(Buf, values + 10, 8, true), fractional ? 3 : 0).toDouble();
    const qint64 group = IntegerOfKey(depts, dept, QStringLiteral("Group")).value_or(dept);
    const QString name =
        LookUpText(groups, group, QStringLiteral("Desc")).value_or(QStringLiteral("DPT GR-%1").arg(group));

    // The row opened for this record is not the group's: the header's row (the report's first
    // record) goes, a new one is never written.
    const bool headerRow = Table.state() == db::RowState::Edit;
    // The state is read before this call because cancelling ends the edit it tells of.
    Table.cancel();
    if (headerRow)
        Table.deleteRecord();
    // "Index" is left out of the search although it is part of the unique key, so a poll keeps one
    // row per group; "Index" then takes the number of the record added last.
    if (Table.locate({kDeptGroupNum, QStringLiteral("Poll Id")}, {group, report.PollId()}))
        Table.edit();
    else
        Table.append();
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("Dept Group Name"), name);
    Table.setValue(QStringLiteral("Index"), RecIndex);
    Table.setValue(kDeptGroupNum, group);
    Table.setValue(kDeptGroupAmount, deptGroupSum(Table.value(kDeptGroupAmount), amount, 2));
    Table.setValue(kDeptGroupQuantity, deptGroupSum(Table.value(kDeptGroupQuantity), quantity, 3));
}

} // namespace sharp
