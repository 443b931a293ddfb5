#include "tests/comm/link/link_rig.h"

KV_DEFINE_OBJECT(linktest::tEcrLinkTest)

SharpLinkRules linktest::standInRules(const QString& modelName)
{
    const auto is = [&](const char* name) { return modelName == QLatin1String(name); };
    SharpLinkRules rules;
    if (is("600") || is("700")) {
        rules.largeInLineSystem = true;
        // 600 and 700 share this branch apart from the tail: 600 gets 07 and 700 gets 08.
        rules.jobTail = is("600") ? "07" : "08";
        rules.pluConsolidationRange = "000000000001-999999999999";
        rules.customerPresetPrerequisite = "tEcrPrgSharp600CustomerSls";
    } else if (is("410") || is("420") || is("450")) {
        rules.jobNamesRegisters = false;
    } else if (is("550")) {
        rules.inLineJobCodePlusFive = true;
        rules.pluConsolidationRange = "0001-9999";
        rules.inLineTables = SharpInLineTables{"tEcrPrgSharp550SModeOptions", 902, QStringLiteral("Param 1"),
                                               "tEcrPrgSharp550InlineBroadcast", QStringLiteral("Broadcast")};
    } else if (is("750")) {
        rules.pluConsolidationRange = "000001-999999";
    } else if (is("770")) {
        rules.pluConsolidationRange = "000001-999999";
        rules.pluRegisterCodeReports = {QStringLiteral("PLU"), QStringLiteral("PLU By Dept")};
        rules.serverJobReport = QStringLiteral("Server");
    } else if (is("3301")) {
        rules.masterOnlyReports = {QStringLiteral("Employee Sales")};
    }
    return rules;
}
