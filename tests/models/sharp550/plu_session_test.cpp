// The 550's PLU file against the simulated register in whole sessions on "Direct to COM1": 2,000
// PLUs saved, repriced in the PLU grid and sent back as "PLU Changes Only", every other byte kept;
// a sale list's price sent at line speed while the clock runs past five minutes, and the regular
// price in the first changes-only send after the list has ended.
#include "core/machines/machine_file.h"
#include "core/model/form_registry.h"
#include "core/model/tecr_prg.h"
#include "editing/grid_form.h"
#include "editing/program_form.h"
#include "models/common/sale_pricing.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp550/session_550.h"
#include "tests/sim/line_speed.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using testsupport::s;
using T550 = sim::Sharp550Tables;

constexpr int kPriceAt550 = 16;

class PluSession550 : public Sharp550Session
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp550Session::SetUp();
        registerMaintenanceForms();
    }
    // The register holds 2,000 PLUs (PLU n at n dollars) and takes what the PC sends it, a PLU
    // named by its four-digit code.
    void holdPlus()
    {
        m_tables.setPlus550(2000);
        m_tables.setKeyChars(T550::kPluCode550, 4);
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
    }
    static QByteArray cents550(qint64 cents) { return QByteArray::number(cents).rightJustified(6, '0'); }

    // 2,400 baud: a 2,000-PLU send takes longer than the five minutes a sale-priced row is stamped
    // ahead.
    sim::LineSpeedResponder m_line{m_reg, 2400};
};

} // namespace

TEST_F(PluSession550, TwoThousandPlusRepricedInTheGridGoBackAsChangesOnlyEveryOtherByteKept)
{
    holdPlus();
    std::vector<QByteArray> records = m_tables.records(T550::kPluCode550);
    ASSERT_EQ(records.size(), 2000u);
    ASSERT_TRUE(receive("tEcrPrgSharpFileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp550PLU"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // New prices typed into the grid a while after the save; the grid stamps each post.
    time.advance(5 * 60 * 1000);
    const std::map<int, double> repriced = {{5, 7.77}, {1000, 0.5}, {2000, 123.45}};
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* plu = machine->Ecr()->FindPrgByClass("tEcrPrgSharp550PLU");
        ASSERT_NE(plu, nullptr);
        db::Table& table = plu->OpenTable();
        EXPECT_EQ(table.recordCount(), 2000);
        const MaintenanceFormFactory* factory = findMaintenanceForm(plu->GetFormClass());
        ASSERT_NE(factory, nullptr) << plu->GetFormClass().toStdString();
        std::unique_ptr<TFrmEcrPrgMnt> grid((*factory)(nullptr, plu, table, nullptr));
        grid->FormActivate();
        ui::TableModel* model = grid->dtsToUse();
        for (const auto& [n, price] : repriced) {
            ASSERT_TRUE(model->locate({s("PLU Code")}, {n}));
            model->setData(model->index(model->currentRow(), model->column(s("Price"))), price);
            ASSERT_TRUE(grid->PostRow());
        }
        grid.reset();
        plu->CloseTable();
    }
    ASSERT_TRUE(send("tEcrPrgSharp550PluCO"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(lastSentCount(), int(repriced.size()));
    for (const auto& [n, price] : repriced)
        records[std::size_t(n - 1)].replace(kPriceAt550, 6, cents550(qRound64(price * 100)));
    // The department, flags, descriptor and the characters after it stay as the register has them.
    EXPECT_EQ(m_tables.records(T550::kPluCode550), records);

    // The next changes-only send has nothing to send.
    ASSERT_TRUE(send("tEcrPrgSharp550PluCO"));
    EXPECT_EQ(lastSentCount(), 0);
}

TEST_F(PluSession550, ASalePriceGoesWhileTheListRunsThenTheRegularPriceAfterIt)
{
    holdPlus();
    const std::vector<QByteArray> records = m_tables.records(T550::kPluCode550);
    ASSERT_TRUE(receive("tEcrPrgSharpFileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp550PLU"));
    const qint64 onSale = 41;
    withTable("tEcrPrgSharp550PLUSale", [&](db::Table& lists) {
        const QDateTime now = base::clock().now();
        lists.append();
        lists.setValue(s("List Num"), 1);
        lists.setValue(s("List Begin Date"), now.addSecs(-3600));
        lists.setValue(s("List End Date"), now.addSecs(3600));
        lists.setValue(s("List Items"), sharp::SaleListText({{onSale, s("ITEM"), base::Decimal(4100, 2),
                                                              base::Decimal(99, 2)}}));
        lists.post();
    });

    // "PLU" at line speed: the clock moves on while it goes.
    m_sim.setResponder(&m_line);
    const QDateTime start = base::clock().now();
    ASSERT_TRUE(send("tEcrPrgSharp550PLU"));
    EXPECT_GT(start.secsTo(base::clock().now()), 5 * 60) << "the send outlasts the five minutes of its stamp";
    EXPECT_EQ(lastSentCount(), 2000);
    EXPECT_EQ(m_tables.records(T550::kPluCode550)[onSale - 1].mid(kPriceAt550, 6), cents550(99));

    // The next day, the sale long over: the first changes-only send gives the PLU its price
    // back, and only it.
    time.advance(24 * 3600 * 1000);
    ASSERT_TRUE(send("tEcrPrgSharp550PluCO"));
    EXPECT_EQ(lastSentCount(), 1);
    EXPECT_EQ(m_tables.records(T550::kPluCode550), records);
    ASSERT_TRUE(send("tEcrPrgSharp550PluCO"));
    EXPECT_EQ(lastSentCount(), 0);
}
