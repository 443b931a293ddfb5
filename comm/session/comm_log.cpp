/*
 * Keeps a log of communications as database rows and writes error lines to a text file. A row is
 * written in two steps: AppendRow makes sure the table exists and returns the new ID, and
 * CompleteRow later finds the row by that ID and fills in how it ended. The error file's path and
 * append mode come from the "History" settings, with defaults when these cannot be opened.
 */
#include "comm/session/comm_log.h"

#include "core/settings/settings_file.h"
#include "platform/base/codepage.h"
#include "platform/base/latin1.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace commlog {

namespace {

using base::str;

std::unique_ptr<settings::SettingsFile> historySettings()
{
    try {
        return settings::OpenSettingsFile(QStringLiteral("History"));
    } catch (const std::exception&) {
        return nullptr; // the defaults stand
    }
}

} // namespace

const db::TableDef& CommLogTableDef()
{
    static const db::TableDef def = [] {
        using db::FieldKind;
        db::TableDef t;
        t.name = str(kTableName);
        t.fields = {
            {QStringLiteral("ID"), FieldKind::AutoInc, 0, false, {}},
            {QStringLiteral("StartTime"), FieldKind::Timestamp, 0, false, {}},
            {QStringLiteral("EndTime"), FieldKind::Timestamp, 0, false, {}},
            {QStringLiteral("Duration"), FieldKind::Alpha, 20, false, {}},
            {QStringLiteral("CommType"), FieldKind::Alpha, 30, false, {}},
            {QStringLiteral("Result"), FieldKind::Alpha, 20, false, {}},
            {QStringLiteral("StoreNumber"), FieldKind::LongInt, 0, false, {}},
            {QStringLiteral("MachineNumber"), FieldKind::LongInt, 0, false, {}},
            {QStringLiteral("MachineID"), FieldKind::Alpha, 30, false, {}},
            {QStringLiteral("LogEntry"), FieldKind::Memo, 1, false, {}},
        };
        db::IndexDef primary;
        primary.fields = {QStringLiteral("ID")};
        primary.primary = true;
        t.indexes = {primary};
        return t;
    }();
    return def;
}

// Rounds to the nearest second and takes a negative span as 0. For 3725500 ms, 3726 seconds give
// 1:02:06; 1499 ms give 0:00:01. Hours are neither padded nor limited to a day, so 100 hours read
// 100:00:00.
QString FormatDuration(qint64 milliseconds)
{
    const qint64 seconds = milliseconds < 0 ? 0 : (milliseconds + 500) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 AppendRow(db::Database& database, const RowStart& start)
{
    const QString problem = db::ensureTable(database, CommLogTableDef());
    if (!problem.isEmpty())
        throw db::RestructureFailed(problem);
    db::Table table(database, str(kTableName));
    table.open();
    table.append();
    table.setValue(QStringLiteral("StartTime"), start.startTime);
    table.setValue(QStringLiteral("StoreNumber"), start.storeNumber);
    table.setValue(QStringLiteral("MachineNumber"), start.machineNumber);
    table.setValue(QStringLiteral("MachineID"), start.machineId);
    table.setValue(QStringLiteral("CommType"), start.commType);
    table.post();
    // Read after post, when the row is stored with its AutoInc number; the caller needs it for
    // CompleteRow.
    return table.value(QStringLiteral("ID")).toLongLong();
}

bool CompleteRow(db::Database& database, qint64 id, const QDateTime& endTime, const QString& duration,
                 const QString& result, const QStringList& logEntry)
{
    db::Table table(database, str(kTableName));
    table.open();
    // The row may have been deleted since AppendRow; then nothing is written and the caller learns
    // it from the result.
    if (!table.findKey({id}))
        return false;
    table.edit();
    table.setValue(QStringLiteral("EndTime"), endTime);
    table.setValue(QStringLiteral("Duration"), duration);
    table.setValue(QStringLiteral("Result"), result);
    table.setValue(QStringLiteral("LogEntry"), logEntry.join(QStringLiteral("\r\n")));
    table.post();
    return true;
}

QString ErrorFilePath()
{
    const QString fallback = base::paths().commErrorFile();
    const auto file = historySettings();
    if (!file)
        return fallback;
    // A value of blanks counts as not set and gives the default path.
    const QString path = file->readString(str(kErrorFileKey)).trimmed();
    return path.isEmpty() ? fallback : path;
}

bool AppendToErrorFile()
{
    const auto file = historySettings();
    // Settings that cannot be opened give false, the same as an absent key.
    return file && file->readBool(str(kAppendKey), false);
}

void WriteErrorFile(const QString& path, const QStringList& lines, bool append)
{
    QFile file(path);
    const bool adding = append && QFileInfo::exists(path);
    // The Text flag is left out because the loop below writes CR LF itself; on Windows that flag
    // would turn it into CR CR LF.
    const QIODevice::OpenMode mode = adding ? (QIODevice::WriteOnly | QIODevice::Append)
                                            : (QIODevice::WriteOnly | QIODevice::Truncate);
    if (!file.open(mode))
        throw EErrorFile(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()).toStdString());
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += base::toWin1252(line);
        bytes += "\r\n";
    }
    // A short write counts as a failure, and flush brings out errors that buffering would
    // otherwise hold back until the file closes.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EErrorFile(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace commlog
