// The 600's PLU/UPC and dynamic UPC files through work files: the register's records, as the
// simulated register writes them, received and sent back byte for byte under every layout the
// codec places; the layouts it cannot place and the rows it cannot write refused; sale lists.
#include "models/sharp600/plu_table.h"

#include "core/model/sharp/register_settings.h"
#include "core/model/work_file.h"
#include "models/common/sale_pricing.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "tests/models/sharp600/plu_600_fixture.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_plu.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// patternBlocks cuts the register's answer for the PLU/UPC file to this pattern. The one dynamic
// UPC receive below passes an empty pattern in its place.
constexpr char kPluPattern[] = "F4000800100000000000";

// The data blocks of a send (its header differs by direction).
std::vector<QByteArray> dataOf(const std::vector<QByteArray>& blocks)
{
    // Needs at least the header block, since begin() + 1 is undefined on an empty vector. A lone
    // header gives an empty result.
    return {blocks.begin() + 1, blocks.end()};
}

// One layout for the parameterized round trip. The name becomes part of the test's name, so gtest
// needs it unique and made of letters, digits or underscores.
struct LayoutCase
{
    const char* name;
    sim::Plu600Widths widths;
};

// WithParamInterface adds the parameter to the existing fixture. Deriving from TestWithParam
// instead would bring in a second testing::Test base beside the one Sharp600Plu already has.
class Sharp600PluLayouts : public Sharp600Plu, public ::testing::WithParamInterface<LayoutCase>
{
};

} // namespace

// Takes twelve records through the whole path: simulated file, register answer, receive into the
// table, send from the table. A field the codec put in the wrong place or dropped on either leg
// shows up as a changed byte at the end.
TEST_P(Sharp600PluLayouts, TheRegistersRecordsGoBackByteForByte)
{
    const sim::Plu600Widths widths = GetParam().widths;
    const std::vector<QByteArray> records = sim::plu600Records(12, widths);
    holdFile(sim::kPlu600Code, records, widths);
    // The same answer serves twice, as the input of the receive and as the expected data of the
    // send.
    const std::vector<QByteArray> answer = m_tables.patternBlocks(sim::kPlu600Code, kPluPattern);
    const TransferResult saved = receive("tEcrPrgSharp600PLU", answer);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    withTable("tEcrPrgSharp600PLU", [&](db::Table& plus) {
        EXPECT_EQ(plus.recordCount(), 12);
        // The CVM character and the first text lie where they lie whatever width field 21 has.
        ASSERT_TRUE(plus.first());
        EXPECT_EQ(plus.value(s("CVM Character")).toInt(), 0x3C);
        // With no room for texts the column must read empty, not pick up characters from a
        // neighbouring area. A null and an empty QString compare equal.
        EXPECT_EQ(plus.value(s("KP Text 1")).toString(), widths.texts > 0 ? s("K11") : QString());
    });

    std::vector<QByteArray> sent;
    const TransferResult result = send("tEcrPrgSharp600PLU", &sent);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Whole blocks are compared, so the way records are grouped into blocks must match as well as
    // the record bytes.
    EXPECT_EQ(dataOf(sent), dataOf(answer));
}

