#include "models/sharp3300/report_classes.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/check_records.h"
#include "models/sharp3300/report_printouts.h"
#include "models/sharp750/drive_thru_glu_reports.h"
#include "models/common/report_presentation.h"
#include "models/common/fractional_quantity.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp3300Dept)
KV_DEFINE_OBJECT(tEcrRptSharp3300DrvThru)
KV_DEFINE_OBJECT(tEcrRptSharp3300EmplSls)
KV_DEFINE_OBJECT(tEcrRptSharp3300Trans)

using db::FieldKind;

namespace {

const QByteArray kRcEmployeeCode3 = QByteArrayLiteral("800000000000");
constexpr int kRcDescriptionChars = 16;

const QString kRcAmount = QStringLiteral("Amount");
const QString kRcQuantity = QStringLiteral("Quantity");

} // namespace

// --- Department ----------------------------------------------------------------------------------

QString tEcrRptSharp3300Dept::GetRptName() const
{
    return QStringLiteral("Department");
}

qint32 tEcrRptSharp3300Dept::GetRptCode() const
{
    return 1;
}

QByteArray tEcrRptSharp3300Dept::GetRjeCode() const
{
    return QByteArrayLiteral("10");
}

qint32 tEcrRptSharp3300Dept::GetPrgRecSize() const
{
    return FieldLen(4) + 20;
}

QString tEcrRptSharp3300Dept::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp3300Dept");
}

const db::TableDef& tEcrRptSharp3300Dept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Department", FieldKind::LongInt},
        {"Description", FieldKind::Alpha, kRcDescriptionChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Department", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp3300Dept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int width = FieldLen(4);
    checkSpan(Buf, Pos, width + 20);
    // The setting may change between polls; within one it holds.
    if (RecordNumber(RecIndex) == 1 || !m_fractional.has_value())
        m_fractional = sharp::FractionalQuantity(Owner());
    StoreReportField(Table, QStringLiteral("Department"), [&] { return BcdNumFromBuf(Buf, Pos, 2, false); });
    // A descriptor wider than the table's field keeps what the field holds.
    Table.setValue(QStringLiteral("Description"), TextFromBuf(Buf, Pos + 2, width).left(kRcDescriptionChars));
    const int values = Pos + 2 + width;
    StoreReportField(Table, kRcAmount, [&] { return base::Decimal(BcdNumFromBuf(Buf, values, 10, true), 2).toDouble(); });
    StoreReportField(Table, kRcQuantity, [&] {
        return base::Decimal(BcdNumFromBuf(Buf, values + 10, 8, true), *m_fractional ? 3 : 0).toDouble();
    });
    Pos += width + 20;
}

// --- Drive thru ----------------------------------------------------------------------------------

tEcrRptSharp3300DrvThru::tEcrRptSharp3300DrvThru() : tEcrRptSharp3300DrvThru({"tEcrPrgSharp3300PLU"}) {}

tEcrRptSharp3300DrvThru::tEcrRptSharp3300DrvThru(std::vector<QByteArray> pluClasses) : m_plus(std::move(pluClasses)) {}

tEcrRptSharp3300DrvThru::~tEcrRptSharp3300DrvThru() = default;

QString tEcrRptSharp3300DrvThru::GetRptName() const
{
    return QStringLiteral("Drive Thru");
}

qint32 tEcrRptSharp3300DrvThru::GetRptCode() const
{
    return 147;
}

QByteArray tEcrRptSharp3300DrvThru::GetRjeCode() const
{
    return QByteArrayLiteral("85");
}

QByteArray tEcrRptSharp3300DrvThru::GetCode3() const
{
    return kRcEmployeeCode3;
}

qint32 tEcrRptSharp3300DrvThru::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp3300DrvThru::GetOptFrmClass() const
{
    return tEcrRptSharp3300::GetOptFrmClass();
}

QString tEcrRptSharp3300DrvThru::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp3300DrvThru");
}

