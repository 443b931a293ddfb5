// The link PLU and mix-and-match tables of a 410 and a 420: codes and amounts in their register
// digits, codes too long refused rather than cut, an adjustment rounded to the even cent, a
// register's wider mix-and-match records read with its own stride, and the link form's edits.
#include "models/sharp410/link_forms.h"

#include "editing/grid_listing.h"
#include "platform/report/document.h"
#include "tests/models/program_listing.h"
#include "tests/models/sharp410/tables_410.h"
#include "tests/support/names.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::s;
using Sim410 = sim::Sharp410Tables;

// One link record to send. Codes are QVariants because an RCC1A's fit an int, while the 14 digits
// of an RCC2A's need a double.
struct LinkRecordCase
{
    std::string name;
    bool rcc2A;
    QVariant pluCode;
    // At most five, stored as "Link PLU 1" onwards; those not given must go out as zeros.
    QVariantList links;
    QByteArray record; // empty: the send is refused
};

void PrintTo(const LinkRecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkRecord410 : public SmallTables410, public ::testing::WithParamInterface<LinkRecordCase>
{
};

} // namespace

// The same row is filled in through the table for either ROM, so the cases differ only in the
// class and the width of the codes. A refused send is expected to give no bytes at all, not a
// shortened record.
TEST_P(LinkRecord410, SendsEveryCodeInItsDigitsAndRefusesOneTooLong)
{
    const LinkRecordCase& c = GetParam();
    if (c.rcc2A)
        make(tEcrSharp4102A::StaticClass());
    const char* cls = c.rcc2A ? "tEcrPrgSharp410LinkPLU2A" : "tEcrPrgSharp410LinkPLU";
    add(cls, [&](db::Table& links) {
        links.setValue(s("Number"), 3);
        links.setValue(s("PLU Code"), c.pluCode);
        for (int n = 0; n < c.links.size(); ++n)
            links.setValue(s("Link PLU %1").arg(n + 1), c.links[n]);
    });
    EXPECT_EQ(sentRecords(cls), c.record);
}

// A record is the number in two digits, then the PLU code and five links, six digits each on an
// RCC1A and 14 on an RCC2A. With one link given, the other four make the 56 zeros (4 * 14). The
// limits are tested on both sides: 999999 goes and 1000000 is refused, and one link too long,
// 1234567, stops the whole record. The names may hold letters and digits only, as GoogleTest
// builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkRecord410,
    ::testing::Values(
        LinkRecordCase{"Rcc1A", false, 1234, {55, 66}, "03" "001234" "000055" "000066" "000000" "000000" "000000"},
        LinkRecordCase{"Rcc1AHighest", false, 999999, {}, "03" "999999" "000000" "000000" "000000" "000000" "000000"},
        LinkRecordCase{"Rcc1ACodeOfSevenDigits", false, 1000000, {}, {}},
        LinkRecordCase{"Rcc1ALinkOfSevenDigits", false, 1, {0, 1234567}, {}},
        LinkRecordCase{"Rcc2AThirteenDigits",
                       true,
                       1234567890123.0,
                       {20000012345678.0},
                       "03" "01234567890123" "20000012345678" + QByteArray(56, '0')},
        LinkRecordCase{"Rcc2AFifteenDigits", true, 123456789012345.0, {}, {}},
        LinkRecordCase{"Rcc2ANegative", true, -1.0, {}, {}}),
    [](const ::testing::TestParamInfo<LinkRecordCase>& info) { return info.param.name; });

// Both models' programs are edited by the same form class, so the limit has to follow the ROM: six
// digits for an RCC1A, 14 for an RCC2A. A wider edit would accept a code that the send then
// refuses.
TEST_F(SmallTables410, TheLinkFormsCodeEditsTakeTheDigitsTheRecordHolds)
{
    for (const auto& [model, cls, digits] :
         {std::tuple{&tEcrSharp4101A::StaticClass(), "tEcrPrgSharp410LinkPLU", 6},
          std::tuple{&tEcrSharp4202A::StaticClass(), "tEcrPrgSharp420LinkPLU2A", 14}}) {
        make(*model);
        tEcrPrg& prg = program(cls);
        db::Table& table = prg.OpenTable();
        {
            // The form works on `table`, so its block ends, and the form with it, before
            // CloseTable().
            TfrmEcrPrgSharp410LinkPLU form(nullptr, &prg, table);
            form.show();
            form.FormActivate();
            EXPECT_EQ(form.edit(1)->maxLength(), 2) << cls;
            // Edits 2 to 7 are the six codes of a record, the PLU's own and its five links; edit 1
            // takes the two digits of the number.
            for (int n = 2; n <= 7; ++n)
                EXPECT_EQ(form.edit(n)->maxLength(), digits) << cls << " " << n;
            form.btnCancelClick();
        }
        prg.CloseTable();
    }
}

