/*
 * Imports a register's received work file into its report table and the poll index in one
 * transaction, and tries to keep the received data in "Failed" when that goes wrong. FileToTbl
 * hands the file's blocks in order to the report's BufToTbl. While it runs, static pointers set by
 * scope objects lead to its notes, caveats, work file and commit actions, so decoders reach them
 * through free functions such as PostReportRow and NotePollCaveat. These statics have no locking,
 * so an import and its decoder calls belong on one thread. ImportFailedReport reads the note
 * beside a kept copy, checks it against the report and runs FileToTbl again. Commit actions,
 * export and printout follow the commit; an exception there becomes a progress line and the poll
 * stays.
 */
#include "core/model/polls/report_import.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "platform/base/clock.h"
#include "platform/base/latin1.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

using base::str;

// The notes of the import in progress. Imports do not nest, but a scope restores what it found.
QStringList*& currentNotes()
{
    // Null while no import runs. Returning the pointer by reference lets NoteScope swap it as well
    // as read it.
    static QStringList* notes = nullptr;
    return notes;
}

// Stores the address of the list, not a copy, so the list must be declared before the scope and
// outlive it. In FileToTbl it is the progress list of the result.
class NoteScope
{
public:
    // The initializer saves the old pointer before the body overwrites it; the other scopes below
    // depend on the same order.
    explicit NoteScope(QStringList& notes) : m_previous(currentNotes()) { currentNotes() = &notes; }
    ~NoteScope() { currentNotes() = m_previous; }
    NoteScope(const NoteScope&) = delete;
    NoteScope& operator=(const NoteScope&) = delete;

private:
    QStringList* m_previous;
};

// The caveats of the poll being imported.
QStringList*& currentCaveats()
{
    static QStringList* caveats = nullptr;
    return caveats;
}

class CaveatScope
{
public:
    explicit CaveatScope(QStringList& caveats) : m_previous(currentCaveats()) { currentCaveats() = &caveats; }
    ~CaveatScope() { currentCaveats() = m_previous; }
    CaveatScope(const CaveatScope&) = delete;
    CaveatScope& operator=(const CaveatScope&) = delete;

private:
    QStringList* m_previous;
};

// Keeps the caveats in the poll's row of the index, which the decoder has written.
void storeCaveats(TdmAllPolls& polls, qint32 pollId, const QStringList& caveats)
{
    // FileToTbl sets the poll id to 0 before decoding, so 0 here means the decoder gave the report
    // no poll and there is no row to write to.
    if (caveats.isEmpty() || pollId == 0 || !polls.IsOpen())
        return;
    db::Table& index = polls.tblAllPolls();
    const QString pollField = str(allpolls::kPollId);
    // A pending row of some other poll is posted first, which frees the cursor for FindPoll. A
    // pending row of this same poll is left pending and takes the caveats directly.
    if (index.state() != db::RowState::Browse && index.value(pollField).toInt() != pollId)
        index.post();
    if (index.state() == db::RowState::Browse) {
        // Without a row the caveats are lost to the index but not to the user: NotePollCaveat has
        // also put each one into the import's progress.
        if (!polls.FindPoll(pollId))
            return;
        index.edit();
    }
    // Cuts the joined text to the length the field is given. The row stays pending here; FileToTbl
    // posts it just before the commit.
    index.setValue(allpolls::MiscData(allpolls::kCaveatMiscData),
                   caveats.join(QStringLiteral("; ")).left(allpolls::kCaveatChars));
}

// The request notes of the import in progress.
const QStringList*& currentRequestNotes()
{
    static const QStringList* notes = nullptr;
    return notes;
}

class RequestNoteScope
{
public:
    explicit RequestNoteScope(const QStringList& notes) : m_previous(currentRequestNotes())
    {
        currentRequestNotes() = &notes;
    }
    ~RequestNoteScope() { currentRequestNotes() = m_previous; }
    RequestNoteScope(const RequestNoteScope&) = delete;
    RequestNoteScope& operator=(const RequestNoteScope&) = delete;

private:
    const QStringList* m_previous;
};

// The work file of the import in progress.
const QString*& currentWorkFile()
{
    static const QString* file = nullptr;
    return file;
}

