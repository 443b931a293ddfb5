#include "core/model/export_maps.h"
#include "models/sharp600/tecr_sharp600.h"

PLUPrgFields tEcrSharp600::GetPLUPrgFields() const
{
    PLUPrgFields map;
    map.prgClass = QStringLiteral("tEcrPrgSharp600PLU");
    map.keyField = QStringLiteral("PLU Num");
    map.descField = QStringLiteral("Price Name 1");
    map.priceFields = {"Price 1", "Price 2", "Price 3", "Price 4", "Price 5", "Price 6"};
    map.modifiedField = QStringLiteral("DtModified");
    map.addedField = QStringLiteral("DtAdded");
    map.signField = QStringLiteral("Sign");
    map.deptField = QStringLiteral("Department");
    map.descriptionField = QStringLiteral("Description");
    map.scaleField = QStringLiteral("Scale");
    return map;
}

PLURptFields tEcrSharp600::GetPLURptFields() const
{
    return {"tEcrRptSharp600Plu", "PLU Num", "Level", "Quantity", "Amount", {}, {}};
}

FnclRptFields tEcrSharp600::GetFnclRptFields() const
{
    FnclRptFields map{"tEcrRptSharp600Trans", true, 0, {"Label", "Amount"}};
    for (const sharp600::FinancialCode& entry : sharp600::FinancialCodes())
        map.fields << QString::number(entry.code) << QString::fromLatin1(entry.label);
    map.pairCount = int(sharp600::FinancialCodes().size());
    return map;
}

GroupPrgFields tEcrSharp600::GetGroupPrgFields() const
{
    return {"tEcrPrgSharp600Dept", "Dept Num", "Descriptor"};
}

GroupPrgFields tEcrSharp600_3B::GetGroupPrgFields() const
{
    return {"tEcrPrgSharp600Dept3B", "Dept Num", "Descriptor"};
}

GroupRptFields tEcrSharp600::GetGroupRptFields() const
{
    return {"tEcrRptSharp600Dept", "Department", "Amount"};
}
