/*
 * Gives the shared grand-total and counter forms the 550's captions and columns. The constant
 * lists go to the base constructors, and the register function ties each form to the name the
 * counter programs' specs carry.
 */
#include "models/sharp550/counter_forms.h"

#include "editing/program_form.h"
#include "models/sharp550/counter_tables.h"

namespace {

// Each pair is a caption and a column of tEcrPrgSharp550CurrentZ, which must exist there. The
// order is not the record's, where "Cashier Z1" comes fifth.
constexpr sharp::CounterCaption kZCounters550[] = {
    {"General Z1", "General Z1"},
    {"Consolidated Z1", "Consol Z1"},
    {"Cashier Z1", "Cashier Z1"},
    {"Hourly Z1", "Hourly Z1"},
    {"PLU Z1", "PLU Z1"},
    {"General Z2", "General Z2"},
    {"Consolidated Z2", "Consol Z2"},
    {"Daily Net Z2", "Daily Net Z2"},
};

} // namespace

TfrmEcrPrgSharp550GT::TfrmEcrPrgSharp550GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                           ui::TableModel* Source)
    : TfrmEcrPrgSharp750GT(AOwner, Prg, Table, Source, Totals550(), false)
{
    setWindowTitle(QStringLiteral("Grand Totals"));
}

std::span<const TfrmEcrPrgSharp750GT::Total> TfrmEcrPrgSharp550GT::Totals550()
{
    // Static storage keeps the returned span valid, and Totals550 needs no object because it runs
    // before the base is constructed.
    static constexpr Total kTotals[] = {
        {"GT 1", "GT 1"}, {"GT 2", "GT 2"}, {"GT 3", "GT 3"}, {"Train GT", "Train GT"}};
    return kTotals;
}

TfrmEcrPrgSharp550ZCnt::TfrmEcrPrgSharp550ZCnt(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source)
    : TFrmEcrPrgSharpZCounts(AOwner, Prg, Table, Source, tEcrPrgSharp550CurrentZ().RecordFields(),
                             kZCounters550)
{
    setWindowTitle(QStringLiteral("Z Counter"));
}

void registerSharp550CounterForms()
{
    registerMaintenanceForm<TfrmEcrPrgSharp550GT>(QStringLiteral("TfrmEcrPrgSharp550GT"));
    registerMaintenanceForm<TfrmEcrPrgSharp550ZCnt>(QStringLiteral("TfrmEcrPrgSharp550ZCnt"));
}
