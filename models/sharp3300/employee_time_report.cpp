#include "models/sharp3300/employee_time_report.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/sharp750/employee_reports.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"

#include <QTime>

KV_DEFINE_OBJECT(tEcrRptSharp3300EmplTim)

using db::FieldKind;

namespace {

constexpr int kEtNameChars = 20;
constexpr qint64 kEtMinutesPerDay = 24 * 60;

// Positions in a record.
constexpr int kEtKindAt = 10;
constexpr int kEtYearAt = 12;
constexpr int kEtCountAt = 12;
constexpr int kEtTimeAt = 18;
constexpr int kEtEditTimeAt = 22;
constexpr int kEtLocationAt = 28;

} // namespace

tEcrRptSharp3300EmplTim::tEcrRptSharp3300EmplTim()
    : m_decoder("tEcrPrgSharp3300Employee", "tEcrPrgSharp750JobLocTbl", QStringLiteral("Data count"))
{
}

tEcrRptSharp3300EmplTim::~tEcrRptSharp3300EmplTim() = default;

QString tEcrRptSharp3300EmplTim::GetRptName() const
{
    return QStringLiteral("Employee Time");
}

qint32 tEcrRptSharp3300EmplTim::GetRptCode() const
{
    return 93;
}

QByteArray tEcrRptSharp3300EmplTim::GetRjeCode() const
{
    return QByteArrayLiteral("55");
}

QByteArray tEcrRptSharp3300EmplTim::GetCode3() const
{
    return QByteArrayLiteral("800000000000");
}

qint32 tEcrRptSharp3300EmplTim::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp3300EmplTim::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp3300EmplTime");
}

QString tEcrRptSharp3300EmplTim::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp3300EmplTim");
}

const db::TableDef& tEcrRptSharp3300EmplTim::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::Number},
        {"Entry", FieldKind::LongInt},
        {"Employee Name", FieldKind::Alpha, kEtNameChars},
        {"Job Name", FieldKind::Alpha, kEtNameChars},
        {"DataType", FieldKind::Alpha, 15},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 12},
        {"Location", FieldKind::LongInt},
        {"Hrs", FieldKind::LongInt},
        {"Min", FieldKind::LongInt},
        {"Edit Time", FieldKind::Alpha, 12},
        {"EditHrs", FieldKind::LongInt},
        {"EditMin", FieldKind::LongInt},
        {"Data count", FieldKind::LongInt},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number;Entry", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp3300EmplTim::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    m_decoder.decode(*this, Table, Buf, Pos, RecIndex);
    Pos += kRecordChars;
}

