// 2,000 PLUs through the real link and the simulated 750: received, repriced on the PC and
// sent back as changes only.
#include "models/sharp750/plu_table.h"

#include "platform/base/decimal.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/link_750.h"
#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Fault = sim::SharpRegisterResponder::Fault;
using Plu = sim::Sharp750Tables::Plu;

constexpr int kPluCount = 2000;
constexpr const char* kPlu = "tEcrPrgSharp750PLU002";
constexpr const char* kChangesOnly = "tEcrPrgSharp750PluCO";

// Prices that a double scaled by 100 and cut would get wrong (0.29, 1.15, 4.35, 19.99 ...).
std::vector<Plu> registerPlus()
{
    std::vector<Plu> plus;
    for (int i = 1; i <= kPluCount; ++i)
        plus.push_back({qint64(i) * 3, 1 + i % 20, qint64(i) * 29 % 100000,
                        QByteArray("ITEM ") + QByteArray::number(i)});
    return plus;
}

// The price of each PLU in the PC's table, in cents.
std::map<qint64, qint64> tablePrices(tEcrPrg& prg)
{
    std::map<qint64, qint64> prices;
    db::Table& table = prg.OpenTable();
    for (bool more = table.first(); more; more = table.next()) {
        const std::optional<base::Decimal> price =
            base::Decimal::fromDouble(table.value(QStringLiteral("Price 1")).toDouble(), 2);
        prices[table.value(QStringLiteral("PLU Num")).toLongLong()] = price ? price->units() : -1;
    }
    prg.CloseTable();
    return prices;
}

std::map<qint64, qint64> pricesOf(const std::vector<Plu>& plus)
{
    std::map<qint64, qint64> prices;
    for (const Plu& plu : plus)
        prices[plu.number] = plu.priceCents;
    return prices;
}

class PluTransfer750 : public testing::Test
{
protected:
    PluTransfer750()
    {
        r.tables.setPlus(registerPlus());
        r.install();
    }

    // The PC's new price of a PLU, as the PLU form posts it: exact cents, and the row marked
    // as changed now.
    void reprice(qint64 number, qint64 cents)
    {
        tEcrPrg& plu = *r.program(kPlu);
        db::Table& table = plu.OpenTable();
        ASSERT_TRUE(table.findKey({number})) << number;
        table.edit();
        table.setValue(QStringLiteral("Price 1"), base::Decimal(cents, 2).toDouble());
        table.setValue(QStringLiteral("DtModified"), clock.now());
        table.post();
        plu.CloseTable();
    }

    // Hands the PLU table last sent to the simulated register, as the command said.
    void registerTakesLastSend()
    {
        ASSERT_FALSE(r.rig.reg.receivedTables().empty());
        ASSERT_TRUE(r.tables.takePluSend(r.rig.reg.receivedTables().back(), r.lastCommand("10") == "10-01"));
    }

    testsupport::FakeClock clock;
    Link750Rig r;
};

TEST_F(PluTransfer750, ChangedPricesGoBackAsChangesOnlyAndTheRegisterHoldsThem)
{
    // The PLU send takes its field widths from the allocation: the file allocation first.
    ASSERT_TRUE(r.receive(*r.program("tEcrPrgSharp750FileAlloc"))) << r.memo();
    ASSERT_TRUE(r.receive(*r.program(kPlu))) << r.memo();
    EXPECT_EQ(r.lastCommand("20"), "20-00");
    const std::map<qint64, qint64> received = tablePrices(*r.program(kPlu));
    ASSERT_EQ(received.size(), std::size_t(kPluCount));
    EXPECT_EQ(received, pricesOf(registerPlus()));

    // A full send makes the register and the PC agree; it gives back every record unchanged.
    clock.advanceMs(60'000);
    ASSERT_TRUE(r.send(*r.program(kPlu))) << r.memo();
    EXPECT_EQ(r.lastCommand("10"), "10-01");
    ASSERT_EQ(r.rig.reg.receivedTables().size(), 1u);
    const std::vector<QByteArray> registerBlocks = r.tables.tableBlocks(sim::Sharp750Tables::kPluCode);
    const std::vector<QByteArray>& sentBlocks = r.rig.reg.receivedTables()[0];
    ASSERT_EQ(sentBlocks.size(), registerBlocks.size());
    EXPECT_TRUE(std::equal(sentBlocks.begin() + 1, sentBlocks.end(), registerBlocks.begin() + 1));
    EXPECT_TRUE(r.rig.reg.sequenceFaults().isEmpty());
    EXPECT_TRUE(r.rig.reg.badBlocks().isEmpty());
    registerTakesLastSend();

    // Three prices change on the PC.
    clock.advanceMs(60'000);
    const std::map<qint64, qint64> changes = {{3, 1234}, {3000, 29}, {6000, 199999}};
    for (const auto& [number, cents] : changes)
        reprice(number, cents);

    // The register refuses every block: the send fails and LastSnt stays, so the changes are
    // still due.
    tEcrPrg& changesOnly = *r.program(kChangesOnly);
    r.rig.reg.setFault(Fault::NakBlock, sim::SharpRegisterResponder::kAlways);
    clock.advanceMs(60'000);
    EXPECT_FALSE(r.send(changesOnly)) << r.memo();
    EXPECT_FALSE(changesOnly.LastSnt().isValid());
    EXPECT_EQ(r.rig.reg.receivedTables().size(), 1u);

    r.rig.reg.setFault(Fault::None, 0);
    clock.advanceMs(60'000);
    ASSERT_TRUE(r.send(changesOnly)) << r.memo();
    EXPECT_EQ(r.lastCommand("10"), "10-00");
    EXPECT_EQ(changesOnly.LastSnt(), clock.now());
    ASSERT_EQ(r.rig.reg.receivedTables().size(), 2u);
    const std::optional<std::vector<Plu>> sent =
        sim::Sharp750Tables::plusInSend(r.rig.reg.receivedTables()[1]);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(pricesOf(*sent), changes);
    registerTakesLastSend();

    std::map<qint64, qint64> expected = pricesOf(registerPlus());
    for (const auto& [number, cents] : changes)
        expected[number] = cents;
    EXPECT_EQ(pricesOf(r.tables.plus()), expected);
    EXPECT_EQ(r.tables.plus().size(), std::size_t(kPluCount));

    // Nothing changed since: the next changes-only send carries no record.
    clock.advanceMs(60'000);
    ASSERT_TRUE(r.send(changesOnly)) << r.memo();
    ASSERT_EQ(r.rig.reg.receivedTables().size(), 3u);
    EXPECT_EQ(sim::Sharp750Tables::plusInSend(r.rig.reg.receivedTables()[2]), std::vector<Plu>{});

    // And what the register holds comes back to the PC with the new prices.
    r.install();
    ASSERT_TRUE(r.receive(*r.program(kPlu))) << r.memo();
    EXPECT_EQ(tablePrices(*r.program(kPlu)), expected);
}

} // namespace
