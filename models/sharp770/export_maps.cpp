#include "core/model/export_maps.h"
#include "models/sharp750/export_maps.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp770/tecr_sharp770.h"

PLUPrgFields tEcrSharp770::GetPLUPrgFields() const
{
    PLUPrgFields map;
    map.prgClass = QStringLiteral("tEcrPrgSharp770PLU");
    map.keyField = QStringLiteral("PLU Num");
    map.descField = QStringLiteral("Price Name 1");
    map.priceFields = {"Price 1", "Price 2", "Price 3", "Price 4", "Price 5"};
    map.fieldCount = 6;
    map.modifiedField = QStringLiteral("DtModified");
    map.addedField = QStringLiteral("DtAdded");
    map.signField = QStringLiteral("Sign");
    map.deptField = QStringLiteral("Department");
    map.descriptionField = QStringLiteral("Description");
    map.scaleField = QStringLiteral("Scale");
    map.keyType = QStringLiteral("Integer");
    return map;
}

PLURptFields tEcrSharp770::GetPLURptFields() const
{
    return {"tEcrRptSharp770Plu", "PLU Num", "Level", "Quantity", "Amount", {}, {}};
}

// The 770 labels its financial totals exactly as the 3300 does.
FnclRptFields tEcrSharp770::GetFnclRptFields() const
{
    FnclRptFields map = tEcrSharp3300().GetFnclRptFields();
    map.rptClass = QStringLiteral("tEcrRptSharp770Trans");
    return map;
}

// The 770 keeps its departments in the 3300's tables and reads them with the 3300's report.
GroupPrgFields tEcrSharp770::GetGroupPrgFields() const
{
    return {"tEcrPrgSharp3300Dept", "Dept Num", "Descriptor"};
}

GroupRptFields tEcrSharp770::GetGroupRptFields() const
{
    return {"tEcrRptSharp3300Dept", "Department", "Amount"};
}

EmplPrgFields tEcrSharp770::GetEmplPrgFields() const
{
    return {
        "tEcrPrgSharp770Employee",
        "Employee Code",
        "Name",
        {"Location 1", "Location 2", "Location 3", "Location 4", "Location 5", "Location 6", "Location 7"}};
}

EmplRptFields tEcrSharp770::GetEmplRptFields() const
{
    return {"tEcrRptSharp770EmplTim", true, "Number", {"Location"}, "Edit Time", {}, false};
}

void tEcrSharp770::GetTKPoll(QStringList& lines, const QString& pollId) const
{
    sharp750::TimeKeepingPoll(*this, lines, pollId);
}
