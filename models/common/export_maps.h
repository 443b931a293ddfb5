#pragma once

#include <QStringList>

#include <vector>

class tEcr;
struct PLUPrgFields;
struct PLURptFields;
struct FnclRptFields;
struct GroupPrgFields;
struct GroupRptFields;
struct EmplPrgFields;
struct EmplRptFields;

// The field maps the Sharp families name to outside programs (tEcr::GetPLUPrgFields and the
// others). The fields are the same on every family; a family's model gives its class names and
// the few differences below.
namespace sharp {

// A financial total of a family's transactions report: the register's code and its label.
struct FinancialCode
{
    int code;
    const char* label;
};

// Whether the PLU program keeps the dates of its rows ("DtModified", "DtAdded").
enum class PluDates : bool { None, Kept };

PLUPrgFields PluPrgFields(const char* prgClass, PluDates dates);
// The item program of a family keyed by `keyField`, its items named and described by
// "Descriptor", with their dates, "Sign", "Dept Num" and "Scale Entry".
PLUPrgFields ItemPrgFields(const char* prgClass, const char* keyField, const QStringList& priceFields,
                           int fieldCount);
// The report's key field is "PLU Num", or as the family spells it.
PLURptFields PluRptFields(const char* rptClass, const char* keyField = "PLU Num");
// Coded by `codes`, in their order.
FnclRptFields FinancialFields(const char* rptClass, const std::vector<FinancialCode>& codes);
GroupPrgFields DeptPrgFields(const char* prgClass);
GroupRptFields DeptRptFields(const char* rptClass);
// The employee program with its "Location 1" to "Location <locations>".
EmplPrgFields EmployeePrgFields(const char* prgClass, int locations);
EmplRptFields EmployeeRptFields(const char* rptClass);

// The time-keeping answer of a Sharp model over one poll of the employee-time report its map
// names (tEcr::GetTKPoll): the pair count, then per employee and job a line naming them and
// their worked time in lines of at most 23 hours. Line 1 on entry is the poll's day number, the
// date of an entry whose own date cannot be read.
void TimeKeepingPoll(const tEcr& model, QStringList& lines, const QString& pollId);

} // namespace sharp
