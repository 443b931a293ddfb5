/*
 * Supplies the printed listings of the register's program tables and registers a factory for each
 * under its class name. Eight listings are data alone: a column table paired with a name and a
 * title, which sharp::factoryOf turns into a factory. The PLU and recipe listings have classes of
 * their own, the PLU one because it prints each row as a block of several lines, laid out from two
 * constant tables, instead of one line of columns. registerSharp3300Listings passes all the
 * factories to registerGridListing; a report is built only when its factory is called with a
 * database, a table name and an index name.
 */
#include "models/sharp3300/program_listings.h"

#include "models/common/listing_columns.h"
#include "models/sharp750/recipe_forms.h"
#include "platform/report/report.h"

#include <algorithm>
#include <memory>

namespace {

using sharp::Column;
using sharp::Listing;
using sharp::run;

// An entry gives the printed head, the table's field and the width. The head can be reworded
// freely, but the second string has to stay the field's name exactly as the table spells it.
constexpr Column kAttribute[] = {{"Number", "Number", 60}, {"Key Attribute", "Key Attribute", 70}, {"Text", "Text", 120}};
// run describes numbered fields in a single entry: one width, here 30, and then how many there
// are, here 25.
constexpr Column kAutoKey[] = {{"Number", "Auto Num", 50}, run("SKSN#", "SKSN ##", 30, 25)};
constexpr Column kComboMeal[] = {{"Tbl Number", "Table Number", 55},
                                 {"Modified", "Modified", 45},
                                 {"Priority Grp", "Priority Group", 55},
                                 {"Chit Receipt", "Chit Receipt", 55},
                                 {"Kp. No 1", "Kp. No 1", 40},
                                 {"Kp. No 2", "Kp. No 2", 40},
                                 {"IRC Cntrl Char", "IRC Cntrl Char", 60},
                                 {"Key Attribute", "Key Attribute", 60},
                                 run("PLU#", "PLU ##", 45, 9),
                                 run("Price#", "Price ##", 45, 9),
                                 {"Cond. Type", "Cond. Type", 50},
                                 {"Cond. Tbl Num", "Cond. Tbl Num", 60},
                                 {"Cond. Ent to Menu Itm", "Cond. Entry To Menu Item", 90},
                                 {"Text", "Text", 110},
                                 {"Key Text", "Key Text", 110}};
constexpr Column kCondTbl[] = {{"Cond Tbl Num", "Cond Tbl Num", 70},
                               {"Next Table", "Next Tbl Num", 60},
                               run("PLU Number", "PLU ##", 45, 51)};
// Heads and field names often differ here, as with "Tax 1" over the field "Taxable1", so take care
// which of the two strings is edited.
constexpr Column kDept[] = {{"Number", "Dept Num", 45},
                            {"Descriptor", "Descriptor", 110},
                            {"Price", "Price", 55},
                            {"Sign", "Sign", 30},
                            {"Tare Table", "Tare Table Num", 50},
                            {"Scale Entry", "Scale Entry", 50},
                            {"Type", "Dept Type", 35},
                            {"Item VP", "Item VP", 40},
                            {"Amt Entry", "Amt Entry Type", 50},
                            {"Modified Output", "Modified Output", 70},
                            {"CHIT Receipt", "CHIT Receipt", 60},
                            run("KP Nums", "Output KP Num #", 30, 2),
                            {"HALO", "HALO", 55},
                            {"LALO", "LALO", 55},
                            {"CVM Char", "CVM CTRL CHAR", 45},
                            {"Server Group", "Server Grp Num", 60},
                            {"Group", "Group", 40},
                            {"Tax 1", "Taxable1", 35},
                            {"Tax 2", "Taxable2", 35},
                            {"Tax 3", "Taxable3", 35},
                            {"Tax 4", "Taxable4", 35}};
constexpr Column kDirectKey[] = {{"Screen Num", "Screen Num", 55},
                                 {"Screen", "Screen", 70},
                                 {"Key Num", "Key Num", 45},
                                 {"Key Type", "Key Type", 60},
                                 {"Level 1", "Level1", 45},
                                 {"Level 2", "Level2", 45},
                                 {"Level 3", "Level3", 45},
                                 {"Level 4", "Level4", 45},
                                 {"Level 5", "Level5", 45},
                                 {"Level 6", "Level6", 45},
                                 {"Level 7", "Level7", 45},
                                 {"Level 8", "Level8", 45},
                                 {"Level 9", "Level9", 45},
                                 {"Level 10", "Level10", 45}};
constexpr Column kEmployee[] = {{"Number", "Employee Code", 50},     {"Name", "Name", 110},
                                {"Secret Code", "Secret Code", 55},  {"Server Code", "Server Code", 55},
                                {"Manager Code", "Manager Code", 60}, {"STD Hours", "STD Hours", 50},
                                run("Location", "Location #", 25, 7)};
constexpr Column kGluCode[] = {{"Start Code", "GLU Start Code", 90}, {"End Code", "GLU End Code", 90}};

// A plain listing needs only a column table and a row here, since the registration loops over this
// array. The PLU and recipe listings are absent because their classes are registered separately.
constexpr Listing kListings[] = {
    {"TFrmEcrPrgSharp3300AttributeTblQr", "SKSN Attribute Table", kAttribute},
    {"TfrmEcrPrgSharp3300AutoKeyQr", "Auto Key Listing", kAutoKey},
    {"TFrmEcrPrgSharp3300ComboMealTblQr", "Combo Meal Table", kComboMeal},
    {"TfrmEcrPrgSharp3300CondTblQr", "Condiment Table Listing", kCondTbl},
    {"TfrmEcrPrgSharp3300DeptQr", "Department Listing", kDept},
    {"TfrmEcrPrgSharp3300DirectKeyQr", "Direct Key Listing", kDirectKey},
    {"TfrmEcrPrgSharp3300EmployeeQr", "Employee Listing", kEmployee},
    {"TfrmEcrPrgSharp3300GluCodeQr", "GLU Code Listing", kGluCode},
};

// One head and the field printed after it, in a line of the PLU block and one of its slots.
struct PluEntry
{
    int line;
    // Index into kSlots, 0 to 7, used without a range check.
    int slot;
    const char* head;
    const char* field; // nullptr: a heading alone
    const char* second = nullptr; // a second field after the first (the price's name)
};

constexpr qreal kLine = 13;
// The slots across a landscape page: where each starts, the width of its head, the width of
// its field.
constexpr struct
{
    // Slots must run left to right and touch: each x is the previous x plus its head and field
    // widths, as 0 + 58 + 72 = 130. Widening one slot means moving every later one and adjusting
    // kBlockWidth.
    qreal x;
    qreal head;
    qreal field;
} kSlots[] = {{0, 58, 72},   {130, 34, 24}, {188, 34, 24}, {246, 58, 36},
              {340, 14, 50}, {404, 46, 24}, {474, 68, 28}, {570, 16, 44}};
// Only the last slot has room for a second field: it starts at 570 + 16 + 44 = 630 and ends at
// 710. In any other slot it would print over the neighbour to the right.
constexpr qreal kSecondWidth = 80;
// Right edge of the last slot including its second field; it limits a heading that has no entry to
// its right.
constexpr qreal kBlockWidth = 710;

constexpr PluEntry kPluBlock[] = {
    {0, 0, "Number", "PLU Num"},
    {0, 1, "Tax 1", "Taxable1"},
    {0, 2, "Allow Zero Price", nullptr},
    {0, 4, "Recipe Tables", nullptr},
    {0, 5, "Hrly Grp 1", "Hourly Grp 1"},
    {0, 6, "Base QTY", "Base QTY"},
    {0, 7, "Price     Name", nullptr},
    {1, 0, "Name 1", "Price Name 1"},
    {1, 1, "Tax 2", "Taxable2"},
    {1, 2, "1", "Zero Price 1"},
    {1, 3, "Condiment", "Condiment Type"},
    {1, 4, "1", "Recipe Tbl 1"},
    {1, 5, "Hrly Grp 2", "Hourly Grp 2"},
    {1, 6, "KP Num 1", "Output KP Num 1"},
    {1, 7, "2", "Price 2", "Price Name 2"},
    {2, 0, "Price 1", "Price 1"},
    {2, 1, "Tax 3", "Taxable3"},
    {2, 2, "2", "Zero Price 2"},
    {2, 3, "Cond Entry", "Condiment Entry"},
    {2, 4, "2", "Recipe Tbl 2"},
    {2, 5, "Hrly Grp 3", "Hourly Grp 3"},
    {2, 6, "KP Num 2", "Output KP Num 2"},
    {2, 7, "3", "Price 3", "Price Name 3"},
    {3, 0, "Department", "Department"},
    {3, 1, "Tax 4", "Taxable4"},
    {3, 2, "3", "Zero Price 3"},
    {3, 3, "Cond Table", "Condiment Tbl Num"},
    {3, 4, "3", "Recipe Tbl 3"},
    {3, 5, "Group 1", "Group 1"},
    {3, 6, "Modified Output", "Modified Output"},
    {3, 7, "4", "Price 4", "Price Name 4"},
    {4, 0, "Commission", "Commission"},
    {4, 1, "Price Shift", "Price Shift"},
    {4, 2, "4", "Zero Price 4"},
    {4, 3, "Menu Type", "Menu Type"},
    {4, 4, "4", "Recipe Tbl 4"},
    {4, 5, "Group 2", "Group 2"},
    {4, 6, "CHIT Receipt", "CHIT Receipt"},
    {4, 7, "5", "Price 5", "Price Name 5"},
    {5, 0, "Entry Type", "Amt Entry Type"},
    {5, 1, "Sign", "Sign"},
    {5, 2, "5", "Zero Price 5"},
    {5, 3, "Link Table", "Set Link Tbl Num"},
    {5, 4, "5", "Recipe Tbl 5"},
    {5, 5, "Group 3", "Group 3"},
    {5, 6, "Control Char", "CVM CTRL CHAR"},
    {5, 7, "Stock", "Stock"},
    {6, 0, "Scale", "Scale"},
    {6, 1, "Tare Table", "Tare Tbl Num"},
    {6, 2, "Mix Match Tbl", "Mix Match Tbl Num"},
    {6, 3, "Priority Grp", "Priority Grp"},
    {6, 4, "Min Stock", "Minimum Stock"},
};

// The recipe listing of the 750 under the 3300's title: the ingredients and their quantities
// as the table holds them.
class TfrmEcrPrgSharp3300RecipeQr : public TfrmEcrPrgSharp750RecipeQr
{
public:
    TfrmEcrPrgSharp3300RecipeQr(db::Database& database, const QString& tableName, const QString& indexName)
        : TfrmEcrPrgSharp750RecipeQr(database, tableName, indexName)
    {
        // Runs after the base constructor, so this title replaces any set there.
        QuickRep().setTitle(QStringLiteral("Recipe Listing"));
    }
};

// Makes a factory for a listing that has its own class. ListingClass must derive from
// TFrmEcrPrgMntGrdQr and take the same three constructor arguments.
template <class ListingClass> GridListingFactory factoryOfClass()
{
    // The stated return type converts the pointer to the derived listing into one to the base.
    return [](db::Database& database, const QString& tableName,
              const QString& indexName) -> std::unique_ptr<TFrmEcrPrgMntGrdQr> {
        return std::make_unique<ListingClass>(database, tableName, indexName);
    };
}

} // namespace