class WorkFileScope
{
public:
    explicit WorkFileScope(const QString& file) : m_previous(currentWorkFile()) { currentWorkFile() = &file; }
    ~WorkFileScope() { currentWorkFile() = m_previous; }
    WorkFileScope(const WorkFileScope&) = delete;
    WorkFileScope& operator=(const WorkFileScope&) = delete;

private:
    const QString* m_previous;
};

// The moment the poll being imported was read, when it is not now: a poll imported again from
// "Failed" is dated by its note.
const QDateTime*& currentReadTime()
{
    static const QDateTime* moment = nullptr;
    return moment;
}

// The kept copy being imported again: a failure leaves it where it is, the one copy.
const QString*& currentKeptCopy()
{
    static const QString* copy = nullptr;
    return copy;
}

// The same save and restore for any slot of const pointer type. It keeps the address of `value`,
// so pass a named object that outlives the scope, not a temporary.
template <class T> class PointerScope
{
public:
    PointerScope(const T*& slot, const T& value) : m_slot(slot), m_previous(slot) { m_slot = &value; }
    ~PointerScope() { m_slot = m_previous; }
    PointerScope(const PointerScope&) = delete;
    PointerScope& operator=(const PointerScope&) = delete;

private:
    const T*& m_slot;
    const T* m_previous;
};

RepeatedKeySink*& currentSink()
{
    // The innermost living RepeatedKeySink, or null when repeated keys are just noted and skipped.
    static RepeatedKeySink* sink = nullptr;
    return sink;
}

// What the import in progress runs once it has committed.
std::vector<std::function<void()>>*& currentCommitActions()
{
    static std::vector<std::function<void()>>* actions = nullptr;
    return actions;
}

class CommitActionScope
{
public:
    explicit CommitActionScope(std::vector<std::function<void()>>& actions)
        : m_previous(currentCommitActions())
    {
        currentCommitActions() = &actions;
    }
    ~CommitActionScope() { currentCommitActions() = m_previous; }
    CommitActionScope(const CommitActionScope&) = delete;
    CommitActionScope& operator=(const CommitActionScope&) = delete;

private:
    std::vector<std::function<void()>>* m_previous;
};

PollExporter& exporter()
{
    // Empty until SetPollExporter is called; FileToTbl tests for that and then skips the export.
    static PollExporter instance;
    return instance;
}

void cancelPending(db::Table& table)
{
    // Browse means no row is being edited or inserted, so there is nothing to cancel. The check
    // also lets error paths call this without knowing how far the decoder came.
    if (table.isOpen() && table.state() != db::RowState::Browse)
        table.cancel();
}

QString keyText(db::Table& table)
{
    // Names a row by its primary index for a message, as in "A = 1, B = 2"; empty for a table
    // without one. The values come from the current row, so call it before the row is cancelled.
    const db::TableDef& def = table.def();
    const int primary = def.primaryIndex();
    if (primary < 0)
        return {};
    QStringList parts;
    for (const QString& field : def.indexes[std::size_t(primary)].fields)
        parts.append(field + QStringLiteral(" = ") + table.value(field).toString());
    return parts.join(QStringLiteral(", "));
}

QString joinOptions(const auto& options)
{
    // Options 1, 0 and 5 become "1,0,5". The position is the option's index, which setOptions
    // relies on when it splits the text again.
    QStringList parts;
    for (const auto value : options)
        parts.append(QString::number(value));
    return parts.join(u',');
}

// Used both to write the times in a note and to read them back. With a changed format the times in
// notes already kept no longer parse, and their polls would be dated by the clock.
const QString kNoteTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A file-name part from text: letters, digits, "-" and "_" only, so a machine name can never
// lead the file out of the folder or clash with the separators.
QString fileNamePart(const QString& text)
{
    // Anything else becomes "_", so "A/B 1" gives "A_B_1". The cut at 40 characters bounds the
    // length of the file name; different texts can end up the same, which the caller's numbering
    // allows for.
    QString part;
    for (const QChar c : text)
        part.append(c.isLetterOrNumber() && c.unicode() < 128 ? c : (c == u'-' ? c : u'_'));
    return part.left(40);
}

} // namespace