TEST_F(SmallTables410, TheLinkListingPrintsEveryCode)
{
    serve("tEcrPrgSharp410LinkPLU", Sim410::kLinkPluCode, {Sim410::linkPlu410(4, {4711, 12, 13}, false)},
          Sim410::linkPluWidths410(false));
    tEcrPrg& links = program("tEcrPrgSharp410LinkPLU");
    const report::Document document = programListing(links);
    // An ASSERT, since texts(0) below needs a page to read.
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    for (const char* text : {"Link PLU", "Number", "PLU Code", "Link PLU 1", "Link PLU 5", "4711", "13"})
        EXPECT_TRUE(texts.contains(s(text))) << text;
}

TEST_F(SmallTables410, AMixAndMatchAdjustmentGoesInCentsRoundedToTheEvenCent)
{
    // Half a cent goes to the even neighbour: 1.255 is 125.5 cents and becomes 126, while 1.245 is
    // 124.5 and becomes 124. Six digits of cents end at 9999.99, so 10000 is refused, as is a
    // negative amount.
    const struct
    {
        double amount;
        QByteArray cents; // empty: refused
    } cases[] = {{1.255, "000126"}, {1.245, "000124"}, {12.34, "001234"}, {9999.99, "999999"},
                 {10000.0, {}},     {-0.01, {}}};
    for (const auto& c : cases) {
        add("tEcrPrgSharp410MixMatch", [&](db::Table& mix) {
            mix.setValue(s("Table Num"), 2);
            mix.setValue(s("Match Count"), 3);
            mix.setValue(s("Adjust Amount"), c.amount);
        });
        const QByteArray sent = sentRecords("tEcrPrgSharp410MixMatch");
        // "0203" is table 2 and match count 3 in two digits each, followed by the cents.
        EXPECT_EQ(sent, c.cents.isEmpty() ? QByteArray() : "0203" + c.cents) << c.amount;
    }
}

TEST_F(SmallTables410, AMixAndMatchTableOfWiderRecordsIsReadWithItsOwnStride)
{
    // The last argument puts one more byte at the end of each record. The widths {1, 5} served
    // below give a record of six bytes, where the plain one (02 03 000126) has five; with a fixed
    // stride of five the second record would be read from the wrong place.
    const std::vector<QByteArray> records = {Sim410::mixMatch410(1, 2, 150, "AB"), Sim410::mixMatch410(2, 5, 99, "CD")};
    serve("tEcrPrgSharp410MixMatch", Sim410::kMixMatchCode, records, {1, 5});
    tEcrPrg& prg = program("tEcrPrgSharp410MixMatch");
    db::Table& table = prg.OpenTable();
    ASSERT_EQ(table.recordCount(), 2);
    ASSERT_TRUE(table.findKey({2}));
    EXPECT_EQ(table.value(s("Match Count")).toInt(), 5);
    EXPECT_DOUBLE_EQ(table.value(s("Adjust Amount")).toDouble(), 0.99);
    prg.CloseTable();
    // The extra bytes AB and CD belong to no field tested here, yet they must go back with their
    // own records.
    EXPECT_EQ(sentRecords("tEcrPrgSharp410MixMatch"), records[0] + records[1]);
}

TEST_F(SmallTables410, MixAndMatchWidthsTooNarrowForItsFieldsAreRefused)
{
    sim::Sharp410Tables reg;
    // Widths {1, 3} make a record of four bytes, 01 02 00 00, one short of the three bytes the
    // amount needs. The file is written and read here directly so that the refusal's error text
    // can be checked.
    reg.setTable410(Sim410::kMixMatchCode, {"01020000"}, {1, 3});
    const QString path = QDir(m_root.path()).filePath(s("RCV.ECR"));
    workfile::write(path, storedBlocks(reg.tableBlocks(Sim410::kMixMatchCode)));
    const TransferResult result = program("tEcrPrgSharp410MixMatch").FileToTbl(path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(s("cannot hold its fields"))) << result.error.toStdString();
}
