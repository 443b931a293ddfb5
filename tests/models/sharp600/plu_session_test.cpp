// The 600's PLU/UPC and dynamic UPC files against the simulated register in whole sessions on
// "Direct to COM1": 2,000 items saved, repriced and sent back as "PLU/UPC Changes Only"; the
// dynamic UPC file saved and sent back; a sale list sent at line speed while the clock runs.
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/line_speed.h"
#include "tests/sim/sharp600_plu.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using testsupport::s;

constexpr int kRecordChars = 494; // the PLU file's record under the PC's pattern
constexpr int kPriceAt = sim::kPlu600PriceAt;

// The machine each test adds is a 600 of the ROM the test needs.
class PluSession600 : public SharpRegisterSession
{
protected:
    // A send of 2,000 items at line speed takes its time.
    PluSession600() : SharpRegisterSession(QStringLiteral("REG600")) { m_sessionLimitMs = 120000; }

    static void SetUpTestSuite()
    {
        SharpRegisterSession::SetUpTestSuite();
        registerSharp600Classes();
    }
    void SetUp() override
    {
        SharpRegisterSession::SetUp();
        // The system parameters a PLU receive reads first, to know how the stock is counted.
        m_tables.setRecords(sim::Sharp600Tables::kSrvCode, {sim::Sharp600Tables::systemParameters600()});
    }

    // The register holds `records` in its PLU/UPC file and answers by pattern; what the PC sends
    // it takes.
    void holdPlus(const std::vector<QByteArray>& records)
    {
        sim::setPlu600File(m_tables, sim::kPlu600Code, records);
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
    }

    // Sale list 1 of `className`: the item for the hour around now at `sale`, four or five lines.
    static void putOnSaleForTheHour(db::Table& lists, qint64 number, const char* sale, bool quantity)
    {
        const QDateTime now = base::clock().now();
        lists.append();
        lists.setValue(s("List Num"), 1);
        lists.setValue(s("List Begin Date"), now.addSecs(-3600));
        lists.setValue(s("List End Date"), now.addSecs(3600));
        QByteArray items = "1\r\n" + QByteArray::number(number) + "\r\nITEM\r\n$9.99\r\n" + sale;
        if (quantity)
            items += "\r\n1";
        lists.setValue(s("List Items"), items);
        lists.post();
    }

    sim::LineSpeedResponder m_line{m_reg, 9600};
    sim::Sharp600Tables m_tables;
};

} // namespace

