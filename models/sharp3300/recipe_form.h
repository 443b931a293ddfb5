#pragma once

#include "models/sharp750/recipe_forms.h"

// "Recipe Table", the detail form of the 3300 recipe tables: the 750's form (the recipe number,
// twenty ingredients and quantities on the tabs "Ingredients 1 - 10" and "Ingredients 11 - 20")
// bounded by the 3300's record, whose quantities carry five decimals.
class TFrmEcrPrgSharp3300RecipeTbl : public TFrmEcrPrgSharp750RecipeTbl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp3300RecipeTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

void registerSharp3300RecipeForm();
