#include "models/sharp770/employee_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/sharp750/employee_reports.h"
#include "models/sharp770/report_family.h"
#include "platform/base/decimal.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"

#include <QTime>

KV_DEFINE_OBJECT(tEcrRptSharp770EmplSls)
KV_DEFINE_OBJECT(tEcrRptSharp770EmplTim)

using db::FieldKind;

namespace {

constexpr int kEm7SalesChars = 40;
constexpr int kEm7TimeChars = 56;
constexpr int kEm7NameChars = 20;

// Positions in an employee-time record.
constexpr int kEm7KindAt = 10;
constexpr int kEm7YearAt = 12;
constexpr int kEm7CountAt = 12;
constexpr int kEm7TotalTimeAt = 18;
constexpr int kEm7ClockAt = 18;
constexpr int kEm7EditAt = 22;
constexpr int kEm7OverTimeAt = 26;
constexpr int kEm7LocationAt = 28;
constexpr int kEm7CostAt = 34;

} // namespace

// --- Employee sales ------------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp770EmplSls::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true}, {"Rec Num", FieldKind::LongInt},
        {"Number", FieldKind::LongInt},           {"Data Code", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, 20},           {"Date", FieldKind::Alpha, 10},
        {"Quantity", FieldKind::Number},          {"Amount", FieldKind::Money},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

bool tEcrRptSharp770EmplSls::RecordGivesRow(int RecIndex) const
{
    return RecordNumber(RecIndex) % 2 == 0;
}

void tEcrRptSharp770EmplSls::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kEm7SalesChars);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Rec Num"), RecordNumber(RecIndex));
    StoreReportField(Table, QStringLiteral("Number"), [&] { return BcdNumFromBuf(Buf, Pos, 10, false); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 10, 10, false), 1).toDouble(); });
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 20, 10, false), 3).toDouble(); });
    Pos += kEm7SalesChars;
}

// --- Employee time -------------------------------------------------------------------------------

tEcrRptSharp770EmplTim::tEcrRptSharp770EmplTim()
    : m_employees("tEcrPrgSharp770Employee"), m_jobs("tEcrPrgSharp770JobLocTbl")
{
}

tEcrRptSharp770EmplTim::~tEcrRptSharp770EmplTim() = default;

const db::TableDef& tEcrRptSharp770EmplTim::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::Number},
        {"Entry", FieldKind::LongInt},
        {"Employee Name", FieldKind::Alpha, kEm7NameChars},
        {"Job Name", FieldKind::Alpha, kEm7NameChars},
        {"DataType", FieldKind::Alpha, 15},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 12},
        {"Location", FieldKind::LongInt},
        {"Hrs", FieldKind::LongInt},
        {"Min", FieldKind::LongInt},
        {"Edit Time", FieldKind::Alpha, 12},
        {"EditHrs", FieldKind::LongInt},
        {"EditMin", FieldKind::LongInt},
        {"Total Time", FieldKind::Alpha, 10},
        {"Total Cost", FieldKind::Money},
        {"OverTime", FieldKind::LongInt},
        {"Data count", FieldKind::LongInt},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number;Entry", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770EmplTim::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kEm7TimeChars);
    db::Table* employees = m_employees.table(*this);
    db::Table* jobs = m_jobs.table(*this);
    // Each import counts its entries afresh.
    if (RecordNumber(RecIndex) == 1)
        m_employeesSeen.clear();
    const qint64 number = BcdNumFromBuf(Buf, Pos, 10, false);
    if (!m_employeesSeen.contains(number)) {
        m_employeesSeen.insert(number);
        m_entry = 0;
    }
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Number"), double(number));
    Table.setValue(QStringLiteral("Entry"), m_entry);
    // A number the table lacks gets no name rather than the name of the row the cursor was on.
    Table.setValue(QStringLiteral("Employee Name"),
                   sharp::LookUpText(employees, number, QStringLiteral("Name"))
                       .value_or(QString())
                       .left(kEm7NameChars));
    if (m_entry == 0) {
        Table.setValue(QStringLiteral("DataType"), QString());
        Table.setValue(QStringLiteral("Date"), QString());
        Table.setValue(QStringLiteral("Time"), QString());
        Table.setValue(QStringLiteral("Data count"), BcdNumFromBuf(Buf, Pos + kEm7CountAt, 4, false));
        Table.setValue(QStringLiteral("Total Time"),
                       QString::number(BcdNumFromBuf(Buf, Pos + kEm7TotalTimeAt, 8, false)));
        StoreReportField(Table, QStringLiteral("OverTime"),
                         [&] { return BcdNumFromBuf(Buf, Pos + kEm7OverTimeAt, 8, false); });
        StoreReportField(Table, QStringLiteral("Total Cost"),
                         [&] { return double(BcdNumFromBuf(Buf, Pos + kEm7CostAt, 10, false)); });
    } else {
        const QString type =
            tEcrRptSharp750EmplTim::DataTypeText(BcdNumFromBuf(Buf, Pos + kEm7KindAt, 2, false));
        if (!type.isEmpty())
            Table.setValue(QStringLiteral("DataType"), type);
        Table.setValue(QStringLiteral("Date"),
                       sharp770::RegisterDateText(BcdNumFromBuf(Buf, Pos + kEm7YearAt + 2, 2, false),
                                                  BcdNumFromBuf(Buf, Pos + kEm7YearAt + 4, 2, false),
                                                  BcdNumFromBuf(Buf, Pos + kEm7YearAt, 2, false)));
        const auto storeTime = [&](const QString& textField, const QString& hoursField,
                                   const QString& minutesField, int at) {
            const qint64 hours = BcdNumFromBuf(Buf, Pos + at, 2, false);
            const qint64 minutes = BcdNumFromBuf(Buf, Pos + at + 2, 2, false);
            Table.setValue(hoursField, hours);
            Table.setValue(minutesField, minutes);
            StoreReportField(Table, textField, [&] {
                const std::optional<QTime> time = tEcrRptSharp750EmplTim::ClockTime(hours, minutes);
                if (!time)
                    throw EConvertError(QStringLiteral("%1 is not a time of day")
                                            .arg(sharp770::RegisterTimeText(hours, minutes)));
                return base::localeProfile().timeText(*time);
            });
        };
        storeTime(QStringLiteral("Time"), QStringLiteral("Hrs"), QStringLiteral("Min"), kEm7ClockAt);
        storeTime(QStringLiteral("Edit Time"), QStringLiteral("EditHrs"), QStringLiteral("EditMin"),
                  kEm7EditAt);
        const qint64 location = BcdNumFromBuf(Buf, Pos + kEm7LocationAt, 2, false);
        Table.setValue(QStringLiteral("Location"), location);
        Table.setValue(QStringLiteral("Job Name"),
                       sharp::LookUpText(jobs, location, QStringLiteral("Text"))
                           .value_or(QString())
                           .left(kEm7NameChars));
    }
    ++m_entry;
    Pos += kEm7TimeChars;
}
