#pragma once

#include "models/sharp600/tecr_rpt_sharp600.h"

#include <QByteArray>
#include <QStringList>

#include <span>

// The 600's nineteen report classes (the 700 lists the same): their constants in one table,
// answered by the 600 report base, and the lists by which the all-polls browser consolidates the
// polls of four of them. The classes below state nothing beyond their row; the classes that decode
// their records in a way of their own are declared beside their decoders.
namespace sharp600 {

// The nineteen rows, in the order the classes are registered.
std::span<const sharp770::ReportConstants> ReportFamily();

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

class tEcrRptSharp600Dept : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600Dept, tEcrRptSharp600)
};

class tEcrRptSharp600DeptGrp : public tEcrRptSharp600Dept
{
    KV_OBJECT(tEcrRptSharp600DeptGrp, tEcrRptSharp600Dept)
};

class tEcrRptSharp600DeptMrkDwn : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600DeptMrkDwn, tEcrRptSharp600)
};

class tEcrRptSharp600Glu : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600Glu, tEcrRptSharp600)
};

class tEcrRptSharp600GluClsd : public tEcrRptSharp600Glu
{
    KV_OBJECT(tEcrRptSharp600GluClsd, tEcrRptSharp600Glu)
};

class tEcrRptSharp600Hourly : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600Hourly, tEcrRptSharp600)
};

// Registered for the object store only: no model lists it.
class tEcrRptSharp600HourlyGrp : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600HourlyGrp, tEcrRptSharp600)
};

class tEcrRptSharp600KeyCapture : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600KeyCapture, tEcrRptSharp600)
};

class tEcrRptSharp600Srvr : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600Srvr, tEcrRptSharp600)
};

class tEcrRptSharp600TLog : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600TLog, tEcrRptSharp600)
};

class tEcrRptSharp600Trans : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600Trans, tEcrRptSharp600)
};

// Registers the nineteen classes with the object store and the report printouts and option forms
// they name that the 600 family holds.
void registerSharp600Reports();
