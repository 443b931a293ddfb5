/*
 * Tells the export which classes and columns hold a register's PLUs, departments, employees and
 * financial figures, and turns a poll's time-keeping entries into worked hours. The map functions
 * only fill in names and run no query. TimeKeepingPoll uses such a map, asked of the model, to
 * find the report table, pairs the entries of an employee and job into shifts through the helpers
 * above it, and writes the totals into the list it was given.
 */
#include "models/common/export_maps.h"

#include "core/model/export_maps.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "platform/base/locale_profile.h"
#include "platform/db/ensure_table.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace sharp {

PLUPrgFields PluPrgFields(const char* prgClass, PluDates dates)
{
    PLUPrgFields map;
    map.prgClass = QString::fromLatin1(prgClass);
    map.keyField = QStringLiteral("PLU Num");
    map.descField = QStringLiteral("Price Name 1");
    map.priceFields = {"Price 1", "Price 2", "Price 3", "Price 4", "Price 5"};
    map.fieldCount = 6;
    // Without kept dates neither name is set here.
    if (dates == PluDates::Kept) {
        map.modifiedField = QStringLiteral("DtModified");
        map.addedField = QStringLiteral("DtAdded");
    }
    map.signField = QStringLiteral("Sign");
    map.deptField = QStringLiteral("Department");
    map.descriptionField = QStringLiteral("Description");
    map.scaleField = QStringLiteral("Scale");
    map.keyType = QStringLiteral("Integer");
    return map;
}

PLUPrgFields ItemPrgFields(const char* prgClass, const char* keyField, const QStringList& priceFields,
                           int fieldCount)
{
    PLUPrgFields map;
    map.prgClass = QString::fromLatin1(prgClass);
    map.keyField = QString::fromLatin1(keyField);
    map.descField = QStringLiteral("Descriptor");
    map.priceFields = priceFields;
    map.fieldCount = fieldCount;
    map.modifiedField = QStringLiteral("DtModified");
    map.addedField = QStringLiteral("DtAdded");
    map.signField = QStringLiteral("Sign");
    map.deptField = QStringLiteral("Dept Num");
    map.descriptionField = QStringLiteral("Descriptor");
    map.scaleField = QStringLiteral("Scale Entry");
    map.keyType = QStringLiteral("Integer");
    return map;
}

PLURptFields PluRptFields(const char* rptClass, const char* keyField)
{
    return {QString::fromLatin1(rptClass), QString::fromLatin1(keyField), "Level", "Quantity", "Amount", {}, {}};
}

FnclRptFields FinancialFields(const char* rptClass, const std::vector<FinancialCode>& codes)
{
    FnclRptFields map{QString::fromLatin1(rptClass), true, 0, {"Label", "Amount"}};
    // Code 1 labelled NET appends "1" and "NET" after the two column names; pairCount counts these
    // pairs and not the leading "Label" and "Amount".
    for (const FinancialCode& entry : codes)
        map.fields << QString::number(entry.code) << QString::fromLatin1(entry.label);
    map.pairCount = int(codes.size());
    return map;
}

GroupPrgFields DeptPrgFields(const char* prgClass)
{
    return {QString::fromLatin1(prgClass), "Dept Num", "Descriptor"};
}

GroupRptFields DeptRptFields(const char* rptClass)
{
    return {QString::fromLatin1(rptClass), "Department", "Amount"};
}

EmplPrgFields EmployeePrgFields(const char* prgClass, int locations)
{
    EmplPrgFields map{QString::fromLatin1(prgClass), "Employee Code", "Name", {}};
    // Locations are numbered from 1; with 0 the list stays empty.
    for (int n = 1; n <= locations; ++n)
        map.locationFields << QStringLiteral("Location %1").arg(n);
    return map;
}

EmplRptFields EmployeeRptFields(const char* rptClass)
{
    return {QString::fromLatin1(rptClass), true, "Number", {"Location"}, "Edit Time", {}, false};
}

