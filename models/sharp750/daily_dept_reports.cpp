/*
 * Decodes three sales reports: daily totals, departments and department markdowns. Each class
 * supplies the codes, record size and table definition of its report, and its BufToRec() reads one
 * record into the table and moves Pos on by that same size, so the two must stay in step. The
 * daily record has a constant size, while the other two work theirs out from FieldLen(), so the
 * header's widths must be known before their records can be read.
 */
#include "models/sharp750/daily_dept_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/common/fractional_quantity.h"
#include "models/common/markdown_keys.h"
#include "models/common/oil_dept_report.h"
#include "models/common/sales_record_reports.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750Daily)
KV_DEFINE_OBJECT(tEcrRptSharp750Dept)
KV_DEFINE_OBJECT(tEcrRptSharp750DeptMrkDwn)

using db::FieldKind;

namespace {

// Option 7: the registers a poll covers; bit 0 the stand-alone register.
constexpr int kRegistersOption = 7;
constexpr int kDescriptionChars = 16;
constexpr int kMarkdownDescChars = 20;

const QString kAmountField = QStringLiteral("Amount");
const QString kQuantityField = QStringLiteral("Quantity");
const QString kDepartmentField = QStringLiteral("Department");

// Money travels in hundredths; the table keeps the exact value.
double hundredths(qint64 units)
{
    // The second argument is the number of decimals: 12345 units become 123.45.
    return base::Decimal(units, 2).toDouble();
}

} // namespace

// --- Daily Net -----------------------------------------------------------------------------------

QString tEcrRptSharp750Daily::GetRptName() const
{
    return QStringLiteral("Daily Net");
}

qint32 tEcrRptSharp750Daily::GetRptCode() const
{
    // The whole option is compared, not just bit 0: 1 gives 113, while 3, which adds another
    // register, gives 121. So does 0.
    return GetIntOpt(kRegistersOption) == 1 ? 113 : 121;
}

QByteArray tEcrRptSharp750Daily::GetRjeCode() const
{
    return QByteArrayLiteral("70");
}

QByteArray tEcrRptSharp750Daily::GetCode3() const
{
    const qint32 registers = GetIntOpt(kRegistersOption);
    // An odd value has bit 0 set, so 1 and 3 give the first parameter, and 2 and 4 the second.
    // With 0 no register is chosen, and the first serves as the default.
    return registers % 2 != 0 || registers == 0 ? QByteArrayLiteral("010000000000")
                                                 : QByteArrayLiteral("001000000000");
}

qint32 tEcrRptSharp750Daily::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750Daily::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp750NoArea1NoZero");
}

QString tEcrRptSharp750Daily::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750Daily");
}

const db::TableDef& tEcrRptSharp750Daily::tableDef() const
{
    return sharp::DailySalesTableDef();
}

void tEcrRptSharp750Daily::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kRecordChars);
    sharp::DecodeDailySales(*this, Table, Buf, Pos, false);
    Pos += kRecordChars;
}

// --- Department ----------------------------------------------------------------------------------

QString tEcrRptSharp750Dept::GetRptName() const
{
    return QStringLiteral("Department");
}

qint32 tEcrRptSharp750Dept::GetRptCode() const
{
    return 1;
}

QByteArray tEcrRptSharp750Dept::GetRjeCode() const
{
    return QByteArrayLiteral("10");
}

qint32 tEcrRptSharp750Dept::GetPrgRecSize() const
{
    // Only the descriptor varies; the other fields take 20 characters. A descriptor 16 wide makes
    // a record of 36.
    return FieldLen(4) + 20;
}

QString tEcrRptSharp750Dept::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750Dept");
}

const db::TableDef& tEcrRptSharp750Dept::tableDef() const
{
    // The description column holds 16 characters whatever width the header gives field 4; that
    // width governs only how the record is read.
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Department", FieldKind::LongInt},
        {"Description", FieldKind::Alpha, kDescriptionChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Department", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp750Dept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int width = FieldLen(4);
    checkSpan(Buf, Pos, width + 20);
    // The optional tells "not read yet" from a stored false, so the owner is asked once. A later
    // change of the setting isn't seen by this object.
    if (!m_fractional.has_value())
        m_fractional = sharp::FractionalQuantity(Owner());
    sharp::DecodeDeptRecord(*this, Table, Buf, Pos, *m_fractional);
    Pos += width + 20;
}

// --- Department markdown -------------------------------------------------------------------------

QString tEcrRptSharp750DeptMrkDwn::GetRptName() const
{
    return QStringLiteral("Dept. Markdown");
}

qint32 tEcrRptSharp750DeptMrkDwn::GetRptCode() const
{
    return 2;
}

QByteArray tEcrRptSharp750DeptMrkDwn::GetRjeCode() const
{
    return QByteArrayLiteral("19");
}

qint32 tEcrRptSharp750DeptMrkDwn::GetPrgRecSize() const
{
    // Sums every allocation field, used or not. Widths of 2, 10 and 6, with the rest 0, give 18,
    // the full record that BufToRec() reads.
    qint32 size = 0;
    for (int k = 0; k < sharp::kAllocFieldCount; ++k)
        size += FieldLen(k);
    return size;
}

QString tEcrRptSharp750DeptMrkDwn::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp750NoZNoZero");
}

QString tEcrRptSharp750DeptMrkDwn::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750DeptMrkDwn");
}

QString tEcrRptSharp750DeptMrkDwn::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp750DptMdn");
}

const db::TableDef& tEcrRptSharp750DeptMrkDwn::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Markdown ID", FieldKind::LongInt},
        {"Department", FieldKind::LongInt},
        {"Markdown Desc", FieldKind::Alpha, kMarkdownDescChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Markdown ID;Department", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp750DeptMrkDwn::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const qint32 size = GetPrgRecSize();
    // The department is read in any case, so at least two characters must be there even when the
    // widths add up to less.
    checkSpan(Buf, Pos, std::max(size, 2));
    // The key comes from the block number and not from the record, so all records of one block get
    // the same ID and description.
    const qint32 id = sharp::MarkdownId(BlkNum());
    StoreReportField(Table, QStringLiteral("Markdown ID"), [&] { return qint64(id); });
    StoreReportField(Table, QStringLiteral("Markdown Desc"), [&] { return sharp::MarkdownDesc(id); });
    // The department takes 2 characters, the amount the next 10 and the quantity the last 6: with
    // Pos at 40 they start at 40, 42 and 52.
    StoreReportField(Table, kDepartmentField, [&] { return BcdNumFromBuf(Buf, Pos, 2, false); });
    // A file whose widths add up to the department alone carries no amounts.
    if (size > 2) {
        // The earlier check covered only the stated size, which may be less than the 18 characters
        // read from here on.
        checkSpan(Buf, Pos, 18);
        StoreReportField(Table, kAmountField, [&] { return hundredths(BcdNumFromBuf(Buf, Pos + 2, 10, true)); });
        StoreReportField(Table, kQuantityField, [&] { return double(BcdNumFromBuf(Buf, Pos + 12, 6, true)); });
    }
    // Steps by the stated size and not by 18, so that any further fields in the record are passed
    // over and the next one starts in the right place.
    Pos += size;
}
