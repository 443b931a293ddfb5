/*
 * Describes the printed listings of the 450's program tables as data and registers them by class
 * name. Simple tables are lists of columns in one array, which a loop hands to the shared factory.
 * Departments, PLUs and UPC/EAN items are blocks of cells, built once on first use and then
 * shared. The UPC/EAN block goes through a function of its own, because it adds a caption computed
 * from the row's type.
 */
#include "models/sharp450/program_listings.h"

#include "models/common/block_listing.h"
#include "models/common/listing_columns.h"
#include "platform/report/report.h"

#include <memory>

namespace {

using sharp::BlockCell;
using sharp::BlockListing;
using sharp::Column;
using sharp::Listing;
using sharp::run;

constexpr Column kLst450AutoKey[] = {{"Auto Key Number", "Auto Key Num", 70},
                                     run("Soft Key #", "Soft Key #", 30, 25)};
// An entry holds the heading, the table's field and a width. The field must keep the table's
// spelling even where the heading is fuller, as with "Cashier Number" over "Cashier Num".
constexpr Column kLst450Cashier[] = {{"Cashier Number", "Cashier Num", 70},
                                     {"Descriptor", "Descriptor", 110},
                                     {"Code", "Code", 50},
                                     {"Drawer Open", "Drawer Open", 60}};
constexpr Column kLst450DirectKey[] = {{"Number", "Number", 60}, {"Type", "Type", 50}, {"Code", "Code", 70}};
// The six columns take 70 + 5 * 65 = 395 units; a change to one width shifts the columns after it.
constexpr Column kLst450LinkPlu[] = {{"PLU Code", "PLU Code", 70},     {"Link PLU 1", "Link PLU 1", 65},
                                     {"Link PLU 2", "Link PLU 2", 65}, {"Link PLU 3", "Link PLU 3", 65},
                                     {"Link PLU 4", "Link PLU 4", 65}, {"Link PLU 5", "Link PLU 5", 65}};
constexpr Column kLst450LogoText[] = {{"Number", "Number", 60}, {"Logo", "Logo", 200}};
constexpr Column kLst450MixMatch[] = {{"Table Number", "Table Num", 70},
                                      {"Match Count", "Match Count", 70},
                                      {"Adjust Amount", "Adjust Amount", 80}};
constexpr Column kLst450TransText[] = {{"Number", "Number", 60}, {"Descriptor", "Descriptor", 110}};
// The first column is wider than in the link PLU listing, as UPC codes can have thirteen digits;
// the total comes to 100 + 5 * 65 = 425.
constexpr Column kLst450UpcLink[] = {{"UPC Code", "UPC Code", 100},    {"Link PLU 1", "Link PLU 1", 65},
                                     {"Link PLU 2", "Link PLU 2", 65}, {"Link PLU 3", "Link PLU 3", 65},
                                     {"Link PLU 4", "Link PLU 4", 65}, {"Link PLU 5", "Link PLU 5", 65}};

// Registration walks this array, so a further one-line listing needs just its columns and an entry
// here. The class name is the key it is requested by and must match the text the table gives.
constexpr Listing kLst450Lines[] = {
    {"TFrmEcrPrgSharp450AutoKeyQr", "Auto Key", kLst450AutoKey},
    {"TFrmEcrPrgSharp450CashierQr", "Cashier", kLst450Cashier},
    {"TFrmEcrPrgSharp450DirectKeyQr", "Direct Key", kLst450DirectKey},
    {"TFrmEcrPrgSharp450LinkPLUQr", "Link PLU", kLst450LinkPlu},
    {"TFrmEcrPrgSharp450LogoTextQr", "Logo Text", kLst450LogoText},
    {"TFrmEcrPrgSharp450MixMatchQr", "Mix And Match", kLst450MixMatch},
    {"TFrmEcrPrgSharp450TransTextQr", "Transaction Text", kLst450TransText},
    {"TFrmEcrPrgSharp450UPCEANLinkQr", "UPC/EAN Link", kLst450UpcLink},
};

// The cells of "Taxable #" and its four flags "1" to "4" on `line`, from x.
void lst450Taxes(std::vector<BlockCell>& cells, int line, qreal x)
{
    // An empty field name makes this a caption without a value; the values belong to the four
    // cells that follow.
    cells.push_back({line, x, QStringLiteral("Taxable #"), 60, {}});
    // Flag 1 starts at x + 60 and flag 4 at x + 225. A cell uses 12 + 40 = 52 of its 55 units, so
    // the group ends at x + 277, and whatever follows on the line must start beyond that.
    for (int n = 1; n <= 4; ++n)
        cells.push_back(
            {line, x + 60 + 55 * (n - 1), QString::number(n), 12, QStringLiteral("Taxable %1").arg(n), 40});
}

// The listing is built at the first call and lives until the program ends, so references to it
// stay valid for the factory made from it.
const BlockListing& lst450Dept()
{
    static const BlockListing kListing = [] {
        BlockListing listing{QStringLiteral("Department"), {}, true};
        auto& c = listing.cells;
        // A cell gives its line, x, caption, caption width, field and field width. This one covers
        // 0 to 60 with the caption and 60 to 100 with the value, leaving a gap of 10 before the
        // next cell at 110.
        c.push_back({0, 0, QStringLiteral("Dept Code"), 60, QStringLiteral("Dept Code"), 40});
        c.push_back({0, 110, QStringLiteral("Descriptor"), 60, QStringLiteral("Descriptor"), 120});
        c.push_back({0, 300, QStringLiteral("Price"), 40, QStringLiteral("Price"), 70});
        c.push_back({0, 420, QStringLiteral("Group Num"), 60, QStringLiteral("Group Num"), 40});
        c.push_back({0, 530, QStringLiteral("HALO"), 40, QStringLiteral("HALO"), 40});
        c.push_back({1, 0, QStringLiteral("Amount Entry Type"), 95, QStringLiteral("Amount Entry Type"), 30});
        c.push_back({1, 135, QStringLiteral("HASH Type"), 60, QStringLiteral("HASH Type"), 30});
        c.push_back({1, 235, QStringLiteral("SIF Type"), 50, QStringLiteral("SIF Type"), 30});
        c.push_back({1, 325, QStringLiteral("Item VP"), 45, QStringLiteral("Item VP"), 40});
        // The flags fill this line up to 277, which is why "Food Stamp" starts at 300.
        lst450Taxes(c, 2, 0);
        c.push_back({2, 300, QStringLiteral("Food Stamp"), 65, QStringLiteral("Food Stamp"), 40});
        c.push_back({2, 420, QStringLiteral("Sign"), 30, QStringLiteral("Sign"), 40});
        c.push_back({3, 0, QStringLiteral("Tare Table Num"), 85, QStringLiteral("Tare Table Num"), 30});
        c.push_back({3, 125, QStringLiteral("Scale Entry"), 65, QStringLiteral("Scale Entry"), 30});
        c.push_back({3, 230, QStringLiteral("Age Limitation"), 80, QStringLiteral("Age Limitation"), 30});
        return listing;
    }();
    return kListing;
}

// Built once like the department block. Its last two lines repeat that block's positions, so the
// shared values sit in the same places on both listings; a shift in one should be made in the
// other too.
const BlockListing& lst450Plu()
{
    static const BlockListing kListing = [] {
        BlockListing listing{QStringLiteral("PLU"), {}, true};
        auto& c = listing.cells;
        c.push_back({0, 0, QStringLiteral("PLU Code"), 55, QStringLiteral("PLU Code"), 55});
        c.push_back({0, 120, QStringLiteral("Descriptor"), 60, QStringLiteral("Descriptor"), 120});
        c.push_back({0, 310, QStringLiteral("Price"), 40, QStringLiteral("Price"), 70});
        c.push_back({0, 430, QStringLiteral("Dept Num"), 55, QStringLiteral("Dept Num"), 40});
        c.push_back({0, 535, QStringLiteral("Base Quantity"), 75, QStringLiteral("Base Quantity"), 40});
        c.push_back({1, 0, QStringLiteral("Amount Entry Type"), 95, QStringLiteral("Amount Entry Type"), 30});
        c.push_back({1, 135, QStringLiteral("Link PLU"), 50, QStringLiteral("Link PLU"), 40});
        lst450Taxes(c, 2, 0);
        c.push_back({2, 300, QStringLiteral("Food Stamp"), 65, QStringLiteral("Food Stamp"), 40});
        c.push_back({2, 420, QStringLiteral("Sign"), 30, QStringLiteral("Sign"), 40});
        c.push_back({3, 0, QStringLiteral("Tare Table Num"), 85, QStringLiteral("Tare Table Num"), 30});
        c.push_back({3, 125, QStringLiteral("Scale Entry"), 65, QStringLiteral("Scale Entry"), 30});
        c.push_back({3, 230, QStringLiteral("Age Limitation"), 80, QStringLiteral("Age Limitation"), 30});
        return listing;
    }();
    return kListing;
}

constexpr qreal kLst450TypeX = 420;
// The height of one line in a block. It places the type caption by hand and so has to agree with
// the line height the block itself is printed with.
constexpr qreal kLst450Line = 13;

// Holds six lines, two more than the other blocks, because of the further prices, the mix and
// match table and the date of the last purchase.
const BlockListing& lst450Upc()
{
    static const BlockListing kListing = [] {
        BlockListing listing{QStringLiteral("UPC/EAN"), {}, true};
        auto& c = listing.cells;
        // The caption has a slash but the field does not; the same holds for "Link UPCEAN" below.
        // Copying the caption into the field name would miss the column.
        c.push_back({0, 0, QStringLiteral("UPC/EAN Code"), 75, QStringLiteral("UPCEAN Code"), 90});
        c.push_back({0, 170, QStringLiteral("Descriptor"), 60, QStringLiteral("Descriptor"), 120});
        c.push_back({0, 355, QStringLiteral("Dept Num"), 55, QStringLiteral("Dept Num"), 40});
        c.push_back({0, 455, QStringLiteral("Base Quantity"), 75, QStringLiteral("Base Quantity"), 40});
        c.push_back({1, 0, QStringLiteral("Price"), 40, QStringLiteral("Price"), 70});
        c.push_back({1, 115, QStringLiteral("Price 2"), 45, QStringLiteral("Price 2"), 70});
        c.push_back({1, 235, QStringLiteral("Price 3"), 45, QStringLiteral("Price 3"), 70});
        c.push_back({1, 355, QStringLiteral("Record Delete"), 70, QStringLiteral("Record Delete"), 40});
        // The type's caption is computed row by row (TypeCaption).
        c.push_back({2, 0, QStringLiteral("Type"), 35, {}});
        // Starts at 120 to leave room for the computed type caption, which takes 35 to 105 on this
        // line.
        c.push_back({2, 120, QStringLiteral("Link UPC/EAN"), 70, QStringLiteral("Link UPCEAN"), 40});
        c.push_back({2, 235, QStringLiteral("Food Stamp"), 65, QStringLiteral("Food Stamp"), 40});
        c.push_back({2, 345, QStringLiteral("Sign"), 30, QStringLiteral("Sign"), 40});
        lst450Taxes(c, 3, 0);
        c.push_back({4, 0, QStringLiteral("Tare Table Num"), 85, QStringLiteral("Tare Table Num"), 30});
        c.push_back({4, 125, QStringLiteral("Scale Entry"), 65, QStringLiteral("Scale Entry"), 30});
        c.push_back({4, 230, QStringLiteral("Age Limitation"), 80, QStringLiteral("Age Limitation"), 30});
        c.push_back({4, 350, QStringLiteral("Price Shift"), 60, QStringLiteral("Price Shift"), 30});
        c.push_back({5, 0, QStringLiteral("Mix Match Table"), 85, QStringLiteral("Mix Match Table"), 30});
        c.push_back(
            {5, 125, QStringLiteral("Last Purch Date Day"), 105, QStringLiteral("Last Purch Date Day"), 30});
        // The field's name ends in "Mo" although the caption writes the month out.
        c.push_back(
            {5, 270, QStringLiteral("Last Purch Date Month"), 115, QStringLiteral("Last Purch Date Mo"), 30});
        return listing;
    }();
    return kListing;
}

// The UPC/EAN block with each row's type caption beside "Type".
std::unique_ptr<TFrmEcrPrgMntGrdQr> lst450UpcListing(db::Database& database, const QString& tableName,
                                                     const QString& indexName)
{
    // The shared factory makes the whole block first; the computed item is then added to the
    // finished detail band, over the space left free beside "Type".
    std::unique_ptr<TFrmEcrPrgMntGrdQr> printout =
        sharp::factoryOf(lst450Upc())(database, tableName, indexName);
    printout->DetailBand()
        .addComputed({35, 2 * kLst450Line, 70, kLst450Line},
                     [](const report::PrintContext& row) {
                         return QVariant(
                             sharp450::UpcTypeCaption(row.value(QStringLiteral("Type")).toLongLong()));
                     })
        .setName(QStringLiteral("lblType"));
    return printout;
}

} // namespace

