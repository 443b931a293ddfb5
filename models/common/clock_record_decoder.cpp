/*
 * Decodes time-clock records into rows, one per record. The decoder carries state from record to
 * record: the employees seen in this poll and the number of the next entry, which tells a header
 * (entry 0) from a clock event. Records must therefore be passed in the order of the report,
 * beginning with record 1, which starts a new poll. ClockTableDef describes the table whose unique
 * index relies on that numbering.
 */
#include "models/common/clock_record_decoder.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "models/common/check_records.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"

#include <vector>

namespace {

constexpr int kClNameChars = 20;

// Positions in a record.
constexpr int kClKindAt = 10;
constexpr int kClYearAt = 12;
// The same position as the event's date: a header holds its record count here, an event its year.
constexpr int kClCountAt = 12;
constexpr int kClTimeAt = 18;
constexpr int kClEditTimeAt = 22;
constexpr int kClLocationAt = 28;

} // namespace

namespace sharp {

QString ClockEventText(qint64 kind)
{
    static constexpr const char* kEventTexts[] = {"Time-Out", "Time-In", "Brk-In", "Brk-Out"};
    // The kind indexes the texts directly, so a negative or larger one has to be turned away
    // first.
    if (kind < 0 || kind >= qint64(std::size(kEventTexts)))
        return {};
    return QString::fromLatin1(kEventTexts[kind]);
}

std::optional<QTime> ClockTime(qint64 hours, qint64 minutes)
{
    // The range is checked on the 64-bit values, before they are narrowed to int. 23:59 passes,
    // 24:00 does not.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    return QTime(int(hours), int(minutes));
}

db::TableDef ClockTableDef(std::span<const FieldSpec> more)
{
    using db::FieldKind;
    static constexpr FieldSpec kClockFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::Number},
        {"Entry", FieldKind::LongInt},
        {"Employee Name", FieldKind::Alpha, kClNameChars},
        {"Job Name", FieldKind::Alpha, kClNameChars},
        {"DataType", FieldKind::Alpha, 15},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 12},
        {"Location", FieldKind::LongInt},
        {"Hrs", FieldKind::LongInt},
        {"Min", FieldKind::LongInt},
        {"Edit Time", FieldKind::Alpha, 12},
    };
    std::vector<FieldSpec> fields(std::begin(kClockFields), std::end(kClockFields));
    fields.insert(fields.end(), more.begin(), more.end());
    // Unique, so two records of one employee in a poll must not get the same entry number.
    static constexpr IndexSpec kClockIndex[] = {{"", "Poll Id;Number;Entry", true}};
    return buildTableDef(fields, kClockIndex);
}

ClockRecordDecoder::ClockRecordDecoder(const ClockRecordLayout& layout)
    : m_layout(layout), m_employees(QByteArray(layout.employeeClass)), m_jobs(QByteArray(layout.jobClass))
{
}

ClockRecordDecoder::~ClockRecordDecoder() = default;

void ClockRecordDecoder::decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                                qint32 recNum)
{
    db::Table* employees = m_employees.table(report);
    db::Table* jobs = m_jobs.table(report);
    // Each import counts its entries afresh.
    if (recNum == 1)
        m_employeesSeen.clear();
    const qint64 number = report.BcdNumFromBuf(Buf, Pos, 10, false);
    // A number not met before in this poll starts again at entry 0, which makes its first record
    // the header. There is one counter for all employees, so the numbering counts on an employee's
    // records standing together.
    if (!m_employeesSeen.contains(number)) {
        m_employeesSeen.insert(number);
        m_entry = 0;
    }
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    // Ten digits do not fit a 32-bit integer; a double holds them exactly.
    Table.setValue(QStringLiteral("Number"), double(number));
    Table.setValue(QStringLiteral("Entry"), m_entry);
    // A number the table lacks gets no name rather than the name of the row the cursor was on.
    Table.setValue(
        QStringLiteral("Employee Name"),
        sharp::LookUpText(employees, number, QStringLiteral("Name")).value_or(QString()).left(kClNameChars));
    if (m_entry == 0) {
        // A null and an empty text are different values in the table, and families differ in which
        // one a header row shows.
        const QVariant blank = m_layout.nullHeaderTexts ? QVariant() : QVariant(QString());
        Table.setValue(QStringLiteral("DataType"), blank);
        Table.setValue(QStringLiteral("Date"), blank);
        Table.setValue(QStringLiteral("Time"), blank);
        if (m_layout.countField != nullptr)
            Table.setValue(QString::fromLatin1(m_layout.countField),
                           report.BcdNumFromBuf(Buf, Pos + kClCountAt, 4, false));
        if (m_layout.storeSummary != nullptr)
            m_layout.storeSummary(report, Table, Buf, Pos);
    } else {
        const QString type = ClockEventText(report.BcdNumFromBuf(Buf, Pos + kClKindAt, 2, false));
        // When this is skipped the field is not touched at all, so it stays null instead of empty.
        if (!type.isEmpty() || m_layout.storeUnnamedKind)
            Table.setValue(QStringLiteral("DataType"), type);
        Table.setValue(QStringLiteral("Date"), RegisterDateAt(report, Buf, Pos + kClYearAt));
        // Stores one time as text and as its two numbers. The edited time's "EditHrs" and
        // "EditMin" are not among kClockFields; a table from ClockTableDef has them only through
        // `more`.
        const auto storeTime = [&](const QString& textField, const QString& hoursField,
                                   const QString& minutesField, int at) {
            const qint64 hours = report.BcdNumFromBuf(Buf, Pos + at, 2, false);
            const qint64 minutes = report.BcdNumFromBuf(Buf, Pos + at + 2, 2, false);
            // The raw numbers are stored before the time is checked, so they survive a refused
            // text: 24 and 10 remain in the row while "Time" is left empty.
            Table.setValue(hoursField, hours);
            Table.setValue(minutesField, minutes);
            StoreReportField(Table, textField, [&] {
                const std::optional<QTime> time = ClockTime(hours, minutes);
                if (!time)
                    throw EConvertError(QStringLiteral("%1:%2 is not a time of day")
                                            .arg(hours)
                                            .arg(minutes, 2, 10, QLatin1Char('0')));
                return base::localeProfile().timeText(*time);
            });
        };
        storeTime(QStringLiteral("Time"), QStringLiteral("Hrs"), QStringLiteral("Min"), kClTimeAt);
        storeTime(QStringLiteral("Edit Time"), QStringLiteral("EditHrs"), QStringLiteral("EditMin"),
                  kClEditTimeAt);
        // One two-digit number serves twice, stored as the location and used as the key of the
        // job's name.
        const qint64 location = report.BcdNumFromBuf(Buf, Pos + kClLocationAt, 2, false);
        Table.setValue(QStringLiteral("Location"), location);
        Table.setValue(
            QStringLiteral("Job Name"),
            sharp::LookUpText(jobs, location, QStringLiteral("Text")).value_or(QString()).left(kClNameChars));
    }
    // Counted after the row is filled: the header is 0, the first event 1, the second 2.
    ++m_entry;
}

} // namespace sharp
