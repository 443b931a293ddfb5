#pragma once

#include "core/model/table_fields.h"
#include "models/common/decoded_report.h"
#include "models/common/program_lookup.h"

#include <QByteArray>
#include <QSet>
#include <QTime>

#include <optional>

class tEcrRptSharp;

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
    void (*storeSummary)(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf,
                         int Pos) = nullptr;
};

// "Time-Out", "Time-In", "Brk-In", "Brk-Out" for the register's event kinds 0 to 3; empty for
// another.
QString ClockEventText(qint64 kind);
// The time of day of hours and minutes; std::nullopt for hours above 23 or minutes above 59.
std::optional<QTime> ClockTime(qint64 hours, qint64 minutes);

// The table of a time-clock report: "Poll Id", "Number", "Entry", "Employee Name", "Job Name",
// "DataType", "Date", "Time", "Location", "Hrs", "Min", "Edit Time", then `more`; unique by poll,
// number and entry.
db::TableDef ClockTableDef(std::span<const FieldSpec> more);

// The time-clock record every Sharp family sends (longer on some; what follows character 29 of
// an event is not read): per employee a header record, then one record per clock event: its kind
// at 10, date at 12, time at 18, edited time at 22 and job location at 28. "Entry" counts an
// employee's records within the poll from 0, its header; names are the employee and
// job-location tables' ("" when they lack the number); a clock or edited time that is no time
// of day is stored empty and noted.
class ClockRecordDecoder
{
public:
    using Spec = ClockRecordLayout;

    explicit ClockRecordDecoder(const ClockRecordLayout& layout);
    ~ClockRecordDecoder();
    ClockRecordDecoder(const ClockRecordDecoder&) = delete;
    ClockRecordDecoder& operator=(const ClockRecordDecoder&) = delete;

    // Fills the pending row of Table from the record at Pos of Buf, number `recNum` of the poll
    // (the caller checked it lies in Buf).
    void decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum);

private:
    ClockRecordLayout m_layout;
    sharp::HeldProgram m_employees;
    sharp::HeldProgram m_jobs;
    qint32 m_entry = 0;
    // The employees of the poll being imported that have a row already.
    QSet<qint64> m_employeesSeen;
};

// A family's "Employee Time" report class layer: records read by the decoder of a
// `ClockRecordLayout` (see DecodedReport).
template <class Base> using ClockReport = DecodedReport<Base, ClockRecordDecoder>;

} // namespace sharp
