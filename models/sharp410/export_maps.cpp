/*
 * Builds the name maps by which outside programs find a 410's or 420's PLU, department and
 * financial data. One set of builders serves both models and, where the data differ by ROM, both
 * ROMs. Each builder starts from a 410 class name, lets the helpers turn it into the wanted
 * model's and ROM's class, and adds field names that are the same on both models. The getters of
 * the two register classes hold no names of their own: they pick a Model and a Rom and return the
 * builder's result.
 */
#include "models/sharp410/export_maps.h"

#include "core/model/export_maps.h"
#include "models/common/export_maps.h"
#include "models/sharp410/transaction_report.h"

namespace sharp410 {

namespace {

// A 410 class under the model's name.
QString mapClass410(Model model, const char* name410)
{
    QString name = QString::fromLatin1(name410);
    // The M410 name passes unchanged. For M420 "tEcrPrgSharp410PLU" becomes "tEcrPrgSharp420PLU";
    // a name without "Sharp410" in it would come back as it is, with no error.
    if (model == Model::M420)
        name.replace(QLatin1String("Sharp410"), QLatin1String("Sharp420"));
    return name;
}

// The class of the first or second ROM ("2A" appended).
QString romClass410(Model model, const char* name410, Rom rom)
{
    // The model is settled first, then the suffix: "tEcrPrgSharp410Dept" for M420 and RCC2A gives
    // "tEcrPrgSharp420Dept2A". For RCC1A an empty string is added.
    return mapClass410(model, name410) + (rom == Rom::RCC2A ? QStringLiteral("2A") : QString());
}

const QStringList& mapPrices410()
{
    static const QStringList prices{QStringLiteral("Price 1"), QStringLiteral("Price 2")};
    return prices;
}

} // namespace

PLUPrgFields PluPrgMap(Model model, Rom rom)
{
    // The Latin-1 bytes need a named variable, since constData() points into them and has to stay
    // valid during the call below.
    const QByteArray prgClass = romClass410(model, "tEcrPrgSharp410PLU", rom).toLatin1();
    return sharp::ItemPrgFields(prgClass.constData(), "PLU Code", mapPrices410(), rom == Rom::RCC2A ? 14 : 18);
}

// The UPC/EAN items are the second ROM's PLUs.
PLUPrgFields UpcPrgMap(Model model)
{
    // The result equals the RCC2A PLU map in full, its 14 included, so a change to that map
    // changes the UPC map too.
    return PluPrgMap(model, Rom::RCC2A);
}

// Every row counts: the report has no price level field.
PLURptFields PluRptMap(Model model, Rom rom)
{
    // The values go in by position, so the empty braces have to stay to keep the later names in
    // their places.
    return {romClass410(model, "tEcrRptSharp410PLU", rom), QStringLiteral("PLU"), {}, QStringLiteral("Quantity"),
            QStringLiteral("Amount"), {}, {}};
}

FnclRptFields FinancialMap(Model model)
{
    // There is no Rom parameter: both ROMs' totals are named through the one Transaction class.
    const QByteArray rptClass = mapClass410(model, "tEcrRptSharp410Transaction").toLatin1();
    return sharp::FinancialFields(rptClass.constData(), FinancialCodes());
}

GroupPrgFields DeptPrgMap(Model model, Rom rom)
{
    return {romClass410(model, "tEcrPrgSharp410Dept", rom), QStringLiteral("Dept Code"), QStringLiteral("Descriptor")};
}

GroupRptFields DeptRptMap(Model model, Rom rom)
{
    // The report calls its number field "Department", where the programming map above says "Dept
    // Code"; the two are not interchangeable.
    return {romClass410(model, "tEcrRptSharp410Department", rom), QStringLiteral("Department"),
            QStringLiteral("Amount")};
}

} // namespace sharp410

PLUPrgFields tEcrSharp410::GetPLUPrgFields() const
{
    return sharp410::PluPrgMap(sharp410::Model::M410, sharp410::Rom::RCC1A);
}
PLUPrgFields tEcrSharp410::GetPLU2APrgFields() const
{
    return sharp410::PluPrgMap(sharp410::Model::M410, sharp410::Rom::RCC2A);
}
PLUPrgFields tEcrSharp410::GetUPCPrgFields() const
{
    return sharp410::UpcPrgMap(sharp410::Model::M410);
}
PLURptFields tEcrSharp410::GetPLURptFields() const
{
    return sharp410::PluRptMap(sharp410::Model::M410, sharp410::Rom::RCC1A);
}
PLURptFields tEcrSharp410::GetPLURpt2AFields() const
{
    return sharp410::PluRptMap(sharp410::Model::M410, sharp410::Rom::RCC2A);
}
FnclRptFields tEcrSharp410::GetFnclRptFields() const
{
    return sharp410::FinancialMap(sharp410::Model::M410);
}
GroupPrgFields tEcrSharp410::GetGroupPrgFields() const
{
    return sharp410::DeptPrgMap(sharp410::Model::M410, sharp410::Rom::RCC1A);
}
GroupPrgFields tEcrSharp410::GetGroupPrg2AFields() const
{
    return sharp410::DeptPrgMap(sharp410::Model::M410, sharp410::Rom::RCC2A);
}
GroupRptFields tEcrSharp410::GetGroupRptFields() const
{
    return sharp410::DeptRptMap(sharp410::Model::M410, sharp410::Rom::RCC1A);
}
GroupRptFields tEcrSharp410::GetGroupRpt2AFields() const
{
    return sharp410::DeptRptMap(sharp410::Model::M410, sharp410::Rom::RCC2A);
}

// The 420's getters mirror the 410's one for one and differ just in passing M420, so a getter
// added to one class needs its twin here.
PLUPrgFields tEcrSharp420::GetPLUPrgFields() const
{
    return sharp410::PluPrgMap(sharp410::Model::M420, sharp410::Rom::RCC1A);
}
PLUPrgFields tEcrSharp420::GetPLU2APrgFields() const
{
    return sharp410::PluPrgMap(sharp410::Model::M420, sharp410::Rom::RCC2A);
}
PLUPrgFields tEcrSharp420::GetUPCPrgFields() const
{
    return sharp410::UpcPrgMap(sharp410::Model::M420);
}
PLURptFields tEcrSharp420::GetPLURptFields() const
{
    return sharp410::PluRptMap(sharp410::Model::M420, sharp410::Rom::RCC1A);
}
PLURptFields tEcrSharp420::GetPLURpt2AFields() const
{
    return sharp410::PluRptMap(sharp410::Model::M420, sharp410::Rom::RCC2A);
}
FnclRptFields tEcrSharp420::GetFnclRptFields() const
{
    return sharp410::FinancialMap(sharp410::Model::M420);
}
GroupPrgFields tEcrSharp420::GetGroupPrgFields() const
{
    return sharp410::DeptPrgMap(sharp410::Model::M420, sharp410::Rom::RCC1A);
}
GroupPrgFields tEcrSharp420::GetGroupPrg2AFields() const
{
    return sharp410::DeptPrgMap(sharp410::Model::M420, sharp410::Rom::RCC2A);
}
GroupRptFields tEcrSharp420::GetGroupRptFields() const
{
    return sharp410::DeptRptMap(sharp410::Model::M420, sharp410::Rom::RCC1A);
}
GroupRptFields tEcrSharp420::GetGroupRpt2AFields() const
{
    return sharp410::DeptRptMap(sharp410::Model::M420, sharp410::Rom::RCC2A);
}
