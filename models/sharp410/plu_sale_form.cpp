/*
 * Fits the 3301's sale-list form to the 410 and 420 by choosing the PLU table and the rules it
 * works with. The public constructor fixes the RCC1A, while the 2A class passes the RCC2A through
 * the protected one, where both paths meet. Registration then offers both forms by class name.
 */
#include "models/sharp410/plu_sale_form.h"

#include "core/model/tecr_prg.h"
#include "models/common/sale_pricing.h"
#include "models/sharp410/plu_tables.h"

namespace {

// The highest price six digits of cents hold.
const base::Decimal kHighestSalePrice410(999999, 2);

TfrmEcrPrgSharp750PLUSale::SaleRules saleRules410()
{
    return {.code = QStringLiteral("PLU Code"), .name = QStringLiteral("Descriptor"), .highestPrice = kHighestSalePrice410,
            .checksPeriod = true};
}

} // namespace

TfrmEcrPrgSharp410PLUSale::TfrmEcrPrgSharp410PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TfrmEcrPrgSharp410PLUSale(AOwner, Prg, Table, Source, sharp410::Rom::RCC1A)
{
}

// Prg may be null: PluProgramsOf then gets a null owner and answers with the 410's table for the
// ROM.
TfrmEcrPrgSharp410PLUSale::TfrmEcrPrgSharp410PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source, sharp410::Rom rom)
    : TfrmEcrPrgSharp3301PLUSale(AOwner, Prg, Table, Source,
                                 sharp410::PluProgramsOf(Prg != nullptr ? Prg->Owner() : nullptr, rom).plu,
                                 saleRules410())
{
}

TfrmEcrPrgSharp410PLUSale2A::TfrmEcrPrgSharp410PLUSale2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TfrmEcrPrgSharp410PLUSale(AOwner, Prg, Table, Source, sharp410::Rom::RCC2A)
{
}

void registerSharp410PluSaleForms()
{
    // The sale programs name these same strings as .detail in their Spec(), so a change here needs
    // one there.
    registerMaintenanceForm<TfrmEcrPrgSharp410PLUSale>(QStringLiteral("TfrmEcrPrgSharp410PLUSale"));
    registerMaintenanceForm<TfrmEcrPrgSharp410PLUSale2A>(QStringLiteral("TfrmEcrPrgSharp410PLUSale2A"));
}
