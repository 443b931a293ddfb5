// The printed listings of the 3300 tables, each laid out over a fixture table of its fields.
#include "models/sharp3300/program_listings.h"

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "tests/support/qt_application.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Field names with "##" or "#" stand for a run: "PLU ##*9" is "PLU 01" to "PLU 09".
QStringList expand(std::initializer_list<const char*> patterns)
{
    QStringList names;
    for (const char* pattern : patterns) {
        const QString text = QString::fromLatin1(pattern);
        const qsizetype star = text.indexOf(QLatin1Char('*'));
        // A pattern without a star is taken as a field name just as it stands.
        if (star < 0) {
            names << text;
            continue;
        }
        const QString name = text.left(star);
        // The number after the star is the length of the run, which starts at 1: "Level#*10" gives
        // Level1 to Level10, without padding.
        const int count = text.mid(star + 1).toInt();
        for (int n = 1; n <= count; ++n) {
            QString field = name;
            // The double sign has to be tried first. The single one replaces each # in the name,
            // so "PLU ##" at 3 would become "PLU 33" instead of "PLU 03".
            if (field.contains(QLatin1String("##")))
                field.replace(QLatin1String("##"), QString::number(n).rightJustified(2, QLatin1Char('0')));
            else
                field.replace(QLatin1Char('#'), QString::number(n));
            names << field;
        }
    }
    return names;
}

// One listing with the table it reads and a single row. Names in texts and decimals must stand in
// fields too, as only fields creates columns; a field that row leaves out stays unset.
struct ListingCase
{
    const char* name;
    const char* listing;
    QStringList fields;     // the first is the key
    QStringList texts;      // alpha fields
    QStringList decimals;   // number fields
    std::map<QString, QVariant> row;
    QString title;
    QStringList printed;    // texts the page must show
    QStringList notPrinted; // and must not
};

// gtest finds this through the type of its argument and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const ListingCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds a table named Fixture in a temporary folder, fills it and lays out a listing found by its
// class name. The order is createTable(), addRow() for each row, then layout(), which is given
// only the database and the table's name.
class Sharp3300Listings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no listing is laid out
        // without the application.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        // layout() looks the listings up by class name, so they have to be registered first.
        registerSharp3300Listings();
        m_database = std::make_unique<db::Database>(m_folder.path());
    }

    // A table of `fields`, keyed by the first, every field a long integer but the texts and
    // decimals.
    void createTable(const QStringList& fields, const QStringList& texts, const QStringList& decimals)
    {
        // The first field becomes the key and with it decides the order in which the rows are
        // listed.
        db::TableDef def{QStringLiteral("Fixture"), {}, {db::IndexDef{{}, {fields.front()}, true, true, false, false}}};
        for (const QString& field : fields) {
            // A field named in both lists becomes alpha, since texts is asked first. Only alpha
            // fields are given a length, 32 characters.
            const db::FieldKind kind = texts.contains(field)      ? db::FieldKind::Alpha
                                       : decimals.contains(field) ? db::FieldKind::Number
                                                                  : db::FieldKind::LongInt;
            def.fields.push_back({field, kind, kind == db::FieldKind::Alpha ? 32 : 0, false, {}});
        }
        m_database->createTable(def);
    }
    void addRow(const std::map<QString, QVariant>& values)
    {
        // Each row gets a table object of its own, which is gone when the function returns and so
        // before a listing reads the data.
        db::Table table(*m_database, QStringLiteral("Fixture"));
        table.open();
        table.append();
        for (const auto& [field, value] : values)
            table.setValue(field, value);
        table.post();
    }
    report::Document layout(const char* listingClass)
    {
        const GridListingFactory* factory = findGridListing(QString::fromLatin1(listingClass));
        EXPECT_NE(factory, nullptr) << listingClass;
        // ASSERT cannot be used in a function that returns a value, so a missing factory is
        // reported above and an empty document goes back. Callers check the page count before they
        // read a page.
        if (factory == nullptr)
            return {};
        // The listing is a temporary that ends with this statement; the document is returned by
        // value and outlives it.
        return (*factory)(*m_database, QStringLiteral("Fixture"), QString())->Layout();
    }

    // Declared before the database, so that the folder is removed only after the database object
    // is gone.
    QTemporaryDir m_folder;
    std::unique_ptr<db::Database> m_database;
};

