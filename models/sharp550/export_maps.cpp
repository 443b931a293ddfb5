/*
 * Each map starts from the one the Sharp models share, built for a 550 class name, and then has
 * the entries replaced whose columns differ here. The methods keep no state, so they can be called
 * in any order and each call returns a fresh map.
 */
#include "core/model/export_maps.h"
#include "models/common/export_maps.h"
#include "models/sharp550/tecr_sharp550.h"

PLUPrgFields tEcrSharp550::GetPLUPrgFields() const
{
    // One price; the 550's PLU names its sign, department and scale fields its own way.
    PLUPrgFields map = sharp::PluPrgFields("tEcrPrgSharp550PLU", sharp::PluDates::Kept);
    map.keyField = QStringLiteral("PLU Code");
    map.descField = QStringLiteral("Descriptor");
    map.priceFields = QStringList{QStringLiteral("Price")};
    map.fieldCount = 4;
    map.signField = QStringLiteral("Negative");
    map.deptField = QStringLiteral("Dept Num");
    map.descriptionField = QStringLiteral("Dept Name");
    map.scaleField = QStringLiteral("Scale Entry");
    return map;
}

PLURptFields tEcrSharp550::GetPLURptFields() const
{
    PLURptFields map = sharp::PluRptFields("tEcrRptSharp550PLU");
    // The shared map's level column is dropped, so this map names none.
    map.levelField.clear();
    return map;
}

FnclRptFields tEcrSharp550::GetFnclRptFields() const
{
    FnclRptFields map = sharp::FinancialFields("tEcrRptSharp550TranactnTotal", sharp550::FinancialCodes());
    // Slot 0 has to match the transaction code column that tEcrRptSharp550TranactnTotal::tableDef
    // declares.
    map.fields[0] = QStringLiteral("Trans Label");
    return map;
}

GroupPrgFields tEcrSharp550::GetGroupPrgFields() const
{
    return sharp::DeptPrgFields("tEcrPrgSharp550Dept");
}

GroupRptFields tEcrSharp550::GetGroupRptFields() const
{
    GroupRptFields map = sharp::DeptRptFields("tEcrRptSharp550Dept");
    map.groupField = QStringLiteral("Dept Num");
    return map;
}