// Places the labels and fields of one PLU in the detail band, so the whole block repeats for each
// row of the table.
TfrmEcrPrgSharp3300PluQr::TfrmEcrPrgSharp3300PluQr(db::Database& database, const QString& tableName,
                                                   const QString& indexName)
    : TFrmEcrPrgMntGrdQr(database, tableName, indexName)
{
    QuickRep().setTitle(QStringLiteral("PLU Listing"));
    QuickRep().pageSetup().orientation = report::Orientation::Landscape;
    report::Band& detail = DetailBand();
    // Seven lines and a blank one between the blocks.
    detail.setHeight(8 * kLine);
    for (const PluEntry& entry : kPluBlock) {
        const auto& slot = kSlots[entry.slot];
        const qreal y = entry.line * kLine;
        // A heading alone runs on to the next entry of its line.
        qreal headWidth = slot.head;
        if (entry.field == nullptr) {
            // Starts from the space up to the block's right edge, then shrinks to the nearest used
            // slot on the same line. "Allow Zero Price" in slot 2 skips the unused slot 3 and
            // stops at slot 4, 340 - 188 = 152; the heading in slot 7 has nothing after it and
            // keeps 710 - 570 = 140.
            headWidth = kBlockWidth - slot.x;
            for (const PluEntry& other : kPluBlock)
                if (other.line == entry.line && other.slot > entry.slot)
                    headWidth = std::min(headWidth, kSlots[other.slot].x - slot.x);
        }
        // The 2 taken off the width leaves a gap before whatever is printed next, as the slots
        // themselves touch.
        detail.addLabel({slot.x, y, headWidth - 2, kLine}, QString::fromLatin1(entry.head));
        if (entry.field == nullptr)
            continue;
        detail.addField({slot.x + slot.head, y, slot.field - 2, kLine}, QString::fromLatin1(entry.field));
        // Begins where the slot's field area ends and takes its full width, since nothing follows
        // it on the line.
        if (entry.second != nullptr)
            detail.addField({slot.x + slot.head + slot.field, y, kSecondWidth, kLine}, QString::fromLatin1(entry.second));
    }
}

// Can be called repeatedly: calls after the first return at once, so no name is registered twice
// from here.
void registerSharp3300Listings()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The listings and their column tables are constants with static storage, so a factory may go
    // on referring to them after this function returns.
    for (const Listing& listing : kListings)
        registerGridListing(QString::fromLatin1(listing.className), sharp::factoryOf(listing));
    // These two need their own constructors to run, so they go through factoryOfClass rather than
    // a row of kListings.
    registerGridListing(QStringLiteral("TfrmEcrPrgSharp3300PluQr"), factoryOfClass<TfrmEcrPrgSharp3300PluQr>());
    registerGridListing(QStringLiteral("TfrmEcrPrgSharp3300RecipeQr"), factoryOfClass<TfrmEcrPrgSharp3300RecipeQr>());
}
