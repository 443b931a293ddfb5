#pragma once

#include "core/storage/tobject.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the exports to outside programs (the poll exports, the inventory update, the local
// server's answers) read from a report or model class. The family that registers the class
// states it, next to the class; the exports ask by the exact class name (a poll's "EcrRptClass"),
// so a class derived from one states its own or nothing.
namespace pollexport {

// The two fields the DenView layout writes from each row, key then count. A class that states
// none fails at the poll's first row, as the layout fails for a model it has no fields for.
struct DenViewFields
{
    QString key;
    QString count;
};

// The lines the "Food-Trak" layouts write of the class's rows.
enum class FoodTrakLines {
    Plain,   // Store,Machine,Date,PollId, then the fields after the first
    Sam,     // "Food-Trak": the SAM fields ("Number", "Desc", ...)
    Sam600,  // "Food-Trak": the SAM 600 fields ("PLU Code", "Description", ...)
    Fixed48, // "Food-Trak 2": the fixed 48-character line
};

// The poll export layouts that depend on the register model, for the polls stored under one of
// `reportNames` ("Report Name", exact).
struct LayoutTraits
{
    QStringList reportNames;
    DenViewFields denView;
    FoodTrakLines foodTrak = FoodTrakLines::Plain;
};

// The models the "Food-Trak 2" layout writes fixed lines for (FoodTrakLines::Fixed48), as the
// Preferences name them beside its choice ("Sharp 550"): the family whose PLU report states those
// lines says so. Stated once each, in the order stated.
void registerFixedLinesModel(const QString& caption);
QStringList FixedLinesModels();

// Where the inventory update reads a poll's PLU sales.
struct InventorySource
{
    QString table;
    QString quantityField;
    QString amountField;
    QString pluNumberField;
};

// A later statement for a class replaces the earlier one.
void registerLayoutTraits(const QString& rptClass, LayoutTraits traits);
template <class T> void registerLayoutTraits(LayoutTraits traits)
{
    registerLayoutTraits(QString::fromLatin1(T::StaticClass().Name()), std::move(traits));
}
// Nothing for a class that states none, or for a report name it does not list.
std::optional<LayoutTraits> LayoutTraitsOf(const QString& rptClass, const QString& reportName);

void registerInventorySource(const QString& rptClass, InventorySource source);
template <class T> void registerInventorySource(InventorySource source)
{
    registerInventorySource(QString::fromLatin1(T::StaticClass().Name()), std::move(source));
}
// Nothing for a report class the inventory update cannot read.
std::optional<InventorySource> InventorySourceOf(const QString& rptClass);

// A six-part financial report (another maker's) is stored as six polls one after another: the
// first part's, which an export takes the five further parts with and the poll list deletes them
// with, then the further parts', which go only with it. A part is known by its polls' "Report
// Name" and by stems of its classes (held anywhere in the class name, without regard to case); a
// stem that another report's class holds too names that class's stem as `unlike`.
struct FinancialPart
{
    QString reportName;
    QStringList stems;
    QString unlike;
};
// The six parts in poll order, the first part first; a later statement replaces the earlier.
void registerSixPartFinancialParts(std::vector<FinancialPart> parts);
// The report names of the six parts in poll order; empty while none are registered.
QStringList SixPartFinancialPartNames();
bool IsSixPartFinancialFirstPart(const QString& rptClass);
bool IsSixPartFinancialLaterPart(const QString& rptClass);
// A further part as the poll list's filter of them knows it: by its class where the part's
// stems are its own, else by the part's report name.
bool IsFilteredSixPartFinancialPart(const QString& rptClass, const QString& reportName);

// The model classes whose local-server answers (PLU and group lists and polls) come from their
// "2A" maps: a ROM whose PLU and group reports are its second generation's. Exact, as above.
void registerSecondMapsModel(const QString& ecrClass);
template <class T> void registerSecondMapsModel()
{
    registerSecondMapsModel(QString::fromLatin1(T::StaticClass().Name()));
}
bool AnswersFromSecondMaps(const QString& ecrClass);

} // namespace pollexport
