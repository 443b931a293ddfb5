#include "models/sharp750/table_listings.h"

#include "editing/grid_listing.h"
#include "platform/db/table.h"
#include "platform/report/report.h"

#include <span>

namespace {

// One column of a listing, or a run of numbered ones: with `repeat` above 1 the field pattern's
// "#" (or "##") becomes the number, as the record layouts name repeated fields, and each column
// is titled with its number ("1" to "25", or with `twoDigits` "00" to "47") under the heading.
struct Column
{
    const char* title;
    const char* field;
    qreal width;
    int repeat = 1;
    int first = 1;
    const char* heading = nullptr;
    bool twoDigits = false;
};

constexpr Column run(const char* heading, const char* field, qreal width, int count, int first = 1,
                     bool twoDigits = false)
{
    return {nullptr, field, width, count, first, heading, twoDigits};
}

struct Listing
{
    const char* className;
    const char* title; // nullptr: the form's caption, as the grid sets it
    std::span<const Column> columns;
};

QString numbered(const char* pattern, int n)
{
    QString name = QString::fromLatin1(pattern);
    if (name.contains(QLatin1String("##")))
        return name.replace(QLatin1String("##"), QString::number(n).rightJustified(2, QLatin1Char('0')));
    return name.replace(QLatin1Char('#'), QString::number(n));
}

constexpr Column kAutoKey[] = {{"Number", "Auto Num", 50}, run("SKSN#", "SKSN ##", 30, 25)};
constexpr Column kCondTbl[] = {{"Cond Tbl Num", "Cond Tbl Num", 70},
                               {"Next Table", "Next Tbl Num", 60},
                               run("PLU Number", "PLU ##", 45, 51)};
constexpr Column kCurrencyText[] = {{"Number", "Currency Descriptor Num", 60}, {"Text", "Currency Text", 80}};
constexpr Column kDeptGrp[] = {{"Number", "Dept Num", 60}, {"Descriptor", "Desc", 120}};
constexpr Column kFileAlloc[] = {{"File Number", "File Number", 55},
                                 {"Table Number", "Table Number", 60},
                                 {"Records", "Records", 45},
                                 {"First Block", "First Block", 50},
                                 {"Max Block", "Max Block", 50},
                                 {"Table Name", "Table Name", 100},
                                 run("Field Number", "Field ##", 22, 48, 0, true)};
constexpr Column kFuncText[] = {{"Number", "Function Num", 60}, {"Label", "Label", 60}, {"Text", "Text", 80}};
constexpr Column kGluCode[] = {{"Start Code", "GLU Start Code", 90}, {"End Code", "GLU End Code", 90}};
constexpr Column kJobLoc[] = {{"Number", "Tbl Num", 60},
                              {"Salary Amount", "Salary Amount", 80},
                              {"Overtime Rate", "Overtime Rate", 80},
                              {"Text", "Text", 80}};
constexpr Column kLnkPlu[] = {{"Number", "Link Tbl Num", 60}, run(nullptr, "Linked PLU #", 80, 5)};
constexpr Column kMixMatch[] = {{"Number", "Tbl Num", 60}, {"Price", "Price", 80}, {"Base Qty", "Base Qty", 60}};
constexpr Column kPluGrp[] = {{"Number", "Num", 60}, {"Text", "Text", 80}};
constexpr Column kPluHrlyGrp[] = {{"Number", "Number", 60}, {"Text", "Text", 80}};
constexpr Column kScale[] = {{"Number", "Table Number", 60}, {"Weight", "Weight", 80}};
constexpr Column kSetPlu[] = {{"Number", "Table Number", 60}, run("PLU", "PLU ##", 45, 25)};
constexpr Column kSsp[] = {{"Table Number", "Number", 70}, {"SSP", "SSP", 60}};

constexpr Listing kListings[] = {
    {"TfrmEcrPrgSharp750AutoKeyQr", nullptr, kAutoKey},
    {"TfrmEcrPrgSharp750CondTblQr", nullptr, kCondTbl},
    {"TfrmEcrPrgSharp750CurrencyTextQr", nullptr, kCurrencyText},
    {"TfrmEcrPrgSharp750DeptGrpQr", nullptr, kDeptGrp},
    {"TFrmEcrPrgSharp750FileAllocQr", "File Allocation", kFileAlloc},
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
};

void addColumns(TFrmEcrPrgMntGrdQr& listing, std::span<const Column> columns)
{
    for (const Column& column : columns) {
        if (column.repeat == 1) {
            listing.addColumn(QString::fromLatin1(column.title), QString::fromLatin1(column.field), column.width);
            continue;
        }
        if (column.heading != nullptr)
            listing.addHeading(QString::fromLatin1(column.heading), column.width * column.repeat);
        for (int n = column.first; n < column.first + column.repeat; ++n) {
            const QString number = column.twoDigits ? QString::number(n).rightJustified(2, QLatin1Char('0'))
                                                    : QString::number(n);
            // A run without a heading is titled by its fields ("Linked PLU 1").
            const QString title = column.heading != nullptr ? number : numbered(column.field, n);
            listing.addColumn(title, numbered(column.field, n), column.width, Qt::AlignRight);
        }
    }
}

GridListingFactory factoryOf(const Listing& listing)
{
    return [&listing](db::Database& database, const QString& tableName, const QString& indexName) {
        auto printout = std::make_unique<TFrmEcrPrgMntGrdQr>(database, tableName, indexName);
        if (listing.title != nullptr)
            printout->QuickRep().setTitle(QString::fromLatin1(listing.title));
        addColumns(*printout, listing.columns);
        return printout;
    };
}

// The tax tables of the 450 family call their break points "Pitch n"; the 750's, 600's and
// 520's call them "Break Point n". The listing prints whichever the table has.
std::unique_ptr<TFrmEcrPrgMntGrdQr> taxTableListing(db::Database& database, const QString& tableName,
                                                    const QString& indexName)
{
    static constexpr Column kFixed[] = {{"Number", "Number", 45},           {"Type", "Type", 35},
                                        {"Rate", "Rate", 55},               {"Cycle", "Cycle", 45},
                                        {"Lower Limit", "Lower Limit", 60}, {"Initial Tax", "Initial Tax", 55}};
    auto printout = std::make_unique<TFrmEcrPrgMntGrdQr>(database, tableName, indexName);
    printout->QuickRep().setTitle(QStringLiteral("Tax Table"));
    addColumns(*printout, kFixed);
    const bool breakPoints = printout->tblToUse().def().fieldIndex(QStringLiteral("Break Point 1")) >= 0;
    const Column points = run("Pitch #", breakPoints ? "Break Point #" : "Pitch #", 36, 73);
    addColumns(*printout, std::span(&points, 1));
    return printout;
}

} // namespace

void registerSharp750Listings()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const Listing& listing : kListings)
        registerGridListing(QString::fromLatin1(listing.className), factoryOf(listing));
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp450TaxTableQr"), &taxTableListing);
}
