#include "core/model/export_maps.h"
#include "models/common/combo_financial_codes.h"
#include "models/common/export_maps.h"
#include "models/sharp770/tecr_sharp770.h"

PLUPrgFields tEcrSharp770::GetPLUPrgFields() const
{
    return sharp::PluPrgFields("tEcrPrgSharp770PLU", sharp::PluDates::Kept);
}

PLURptFields tEcrSharp770::GetPLURptFields() const
{
    return sharp::PluRptFields("tEcrRptSharp770Plu");
}

// The 770 labels its financial totals exactly as the 3300 does.
FnclRptFields tEcrSharp770::GetFnclRptFields() const
{
    return sharp::FinancialFields("tEcrRptSharp770Trans", sharp::ComboMealFinancialCodes());
}

// The 770 keeps its departments in the 3300's tables and reads them with the 3300's report.
GroupPrgFields tEcrSharp770::GetGroupPrgFields() const
{
    return sharp::DeptPrgFields("tEcrPrgSharp3300Dept");
}

GroupRptFields tEcrSharp770::GetGroupRptFields() const
{
    return sharp::DeptRptFields("tEcrRptSharp3300Dept");
}

EmplPrgFields tEcrSharp770::GetEmplPrgFields() const
{
    return sharp::EmployeePrgFields("tEcrPrgSharp770Employee", 7);
}

EmplRptFields tEcrSharp770::GetEmplRptFields() const
{
    return sharp::EmployeeRptFields("tEcrRptSharp770EmplTim");
}

void tEcrSharp770::GetTKPoll(QStringList& lines, const QString& pollId) const
{
    sharp::TimeKeepingPoll(*this, lines, pollId);
}