// The range is checked on the full 64-bit value before it is narrowed to an index: 2 gives "EAN
// 8", while 7 and -1 come back as "7" and "-1". The order is that of the type list in the UPC/EAN
// link form, and the two must stay alike.
QString sharp450::UpcTypeCaption(qint64 type)
{
    static const QStringList kCaptions{QStringLiteral("UPC-E"), QStringLiteral("UPC-A"),
                                       QStringLiteral("EAN 8"), QStringLiteral("EAN 13")};
    return type >= 0 && type < kCaptions.size() ? kCaptions[int(type)] : QString::number(type);
}

void registerSharp450Listings()
{
    // Remembers across calls that the work is done, so several callers may ask for the listings
    // without registering them twice.
    static bool registered = false;
    if (registered)
        return;
    // Set before the registrations, so a call arriving from within them would return at once.
    registered = true;
    // The array has static storage, so a factory may go on referring to its entry after the loop.
    for (const Listing& listing : kLst450Lines)
        registerGridListing(QString::fromLatin1(listing.className), sharp::factoryOf(listing));
    // Asking for the department and PLU blocks here builds them during registration, whereas the
    // UPC/EAN block is built when it is first printed.
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp450DeptQr"), sharp::factoryOf(lst450Dept()));
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp450PLUQr"), sharp::factoryOf(lst450Plu()));
    // Registered as a function and not as a plain factory, since the factory alone would print
    // "Type" with nothing beside it.
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp450UPCEANQr"), &lst450UpcListing);
}
