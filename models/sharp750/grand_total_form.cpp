/*
 * Builds the grand-total form from a list of captions and table fields, with one bounded
 * two-decimal number field per total. The public constructor delegates to the protected one with
 * the first three totals, editable; a derived form can pass another list and ask for read-only
 * fields. Accepting the row outside edit state succeeds without reaching the inherited code.
 */
#include "models/sharp750/grand_total_form.h"

#include "platform/base/decimal.h"
#include "platform/ui/table_model.h"

#include <algorithm>
#include <iterator>

namespace {

// Thirteen digits of cents a total.
const base::Decimal kGrandTotalHigh(9999999999999, 2);
// The second argument is the number of decimal places, so the limits are plus and minus
// 99,999,999,999.99.
const base::Decimal kGrandTotalLow(-9999999999999, 2);

} // namespace

TfrmEcrPrgSharp750GT::TfrmEcrPrgSharp750GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TfrmEcrPrgSharp750GT(AOwner, Prg, Table, Source, GrandTotals(3), false)
{
}

// The count is clamped to the table: 3 gives the first three totals, 9 gives all four and -1 gives
// none. The table is static, so the returned span stays valid after the call.
std::span<const TfrmEcrPrgSharp750GT::Total> TfrmEcrPrgSharp750GT::GrandTotals(int count)
{
    static constexpr Total kTotals[] = {{"GT 1", "GT 1"}, {"GT 2", "GT 2"}, {"GT 3 (-)", "GT 3"}, {"Training GT", "GT 4"}};
    return std::span(kTotals).first(std::size_t(std::clamp(count, 0, int(std::size(kTotals)))));
}

TfrmEcrPrgSharp750GT::TfrmEcrPrgSharp750GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                           std::span<const Total> totals, bool readOnly)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Grand Total"));
    const ui::TableModel& model = *dtsToUse();
    std::vector<ui::FieldDescriptor> fields;
    for (const Total& total : totals) {
        ui::FieldDescriptor field =
            ui::numberField(QString::fromLatin1(total.caption), model.column(QString::fromLatin1(total.field)),
                            kGrandTotalLow, kGrandTotalHigh, 2);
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