namespace {

// An entry's moment: its "Date" text (else the poll's day number) at its "Edit Time". The
// report writes its dates without leading zeros (12/3/2004), which the profile's reader takes.
QDateTime timeKeepingMoment(const db::Query& rows, const QString& fallbackDay)
{
    const QString dateText = rows.value(QStringLiteral("Date")).toString().trimmed();
    std::optional<QDate> date = base::localeProfile().parseDate(dateText);
    if (!date || !date->isValid()) {
        // Reached when the text is empty or no date; the day number then has to parse, or the
        // exception passes out through TimeKeepingPoll.
        bool ok = false;
        const qint64 day = fallbackDay.trimmed().toLongLong(&ok);
        if (!ok)
            throw std::invalid_argument(
                QStringLiteral("'%1' is not a valid date").arg(dateText).toStdString());
        // Day 0 is 30 December 1899, so 38324 is 3 December 2004.
        date = QDate(1899, 12, 30).addDays(day);
    }
    const QString timeText = rows.value(QStringLiteral("Edit Time")).toString().trimmed();
    std::optional<QTime> time = base::localeProfile().parseTime(timeText);
    for (const QString& format : {QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm AP"), QStringLiteral("H:mm:ss"),
                                  QStringLiteral("H:mm")}) {
        // Tested before each format, so the profile's own reading wins and after it the first
        // format that fits; the last format's result is tested after the loop.
        if (time && time->isValid())
            break;
        time = QTime::fromString(timeText, format);
    }
    if (!time || !time->isValid())
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid time").arg(timeText).toStdString());
    // UTC has no clock changes, so the difference of two moments is plain elapsed time.
    return QDateTime(*date, *time, Qt::UTC);
}

// An entry whose edited time the import stored empty (no time of day on the register) marks
// no moment: it neither starts nor ends a shift.
bool hasEditTime(const db::Query& rows)
{
    return !rows.value(QStringLiteral("Edit Time")).toString().trimmed().isEmpty();
}

bool isTimeKeepingStart(const QString& type)
{
    // "Brk-Out" counts as a start and "Brk-In" as an end, so the stretch from "Brk-In" to
    // "Brk-Out" is left out of the sum.
    return type == QLatin1String("Time-In") || type == QLatin1String("Brk-Out");
}

bool isTimeKeepingEnd(const QString& type)
{
    return type == QLatin1String("Time-Out") || type == QLatin1String("Brk-In");
}

QString timeKeepingKeyText(const QVariant& value)
{
    return exportmaps::NumberText(value.toDouble());
}

} // namespace

void TimeKeepingPoll(const tEcr& model, QStringList& lines, const QString& pollId)
{
    // Read before the clear: the list brings in the poll's day number and carries out the result.
    // An empty list gives an empty text, which matters only when an entry has no readable date.
    const QString fallbackDay = lines.value(0);
    lines.clear();
    const qint32 id = exportmaps::PollIdFromText(pollId);
    const EmplRptFields map = model.GetEmplRptFields();
    const tEcrRpt* rpt = model.FindRptByClass(map.rptClass.toLatin1());
    db::Database* database = OpenDataDatabase();
    if (rpt == nullptr || database == nullptr) {
        // The lone 0 is the same count that heads a full answer.
        lines << QStringLiteral("0");
        return;
    }
    // A machine that has never read the report answers from an empty table.
    if (!db::ensureTable(*database, rpt->ReportTableDef()).isEmpty()) {
        lines << QStringLiteral("0");
        return;
    }
    const QString location = map.locationFields.value(0);
    const QString table = db::Query::quoteIdentifier(rpt->GetTableName());
    const QString pollField = table + QLatin1Char('.') + db::Query::quoteIdentifier(QString::fromLatin1(allpolls::kPollId));
    db::Query rows(*database);
    rows.prepare(QStringLiteral("select * from %1 where %2 = ?").arg(table, pollField));
    rows.bind(0, id);
    rows.exec();
    db::Query entries(*database);
    // Prepared once and bound anew for each employee and job.
    entries.prepare(QStringLiteral("select * from %1 where (%2 = ?) and (%1.%3 = ?) and (%1.%4 = ?)")
                        .arg(table, pollField, db::Query::quoteIdentifier(map.employeeField),
                             db::Query::quoteIdentifier(location)));
    while (rows.next()) {
        const QVariant number = rows.value(map.employeeField);
        // The row the poll's header block left names no employee.
        if (number.isNull())
            continue;
        const QVariant job = rows.value(location);
        const QString key = timeKeepingKeyText(number) + QStringLiteral(", Job ") + timeKeepingKeyText(job);
        // The outer query returns each entry of an employee and job, and the first of them has
        // already summed the rest.
        if (lines.contains(key))
            continue;
        entries.bind(0, id);
        entries.bind(1, number);
        entries.bind(2, job);
        entries.exec();
        qint64 seconds = 0;
        std::optional<QDateTime> start;
        while (entries.next()) {
            const QString type = entries.value(QStringLiteral("DataType")).toString().trimmed();
            if (!hasEditTime(entries))
                continue;
            // Entries pair up in the order they are returned: a second start while one is open,
            // and an end with none open, are passed over. Time-In 8:00, Brk-In 12:00, Brk-Out
            // 12:30 and Time-Out 17:00 give 14400 + 16200 = 30600 seconds.
            if (!start) {
                if (isTimeKeepingStart(type))
                    start = timeKeepingMoment(entries, fallbackDay);
            } else if (isTimeKeepingEnd(type)) {
                const qint64 worked = start->secsTo(timeKeepingMoment(entries, fallbackDay));
                // An end before its start adds nothing, but still closes the shift.
                if (worked >= 0)
                    seconds += worked;
                start.reset();
            }
        }
        // 30600 seconds become 8 hours and 30 minutes; seconds left over are dropped.
        for (const QString& time : exportmaps::TimeLines(seconds / 3600, seconds % 3600 / 60))
            lines << key << time;
    }
    // Lines come in pairs of key and time, so six lines are headed by 3.
    lines.prepend(QString::number(lines.size() / 2));
}

} // namespace sharp
