/*
 * Decides whether quantities count in thousandths, for report decoders and for table codecs. Both
 * answer false without a model or its system parameters, and both read a null flag through
 * flagMeans. They part where the settings are unknown: the report rule notes a caveat and answers
 * false, the table rule throws.
 */
#include "models/common/fractional_quantity.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr_fnct.h"
#include "core/model/tecr_prg.h"

namespace sharp {

namespace {

// The caller's own rule wins, even when it is false; without one, a model that is not a tEcrSharp
// takes a blank flag as not set.
bool blankMeans(const tEcr* ecr, std::optional<bool> blankIsSet)
{
    const auto* sharpEcr = objectCast<tEcrSharp>(ecr);
    return blankIsSet.value_or(sharpEcr != nullptr && sharpEcr->BlankFractionalQuantityIsSet());
}

bool flagMeans(const QVariant& flag, bool blank)
{
    // Null is tested first because toBool would turn it into false and lose the blank case.
    return flag.isNull() ? blank : flag.toBool();
}

} // namespace

bool FractionalQuantity(const tEcr* ecr, std::optional<bool> blankIsSet)
{
    if (ecr == nullptr || tEcrSharp::SrvOf(ecr) == nullptr)
        return false;
    const bool blank = blankMeans(ecr, blankIsSet);
    // The note goes before the settings known now. An empty note stands for a blank flag, and text
    // other than exactly "True" means not set.
    if (const std::optional<QString> noted = ImportRequestNote(QString::fromLatin1(tEcrRptSharp::kRegisterFractionalNote)))
        return noted->isEmpty() ? blank : *noted == QLatin1String("True");
    if (const std::optional<RegisterSettings> known = RegisterSettings::Known(ecr))
        return flagMeans(known->fractionalQuantity, blank);
    NotePollCaveat(QString::fromLatin1(kUnscaledQuantities));
    return false;
}

bool TableFractionalQuantity(const tEcr* ecr, std::optional<bool> blankIsSet)
{
    const tEcrPrg* srv = ecr != nullptr ? tEcrSharp::SrvOf(ecr) : nullptr;
    if (srv == nullptr)
        return false;
    if (const std::optional<RegisterSettings> known = RegisterSettings::Known(ecr))
        return flagMeans(known->fractionalQuantity, blankMeans(ecr, blankIsSet));
    throw EFieldLayout(
        QStringLiteral("The stock follows \"Fractional Quantity\" of %1, which the register has not "
                       "given: save %1 first.")
            .arg(srv->PrgName()));
}

} // namespace sharp
