/*
 * Tells the export which program and report tables of the 600 hold its PLUs, financial figures and
 * departments, by passing table names to the shared map builders. The RAV3B differs only in its
 * department program table.
 */
#include "core/model/export_maps.h"
#include "models/common/export_maps.h"
#include "models/sharp600/tecr_sharp600.h"

// The 600 names six prices, and keeps the map's field count at its first value.
PLUPrgFields tEcrSharp600::GetPLUPrgFields() const
{
    PLUPrgFields map = sharp::PluPrgFields("tEcrPrgSharp600PLU", sharp::PluDates::Kept);
    map.priceFields << QStringLiteral("Price 6");
    // A default-made map supplies the count, so neither the shared builder nor the added price
    // changes it.
    map.fieldCount = PLUPrgFields().fieldCount;
    return map;
}

PLURptFields tEcrSharp600::GetPLURptFields() const
{
    return sharp::PluRptFields("tEcrRptSharp600Plu");
}

FnclRptFields tEcrSharp600::GetFnclRptFields() const
{
    return sharp::FinancialFields("tEcrRptSharp600Trans", sharp600::FinancialCodes());
}

GroupPrgFields tEcrSharp600::GetGroupPrgFields() const
{
    return sharp::DeptPrgFields("tEcrPrgSharp600Dept");
}

GroupPrgFields tEcrSharp600_3B::GetGroupPrgFields() const
{
    return Rav3bGroupPrgFields();
}

GroupPrgFields tEcrSharp600::Rav3bGroupPrgFields()
{
    return sharp::DeptPrgFields("tEcrPrgSharp600Dept3B");
}

GroupRptFields tEcrSharp600::GetGroupRptFields() const
{
    return sharp::DeptRptFields("tEcrRptSharp600Dept");
}
