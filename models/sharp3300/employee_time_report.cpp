/*
 * Sets up the 3300's employee time report and adds up worked time from clock events. The report
 * class takes its behaviour from the shared clock report, which it feeds with the codes and table
 * names below, and adds columns of its own. Apart from it, WorkedMinutes puts an employee's events
 * on one minute scale and walks them once in order, and WorkedTimeText turns such a total into
 * text.
 */
#include "models/sharp3300/employee_time_report.h"

#include "core/model/table_fields.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp3300EmplTim)

using db::FieldKind;

namespace {

constexpr qint64 kEtMinutesPerDay = 24 * 60;

constexpr const char* kEtCode3 = "800000000000";
constexpr sharp::ReportCodes kEtCodes{
    "Employee Time", 93, "55", kEtCode3, 48, "TfrmEcrRptOptSharp3300EmplTime", "TQrEcrRptSharp3300EmplTim"};
constexpr sharp::ClockRecordLayout kEtClock{"tEcrPrgSharp3300Employee", "tEcrPrgSharp750JobLocTbl",
                                            "Data count"};

} // namespace

tEcrRptSharp3300EmplTim::tEcrRptSharp3300EmplTim() : DecodedReport(kEtClock, kEtCodes) {}

const db::TableDef& tEcrRptSharp3300EmplTim::tableDef() const
{
    static constexpr FieldSpec kMore[] = {
        {"EditHrs", FieldKind::LongInt}, {"EditMin", FieldKind::LongInt}, {"Data count", FieldKind::LongInt}};
    static const db::TableDef def = sharp::ClockTableDef(kMore);
    return def;
}

namespace sharp3300 {

namespace {

// The minute of an event counted from the calendar's start; none for an event on no day or at no
// time of day.
std::optional<qint64> eventMoment(const ClockEvent& event)
{
    // One differing part is enough for both edited parts to be used. An event without an edit must
    // therefore repeat its clocked time there: edit fields left at 0 beside a clocked 8:05 read as
    // an edit to 0:00.
    const bool edited = event.editHours != event.hours || event.editMinutes != event.minutes;
    const qint64 hours = edited ? event.editHours : event.hours;
    const qint64 minutes = edited ? event.editMinutes : event.minutes;
    if (!event.date || !event.date->isValid() || !sharp::ClockTime(hours, minutes))
        return std::nullopt;
    // Counting the day in lets a shift cross midnight: 22:00 to 6:00 the next day is 1440 + 360 -
    // 1320 = 480 minutes.
    return event.date->toJulianDay() * kEtMinutesPerDay + hours * 60 + minutes;
}

} // namespace

qint64 WorkedMinutes(const std::vector<ClockEvent>& events)
{
    qint64 total = 0;
    std::optional<qint64> timeIn;
    // The start of the break under way, when one is.
    bool onBreak = false;
    qint64 breakStart = 0;
    // What was worked up to the break that began.
    const auto closeAtBreak = [&] {
        if (onBreak && timeIn)
            total += breakStart - *timeIn;
        onBreak = false;
    };
    // Time in 8:00, break 12:00 to 12:30, time out 17:00: the break's end takes off 30, the time
    // out adds 540, and the total is 510.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ClockEvent& event = events[i];
        const bool last = i + 1 == events.size();
        const std::optional<qint64> moment = eventMoment(event);
        if (!moment)
            continue;
        if (event.type == QLatin1String("Time-In")) {
            timeIn = moment;
        } else if (event.type == QLatin1String("Brk-In")) {
            breakStart = *moment;
            onBreak = true;
            if (last)
                closeAtBreak();
        } else if (event.type == QLatin1String("Time-Out")) {
            // With a break still open, work stopped where the break began, so the time out's own
            // moment is not used.
            if (onBreak)
                closeAtBreak();
            else if (timeIn)
                total += *moment - *timeIn;
        } else if (event.type == QLatin1String("Brk-Out") && last) {
            closeAtBreak();
        } else {
            // The break that ends here is not worked time.
            if (onBreak)
                total -= *moment - breakStart;
            onBreak = false;
        }
    }
    return total;
}

QString WorkedTimeText(qint64 minutes)
{
    // The sign is split off first so that the division and remainder work on a positive number:
    // -90 gives "-1:30:00". A total falls below zero when a break is deducted and no time in was
    // seen.
    const QString sign = minutes < 0 ? QStringLiteral("-") : QString();
    const qint64 value = minutes < 0 ? -minutes : minutes;
    const qint64 hours = value / 60;
    const QString hourText = hours == 0 ? QStringLiteral("00") : QString::number(hours);
    return QStringLiteral("%1%2:%3:00").arg(sign, hourText).arg(value % 60, 2, 10, QLatin1Char('0'));
}

} // namespace sharp3300
