#include "models/sharp3300/employee_time_report.h"

#include "core/model/table_fields.h"
#include "models/sharp750/employee_reports.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp3300EmplTim)

using db::FieldKind;

namespace {

constexpr int kEtNameChars = 20;
constexpr qint64 kEtMinutesPerDay = 24 * 60;

} // namespace

tEcrRptSharp3300EmplTim::tEcrRptSharp3300EmplTim()
    : m_decoder({.employeeClass = "tEcrPrgSharp3300Employee",
                 .jobClass = "tEcrPrgSharp750JobLocTbl",
                 .countField = "Data count"})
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
