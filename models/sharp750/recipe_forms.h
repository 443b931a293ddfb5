#pragma once

#include "editing/grid_listing.h"
#include "editing/record_forms.h"

namespace sharp {
class RecordLayout;
}

// The detail forms and listings of the 750's recipe and ingredient tables (the 770 lists the
// ingredient form and listing too).

// The recipe number, then its twenty ingredients and quantities on two tabs of ten.
class TFrmEcrPrgSharp750RecipeTbl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp750RecipeTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    // The same form on the record of another family's recipe table, which bounds the edits.
    TFrmEcrPrgSharp750RecipeTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                const sharp::RecordLayout& record);
};

class TFrmEcrPrgSharp750Ingrdnt : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp750Ingrdnt(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// A line per recipe ingredient: the recipe's number on its first line, each ingredient with its
// quantity.
class TfrmEcrPrgSharp750RecipeQr : public TFrmEcrPrgMntGrdQr
{
public:
    TfrmEcrPrgSharp750RecipeQr(db::Database& database, const QString& tableName, const QString& indexName = {});
};

class TfrmEcrPrgSharp750IngrdntQr : public TFrmEcrPrgMntGrdQr
{
public:
    TfrmEcrPrgSharp750IngrdntQr(db::Database& database, const QString& tableName, const QString& indexName = {});
};

void registerSharp750RecipeForms();
