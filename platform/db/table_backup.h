#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {

class Database;
class Table;

class TextForms;

// One row of a poll being exported, its values in the text forms of the table files below; a
// BLOB field's text is its byte count, and its bytes go to the poll's BLOB file.
class PollRow
{
public:
    PollRow(Table& table, QByteArray& blob, const TextForms& forms)
        : m_table(table), m_blob(blob), m_forms(forms)
    {
    }

    int fieldCount() const;
    QString text(int index);
    // FieldNotFound, in the engine's words, when the table lacks the field.
    QString text(const QString& name);
    // Every field but "Poll Id" (field 0).
    QStringList textsAfterFirst();
    // The field's number, 0 when null.
    double number(const QString& name);
    // A number in the general form, or fixed with `decimals` places.
    QString general(double value) const;
    QString fixed(double value, int decimals) const;

private:
    Table& m_table;
    QByteArray& m_blob;
    const TextForms& m_forms;
};

// Copies a table to a plain text file and back, and writes the rows of a poll for the poll export
// layouts.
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
    // The file bases the 1595 layout is for, asked with PluExport on (the caller knows which
    // models' files the 1595 import program reads); none when not set.
    using FileRule = std::function<bool(const QString& FileBase)>;
    void SetLayout1595Files(FileRule rule) { m_layout1595Files = std::move(rule); }

    // Writes TableName to FileBase + ".txt" (and ".mem") in WorkDir. The 1595 layout is used when
    // PluExport is on and the 1595 rule takes FileBase: field 2 left out, "0,0" after field 30,
    // ",,,,False," at the end.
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
    // The frame every poll export layout shares: the rows of one poll of a report table (its
    // "Poll Id" equal to PollId), one line each as lineOf makes it, added at the end of FileName
    // (made when missing). Every line is built before the file is touched: a field a line names
    // that the table lacks raises FieldNotFound and leaves the file as it was. BLOB bytes go to
    // WorkDir + "/" + TableName + ".mem". A relative FileName lies in WorkDir.
    using PollLine = std::function<QString(PollRow&)>;
    void ExportPollLines(const QString& TableName, qint64 PollId, const QString& FileName,
                         const PollLine& lineOf);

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
    FileRule m_layout1595Files;
};

} // namespace db
