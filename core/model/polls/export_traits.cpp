/*
 * Holds what registered classes state for the exports in function-local tables, filled by the
 * register functions and read by the query functions. Layout traits, inventory sources and
 * second-map models are looked up by exact class name, while the parts of the six-part report are
 * matched by stems. Query results are returned by value, so a later registration does not change
 * an answer already given. Nothing here locks, so registration must be finished before other
 * threads ask.
 */
#include "core/model/polls/export_traits.h"

#include <algorithm>
#include <map>

namespace pollexport {

namespace {

// Class names match exactly, as the stored "EcrRptClass" does.
std::map<QString, LayoutTraits>& layoutTraits()
{
    // Built on the first call, so a registration that runs while other globals are still being
    // initialised finds a constructed map.
    static std::map<QString, LayoutTraits> traits;
    return traits;
}

std::map<QString, InventorySource>& inventorySources()
{
    static std::map<QString, InventorySource> sources;
    return sources;
}

std::vector<FinancialPart>& financialParts()
{
    static std::vector<FinancialPart> parts;
    return parts;
}

bool holdsStem(const QString& rptClass, const QStringList& stems)
{
    return std::any_of(stems.begin(), stems.end(),
                       [&](const QString& stem) { return rptClass.contains(stem, Qt::CaseInsensitive); });
}

bool isPartClass(const FinancialPart& part, const QString& rptClass)
{
    // With stem "abc" and unlike "abcd", class "tXabc" is this part and "tXabcd" is not, although
    // both hold the stem.
    return holdsStem(rptClass, part.stems) &&
           (part.unlike.isEmpty() || !rptClass.contains(part.unlike, Qt::CaseInsensitive));
}

QStringList& fixedLinesModels()
{
    static QStringList models;
    return models;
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

void registerFixedLinesModel(const QString& caption)
{
    // A repeated caption is dropped and keeps its first place in the list.
    if (!fixedLinesModels().contains(caption))
        fixedLinesModels() << caption;
}

QStringList FixedLinesModels()
{
    return fixedLinesModels();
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

void registerSixPartFinancialParts(std::vector<FinancialPart> parts)
{
    financialParts() = std::move(parts);
}

bool IsSixPartFinancialFirstPart(const QString& rptClass)
{
    const std::vector<FinancialPart>& parts = financialParts();
    // The empty check must come first, as front() needs at least one part.
    return !parts.empty() && isPartClass(parts.front(), rptClass);
}

QStringList SixPartFinancialPartNames()
{
    QStringList names;
    for (const FinancialPart& part : financialParts())
        names << part.reportName;
    return names;
}

bool IsSixPartFinancialLaterPart(const QString& rptClass)
{
    const std::vector<FinancialPart>& parts = financialParts();
    // The size check keeps begin() + 1 within the list while no parts are registered.
    return parts.size() > 1 && std::any_of(parts.begin() + 1, parts.end(), [&](const FinancialPart& part) {
               return isPartClass(part, rptClass);
           });
}

bool IsFilteredSixPartFinancialPart(const QString& rptClass, const QString& reportName)
{
    const std::vector<FinancialPart>& parts = financialParts();
    return parts.size() > 1 && std::any_of(parts.begin() + 1, parts.end(), [&](const FinancialPart& part) {
               // A part with an unlike stem is decided by the report name alone here, whatever the
               // class; IsSixPartFinancialLaterPart decides both kinds by class.
               return part.unlike.isEmpty() ? holdsStem(rptClass, part.stems) : reportName == part.reportName;
           });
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
