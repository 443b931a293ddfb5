#pragma once

#include "core/model/tecr_fnct.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Table;
}

// One report of a register model (financial, department, PLU...). Each report class keeps what
// it reads in its own report table on the data alias, every row tagged with the "Poll Id" of its
// poll. This base holds what every report states: its codes and names, its option form and
// printout classes, its table and its block decoder. (The import of a received report into its
// table and the poll index is built on top of it.)
class tEcrRpt : public tEcrFnct
{
    KV_OBJECT(tEcrRpt, tEcrFnct)
public:
    tEcrRpt();
    ~tEcrRpt() override;

    // "Poll Id" of the poll-index row written for the read in progress.
    qint32 PollId() const { return m_pollId; }
    void SetPollId(qint32 value) { m_pollId = value; }
    // Kept in the object stream; no operation changes it.
    const QDateTime& LastRead() const { return m_lastRead; }
    void SetLastRead(const QDateTime& value) { m_lastRead = value; }

    // Copied from the action before a read.
    bool AutoReport() const { return m_autoReport; }
    void SetAutoReport(bool value) { m_autoReport = value; }
    bool AutoExport() const { return m_autoExport; }
    void SetAutoExport(bool value) { m_autoExport = value; }
    bool AppendFile() const { return m_appendFile; }
    void SetAppendFile(bool value) { m_appendFile = value; }
    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& value) { m_fileName = value; }

    qint32 RptCode() const { return GetRptCode(); }
    QString RptName() const { return GetRptName(); }

    // --- What a report class states --------------------------------------------------------------
    virtual qint32 GetRptCode() const;       // the register's report code: 0
    virtual QString GetRptName() const;      // "Undefined"; key of name lookups and sorting
    virtual QString GetOptFrmClass() const;  // option form class: kNoOptionFormClass
    virtual QString GetRptFormClass() const; // printout class; empty: none
    // Decodes one received block of BlkLen() bytes into Table. Nothing in the base.
    virtual void BufToTbl(db::Table& Table, const QByteArray& Buf);

    // What the consolidation query groups by, selects as they are, and sums; none unless the
    // class states them, and the consolidation then works them out from the table's key.
    virtual std::optional<QStringList> SQLGroupList() const;
    virtual std::optional<QStringList> SQLFieldsList() const;
    virtual std::optional<QStringList> SQLSumFieldsList() const;
    // Whether the poll list may sum a range of the class's polls into one (Consolidate) and
    // show one of them (Preview); both true here. A report whose rows are no figures to add up
    // across registers and days (stock levels, time cards, checks) says no.
    virtual bool Consolidates() const;
    virtual bool Previewable() const;
    // Whether a consolidation copies the polls' rows under the new poll as they are instead of
    // summing them: a log of entries, whose rows add up to nothing. False here.
    virtual bool ConsolidatesByCopy() const;

    // What the decoder took from the request beyond the options (layout flags the request set,
    // the request text it was read with), as "<name>: <value>" lines for the note beside a
    // report that failed to import, so that it can be imported again as it was read. None here.
    virtual QStringList RequestNotes() const;
    // Takes the request-time values back from such lines (those of RequestNotes, among others)
    // before a work file is imported, so that a report read under one allocation is decoded as
    // it was asked for, whatever the object's last request set. Nothing here.
    virtual void UseRequestNotes(const QStringList& lines);

    // Shows (preview) or prints one poll. By default through the printout GetRptFormClass names:
    // "ReportFormClass is NIL." for a class without one, nothing for a poll the index does not
    // hold, "No Data Available" for a poll without rows. A class that presents otherwise (another
    // printout, a title, look-up tables of its own) replaces it.
    virtual void Present(bool Print, qint32 PollId);

    // tableDef() named GetTableName(); the definition starts with the long-integer "Poll Id",
    // which leads the primary index.
    db::TableDef ReportTableDef() const;

    // True at once when the option form is kNoOptionFormClass; otherwise shows it and answers
    // whether it ended with OK.
    bool MntRptOpts();
    // The same form opened without waiting; `done` gets whether it ended with OK. The report
    // must outlive the form.
    void MntRptOptsThen(std::function<void(bool)> done);

private:
    qint32 m_pollId = 0;
    QDateTime m_lastRead;
    bool m_autoReport = false;
    bool m_autoExport = false;
    bool m_appendFile = false;
    QString m_fileName;
};
