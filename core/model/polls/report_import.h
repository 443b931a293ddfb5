#pragma once

#include "core/model/tecr_fnct.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class tEcrRpt;
namespace db {
class Table;
}

// The import of a received report: the session's work file, block by block through the report
// class's decoder, into the report's table and one new row of the poll index.
//
// All or nothing: the poll's "AllPolls.DB" row and its report rows are written in one
// transaction. When the import fails neither stays, no automatic export or printout runs, and
// the work file is kept in the data folder's "Failed" folder beside a note naming the machine,
// the report class and the options it was read with, so that a resetting report, gone from the
// register, can be imported again.
//
// One bad field or a record whose key repeats within the poll does not cost the poll: the
// decoder stores the field empty (or skips the repeated record) and notes it; the notes come
// back in the result for the session's progress text.

// The outcome of one import.
struct [[nodiscard]] ReportImportResult
{
    bool ok = false;
    QString error;        // why it failed, in the words shown to the user
    qint32 pollId = 0;    // the poll written (0 after a failure)
    qint32 blocks = 0;    // blocks read from the work file
    QStringList progress; // notes for the session's progress text
    QString failedFile;   // after a failure: the copy of the work file in "Failed" (empty if none)

    explicit operator bool() const { return ok; }
};

// Reads the work file into the report's table and the poll index (see above), then runs the
// automatic export and the automatic printout the report's action asked for. What the request set
// goes with the work file: the note beside it (RequestNotesFile: the one the request wrote, or
// the one kept in "Failed") is the request's notes, the report's RequestNotes as they stand now
// when there is none.
ReportImportResult FileToTbl(tEcrRpt& report, const QString& workFile);
// The same with the request's notes given: "<name>: <value>" lines, as RequestNotes gave them
// when the work file was received. The report takes its request-time values from them first
// (tEcrRpt::UseRequestNotes); its decoders read them (ImportRequestNote). A failed import keeps
// them beside the work file.
ReportImportResult FileToTbl(tEcrRpt& report, const QString& workFile, const QStringList& requestNotes);

// Imports again a report kept in "Failed", once: `failedCopy` is the work file's copy. The options
// and the request notes of the note beside it are those it is read with, whatever the report
// object holds or the machine's tables say now, and the poll is dated with the time it was read
// (PollReadTime). The copy and its note leave "Failed" for the "Imported" folder before anything
// is stored, so a second import of them is refused, naming them; an import that fails puts them
// back, still the one copy. A note that cannot be read, or that names another machine or report
// class than `report`'s, fails the import.
ReportImportResult ImportFailedReport(tEcrRpt& report, const QString& failedCopy);

// The note beside a work file: its name with ".txt" in place of its suffix.
QString RequestNotesFile(const QString& workFile);
// Writes the report's RequestNotes as the note beside `workFile`, when the request has been
// built, so they go with the blocks that follow, and `moreNotes` after them (what the link
// learned before the request); false when the note could not be written.
bool WriteRequestNotes(const tEcrRpt& report, const QString& workFile, const QStringList& moreNotes = {});
// The value of the "<name>: <value>" line of `lines`; none without such a line.
std::optional<QString> RequestNote(const QStringList& lines, const QString& name);

// Keeps a received report that was not imported: a copy of the work file in the data folder's
// "Failed" folder, beside a note naming the machine, the report class, its options, when it was
// read ("Read at"), the error and any further lines ("<name>: <value>" lines, so that later
// keys can be added), so it can be imported again. Gives the copy's path, empty when the work
// file could not be copied (the note is written anyway).
QString KeepFailedReport(const tEcrRpt& report, const QString& workFile, const QString& error,
                         const QStringList& extraLines = {});

// Checks the report's table against the class's definition (creating or restructuring it,
// keeping its rows) and opens it. db::Error when the table cannot be made or opened;
// db::RestructureFailed when the class declares no table.
std::unique_ptr<db::Table> OpenRptTable(tEcrRpt& report);

// Shows (preview) or prints one poll as the report's class presents it (tEcrRpt::Present).
void Present(tEcrRpt& report, bool print, qint32 pollId);

