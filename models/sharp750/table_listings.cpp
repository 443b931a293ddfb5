/*
 * Declares the printed listings of the register tables as column lists and registers a factory for
 * each under its class name. Most listings are pure data: an entry in kListings joins a name, an
 * optional title and a column array, and factoryOf makes the factory. Two listings are built by
 * functions instead. The tax listing must look at the opened table to learn how its break points
 * are named, and the allocation listing prints a run of fields counted from 0.
 * registerSharp750Listings puts both kinds into the same registry.
 */
#include "models/sharp750/table_listings.h"

#include "core/model/sharp/alloc_header.h"
#include "editing/grid_listing.h"
#include "models/common/listing_columns.h"
#include "platform/db/table.h"
#include "platform/report/report.h"

#include <span>

namespace {

using sharp::Column;
using sharp::Listing;
using sharp::addColumns;
using sharp::factoryOf;
using sharp::run;

// A column gives the printed heading, the table's field and the width. A run stands for a series
// of numbered fields: "SKSN ##" with a count of 25 covers 25 fields whose numbers are written with
// two digits, and each column is 30 wide.
constexpr Column kAutoKey[] = {{"Number", "Auto Num", 50}, run("SKSN#", "SKSN ##", 30, 25)};
// The 51 matches kPlus of the condiment form, and "PLU ##" matches the padded names that form
// uses. If the table's PLU count changes, both places have to change.
constexpr Column kCondTbl[] = {{"Cond Tbl Num", "Cond Tbl Num", 70},
                               {"Next Table", "Next Tbl Num", 60},
                               run("PLU Number", "PLU ##", 45, 51)};
// The heading "Number" stands over a differently named key field in many of these lists, here
// "Currency Descriptor Num" and below "Dept Num" or "Function Num". The second string must be the
// table's own name for it.
constexpr Column kCurrencyText[] = {{"Number", "Currency Descriptor Num", 60}, {"Text", "Currency Text", 80}};
constexpr Column kDeptGrp[] = {{"Number", "Dept Num", 60}, {"Descriptor", "Desc", 120}};
constexpr Column kFuncText[] = {{"Number", "Function Num", 60}, {"Label", "Label", 60}, {"Text", "Text", 80}};
constexpr Column kGluCode[] = {{"Start Code", "GLU Start Code", 90}, {"End Code", "GLU End Code", 90}};
constexpr Column kJobLoc[] = {{"Number", "Tbl Num", 60},
                              {"Salary Amount", "Salary Amount", 80},
                              {"Overtime Rate", "Overtime Rate", 80},
                              {"Text", "Text", 80}};
// A single # stands for a number without padding, so this run covers "Linked PLU #1" to "Linked
// PLU #5": the last # is replaced and no digit is filled up.
constexpr Column kLnkPlu[] = {{"Number", "Link Tbl Num", 60}, run(nullptr, "Linked PLU #", 80, 5)};
// The array order is the print order. Price comes before the base quantity here, while the editing
// form shows the quantity first.
constexpr Column kMixMatch[] = {{"Number", "Tbl Num", 60}, {"Price", "Price", 80}, {"Base Qty", "Base Qty", 60}};
constexpr Column kPluGrp[] = {{"Number", "Num", 60}, {"Text", "Text", 80}};
constexpr Column kPluHrlyGrp[] = {{"Number", "Number", 60}, {"Text", "Text", 80}};
constexpr Column kScale[] = {{"Number", "Table Number", 60}, {"Weight", "Weight", 80}};
// These are the 25 tied PLUs that the set PLU form edits under the same padded field names.
constexpr Column kSetPlu[] = {{"Number", "Table Number", 60}, run("PLU", "PLU ##", 45, 25)};
constexpr Column kSsp[] = {{"Table Number", "Number", 70}, {"SSP", "SSP", 60}};

// The 550's tables.
constexpr Column kLst550AutoKey[] = {{"Number", "Number", 50}, run("Key #", "Key #", 30, 25)};
// Heading and field differ for the flag: the table spells it "Stand Alone Flg", and that spelling
// is the one used to find the field.
constexpr Column kLst550Cashier[] = {{"Cashier Num", "Cashier Num", 60},
                                     {"Drawer Num", "Drawer Num", 60},
                                     {"Cashier Code", "Cashier Code", 60},
                                     {"Stand Alone Flag", "Stand Alone Flg", 75},
                                     {"IRC", "IRC", 40},
                                     {"Descriptor", "Descriptor", 100}};
// A run can stand among single columns. The four tax flags, "Taxable 1" to "Taxable 4", print
// between "Item VP" and "Food Stamp", each 22 wide.
constexpr Column kLst550Dept[] = {{"Dept Num", "Dept Num", 45},
                                  {"Group Num", "Group Num", 45},
                                  {"Halo", "Halo", 35},
                                  {"Print", "Print", 30},
                                  {"Amt type", "Amt Type", 40},
                                  {"Dept type", "Dept Type", 40},
                                  {"SIF", "SIF", 25},
                                  {"Scale Entry", "Scale Entry", 45},
                                  {"Item VP", "Item VP", 40},
                                  run("Tax#", "Taxable #", 22, 4),
                                  {"Food Stamp", "Food Stampable", 50},
                                  {"Sign", "Sign", 30},
                                  {"Tare Tbl#", "Tare Tbl Num", 45},
                                  {"Price", "Price", 55},
                                  {"Descriptor", "Descriptor", 100}};
constexpr Column kLst550DirectKey[] = {{"Key Number", "Key Number", 60},
                                       {"Code", "Code", 60},
                                       {"Is PLU", "Is PLU", 40},
                                       {"Inhibit", "Inhibit", 40}};
// The heading is "Hex", but the field is named in lower case in the table.
constexpr Column kLst550FreeKey[] = {
    {"Pos Number", "Pos Number", 60}, {"Key Number", "Key Number", 60}, {"Hex", "hex", 50}};
constexpr Column kLst550LinkPlu[] = {{"PLU Code", "PLU Code", 60}, run(nullptr, "Linked PLU #", 70, 5)};
// The tax flags are written out one by one here, where the department listing uses a run. The
// fields follow the same naming, but the headings and the width of 30 are set per column.
constexpr Column kLst550Plu[] = {{"PLU Code", "PLU Code", 45},         {"Dept Num", "Dept Num", 40},
                                 {"Base Qty", "Base Qty", 40},         {"Print Station", "Print Station", 45},
                                 {"PLU Type", "PLU Type", 40},         {"Is Link PLU", "Is Link PLU", 40},
                                 {"Set PLU", "Set PLU", 35},           {"Scale Entry", "Scale Entry", 40},
                                 {"Tax 1", "Taxable 1", 30},           {"Tax 2", "Taxable 2", 30},
                                 {"Tax 3", "Taxable 3", 30},           {"Tax 4", "Taxable 4", 30},
                                 {"Food Stamp", "Food Stampable", 45}, {"Negative", "Negative", 40},
                                 {"Tare tbl Num", "Tare Tbl Num", 45}, {"Price", "Price", 55},
                                 {"Descriptor", "Descriptor", 100}};
constexpr Column kLst550PluLevel[] = {{"Number", "Number", 50}, {"Start", "Start", 60}, {"End", "End", 60}};
constexpr Column kLst550PluSale[] = {{"List Number", "List Num", 50},
                                     {"List Name", "List Name", 100},
                                     {"List Begin Date", "List Begin Date", 70},
                                     {"List End Date", "List End Date", 70},
                                     {"List Items", "List Items", 200}};
constexpr Column kLst550Scale[] = {{"Number", "Number", 50}, {"Tare Weight", "Tare Weight", 70}};
// The field pattern is the same as in the link PLU listing, but this table has ten linked PLUs
// where that one has five.
constexpr Column kLst550SetPlu[] = {{"PLU Code", "PLU Code", 60}, run(nullptr, "Linked PLU #", 70, 10)};
constexpr Column kLst550SModeOpts[] = {{"Number", "Number", 50}, run(nullptr, "Param #", 50, 4)};

// The first string is the name a program asks for, the second the title and the third the columns.
// The 750 entries give no title and the 550 entries give one. The array lives as long as the
// program, so references to its entries stay valid after registration.
constexpr Listing kListings[] = {
    {"TfrmEcrPrgSharp750AutoKeyQr", nullptr, kAutoKey},
    {"TfrmEcrPrgSharp750CondTblQr", nullptr, kCondTbl},
    {"TfrmEcrPrgSharp750CurrencyTextQr", nullptr, kCurrencyText},
    {"TfrmEcrPrgSharp750DeptGrpQr", nullptr, kDeptGrp},
    {"TfrmEcrPrgSharp750FuncTextQr", nullptr, kFuncText},
    {"TfrmEcrPrgSharp750GluCodeQr", nullptr, kGluCode},
    {"TfrmEcrPrgSharp750JobLocQr", nullptr, kJobLoc},
    {"TfrmEcrPrgSharp750LnkPLUQr", nullptr, kLnkPlu},
    {"TfrmEcrPrgSharp750MixMatchQr", nullptr, kMixMatch},
    {"TfrmEcrPrgSharp750PluGrpQr", nullptr, kPluGrp},
    {"TfrmEcrPrgSharp750PluHrlyGrpQr", nullptr, kPluHrlyGrp},
    {"TfrmEcrPrgSharp750ScaleQr", nullptr, kScale},
    {"TfrmEcrPrgSharp750SetPluQr", nullptr, kSetPlu},
    {"TfrmEcrPrgSharp750SspQr", nullptr, kSsp},
    {"TFrmEcrPrgSharp550AutoKeyQr", "Auto Key", kLst550AutoKey},
    {"TFrmEcrPrgSharp550CshrPresetQr", "Cashier Preset", kLst550Cashier},
    {"TFrmEcrPrgSharp550DeptQr", "Department", kLst550Dept},
    {"TFrmEcrPrgSharp550DirectKeyQr", "Direct Key", kLst550DirectKey},
    {"TFrmEcrPrgSharp550FreeKeyLayoutQr", "Free Key Layout", kLst550FreeKey},
    {"TFrmEcrPrgSharp550LinkPLUQr", "Link PLU", kLst550LinkPlu},
    {"TFrmEcrPrgSharp550PLUQr", "PLU", kLst550Plu},
    {"TFrmEcrPrgSharp550PLULevelQr", "PLU Level Range", kLst550PluLevel},
    {"TFrmEcrPrgSharp550PLUSaleQr", "PLU Sale", kLst550PluSale},
    {"TFrmEcrPrgSharp550ScaleTableQr", "Scale Table", kLst550Scale},
    {"TFrmEcrPrgSharp550SetPLUQr", "Set PLU", kLst550SetPlu},
    {"TFrmEcrPrgSharp550SModeOptsQr", "S Mode Options", kLst550SModeOpts},
};

// The tax tables of the 450 family call their break points "Pitch n"; the 750's, 600's and
// 520's call them "Break Point n". The listing prints whichever the table has.
std::unique_ptr<TFrmEcrPrgMntGrdQr> taxTableListing(db::Database& database, const QString& tableName,
                                                    const QString& indexName)
{
    static constexpr Column kFixed[] = {{"Number", "Number", 45},           {"Type", "Type", 35},
                                        {"Rate", "Rate", 55},               {"Cycle", "Cycle", 45},
                                        {"Lower Limit", "Lower Limit", 60}, {"Initial Tax", "Initial Tax", 55}};
    // The printout comes first because it opens the table, and the table's definition is needed
    // below to choose the break point columns.
    auto printout = std::make_unique<TFrmEcrPrgMntGrdQr>(database, tableName, indexName);
    printout->QuickRep().setTitle(QStringLiteral("Tax Table"));
    addColumns(*printout, kFixed);
    // A field index of 0 or more means the field exists. Testing the first break point is enough,
    // since a table names its whole series one way or the other.
    const bool breakPoints = printout->tblToUse().def().fieldIndex(QStringLiteral("Break Point 1")) >= 0;
    // Only the field pattern depends on the table. The heading stays "Pitch #" and the count 73 in
    // both cases.
    const Column points = run("Pitch #", breakPoints ? "Break Point #" : "Pitch #", 36, 73);
    // addColumns takes a span, so the single run is passed as a span of length one.
    addColumns(*printout, std::span(&points, 1));
    return printout;
}

// The file allocations: the file's numbers and name, then the widths of fields 00 to 47 under
// "Field Number", in as many bands as the page needs. The 600's table holds 80 widths, but its
// listing, shared with every Sharp family, prints 48 as the others do.
std::unique_ptr<TFrmEcrPrgMntGrdQr> fileAllocListing(db::Database& database, const QString& tableName,
                                                     const QString& indexName)
{
    static constexpr Column kFixed[] = {{"File Number", "File Number", 55}, {"Table Number", "Table Number", 60},
                                        {"Records", "Records", 45},         {"First Block", "First Block", 50},
                                        {"Max Block", "Max Block", 50},     {"Table Name", "Table Name", 100}};
    auto printout = std::make_unique<TFrmEcrPrgMntGrdQr>(database, tableName, indexName);
    printout->QuickRep().setTitle(QStringLiteral("File Allocation"));
    addColumns(*printout, kFixed);
    // The 0 starts the numbering at "Field 00", so the last of the 48 widths is "Field 47".
    // Starting at 1 would miss the first width and ask for one too many.
    const Column widths = run("Field Number", "Field ##", 22, sharp::kAllocFieldCount, 0, true);
    addColumns(*printout, std::span(&widths, 1));
    return printout;
}

} // namespace

void registerSharp750Listings()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the loop, so a repeated call returns without registering any name twice.
    registered = true;
    // A new plain listing needs only a column array and an entry in kListings, because this loop
    // picks it up. A listing that has to inspect its table needs a function and a line of its own
    // below.
    for (const Listing& listing : kListings)
        registerGridListing(QString::fromLatin1(listing.className), factoryOf(listing));
    // The name speaks of the 450, but the 750's tax table program asks for its listing under it
    // too. That is why the function handles both ways of naming the break points.
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp450TaxTableQr"), &taxTableListing);
    // The 750's own name and the one every other Sharp family's allocations print under.
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp750FileAllocQr"), &fileAllocListing);
    registerGridListing(QStringLiteral("TFrmEcrPrgSharpFileAllocQr"), &fileAllocListing);
}