class Sharp3300ListingCases : public Sharp3300Listings, public ::testing::WithParamInterface<ListingCase>
{
};

TEST_P(Sharp3300ListingCases, LaysOutTheRowUnderItsTitle)
{
    const ListingCase& c = GetParam();
    createTable(c.fields, c.texts, c.decimals);
    addRow(c.row);
    const report::Document document = layout(c.listing);
    // The texts below are those of the first page alone, so the whole listing has to fit on it.
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    EXPECT_TRUE(texts.contains(c.title)) << texts.join(u'|').toStdString();
    // contains() on the list compares whole texts: "1.5" is not met by a longer text that has 1.5
    // inside it.
    for (const QString& text : c.printed)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join(u'|').toStdString();
    for (const QString& text : c.notPrinted)
        EXPECT_FALSE(texts.contains(text)) << text.toStdString();
}

// The rows fill the last field of a run, such as SKSN 25, PLU 51 or Level10, so a listing that
// stopped short would fail. 9876 and 55555 sit in fields of the table that the listing leaves out.
// For the recipe, 0.0015 and 0.25 are what 1.5 and 250 would become if they were divided by 1000.
const ListingCase kCases[] = {
    {"Attribute", "TFrmEcrPrgSharp3300AttributeTblQr", expand({"Number", "Key Attribute", "Text"}), {"Text"}, {},
     {{"Number", 7}, {"Key Attribute", 12}, {"Text", "GRILL"}}, "SKSN Attribute Table",
     {"Number", "Key Attribute", "GRILL", "12"}, {}},
    {"AutoKey", "TfrmEcrPrgSharp3300AutoKeyQr", expand({"Auto Num", "SKSN ##*25"}), {}, {},
     {{"Auto Num", 3}, {"SKSN 25", 4321}}, "Auto Key Listing", {"SKSN#", "25", "4321"}, {}},
    {"ComboMeal", "TFrmEcrPrgSharp3300ComboMealTblQr",
     expand({"Table Number", "Modified", "Priority Group", "Chit Receipt", "Kp. No 1", "Kp. No 2", "IRC Cntrl Char",
             "Key Attribute", "PLU ##*9", "Price ##*9", "Cond. Type", "Cond. Tbl Num", "Cond. Entry To Menu Item",
             "Text", "Key Text"}),
     {"Text", "Key Text"}, expand({"Price ##*9"}),
     {{"Table Number", 4}, {"PLU 09", 123456}, {"Price 09", 4.5}, {"Key Text", "MEAL A"}, {"Text", "BURGER MEAL"}},
     "Combo Meal Table", {"Tbl Number", "PLU#", "Price#", "Cond. Ent to Menu Itm", "123456", "4.5", "MEAL A", "BURGER MEAL"},
     {}},
    {"Condiment", "TfrmEcrPrgSharp3300CondTblQr", expand({"Cond Tbl Num", "Next Tbl Num", "PLU ##*51", "Repeat"}), {},
     {}, {{"Cond Tbl Num", 2}, {"PLU 51", 654321}, {"Repeat", 9876}}, "Condiment Table Listing",
     {"PLU Number", "Next Table", "654321"}, {"9876"}},
    {"DirectKey", "TfrmEcrPrgSharp3300DirectKeyQr",
     expand({"Screen Num", "Key Num", "Screen", "Key Type", "Level#*10"}), {"Screen"}, {},
     {{"Screen Num", 1}, {"Key Num", 5}, {"Screen", "Home"}, {"Key Type", 2}, {"Level10", 777}}, "Direct Key Listing",
     {"Level 10", "Home", "777"}, {}},
    {"Employee", "TfrmEcrPrgSharp3300EmployeeQr",
     expand({"Employee Code", "Name", "Secret Code", "Server Code", "Manager Code", "STD Hours", "Location #*7",
             "Empl Sal Limit"}),
     {"Name"}, {}, {{"Employee Code", 11}, {"Name", "ANNA"}, {"Location 7", 6}, {"Empl Sal Limit", 55555}},
     "Employee Listing", {"Location", "ANNA", "STD Hours"}, {"55555"}},
    {"GluCode", "TfrmEcrPrgSharp3300GluCodeQr", expand({"GLU Start Code", "GLU End Code"}), {}, {},
     {{"GLU Start Code", 2000}, {"GLU End Code", 2999}}, "GLU Code Listing", {"Start Code", "End Code", "2999"}, {}},
    // The table holds the quantity itself: 1.5 prints as 1.5, not divided once more.
    {"Recipe", "TfrmEcrPrgSharp3300RecipeQr", expand({"Table Number", "Ingredient ##*20", "Quantity ##*20"}), {},
     expand({"Quantity ##*20"}), {{"Table Number", 1}, {"Ingredient 01", 31}, {"Quantity 01", 1.5}, {"Quantity 20", 250}},
     "Recipe Listing", {"Ingredients#", "Quantities#", "31", "1.5", "250"}, {"0.0015", "0.25"}},
};