// Writes the copy and a note with the same base name, and returns the path of the copy, or an
// empty string when copying failed. The note is attempted in both cases and then says that the
// work file was not kept.
QString KeepFailedReport(const tEcrRpt& report, const QString& workFile, const QString& error,
                         const QStringList& extraLines)
{
    const QString folder = base::paths().failed();
    QDir().mkpath(folder);
    const QDateTime now = base::clock().now();
    const QDir imported(base::paths().imported());
    const std::optional<PollMachine> machine = MachineOfModel(report.Owner());
    // The name is built from the time, the machine id when there is one, and the report class. Two
    // failures within a second can share it, hence the numbering below: stem, stem-2, stem-3.
    QString stem = now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'-';
    if (machine.has_value() && !machine->machineId.isEmpty())
        stem += fileNamePart(machine->machineId) + u'-';
    stem += fileNamePart(QString::fromLatin1(report.ClassName()));
    const QDir dir(folder);
    QString base = stem;
    // Unique also among the copies imported since, which a second import of this one names.
    for (int n = 2; QFileInfo::exists(dir.filePath(base + QStringLiteral(".ECR"))) ||
                    QFileInfo::exists(dir.filePath(base + QStringLiteral(".txt"))) ||
                    QFileInfo::exists(imported.filePath(base + QStringLiteral(".ECR")));
         ++n)
        base = stem + u'-' + QString::number(n);

    const QString copy = dir.filePath(base + QStringLiteral(".ECR"));
    const bool copied = QFile::copy(workFile, copy);

    const tEcr* model = report.Owner();
    QStringList lines;
    // These labels are read back by name: mismatch looks for "Machine" and "Report class",
    // setOptions for "IntOpts" and "CompOpts". Renaming one here without the reader makes kept
    // copies impossible to import or drops their options.
    lines << QStringLiteral("Machine: %1").arg(machine ? machine->machineId : QString())
          << QStringLiteral("Store Number: %1").arg(machine ? machine->storeNumber : 0)
          << QStringLiteral("Machine Number: %1").arg(machine ? machine->machineNumber : 0)
          << QStringLiteral("Report class: %1").arg(QString::fromLatin1(report.ClassName()))
          << QStringLiteral("Report name: %1").arg(report.RptName())
          << QStringLiteral("Model class: %1")
                 .arg(model != nullptr ? QString::fromLatin1(model->ClassName())
                                       : str(allpolls::kNoModelClass))
          << QStringLiteral("IntOpts: %1").arg(joinOptions(report.IntOpts()))
          << QStringLiteral("CompOpts: %1").arg(joinOptions(report.CompOpts()));
    // An import keeps the notes it was read with, so that it is read the same way again.
    if (const QStringList* requestNotes = currentRequestNotes())
        lines << *requestNotes;
    else
        lines << report.RequestNotes();
    // The note holds one entry per line, so line breaks in the error are replaced; otherwise the
    // rest of the message would be read as entries of its own.
    lines << QStringLiteral("Read at: %1").arg(PollReadTime().toString(kNoteTimeFormat))
          << QStringLiteral("Failed at: %1").arg(now.toString(kNoteTimeFormat))
          << QStringLiteral("Error: %1").arg(QString(error).replace(u'\n', u' '));
    lines << extraLines;
    lines << QStringLiteral("Work file: %1")
                 .arg(copied ? QFileInfo(copy).fileName() : QStringLiteral("(not kept: %1)").arg(workFile));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a half-written note
    // never appears under the final name.
    QSaveFile note(dir.filePath(base + QStringLiteral(".txt")));
    if (note.open(QIODevice::WriteOnly)) {
        note.write(lines.join(u'\n').toUtf8() + '\n');
        if (!note.commit())
            note.cancelWriting();
    }
    return copied ? copy : QString();
}

namespace {

bool readZeroSkip()
{
    // Zero rows are skipped both when the setting is absent and when the settings file cannot be
    // read, so a settings problem does not stop the printout.
    try {
        return settings::OpenSettingsFile(QStringLiteral("Reports"))
            ->readBool(QStringLiteral("Zero Skip"), true);
    } catch (const std::exception&) {
        return true;
    }
}

} // namespace

