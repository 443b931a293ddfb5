// The 520's PLU/UPC and dynamic UPC files through work files: the register's records, as the
// simulated register writes them, received and sent back byte for byte under the layouts the
// codec places; item codes, numbering across blocks, sale lists, the Append's second copies and
// the rows a send cannot write.
#include "models/sharp520/plu_tables.h"

#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "tests/models/sharp520/plu_520_fixture.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Every PLU/UPC answer here is built with this one pattern, so a received record lacks the fields
// it leaves out, such as field 5. The dynamic UPC tests pass an empty pattern instead.
constexpr char kPlu520Pattern[] = "F4000800100000000000";

// The data blocks of a send (its header differs by direction).
std::vector<QByteArray> dataOf520(const std::vector<QByteArray>& blocks)
{
    // Needs at least the header block in the vector, so callers check that the send succeeded
    // before they come here.
    return {blocks.begin() + 1, blocks.end()};
}

// The records of the data blocks, one after the other, and how many the heads count.
QByteArray recordsOf520(const std::vector<QByteArray>& blocks, int* count = nullptr)
{
    QByteArray records;
    int n = 0;
    for (const QByteArray& block : dataOf520(blocks)) {
        // A block opens with eight characters of head: characters 4 and 5 are the record count in
        // hex, and in these tests the next two read "01" on the last block and "00" before it. A
        // head with "0200" there holds two records and more blocks follow.
        n += block.mid(4, 2).toInt(nullptr, 16);
        // With the heads cut off, record k of a file with one width starts at k times the record
        // length, even when it opens a new block.
        records += block.mid(8);
    }
    if (count != nullptr)
        *count = n;
    return records;
}

struct Layout520Case
{
    // Becomes the suffix of the test's name, so it must be unique and hold letters, digits or
    // underscores only.
    const char* name;
    // Counted in characters of the record, two to a byte; the header of a transfer states bytes.
    sim::Plu520Widths widths;
};

class Sharp520PluLayouts : public Sharp520Items, public ::testing::WithParamInterface<Layout520Case>
{
};

} // namespace

// The round trip starts from the register's own answer: save it, check a few fields in the table,
// send the table and compare the data blocks. A layout that misplaces a field would show up as
// changed bytes behind it.
TEST_P(Sharp520PluLayouts, TheRegistersRecordsGoBackByteForByte)
{
    const sim::Plu520Widths widths = GetParam().widths;
    const std::vector<QByteArray> records = sim::plu520Records(12, widths);
    holdFile(sim::kPlu520Code, records, widths);
    const std::vector<QByteArray> answer = m_tables.patternBlocks(sim::kPlu520Code, kPlu520Pattern);
    const TransferResult saved = receive("tEcrPrgSharp520PLU", answer);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    withTable("tEcrPrgSharp520PLU", [&](db::Table& plus) {
        EXPECT_EQ(plus.recordCount(), 12);
        // The CVM character and the first text lie where they lie whatever width field 21 has
        // (a stock field of 16 is the dynamic UPC file's, whose bytes file 17 does not read).
        if (widths.stock == sim::kDynUpc520Widths.stock)
            return;
        ASSERT_TRUE(plus.first());
        // Expected in the NoWidthForTheCvmCharacter case as well: the character is read even when
        // the header gives it no width.
        EXPECT_EQ(plus.value(s("CVM Character")).toInt(), 0x3C);
        EXPECT_EQ(plus.value(s("KP Text 1")).toString(), widths.texts > 0 ? s("K11") : QString());
    });

    std::vector<QByteArray> sent;
    const TransferResult result = send("tEcrPrgSharp520PLU", &sent);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Headers are left out of the comparison because a send and a receive state different ones;
    // the data must match to the last byte.
    EXPECT_EQ(dataOf520(sent), dataOf520(answer));
    // The send's header states the widths the pattern names, as the register stated them.
    EXPECT_EQ(sent[0].mid(24, 2), "07");
    EXPECT_EQ(sent[0].mid(24 + 2 * 5, 2), "00") << "field 5 is not asked for";
    // Widths start at character 24 of the header, two hex digits a field, in bytes. Field 6 is
    // therefore at 24 + 12 = 36, and a stock field of 8 characters is stated as "04".
    EXPECT_EQ(sent[0].mid(24 + 2 * 6, 2).toInt(nullptr, 16) * 2, widths.stock);
    // Six texts of 24 characters make 144, stated here as 72 bytes, hex "48"; a layout without
    // texts states "00".
    EXPECT_EQ(sent[0].mid(24 + 2 * 36, 2).toInt(nullptr, 16) * 2, widths.texts);
}

