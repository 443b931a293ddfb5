// The PLU file of a 3300 (Ver.2.A) and of a 3301 RBE2E against the simulated register, in whole
// sessions on "Direct to COM1": received, repriced in the grid offscreen, and sent back as "PLU
// Changes Only" with the sale prices of a running list.
#include "editing/program_form.h"
#include "models/sharp3300/plu_forms.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/sale_lists.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/line_speed.h"
#include "tests/sim/sharp3300_plus.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using testsupport::s;

// The machine each test adds is a 3300 or a 3301, the 3301's classes standing on the 3300's.
class PluSession3300 : public SharpRegisterSession
{
protected:
    // The PLU sends of 2,000 items at line speed take their time.
    PluSession3300() : SharpRegisterSession(QStringLiteral("REG3300")) { m_sessionLimitMs = 120000; }

    static void SetUpTestSuite()
    {
        SharpRegisterSession::SetUpTestSuite();
        registerSharp3301Classes();
    }
    void SetUp() override
    {
        SharpRegisterSession::SetUp();
        // The system parameters a PLU receive reads first, to know how the stock is counted.
        m_tables.setRecords(sim::Sharp3300Tables::kSrvCode, {sim::Sharp3300Tables::systemParameters3300()});
    }

    // The register behind a line at 9600 baud, for the tests that let the clock run with it.
    sim::LineSpeedResponder m_line{m_reg, 9600};
    sim::Sharp3300Tables m_tables;
};

} // namespace

TEST_F(PluSession3300, RepricedInTheGridTheChangesGoBackAndEveryOtherByteStays)
{
    addMachine(tEcrSharp33002A::StaticClass());
    std::vector<QByteArray> records = sim::plu3300Records(2000);
    sim::setPlu3300File(m_tables, m_reg, records);
    // A register holds more files than its PLUs.
    m_tables.setFile({0xA1, 4, 3, {1, 40}});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp3300FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp3300PLU"));
    withTable("tEcrPrgSharp3300PLU", [](tEcrPrg&, db::Table& plus) { EXPECT_EQ(plus.recordCount(), 2000); });

    // New prices typed into the grid.
    const std::map<qint64, double> repriced = {{5, 7.77}, {1000, 0.5}, {2000, 123.45}};
    withTable("tEcrPrgSharp3300PLU", [&](tEcrPrg& prg, db::Table& plus) {
        std::unique_ptr<TFrmEcrPrgMnt> grid((*findMaintenanceForm(prg.GetFormClass()))(nullptr, &prg, plus, nullptr));
        grid->FormActivate();
        ui::TableModel* model = grid->dtsToUse();
        for (const auto& [number, price] : repriced) {
            ASSERT_TRUE(model->locate({s("PLU Num")}, {number}));
            model->setData(model->index(model->currentRow(), model->column(s("Price 1"))), price);
            ASSERT_TRUE(grid->PostRow());
        }
    });
    ASSERT_TRUE(send("tEcrPrgSharp3300PluCO"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(lastSentRecords(166).size(), repriced.size());
    for (const auto& [number, price] : repriced)
        records[std::size_t(number - 1)].replace(80, 6, QByteArray::number(qRound64(price * 100)).rightJustified(6, '0'));
    EXPECT_EQ(m_tables.records(sim::kPlu3300Code), records);

    // A list running now sends its price; the first changes-only send after it ends, the
    // regular one.
    withTable("tEcrPrgSharp3300PLUSale", [](tEcrPrg&, db::Table& lists) { putPlu42OnSaleForTheHour(lists); });
    ASSERT_TRUE(send("tEcrPrgSharp3300PluCO"));
    ASSERT_EQ(lastSentRecords(166).size(), 1u);
    EXPECT_EQ(m_tables.records(sim::kPlu3300Code)[41].mid(80, 6), "000099");
    withTable("tEcrPrgSharp3300PLUSale", [](tEcrPrg&, db::Table& lists) {
        ASSERT_TRUE(lists.first());
        lists.edit();
        lists.setValue(s("List End Date"), base::clock().now().addDays(-1));
        lists.post();
    });
    ASSERT_TRUE(send("tEcrPrgSharp3300PluCO"));
    ASSERT_EQ(lastSentRecords(166).size(), 1u);
    EXPECT_EQ(m_tables.records(sim::kPlu3300Code), records);
}

TEST_F(PluSession3300, ARbe2eSaveThenSendGivesTheRegisterItsOwnRecords)
{
    setMachineId(QStringLiteral("REG3301"));
    addMachine(tEcrSharp3301_2E::StaticClass());
    std::vector<QByteArray> records;
    for (int n = 1; n <= 12; ++n)
        records.push_back(sim::plu2ERecord({n, 2, 250 + n, "NAME " + QByteArray::number(n), "SECOND " + QByteArray::number(n)}));
    sim::setPlu3300File(m_tables, m_reg, records);
    m_tables.setFile({0xA1, 4, 3, {1, 40}});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp3301FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp3301PLU2E"));
    withTable("tEcrPrgSharp3301PLU2E", [](tEcrPrg&, db::Table& plus) {
        EXPECT_EQ(plus.recordCount(), 12);
        ASSERT_TRUE(plus.findKey({3}));
        EXPECT_EQ(plus.value(s("Price Name 2")).toString(), s("SECOND 3"));
    });
    m_tables.setRecords(sim::kPlu3300Code, {});
    ASSERT_TRUE(send("tEcrPrgSharp3301PLU2E"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(sim::kPlu3300Code), records);
}

TEST_F(PluSession3300, ASalePriceSentAtLineSpeedGoesBackToTheRegularPriceAfterTheSale)
{
    addMachine(tEcrSharp33002A::StaticClass());
    std::vector<QByteArray> records = sim::plu3300Records(2000);
    sim::setPlu3300File(m_tables, m_reg, records);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp3300FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp3300PLU"));

    // PLU 42 on sale for the next hour.
    withTable("tEcrPrgSharp3300PLUSale", [](tEcrPrg&, db::Table& lists) { putPlu42OnSaleForTheHour(lists); });

    // The whole table at 9600 baud: the clock moves on while it goes.
    m_sim.setResponder(&m_line);
    const QDateTime start = base::clock().now();
    ASSERT_TRUE(send("tEcrPrgSharp3300PLU"));
    EXPECT_GT(start.secsTo(base::clock().now()), 5 * 60) << "the send outlasts the five minutes of its stamp";
    EXPECT_EQ(m_tables.records(sim::kPlu3300Code)[41].mid(80, 6), "000099");

    // The next day, the sale long over: the first changes-only send gives PLU 42 its price back.
    time.advance(24 * 3600 * 1000);
    ASSERT_TRUE(send("tEcrPrgSharp3300PluCO"));
    EXPECT_EQ(lastSentRecords(166).size(), 1u);
    EXPECT_EQ(m_tables.records(sim::kPlu3300Code), records);
}
