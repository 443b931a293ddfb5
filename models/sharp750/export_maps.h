#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The 750's financial totals as its field map names them to outside programs: the register's
// code of each total and its label.
class tEcr;

namespace sharp750 {

struct FinancialCode
{
    int code; // the register's code of a financial total
    const char* label;
};

// The 119 financial totals in their order. Codes 113 to 119 repeat those of 76 to 82: a code
// is labelled by its first entry.
const std::vector<FinancialCode>& FinancialCodes();
// The label of a register code by its first entry; empty when the code is not listed.
QString FinancialLabel(int code);

// The time-keeping answer of a Sharp model over one poll of the employee-time report its map
// names (tEcr::GetTKPoll): the pair count, then per employee and job a line naming them and
// their worked time in lines of at most 23 hours. Line 1 on entry is the poll's day number, the
// date of an entry whose own date cannot be read. The 750 answers with it, and the later Sharp
// models each on their own report.
void TimeKeepingPoll(const tEcr& model, QStringList& lines, const QString& pollId);

} // namespace sharp750
