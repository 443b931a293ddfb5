#include "models/common/fractional_quantity.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

namespace sharp {

namespace {

const QString kFlag = QStringLiteral("Fractional Quantity");

// A blank flag, and a table with no row yet (whose flag reads blank), count as the codec says.
bool tableSaysFractional(tEcrPrg& srv, bool blankIsSet)
{
    db::Table& table = srv.OpenTable();
    if (table.isEmpty())
        return blankIsSet;
    const db::Field field = table.field(kFlag);
    return field.isNull() ? blankIsSet : field.asBool();
}

} // namespace

bool FractionalQuantity(const tEcr* ecr, std::optional<bool> blankIsSet)
{
    if (ecr == nullptr)
        return false;
    const auto* sharpEcr = objectCast<tEcrSharp>(ecr);
    const bool blank = blankIsSet.value_or(sharpEcr != nullptr && sharpEcr->BlankFractionalQuantityIsSet());
    tEcrPrg* srv = tEcr::FindPrgByClass(ecr, tEcrSharp::ProgramClassOf(ecr, SharpProgram::Srv));
    if (srv == nullptr) {
        NotePollCaveat(QString::fromLatin1(kUnscaledQuantities));
        return false;
    }
    if (tEcrSharp::SrvKnown(*srv))
        return tableSaysFractional(*srv, blank);
    // The machine's table keeps the user's unsent settings: the register's, read this session
    // (or, for a kept poll imported later, noted with it), decode what the register sent.
    if (sharpEcr != nullptr && sharpEcr->RegisterSrv().has_value()) {
        const QVariant flag = sharpEcr->RegisterSrvValue(kFlag);
        return flag.isNull() ? blank : flag.toBool();
    }
    if (const std::optional<QString> noted = ImportRequestNote(QString::fromLatin1(tEcrRptSharp::kRegisterFractionalNote)))
        return noted->isEmpty() ? blank : *noted == QLatin1String("True");
    // A table the register never gave (or that holds changes of the user's): its flag is a guess,
    // and the poll says so wherever it is read.
    const bool fractional = tableSaysFractional(*srv, blank);
    NotePollCaveat(QString::fromLatin1(fractional ? kGuessedThousandths : kUnscaledQuantities));
    return fractional;
}

} // namespace sharp
