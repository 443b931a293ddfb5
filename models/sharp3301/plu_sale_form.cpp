/*
 * Builds the 3301's PLU sale list on the 750's form, with the PLU program class picked from the
 * machine that owns the program. The public constructor picks the class and delegates to the
 * protected one, which fixes the remaining 750 form options; registration makes the form available
 * by name.
 */
#include "models/sharp3301/plu_sale_form.h"

#include "core/model/tecr_prg.h"
#include "models/sharp3301/plu_table.h"

TfrmEcrPrgSharp3301PLUSale::TfrmEcrPrgSharp3301PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TfrmEcrPrgSharp3301PLUSale(AOwner, Prg, Table, Source,
                                 sharp3301::PluClassOf(Prg != nullptr ? Prg->Owner() : nullptr))
{
}

TfrmEcrPrgSharp3301PLUSale::TfrmEcrPrgSharp3301PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source, const char* pluClass,
                                                       const SaleRules& rules)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, pluClass, false, sharp::kSaleItemLines,
                                SaleSearch::NumberAndName, rules)
{
}

void registerSharp3301PluSaleForm()
{
    registerMaintenanceForm<TfrmEcrPrgSharp3301PLUSale>(QStringLiteral("TfrmEcrPrgSharp3301PLUSale"));
}
