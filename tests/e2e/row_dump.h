#pragma once

class tEcr;

// KERVALE_E2E_DUMP: a run against a real register leaves every row it stored in a file, to be
// compared field by field with the rows that register was expected to yield.
namespace e2e {

// When KERVALE_E2E_DUMP names a file, appends to it every stored row of the poll index
// ("AllPolls"), of the model's report tables and of the model's program tables ("Program
// Data", the machine's program set), one JSON object a line:
//   {"case": "<test>", "table": "<table>", "row": {"<field>": <value>, ...}}
// Blank fields are null, numbers numbers, dates and times ISO text, BLOBs hex text. Tables
// not made yet are left out. Appends, since each case may run in a process of its own.
void dumpStoredRows(const tEcr& model);

} // namespace e2e
