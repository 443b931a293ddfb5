#include "models/sharp750/plu_reports.h"

#include "core/model/sharp/file_alloc.h"
#include "core/model/table_fields.h"
#include "models/common/report_presentation.h"
#include "models/common/fractional_quantity.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750Plu)
KV_DEFINE_OBJECT(tEcrRptSharp750PluByDept)

using db::FieldKind;

namespace {

// Option 1: the area; option 7: the registers polled; option 8: set for the PLU reports.
constexpr int kPluAreaOption = 1;
constexpr int kPluRegistersOption = 7;
constexpr int kPluReportOption = 8;
// The PLU names the report's allocation row gives more room than one name needs.
constexpr qint64 kOneNameWidth = 16;


} // namespace

// --- PLU -----------------------------------------------------------------------------------------

tEcrRptSharp750Plu::tEcrRptSharp750Plu()
    : m_fileAlloc("tEcrPrgSharp750FileAlloc"), m_levels("tEcrPrgSharp750PLU002")
{
    SetIntOpt(kPluReportOption, 1);
}

tEcrRptSharp750Plu::~tEcrRptSharp750Plu() = default;

QString tEcrRptSharp750Plu::GetRptName() const
{
    return QStringLiteral("PLU");
}

qint32 tEcrRptSharp750Plu::GetRptCode() const
{
    return 17;
}

QByteArray tEcrRptSharp750Plu::GetRjeCode() const
{
    return QByteArrayLiteral("20");
}

QByteArray tEcrRptSharp750Plu::GetCode3() const
{
    const qint32 registers = GetIntOpt(kPluRegistersOption);
    if (registers == 0 || registers % 2 != 0)
        return GetIntOpt(kPluAreaOption) == 0 ? QByteArrayLiteral("010000000000") : QByteArrayLiteral("008000000000");
    return QByteArrayLiteral("001000000000");
}

qint32 tEcrRptSharp750Plu::GetPrgRecSize() const
{
    return FieldLen(4) + 24;
}

QString tEcrRptSharp750Plu::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750PLU");
}

const db::TableDef& tEcrRptSharp750Plu::tableDef() const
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

bool tEcrRptSharp750Plu::LevelNames()
{
    // A machine whose allocations hold no row for the PLU table names every level as level 1.
    db::Table* allocations = m_fileAlloc.table(*this);
    if (allocations == nullptr || !allocations->findKey({kPluFileCode}))
        return false;
    return allocations->field(tEcrPrgSharpFileAlloc::FieldName(4)).asInteger() > kOneNameWidth;
}

void tEcrRptSharp750Plu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int width = FieldLen(4);
    checkSpan(Buf, Pos, width + 24);
    const bool levelNames = LevelNames();
    if (RecordNumber(RecIndex) == 1)
        m_levels.Restart();
    m_levels.Store(*this, Table, BcdNumFromBuf(Buf, Pos, 6, false), levelNames);
    const int values = Pos + 6 + width;
    sharp::StorePluSales(*this, Table, Buf, values, sharp::FractionalQuantity(Owner()));
    Pos = values + 18;
}

// --- PLU by department -----------------------------------------------------------------------------

QString tEcrRptSharp750PluByDept::GetRptName() const
{
    return QStringLiteral("PLU By Dept");
}

QString tEcrRptSharp750PluByDept::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750PLUByDept");
}

const db::TableDef& tEcrRptSharp750PluByDept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Dept Number", FieldKind::LongInt},
        {"PLU NUM", FieldKind::LongInt},
        {"Level", FieldKind::Short},
        {"Description", FieldKind::Alpha, 16},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Dept Number;PLU NUM;Level", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp750PluByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    tEcrRptSharp750Plu::BufToRec(Table, Buf, Pos, RecIndex);
    Table.setValue(QStringLiteral("Dept Number"), FoundDepartment());
}

void tEcrRptSharp750PluByDept::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId);
}
