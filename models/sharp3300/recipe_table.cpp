/*
 * Describes the 3300 recipe table to the shared program code: Spec gives its codes, record size
 * and form names, Layout says where each table field lies in the register's record. The two must
 * agree, because the fields of Layout fill the record size in Spec exactly. The quantities all go
 * through one helper, so they share one width and one number of decimals.
 */
#include "models/sharp3300/recipe_table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300RecipeTbl)

namespace {

// A quantity is eight wide with its last five digits as decimals, so the digits 00150000 stand for
// 1.50000 and the largest value is 999.99999.
constexpr sharp::RecordField recipeQuantity(const char* name, int offset)
{
    return bcd(name, FieldKind::Number, offset, 8, tEcrPrgSharp3300RecipeTbl::kQuantityPlaces);
}

} // namespace

const ProgramSpec& tEcrPrgSharp3300RecipeTbl::Spec() const
{
    // The size follows from the layout: 4 for the table number, 20 x 4 for the ingredients and 20
    // x 8 for the quantities make 244. The detail and listing names must match the names those
    // classes are registered under.
    static constexpr ProgramSpec kSpec{.code = 22, .name = "Recipe Table", .rje = "4226", .recordSize = 244,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp3300RecipeTbl",
                                       .listing = "TfrmEcrPrgSharp3300RecipeQr"};
    return kSpec;
}

// The table keeps each ingredient beside its quantity; the record keeps the twenty ingredients,
// then the twenty quantities.
const sharp::RecordLayout& tEcrPrgSharp3300RecipeTbl::Layout() const
{
    // Ingredient n lies at 4 x n and quantity n at 84 + 8 x (n - 1): number 20 has its ingredient
    // at 80 and its quantity at 236, which ends at 244. The order of the lines is the table's, so
    // the offsets jump back and forth.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Table Number", FieldKind::LongInt, 0, 4),
        bcd("Ingredient 01", FieldKind::LongInt, 4, 4), recipeQuantity("Quantity 01", 84),
        bcd("Ingredient 02", FieldKind::LongInt, 8, 4), recipeQuantity("Quantity 02", 92),
        bcd("Ingredient 03", FieldKind::LongInt, 12, 4), recipeQuantity("Quantity 03", 100),
        bcd("Ingredient 04", FieldKind::LongInt, 16, 4), recipeQuantity("Quantity 04", 108),
        bcd("Ingredient 05", FieldKind::LongInt, 20, 4), recipeQuantity("Quantity 05", 116),
        bcd("Ingredient 06", FieldKind::LongInt, 24, 4), recipeQuantity("Quantity 06", 124),
        bcd("Ingredient 07", FieldKind::LongInt, 28, 4), recipeQuantity("Quantity 07", 132),
        bcd("Ingredient 08", FieldKind::LongInt, 32, 4), recipeQuantity("Quantity 08", 140),
        bcd("Ingredient 09", FieldKind::LongInt, 36, 4), recipeQuantity("Quantity 09", 148),
        bcd("Ingredient 10", FieldKind::LongInt, 40, 4), recipeQuantity("Quantity 10", 156),
        bcd("Ingredient 11", FieldKind::LongInt, 44, 4), recipeQuantity("Quantity 11", 164),
        bcd("Ingredient 12", FieldKind::LongInt, 48, 4), recipeQuantity("Quantity 12", 172),
        bcd("Ingredient 13", FieldKind::LongInt, 52, 4), recipeQuantity("Quantity 13", 180),
        bcd("Ingredient 14", FieldKind::LongInt, 56, 4), recipeQuantity("Quantity 14", 188),
        bcd("Ingredient 15", FieldKind::LongInt, 60, 4), recipeQuantity("Quantity 15", 196),
        bcd("Ingredient 16", FieldKind::LongInt, 64, 4), recipeQuantity("Quantity 16", 204),
        bcd("Ingredient 17", FieldKind::LongInt, 68, 4), recipeQuantity("Quantity 17", 212),
        bcd("Ingredient 18", FieldKind::LongInt, 72, 4), recipeQuantity("Quantity 18", 220),
        bcd("Ingredient 19", FieldKind::LongInt, 76, 4), recipeQuantity("Quantity 19", 228),
        bcd("Ingredient 20", FieldKind::LongInt, 80, 4), recipeQuantity("Quantity 20", 236),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Table Number", true}};
    // Built at the first call and kept, since callers get a reference to it.
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
