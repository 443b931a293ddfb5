#include "core/model/export_maps.h"
#include "models/common/export_maps.h"
#include "models/sharp600/tecr_sharp600.h"
#include "models/sharp700/tecr_sharp700.h"

// The 700 publishes the 600's tables and reports: six prices, the map's field count at its first
// value, and the 600's 167 financial totals as given (0xE000 twice).
PLUPrgFields tEcrSharp700::GetPLUPrgFields() const
{
    PLUPrgFields map = sharp::PluPrgFields("tEcrPrgSharp600PLU", sharp::PluDates::Kept);
    map.priceFields << QStringLiteral("Price 6");
    map.fieldCount = PLUPrgFields().fieldCount;
    return map;
}

PLURptFields tEcrSharp700::GetPLURptFields() const
{
    return sharp::PluRptFields("tEcrRptSharp600Plu");
}

FnclRptFields tEcrSharp700::GetFnclRptFields() const
{
    return sharp::FinancialFields("tEcrRptSharp600Trans", sharp600::FinancialCodes());
}

GroupPrgFields tEcrSharp700::GetGroupPrgFields() const
{
    return sharp::DeptPrgFields("tEcrPrgSharp600Dept");
}

GroupPrgFields tEcrSharp700_3B::GetGroupPrgFields() const
{
    return sharp::DeptPrgFields("tEcrPrgSharp600Dept3B");
}

GroupRptFields tEcrSharp700::GetGroupRptFields() const
{
    return sharp::DeptRptFields("tEcrRptSharp600Dept");
}