// Widths are in characters: 36 is six prices of 6, 192 six names of 32, 144 six texts of 24. With
// the 104 fixed characters, 16 of stock and 2 for the CVM character, the full record is 104 + 36 +
// 192 + 16 + 2 + 144 = 494. The last case gives the CVM character no width, yet the test still
// expects 0x3C there.
INSTANTIATE_TEST_SUITE_P(
    Widths, Sharp600PluLayouts,
    ::testing::Values(LayoutCase{"SixPricesSixNamesStockSixTexts", {36, 192, 16, 144}},
                      LayoutCase{"OnePriceOneNameStockOneText", {6, 32, 16, 24}},
                      LayoutCase{"TwoPricesSixNamesNoStockNoText", {12, 192, 0, 0}},
                      LayoutCase{"ThreePricesOneNameNoStockSixTexts", {18, 32, 0, 144}},
                      LayoutCase{"FivePricesNoNameStockOneText", {30, 0, 16, 24}},
                      LayoutCase{"NoWidthForTheCvmCharacter", {36, 192, 16, 144, true, 0}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(Sharp600Plu, TheItemNumberGivesNumberAndType)
{
    struct Case
    {
        QByteArray digits;
        qint64 number;
        const char* type;
    };
    // The first of the 14 digits picks the type, and the type decides how many of the last digits
    // are the number: 5 for a PLU, 13 for EAN_13, 8 for EAN_8, 12 for UPC_A, 6 for UPC_E. So
    // 20000040001234 starts with 2 and gives 40001234. The first two rows yield the same number
    // and type on purpose.
    const Case cases[] = {
        {"00000000012345", 12345, "PLU"},
        {"00000000912345", 12345, "PLU"}, // the ninth digit is not the PLU's
        {"14006381333931", 4006381333931, "EAN_13"},
        {"20000040001234", 40001234, "EAN_8"},
        {"50712345678901", 712345678901, "UPC_A"},
        {"60000000123456", 123456, "UPC_E"},
        {"31234567890123", 31234567890123, ""}, // no known start: every digit kept
    };
    std::vector<QByteArray> records;
    // Swaps just the 14-digit item number at the front; the rest of a normal record follows, so
    // nothing else about the row is unusual.
    for (const Case& c : cases)
        records.push_back(c.digits + sim::plu600Record({}).mid(14));
    holdFile(sim::kPlu600Code, records);
    ASSERT_TRUE(receive("tEcrPrgSharp600PLU", m_tables.patternBlocks(sim::kPlu600Code, kPluPattern)).ok);
    withTable("tEcrPrgSharp600PLU", [&](db::Table& plus) {
        // Walks the rows in the order they were received. The loop pairs row and case by position,
        // so another order would compare the wrong ones.
        plus.setIndexName(s("Index"));
        int index = 0;
        for (bool more = plus.first(); more; more = plus.next(), ++index) {
            SCOPED_TRACE(cases[index].digits.constData());
            EXPECT_EQ(plus.value(s("PLU Num")).toLongLong(), cases[index].number);
            EXPECT_EQ(plus.value(s("Type")).toString(), QString::fromLatin1(cases[index].type));
            EXPECT_EQ(plus.value(s("Index")).toInt(), index + 1);
        }
        // Catches a walk that ended early or never began. Seven rows also show that the two
        // records reading as PLU 12345 are both kept.
        EXPECT_EQ(index, 7);
    });
    // The way back from number and type to the register's digits: a PLU stays as it is, while
    // UPC_E puts its 6 in the first of 14 places, 60000000000000 + 123456.
    EXPECT_EQ(tEcrPrgSharp600PLU::ItemDigits(12345, s("PLU")), 12345);
    EXPECT_EQ(tEcrPrgSharp600PLU::ItemDigits(123456, s("UPC_E")), 60000000123456);
    EXPECT_EQ(tEcrPrgSharp600PLU::ItemText(123456, s("UPC_E")), s("60000000123456"));
}

TEST(Sharp600ItemCode, ASplitReadsTheDigitsAsTheRegisterPadsThem)
{
    struct Case
    {
        qint64 digits;
        int pluDigits;
        std::optional<qint64> number;
        const char* type;
    };
    // For a PLU the count of digits cuts from the right: 912345 gives 12345 with five and 912345
    // with six. Zero is a valid PLU number, not a missing one. An unknown start gives no value
    // here, whereas the receive above keeps such a row with a blank type.
    const Case cases[] = {
        {12345, 5, 12345, "PLU"},
        {912345, 5, 12345, "PLU"},    // a report's code holds five PLU digits
        {912345, 6, 912345, "PLU"},   // a longer PLU number keeps its sixth digit
        {0, 5, 0, "PLU"},
        {14006381333931, 5, 4006381333931, "EAN_13"},
        {60000000123456, 5, 123456, "UPC_E"},
        {31234567890123, 5, std::nullopt, ""},
        {123456789012345, 5, 23456789012345, "EAN_13"}, // past 14 digits the start still decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        const auto code = tEcrPrgSharp600PLU::SplitItemCode(c.digits, c.pluDigits);
        // ASSERT stops the test on a mismatch, so past this point both optionals are set or both
        // are empty, and reading c.number below is sound.
        ASSERT_EQ(code.has_value(), c.number.has_value());
        if (code.has_value()) {
            EXPECT_EQ(code->number, *c.number);
            EXPECT_EQ(code->type, QString::fromLatin1(c.type));
        }
    }
}

TEST_F(Sharp600Plu, ALayoutTheRecordCannotPlaceIsRefusedAndTheTableStays)
{
    // Three good rows are stored first, so that a refused receive has something it could wrongly
    // clear or replace.
    holdFile(sim::kPlu600Code, sim::plu600Records(3));
    ASSERT_TRUE(receive("tEcrPrgSharp600PLU", m_tables.patternBlocks(sim::kPlu600Code, kPluPattern)).ok);
    struct Case
    {
        const char* what;
        int field;
        int bytes;
        const char* refusal;
    };
    // Widths here are in bytes while the refusals speak of characters, two to a byte. Field 2 at
    // 42 bytes is 84 characters; with the 16 of fields 0 and 1 that makes 100, where 104 would
    // need 44 bytes. Likewise 4 bytes of stock are 8 characters, and 24 bytes of texts are 48.
    const Case cases[] = {
        {"a fixed part of 100", 2, 42, "fields 0 to 2 are 100 characters, not 104"},
        {"a stock of 8", 6, 4, "the stock (field 6) is 8 characters, not 0 or 16"},
        {"two kitchen-printer texts", 36, 24, "the kitchen-printer texts (field 36) are 48 characters"},
        {"a field between the areas", 5, 1, "field 5 is 2 characters, where the record has none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::Plu600Widths widths;
        std::vector<int> bytes = widths.fieldBytes();
        bytes[std::size_t(c.field)] = c.bytes;
        // The header states widths for the fields listed below; all others stay 0. Field 5 is
        // among them so that the last case reaches the receive.
        std::vector<int> stated(80, 0);
        for (int k : {0, 1, 2, 3, 4, 5, 6, 21, 36})
            stated[std::size_t(k)] = bytes[std::size_t(k)];
        int recordChars = 0;
        for (int b : stated)
            recordChars += 2 * b;
        // A receive under such a header: nothing stored, the rows as they were.
        const QByteArray header = allocationBlock(sim::kPlu600Code, 2, 1, stated, 80).mid(2).chopped(3);
        // The data block holds one record exactly as long as the header states, so its length
        // gives no other ground for refusal. The eight characters before the record include the
        // record count at 4 and 5.
        const TransferResult saved =
            receive("tEcrPrgSharp600PLU", {header, "0000"
                                                   "01"
                                                   "01" +
                                                       QByteArray(recordChars, '0')});
        EXPECT_FALSE(saved.ok);
        EXPECT_TRUE(saved.error.contains(QString::fromLatin1(c.refusal))) << saved.error.toStdString();
        withTable("tEcrPrgSharp600PLU", [](db::Table& plus) { EXPECT_EQ(plus.recordCount(), 3); });
        // A send from such an allocation: nothing goes.
        sim::Sharp600Tables tables;
        // A receive goes by the header that comes with it, a send by the stored allocation. So the
        // bad widths must also be loaded through the file allocation program; each case replaces
        // the allocation of the one before.
        tables.setFile({sim::kPlu600Code, 2, 3, bytes});
        workfile::write(path("ALLOC.ECR"), storedBlocks(tables.fileAllocBlocks()));
        ASSERT_TRUE(program("tEcrPrgSharp600FileAlloc").FileToTbl(path("ALLOC.ECR")).ok);
        const TransferResult sent = send("tEcrPrgSharp600PLU");
        if (c.field == 5) {
            EXPECT_TRUE(sent.ok) << "the pattern leaves field 5 out of a send";
        } else {
            EXPECT_FALSE(sent.ok);
            EXPECT_TRUE(sent.error.contains(QString::fromLatin1(c.refusal))) << sent.error.toStdString();
        }
    }
}

TEST_F(Sharp600Plu, RowsTheEncoderCannotWriteFailTheSendAllNamed)
{
    holdFile(sim::kPlu600Code, sim::plu600Records(5));
    ASSERT_TRUE(receive("tEcrPrgSharp600PLU", m_tables.patternBlocks(sim::kPlu600Code, kPluPattern)).ok);
    // Finds the row by its present number, so a row must be changed before it is renumbered. A
    // failed ASSERT leaves the lambda, not the whole test.
    auto change = [](db::Table& plus, qint64 number, const char* field, const QVariant& value) {
        ASSERT_TRUE(plus.locate({s("PLU Num")}, {number}));
        plus.edit();
        plus.setValue(s(field), value);
        plus.post();
    };
    // Row 10001 gets two bad values and must yield two messages, which shows the check goes on
    // after the first. Row 10005 is a UPC_E item, and 1234567 has one digit more than that type's
    // six.
    withTable("tEcrPrgSharp600PLU", [&](db::Table& plus) {
        change(plus, 10001, "Tare Tbl Num", 300);
        change(plus, 10001, "Output KP Num 3", 16);
        change(plus, 10003, "Type", QString());
        change(plus, 10005, "PLU Num", 1234567);
    });
    const TransferResult sent = send("tEcrPrgSharp600PLU");
    ASSERT_FALSE(sent.ok);
    // Each text is looked for anywhere in the error, so the order of the messages is left open.
    for (const char* text :
         {"Error in Tare on PLU# 0000000010001", "Error in Print Station on PLU# 0000000010001",
          "PLU Num 10003, Type \"\": This file will not send correctly because not all PLUs have a correct "
          "type",
          "PLU Num 1234567, Type UPC_E: This file will not send correctly because there is a UPC_E type "
          "mismatch"})
        EXPECT_TRUE(sent.error.contains(QString::fromLatin1(text))) << text << "\n"
                                                                    << sent.error.toStdString();

    // The dynamic UPC file has no checked groups: its first such row ends the send.
    holdFile(sim::kDynUpc600Code, sim::plu600Records(2), {.unaskedField = false});
    ASSERT_TRUE(receive("tEcrPrgSharp600DynUpc", m_tables.patternBlocks(sim::kDynUpc600Code, {})).ok);
    withTable("tEcrPrgSharp600DynUpc", [&](db::Table& upcs) { change(upcs, 10001, "Tare Tbl Num", 300); });
    const TransferResult dynamic = send("tEcrPrgSharp600DynUpc");
    ASSERT_FALSE(dynamic.ok);
    EXPECT_TRUE(dynamic.error.startsWith(s("Got Exception Converting Data, Aborting")))
        << dynamic.error.toStdString();
}

TEST_F(Sharp600Plu, PricesGoOutAsExactCentsTheFirstCutTheOthersRoundedHalfEvenAndACouponKeepsFourteenDigits)
{
    holdFile(sim::kPlu600Code, sim::plu600Records(1));
    ASSERT_TRUE(receive("tEcrPrgSharp600PLU", m_tables.patternBlocks(sim::kPlu600Code, kPluPattern)).ok);
    // 1.239 in Price 2 rounds to 124 cents. 0.125 is exact in binary and makes 12.5 cents, which
    // half-even takes to 12 where half-up would give 13. The coupon number lies below 2^53, so a
    // double holds all its digits.
    withTable("tEcrPrgSharp600PLU", [](db::Table& plus) {
        ASSERT_TRUE(plus.first());
        plus.edit();
        plus.setValue(s("Price 1"), 12.34);
        plus.setValue(s("Price 2"), 1.239);
        plus.setValue(s("Price 3"), 0.125);
        plus.setValue(s("Coupon PLU"), 98765432109876.0);
        plus.post();
    });
    std::vector<QByteArray> sent;
    ASSERT_TRUE(send("tEcrPrgSharp600PLU", &sent).ok);
    ASSERT_EQ(sent.size(), 2u);
    // The record starts after the block's eight leading characters. Its prices begin at 104, six
    // digits each, so 18 characters cover the first three.
    EXPECT_EQ(sent[1].mid(8 + 104, 18), "001234"
                                        "000124"
                                        "000012");
    EXPECT_EQ(sent[1].mid(8 + 28, 14), "98765432109876");
    withTable("tEcrPrgSharp600PLU", [](db::Table& plus) {
        ASSERT_TRUE(plus.first());
        plus.edit();
        // The value that rounded to 124 in Price 2 must come out as 123 in Price 1, where the
        // fraction of a cent is cut.
        plus.setValue(s("Price 1"), 1.239);
        plus.post();
    });
    ASSERT_TRUE(send("tEcrPrgSharp600PLU", &sent).ok);
    EXPECT_EQ(sent[1].mid(8 + 104, 6), "000123");
}

TEST_F(Sharp600Plu, ASaleListGivesItsPriceAndQuantityAndEachRowGoesOnce)
{
    holdFile(sim::kPlu600Code, sim::plu600Records(10));
    ASSERT_TRUE(receive("tEcrPrgSharp600PLU", m_tables.patternBlocks(sim::kPlu600Code, kPluPattern)).ok);
    const QDateTime now = base::clock().now();
    withTable("tEcrPrgSharp600PluSale", [&](db::Table& lists) {
        lists.append();
        lists.setValue(s("List Num"), 1);
        lists.setValue(s("List Begin Date"), now.addSecs(-3600));
        lists.setValue(s("List End Date"), now.addSecs(3600));
        // The lines matter by position: the second is the item number, the fifth the sale price
        // and the sixth the quantity. The $1.06 on the fourth line must not be the price that goes
        // out.
        lists.setValue(s("List Items"), QByteArray("1\r\n10006\r\nITEM 6\r\n$1.06\r\n$0.99\r\n3"));
        lists.post();
    });
    std::vector<QByteArray> sent;
    ASSERT_TRUE(send("tEcrPrgSharp600PLUAppend", &sent).ok);
    const int recordChars = 494;
    QByteArray records;
    int count = 0;
    // Joining the records of all blocks makes the offsets below independent of how the send splits
    // them. The count in each block is two hex digits, so ten records in one block would read 0A.
    for (const QByteArray& block : dataOf(sent)) {
        count += block.mid(4, 2).toInt(nullptr, 16);
        records += block.mid(8);
    }
    EXPECT_EQ(count, 10) << "the row on sale goes once";
    // Item 10006 is the sixth record, so it starts at 5 * 494 = 2470.
    const QByteArray six = records.mid(5 * recordChars, recordChars);
    EXPECT_EQ(six.left(14), "00000000010006");
    EXPECT_EQ(six.mid(104, 6), "000099");
    EXPECT_EQ(six.mid(52, 2), "03") << "the list's quantity as Base Qty";
    EXPECT_EQ(records.mid(104, 6), "000101") << "PLU 1 at its own price";

    // Right after the save no row changed: the changes-only send carries the row on sale alone.
    ASSERT_TRUE(send("tEcrPrgSharp600PluCO", &sent).ok);
    ASSERT_EQ(sent.size(), 2u);
    // The first two digits are the record count: one row went, though its own data has not been
    // edited since the save.
    EXPECT_EQ(sent[1].mid(4, 4), "0101");
    EXPECT_EQ(sent[1].mid(8, 14), "00000000010006");
}

TEST_F(Sharp600Plu, NewTablesHoldTheirDefaults)
{
    withTable("tEcrPrgSharp600PLU", [](db::Table& plus) {
        // A new PLU/UPC or dynamic UPC table starts with one default row, while the sale tables
        // start empty.
        ASSERT_EQ(plus.recordCount(), 1);
        ASSERT_TRUE(plus.first());
        EXPECT_EQ(plus.value(s("PLU Num")).toLongLong(), 1);
        EXPECT_EQ(plus.value(s("Type")).toString(), s("PLU"));
        EXPECT_EQ(plus.value(s("Price Name 1")).toString(), s("PLU0001"));
        EXPECT_EQ(plus.value(s("KP Text 6")).toString(), s("PL00001"));
        EXPECT_EQ(plus.value(s("Amt Entry Type")).toInt(), 2);
        EXPECT_TRUE(plus.value(s("Zero Price 1")).toBool());
        EXPECT_FALSE(plus.value(s("Record Delete")).toBool());
    });
    withTable("tEcrPrgSharp600DynUpc", [](db::Table& upcs) { EXPECT_EQ(upcs.recordCount(), 1); });
    withTable("tEcrPrgSharp600DynUPCSale", [](db::Table& lists) { EXPECT_EQ(lists.recordCount(), 0); });
    withTable("tEcrPrgSharp600PluSale", [](db::Table& lists) { EXPECT_EQ(lists.recordCount(), 0); });
    // "PLU/UPC Append" and "PLU/UPC Changes Only" keep their rows in the PLU/UPC table.
    withTable("tEcrPrgSharp600PluCO", [](db::Table& plus) { EXPECT_EQ(plus.recordCount(), 1); });
}

namespace {

// The register counts stock in thousandths when "Fractional Quantity" is set, and the 600's
// system parameters leave it blank for set: a receive and a send read it alike, so the register
// gets back what it sent. Cleared, the stock is whole units.
TEST_F(Sharp600Plu, ABlankFractionalQuantityCountsStockInThousandthsBothWays)
{
    // The record's raw stock is 12, so thousandths give 0.012 and whole units 12.0. A blank
    // setting must behave as true, not as the false an empty QVariant converts to.
    const std::pair<QVariant, double> cases[] = {{QVariant(), 0.012}, {QVariant(false), 12.0}, {QVariant(true), 0.012}};
    for (const std::pair<QVariant, double>& row : cases) {
        const QVariant& fractional = row.first;
        const double stock = row.second;
        SCOPED_TRACE(fractional.toString().toStdString());
        // The setting must be in place before the receive, which scales the stock by it; the send
        // then has to undo the same scaling.
        RegisterSettings::Learn(m_ecr.get(), {fractional});
        holdFile(sim::kPlu600Code, sim::plu600Records(1));
        const std::vector<QByteArray> answer = m_tables.patternBlocks(sim::kPlu600Code, kPluPattern);
        ASSERT_TRUE(receive("tEcrPrgSharp600PLU", answer).ok);
        withTable("tEcrPrgSharp600PLU", [&](db::Table& plus) {
            ASSERT_TRUE(plus.first());
            // 0.012 has no exact binary form, hence the tolerance.
            EXPECT_NEAR(plus.value(s("Stock")).toDouble(), stock, 1e-9);
        });
        std::vector<QByteArray> sent;
        ASSERT_TRUE(send("tEcrPrgSharp600PLU", &sent).ok);
        // The receive check alone would miss a send that took blank for cleared: it would treat
        // 0.012 as whole units and the register would not get its 12 back.
        EXPECT_EQ(dataOf(sent), dataOf(answer));
    }
}

} // namespace
