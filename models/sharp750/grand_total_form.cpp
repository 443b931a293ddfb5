#include "models/sharp750/grand_total_form.h"

#include "platform/base/decimal.h"
#include "platform/ui/table_model.h"

#include <iterator>

namespace {

// Thirteen digits of cents a total.
const base::Decimal kGrandTotalHigh(9999999999999, 2);
const base::Decimal kGrandTotalLow(-9999999999999, 2);

} // namespace

TfrmEcrPrgSharp750GT::TfrmEcrPrgSharp750GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TfrmEcrPrgSharp750GT(AOwner, Prg, Table, Source, 3, false)
{
}

TfrmEcrPrgSharp750GT::TfrmEcrPrgSharp750GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                           int totals, bool readOnly)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Grand Total"));
    static const char* const kCaptions[] = {"GT 1", "GT 2", "GT 3 (-)", "Training GT"};
    const ui::TableModel& model = *dtsToUse();
    std::vector<ui::FieldDescriptor> fields;
    for (int n = 1; n <= totals && n <= int(std::size(kCaptions)); ++n) {
        ui::FieldDescriptor field = ui::numberField(QString::fromLatin1(kCaptions[n - 1]),
                                                    model.column(QStringLiteral("GT %1").arg(n)), kGrandTotalLow,
                                                    kGrandTotalHigh, 2);
        field.readOnly = readOnly;
        fields.push_back(field);
    }
    setFields(std::move(fields));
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
