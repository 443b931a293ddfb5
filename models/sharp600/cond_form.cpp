/*
 * Puts one condiment table on a maintenance form and on a block listing; both can be found by
 * class name once registerSharp600CondForms has run. The form leaves its work to the base class,
 * giving it the extra Repeat field and the number of PLUs.
 */
#include "models/sharp600/cond_form.h"

#include "models/common/block_listing.h"
#include "models/sharp600/cond_table.h"

namespace condform600 {
namespace {

// The table's number, next table and repeat count at the left; under "PLU #" the fifteen PLUs
// in five columns of three, each after its number.
sharp::BlockListing condListing()
{
    sharp::BlockListing listing{QStringLiteral("Condiment Table"),
                                {{0, 0, QStringLiteral("Condiment Table Number"), 110, QStringLiteral("Cond Tbl Num"), 30},
                                 {1, 0, QStringLiteral("Next Table Number"), 110, QStringLiteral("Next Tbl Num"), 30},
                                 {2, 0, QStringLiteral("Repeat"), 110, QStringLiteral("Repeat"), 30},
                                 {0, 160, QStringLiteral("PLU #"), 40, {}}}};
    // The cells fill each column downwards before the next begins: n = 5 lands on row 1 + 4 % 3 =
    // 2 at 160 + 110 * (4 / 3) = 270. The division must stay an integer one, or the columns would
    // slant.
    for (int n = 1; n <= tEcrPrgSharp600CondTbl::kPlus; ++n)
        listing.cells.push_back({1 + (n - 1) % 3, 160.0 + 110.0 * ((n - 1) / 3), QString::number(n), 16,
                                 tEcrPrgSharp600CondTbl::PluField(n), 90});
    return listing;
}

} // namespace
} // namespace condform600

TFrmEcrPrgSharp600CondTbl::TFrmEcrPrgSharp600CondTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgSharp750CondTbl(AOwner, Prg, Table, Source, {{QStringLiteral("Repeat"), QStringLiteral("Repeat")}},
                                tEcrPrgSharp600CondTbl::kPlus)
{
}

void registerSharp600CondForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp600CondTbl>(QStringLiteral("TFrmEcrPrgSharp600CondTbl"));
    // Kept for the life of the program, so the factory made from it can be used after this
    // function returns.
    static const sharp::BlockListing kListing = condform600::condListing();
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp600CondTblQr"), sharp::factoryOf(kListing));
}
