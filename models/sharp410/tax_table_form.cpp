/*
 * Sets up the shared tax editor for the "Pitch" columns and registers it, together with a listing
 * borrowed from the 450.
 */
#include "models/sharp410/tax_table_form.h"

#include "editing/grid_listing.h"
#include "editing/program_form.h"
#include "models/sharp750/table_listings.h"

TfrmEcrPrgSharp410TaxTable::TfrmEcrPrgSharp410TaxTable(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TfrmEcrPrgSharp600TaxTable(AOwner, Prg, Table, Source, &sharp::tax::PitchName, false, true)
{
}

void registerSharp410TaxTableForms()
{
    registerMaintenanceForm<TfrmEcrPrgSharp410TaxTable>(QStringLiteral("TfrmEcrPrgSharp410TaxTable"));
    // Comes before the lookup, so that it can find listings registered here; if the 450's is
    // absent, the 410's name stays unregistered.
    registerSharp750Listings();
    if (const GridListingFactory* listing = findGridListing(QStringLiteral("TFrmEcrPrgSharp450TaxTableQr")))
        registerGridListing(QStringLiteral("TFrmEcrPrgSharp410TaxTableQr"), *listing);
}