INSTANTIATE_TEST_SUITE_P(Listings, Sharp3300ListingCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sharp3300Listings, TheDepartmentListingPrintsEveryRowInKeyOrder)
{
    const QStringList fields =
        expand({"Dept Num", "Descriptor", "Price", "Sign", "Tare Table Num", "Scale Entry", "Dept Type", "Item VP",
                "Amt Entry Type", "Modified Output", "CHIT Receipt", "Output KP Num #*3", "Key Attribute", "Key Text",
                "CVM CTRL CHAR", "HALO", "LALO", "Server Grp Num", "Group", "Taxable#*4"});
    createTable(fields, {"Descriptor", "Key Text"}, {"Price", "HALO", "LALO"});
    // Entered as 3, 1, 2, so that the order on the page can only come from the key.
    addRow({{"Dept Num", 3}, {"Descriptor", "THREE"}, {"Output KP Num 2", 8}});
    addRow({{"Dept Num", 1}, {"Descriptor", "ONE"}, {"Price", 2.5}});
    // The key text is in the table but not in the listing; a value that no other field holds makes
    // its absence testable.
    addRow({{"Dept Num", 2}, {"Descriptor", "TWO"}, {"Key Text", "KEY TWO"}});
    const report::Document document = layout("TfrmEcrPrgSharp3300DeptQr");
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Department Listing")));
    for (const char* head : {"Number", "Descriptor", "Tare Table", "Type", "Amt Entry", "KP Nums", "CVM Char",
                             "Server Group", "Tax 1", "Tax 4"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(head))) << head;
    const qsizetype one = texts.indexOf(QStringLiteral("ONE"));
    const qsizetype two = texts.indexOf(QStringLiteral("TWO"));
    const qsizetype three = texts.indexOf(QStringLiteral("THREE"));
    // indexOf gives -1 for a missing text. With ONE found, the two comparisons that follow also
    // prove that TWO and THREE are on the page.
    ASSERT_GE(one, 0);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_TRUE(texts.contains(QStringLiteral("2.5")));
    EXPECT_FALSE(texts.contains(QStringLiteral("KEY TWO"))) << "the key text is not listed";
}

