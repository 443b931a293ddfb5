/*
 * Fits two shared read-only forms, grand totals and Z counters, to the 600 by giving each its list
 * of fields and captions. The constructors only pass these lists on, and one function registers
 * both forms by name.
 */
#include "models/sharp600/record_forms.h"

#include "editing/program_form.h"
#include "models/sharp600/grand_totals.h"

namespace {

// Field name first, then the caption shown; "Server Z1/Z2" is a single counter, so it appears once
// as "Server".
constexpr sharp::CounterCaption kZCounts600[] = {
    {"Transaction Z1", "Transaction Z1"}, {"Cons Trans Z1", "Cons Trans Z1"},   {"Server Z1/Z2", "Server"},
    {"Hourly Z1", "Hourly"},              {"PLU Z1/Z2", "PLU"},                 {"GLU Z1", "GLU"},
    {"Transaction Z2", "Transaction Z2"}, {"Cons Trans Z2", "Cons Trans Z2"},   {"Daily Net Z2", "Daily"},
    {"Department Z1", "Department Z1"},   {"Department Z2", "Department Z2"},
};

} // namespace

TfrmEcrPrgSharp600GT::TfrmEcrPrgSharp600GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TfrmEcrPrgSharp750GT(AOwner, Prg, Table, Source,
                           std::initializer_list<Total>{{"GT 1", "GT 1"},
                                                        {"GT 2", "GT 2"},
                                                        {"GT 3 (-)", "GT 3"},
                                                        {"Training GT", "Training GT"},
                                                        {"Balance GT", "Balance GT"}},
                           true)
{
}

// The temporary program object serves only to supply its record fields, and is gone once the base
// constructor returns.
TFrmEcrPrgSharp600ZCounts::TFrmEcrPrgSharp600ZCounts(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgSharpZCounts(AOwner, Prg, Table, Source, tEcrPrgSharp600ZCounts().RecordFields(), kZCounts600)
{
}

void registerSharp600RecordForms()
{
    // Each text must equal the form name its program gives.
    registerMaintenanceForm<TfrmEcrPrgSharp600GT>(QStringLiteral("TfrmEcrPrgSharp600GT"));
    registerMaintenanceForm<TFrmEcrPrgSharp600ZCounts>(QStringLiteral("TFrmEcrPrgSharp600ZCounts"));
}
