#include "core/model/export_maps.h"
#include "models/sharp750/export_maps.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp3301/tecr_sharp3301.h"

namespace {

// The 3300's map under another class name: the 3301 keeps the 3300's fields.
PLUPrgFields pluPrgFields(const char* prgClass)
{
    PLUPrgFields map = tEcrSharp3300().GetPLUPrgFields();
    map.prgClass = QString::fromLatin1(prgClass);
    return map;
}

PLURptFields pluRptFields(const char* rptClass)
{
    return {QString::fromLatin1(rptClass), "PLU NUM", "Level", "Quantity", "Amount", {}, {}};
}

} // namespace

PLUPrgFields tEcrSharp3301::GetPLUPrgFields() const
{
    return pluPrgFields("tEcrPrgSharp3301PLU");
}

PLURptFields tEcrSharp3301::GetPLURptFields() const
{
    return pluRptFields("tEcrRptSharp3301Plu");
}

FnclRptFields tEcrSharp3301::GetFnclRptFields() const
{
    FnclRptFields map = tEcrSharp3300().GetFnclRptFields();
    map.rptClass = QStringLiteral("tEcrRptSharp3301Trans");
    return map;
}

GroupPrgFields tEcrSharp3301::GetGroupPrgFields() const
{
    return {"tEcrPrgSharp3301Dept", "Dept Num", "Descriptor"};
}

GroupRptFields tEcrSharp3301::GetGroupRptFields() const
{
    return {"tEcrRptSharp3301Dept", "Department", "Amount"};
}

EmplPrgFields tEcrSharp3301::GetEmplPrgFields() const
{
    EmplPrgFields map = tEcrSharp3300().GetEmplPrgFields();
    map.prgClass = QStringLiteral("tEcrPrgSharp3301Employee");
    return map;
}

EmplRptFields tEcrSharp3301::GetEmplRptFields() const
{
    EmplRptFields map = tEcrSharp3300().GetEmplRptFields();
    map.rptClass = QStringLiteral("tEcrRptSharp3301EmplTim");
    return map;
}

PLUPrgFields tEcrSharp3301_2E::GetPLUPrgFields() const
{
    return pluPrgFields("tEcrPrgSharp3301PLU2E");
}

PLURptFields tEcrSharp3301_2E::GetPLURptFields() const
{
    return pluRptFields("tEcrRptSharp3301Plu2E");
}

void tEcrSharp3301::GetTKPoll(QStringList& lines, const QString& pollId) const
{
    sharp750::TimeKeepingPoll(*this, lines, pollId);
}
