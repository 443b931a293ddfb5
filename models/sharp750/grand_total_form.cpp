#include "models/sharp750/grand_total_form.h"

#include "platform/base/decimal.h"
#include "platform/ui/table_model.h"

namespace {

// Thirteen digits of cents a total.
const base::Decimal kGrandTotalHigh(9999999999999, 2);
const base::Decimal kGrandTotalLow(-9999999999999, 2);

} // namespace

TfrmEcrPrgSharp750GT::TfrmEcrPrgSharp750GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Grand Total"));
    const ui::TableModel& model = *dtsToUse();
    setFields({
        ui::numberField(QStringLiteral("GT 1"), model.column(QStringLiteral("GT 1")), kGrandTotalLow, kGrandTotalHigh, 2),
        ui::numberField(QStringLiteral("GT 2"), model.column(QStringLiteral("GT 2")), kGrandTotalLow, kGrandTotalHigh, 2),
        ui::numberField(QStringLiteral("GT 3 (-)"), model.column(QStringLiteral("GT 3")), kGrandTotalLow, kGrandTotalHigh,
                        2),
    });
}

TfrmEcrPrgSharp750GT::~TfrmEcrPrgSharp750GT() = default;

bool TfrmEcrPrgSharp750GT::AcceptRow()
{
    if (!dtsToUse()->isEditing())
        return true;
    return TFrmEcrPrgMntCtrl::AcceptRow();
}

void registerSharp750GrandTotalForm()
{
    registerMaintenanceForm<TfrmEcrPrgSharp750GT>(QStringLiteral("TfrmEcrPrgSharp750GT"));
}
