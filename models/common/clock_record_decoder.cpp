#include "models/common/clock_record_decoder.h"

#include "core/model/polls/report_import.h"
#include "models/sharp750/employee_reports.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"

#include <QTime>

namespace {

constexpr int kClNameChars = 20;

// Positions in a record.
constexpr int kClKindAt = 10;
constexpr int kClYearAt = 12;
constexpr int kClCountAt = 12;
constexpr int kClTimeAt = 18;
constexpr int kClEditTimeAt = 22;
constexpr int kClLocationAt = 28;

} // namespace

namespace sharp {

ClockRecordDecoder::ClockRecordDecoder(const ClockRecordLayout& layout)
    : m_layout(layout), m_employees(QByteArray(layout.employeeClass)), m_jobs(QByteArray(layout.jobClass))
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
                   sharp::LookUpText(employees, number, QStringLiteral("Name")).value_or(QString()).left(kClNameChars));
    if (m_entry == 0) {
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
        const QString type = tEcrRptSharp750EmplTim::DataTypeText(report.BcdNumFromBuf(Buf, Pos + kClKindAt, 2, false));
        if (!type.isEmpty() || m_layout.storeUnnamedKind)
            Table.setValue(QStringLiteral("DataType"), type);
        Table.setValue(QStringLiteral("Date"), QStringLiteral("%1/%2/%3")
                                                   .arg(report.BcdNumFromBuf(Buf, Pos + kClYearAt + 2, 2, false))
                                                   .arg(report.BcdNumFromBuf(Buf, Pos + kClYearAt + 4, 2, false))
                                                   .arg(2000 + report.BcdNumFromBuf(Buf, Pos + kClYearAt, 2, false)));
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
        storeTime(QStringLiteral("Time"), QStringLiteral("Hrs"), QStringLiteral("Min"), kClTimeAt);
        storeTime(QStringLiteral("Edit Time"), QStringLiteral("EditHrs"), QStringLiteral("EditMin"), kClEditTimeAt);
        const qint64 location = report.BcdNumFromBuf(Buf, Pos + kClLocationAt, 2, false);
        Table.setValue(QStringLiteral("Location"), location);
        Table.setValue(QStringLiteral("Job Name"),
                       sharp::LookUpText(jobs, location, QStringLiteral("Text")).value_or(QString()).left(kClNameChars));
    }
    ++m_entry;
}

} // namespace sharp
