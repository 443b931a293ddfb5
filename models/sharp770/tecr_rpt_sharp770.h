#pragma once

#include "models/common/family_report_base.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QString>
#include <QStringList>

// The base of the 770's own report classes. Blocks become rows and the poll's "AllPolls.DB" row
// is written as the 750 report base does (the Z counter from the 770's "Z Counters" program).
// What is the 770's: a record whose key the poll already holds is not only noted and left out,
// it is kept, every field of it, in the poll's duplicate-record log, "RptErrLog" + the poll's
// number + ".txt" in the data folder; once the poll is stored, the log is written and the user
// is told once, by a notice that closes itself (TdlgRptErr), so an unattended poll never waits.
// The 770's own report classes state their constants in one table (sharp770::ReportFamily);
// this base answers them for the class at hand, and a class outside the table answers as the
// 750 base does.
class tEcrRptSharp770 : public sharp::FamilyReportBase<tEcrRptSharp750>
{
    KV_OBJECT(tEcrRptSharp770, tEcrRptSharp750)
public:
    // The form class of the notice.
    static constexpr const char* kErrorDialogClass = "TdlgRptErr";

    tEcrRptSharp770();
    ~tEcrRptSharp770() override;

    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;

    // The lines of the records the poll in progress could not store, one a record.
    const QStringList& ErrLog() const { return m_errLog; }
    // Whether this report object has shown its notice.
    bool ErrDlgShown() const { return m_errDlgShown; }

    // The field of the 770's "Z Counters" a Z poll of the report counts on: the 750 base's
    // table without "PLU By Dept", which keeps counter 0 here.
    static QString ZCounterField770(const QString& reportName, qint32 area);

    // The duplicate-record log of a poll.
    static QString ErrLogFile(qint32 pollId);
    // One log line: per field of the row, in the table's order, the field name, four blanks and
    // the value as text ("true" or "false" for a logical field; dates and times in the
    // program's formats).
    static QString LogLine(const db::Table& Table);

protected:
    std::span<const sharp::ReportConstants> FamilyTable() const override; // sharp770::ReportFamily
    // A "Z Counters" table that cannot be opened fails the poll, before any reset job runs:
    // a Z poll never goes in with a counter it did not read.
    bool ZCounterFailureFailsPoll() const override;
    QString PollZCounterField() const override; // ZCounterField770

private:
    // After the poll has been stored: the log file, a progress note, and the notice once.
    void reportRejectedRecords();

    QStringList m_errLog;
    bool m_errDlgShown = false;
};
