/*
 * Sets up the 750's direct key form for the 3300 and registers it; the base class is driven by the
 * Spec built here.
 */
#include "models/sharp3300/direct_key_form.h"

#include "models/sharp3300/direct_key_table.h"

// Limits and key types come from the table class, so form and record coding share one set of
// values. "Key Num" and "Screen" must stay equal to the column names in that class's layout.
TFrmEcrPrgSharp3300DirectKey::TFrmEcrPrgSharp3300DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TFrmEcrPrgSharp750DirectKey(AOwner, Prg, Table, Source,
                                  Spec{.layout = tEcrPrgSharp3300DirectKey().RecordFields(),
                                       .keyPosField = QStringLiteral("Key Num"),
                                       .screenField = QStringLiteral("Screen"),
                                       .types = tEcrPrgSharp3300DirectKey::KeyTypeItems(),
                                       .levels = tEcrPrgSharp3300DirectKey::kLevels,
                                       .lowestDepartment = 0,
                                       .highestDepartment = tEcrPrgSharp3300DirectKey::kHighestDepartment,
                                       .highestPlu = tEcrPrgSharp3300DirectKey::kHighestPlu,
                                       .unusedHint = QStringLiteral("You can not edit this key.")})
{
}

void registerSharp3300DirectKeyForm()
{
    // The direct key program's spec names its detail form by this same string.
    registerMaintenanceForm<TFrmEcrPrgSharp3300DirectKey>(QStringLiteral("TFrmEcrPrgSharp3300DirectKey"));
}
