/*
 * Defines the 450's own function key dialogs and registers them under their class names. The three
 * constructors differ only in the slices and the title they hand to the common base, which does
 * the rest. The slices describe how a key's record divides into fields.
 */
#include "models/sharp450/func_key_dialogs.h"

#include "editing/program_form.h"

TFrmEcrPrgSharp450FunctionKeyPercent::TFrmEcrPrgSharp450FunctionKeyPercent(QWidget* AOwner, tEcrPrg* Prg,
                                                                           db::Table& Table,
                                                                           ui::TableModel* Source)
    : TFrmEcrPrgSharp450FunctionKeyDialog(AOwner, Prg, Table, Source, sharp::HaloPercentSlices(),
                                          QStringLiteral("Percent Key"))
{
}

// Passes true to include the HALO; the variant below passes false and is otherwise built alike,
// title included.
TfrmEcrPrgSharp450FunctionKeyTender::TfrmEcrPrgSharp450FunctionKeyTender(QWidget* AOwner, tEcrPrg* Prg,
                                                                         db::Table& Table,
                                                                         ui::TableModel* Source)
    : TFrmEcrPrgSharp450FunctionKeyDialog(AOwner, Prg, Table, Source, sharp::StatusTenderSlices(true),
                                          QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp450FunctionKeyTenderNoHalo::TfrmEcrPrgSharp450FunctionKeyTenderNoHalo(QWidget* AOwner,
                                                                                     tEcrPrg* Prg,
                                                                                     db::Table& Table,
                                                                                     ui::TableModel* Source)
    : TFrmEcrPrgSharp450FunctionKeyDialog(AOwner, Prg, Table, Source, sharp::StatusTenderSlices(false),
                                          QStringLiteral("Cash"))
{
}

void registerSharp450FunctionKeyDialogs()
{
    // The key table names its dialogs by these strings, so each must match there letter for
    // letter, including the mix of "TFrm" and "Tfrm".
    registerMaintenanceForm<TFrmEcrPrgSharp450FunctionKeyPercent>(
        QStringLiteral("TFrmEcrPrgSharp450FunctionKeyPercent"));
    registerMaintenanceForm<TfrmEcrPrgSharp450FunctionKeyTender>(
        QStringLiteral("TfrmEcrPrgSharp450FunctionKeyTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp450FunctionKeyTenderNoHalo>(
        QStringLiteral("TfrmEcrPrgSharp450FunctionKeyTenderNoHalo"));
    // Adds the dialogs shared with other models, which the 450's key table also names: discount,
    // conversion, RA/PO, CID and check cashing.
    sharp::registerOptionsKeyDialogs();
}
