/*
 * Tells the exporters which 3301 classes and fields hold PLUs, financial totals, groups and
 * employees, by passing class names to the shared Sharp builders. The names are strings, so
 * renaming a table or report class means changing them here too. The 2E model has PLU maps of its
 * own.
 */
#include "core/model/export_maps.h"
#include "models/common/combo_financial_codes.h"
#include "models/common/export_maps.h"
#include "models/sharp3301/tecr_sharp3301.h"

// The 3301 keeps the 3300's fields under its own class names; its PLU report spells its key
// "PLU NUM".

PLUPrgFields tEcrSharp3301::GetPLUPrgFields() const
{
    return sharp::PluPrgFields("tEcrPrgSharp3301PLU", sharp::PluDates::None);
}

PLURptFields tEcrSharp3301::GetPLURptFields() const
{
    return sharp::PluRptFields("tEcrRptSharp3301Plu", "PLU NUM");
}

FnclRptFields tEcrSharp3301::GetFnclRptFields() const
{
    return sharp::FinancialFields("tEcrRptSharp3301Trans", sharp::ComboMealFinancialCodes());
}

// Groups are exported from the department table, and their totals from the department report.
GroupPrgFields tEcrSharp3301::GetGroupPrgFields() const
{
    return sharp::DeptPrgFields("tEcrPrgSharp3301Dept");
}

GroupRptFields tEcrSharp3301::GetGroupRptFields() const
{
    return sharp::DeptRptFields("tEcrRptSharp3301Dept");
}

EmplPrgFields tEcrSharp3301::GetEmplPrgFields() const
{
    return sharp::EmployeePrgFields("tEcrPrgSharp3301Employee", 7);
}

EmplRptFields tEcrSharp3301::GetEmplRptFields() const
{
    // The employee totals come from the time clock report, not from a sales report.
    return sharp::EmployeeRptFields("tEcrRptSharp3301EmplTim");
}

PLUPrgFields tEcrSharp3301_2E::GetPLUPrgFields() const
{
    return sharp::PluPrgFields("tEcrPrgSharp3301PLU2E", sharp::PluDates::None);
}

PLURptFields tEcrSharp3301_2E::GetPLURptFields() const
{
    return sharp::PluRptFields("tEcrRptSharp3301Plu2E", "PLU NUM");
}

void tEcrSharp3301::GetTKPoll(QStringList& lines, const QString& pollId) const
{
    sharp::TimeKeepingPoll(*this, lines, pollId);
}