QString RequestNotesFile(const QString& workFile)
{
    // Only the last suffix is replaced: "a.b.ECR" has its notes in "a.b.txt". Work files and kept
    // copies both find their note this way.
    const QFileInfo info(workFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".txt"));
}

// With no notes at all an empty file is still written. FileToTbl then imports with an empty list,
// whereas without a file it would ask the report for its notes. False when the file cannot be
// opened or committed.
bool WriteRequestNotes(const tEcrRpt& report, const QString& workFile, const QStringList& moreNotes)
{
    QSaveFile note(RequestNotesFile(workFile));
    if (!note.open(QIODevice::WriteOnly))
        return false;
    const QStringList lines = report.RequestNotes() + moreNotes;
    note.write(lines.isEmpty() ? QByteArray() : lines.join(u'\n').toUtf8() + '\n');
    return note.commit();
}

// The first matching line wins and case counts. From "IntOpts: 1,2" the name "IntOpts" gives
// "1,2". A line with nothing after the colon and space gives an empty string, which differs from
// nullopt for a missing line.
std::optional<QString> RequestNote(const QStringList& lines, const QString& name)
{
    const QString head = name + QStringLiteral(": ");
    for (const QString& line : lines)
        if (line.startsWith(head))
            return line.mid(head.size());
    return std::nullopt;
}

// Replaces the former exporter; an empty function turns automatic export off.
void SetPollExporter(PollExporter exporterFunction)
{
    exporter() = std::move(exporterFunction);
}

// Gives nullopt outside an import as well as for a note the request did not carry, so the caller
// cannot tell the two apart.
std::optional<QString> ImportRequestNote(const QString& name)
{
    const QStringList* notes = currentRequestNotes();
    return notes != nullptr ? RequestNote(*notes, name) : std::nullopt;
}

void NoteImportProblem(const QString& text)
{
    // Outside an import there is no list and the text is dropped.
    if (QStringList* notes = currentNotes())
        notes->append(text);
}

void NotePollCaveat(const QString& text)
{
    QStringList* caveats = currentCaveats();
    // A decoder may report the same caveat for block after block; it is kept and noted once per
    // poll.
    if (caveats == nullptr || caveats->contains(text))
        return;
    caveats->append(text);
    NoteImportProblem(text);
}

QDateTime PollReadTime()
{
    // Fixed only while ImportFailedReport runs. In a direct import each call asks the clock, so
    // two calls can differ.
    const QDateTime* moment = currentReadTime();
    return moment != nullptr ? *moment : base::clock().now();
}

QString ImportWorkFile()
{
    const QString* file = currentWorkFile();
    return file != nullptr ? *file : QString();
}

// Registers its own address, so the object must stay where it is while it is in force. Sinks nest
// like a stack: the newest one is used and the former returns when it is destroyed, which requires
// destruction in reverse order.
RepeatedKeySink::RepeatedKeySink(std::function<void(db::Table&)> sink)
    : m_sink(std::move(sink)), m_previous(currentSink())
{
    currentSink() = this;
}

RepeatedKeySink::~RepeatedKeySink()
{
    currentSink() = m_previous;
}

// The action is dropped, not run, when no import is in progress, and also when the import fails.
// What it captures must live until after the commit.
void AfterImportCommits(std::function<void()> action)
{
    if (auto* actions = currentCommitActions())
        actions->push_back(std::move(action));
}

// True when the row was stored, false when its key was already there and the row was given up.
// Exceptions other than DuplicateKey pass through and fail the whole import.
bool PostReportRow(db::Table& table)
{
    try {
        table.post();
        return true;
    } catch (const db::DuplicateKey&) {
        // The sink gets the table while the refused row is still pending, so it can read the row's
        // values, for instance to add them to the stored row by other means.
        if (RepeatedKeySink* sink = currentSink())
            sink->m_sink(table);
        NoteImportProblem(
            QStringLiteral("Repeated key in %1: %2; record skipped").arg(table.name(), keyText(table)));
        // Comes last, since the sink and keyText both need the row's values. It returns the table
        // to a state in which the decoder can begin its next record.
        table.cancel();
        return false;
    }
}

