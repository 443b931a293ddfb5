#pragma once

#include "core/storage/tobject.h"

#include <QString>
#include <QStringList>

#include <optional>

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

// The first part of a six-part financial report, which an export takes its five further parts
// with: a class whose name holds a registered stem, without regard to case.
void registerSixPartFinancialStem(const QString& stem);
bool IsSixPartFinancialFirstPart(const QString& rptClass);

// The model classes whose local-server answers (PLU and group lists and polls) come from their
// "2A" maps: a ROM whose PLU and group reports are its second generation's. Exact, as above.
void registerSecondMapsModel(const QString& ecrClass);
template <class T> void registerSecondMapsModel()
{
    registerSecondMapsModel(QString::fromLatin1(T::StaticClass().Name()));
}
bool AnswersFromSecondMaps(const QString& ecrClass);

} // namespace pollexport
