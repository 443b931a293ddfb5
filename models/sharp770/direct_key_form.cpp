/*
 * Sets up the 750's direct key form for the 770 by handing it the 770 table's fields, key types
 * and limits, and registers table class and form together. The editing itself is all in the base
 * form.
 */
#include "models/sharp770/direct_key_form.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"
#include "models/sharp770/direct_key_table.h"

// A table object is made just to supply its record fields and is gone once the base constructor
// has returned. The limits come from the table class, so form and record coding share one set of
// numbers.
TFrmEcrPrgSharp770DirectKey::TFrmEcrPrgSharp770DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgSharp750DirectKey(AOwner, Prg, Table, Source,
                                  Spec{.layout = tEcrPrgSharp770DirectKey().RecordFields(),
                                       .keyPosField = QStringLiteral("Key Pos"),
                                       .types = tEcrPrgSharp770DirectKey::KeyTypeItems(),
                                       .levels = tEcrPrgSharp770DirectKey::kLevels,
                                       .lowestDepartment = tEcrPrgSharp770DirectKey::kLowestDepartment,
                                       .highestDepartment = tEcrPrgSharp770DirectKey::kHighestDepartment,
                                       .highestPlu = tEcrPrgSharp770DirectKey::kHighestPlu,
                                       .unusedHint = QStringLiteral("You can not edit this key.")})
{
}

void registerSharp770DirectKey()
{
    registerEcrPrgClass<tEcrPrgSharp770DirectKey>();
    // The name must match the detail form named in the table's Spec.
    registerMaintenanceForm<TFrmEcrPrgSharp770DirectKey>(QStringLiteral("TFrmEcrPrgSharp770DirectKey"));
}
