#include "core/model/polls/export_traits.h"

#include <map>

namespace pollexport {

namespace {

// Class names match exactly, as the stored "EcrRptClass" does.
std::map<QString, LayoutTraits>& layoutTraits()
{
    static std::map<QString, LayoutTraits> traits;
    return traits;
}

std::map<QString, InventorySource>& inventorySources()
{
    static std::map<QString, InventorySource> sources;
    return sources;
}

QStringList& financialStems()
{
    static QStringList stems;
    return stems;
}

QStringList& secondMapsModels()
{
    static QStringList models;
    return models;
}

} // namespace

void registerLayoutTraits(const QString& rptClass, LayoutTraits traits)
{
    layoutTraits()[rptClass] = std::move(traits);
}

std::optional<LayoutTraits> LayoutTraitsOf(const QString& rptClass, const QString& reportName)
{
    const auto found = layoutTraits().find(rptClass);
    if (found == layoutTraits().end() || !found->second.reportNames.contains(reportName, Qt::CaseSensitive))
        return std::nullopt;
    return found->second;
}

void registerInventorySource(const QString& rptClass, InventorySource source)
{
    inventorySources()[rptClass] = std::move(source);
}

std::optional<InventorySource> InventorySourceOf(const QString& rptClass)
{
    const auto found = inventorySources().find(rptClass);
    if (found == inventorySources().end())
        return std::nullopt;
    return found->second;
}

void registerSixPartFinancialStem(const QString& stem)
{
    if (!financialStems().contains(stem))
        financialStems() << stem;
}

bool IsSixPartFinancialFirstPart(const QString& rptClass)
{
    for (const QString& stem : financialStems()) {
        if (rptClass.contains(stem, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void registerSecondMapsModel(const QString& ecrClass)
{
    if (!secondMapsModels().contains(ecrClass))
        secondMapsModels() << ecrClass;
}

bool AnswersFromSecondMaps(const QString& ecrClass)
{
    return secondMapsModels().contains(ecrClass, Qt::CaseSensitive);
}

} // namespace pollexport
