/*
 * Describes the recipe and ingredient files of the register as table columns tied to places in a
 * fixed-width record. For each file, Spec gives its number, names and forms, and Layout gives the
 * columns and their offsets. The ingredient's stock is handled apart, since the register may not
 * have allocated it: EncodeSpecial and DecodeSpecial write and read it by hand. They and
 * GetPrgRecSize go by the same allocated field widths, so the size of a record and the handling of
 * its stock agree in both directions.
 */
#include "models/sharp750/recipe_tables.h"

#include "platform/base/decimal.h"
#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750RecipeTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp750Ingrdnt)

// --- Recipes -------------------------------------------------------------------------------------

QString tEcrPrgSharp750RecipeTbl::IngredientField(int n)
{
    // The number takes the place of the ##, two digits wide: 3 gives "Ingredient 03". The pattern
    // must stay in step with the column names in Layout, and n must lie in 1 to kIngredients,
    // which is not checked here.
    return sharp::RecordLayout::repeatName("Ingredient ##", n);
}

QString tEcrPrgSharp750RecipeTbl::QuantityField(int n)
{
    // Same numbering as IngredientField, so one n names an ingredient and its own quantity.
    return sharp::RecordLayout::repeatName("Quantity ##", n);
}

const ProgramSpec& tEcrPrgSharp750RecipeTbl::Spec() const
{
    // The size is the end of the last field in Layout: 4 for the recipe number, 20 x 4 for the
    // ingredients and 20 x 8 for the quantities make 244. A change to the fields has to change it
    // too.
    static constexpr ProgramSpec kSpec{.code = 22, .name = "Recipe Table", .rje = "4226", .recordSize = 244,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp750RecipeTbl",
                                       .listing = "TfrmEcrPrgSharp750RecipeQr"};
    return kSpec;
}