// The first four numbers are the characters taken by prices, price names, stock and texts. A price
// takes 6, so 18 is three prices; a name takes 32 in the first case but 16 in the third, so the
// number of names cannot be told from the total alone.
INSTANTIATE_TEST_SUITE_P(
    Widths, Sharp520PluLayouts,
    ::testing::Values(Layout520Case{"SixPricesSixNamesStockSixTexts", {36, 192, 8, 144}},
                      Layout520Case{"ThreePricesOneNameStockOneText", {18, 32, 8, 24}},
                      Layout520Case{"OnePriceSixNamesWideStockNoText", {6, 96, 16, 0}},
                      Layout520Case{"FivePricesNoNameNoStockSixTexts", {30, 0, 0, 144}},
                      Layout520Case{"NoWidthForTheCvmCharacter", {36, 192, 8, 144, true, 0}}),
    [](const ::testing::TestParamInfo<Layout520Case>& info) { return std::string(info.param.name); });

TEST_F(Sharp520Items, ARecordGivesEveryFieldAndItsPlaceInTheReceive)
{
    struct Case
    {
        QByteArray digits;
        qint64 number;
        const char* type;
    };
    // The first of the fourteen digits picks the type and the other thirteen are the number: "2"
    // and 0000012345678 give EAN_8 12345678. A start that is not known leaves Type empty and the
    // number keeps all fourteen digits.
    const Case cases[] = {
        {"00000000012345", 12345, "PLU"},
        {"14006381333931", 4006381333931, "EAN_13"},
        {"20000012345678", 12345678, "EAN_8"},
        {"50712345678901", 712345678901, "UPC_A"},
        {"60000000123456", 123456, "UPC_E"},
        {"91234567890123", 91234567890123, ""}, // no known start: every digit kept
    };
    std::vector<QByteArray> records;
    // Only the fourteen digit code differs between the records, so the field checks on the first
    // row below hold whatever its type.
    for (const Case& c : cases)
        records.push_back(c.digits + sim::plu520Record({.name = "COLA", .text = "KT", .stock = -25}).mid(14));
    holdFile(sim::kPlu520Code, records);
    ASSERT_TRUE(receive("tEcrPrgSharp520PLU", m_tables.patternBlocks(sim::kPlu520Code, kPlu520Pattern)).ok);
    withTable("tEcrPrgSharp520PLU", [&](db::Table& plus) {
        // Rows must come in the order of the receive to line up with cases[]; ordering by item
        // number would mix them.
        plus.setIndexName(s("Index"));
        int index = 0;
        for (bool more = plus.first(); more; more = plus.next(), ++index) {
            SCOPED_TRACE(cases[index].digits.constData());
            // The number passes through a double, which holds fourteen digits exactly (whole
            // numbers are exact up to 2^53, about 9.0e15).
            EXPECT_EQ(qint64(plus.value(s("PLU Num")).toDouble()), cases[index].number);
            EXPECT_EQ(plus.value(s("Type")).toString(), QString::fromLatin1(cases[index].type));
            EXPECT_EQ(plus.value(s("Index")).toInt(), index + 1) << "numbered across the blocks";
        }
        // Catches rows lost in the receive, which the loop alone would pass over.
        EXPECT_EQ(index, 6);
        ASSERT_TRUE(plus.first());
        EXPECT_EQ(plus.value(s("Amt Entry Type")).toInt(), 2);
        EXPECT_FALSE(plus.value(s("Record Delete")).toBool());
        EXPECT_EQ(plus.value(s("Price Shift")).toInt(), 1);
        EXPECT_EQ(plus.value(s("Scale")).toInt(), 1);
        EXPECT_EQ(plus.value(s("Tare Tbl Num")).toInt(), 3);
        EXPECT_TRUE(plus.value(s("Taxable1")).toBool());
        EXPECT_TRUE(plus.value(s("FS")).toBool());
        EXPECT_EQ(plus.value(s("Age Limit")).toInt(), 21);
        EXPECT_TRUE(plus.value(s("Chit")).toBool());
        EXPECT_EQ(plus.value(s("Group 3")).toInt(), 3);
        // Prices are six digits of cents, so 0.05 comes from "000005".
        EXPECT_DOUBLE_EQ(plus.value(s("Price 6")).toDouble(), 0.05);
        EXPECT_EQ(plus.value(s("Price Name 6")).toString(), s("N6 COLA"));
        EXPECT_DOUBLE_EQ(plus.value(s("Stock")).toDouble(), -25.0) << "whole units: the system options say so";
        EXPECT_EQ(plus.value(s("CVM Character")).toInt(), 0x3C);
        EXPECT_EQ(plus.value(s("KP Text 6")).toString(), s("KT6"));
        // A minute before the receive, to the minute.
        QDateTime stamp = base::clock().now().addSecs(-60);
        // This QTime constructor sets seconds and milliseconds to zero, matching a stamp kept to
        // the minute.
        stamp.setTime(QTime(stamp.time().hour(), stamp.time().minute()));
        EXPECT_EQ(plus.value(s("DtModified")).toDateTime(), stamp);
    });
}

