#include "models/common/fractional_quantity.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

namespace sharp {

namespace {

bool tableSaysFractional(const tEcr& ecr, tEcrPrg& srv, std::optional<bool> blankIsSet)
{
    db::Table& table = srv.OpenTable();
    if (table.isEmpty())
        return false;
    const db::Field field = table.field(QStringLiteral("Fractional Quantity"));
    if (field.isNull()) {
        if (blankIsSet.has_value())
            return *blankIsSet;
        const auto* sharpEcr = objectCast<tEcrSharp>(&ecr);
        return sharpEcr != nullptr && sharpEcr->BlankFractionalQuantityIsSet();
    }
    return field.asBool();
}

} // namespace

bool FractionalQuantity(const tEcr* ecr, std::optional<bool> blankIsSet)
{
    if (ecr == nullptr)
        return false;
    tEcrPrg* srv = tEcr::FindPrgByClass(ecr, tEcrSharp::ProgramClassOf(ecr, SharpProgram::Srv));
    if (srv == nullptr)
        return false;
    const bool fractional = tableSaysFractional(*ecr, *srv, blankIsSet);
    // Whole units by a table the register has never given: a register that counts thousandths
    // shows a thousand times its quantities. The poll says so wherever it is read.
    if (!fractional && ImportRequestNote(QString::fromLatin1(tEcrRptSharp::kSrvNote)) ==
                           QLatin1String(tEcrRptSharp::kSrvNotReceived))
        NotePollCaveat(QString::fromLatin1(kUnscaledQuantities));
    return fractional;
}

} // namespace sharp