// The table keeps each ingredient beside its quantity; the record keeps the twenty ingredients,
// then the twenty quantities.
const sharp::RecordLayout& tEcrPrgSharp750RecipeTbl::Layout() const
{
    // Ingredient n stands at 4n and quantity n at 84 + 8(n - 1): number 20 stands at 80 and at
    // 236, which ends at 244. The offsets, not the order of the lines, decide the place in the
    // record.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Table Number", FieldKind::LongInt, 0, 4),
        bcd("Ingredient 01", FieldKind::LongInt, 4, 4), bcd("Quantity 01", FieldKind::Number, 84, 8, 3),
        bcd("Ingredient 02", FieldKind::LongInt, 8, 4), bcd("Quantity 02", FieldKind::Number, 92, 8, 3),
        bcd("Ingredient 03", FieldKind::LongInt, 12, 4), bcd("Quantity 03", FieldKind::Number, 100, 8, 3),
        bcd("Ingredient 04", FieldKind::LongInt, 16, 4), bcd("Quantity 04", FieldKind::Number, 108, 8, 3),
        bcd("Ingredient 05", FieldKind::LongInt, 20, 4), bcd("Quantity 05", FieldKind::Number, 116, 8, 3),
        bcd("Ingredient 06", FieldKind::LongInt, 24, 4), bcd("Quantity 06", FieldKind::Number, 124, 8, 3),
        bcd("Ingredient 07", FieldKind::LongInt, 28, 4), bcd("Quantity 07", FieldKind::Number, 132, 8, 3),
        bcd("Ingredient 08", FieldKind::LongInt, 32, 4), bcd("Quantity 08", FieldKind::Number, 140, 8, 3),
        bcd("Ingredient 09", FieldKind::LongInt, 36, 4), bcd("Quantity 09", FieldKind::Number, 148, 8, 3),
        bcd("Ingredient 10", FieldKind::LongInt, 40, 4), bcd("Quantity 10", FieldKind::Number, 156, 8, 3),
        bcd("Ingredient 11", FieldKind::LongInt, 44, 4), bcd("Quantity 11", FieldKind::Number, 164, 8, 3),
        bcd("Ingredient 12", FieldKind::LongInt, 48, 4), bcd("Quantity 12", FieldKind::Number, 172, 8, 3),
        bcd("Ingredient 13", FieldKind::LongInt, 52, 4), bcd("Quantity 13", FieldKind::Number, 180, 8, 3),
        bcd("Ingredient 14", FieldKind::LongInt, 56, 4), bcd("Quantity 14", FieldKind::Number, 188, 8, 3),
        bcd("Ingredient 15", FieldKind::LongInt, 60, 4), bcd("Quantity 15", FieldKind::Number, 196, 8, 3),
        bcd("Ingredient 16", FieldKind::LongInt, 64, 4), bcd("Quantity 16", FieldKind::Number, 204, 8, 3),
        bcd("Ingredient 17", FieldKind::LongInt, 68, 4), bcd("Quantity 17", FieldKind::Number, 212, 8, 3),
        bcd("Ingredient 18", FieldKind::LongInt, 72, 4), bcd("Quantity 18", FieldKind::Number, 220, 8, 3),
        bcd("Ingredient 19", FieldKind::LongInt, 76, 4), bcd("Quantity 19", FieldKind::Number, 228, 8, 3),
        bcd("Ingredient 20", FieldKind::LongInt, 80, 4), bcd("Quantity 20", FieldKind::Number, 236, 8, 3),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Table Number", true}};
    // Static, because callers get a reference that has to outlive the call; it is built once, on
    // first use.
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Ingredients ---------------------------------------------------------------------------------

namespace {

const QString kStock = QStringLiteral("Stock");
// The fields before the stock take 4, 6 and 16 characters, which puts it at 26; with its 8
// characters the record ends at 34, kStockRecordChars.
constexpr int kStockAt = 26;
// Used for writing and reading alike; if the two differed, a stock would change by a power of ten
// on each round trip.
constexpr int kStockPlaces = 3;

} // namespace

const ProgramSpec& tEcrPrgSharp750Ingrdnt::Spec() const
{
    // No recordSize is set here: GetPrgRecSize works it out from the allocation.
    static constexpr ProgramSpec kSpec{.code = 23, .name = "Ingredient", .rje = "4227", .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp750Ingrdnt",
                                       .listing = "TfrmEcrPrgSharp750IngrdntQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750Ingrdnt::Layout() const
{
    // The cost lies before the descriptor in the record although it follows it in the table. Stock
    // is marked special, so its characters go through EncodeSpecial and DecodeSpecial.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Ingredient Tbl Num", FieldKind::LongInt, 0, 4),
        text("Descriptor", 8, 10, 16),
        bcd("Cost", FieldKind::Money, 4, 6, 2),
        special("Stock", FieldKind::Number, kStockAt, kStockChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Ingredient Tbl Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

qint32 tEcrPrgSharp750Ingrdnt::GetPrgRecSize() const
{
    // The total of the widths is tested first, so a 50-character record keeps that size whether or
    // not it has a stock.
    const qint32 widths = WidthsOf(0, kSummedFields);
    if (widths == kWideRecordChars)
        return kWideRecordChars;
    return hasStock() ? kStockRecordChars : kPlainRecordChars;
}

bool tEcrPrgSharp750Ingrdnt::RecordSizeFollowsAllocation() const
{
    return true;
}

void tEcrPrgSharp750Ingrdnt::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& Buf, int Pos,
                                           db::Table& Table)
{
    // Leaving before the conversion means a stock the register has no room for cannot stop the
    // send, whatever the row holds.
    if (!hasStock())
        return;
    // Goes to whole thousandths before writing: a stock of 12.5 becomes 12500 units.
    const std::optional<base::Decimal> stock = base::Decimal::fromDouble(Table.value(kStock).toDouble(), kStockPlaces);
    if (!stock.has_value())
        throw EValueOutOfRange(0, 0, 0);
    // Pos is where this record begins in the buffer, so the stock's offset is added to it.
    inField(kStock, kStockPlaces, [&] { BcdNumToBuf(Buf, Pos + kStockAt, kStockChars, true, stock->units()); });
}

void tEcrPrgSharp750Ingrdnt::DecodeSpecial(const sharp::RecordLayout::Field& /*field*/, const QByteArray& Buf, int Pos,
                                           db::Table& Table)
{
    // Without an allocated stock the row gets 0; the characters at that offset are not read, as
    // they would belong to something else or lie past the record.
    const qint64 units = hasStock() ? BcdNumFromBuf(Buf, Pos + kStockAt, kStockChars, true) : 0;
    // The reverse of the encoding: 12500 units become 12.5.
    Table.setValue(kStock, base::Decimal(units, kStockPlaces).toDouble());
}