TEST_F(Sharp520Items, ARowTheRegisterCouldNotTellFromAnotherIsNeverSent)
{
    holdFile(sim::kPlu520Code, sim::plu520Records(3));
    ASSERT_TRUE(receive("tEcrPrgSharp520PLU", m_tables.patternBlocks(sim::kPlu520Code, kPlu520Pattern)).ok);
    // Each pair would make an ambiguous code. Number 5 without a type, padded to fourteen digits,
    // is 00000000000005, which a receive reads as PLU 5; 123456789 has one digit more than an
    // EAN-8 code can hold.
    const std::pair<qint64, const char*> rows[] = {{123456, "PLU"}, {5, ""}, {123456789, "EAN_8"}};
    // The start of the message for each row above, in the same order. An empty type is shown as a
    // pair of quotes so that the user can see it is missing.
    const char* const named[] = {
        "PLU Num 123456, Type PLU: ", "PLU Num 5, Type \"\": ", "PLU Num 123456789, Type EAN_8: "};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const qint64 number = rows[i].first;
        const char* const type = rows[i].second;
        SCOPED_TRACE(type);
        withTable("tEcrPrgSharp520PLU", [&](db::Table& plus) {
            // The same row each time: the one refused row of the table.
            ASSERT_TRUE(plus.locate({s("Index")}, {1}));
            plus.edit();
            plus.setValue(s("PLU Num"), double(number));
            plus.setValue(s("Type"), QString::fromLatin1(type));
            plus.post();
        });
        // One bad row fails the whole send, and the error has to name the row so that it can be
        // found and corrected.
        const TransferResult result = send("tEcrPrgSharp520PLU");
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(s("Got Exception Converting Data, Aborting"))) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(s("This file will not send correctly"))) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(s(named[i]))) << result.error.toStdString();
    }
}

TEST_F(Sharp520Items, ALayoutTheRecordCannotPlaceIsRefused)
{
    sim::setPlu520File(m_tables, sim::kPlu520Code, sim::plu520Records(3));
    // A fixed part of 48 characters: field 2 one byte short.
    sim::Plu520Widths widths;
    std::vector<int> bytes = widths.fieldBytes();
    // Fields 0 to 2 normally take 25 bytes, or 50 characters. With field 2 cut from 17 bytes to 16
    // they take 24, the 48 characters of the error below.
    bytes[2] = 16;
    m_tables.setFile({sim::kPlu520Code, 2, 3, bytes});
    // The send takes its layout from the saved allocations, so the altered widths must be stored
    // first. No PLU receive is needed: the layout alone gets the send refused.
    saveAllocations();
    const TransferResult result = send("tEcrPrgSharp520PLU");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(s("fields 0 to 2 are 48 characters, not 50"))) << result.error.toStdString();
}

