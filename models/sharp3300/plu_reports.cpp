#include "models/sharp3300/plu_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/alloc_header.h"
#include "core/model/table_fields.h"
#include "models/common/fractional_quantity.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp3300Plu)
KV_DEFINE_OBJECT(tEcrRptSharp3300PluByDept)
KV_DEFINE_OBJECT(tEcrRptSharp3300PluStck)

using db::FieldKind;

namespace {

// Option 1: the area; option 7: the registers polled; option 8: what the link sends a report
// without request texts.
constexpr int kPr3300AreaOption = 1;
constexpr int kPr3300RegistersOption = 7;
constexpr int kPr3300PluReportOption = 8;
// The fields of the file that carry amounts and quantities.
constexpr int kPr3300FirstValueField = 8;
constexpr int kPr3300LastValueField = 13;

constexpr int kPr3300StockNameChars = 20;

} // namespace

// --- PLU -----------------------------------------------------------------------------------------

tEcrRptSharp3300Plu::tEcrRptSharp3300Plu() : tEcrRptSharp3300Plu("tEcrPrgSharp3300PLU") {}

tEcrRptSharp3300Plu::tEcrRptSharp3300Plu(QByteArray pluClass) : m_levels(std::move(pluClass))
{
    SetIntOpt(kPr3300PluReportOption, 0);
}

tEcrRptSharp3300Plu::~tEcrRptSharp3300Plu() = default;

QString tEcrRptSharp3300Plu::GetRptName() const
{
    return QStringLiteral("PLU");
}

qint32 tEcrRptSharp3300Plu::GetRptCode() const
{
    return 17;
}

QByteArray tEcrRptSharp3300Plu::GetRjeCode() const
{
    return QByteArrayLiteral("20");
}

QByteArray tEcrRptSharp3300Plu::GetCode3() const
{
    const qint32 registers = GetIntOpt(kPr3300RegistersOption);
    if (registers == 0 || registers % 2 != 0)
        return GetIntOpt(kPr3300AreaOption) != 0 ? QByteArrayLiteral("008000000000") : QByteArrayLiteral("010000000000");
    return QByteArrayLiteral("001000000000");
}

qint32 tEcrRptSharp3300Plu::GetPrgRecSize() const
{
    qint32 size = 0;
    for (int n = 0; n < sharp::kAllocFieldCount; ++n)
        size += FieldLen(n);
    return size;
}

QString tEcrRptSharp3300Plu::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp3300PLU");
}

const db::TableDef& tEcrRptSharp3300Plu::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"PLU NUM", FieldKind::LongInt},
        {"Level", FieldKind::Short},
        {"Description", FieldKind::Alpha, 16},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;PLU NUM;Level", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp3300Plu::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    const bool pollHeader = BlkNum() == 1;
    tEcrRptSharp3300::BufToTbl(Table, Buf);
    if (pollHeader)
        SetFirstRecord(true);
}

bool tEcrRptSharp3300Plu::HasValues() const
{
    for (int n = kPr3300FirstValueField; n <= kPr3300LastValueField; ++n)
        if (FieldLen(n) > 0)
            return true;
    return false;
}

void tEcrRptSharp3300Plu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const qint32 size = GetPrgRecSize();
    const bool values = HasValues();
    checkSpan(Buf, Pos, std::max(size, values ? 24 : 6));
    if (FirstRecord()) {
        m_levels.Restart();
        m_fractional = sharp::FractionalQuantity(Owner());
    }
    m_levels.Store(*this, Table, BcdNumFromBuf(Buf, Pos, 6, false), true);
    if (values)
        sharp::StorePluSales(*this, Table, Buf, Pos + 6, m_fractional);
    SetFirstRecord(false);
    Pos += size;
}

// --- PLU by department -----------------------------------------------------------------------------

tEcrRptSharp3300PluByDept::tEcrRptSharp3300PluByDept() = default;

tEcrRptSharp3300PluByDept::tEcrRptSharp3300PluByDept(QByteArray pluClass) : tEcrRptSharp3300Plu(std::move(pluClass)) {}

QString tEcrRptSharp3300PluByDept::GetRptName() const
{
    return QStringLiteral("PLU By Dept");
}

QString tEcrRptSharp3300PluByDept::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp3300PLUByDept");
}

const db::TableDef& tEcrRptSharp3300PluByDept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Department", FieldKind::Short},
        {"PLU NUM", FieldKind::LongInt},
        {"Level", FieldKind::Short},
        {"Description", FieldKind::Alpha, 16},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {
        {"", "Poll Id;Department;PLU NUM;Level", true},
        {"Dept", "Poll Id;Department;PLU NUM;Level", false, false, true},
    };
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp3300PluByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    tEcrRptSharp3300Plu::BufToRec(Table, Buf, Pos, RecIndex);
    Table.setValue(QStringLiteral("Department"), FoundDepartment());
}

// --- PLU stock -------------------------------------------------------------------------------------

QString tEcrRptSharp3300PluStck::GetRptName() const
{
    return QStringLiteral("PLU Stock");
}

qint32 tEcrRptSharp3300PluStck::GetRptCode() const
{
    return 17;
}

QByteArray tEcrRptSharp3300PluStck::GetCode3() const
{
    return QByteArrayLiteral("140000000000");
}

qint32 tEcrRptSharp3300PluStck::GetPrgRecSize() const
{
    return FieldLen(0) + FieldLen(4) + FieldLen(6);
}

QString tEcrRptSharp3300PluStck::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp3300NoArea2NoZNoZero");
}

QString tEcrRptSharp3300PluStck::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp3300PLUStck");
}

const db::TableDef& tEcrRptSharp3300PluStck::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, 20},
        {"Stock", FieldKind::Number},
        {"Min Stock", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp3300PluStck::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int names = FieldLen(4);
    checkSpan(Buf, Pos, names + 22);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    StoreReportField(Table, QStringLiteral("Number"), [&] { return BcdNumFromBuf(Buf, Pos, 6, false); });
    // The register writes the five price names into field 4; the stock list names the first.
    Table.setValue(QStringLiteral("Name"), TextFromBuf(Buf, Pos + 6, names / 5).left(kPr3300StockNameChars));
    StoreReportField(Table, QStringLiteral("Stock"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 6 + names, 8, true), 3).toDouble(); });
    StoreReportField(Table, QStringLiteral("Min Stock"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 14 + names, 8, true), 3).toDouble(); });
    Pos += GetPrgRecSize();
}