// The automatic export after a successful import. The all-polls browser installs its export
// here: it is called with the report as sender after AutoExportFileName has been set from the
// report's FileName, and writes without a dialog. Without one nothing is exported.
using PollExporter = std::function<void(tEcrRpt& sender)>;
void SetPollExporter(PollExporter exporter);

// --- For the report decoders -------------------------------------------------------------------

// The value of the request note `name` ("<name>: <value>") the import in progress was given;
// none when it was given no such line, or when no import runs.
std::optional<QString> ImportRequestNote(const QString& name);

// Adds a note to the progress text of the import in progress (nothing when none runs).
void NoteImportProblem(const QString& text);
// Notes what holds for the whole poll of the import in progress ("Quantities are unscaled: ..."):
// in the progress text once, and kept with the poll in its "AllPolls.DB" row ("Misc Data 4"), so
// that a printout made later says it too. Nothing when no import runs.
void NotePollCaveat(const QString& text);

// The moment the poll being imported was read: the kept note's for a poll imported again from
// "Failed", now otherwise. Decoders date the poll with it.
QDateTime PollReadTime();

// The work file the import in progress reads; empty when none runs. A report that keeps the
// received blocks themselves (AfterImportCommits, KeepFailedReport) takes it from here.
QString ImportWorkFile();

// Posts the decoder's pending row. A key that the poll already holds is noted ("Repeated key
// in <table>: <key>") and the row dropped: false. Any other error goes on.
bool PostReportRow(db::Table& table);

// While one lives, a row that PostReportRow drops for its repeated key is handed to its sink
// first, every field as decoded, so that a report class can keep the record elsewhere. Scopes
// nest; the innermost one is told.
class RepeatedKeySink
{
public:
    explicit RepeatedKeySink(std::function<void(db::Table&)> sink);
    ~RepeatedKeySink();
    RepeatedKeySink(const RepeatedKeySink&) = delete;
    RepeatedKeySink& operator=(const RepeatedKeySink&) = delete;

private:
    friend bool PostReportRow(db::Table& table);
    std::function<void(db::Table&)> m_sink;
    RepeatedKeySink* m_previous;
};

// Runs `action` once the import in progress has committed its poll, before its automatic export
// and printout; never when the import fails (nor when none runs). What `action` throws is noted.
void AfterImportCommits(std::function<void()> action);

// Stores `value` into `field` of the pending row; a value the field's kind cannot hold is
// noted and stored empty.
void SetReportField(db::Table& table, const QString& field, const QVariant& value);

// The same with the field given by its place in the table (db::Table::fieldIndex), for decoders
// that look their fields up once an import rather than on every record; FieldNotFound for a
// place the table does not have.
void SetReportField(db::Table& table, int field, const QVariant& value);
// And from a number or a text, through db::Table's typed setters.
void SetReportNumber(db::Table& table, int field, double value);
void SetReportInteger(db::Table& table, int field, qint64 value);
void SetReportText(db::Table& table, int field, const QString& value);

namespace detail {
// What `read` gives, or nothing with the note (naming the field `fieldName()` gives) of why it
// could not be read.
template <class Read>
auto TryReadReportValue(const auto& fieldName, Read&& read) -> std::optional<std::decay_t<decltype(read())>>
{
    try {
        return read();
    } catch (const EConvertError& e) {
        NoteImportProblem(QStringLiteral("%1: %2; stored empty").arg(fieldName(), QString::fromUtf8(e.what())));
    } catch (const EValueOutOfRange& e) {
        NoteImportProblem(QStringLiteral("%1: %2; stored empty").arg(fieldName(), QString::fromUtf8(e.what())));
    }
    return std::nullopt;
}

// The same as a value, null when it could not be read.
template <class Read> QVariant ReadReportValue(const auto& fieldName, Read&& read)
{
    auto value = TryReadReportValue(fieldName, std::forward<Read>(read));
    return value ? QVariant::fromValue(std::move(*value)) : QVariant();
}
} // namespace detail

// Stores what `read` gives into `field`; a value the register cannot have meant (an impossible
// date or time, a number out of the field's range) stores the field empty and is noted. A
// record layout that reaches outside its block (EFieldLayout) still fails the import.
template <class Read> void StoreReportField(db::Table& table, const QString& field, Read&& read)
{
    SetReportField(table, field, detail::ReadReportValue([&] { return field; }, std::forward<Read>(read)));
}
