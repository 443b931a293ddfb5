#include "models/sharp750/employee_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750EmplSls)
KV_DEFINE_OBJECT(tEcrRptSharp750EmplTim)

using db::FieldKind;

namespace {

// Option 5: 1 for a resetting (Z) read.
constexpr int kEmplModeOption = 5;
constexpr int kEmplNameChars = 20;

const QString kEmplNumber = QStringLiteral("Number");

QByteArray employeeCode3()
{
    return QByteArrayLiteral("800000000000");
}

double emplScaled(qint64 units, int places)
{
    return base::Decimal(units, places).toDouble();
}

} // namespace

// --- Employee sales ----------------------------------------------------------------------------

tEcrRptSharp750EmplSls::tEcrRptSharp750EmplSls() : m_employees("tEcrPrgSharp750Employee") {}

tEcrRptSharp750EmplSls::~tEcrRptSharp750EmplSls() = default;

QString tEcrRptSharp750EmplSls::GetRptName() const
{
    return QStringLiteral("Employee Sales");
}

qint32 tEcrRptSharp750EmplSls::GetRptCode() const
{
    return 92;
}

QByteArray tEcrRptSharp750EmplSls::GetRjeCode() const
{
    return GetIntOpt(kEmplModeOption) == 0 ? QByteArrayLiteral("58") : QByteArrayLiteral("59");
}

QByteArray tEcrRptSharp750EmplSls::GetCode3() const
{
    return employeeCode3();
}

qint32 tEcrRptSharp750EmplSls::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750EmplSls::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp750NoArea1NoZNoZero");
}

QString tEcrRptSharp750EmplSls::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750EmplSls");
}

const db::TableDef& tEcrRptSharp750EmplSls::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::Number},
        {"Name", FieldKind::Alpha, kEmplNameChars},
        {"Quantity", FieldKind::Number},
        {"Amount", FieldKind::Money},
        {"Charge Amount", FieldKind::Money},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

bool tEcrRptSharp750EmplSls::RecordGivesRow(int RecIndex) const
{
    return RecordNumber(RecIndex) % 2 == 0;
}

void tEcrRptSharp750EmplSls::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kRecordChars);
    db::Table* employees = m_employees.table(*this);
    const qint64 number = BcdNumFromBuf(Buf, Pos, 10, false);
    Table.setValue(kEmplNumber, double(number));
    Table.setValue(QStringLiteral("Name"),
                   sharp::LookUpText(employees, number, QStringLiteral("Name")).value_or(QString()).left(kEmplNameChars));
    StoreReportField(Table, QStringLiteral("Quantity"), [&] { return emplScaled(BcdNumFromBuf(Buf, Pos + 10, 10, false), 1); });
    StoreReportField(Table, QStringLiteral("Amount"), [&] { return emplScaled(BcdNumFromBuf(Buf, Pos + 20, 10, false), 3); });
    StoreReportField(Table, QStringLiteral("Charge Amount"),
                     [&] { return emplScaled(BcdNumFromBuf(Buf, Pos + 30, 10, false), 3); });
    Pos += kRecordChars;
}

// --- Employee time -----------------------------------------------------------------------------

tEcrRptSharp750EmplTim::tEcrRptSharp750EmplTim()
    : m_decoder({.employeeClass = "tEcrPrgSharp750Employee",
                 .jobClass = "tEcrPrgSharp750JobLocTbl",
                 .nullHeaderTexts = true})
{
}

tEcrRptSharp750EmplTim::~tEcrRptSharp750EmplTim() = default;

QString tEcrRptSharp750EmplTim::GetRptName() const
{
    return QStringLiteral("Employee Time");
}

qint32 tEcrRptSharp750EmplTim::GetRptCode() const
{
    return 93;
}

QByteArray tEcrRptSharp750EmplTim::GetRjeCode() const
{
    return QByteArrayLiteral("55");
}

QByteArray tEcrRptSharp750EmplTim::GetCode3() const
{
    return employeeCode3();
}

qint32 tEcrRptSharp750EmplTim::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750EmplTim::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp750EmplTime");
}

QString tEcrRptSharp750EmplTim::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750EmplTim");
}

const db::TableDef& tEcrRptSharp750EmplTim::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::Number},
        {"Entry", FieldKind::LongInt},
        {"Employee Name", FieldKind::Alpha, kEmplNameChars},
        {"Job Name", FieldKind::Alpha, kEmplNameChars},
        {"DataType", FieldKind::Alpha, 15},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 12},
        {"Location", FieldKind::LongInt},
        {"Hrs", FieldKind::LongInt},
        {"Min", FieldKind::LongInt},
        {"Edit Time", FieldKind::Alpha, 12},
        {"Total Hrs", FieldKind::Alpha, 10},
        {"EditHrs", FieldKind::LongInt},
        {"EditMin", FieldKind::LongInt},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number;Entry", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

QString tEcrRptSharp750EmplTim::DataTypeText(qint64 type)
{
    switch (type) {
    case 0:
        return QStringLiteral("Time-Out");
    case 1:
        return QStringLiteral("Time-In");
    case 2:
        return QStringLiteral("Brk-In");
    case 3:
        return QStringLiteral("Brk-Out");
    default:
        return {};
    }
}

std::optional<QTime> tEcrRptSharp750EmplTim::ClockTime(qint64 hours, qint64 minutes)
{
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    return QTime(int(hours), int(minutes));
}

bool tEcrRptSharp750EmplTim::FirstRecordFillsHeaderRow() const
{
    return false;
}

void tEcrRptSharp750EmplTim::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    m_decoder.decode(*this, Table, Buf, Pos, RecIndex);
    Pos += kRecordChars;
}