TEST_F(PluSession600, TwoThousandRepricedItemsGoBackAsChangesOnlyEveryOtherByteKept)
{
    addMachine(tEcrSharp600_1F::StaticClass());
    std::vector<QByteArray> records = sim::plu600Records(2000);
    holdPlus(records);
    ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp600PLU"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    withTable("tEcrPrgSharp600PLU", [](db::Table& plus) { EXPECT_EQ(plus.recordCount(), 2000); });

    // New prices, edited a while after the save, as a form stamps an edit.
    time.advance(5 * 60 * 1000);
    const std::map<int, double> repriced = {{5, 7.77}, {1000, 0.5}, {2000, 123.45}};
    withTable("tEcrPrgSharp600PLU", [&](db::Table& plus) {
        for (const auto& [n, price] : repriced) {
            ASSERT_TRUE(plus.locate({s("PLU Num")}, {sim::kFirstItem + n}));
            plus.edit();
            plus.setValue(s("Price 1"), price);
            plus.setValue(s("DtModified"), base::clock().now());
            plus.post();
        }
    });
    ASSERT_TRUE(send("tEcrPrgSharp600PluCO"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(lastSentCount(), int(repriced.size()));
    for (const auto& [n, price] : repriced)
        records[std::size_t(n - 1)].replace(kPriceAt, 6,
                                            QByteArray::number(qRound64(price * 100)).rightJustified(6, '0'));
    // The fields the PC does not ask for (5 and 40) stay as the register has them.
    EXPECT_EQ(m_tables.records(sim::kPlu600Code), records);

    // The next changes-only send has nothing to send.
    ASSERT_TRUE(send("tEcrPrgSharp600PluCO"));
    EXPECT_EQ(lastSentCount(), 0);
}

TEST_F(PluSession600, TheDynamicUpcFileGoesBackByteForByte)
{
    addMachine(tEcrSharp600_3B::StaticClass());
    const sim::Plu600Widths widths{.unaskedField = false};
    const std::vector<QByteArray> records = sim::plu600Records(30, widths);
    sim::setPlu600File(m_tables, sim::kDynUpc600Code, records, widths);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp600DynUpc"));
    withTable("tEcrPrgSharp600DynUpc", [](db::Table& upcs) {
        EXPECT_EQ(upcs.recordCount(), 30);
        ASSERT_TRUE(upcs.locate({s("PLU Num")}, {sim::kFirstItem + 2}));
        EXPECT_EQ(upcs.value(s("Type")).toString(), s("EAN_13"));
        EXPECT_EQ(upcs.value(s("KP Text 6")).toString(), s("K26"));
        EXPECT_EQ(upcs.value(s("CVM Character")).toInt(), 0x3C);
    });
    ASSERT_TRUE(send("tEcrPrgSharp600DynUpc"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // The send states fields 0 to 7 only: the CVM character, the texts and field 40 stay the
    // register's, and every record comes back as it was.
    const std::vector<QByteArray>& sent = m_reg.receivedTables().back();
    EXPECT_EQ(sent[0].mid(24 + 2 * 21, 2), "00");
    EXPECT_EQ(sent[0].mid(24 + 2 * 36, 2), "00");
    EXPECT_EQ(m_tables.records(sim::kDynUpc600Code), records);
}

TEST_F(PluSession600, ASalePriceGoesOnceThenTheRegularPriceAfterTheSale)
{
    addMachine(tEcrSharp600_1F::StaticClass());
    std::vector<QByteArray> records = sim::plu600Records(2000);
    holdPlus(records);
    ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp600PLU"));
    const qint64 onSale = sim::kFirstItem + 41; // a PLU
    withTable("tEcrPrgSharp600PluSale",
              [&](db::Table& lists) { putOnSaleForTheHour(lists, onSale, "$0.99", true); });

    // "PLU/UPC Append" at 9600 baud: the clock moves on while it goes.
    m_sim.setResponder(&m_line);
    const QDateTime start = base::clock().now();
    ASSERT_TRUE(send("tEcrPrgSharp600PLUAppend"));
    EXPECT_GT(start.secsTo(base::clock().now()), 5 * 60) << "the send outlasts the five minutes of its stamp";
    EXPECT_EQ(lastSentCount(), 2000) << "the item on sale goes once";
    EXPECT_EQ(m_tables.records(sim::kPlu600Code)[40].mid(kPriceAt, 6), "000099");
    EXPECT_EQ(m_tables.records(sim::kPlu600Code)[40].mid(52, 2), "01");

    // The next day, the sale long over: the first changes-only send gives the item its price
    // back, and only it.
    time.advance(24 * 3600 * 1000);
    ASSERT_TRUE(send("tEcrPrgSharp600PluCO"));
    EXPECT_EQ(lastSentCount(), 1);
    EXPECT_EQ(m_tables.records(sim::kPlu600Code), records);
    ASSERT_TRUE(send("tEcrPrgSharp600PluCO"));
    EXPECT_EQ(lastSentCount(), 0);
}

TEST_F(PluSession600, ADynamicUpcSaleStampsItsOwnRowNotThePluOfTheSameNumber)
{
    addMachine(tEcrSharp600_1F::StaticClass());
    const sim::Plu600Widths widths{.unaskedField = false};
    sim::setPlu600File(m_tables, sim::kDynUpc600Code, sim::plu600Records(3, widths), widths);
    holdPlus(sim::plu600Records(3));
    ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp600PLU"));
    ASSERT_TRUE(receive("tEcrPrgSharp600DynUpc"));
    const qint64 item = sim::kFirstItem + 1;
    withTable("tEcrPrgSharp600DynUPCSale",
              [&](db::Table& lists) { putOnSaleForTheHour(lists, item, "$0.50", false); });
    ASSERT_TRUE(send("tEcrPrgSharp600DynUpc"));
    EXPECT_EQ(m_tables.records(sim::kDynUpc600Code)[0].mid(kPriceAt, 6), "000050");
    EXPECT_EQ(m_tables.records(sim::kDynUpc600Code)[0].mid(52, 2), "01") << "no quantity: its own Base Qty";
    const QDateTime resend = base::clock().now().addSecs(5 * 60);
    withTable("tEcrPrgSharp600DynUpc", [&](db::Table& upcs) {
        ASSERT_TRUE(upcs.locate({s("PLU Num")}, {item}));
        EXPECT_GE(upcs.value(s("DtModified")).toDateTime().secsTo(resend), 0);
        EXPECT_GT(upcs.value(s("DtModified")).toDateTime(), base::clock().now());
    });
    withTable("tEcrPrgSharp600PLU", [&](db::Table& plus) {
        ASSERT_TRUE(plus.locate({s("PLU Num")}, {item}));
        EXPECT_LT(plus.value(s("DtModified")).toDateTime(), base::clock().now())
            << "the PLU/UPC row is not stamped";
    });
}
