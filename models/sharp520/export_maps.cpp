/*
 * Tells the export code which 520 tables and columns hold PLU, department and financial data, by
 * giving the shared map builders the 520's table names.
 */
#include "core/model/export_maps.h"
#include "models/common/export_maps.h"
#include "models/sharp520/tecr_sharp520.h"

PLUPrgFields tEcrSharp520::GetPLUPrgFields() const
{
    // Six prices, each of the model's price levels; the other counts are those of every model.
    PLUPrgFields map = sharp::PluPrgFields("tEcrPrgSharp520PLU", sharp::PluDates::Kept);
    // Added to the prices the shared builder has already listed, so it must come after that call.
    map.priceFields << QStringLiteral("Price 6");
    // A default-built map supplies this count, whatever the shared builder set.
    map.fieldCount = PLUPrgFields{}.fieldCount;
    return map;
}

PLURptFields tEcrSharp520::GetPLURptFields() const
{
    return sharp::PluRptFields("tEcrRptSharp520Plu");
}

FnclRptFields tEcrSharp520::GetFnclRptFields() const
{
    return sharp::FinancialFields("tEcrRptSharp520Trans", sharp520::FinancialCodes());
}

GroupPrgFields tEcrSharp520::GetGroupPrgFields() const
{
    return sharp::DeptPrgFields("tEcrPrgSharp520Dept");
}

GroupRptFields tEcrSharp520::GetGroupRptFields() const
{
    return sharp::DeptRptFields("tEcrRptSharp520Dept");
}
