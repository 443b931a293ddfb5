#pragma once

#include "models/common/program_lookup.h"

#include <QByteArray>
#include <QSet>

class tEcrRptSharp750;
namespace db {
class Table;
}

namespace sharp {

// How a family's time-clock records differ from one another's.
struct ClockRecordLayout
{
    const char* employeeClass; // names "Employee Name"
    const char* jobClass;      // names "Job Name"
    // The field of the header's record count ("Data count" at 12); nullptr where it is not kept.
    const char* countField = nullptr;
    // Whether a header leaves "DataType", "Date" and "Time" null (else it stores them empty).
    bool nullHeaderTexts = false;
    // Whether an event kind without a name stores an empty "DataType" (else it leaves it null).
    bool storeUnnamedKind = true;
    // What else a header holds (totals worked and paid); nullptr for nothing.
    void (*storeSummary)(const tEcrRptSharp750& report, db::Table& Table, const QByteArray& Buf, int Pos) = nullptr;
};

// The time-clock record every Sharp family sends (longer on some; what follows character 29 of
// an event is not read): per employee a header record, then one record per clock event: its kind
// at 10, date at 12, time at 18, edited time at 22 and job location at 28. "Entry" counts an
// employee's records within the poll from 0, its header; names are the employee and
// job-location tables' ("" when they lack the number); a clock or edited time that is no time
// of day is stored empty and noted.
class ClockRecordDecoder
{
public:
    explicit ClockRecordDecoder(const ClockRecordLayout& layout);
    ~ClockRecordDecoder();
    ClockRecordDecoder(const ClockRecordDecoder&) = delete;
    ClockRecordDecoder& operator=(const ClockRecordDecoder&) = delete;

    // Fills the pending row of Table from the record at Pos of Buf (the caller checked it lies
    // in Buf).
    void decode(tEcrRptSharp750& report, db::Table& Table, const QByteArray& Buf, int Pos, int RecIndex);

private:
    ClockRecordLayout m_layout;
    sharp::HeldProgram m_employees;
    sharp::HeldProgram m_jobs;
    qint32 m_entry = 0;
    // The employees of the poll being imported that have a row already.
    QSet<qint64> m_employeesSeen;
};

} // namespace sharp
