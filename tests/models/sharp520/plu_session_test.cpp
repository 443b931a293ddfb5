// The 520's item files against the simulated register in whole sessions on "Direct to COM1":
// 2,000 PLUs saved, repriced in the PLU grid and sent back as "PLU/UPC Changes Only"; a sale
// list sent at line speed while the clock runs; the dynamic UPC, department, link, set, scale
// and group texts saved and sent back byte for byte.
#include "core/machines/machine_file.h"
#include "core/model/form_registry.h"
#include "core/model/tecr_prg.h"
#include "editing/program_form.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp520/session_520.h"
#include "tests/sim/line_speed.h"
#include "tests/sim/sharp520_plus.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using testsupport::s;

constexpr int kPriceAt520 = sim::kPlu520PriceAt;

class PluSession520 : public Sharp520Session
{
protected:
    // The register holds `records` in its PLU/UPC file and answers by pattern; what the PC sends
    // it takes.
    void holdPlus(const std::vector<QByteArray>& records)
    {
        sim::setPlu520File(m_tables, sim::kPlu520Code, records);
        // The system parameters a PLU receive reads first, to know how the stock is counted.
        m_tables.setRecords(sim::Sharp520Tables::kSrvCode, {sim::Sharp520Tables::systemParameters520()});
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
    }

    sim::LineSpeedResponder m_line{m_reg, 9600};
};

} // namespace

TEST_F(PluSession520, TwoThousandPlusRepricedInTheGridGoBackAsChangesOnlyEveryOtherByteKept)
{
    std::vector<QByteArray> records = sim::plu520Records(2000);
    holdPlus(records);
    ASSERT_TRUE(receive("tEcrPrgSharp520FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp520PLU"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // New prices typed into the grid a while after the save; the grid stamps each post.
    time.advance(5 * 60 * 1000);
    const std::map<int, double> repriced = {{5, 7.77}, {1000, 0.5}, {2000, 123.45}};
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* plu = machine->Ecr()->FindPrgByClass("tEcrPrgSharp520PLU");
        ASSERT_NE(plu, nullptr);
        db::Table& table = plu->OpenTable();
        EXPECT_EQ(table.recordCount(), 2000);
        std::unique_ptr<TFrmEcrPrgMnt> grid((*findMaintenanceForm(plu->GetFormClass()))(nullptr, plu, table, nullptr));
        grid->FormActivate();
        ui::TableModel* model = grid->dtsToUse();
        for (const auto& [n, price] : repriced) {
            ASSERT_TRUE(model->locate({s("PLU Num")}, {sim::kFirst520Item + n}));
            model->setData(model->index(model->currentRow(), model->column(s("Price 1"))), price);
            ASSERT_TRUE(grid->PostRow());
        }
        grid.reset();
        plu->CloseTable();
    }
    ASSERT_TRUE(send("tEcrPrgSharp520PluCO"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(lastSentCount(), int(repriced.size()));
    for (const auto& [n, price] : repriced)
        records[std::size_t(n - 1)].replace(kPriceAt520, 6,
                                            QByteArray::number(qRound64(price * 100)).rightJustified(6, '0'));
    // The fields the PC does not ask for (5 and 40) and the bits it does not name stay as the
    // register has them.
    EXPECT_EQ(m_tables.records(sim::kPlu520Code), records);

    // The next changes-only send has nothing to send.
    ASSERT_TRUE(send("tEcrPrgSharp520PluCO"));
    EXPECT_EQ(lastSentCount(), 0);
}

TEST_F(PluSession520, ASalePriceGoesWhileTheListRunsThenTheRegularPriceAfterIt)
{
    std::vector<QByteArray> records = sim::plu520Records(2000);
    holdPlus(records);
    ASSERT_TRUE(receive("tEcrPrgSharp520FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp520PLU"));
    const qint64 onSale = sim::kFirst520Item + 41; // a PLU
    withTable("tEcrPrgSharp520PluSale", [&](db::Table& lists) {
        const QDateTime now = base::clock().now();
        lists.append();
        lists.setValue(s("List Num"), 1);
        lists.setValue(s("List Begin Date"), now.addSecs(-3600));
        lists.setValue(s("List End Date"), now.addSecs(3600));
        lists.setValue(s("List Items"), "1\r\n" + QByteArray::number(onSale) + "\r\nITEM\r\n$9.99\r\n$0.99");
        lists.post();
    });

    // "PLU/UPC" at 9600 baud: the clock moves on while it goes.
    m_sim.setResponder(&m_line);
    const QDateTime start = base::clock().now();
    ASSERT_TRUE(send("tEcrPrgSharp520PLU"));
    EXPECT_GT(start.secsTo(base::clock().now()), 5 * 60) << "the send outlasts the five minutes of its stamp";
    EXPECT_EQ(lastSentCount(), 2000);
    EXPECT_EQ(m_tables.records(sim::kPlu520Code)[40].mid(kPriceAt520, 6), "000099");

    // The next day, the sale long over: the first changes-only send gives the PLU its price
    // back, and only it.
    time.advance(24 * 3600 * 1000);
    ASSERT_TRUE(send("tEcrPrgSharp520PluCO"));
    EXPECT_EQ(lastSentCount(), 1);
    EXPECT_EQ(m_tables.records(sim::kPlu520Code), records);
    ASSERT_TRUE(send("tEcrPrgSharp520PluCO"));
    EXPECT_EQ(lastSentCount(), 0);
}

TEST_F(PluSession520, TheSmallerItemTablesGoBackByteForByte)
{
    const std::vector<QByteArray> upcs = sim::plu520Records(30, sim::kDynUpc520Widths);
    sim::setPlu520File(m_tables, sim::kDynUpc520Code, upcs, sim::kDynUpc520Widths);
    sim::set520ItemTables(m_tables);
    m_tables.setRecords(sim::Sharp520Tables::kSrvCode, {sim::Sharp520Tables::systemParameters520()});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp520FileAlloc"));
    const std::pair<const char*, int> tables[] = {
        {"tEcrPrgSharp520DynUpc", sim::kDynUpc520Code},   {"tEcrPrgSharp520Dept", sim::kDept520Code},
        {"tEcrPrgSharp520DeptGroup", sim::kDeptGroup520Code}, {"tEcrPrgSharp520LnkPLUTbl", sim::kLinkPlu520Code},
        {"tEcrPrgSharp520SetPLUTbl", sim::kSetPlu520Code}, {"tEcrPrgSharp520Scale", sim::kScale520Code},
    };
    for (const auto& [className, code] : tables) {
        SCOPED_TRACE(className);
        const std::vector<QByteArray> held = m_tables.records(code);
        ASSERT_TRUE(receive(className));
        ASSERT_TRUE(send(className));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        EXPECT_EQ(m_tables.records(code), held);
    }
}
