// The printed listings of the 550 tables: each prints its table to PDF under its title, with its
// headings and a row's values.
#include "editing/grid_form.h"
#include "tests/models/listing_machine.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/support/names.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Prints the listings in the case table below and looks for their wording in the printed text.
// Each case names a program, one row for its table and the strings the listing must show; the
// parameterized test hands program and row to the printing helper and searches the text it
// returns. The fixture registers the maintenance forms after the base set-up and before a test
// body runs. A separate plain test holds three programs to naming no listing form at all.
class Listings550 : public ListingMachine<Sharp550Machine>
{
protected:
    void SetUp() override
    {
        ListingMachine::SetUp();
        registerMaintenanceForms();
    }
};

// Among the strings to find, the title comes first and a value from the row last, with headings
// between them where a case gives any. A heading need not equal its field name: the cashier row
// sets Stand Alone Flg, while the page must read Stand Alone Flag.
const ListingCase kListings550[] = {
    {"AutoKey",
     "tEcrPrgSharp550AutoKey",
     {{s("Number"), 3}, {s("Key 25"), 4711}},
     {s("Auto Key"), s("Key #"), s("4711")}},
    {"Cashier",
     "tEcrPrgSharp550CshrPreset",
     {{s("Cashier Num"), 7}, {s("Stand Alone Flg"), 1}, {s("Descriptor"), s("ANN")}},
     {s("Cashier Preset"), s("Stand Alone Flag"), s("ANN")}},
    {"CashierAppend",
     "tEcrPrgSharp550CshrAppend",
     {{s("Cashier Num"), 8}, {s("Descriptor"), s("BOB")}},
     {s("Cashier Preset"), s("BOB")}},
    {"Department",
     "tEcrPrgSharp550Dept",
     {{s("Dept Num"), 12}, {s("Tare Tbl Num"), 3}, {s("Descriptor"), s("GROCERY")}},
     {s("Department"), s("Tax#"), s("Tare Tbl#"), s("Food Stamp"), s("GROCERY")}},
    {"DeptChangesOnly",
     "tEcrPrgSharp550DeptCO",
     {{s("Dept Num"), 13}, {s("Descriptor"), s("DELI")}},
     {s("Department"), s("DELI")}},
    {"DirectKey",
     "tEcrPrgSharp550DirectKey",
     {{s("Key Number"), 2}, {s("Code"), 4321}},
     {s("Direct Key"), s("Is PLU"), s("4321")}},
    {"FreeKeyLayout",
     "tEcrPrgSharp550FreeKeyLayout",
     {{s("Pos Number"), 9}, {s("Key Number"), 77}, {s("hex"), s("4D")}},
     {s("Free Key Layout"), s("Hex"), s("4D")}},
    {"LinkPLU",
     "tEcrPrgSharp550LinkPLU",
     {{s("PLU Code"), 5678}, {s("Linked PLU 5"), 4242}},
     {s("Link PLU"), s("Linked PLU 5"), s("4242")}},
    {"PLU",
     "tEcrPrgSharp550PLU",
     {{s("PLU Code"), 42}, {s("Descriptor"), s("COFFEE")}},
     {s("PLU"), s("Tax 4"), s("Tare tbl Num"), s("Negative"), s("COFFEE")}},
    {"PLUAppend",
     "tEcrPrgSharp550PluAppend",
     {{s("PLU Code"), 43}, {s("Descriptor"), s("TEA")}},
     {s("PLU"), s("TEA")}},
    {"PLULevel",
     "tEcrPrgSharp550PLULevel",
     {{s("Number"), 1}, {s("Start"), 1001}, {s("End"), 1999}},
     {s("PLU Level Range"), s("1999")}},
    {"PLUSale",
     "tEcrPrgSharp550PLUSale",
     {{s("List Num"), 4}, {s("List Name"), s("SPRING")}, {s("List Begin Date"), QDate(2026, 3, 1)}},
     {s("PLU Sale"), s("List Begin Date"), s("SPRING")}},
    {"ScaleTable",
     "tEcrPrgSharp550ScaleTable",
     {{s("Number"), 1}, {s("Tare Weight"), 125}},
     {s("Scale Table"), s("Tare Weight"), s("125")}},
    {"SetPLU",
     "tEcrPrgSharp550SetPLU",
     {{s("PLU Code"), 900}, {s("Linked PLU 10"), 8765}},
     {s("Set PLU"), s("Linked PLU 10"), s("8765")}},
    {"SModeOptions",
     "tEcrPrgSharp550SModeOptions",
     {{s("Number"), 902}, {s("Param 4"), 7}},
     {s("S Mode Options"), s("Param 4"), s("902")}},
};

TEST_P(Listings550, PrintsItsTableToPdf)
{
    const ListingCase& c = GetParam();
    const QString text = printed(c.program, {c.row});
    // The search is case-sensitive but ignores position, so a string passes wherever it stands in
    // the text. EXPECT rather than ASSERT lets the remaining strings be checked after one is
    // missing.
    for (const QString& expected : c.printed)
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// The case name ends the test's name, as in Tables/Listings550.PrintsItsTableToPdf/AutoKey, so it
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, Listings550, ::testing::ValuesIn(kListings550),
                         [](const auto& info) { return info.param.name; });

// A TEST_F on the parameterized fixture has no parameter, so GetParam must not be called here.
TEST_F(Listings550, TheTablesWithoutAListingNameNone)
{
    for (const char* cls :
         {"tEcrPrgSharp550TransText", "tEcrPrgSharp550TransactnPrst", "tEcrPrgSharp550Logo"})
        EXPECT_TRUE(program(cls).GetGrdRptForm().isEmpty()) << cls;
}

} // namespace