namespace sharp3300 {

ClockRecordDecoder::ClockRecordDecoder(QByteArray employeeClass, QByteArray jobClass, QString countField)
    : m_employees(std::move(employeeClass)), m_jobs(std::move(jobClass)), m_countField(std::move(countField))
{
}

ClockRecordDecoder::~ClockRecordDecoder() = default;

void ClockRecordDecoder::decode(tEcrRptSharp750& report, db::Table& Table, const QByteArray& Buf, int Pos,
                                int RecIndex)
{
    db::Table* employees = m_employees.table(report);
    db::Table* jobs = m_jobs.table(report);
    // Each import counts its entries afresh.
    if (report.RecordNumber(RecIndex) == 1)
        m_employeesSeen.clear();
    const qint64 number = report.BcdNumFromBuf(Buf, Pos, 10, false);
    if (!m_employeesSeen.contains(number)) {
        m_employeesSeen.insert(number);
        m_entry = 0;
    }
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("Number"), double(number));
    Table.setValue(QStringLiteral("Entry"), m_entry);
    // A number the table lacks gets no name rather than the name of the row the cursor was on.
    Table.setValue(QStringLiteral("Employee Name"),
                   sharp::LookUpText(employees, number, QStringLiteral("Name")).value_or(QString()).left(kEtNameChars));
    if (m_entry == 0) {
        Table.setValue(QStringLiteral("DataType"), QString());
        Table.setValue(QStringLiteral("Date"), QString());
        Table.setValue(QStringLiteral("Time"), QString());
        Table.setValue(m_countField, report.BcdNumFromBuf(Buf, Pos + kEtCountAt, 4, false));
    } else {
        Table.setValue(QStringLiteral("DataType"),
                       tEcrRptSharp750EmplTim::DataTypeText(report.BcdNumFromBuf(Buf, Pos + kEtKindAt, 2, false)));
        Table.setValue(QStringLiteral("Date"), QStringLiteral("%1/%2/%3")
                                                   .arg(report.BcdNumFromBuf(Buf, Pos + kEtYearAt + 2, 2, false))
                                                   .arg(report.BcdNumFromBuf(Buf, Pos + kEtYearAt + 4, 2, false))
                                                   .arg(2000 + report.BcdNumFromBuf(Buf, Pos + kEtYearAt, 2, false)));
        const auto storeTime = [&](const QString& textField, const QString& hoursField, const QString& minutesField,
                                   int at) {
            const qint64 hours = report.BcdNumFromBuf(Buf, Pos + at, 2, false);
            const qint64 minutes = report.BcdNumFromBuf(Buf, Pos + at + 2, 2, false);
            Table.setValue(hoursField, hours);
            Table.setValue(minutesField, minutes);
            StoreReportField(Table, textField, [&] {
                const std::optional<QTime> time = tEcrRptSharp750EmplTim::ClockTime(hours, minutes);
                if (!time)
                    throw EConvertError(QStringLiteral("%1:%2 is not a time of day")
                                            .arg(hours)
                                            .arg(minutes, 2, 10, QLatin1Char('0')));
                return base::localeProfile().timeText(*time);
            });
        };
        storeTime(QStringLiteral("Time"), QStringLiteral("Hrs"), QStringLiteral("Min"), kEtTimeAt);
        storeTime(QStringLiteral("Edit Time"), QStringLiteral("EditHrs"), QStringLiteral("EditMin"), kEtEditTimeAt);
        const qint64 location = report.BcdNumFromBuf(Buf, Pos + kEtLocationAt, 2, false);
        Table.setValue(QStringLiteral("Location"), location);
        Table.setValue(QStringLiteral("Job Name"),
                       sharp::LookUpText(jobs, location, QStringLiteral("Text")).value_or(QString()).left(kEtNameChars));
    }
    ++m_entry;
}


namespace {

// The minute of an event counted from the calendar's start; none for an event on no day or at no
// time of day.
std::optional<qint64> eventMoment(const ClockEvent& event)
{
    const bool edited = event.editHours != event.hours || event.editMinutes != event.minutes;
    const qint64 hours = edited ? event.editHours : event.hours;
    const qint64 minutes = edited ? event.editMinutes : event.minutes;
    if (!event.date || !event.date->isValid() || !tEcrRptSharp750EmplTim::ClockTime(hours, minutes))
        return std::nullopt;
    return event.date->toJulianDay() * kEtMinutesPerDay + hours * 60 + minutes;
}

} // namespace

qint64 WorkedMinutes(const std::vector<ClockEvent>& events)
{
    qint64 total = 0;
    std::optional<qint64> timeIn;
    std::optional<qint64> breakStart;
    // What was worked up to the break that began.
    const auto closeAtBreak = [&] {
        if (breakStart && timeIn)
            total += *breakStart - *timeIn;
        breakStart.reset();
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ClockEvent& event = events[i];
        const bool last = i + 1 == events.size();
        const std::optional<qint64> moment = eventMoment(event);
        if (!moment)
            continue;
        if (event.type == QLatin1String("Time-In")) {
            timeIn = moment;
        } else if (event.type == QLatin1String("Brk-In")) {
            breakStart = moment;
            if (last)
                closeAtBreak();
        } else if (event.type == QLatin1String("Time-Out")) {
            if (breakStart)
                closeAtBreak();
            else if (timeIn)
                total += *moment - *timeIn;
        } else if (event.type == QLatin1String("Brk-Out") && last) {
            closeAtBreak();
        } else {
            // The break that ends here is not worked time.
            if (breakStart)
                total -= *moment - *breakStart;
            breakStart.reset();
        }
    }
    return total;
}

QString WorkedTimeText(qint64 minutes)
{
    const QString sign = minutes < 0 ? QStringLiteral("-") : QString();
    const qint64 value = minutes < 0 ? -minutes : minutes;
    const qint64 hours = value / 60;
    const QString hourText = hours == 0 ? QStringLiteral("00") : QString::number(hours);
    return QStringLiteral("%1%2:%3:00").arg(sign, hourText).arg(value % 60, 2, 10, QLatin1Char('0'));
}

} // namespace sharp3300
