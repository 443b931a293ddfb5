// The printed listings of the 450 tables: each prints its table to PDF with its title and a
// row's values; the UPC/EAN listing captions each row's type.
#include "models/sharp450/program_listings.h"

#include "tests/models/listing_machine.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

namespace {

using testsupport::s;

using Listings450 = ListingMachine<Sharp450Machine>;

// A case holds its test name, the program class, the field values of one row and the texts the PDF
// must show. The texts mix captions with values the row sets: the Department case expects "Age
// Limitation" although its row sets no such field, so that text has to come from the listing. The
// UPC code is written as a double because 40012345678905 does not fit in 32 bits; it lies below 2
// to the 53rd, so it is exact.
const ListingCase kListings450[] = {
    {"AutoKey",
     "tEcrPrgSharp450AutoKey",
     {{s("Auto Key Num"), 3}, {s("Soft Key 25"), 4711}},
     {s("Auto Key"), s("4711")}},
    {"Cashier",
     "tEcrPrgSharp450Cashier",
     {{s("Cashier Num"), 7}, {s("Descriptor"), s("ANN")}},
     {s("Cashier Number"), s("ANN")}},
    {"Department",
     "tEcrPrgSharp450Dept",
     {{s("Dept Code"), 12}, {s("Descriptor"), s("GROCERY")}},
     {s("Department"), s("GROCERY"), s("Age Limitation"), s("Taxable #")}},
    {"DirectKey",
     "tEcrPrgSharp450DirectKey",
     {{s("Number"), 2}, {s("Code"), 123456}},
     {s("Direct Key"), s("123456")}},
    {"LinkPLU",
     "tEcrPrgSharp450LinkPLU",
     {{s("PLU Code"), 5678}, {s("Link PLU 5"), 4242}},
     {s("Link PLU"), s("4242")}},
    {"LogoText",
     "tEcrPrgSharp450LogoText",
     {{s("Number"), 1}, {s("Logo"), s("THANK YOU")}},
     {s("Logo Text"), s("THANK YOU")}},
    {"MixMatch",
     "tEcrPrgSharp450MixMatch",
     {{s("Table Num"), 2}, {s("Match Count"), 5}},
     {s("Mix And Match"), s("Match Count")}},
    {"PLU",
     "tEcrPrgSharp450PLU",
     {{s("PLU Code"), 42}, {s("Descriptor"), s("COFFEE")}},
     {s("PLU"), s("COFFEE"), s("Base Quantity")}},
    {"TransactionText",
     "tEcrPrgSharp450TransactionText",
     {{s("Number"), 62}, {s("Descriptor"), s("TEXT 62")}},
     {s("Transaction Text"), s("TEXT 62")}},
    {"UPCEANLink",
     "tEcrPrgSharp450UPCEANLink",
     {{s("UPC Code"), 40012345678905.0}, {s("Link PLU 1"), 7}},
     {s("UPC/EAN Link"), s("40012345678905")}},
};

TEST_P(Listings450, PrintsItsTableToPdf)
{
    const ListingCase& c = GetParam();
    const QString text = printed(c.program, {c.row});
    for (const QString& expected : c.printed)
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// The case name becomes the last part of the test name, so it must be unique in the table and hold
// nothing but letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tables, Listings450, ::testing::ValuesIn(kListings450),
                         [](const auto& info) { return info.param.name; });

TEST_F(Listings450, TheUpcListingCaptionsEachRowsType)
{
    // The three rows carry types 3, 0 and 1 under codes that differ in the last digit, so each has
    // a key of its own. The captions are looked for anywhere in the text, not beside their rows.
    const QString text =
        printed("tEcrPrgSharp450UPCEAN",
                {{{s("UPCEAN Code"), 4006381333931.0}, {s("Type"), 3}, {s("Descriptor"), s("MILK")}},
                 {{s("UPCEAN Code"), 4006381333932.0}, {s("Type"), 0}, {s("Descriptor"), s("GUM")}},
                 {{s("UPCEAN Code"), 4006381333933.0}, {s("Type"), 1}, {s("Descriptor"), s("TEA")}}});
    for (const char* caption : {"EAN 13", "UPC-E", "UPC-A"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(caption))) << caption << "\n" << text.toStdString();
    // Type 2 has a caption that no row above shows; a number without a caption, such as 7, comes
    // back as its digits.
    EXPECT_EQ(sharp450::UpcTypeCaption(2), s("EAN 8"));
    EXPECT_EQ(sharp450::UpcTypeCaption(7), s("7"));
}

} // namespace
