#pragma once

#include "models/sharp600/tecr_rpt_sharp600.h"

#include <QByteArray>
#include <QStringList>

#include <span>

// The 600's nineteen report classes (the 700 lists the same): their constants in one table,
// answered by the 600 report base, and the lists by which the all-polls browser consolidates the
// polls of four of them. Each class is declared beside its decoder.
namespace sharp600 {

// The nineteen rows, in the order the classes are registered.
std::span<const sharp::ReportConstants> ReportFamily();

// What the consolidation query of a class groups by, sums and selects.
struct ConsolidationLists
{
    QStringList group;
    QStringList sum;
    QStringList fields;
};
// The lists of a class; nullptr for a class consolidated by the browser's own rule.
const ConsolidationLists* FindConsolidationLists(const QByteArray& className);

} // namespace sharp600

// Registers the nineteen classes with the object store and the report printouts and option forms
// they name that the 600 family holds.
void registerSharp600Reports();
