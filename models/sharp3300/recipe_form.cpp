/*
 * Builds the recipe detail form by giving the 750's form the field list of a temporary 3300 recipe
 * program, and registers it under the class name that program's spec gives.
 */
#include "models/sharp3300/recipe_form.h"

#include "editing/program_form.h"
#include "models/sharp3300/recipe_table.h"

TFrmEcrPrgSharp3300RecipeTbl::TFrmEcrPrgSharp3300RecipeTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TFrmEcrPrgSharp750RecipeTbl(AOwner, Prg, Table, Source, tEcrPrgSharp3300RecipeTbl().RecordFields())
{
}

void registerSharp3300RecipeForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp3300RecipeTbl>(QStringLiteral("TFrmEcrPrgSharp3300RecipeTbl"));
}