void SetReportField(db::Table& table, const QString& field, const QVariant& value)
{
    // A value the field cannot hold costs that one field, not the record: it is noted and stored
    // empty. Only InvalidValue is handled so; other errors, such as an unknown field, are not
    // caught here.
    try {
        table.setValue(field, value);
    } catch (const db::InvalidValue& e) {
        NoteImportProblem(QStringLiteral("%1: %2; stored empty").arg(field, e.text()));
        table.setValue(field, QVariant());
    }
}

namespace {

// Runs `set` on `field`; a value its kind cannot hold is noted and the field stored empty.
template <class Set> void setReportField(db::Table& table, int field, Set&& set)
{
    // The setter is passed in so that the typed variants below share one fallback. The field
    // handle, needed for the name in the note, is fetched only on failure.
    try {
        set();
    } catch (const db::InvalidValue& e) {
        db::Field handle = table.field(field);
        NoteImportProblem(QStringLiteral("%1: %2; stored empty").arg(handle.name(), e.text()));
        handle.setValue(QVariant());
    }
}

} // namespace

void SetReportField(db::Table& table, int field, const QVariant& value)
{
    setReportField(table, field, [&] { table.field(field).setValue(value); });
}

void SetReportNumber(db::Table& table, int field, double value)
{
    setReportField(table, field, [&] { table.setNumber(field, value); });
}

void SetReportInteger(db::Table& table, int field, qint64 value)
{
    setReportField(table, field, [&] { table.setInteger(field, value); });
}

void SetReportText(db::Table& table, int field, const QString& value)
{
    setReportField(table, field, [&] { table.setText(field, value); });
}

// Returns an open table owned by the caller and throws instead of returning null. The table is
// checked against the report's definition before it is opened, and FileToTbl calls this before its
// transaction begins.
std::unique_ptr<db::Table> OpenRptTable(tEcrRpt& report)
{
    db::Database* database = OpenDataDatabase();
    if (database == nullptr)
        throw db::TableNotFound(QStringLiteral("The data alias is not available.\nTable: ") +
                                report.GetTableName());
    const db::TableDef def = report.ReportTableDef();
    if (def.fields.empty())
        throw db::RestructureFailed(
            QStringLiteral("The report %1 declares no table.").arg(QString::fromLatin1(report.ClassName())));
    settings::EnsureTable(*database, def);
    auto table = std::make_unique<db::Table>(*database, def.name);
    table->open();
    return table;
}

ReportImportResult FileToTbl(tEcrRpt& report, const QString& workFile)
{
    // The notes saved beside the work file take precedence. Only when that file cannot be opened
    // does the report supply its own.
    QFile note(RequestNotesFile(workFile));
    if (!note.open(QIODevice::ReadOnly))
        return FileToTbl(report, workFile, report.RequestNotes());
    return FileToTbl(report, workFile, QString::fromUtf8(note.readAll()).split(u'\n', Qt::SkipEmptyParts));
}

