#include "core/model/export_maps.h"
#include "models/common/export_maps.h"
#include "models/sharp450/tecr_sharp450.h"

namespace {

// The PLU and UPC/EAN tables share their field names; each keys by its own code field.
PLUPrgFields itemPrgFields450(const char* prgClass, const char* keyField, int fieldCount)
{
    PLUPrgFields map;
    map.prgClass = QString::fromLatin1(prgClass);
    map.keyField = QString::fromLatin1(keyField);
    map.descField = QStringLiteral("Descriptor");
    map.priceFields = {QStringLiteral("Price")};
    map.fieldCount = fieldCount;
    map.modifiedField = QStringLiteral("DtModified");
    map.addedField = QStringLiteral("DtAdded");
    map.signField = QStringLiteral("Sign");
    map.deptField = QStringLiteral("Dept Num");
    map.descriptionField = QStringLiteral("Descriptor");
    map.scaleField = QStringLiteral("Scale Entry");
    map.keyType = QStringLiteral("Integer");
    return map;
}

} // namespace

PLUPrgFields tEcrSharp450::GetPLUPrgFields() const
{
    return itemPrgFields450("tEcrPrgSharp450PLU", "PLU Code", 6);
}

PLUPrgFields tEcrSharp450::GetUPCPrgFields() const
{
    return itemPrgFields450("tEcrPrgSharp450UPCEAN", "UPCEAN Code", 14);
}

PLURptFields tEcrSharp450::GetPLURptFields() const
{
    return {QStringLiteral("tEcrRptSharp450PLU"), QStringLiteral("PLU"), {}, QStringLiteral("Quantity"),
            QStringLiteral("Amount"), {}, {}};
}

FnclRptFields tEcrSharp450::GetFnclRptFields() const
{
    return sharp::FinancialFields("tEcrRptSharp450Transaction", sharp450::FinancialCodes());
}

GroupPrgFields tEcrSharp450::GetGroupPrgFields() const
{
    return {QStringLiteral("tEcrPrgSharp450Dept"), QStringLiteral("Dept Code"), QStringLiteral("Descriptor")};
}

GroupRptFields tEcrSharp450::GetGroupRptFields() const
{
    return sharp::DeptRptFields("tEcrRptSharp450Department");
}
