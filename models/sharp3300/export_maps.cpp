#include "core/model/export_maps.h"
#include "models/sharp750/export_maps.h"
#include "models/sharp3300/tecr_sharp3300.h"

PLUPrgFields tEcrSharp3300::GetPLUPrgFields() const
{
    PLUPrgFields map;
    map.prgClass = QStringLiteral("tEcrPrgSharp3300PLU");
    map.keyField = QStringLiteral("PLU Num");
    map.descField = QStringLiteral("Price Name 1");
    map.priceFields = {"Price 1", "Price 2", "Price 3", "Price 4", "Price 5"};
    map.fieldCount = 6;
    map.signField = QStringLiteral("Sign");
    map.deptField = QStringLiteral("Department");
    map.descriptionField = QStringLiteral("Description");
    map.scaleField = QStringLiteral("Scale");
    map.keyType = QStringLiteral("Integer");
    return map;
}

PLURptFields tEcrSharp3300::GetPLURptFields() const
{
    return {"tEcrRptSharp3300Plu", "PLU Num", "Level", "Quantity", "Amount", {}, {}};
}

FnclRptFields tEcrSharp3300::GetFnclRptFields() const
{
    FnclRptFields map{"tEcrRptSharp3300Trans", true, 0, {"Label", "Amount"}};
    for (const sharp3300::FinancialCode& entry : sharp3300::FinancialCodes())
        map.fields << QString::number(entry.code) << QString::fromLatin1(entry.label);
    map.pairCount = int(sharp3300::FinancialCodes().size());
    return map;
}

GroupPrgFields tEcrSharp3300::GetGroupPrgFields() const
{
    return {"tEcrPrgSharp3300Dept", "Dept Num", "Descriptor"};
}

GroupRptFields tEcrSharp3300::GetGroupRptFields() const
{
    return {"tEcrRptSharp3300Dept", "Department", "Amount"};
}

EmplPrgFields tEcrSharp3300::GetEmplPrgFields() const
{
    return {"tEcrPrgSharp3300Employee",
            "Employee Code",
            "Name",
            {"Location 1", "Location 2", "Location 3", "Location 4", "Location 5", "Location 6", "Location 7"}};
}

EmplRptFields tEcrSharp3300::GetEmplRptFields() const
{
    return {"tEcrRptSharp3300EmplTim", true, "Number", {"Location"}, "Edit Time", {}, false};
}

void tEcrSharp3300::GetTKPoll(QStringList& lines, const QString& pollId) const
{
    sharp750::TimeKeepingPoll(*this, lines, pollId);
}