namespace {

// Moves a kept copy and its note to `folder`; false, leaving both where they were, when either
// cannot go.
bool moveKept(const QString& copy, const QString& folder, QString* movedCopy)
{
    const QFileInfo info(copy);
    const QDir dir(folder);
    const QString note = RequestNotesFile(copy);
    const QString copyTo = dir.filePath(info.fileName());
    const QString noteTo = dir.filePath(QFileInfo(note).fileName());
    // An existing target of either name refuses the move, so nothing already kept is overwritten.
    if (!QDir().mkpath(folder) || QFileInfo::exists(copyTo) || QFileInfo::exists(noteTo))
        return false;
    if (!QFile::rename(copy, copyTo))
        return false;
    // The copy goes first and is brought back when the note cannot follow, because a copy without
    // its note cannot be imported again.
    if (!QFile::rename(note, noteTo)) {
        QFile::rename(copyTo, copy);
        return false;
    }
    *movedCopy = copyTo;
    return true;
}

QStringList noteLines(const QString& noteFile, QString* error)
{
    // `error` is set only when the file cannot be opened. An empty note gives an empty list and no
    // error, so the caller has to test both.
    QFile note(noteFile);
    if (!note.open(QIODevice::ReadOnly)) {
        *error = note.errorString();
        return {};
    }
    return QString::fromUtf8(note.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void setOptions(tEcrRpt& report, const QStringList& lines)
{
    // The text "1,0,5" sets options 0, 1 and 2 and leaves the rest as they were. Values beyond
    // kOptionCount are ignored, and a part that is not a number sets 0.
    if (const std::optional<QString> options = RequestNote(lines, QStringLiteral("IntOpts"))) {
        const QStringList values = options->split(u',');
        for (int k = 0; k < values.size() && k < tEcrFnct::kOptionCount; ++k)
            report.SetIntOpt(k, values.at(k).toInt());
    }
    if (const std::optional<QString> options = RequestNote(lines, QStringLiteral("CompOpts"))) {
        const QStringList values = options->split(u',');
        for (int k = 0; k < values.size() && k < tEcrFnct::kOptionCount; ++k)
            report.SetCompOpt(k, values.at(k).toLongLong());
    }
}

// Why `report` cannot take the kept poll its note describes; empty when it can.
QString mismatch(const tEcrRpt& report, const QStringList& lines, const QString& name)
{
    // The class name must match exactly, the machine id without regard to case. A missing machine
    // counts as an empty id on both sides, so a copy without a machine fits a report without one.
    const QString reportClass = RequestNote(lines, QStringLiteral("Report class")).value_or(QString());
    if (reportClass != QString::fromLatin1(report.ClassName()))
        return QStringLiteral("%1 holds a %2 report, not a %3 report")
            .arg(name, reportClass, QString::fromLatin1(report.ClassName()));
    const QString machine = RequestNote(lines, QStringLiteral("Machine")).value_or(QString());
    const std::optional<PollMachine> owner = MachineOfModel(report.Owner());
    const QString ownerId = owner ? owner->machineId : QString();
    if (machine.compare(ownerId, Qt::CaseInsensitive) != 0)
        return QStringLiteral("%1 was read from machine %2, not from machine %3").arg(name, machine, ownerId);
    return {};
}

} // namespace

// Checks come first and change nothing; then the copy moves to "Imported", the options are set and
// the import runs. A failed import moves the copy back, a good one adds the poll number to the
// note.
ReportImportResult ImportFailedReport(tEcrRpt& report, const QString& failedCopy)
{
    ReportImportResult result;
    const QString name = QFileInfo(failedCopy).fileName();
    // Not in "Failed" any more: the note in "Imported" tells a finished import, which has a poll
    // number, from one that broke off after the move.
    if (!QFileInfo::exists(failedCopy)) {
        const QString done = QDir(base::paths().imported()).filePath(name);
        if (!QFileInfo::exists(done)) {
            result.error = QStringLiteral("%1 is not kept in \"Failed\"").arg(name);
            return result;
        }
        QString unread;
        const QStringList lines = noteLines(RequestNotesFile(done), &unread);
        const std::optional<QString> poll = RequestNote(lines, QStringLiteral("Imported as poll"));
        // Without its poll the import there did not finish (the copy could not go back).
        result.error = poll ? QStringLiteral("%1 was imported already, as poll %2").arg(name, *poll)
                            : QStringLiteral("%1 lies in \"Imported\" but was not imported: move it and its "
                                             "note back to \"Failed\" to import it")
                                  .arg(name);
        return result;
    }
    QString unread;
    const QStringList lines = noteLines(RequestNotesFile(failedCopy), &unread);
    // A note that opens but holds no lines is refused too, since neither class nor machine could
    // be checked.
    if (!unread.isEmpty() || lines.isEmpty()) {
        result.error = QStringLiteral("The note of %1 cannot be read: %2").arg(failedCopy, unread);
        return result;
    }
    result.error = mismatch(report, lines, name);
    if (!result.error.isEmpty())
        return result;
    // Dated when it was read, not when it comes back (older notes say when the import failed,
    // right after the read).
    QDateTime readAt = QDateTime::fromString(
        RequestNote(lines, QStringLiteral("Read at")).value_or(QString()), kNoteTimeFormat);
    if (!readAt.isValid())
        readAt = QDateTime::fromString(RequestNote(lines, QStringLiteral("Failed at")).value_or(QString()),
                                       kNoteTimeFormat);
    if (!readAt.isValid())
        readAt = base::clock().now();

    // Out of "Failed" before anything is stored: a poll stored from a kept copy never leaves the
    // copy there to be imported a second time.
    QString moved;
    if (!moveKept(failedCopy, base::paths().imported(), &moved)) {
        result.error = QStringLiteral("%1 cannot be moved out of \"Failed\"; nothing was imported").arg(name);
        return result;
    }
    setOptions(report, lines);
    {
        // Both scopes point at variables of this function and end with the block. The kept path
        // tells FileToTbl not to write a second copy on failure and to report this one instead.
        const PointerScope<QDateTime> readScope(currentReadTime(), readAt);
        const PointerScope<QString> keptScope(currentKeptCopy(), failedCopy);
        result = FileToTbl(report, moved, lines);
    }
    if (!result.ok) {
        // Back where it was, the one copy, to be imported once what failed is mended.
        QString back;
        // moveKept fills `back` only on success, so an empty `back` means the copy still lies in
        // "Imported", and that path is reported.
        if (!moveKept(moved, QFileInfo(failedCopy).path(), &back))
            result.progress.append(QStringLiteral("The received report is kept in %1").arg(moved));
        result.failedFile = back.isEmpty() ? moved : back;
        return result;
    }
    // The note ends with a line break, so the added lines stand on their own. "Imported as poll"
    // is what a later attempt on the same copy reads to report that it is already in.
    QFile note(RequestNotesFile(moved));
    if (note.open(QIODevice::Append))
        note.write(QStringLiteral("Imported at: %1\nImported as poll: %2\n")
                       .arg(base::clock().now().toString(kNoteTimeFormat))
                       .arg(result.pollId)
                       .toUtf8());
    return result;
}

// Exceptions from reading, decoding and storing are turned into result.error, and the steps after
// the commit cannot make ok false again. The lists the scopes point at are declared before them,
// so they are still alive when the scopes restore the pointers.
ReportImportResult FileToTbl(tEcrRpt& report, const QString& workFile, const QStringList& requestNotes)
{
    ReportImportResult result;
    NoteScope scope(result.progress);
    RequestNoteScope requestScope(requestNotes);
    WorkFileScope workFileScope(workFile);
    std::vector<std::function<void()>> commitActions;
    CommitActionScope commitScope(commitActions);
    QStringList caveats;
    CaveatScope caveatScope(caveats);
    // Clears the id of an earlier import, so the failure path below removes only a poll that this
    // run has created.
    report.SetPollId(0);
    try {
        const std::vector<QByteArray> blocks = workfile::read(workFile);
        report.UseRequestNotes(requestNotes);
        result.blocks = qint32(blocks.size());
        db::Database* database = OpenDataDatabase();
        if (database == nullptr)
            throw db::TableNotFound(QStringLiteral("The data alias is not available."));
        TdmAllPolls& polls = dmAllPolls();
        // Tables are checked (and restructured) before the transaction starts: that work is
        // kept whatever the import does.
        polls.OpenAllPolls();
        const std::unique_ptr<db::Table> table = OpenRptTable(report);

        db::Transaction transaction(*database);
        try {
            QByteArray buf(tEcrFnct::kBlockBufferSize, '\0');
            // Past this the buffer holds zeros still: a block is followed by zeros to the buffer's
            // end by clearing only what the block before it wrote beyond it.
            auto written = buf.begin();
            report.SetBlkNum(0);
            for (const QByteArray& block : blocks) {
                // Empty blocks are counted though they are not decoded, so the number in a note is
                // the block's place in the file, starting at 1.
                report.SetBlkNum(report.BlkNum() + 1);
                report.SetBlkLen(qint32(block.size()));
                if (block.isEmpty())
                    continue;
                // After a block of 100 bytes, one of 60 overwrites bytes 0 to 59 and the fill
                // clears 60 to 99. When the new block is as long or longer there is nothing to
                // clear.
                const auto end = std::copy(block.cbegin(), block.cend(), buf.begin());
                if (written > end)
                    std::fill(end, written, '\0');
                written = end;
                try {
                    report.BufToTbl(*table, buf);
                } catch (const db::DuplicateKey& e) {
                    // A decoder that posts without PostReportRow: the block's remaining
                    // records are lost, but the poll is kept and the loss is noted.
                    cancelPending(*table);
                    NoteImportProblem(QStringLiteral("Block %1: %2; rest of the block skipped")
                                          .arg(report.BlkNum())
                                          .arg(e.text()));
                }
            }
            // A decoder that left its last row pending has still read it.
            if (table->state() != db::RowState::Browse)
                PostReportRow(*table);
            // Has to run before the poll row is posted, because it may leave that row in edit, and
            // before the commit, so that caveats and figures are stored together or not at all.
            storeCaveats(polls, report.PollId(), caveats);
            if (polls.IsOpen() && polls.tblAllPolls().state() != db::RowState::Browse)
                polls.tblAllPolls().post();
            transaction.commit();
        } catch (...) {
            // Half-entered rows are dropped before the exception leaves the block and ends the
            // uncommitted transaction; the outer handler then turns it into the error text.
            cancelPending(*table);
            if (polls.IsOpen())
                cancelPending(polls.tblAllPolls());
            throw;
        }
        result.pollId = report.PollId();
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = settings::ErrorText(e);
    }

    // Reads the poll id before resetting it, so the caller sees no poll on the report while the
    // cleanup still knows which one to remove. A failure of the cleanup adds a progress line and
    // does not replace the import's own error.
    if (!result.ok) {
        // The rollback took the poll row with it; its cursor may stand on a row that is gone.
        const qint32 pollId = report.PollId();
        report.SetPollId(0);
        try {
            TdmAllPolls& polls = dmAllPolls();
            polls.CloseAllPolls();
            // A row the decoder wrote outside the import's transaction: only this poll goes.
            if (pollId != 0 && polls.FindPoll(pollId))
                polls.DeletePoll(pollId);
        } catch (const std::exception& e) {
            result.progress.append(QStringLiteral("Poll %1 could not be removed: %2")
                                       .arg(pollId)
                                       .arg(QString::fromUtf8(e.what())));
        }
        result.progress.append(QStringLiteral("%1 was not imported: %2").arg(report.RptName(), result.error));
        // When a kept copy is being imported again, ImportFailedReport moves it back itself, so
        // the original path is reported and no new copy is made.
        if (const QString* kept = currentKeptCopy()) {
            result.failedFile = *kept;
            return result;
        }
        // The request scope still stands here, so the note receives the notes this import was read
        // with and not those the report would give now.
        result.failedFile = KeepFailedReport(report, workFile, result.error);
        result.progress.append(
            result.failedFile.isEmpty()
                ? QStringLiteral("The figures read could not be kept: \"Failed\" cannot be written")
                : QStringLiteral("The received report is kept in %1").arg(result.failedFile));
        return result;
    }

    // Each action has its own try, so one that throws does not keep the next from running. An
    // action must not call AfterImportCommits: the scope is still in force and the list would grow
    // while it is being walked.
    for (const std::function<void()>& action : commitActions) {
        try {
            action();
        } catch (const std::exception& e) {
            result.progress.append(QString::fromUtf8(e.what()));
        }
    }
    if (report.AutoExport()) {
        // Set before the exporter runs, and also when no exporter is installed.
        AutoExportFileName = report.FileName();
        if (const PollExporter& exportPoll = exporter()) {
            try {
                exportPoll(report);
            } catch (const std::exception& e) {
                result.progress.append(
                    QStringLiteral("Automatic export failed: %1").arg(QString::fromUtf8(e.what())));
            }
        }
    }
    if (report.AutoReport()) {
        // The setting is read anew for each automatic printout and left in the shared RptZeroSkip,
        // where later printouts find it too.
        RptZeroSkip = readZeroSkip();
        try {
            Present(report, true, result.pollId);
        } catch (const std::exception& e) {
            result.progress.append(
                QStringLiteral("Automatic printout failed: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    return result;
}

void Present(tEcrRpt& report, bool print, qint32 pollId)
{
    // Only forwards; FileToTbl calls it with print set to true. Exceptions reach the caller.
    report.Present(print, pollId);
}
