#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <stdexcept>

namespace db {
class Database;
struct TableDef;
} // namespace db

// The communication log "CommLog.DB": one row per session, appended when the session's window
// opens and completed once when it ends. And the error-text file every session's progress goes
// to at its end.
namespace commlog {

inline constexpr const char* kTableName = "CommLog.DB";

// ID (auto-numbered, the primary key), StartTime, EndTime, Duration (alpha 20), CommType (alpha
// 30), Result (alpha 20), StoreNumber, MachineNumber (long integers), MachineID (alpha 30),
// LogEntry (memo).
const db::TableDef& CommLogTableDef();

// A span as the log writes it: whole seconds, half a second and more rounding up, as hours (no
// leading zero), ":", two-digit minutes, ":", two-digit seconds: 59.6 s is "0:01:00".
QString FormatDuration(qint64 milliseconds);

// What the window knows when it opens its row.
struct RowStart
{
    QDateTime startTime;
    QString commType;
    qint32 storeNumber = 0;
    qint32 machineNumber = 0;
    QString machineId;
};

// Checks (creating or restructuring) the table, appends the row and answers its ID. Throws
// db::Error (or a subclass) when the table cannot be made or written.
qint64 AppendRow(db::Database& database, const RowStart& start);
// Completes row `id`; false when the row is gone. Throws db::Error on a failed write.
bool CompleteRow(db::Database& database, qint64 id, const QDateTime& endTime, const QString& duration,
                 const QString& result, const QStringList& logEntry);

// The settings of the error-text file: section "History", keys "CommErrFile" (default
// CommError.txt in the data folder) and "AppendCommErr" (default False).
inline constexpr const char* kErrorFileKey = "CommErrFile";
inline constexpr const char* kAppendKey = "AppendCommErr";
QString ErrorFilePath();
bool AppendToErrorFile();

// Raised when the error-text file cannot be written; the text names the file.
class EErrorFile : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes `lines`, one text line each, to `path`: appended when `append` is set and the file
// exists, else the file is made anew. Text goes out in the register's code page, as every file
// the sessions write.
void WriteErrorFile(const QString& path, const QStringList& lines, bool append);

} // namespace commlog
