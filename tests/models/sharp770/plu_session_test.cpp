// The 770's PLU file against the simulated register, in whole sessions on "Direct to COM1": 3,000
// PLUs received and sent back byte for byte under two allocations, prices changed on the PC sent
// as "PLU Changes Only" (again after a refused first try), and a sale list's price sent only
// while the list runs.
#include "editing/program_form.h"
#include "models/sharp750/plu_table.h"
#include "models/sharp770/plu_forms.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/sale_lists.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/line_speed.h"
#include "tests/sim/sharp770_plus.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using Fault = sim::SharpRegisterResponder::Fault;

using testsupport::s;

class PluSession770 : public FamilySession<tEcrSharp770, &registerSharp770Classes, sim::Sharp770Tables>
{
protected:
    // A send of 3,000 PLUs at line speed takes its time.
    PluSession770() : FamilySession(QStringLiteral("REG770")) { m_sessionLimitMs = 180000; }

    void SetUp() override
    {
        FamilySession::SetUp();
        // The system parameters a PLU receive reads first, to know how the stock is counted.
        m_tables.setRecords(sim::Sharp770Tables::kSrvCode, {sim::Sharp770Tables::systemParameters770()});
    }

    QDateTime lastSent(const char* className)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        return machine->Ecr()->FindPrgByClass(className)->LastSnt();
    }

    // The register's PLU file and allocation, read by the PC.
    void installAndReceive(const std::vector<QByteArray>& records, const sim::Plu770Widths& widths)
    {
        sim::setPlu770File(m_tables, m_reg, records, widths);
        // A register holds more files than its PLUs.
        m_tables.setFile({0xA1, 4, 3, {1, 40}});
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
        ASSERT_TRUE(receive("tEcrPrgSharp770FileAlloc"));
        ASSERT_TRUE(receive("tEcrPrgSharp770PLU"));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    }

    // The register behind a line at 9600 baud, for the tests that let the clock run with it.
    sim::LineSpeedResponder m_line{m_reg, 9600};
};

} // namespace

TEST_F(PluSession770, ThreeThousandPlusGoBackByteForByteUnderTwoAllocations)
{
    const struct
    {
        const char* name;
        sim::Plu770Widths widths;
    } allocations[] = {
        {"five texts", {6, 32, 16, 120}},
        {"five prices and names, no stock, one text", {30, 160, 0, 36}},
    };
    for (const auto& a : allocations) {
        SCOPED_TRACE(a.name);
        const std::vector<QByteArray> records = sim::plu770Records(3000, a.widths);
        installAndReceive(records, a.widths);
        withTable("tEcrPrgSharp770PLU", [&](tEcrPrg&, db::Table& plus) {
            EXPECT_EQ(plus.recordCount(), 3000);
            ASSERT_TRUE(plus.findKey({14}));
            EXPECT_EQ(plus.value(s("KP Text1")).toString(), s("KP14"));
            EXPECT_EQ(plus.value(s("Output KP Num 3")).toInt(), 3);
            EXPECT_TRUE(plus.value(s("Repeat Round")).toBool());
            if (a.widths.stock == 16) {
                EXPECT_DOUBLE_EQ(plus.value(s("Stock")).toDouble(), -14.0);
            }
        });
        m_tables.setRecords(sim::kPlu770Code, {});
        ASSERT_TRUE(send("tEcrPrgSharp770PLU"));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        EXPECT_EQ(m_tables.records(sim::kPlu770Code), records);
    }
}

TEST_F(PluSession770, ChangedPricesGoAsChangesOnlyAlsoAfterARefusedFirstTry)
{
    std::vector<QByteArray> records = sim::plu770Records(300);
    installAndReceive(records, {});
    ASSERT_TRUE(send("tEcrPrgSharp770PLU"));
    const int size = sim::Plu770Widths{}.recordChars();

    const std::map<qint64, qint64> repriced = {{5, 777}, {150, 50}, {300, 12345}};
    withTable("tEcrPrgSharp770PLU", [&](tEcrPrg&, db::Table& plus) {
        for (const auto& [number, cents] : repriced) {
            ASSERT_TRUE(plus.findKey({number}));
            plus.edit();
            plus.setValue(s("Price 1"), base::Decimal(cents, 2).toDouble());
            plus.setValue(s("DtModified"), base::clock().now().addSecs(1));
            plus.post();
        }
    });
    for (const auto& [number, cents] : repriced)
        records[std::size_t(number - 1)].replace(80, 6, QByteArray::number(cents).rightJustified(6, '0'));

    // The register refuses the blocks: the send fails, its time stays unset, the changes stay due.
    m_reg.setFault(Fault::NakBlock, sim::SharpRegisterResponder::kAlways);
    EXPECT_FALSE(send("tEcrPrgSharp770PluCO"));
    EXPECT_FALSE(lastSent("tEcrPrgSharp770PluCO").isValid());
    m_reg.setFault(Fault::None, 0);

    ASSERT_TRUE(send("tEcrPrgSharp770PluCO"));
    EXPECT_TRUE(lastSent("tEcrPrgSharp770PluCO").isValid());
    EXPECT_EQ(lastSentRecords(size).size(), repriced.size());
    EXPECT_EQ(m_tables.records(sim::kPlu770Code), records);
}

