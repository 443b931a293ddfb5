#include "models/common/fractional_quantity.h"

#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

namespace sharp {

bool FractionalQuantity(const tEcr* ecr, std::optional<bool> blankIsSet)
{
    if (ecr == nullptr)
        return false;
    tEcrPrg* srv = tEcr::FindPrgByClass(ecr, tEcrSharp::ProgramClassOf(ecr, SharpProgram::Srv));
    if (srv == nullptr)
        return false;
    db::Table& table = srv->OpenTable();
    if (table.isEmpty())
        return false;
    const db::Field field = table.field(QStringLiteral("Fractional Quantity"));
    if (field.isNull()) {
        if (blankIsSet.has_value())
            return *blankIsSet;
        const auto* sharpEcr = objectCast<tEcrSharp>(ecr);
        return sharpEcr != nullptr && sharpEcr->BlankFractionalQuantityIsSet();
    }
    return field.asBool();
}

} // namespace sharp