TEST_F(Sharp3300Listings, EveryHeadOfThePluBlockStandsNextToItsField)
{
    // Each field of the block with a value of its own, so its printed text names it.
    const std::vector<std::pair<const char*, const char*>> entries = {
        {"Number", "PLU Num"},          {"Tax 1", "Taxable1"},           {"Hrly Grp 1", "Hourly Grp 1"},
        {"Base QTY", "Base QTY"},       {"Name 1", "Price Name 1"},      {"Tax 2", "Taxable2"},
        {"1", "Zero Price 1"},          {"Condiment", "Condiment Type"}, {"1", "Recipe Tbl 1"},
        {"Hrly Grp 2", "Hourly Grp 2"}, {"KP Num 1", "Output KP Num 1"}, {"2", "Price 2"},
        {"Price 1", "Price 1"},         {"Tax 3", "Taxable3"},           {"2", "Zero Price 2"},
        {"Cond Entry", "Condiment Entry"}, {"2", "Recipe Tbl 2"},        {"Hrly Grp 3", "Hourly Grp 3"},
        {"KP Num 2", "Output KP Num 2"}, {"3", "Price 3"},               {"Department", "Department"},
        {"Tax 4", "Taxable4"},          {"3", "Zero Price 3"},           {"Cond Table", "Condiment Tbl Num"},
        {"3", "Recipe Tbl 3"},          {"Group 1", "Group 1"},          {"Modified Output", "Modified Output"},
        {"4", "Price 4"},               {"Commission", "Commission"},    {"Price Shift", "Price Shift"},
        {"4", "Zero Price 4"},          {"Menu Type", "Menu Type"},      {"4", "Recipe Tbl 4"},
        {"Group 2", "Group 2"},         {"CHIT Receipt", "CHIT Receipt"}, {"5", "Price 5"},
        {"Entry Type", "Amt Entry Type"}, {"Sign", "Sign"},              {"5", "Zero Price 5"},
        {"Link Table", "Set Link Tbl Num"}, {"5", "Recipe Tbl 5"},       {"Group 3", "Group 3"},
        {"Control Char", "CVM CTRL CHAR"}, {"Stock", "Stock"},           {"Scale", "Scale"},
        {"Tare Table", "Tare Tbl Num"}, {"Mix Match Tbl", "Mix Match Tbl Num"}, {"Priority Grp", "Priority Grp"},
        {"Min Stock", "Minimum Stock"},
    };
    QStringList fields;
    std::map<QString, QVariant> row;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString field = QString::fromLatin1(entries[i].second);
        fields << field;
        // Numbered from 1000 by position in entries, so the values all differ and a value alone
        // finds its field on the page. PLU Num has to stay the first entry, because createTable()
        // makes the first field the key.
        row[field] = 1000 + int(i);
    }
    QStringList names;
    // Price Name 1 is among the entries and holds a number like the rest. The other four have no
    // head in entries, so they get texts and are checked apart from the loop.
    for (int n = 2; n <= 5; ++n) {
        names << QStringLiteral("Price Name %1").arg(n);
        fields << names.back();
        row[names.back()] = QStringLiteral("NAME%1").arg(n);
    }
    // No decimals are named, so the prices are long integers here and 1011 can be looked up as
    // plain digits.
    createTable(fields, names, {});
    addRow(row);
    const report::Document document = layout("TfrmEcrPrgSharp3300PluQr");
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_TRUE(document.texts(0).contains(QStringLiteral("PLU Listing")));
    const std::vector<report::PlacedItem>& items = document.pages[0].items;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const report::PlacedItem* value = document.findText(0, QString::number(1000 + int(i)));
        // Fatal, because the lines below read the position of the value.
        ASSERT_NE(value, nullptr) << entries[i].second;
        // The head: a text on the same line that ends where the value begins.
        const bool headed = std::any_of(items.begin(), items.end(), [&](const report::PlacedItem& item) {
            // Heads can share a text, as the 1 of Zero Price 1 and of Recipe Tbl 1 do, so the
            // place decides. Tops must differ by less than 1, the head may reach 0.5 into the
            // value, and the gap must stay below 6: for a value starting at 100, the head ends
            // beyond 94 and at 100.5 at the latest.
            return item.text() == QString::fromLatin1(entries[i].first) && qAbs(item.rect.top() - value->rect.top()) < 1 &&
                   item.rect.right() <= value->rect.left() + 0.5 && value->rect.left() - item.rect.right() < 6;
        });
        // Not fatal, so one run names each head that is out of place.
        EXPECT_TRUE(headed) << entries[i].first << " before " << entries[i].second;
    }
    // The price's name follows the price on its line.
    const report::PlacedItem* price2 = document.findText(0, QString::number(1011));
    // The 1011 looked up above is Price 2, entry 11 counted from 0. An entry added or removed in
    // front of it changes that number.
    const report::PlacedItem* name2 = document.findText(0, QStringLiteral("NAME2"));
    ASSERT_NE(price2, nullptr);
    ASSERT_NE(name2, nullptr);
    EXPECT_NEAR(name2->rect.top(), price2->rect.top(), 1);
    EXPECT_GT(name2->rect.left(), price2->rect.left());
    // The last heading is a single text over both columns, with five spaces between its words, and
    // has to be spelled just so.
    for (const char* heading : {"Allow Zero Price", "Recipe Tables", "Price     Name"})
        EXPECT_NE(document.findText(0, QString::fromLatin1(heading)), nullptr) << heading;
}

} // namespace