TEST_F(PluSession770, ASaleListMadeInItsFormSendsItsPriceOnlyWithinItsDates)
{
    std::vector<QByteArray> records = sim::plu770Records(40);
    installAndReceive(records, {});
    ASSERT_TRUE(send("tEcrPrgSharp770PLU"));
    const int size = sim::Plu770Widths{}.recordChars();

    // Within the dates: PLU 12 at 0.75 instead of 1.12.
    auto makeList = [&](const QDateTime& begin, const QDateTime& end) {
        withTable("tEcrPrgSharp770PluSale", [&](tEcrPrg& sale, db::Table& lists) {
            if (!lists.first()) {
                lists.append();
                lists.setValue(s("List Num"), 1);
                lists.post();
            }
            std::unique_ptr<TFrmEcrPrgMnt> made((*findMaintenanceForm(sale.GetDetailForm()))(nullptr, &sale, lists, nullptr));
            made->FormActivate();
            auto* form = static_cast<TfrmEcrPrgSharp770PLUSale*>(made.get());
            if (form->items().empty() || form->items().front().pluNumber == 0) {
                ASSERT_TRUE(form->pluModel()->locate({s("PLU Num")}, {12}));
                form->edtSalePrice()->setText(s("0.75"));
                form->btnAddClick();
            }
            form->dtpBegin()->setDate(begin.date());
            form->dtpBeginTime()->setTime(begin.time());
            form->dtpEnd()->setDate(end.date());
            form->dtpEndTime()->setTime(end.time());
            ASSERT_TRUE(made->btnOKClick());
        });
    };
    const QDateTime now = base::clock().now();
    makeList(now.addSecs(-3600), now.addSecs(3600));
    ASSERT_TRUE(send("tEcrPrgSharp770PluCO"));
    ASSERT_EQ(lastSentRecords(size).size(), 1u);
    EXPECT_EQ(m_tables.records(sim::kPlu770Code)[11].mid(80, 6), "000075");

    // Its dates not yet begun: the PLU goes back at its own price, once.
    makeList(now.addDays(1), now.addDays(2));
    ASSERT_TRUE(send("tEcrPrgSharp770PluCO"));
    ASSERT_EQ(lastSentRecords(size).size(), 1u);
    EXPECT_EQ(m_tables.records(sim::kPlu770Code), records);
}

TEST_F(PluSession770, ASalePriceSentAtLineSpeedGoesBackToTheRegularPriceAfterTheSale)
{
    const std::vector<QByteArray> records = sim::plu770Records(2000);
    installAndReceive(records, {});
    const int size = sim::Plu770Widths{}.recordChars();

    // PLU 42 on sale for the next hour.
    withTable("tEcrPrgSharp770PluSale", [](tEcrPrg&, db::Table& lists) { putPlu42OnSaleForTheHour(lists); });

    // The whole table at 9600 baud: the clock moves on while it goes.
    m_sim.setResponder(&m_line);
    const QDateTime start = base::clock().now();
    ASSERT_TRUE(send("tEcrPrgSharp770PLU"));
    EXPECT_GT(start.secsTo(base::clock().now()), 5 * 60) << "the send outlasts the five minutes of its stamp";
    EXPECT_EQ(m_tables.records(sim::kPlu770Code)[41].mid(80, 6), "000099");

    // Two hours on, the sale over: the first changes-only send gives PLU 42 its price back.
    time.advance(2 * 3600 * 1000);
    ASSERT_TRUE(send("tEcrPrgSharp770PluCO"));
    EXPECT_EQ(lastSentRecords(size).size(), 1u);
    EXPECT_EQ(m_tables.records(sim::kPlu770Code), records);
}
