#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace db {

class Database;
class Table;

// Copies a table to a plain text file and back, and writes the poll export layouts.
//
// The text file of a table ("<WorkDir>/<file base>.txt"): one line a row in the table's order,
// each line ended by CR LF; the fields in table order in their text form, joined by commas,
// nothing quoted or escaped (a text holding a comma shifts the later fields). Text forms follow
// base::localeProfile(): whole numbers in plain decimal, money with the currency decimals
// ("12.50"), other numbers in the general form, "True"/"False", dates and times in the short
// date and long time formats (a moment at midnight as its date alone). A field of a BLOB kind
// (memo, binary, bytes) is written as the count of its bytes; the bytes themselves go to the
// BLOB file "<file base>.mem" beside it, row after row and field after field, and it holds
// nothing else. Files are windows-1252 bytes.
//
// Messages go through ui::prompter() in the words the forms have always shown.
class TTableBackup
{
public:
    // `database` holds the tables; WorkDir starts as the data root's "TextBkup" folder.
    explicit TTableBackup(Database& database);
    ~TTableBackup();
    TTableBackup(const TTableBackup&) = delete;
    TTableBackup& operator=(const TTableBackup&) = delete;

    Database& database() const { return *m_database; }
    void SetDatabase(Database& database) { m_database = &database; }

    // Export: start a new text file (false: keep its lines and add). Import: empty the table
    // first. True at first.
    bool EmptyTables() const { return m_emptyTables; }
    void SetEmptyTables(bool on) { m_emptyTables = on; }
    QString WorkDir() const { return m_workDir; }
    void SetWorkDir(const QString& folder) { m_workDir = folder; }
    // Export only the rows whose "DtModified" is later than DateLastSent; a null DateLastSent
    // (the table never sent) lets every row through.
    bool ExportChanges() const { return m_exportChanges; }
    void SetExportChanges(bool on) { m_exportChanges = on; }
    QDateTime DateLastSent() const { return m_dateLastSent; }
    void SetDateLastSent(const QDateTime& moment) { m_dateLastSent = moment; }
    // Import: a line whose key is stored already replaces the stored row.
    bool Update() const { return m_update; }
    void SetUpdate(bool on) { m_update = on; }
    // The setting "PLU Export" of "TecExport" (the 1595 layout); the caller reads it from the
    // settings file before each export.
    bool PluExport() const { return m_pluExport; }
    void SetPluExport(bool on) { m_pluExport = on; }

    // Writes TableName to FileBase + ".txt" (and ".mem") in WorkDir. The 1595 layout is used when
    // FileBase names a 1650 PLU table (it holds "1650" and "PLU", and none of "Link", "Grp",
    // "Sale") and PluExport is on: field 2 left out, "0,0" after field 30, ",,,,False," at the end.
    // When lines are added to an earlier file, the new BLOB bytes are appended to its BLOB file, so
    // the file stays one stream in the order of all lines. db::Error when the table cannot be
    // read, FieldNotFound for ExportChanges on a table without "DtModified"; an Error naming the
    // file when it cannot be written.
    void ExportTable(const QString& TableName, const QString& FileBase);

    // Reads FileBase + ".txt" (and ".mem") from WorkDir into TableName, all of it in one
    // transaction. A missing file shows "File not found". A line whose key is stored already is
    // skipped with one message for the whole import, or replaces the stored row with Update. A
    // value that does not fit its field, or a byte count that is negative or runs past the end of
    // the BLOB file, stops the import with "There was an error importing the file." and the line
    // and field that stopped it; nothing of the file stays (an emptied table gets its rows back).
    // Errors opening the table go to the caller.
    void ImportTable(const QString& TableName, const QString& FileBase);

    // Reads FileName, whose first line names the fields ("PLU Number","Price"), into TableName
    // in one transaction: each later line's values go to the fields named (names the table lacks
    // are skipped). BLOB bytes come from FileName + ".mem" beside it. A relative FileName lies in
    // WorkDir. A file that cannot be read raises db::Error; a value that does not fit or a bad
    // byte count raises InvalidValue naming the line and field, and the table is as it was.
    void ImportPartial(const QString& TableName, const QString& FileName);

