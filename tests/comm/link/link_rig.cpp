#include "tests/comm/link/link_rig.h"

KV_DEFINE_OBJECT(linktest::tEcrLinkTest)

SharpLinkRules linktest::standInRules(const QString& modelName)
{
    const QStringList standAlone{QStringLiteral("PLU/UPC"), QStringLiteral("Server")};
    if (modelName == QLatin1String("600") || modelName == QLatin1String("700"))
        return {.largeInLineSystem = true,
                .jobTail = modelName == QLatin1String("600") ? "07" : "08",
                .pluConsolidationRange = "000000000001-999999999999",
                .standAloneReports = standAlone,
                .customerPresetPrerequisite = "tEcrPrgSharp600CustomerSls"};
    if (modelName == QLatin1String("410") || modelName == QLatin1String("420") || modelName == QLatin1String("450"))
        return {.jobNamesRegisters = false};
    if (modelName == QLatin1String("550"))
        return {.inLineJobCodePlusFive = true,
                .pluConsolidationRange = "0001-9999",
                .inLineTables = SharpInLineTables{"tEcrPrgSharp550SModeOptions", 902, QStringLiteral("Param 1"),
                                                  "tEcrPrgSharp550InlineBroadcast", QStringLiteral("Broadcast")}};
    if (modelName == QLatin1String("750"))
        return {.pluConsolidationRange = "000001-999999"};
    if (modelName == QLatin1String("770"))
        return {.pluConsolidationRange = "000001-999999",
                .pluRegisterCodeReports = {QStringLiteral("PLU"), QStringLiteral("PLU By Dept")},
                .serverJobReport = QStringLiteral("Server")};
    if (modelName == QLatin1String("3301"))
        return {.masterOnlyReports = {QStringLiteral("Employee Sales")}};
    return {};
}
