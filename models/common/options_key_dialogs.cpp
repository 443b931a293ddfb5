/*
 * Builds the edit dialogs for the function keys whose settings sit as fixed-width digits in a
 * row's "Options" text. Each dialog states a list of slices, tying a control to a start, a width
 * and a scale factor, and passes it with a caption to the shared dialog class. That class hands
 * the slices to FuncKeyDialog, then names "Options" as the record to keep. One function registers
 * all five dialogs by name.
 */
#include "models/common/options_key_dialogs.h"

#include "editing/program_form.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <utility>

using namespace editing;

namespace {

const QString kFk450Options = QStringLiteral("Options");

// A scaled amount in an edit box, rounded half-even to its field's steps.
OptionSlice fk450Scaled(const QString& control, const QString& caption, int pos, int width, int factor)
{
    // Half-even rounding works on steps, not on the typed value: at factor 1000, 1.2345 is 1234.5
    // steps and becomes 1234, while 1.2355 is 1235.5 steps and becomes 1236.
    return roundedHalfEven(numberSlice(control, caption, pos, width, factor));
}

// Characters 0 to 5 hold the amount in thousandths (at most 999.999), 6 and 7 the HALO, and 8 the
// flags. The slices must not overlap, since they all write onto one record.
std::vector<OptionSlice> fk450Discount()
{
    std::vector<OptionSlice> slices{
        fk450Scaled(QStringLiteral("edtAmount"), QStringLiteral("Amount"), 0, 6, 1000),
        integerSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO"), 6, 2)};
    // The flag slices come in a temporary vector that lives until the loop ends, so moving each
    // one out is fine.
    for (OptionSlice& flag : sharp::RateKeyFlagSlices(8, QStringLiteral("Subtotal -"), QStringLiteral("Item -")))
        slices.push_back(std::move(flag));
    return slices;
}

// The characters of the table's "Options": the record a dialog edits.
int fk450RecordChars(const db::Table& Table)
{
    // The width comes from the table and not from a constant, which lets the same dialogs edit
    // records of 14 and of 16 characters. A table without the field gives 0.
    const db::FieldDef* field = Table.def().field(kFk450Options);
    return field == nullptr ? 0 : field->size;
}

} // namespace

TFrmEcrPrgSharp450FunctionKeyDialog::TFrmEcrPrgSharp450FunctionKeyDialog(
    QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
    std::vector<sharp::OptionSlice> slices, const QString& caption)
    : FuncKeyDialog(AOwner, Prg, Table, Source, std::move(slices), caption)
{
    // This runs after the FuncKeyDialog constructor has taken the slices; the derived dialogs add
    // nothing of their own afterwards.
    KeepRecordIn({{kFk450Options, fk450RecordChars(Table)}});
}

TFrmEcrPrgSharp450FunctionKeyDiscount::TFrmEcrPrgSharp450FunctionKeyDiscount(QWidget* AOwner, tEcrPrg* Prg,
                                                                             db::Table& Table,
                                                                             ui::TableModel* Source)
    : TFrmEcrPrgSharp450FunctionKeyDialog(AOwner, Prg, Table, Source, fk450Discount(),
                                          QStringLiteral("Percent Key"))
{
}

// Eight digits at factor 10000 leave four decimals: a rate of 1.5 is 15000 steps, and the largest
// is 9999.9999.
TfrmEcrPrgSharp450FunctionKeyConversion::TfrmEcrPrgSharp450FunctionKeyConversion(QWidget* AOwner,
                                                                                 tEcrPrg* Prg,
                                                                                 db::Table& Table,
                                                                                 ui::TableModel* Source)
    : TFrmEcrPrgSharp450FunctionKeyDialog(
          AOwner, Prg, Table, Source,
          {fk450Scaled(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 8, 10000)},
          QStringLiteral("frmEcrPrgSharp450FunctionKeyConversion"))
{
}

// Factor 1 keeps whole numbers up to 99; a typed 2.5 rounds half-even to 2.
TfrmEcrPrgSharp450FunctionKeyRaPo::TfrmEcrPrgSharp450FunctionKeyRaPo(QWidget* AOwner, tEcrPrg* Prg,
                                                                     db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp450FunctionKeyDialog(
          AOwner, Prg, Table, Source,
          {fk450Scaled(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 2, 1)},
          QStringLiteral("frmEcrPrgSharp450FunctionKeyRaPo"))
{
}

// Ten digits at factor 100 reach 99999999.99.
TfrmEcrPrgSharp450FunctionKeyCID::TfrmEcrPrgSharp450FunctionKeyCID(QWidget* AOwner, tEcrPrg* Prg,
                                                                   db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp450FunctionKeyDialog(
          AOwner, Prg, Table, Source,
          {fk450Scaled(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 10, 100)},
          QStringLiteral("frmEcrPrgSharp450FunctionKeyCID"))
{
}

// Two digits narrower than the CID key's field at the same scale, so the limit is 999999.99.
TfrmEcrPrgSharp450FunctionKeyCaChk::TfrmEcrPrgSharp450FunctionKeyCaChk(QWidget* AOwner, tEcrPrg* Prg,
                                                                       db::Table& Table,
                                                                       ui::TableModel* Source)
    : TFrmEcrPrgSharp450FunctionKeyDialog(
          AOwner, Prg, Table, Source,
          {fk450Scaled(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 8, 100)},
          QStringLiteral("frmEcrPrgSharp450FunctionKeyCaChk"))
{
}

// The names are spelled out as text, so renaming a class does not change them. Mind the case: the
// first begins with "TFrm", the other four with "Tfrm".
void sharp::registerOptionsKeyDialogs()
{
    registerMaintenanceForm<TFrmEcrPrgSharp450FunctionKeyDiscount>(
        QStringLiteral("TFrmEcrPrgSharp450FunctionKeyDiscount"));
    registerMaintenanceForm<TfrmEcrPrgSharp450FunctionKeyConversion>(
        QStringLiteral("TfrmEcrPrgSharp450FunctionKeyConversion"));
    registerMaintenanceForm<TfrmEcrPrgSharp450FunctionKeyRaPo>(
        QStringLiteral("TfrmEcrPrgSharp450FunctionKeyRaPo"));
    registerMaintenanceForm<TfrmEcrPrgSharp450FunctionKeyCID>(
        QStringLiteral("TfrmEcrPrgSharp450FunctionKeyCID"));
    registerMaintenanceForm<TfrmEcrPrgSharp450FunctionKeyCaChk>(
        QStringLiteral("TfrmEcrPrgSharp450FunctionKeyCaChk"));
}
