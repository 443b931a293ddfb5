#pragma once

#include <QByteArray>
#include <QList>

class tEcr;

// KERVALE_E2E_DUMP: a run against a real register leaves every row it stored in a file, to be
// compared field by field with the rows that register was expected to yield.
namespace e2e {

// When KERVALE_E2E_DUMP names a file, appends to it every stored row of the poll index
// ("AllPolls"), of the model's report tables and of the model's program tables ("Program
// Data", the machine's program set), one JSON object a line:
//   {"case": "<test>", "table": "<table>", "row": {"<field>": <value>, ...}}
// Blank fields are null, numbers numbers, dates and times ISO text; a field kept as bytes (a
// BLOB) is {"hex": "<hex text>"}. Tables not made yet are left out. Each table goes out once a
// test case, however many of the model's programs or reports keep it and however they spell its
// name; one already dumped in the case (a program received before the poll) is not dumped again.
// Appends, since each case may run in a process of its own.
void dumpStoredRows(const tEcr& model);

// The same for the tables of the model's programs of these classes alone.
void dumpProgramRows(const tEcr& model, const QList<QByteArray>& programClasses);

} // namespace e2e
