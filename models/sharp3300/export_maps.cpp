/*
 * Tells callers that work across register models which 3300 tables hold its PLUs, departments,
 * employees and financial totals. The getters pass a table's class name to a shared builder, which
 * returns the field map; the time-keeping poll is likewise left to shared code.
 */
#include "core/model/export_maps.h"
#include "models/common/combo_financial_codes.h"
#include "models/common/export_maps.h"
#include "models/sharp3300/tecr_sharp3300.h"

PLUPrgFields tEcrSharp3300::GetPLUPrgFields() const
{
    return sharp::PluPrgFields("tEcrPrgSharp3300PLU", sharp::PluDates::None);
}

PLURptFields tEcrSharp3300::GetPLURptFields() const
{
    return sharp::PluRptFields("tEcrRptSharp3300Plu");
}

FnclRptFields tEcrSharp3300::GetFnclRptFields() const
{
    return sharp::FinancialFields("tEcrRptSharp3300Trans", sharp::ComboMealFinancialCodes());
}

GroupPrgFields tEcrSharp3300::GetGroupPrgFields() const
{
    return sharp::DeptPrgFields("tEcrPrgSharp3300Dept");
}

GroupRptFields tEcrSharp3300::GetGroupRptFields() const
{
    return sharp::DeptRptFields("tEcrRptSharp3300Dept");
}

EmplPrgFields tEcrSharp3300::GetEmplPrgFields() const
{
    // The 7 equals the number of "Location #" columns in the employee table's layout; keep the two
    // in step.
    return sharp::EmployeePrgFields("tEcrPrgSharp3300Employee", 7);
}

EmplRptFields tEcrSharp3300::GetEmplRptFields() const
{
    return sharp::EmployeeRptFields("tEcrRptSharp3300EmplTim");
}

void tEcrSharp3300::GetTKPoll(QStringList& lines, const QString& pollId) const
{
    sharp::TimeKeepingPoll(*this, lines, pollId);
}