const db::TableDef& tEcrRptSharp3300DrvThru::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::LongInt},
        {"Car Code", FieldKind::LongInt},
        {"Data Num", FieldKind::LongInt},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 5},
        {"Server", FieldKind::LongInt},
        {"PLU Num", FieldKind::LongInt},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"PLU Desc", FieldKind::Alpha, 30},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp3300DrvThru::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    db::Table* plus = m_plus.table(*this);
    const qint64 kind = sharp::BeginCheckRecord(*this, Table, Buf, Pos, RecIndex, QStringLiteral("Car Code"), 0);
    if (kind == sharp750::kCheckHeader)
        sharp::StoreCheckHeader(*this, Table, Buf, Pos, sharp::CheckDate::Register);
    else if (kind == sharp750::kCheckTotal)
        sharp750::StoreCheckTotal(*this, Table, Buf, Pos);
    else if (kind == sharp750::kCheckItem)
        sharp750::StoreCheckItem(*this, Table, Buf, Pos, plus);
    Pos += kRecordChars;
}

void tEcrRptSharp3300DrvThru::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}

// --- Employee sales ------------------------------------------------------------------------------

QString tEcrRptSharp3300EmplSls::GetRptName() const
{
    return QStringLiteral("Employee Sales");
}

qint32 tEcrRptSharp3300EmplSls::GetRptCode() const
{
    return 92;
}

QByteArray tEcrRptSharp3300EmplSls::GetCode3() const
{
    return kRcEmployeeCode3;
}

qint32 tEcrRptSharp3300EmplSls::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp3300EmplSls::GetOptFrmClass() const
{
    return QStringLiteral("TfmEcrRptOptSharp3300EmpSales");
}

QString tEcrRptSharp3300EmplSls::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp3300EmplSls");
}

const db::TableDef& tEcrRptSharp3300EmplSls::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::LongInt},
        {"Number", FieldKind::LongInt},
        {"Data Code", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, 20},
        {"Date", FieldKind::Alpha, 10},
        {"Quantity", FieldKind::Number},
        {"Amount", FieldKind::Money},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

bool tEcrRptSharp3300EmplSls::RecordGivesRow(int RecIndex) const
{
    return RecordNumber(RecIndex) % 2 == 0;
}

void tEcrRptSharp3300EmplSls::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Rec Num"), RecordNumber(RecIndex));
    StoreReportField(Table, QStringLiteral("Number"), [&] { return BcdNumFromBuf(Buf, Pos, 10, false); });
    StoreReportField(Table, kRcQuantity,
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 10, 10, false), 1).toDouble(); });
    StoreReportField(Table, kRcAmount,
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 20, 10, false), 3).toDouble(); });
    Pos += kRecordChars;
}

void tEcrRptSharp3300EmplSls::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId, [this](TQrEcrRpt& printout) {
        auto* sales = dynamic_cast<TQrEcrRptSharp3300EmplSls*>(&printout);
        if (sales == nullptr || Owner() == nullptr)
            return;
        tEcrPrg* employees = tEcr::FindPrgByClass(Owner(), EmployeePrgClass());
        sales->SetDescTable(employees != nullptr ? &employees->OpenTable() : nullptr);
    });
}

QByteArray tEcrRptSharp3300EmplSls::EmployeePrgClass() const
{
    return QByteArrayLiteral("tEcrPrgSharp3300Employee");
}

// --- Transactions --------------------------------------------------------------------------------

tEcrRptSharp3300Trans::tEcrRptSharp3300Trans()
    : tEcrRptSharp3300Trans("tEcrPrgSharp750FunctionText",
                            {"tEcrPrgSharp3300Srv", "tEcrPrgSharp750GTCnsldt", "tEcrPrgSharp750GTCurnt", 3})
{
}

tEcrRptSharp3300Trans::tEcrRptSharp3300Trans(QByteArray functionTextClass, const sharp::GrandTotalRows& totals)
    : m_decoder(std::move(functionTextClass), totals, 6)
{
}

tEcrRptSharp3300Trans::~tEcrRptSharp3300Trans() = default;

QString tEcrRptSharp3300Trans::GetRptName() const
{
    return QStringLiteral("Transactions");
}

qint32 tEcrRptSharp3300Trans::GetRptCode() const
{
    return 49;
}

QByteArray tEcrRptSharp3300Trans::GetRjeCode() const
{
    return QByteArrayLiteral("30");
}

qint32 tEcrRptSharp3300Trans::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp3300Trans::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750Trans");
}

const db::TableDef& tEcrRptSharp3300Trans::tableDef() const
{
    return sharp::TransDecoder::TableDef();
}

void tEcrRptSharp3300Trans::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    m_decoder.decode(*this, Table, Buf, Pos, RecIndex);
    Pos += kRecordChars;
}