    // Reads the comma-separated file FileName (relative: in WorkDir) into TableName in one
    // transaction. Every comma ends a value, nothing is quoted; with StripFields the first and
    // the last character of every value are removed. With EmptyTables the table is emptied and
    // each line is a new row; otherwise the line's first value is sought in the first field of
    // IndexName: a new row when it is not stored, the stored row when it is and Update is set,
    // and the line is skipped when it is and Update is not. Value i goes to field i; fields the
    // line does not reach keep what NewRecord gives a new row. Values are read as in the text
    // files. A file that cannot be read raises db::Error; a value a field cannot take, or a row
    // the table refuses, raises InvalidValue naming the line and field, and the table is as it
    // was.
    void ImportCsv(const QString& TableName, const QString& FileName, bool StripFields, const QString& IndexName,
                   const std::function<void(Table&)>& NewRecord);

    // --- Poll exports ----------------------------------------------------------------------
    // The rows of one poll of a report table (its "Poll Id" equal to PollId), one line each,
    // added at the end of FileName (made when missing). Every line is built before the file is
    // touched: a field the layout names that the table lacks raises FieldNotFound and leaves the
    // file as it was. BLOB bytes go to WorkDir + "/" + TableName + ".mem". A relative FileName
    // lies in WorkDir. "The fields after the first" are every field but "Poll Id" (field 0).

    // All fields.
    void ExportPollRows(const QString& TableName, qint64 PollId, const QString& FileName);
    // Store,Machine,Date,ZCounter, then the fields after the first.
    void ExportPollByLocation(const QString& TableName, qint64 PollId, qint64 Store, qint64 Machine,
                              qint64 ZCounter, const QDate& Date, const QString& FileName);
    // ReportName,Store,Machine,Date,ZCounter, then the fields after the first.
    void ExportPollByRptType(const QString& TableName, const QString& ReportName, qint64 PollId, qint64 Store,
                             qint64 Machine, qint64 ZCounter, const QDate& Date, const QString& FileName);
    // Store,Machine,Date,ZCounter,PollType,PolledArea, then the fields after the first.
    void ExportPollByArea(const QString& TableName, qint64 PollId, qint64 Store, qint64 Machine,
                          qint64 ZCounter, const QString& PollType, const QString& PolledArea,
                          const QDate& Date, const QString& FileName);
    // Store,Machine,Date,PollId, then the fields after the first.
    void ExportPollFoodTrak(const QString& TableName, qint64 PollId, qint64 Store, qint64 Machine,
                            const QDate& Date, const QString& FileName);
    // Store,Machine,Date,PollId, "Number" twice, "Desc", "Amount", "Count", "Promo", "Waste",
    // then 0,0,0.
    void ExportPollFoodTrakSam(const QString& TableName, qint64 PollId, qint64 Store, qint64 Machine,
                               const QDate& Date, const QString& FileName);
    // Store,Machine,Date,PollId, "PLU Code" twice, "Description", "Total", "Count", then 0,0,0,0,0.
    void ExportPollFoodTrakSam600(const QString& TableName, qint64 PollId, qint64 Store, qint64 Machine,
                                  const QDate& Date, const QString& FileName);
    // Fixed 48 characters: PLU (4), ",", name (16), ",", signed quantity (9), ",", signed
    // amount (16). A name longer than 16 characters is cut to 16. Store, machine and date are
    // not written.
    void ExportPollFoodTrak2(const QString& TableName, qint64 PollId, qint64 Store, qint64 Machine,
                             const QDate& Date, const QString& FileName);
    // Key,Count from the two fields ModelTag chooses (an exact comparison); a tag not in the
    // list names no fields and fails at the poll's first row. Store, machine and date are not
    // written.
    void ExportPollDenView(const QString& TableName, qint64 PollId, qint64 Store, qint64 Machine,
                           const QDate& Date, const QString& FileName, const QString& ModelTag);

private:
    // A name as it is when absolute, else in WorkDir.
    QString inWorkDir(const QString& name) const;

    Database* m_database;
    bool m_emptyTables = true;
    QString m_workDir;
    bool m_exportChanges = false;
    QDateTime m_dateLastSent;
    bool m_update = false;
    bool m_pluExport = false;
};

} // namespace db
