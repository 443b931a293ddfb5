#pragma once

#include "core/model/polls/export_traits.h"

// What the poll export layouts write of a family's PLU report, by the fields its record names.
// A family states it for its PLU report classes when it registers them.
namespace sharp {

// The PLU records that name "PLU NUM" (the 750's, and the 550's, 600's, 700's, 770's, 3300's
// and 3301's): DenView writes "PLU NUM" and "Quantity".
inline pollexport::LayoutTraits
PluNumExport(QStringList reportNames, pollexport::FoodTrakLines foodTrak = pollexport::FoodTrakLines::Plain)
{
    return {std::move(reportNames), {QStringLiteral("PLU NUM"), QStringLiteral("Quantity")}, foodTrak};
}

// The PLU records that name "PLU" (the 450's and 410's): DenView writes "PLU" and "Quantity".
inline pollexport::LayoutTraits PluCodeExport(QStringList reportNames)
{
    return {std::move(reportNames), {QStringLiteral("PLU"), QStringLiteral("Quantity")}, {}};
}

} // namespace sharp
