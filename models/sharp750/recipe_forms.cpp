/*
 * Builds the editors and printed listings for recipes and ingredients and registers all four by
 * name. Both editors take their fields from the record layout of the matching table class. The
 * recipe's 20 ingredient and quantity pairs are split into tens: two pages in the editor, two
 * pairs of lines in the listing.
 */
#include "models/sharp750/recipe_forms.h"

#include "models/sharp750/recipe_tables.h"
#include "models/common/table_form_fields.h"
#include "platform/report/report.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

namespace {

// Shared by the editor's pages and the listing's halves. The page titles and the two halves are
// written out for 20 ingredients, so another number here needs changes there too.
constexpr int kRecipeLinesPerTab = 10;
constexpr qreal kRecipeLine = 13;

} // namespace

// Passes on to the private constructor to obtain the record layout. The temporary table object
// lives until that constructor has returned, so the layout can be used throughout it.
TFrmEcrPrgSharp750RecipeTbl::TFrmEcrPrgSharp750RecipeTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgSharp750RecipeTbl(AOwner, Prg, Table, Source, tEcrPrgSharp750RecipeTbl().RecordFields())
{
}

TFrmEcrPrgSharp750RecipeTbl::TFrmEcrPrgSharp750RecipeTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source, const sharp::RecordLayout& record)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Recipe Table"));
    const sharp::FormFields f(record, *dtsToUse());
    std::vector<ui::FieldDescriptor> fields{
        f.number(QStringLiteral("Recipe Table Number"), QStringLiteral("Table Number"))};
    for (int n = 1; n <= tEcrPrgSharp750RecipeTbl::kIngredients; ++n) {
        // Ingredients 1 to 10 go to the first page and 11 onwards to the second. A quantity is put
        // on the page of its ingredient.
        const QString page = n <= kRecipeLinesPerTab ? QStringLiteral("Ingredients 1 - 10") : QStringLiteral("Ingredients 11 - 20");
        // The number is padded to two digits, so the labels run from "Ingredient #01" to
        // "Ingredient #20".
        fields.push_back(f.number(QStringLiteral("Ingredient #%1").arg(n, 2, 10, QLatin1Char('0')),
                                  tEcrPrgSharp750RecipeTbl::IngredientField(n))
                             .onPage(page));
        ui::FieldDescriptor quantity =
            f.number(QStringLiteral("Qty"), tEcrPrgSharp750RecipeTbl::QuantityField(n)).onPage(page);
        // Every quantity is labelled "Qty": its range message names the field.
        quantity.name = tEcrPrgSharp750RecipeTbl::QuantityField(n);
        // Added only after its name is set, because the list receives a copy.
        fields.push_back(quantity);
    }
    setFields(std::move(fields));
}

TFrmEcrPrgSharp750Ingrdnt::TFrmEcrPrgSharp750Ingrdnt(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    // The limits are counted in thousandths: seven digits and three places allow -9999.999 to
    // 9999.999, and the sign takes the eighth character.
    setWindowTitle(QStringLiteral("Ingredient"));
    const sharp::FormFields f(tEcrPrgSharp750Ingrdnt().RecordFields(), *dtsToUse());
    // The stock is signed, eight characters with its sign, in thousandths.
    setFields({
        f.number(QStringLiteral("Ingredient Num"), QStringLiteral("Ingredient Tbl Num")),
        f.text(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 8),
        f.number(QStringLiteral("Cost"), QStringLiteral("Cost")),
        f.number(QStringLiteral("Stock"), QStringLiteral("Stock"), -9999999, 9999999, 3),
    });
}

TfrmEcrPrgSharp750RecipeQr::TfrmEcrPrgSharp750RecipeQr(db::Database& database, const QString& tableName,
                                                       const QString& indexName)
    : TFrmEcrPrgMntGrdQr(database, tableName, indexName)
{
    constexpr qreal kNumberWidth = 50;
    constexpr qreal kTitleWidth = 60;
    constexpr qreal kCellWidth = 43;
    addColumn(QStringLiteral("Number"), QStringLiteral("Table Number"), kNumberWidth, Qt::AlignRight);
    report::Band& detail = DetailBand();
    // Four lines of 13 make the band 52 high. The first half uses the lines at 0 and 13, the
    // second those at 26 and 39.
    detail.setHeight(4 * kRecipeLine);
    // Two lines for each half: the ingredients, then their quantities.
    for (int half = 0; half < 2; ++half) {
        const qreal ingredients = 2 * half * kRecipeLine;
        const qreal quantities = ingredients + kRecipeLine;
        detail.addLabel({kNumberWidth, ingredients, kTitleWidth - 4, kRecipeLine}, QStringLiteral("Ingredients#"));
        detail.addLabel({kNumberWidth, quantities, kTitleWidth - 4, kRecipeLine}, QStringLiteral("Quantities#"));
        for (int i = 0; i < kRecipeLinesPerTab; ++i) {
            // Numbers run on across the halves: the second half starts at 1 * 10 + 0 + 1 = 11 and
            // ends at 20.
            const int n = half * kRecipeLinesPerTab + i + 1;
            // The cells begin after the number and title columns, at 50 + 60 = 110, and the tenth
            // starts at 110 + 9 * 43 = 497. Ingredient and quantity share x, so each quantity
            // stands under its ingredient.
            const qreal x = kNumberWidth + kTitleWidth + i * kCellWidth;
            detail.addField({x, ingredients, kCellWidth - 4, kRecipeLine}, tEcrPrgSharp750RecipeTbl::IngredientField(n))
                .setAlignment(Qt::AlignRight | Qt::AlignTop);
            detail.addField({x, quantities, kCellWidth - 4, kRecipeLine}, tEcrPrgSharp750RecipeTbl::QuantityField(n))
                .setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
}

TfrmEcrPrgSharp750IngrdntQr::TfrmEcrPrgSharp750IngrdntQr(db::Database& database, const QString& tableName,
                                                         const QString& indexName)
    : TFrmEcrPrgMntGrdQr(database, tableName, indexName)
{
    addColumn(QStringLiteral("Number"), QStringLiteral("Ingredient Tbl Num"), 60, Qt::AlignRight);
    addColumn(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 90);
    addColumn(QStringLiteral("Cost"), QStringLiteral("Cost"), 70, Qt::AlignRight);
    addColumn(QStringLiteral("Stock"), QStringLiteral("Stock"), 80, Qt::AlignRight);
}

// Forms and listings are registered under their class names as text, so a renamed class needs its
// string changed too, along with any program entry that uses it.
void registerSharp750RecipeForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp750RecipeTbl>(QStringLiteral("TFrmEcrPrgSharp750RecipeTbl"));
    registerMaintenanceForm<TFrmEcrPrgSharp750Ingrdnt>(QStringLiteral("TFrmEcrPrgSharp750Ingrdnt"));
    sharp::registerListingClass<TfrmEcrPrgSharp750RecipeQr>("TfrmEcrPrgSharp750RecipeQr");
    sharp::registerListingClass<TfrmEcrPrgSharp750IngrdntQr>("TfrmEcrPrgSharp750IngrdntQr");
}