TEST_F(Sharp520Items, ASaleListGivesItsPriceAndTheAppendSendsTheRowTwice)
{
    holdFile(sim::kPlu520Code, sim::plu520Records(10));
    ASSERT_TRUE(receive("tEcrPrgSharp520PLU", m_tables.patternBlocks(sim::kPlu520Code, kPlu520Pattern)).ok);
    const QDateTime now = base::clock().now();
    // The lines of an item are its number, its text, the regular price and the sale price; the
    // last is what the register gets, $0.99 as "000099".
    addSaleList("tEcrPrgSharp520PluSale", now.addSecs(-3600), now.addSecs(3600),
                "1\r\n10006\r\nITEM 6\r\n$1.06\r\n$0.99");
    // A list that has ended changes nothing.
    addSaleList("tEcrPrgSharp520PluSale", now.addDays(-2), now.addSecs(-60),
                "1\r\n10001\r\nITEM 1\r\n$1.01\r\n$0.50");
    // A sent record is shorter than the register's own, as it lacks the fields the pattern leaves
    // out. With the default widths it comes to 432 characters.
    const int recordChars = sim::Plu520Widths{.unaskedField = false}.recordChars() - 4;
    std::vector<QByteArray> sent;
    ASSERT_TRUE(send("tEcrPrgSharp520PLUAppend", &sent).ok);
    int count = 0;
    const QByteArray records = recordsOf520(sent, &count);
    EXPECT_EQ(count, 11) << "the row on sale goes twice";
    EXPECT_EQ(records.mid(sim::kPlu520PriceAt, 6), "000101") << "PLU 1 at its own price";
    // PLUs 1 to 5 go once each and fill positions 0 to 4, so the two copies of PLU 6 must be next
    // to each other at 5 and 6.
    for (int copy = 5; copy <= 6; ++copy) {
        const QByteArray six = records.mid(copy * recordChars, recordChars);
        EXPECT_EQ(six.left(14), "00000000010006");
        EXPECT_EQ(six.mid(sim::kPlu520PriceAt, 6), "000099");
    }
    // Every block holds whole rows: two copies never part.
    for (const QByteArray& block : dataOf520(sent))
        EXPECT_LE(block.mid(4, 2).toInt(nullptr, 16), 992 / recordChars);
    withTable("tEcrPrgSharp520PLU", [&](db::Table& plus) {
        ASSERT_TRUE(plus.locate({s("PLU Num")}, {10006}));
        // Checked against four minutes, not five, to leave room for a stamp cut to the minute.
        EXPECT_GT(plus.value(s("DtModified")).toDateTime(), base::clock().now().addSecs(4 * 60))
            << "five minutes past the send, so the regular price follows the sale";
    });

    // The changes-only send: the row on sale alone, once.
    ASSERT_TRUE(send("tEcrPrgSharp520PluCO", &sent).ok);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].mid(4, 4), "0101");
    EXPECT_EQ(sent[1].mid(8, 14), "00000000010006");
}

TEST_F(Sharp520Items, AnAppendBlockEndsBeforeARowWhoseTwoCopiesDoNotFit)
{
    // Records of 432 characters: two a block.
    holdFile(sim::kPlu520Code, sim::plu520Records(3));
    ASSERT_TRUE(receive("tEcrPrgSharp520PLU", m_tables.patternBlocks(sim::kPlu520Code, kPlu520Pattern)).ok);
    const QDateTime now = base::clock().now();
    addSaleList("tEcrPrgSharp520PluSale", now.addSecs(-60), now.addSecs(3600),
                "1\r\n10002\r\nITEM 2\r\n$1.02\r\n$0.75");
    std::vector<QByteArray> sent;
    ASSERT_TRUE(send("tEcrPrgSharp520PLUAppend", &sent).ok);
    // The header and three data blocks. Plain packing would need only two for these four records,
    // but it would put one copy of PLU 2 in each.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].mid(4, 4), "0100") << "PLU 1 alone: PLU 2's copies take the next block";
    EXPECT_EQ(sent[2].mid(4, 4), "0200");
    EXPECT_EQ(sent[3].mid(4, 4), "0101");
}

TEST_F(Sharp520Items, TheDynamicUpcGoesBackByteForByteWithEveryWidthOfItsRow)
{
    const std::vector<QByteArray> records = sim::plu520Records(7, sim::kDynUpc520Widths);
    holdFile(sim::kDynUpc520Code, records, sim::kDynUpc520Widths);
    // An empty pattern gives the records whole, so fields left out of a PLU/UPC transfer travel
    // here too.
    const std::vector<QByteArray> answer = m_tables.patternBlocks(sim::kDynUpc520Code, {});
    ASSERT_TRUE(receive("tEcrPrgSharp520DynUpc", answer).ok);
    std::vector<QByteArray> sent;
    const TransferResult result = send("tEcrPrgSharp520DynUpc", &sent);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(dataOf520(sent), dataOf520(answer));
    EXPECT_EQ(sent[0].mid(24 + 2 * 40, 2), "02") << "the widths past field 7 go with the header";
    withTable("tEcrPrgSharp520DynUpc", [](db::Table& upcs) {
        ASSERT_TRUE(upcs.first());
        EXPECT_DOUBLE_EQ(upcs.value(s("Stock")).toDouble(), -2.0);
        EXPECT_EQ(upcs.value(s("CVM Character")).toInt(), 0x3C);
        EXPECT_EQ(upcs.value(s("KP Text 2")).toString(), s("K12"));
    });
}

