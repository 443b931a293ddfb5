#pragma once

#include "models/sharp3300/tecr_rpt_sharp3300.h"
#include "models/common/program_lookup.h"

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace sharp3300 {

// The time-clock record both the 3300 and the 3301 send (the 3301's is longer; what follows
// character 29 is not read): per employee a header record with the number of its records
// ("Data count" at 12), then one record per clock event: its kind at 10, date at 12, time at 18,
// edited time at 22 and job location at 28. "Entry" counts an employee's records within the poll
// from 0, its header; names are the employee and job-location tables' ("" when they lack the
// number); a clock or edited time that is no time of day is stored empty and noted.
class ClockRecordDecoder
{
public:
    ClockRecordDecoder(QByteArray employeeClass, QByteArray jobClass, QString countField);
    ~ClockRecordDecoder();

    // Fills the pending row of Table from the record at Pos of Buf.
    void decode(tEcrRptSharp750& report, db::Table& Table, const QByteArray& Buf, int Pos, int RecIndex);

private:
    sharp::HeldProgram m_employees;
    sharp::HeldProgram m_jobs;
    QString m_countField;
    qint32 m_entry = 0;
    // The employees of the poll being imported that have a row already.
    QSet<qint64> m_employeesSeen;
};

} // namespace sharp3300

// "Employee Time": the 3300's time clock. Per employee a header record with the number of its
// records, then one record per clock event (time in, time out, break start, break end) with its
// date, its time, the edited time and the job location.
class tEcrRptSharp3300EmplTim : public tEcrRptSharp3300
{
    KV_OBJECT(tEcrRptSharp3300EmplTim, tEcrRptSharp3300)
public:
    static constexpr int kRecordChars = 48;

    tEcrRptSharp3300EmplTim();
    ~tEcrRptSharp3300EmplTim() override;

    QString GetRptName() const override;      // "Employee Time"
    qint32 GetRptCode() const override;       // 93
    QByteArray GetRjeCode() const override;   // "55"
    QByteArray GetCode3() const override;     // "800000000000"
    qint32 GetPrgRecSize() const override;    // 48
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp3300EmplTime"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp3300EmplTim"
    const db::TableDef& tableDef() const override;
    // "Entry" counts an employee's records from 0 (its header) within the poll. Names are the
    // employee and job-location tables' ("" when they lack the number); a clock or edited time
    // that is no time of day is stored empty and noted.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp3300::ClockRecordDecoder m_decoder;
};

namespace sharp3300 {

// One clock event of an employee as its row keeps it.
struct ClockEvent
{
    QString type;             // "Time-In", "Time-Out", "Brk-In", "Brk-Out" or empty
    std::optional<QDate> date; // none for a date the calendar lacks ("0/0/2000")
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 editHours = 0;
    qint64 editMinutes = 0;
};

// The minutes an employee worked over its events in order: from each time in to the next time
// out, less the breaks between them; a break start as the last event ends the day there. An
// event counts at its edited time where that differs from the clocked one. Events dated on no
// calendar day or at no time of day count not, nor does a time out before any time in.
qint64 WorkedMinutes(const std::vector<ClockEvent>& events);

// Worked minutes as the time-clock printout writes them: hours (any number, "00" for none),
// minutes and seconds: 1510 minutes is "25:10:00".
QString WorkedTimeText(qint64 minutes);

} // namespace sharp3300
