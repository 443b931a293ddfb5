/*
 * Points the programs of the 3301's PLU file at the right class and table for the machine's ROM.
 * Every choice goes back to one test of the owning machine's class, so the append and changes-only
 * programs cannot disagree about which table they share or which record form it has.
 */
#include "models/sharp3301/plu_table.h"

#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3301PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp3301PLU2E)
KV_DEFINE_OBJECT(tEcrPrgSharp3301PluAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp3301PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp3301PLUSale)
KV_DEFINE_OBJECT(tEcrPrgSharp3301LnkPLUTbl2E)

namespace sharp3301 {

// A null machine counts as not RBE2E, so callers without an owner get the plain PLU names.
bool IsRbe2e(const tEcr* ecr)
{
    return ecr != nullptr && ecr->InheritsFrom(tEcrSharp3301_2E::StaticClass());
}

const char* PluClassOf(const tEcr* ecr)
{
    return IsRbe2e(ecr) ? "tEcrPrgSharp3301PLU2E" : "tEcrPrgSharp3301PLU";
}

tEcrPrgSharp3300PLU::Programs PluProgramsOf(const tEcr* ecr)
{
    return {PluClassOf(ecr), "tEcrPrgSharp3301PluAppend", "tEcrPrgSharp3301PluCO", "tEcrPrgSharp3301PLUSale"};
}

namespace plu3301 {

// Gives the table's name, where PluClassOf gives the program's class; off a RBE2E the two strings
// differ in the case of their last letters, so one cannot stand in for the other.
QString pluFileOf(const tEcr* ecr)
{
    return IsRbe2e(ecr) ? QStringLiteral("tEcrPrgSharp3301PLU2E") : QStringLiteral("tEcrPrgSharp3301Plu");
}

} // namespace plu3301

} // namespace sharp3301

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp3301PLU::PluPrograms() const
{
    return sharp3301::PluProgramsOf(Owner());
}

// --- PLU2E ---------------------------------------------------------------------------------------------

bool tEcrPrgSharp3301PLU2E::TwoNameRecord() const
{
    return true;
}

// --- Append and changes only -------------------------------------------------------------------------

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp3301PluAppend::PluPrograms() const
{
    return sharp3301::PluProgramsOf(Owner());
}

// Without this the rows would go to a table named after the append class, apart from the PLU
// table.
QString tEcrPrgSharp3301PluAppend::GetTableName() const
{
    return sharp3301::plu3301::pluFileOf(Owner());
}

bool tEcrPrgSharp3301PluAppend::TwoNameRecord() const
{
    return sharp3301::IsRbe2e(Owner());
}

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp3301PluCO::PluPrograms() const
{
    return sharp3301::PluProgramsOf(Owner());
}

QString tEcrPrgSharp3301PluCO::GetTableName() const
{
    return sharp3301::plu3301::pluFileOf(Owner());
}

bool tEcrPrgSharp3301PluCO::TwoNameRecord() const
{
    return sharp3301::IsRbe2e(Owner());
}

// --- Sale lists and link PLUs --------------------------------------------------------------------------

const sharp::ProgramSpec& tEcrPrgSharp3301PLUSale::Spec() const
{
    // Static because Spec returns a reference, which must outlive the call.
    static constexpr sharp::ProgramSpec kSpec{.code = 0, .name = "PLU Sale", .caps = 12,
                                                 .form = sharp::kGridForm, .detail = "TfrmEcrPrgSharp3301PLUSale"};
    return kSpec;
}

qint32 tEcrPrgSharp3301LnkPLUTbl2E::GetMaxRecsInBlk() const
{
    return 6;
}