TEST_F(Sharp520Items, ADynamicUpcOnSaleIsStampedInItsOwnTableAlone)
{
    holdFile(sim::kPlu520Code, sim::plu520Records(3));
    ASSERT_TRUE(receive("tEcrPrgSharp520PLU", m_tables.patternBlocks(sim::kPlu520Code, kPlu520Pattern)).ok);
    // The same item numbers as in the PLU/UPC file, so a stamp put on the wrong table would find a
    // row to change there.
    holdFile(sim::kDynUpc520Code, sim::plu520Records(3, sim::kDynUpc520Widths), sim::kDynUpc520Widths);
    ASSERT_TRUE(receive("tEcrPrgSharp520DynUpc", m_tables.patternBlocks(sim::kDynUpc520Code, {})).ok);
    // Taken after both receives, whose rows are stamped a minute back: an untouched row stays
    // below this time and a row on sale ends up well above it.
    const QDateTime now = base::clock().now();
    addSaleList("tEcrPrgSharp520DynUPCSale", now.addSecs(-60), now.addSecs(3600),
                "1\r\n10001\r\nITEM 1\r\n$1.01\r\n$1.99");
    std::vector<QByteArray> sent;
    ASSERT_TRUE(send("tEcrPrgSharp520DynUpc", &sent).ok);
    // The first 8 skips the block head; PLU 10001 is the first record, so its price follows at the
    // usual place.
    EXPECT_EQ(sent[1].mid(8 + sim::kPlu520PriceAt, 6), "000199");
    withTable("tEcrPrgSharp520DynUpc", [&](db::Table& upcs) {
        ASSERT_TRUE(upcs.locate({s("PLU Num")}, {10001}));
        EXPECT_GT(upcs.value(s("DtModified")).toDateTime(), now.addSecs(4 * 60));
    });
    withTable("tEcrPrgSharp520PLU", [&](db::Table& plus) {
        ASSERT_TRUE(plus.locate({s("PLU Num")}, {10001}));
        EXPECT_LT(plus.value(s("DtModified")).toDateTime(), now) << "the PLU/UPC row is another item";
    });
}

TEST_F(Sharp520Items, NewTablesHoldTheirDefaults)
{
    // Nothing has been received here, so opening each table creates it with its default row.
    for (const char* className : {"tEcrPrgSharp520PLU", "tEcrPrgSharp520DynUpc"}) {
        SCOPED_TRACE(className);
        withTable(className, [](db::Table& plus) {
            ASSERT_EQ(plus.recordCount(), 1);
            ASSERT_TRUE(plus.first());
            EXPECT_EQ(plus.value(s("PLU Num")).toLongLong(), 1);
            EXPECT_EQ(plus.value(s("Type")).toString(), s("PLU"));
            EXPECT_EQ(plus.value(s("Index")).toInt(), 1);
            EXPECT_EQ(plus.value(s("Price Name 1")).toString(), s("PLU0001"));
            // Null rather than 0: the default row names no department at all.
            EXPECT_TRUE(plus.value(s("Department")).isNull());
        });
    }
    withTable("tEcrPrgSharp520PluSale", [](db::Table& lists) { EXPECT_EQ(lists.recordCount(), 0); });
    withTable("tEcrPrgSharp520DynUPCSale", [](db::Table& lists) { EXPECT_EQ(lists.recordCount(), 0); });
    // "PLU/UPC Append" and "PLU/UPC Changes Only" keep their rows in the PLU/UPC table.
    withTable("tEcrPrgSharp520PluCO", [](db::Table& plus) { EXPECT_EQ(plus.recordCount(), 1); });
    EXPECT_EQ(program("tEcrPrgSharp520PluCO").OpenTable().def().fields.size(), 54u) << "53 and the register's record";
    // Pairs with the OpenTable in the line above, which withTable would otherwise take care of.
    program("tEcrPrgSharp520PluCO").CloseTable();
}
