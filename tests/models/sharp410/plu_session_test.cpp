// The PLU files of a 410 and a 420 of both ROMs against the simulated register, in whole sessions
// on "Direct to COM1": 2,000 PLUs received and sent back byte for byte under the register's
// widths, and a sale list made in the sale form offscreen, sent within its days at line speed and
// taken back by the next "Changes Only".
#include "editing/program_form.h"
#include "models/common/item_number.h"
#include "models/sharp750/plu_sale_form.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp410/session_410.h"
#include "tests/sim/line_speed.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/names.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::s;
using Sim410Plus = sim::Sharp410Tables;

struct PluRom410
{
    std::string name;
    const TClass* (*model)();
    const char* plu;
    const char* changesOnly;
    const char* sale;
    bool rcc2A;
    std::vector<int> widths; // none: the defaults
    qint64 onSale;           // the code the sale list takes
};

void PrintTo(const PluRom410& c, std::ostream* os)
{
    *os << c.name;
}

const PluRom410 kPluRoms410[] = {
    {"Sharp4101A", [] { return &tEcrSharp4101A::StaticClass(); }, "tEcrPrgSharp410PLU", "tEcrPrgSharp410PluCO",
     "tEcrPrgSharp410PLUSale", false, {}, 42},
    {"Sharp4102A", [] { return &tEcrSharp4102A::StaticClass(); }, "tEcrPrgSharp410PLU2A", "tEcrPrgSharp410PluCO2A",
     "tEcrPrgSharp410PLUSale2A", true, {}, 2000000000044},
    {"Sharp4201A", [] { return &tEcrSharp4201A::StaticClass(); }, "tEcrPrgSharp420PLU", "tEcrPrgSharp420PLUCo",
     "tEcrPrgSharp420PLUSale", false, {}, 42},
    {"Sharp4202A", [] { return &tEcrSharp4202A::StaticClass(); }, "tEcrPrgSharp420PLU2A", "tEcrPrgSharp420PLUCo2A",
     "tEcrPrgSharp420PLUSale2A", true, {}, 40},
};

// Widths other than the defaults: the records sized by them, their tails as the register has them.
const PluRom410 kPluWidths410[] = {
    {"Sharp4101ANarrowTail", [] { return &tEcrSharp4101A::StaticClass(); }, "tEcrPrgSharp410PLU",
     "tEcrPrgSharp410PluCO", "tEcrPrgSharp410PLUSale", false, {3, 8, 0, 6, 16, 0, 4, 0, 12, 0}, 42},
    {"Sharp4202AWideTail", [] { return &tEcrSharp4202A::StaticClass(); }, "tEcrPrgSharp420PLU2A",
     "tEcrPrgSharp420PLUCo2A", "tEcrPrgSharp420PLUSale2A", true, {7, 9, 3, 6, 16, 0, 4, 0, 18, 18, 40}, 40},
};

class PluSession410 : public Sharp410Session, public ::testing::WithParamInterface<PluRom410>
{
protected:
    const TClass& modelClass() const override { return *GetParam().model(); }

    int recordChars() const
    {
        int chars = 0;
        const std::vector<int> widths =
            GetParam().widths.empty() ? Sim410Plus::pluWidths410(GetParam().rcc2A) : GetParam().widths;
        for (int bytes : widths)
            chars += 2 * bytes;
        return chars;
    }

    // The register's 2,000 PLUs, received into the machine's PLU table.
    std::vector<QByteArray> receivePlus()
    {
        const PluRom410& c = GetParam();
        const std::vector<QByteArray> records =
            Sim410Plus::pluRecords410(2000, c.rcc2A, recordChars() - (c.rcc2A ? 90 : 74));
        m_tables.setPlus410(records, c.rcc2A, c.widths);
        // The system parameters a PLU receive reads first, to know how the stock is counted.
        m_tables.setRecords(Sim410Plus::kSrvCode, {Sim410Plus::systemParameters410(c.rcc2A)});
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
        EXPECT_TRUE(receive(c.plu));
        return records;
    }

    // Where the PLU on sale lies among the register's records.
    std::size_t onSaleAt(const std::vector<QByteArray>& records) const
    {
        const PluRom410& c = GetParam();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const qint64 code = c.rcc2A ? sharp::SplitItemNumber(records[i].left(14).toLongLong(), 6)->number
                                        : records[i].left(6).toLongLong();
            if (code == c.onSale)
                return i;
        }
        ADD_FAILURE() << "no record of " << c.onSale;
        return 0;
    }

    // The register's 2,000 PLUs received and sent back: the register gets its own records under
    // its own widths.
    void roundTrip()
    {
        const PluRom410& c = GetParam();
        const std::vector<QByteArray> records = receivePlus();
        const QByteArray header = m_tables.tableBlocks(Sim410Plus::kPluCode).front();
        withTable(c.plu, [](db::Table& table) { EXPECT_EQ(table.recordCount(), 2000); });

        m_tables.setRecords(Sim410Plus::kPluCode, {});
        ASSERT_TRUE(send(c.plu));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        EXPECT_EQ(m_reg.receivedTables().back().front().mid(24), header.mid(24)) << "the register's own widths";
        EXPECT_EQ(m_tables.records(Sim410Plus::kPluCode), records);
    }

    sim::LineSpeedResponder m_line{m_reg, 9600};
};

class PluWidthsSession410 : public PluSession410
{
};

} // namespace

TEST_P(PluSession410, TwoThousandPlusGoFromTheRegisterAndBackByteForByte)
{
    roundTrip();
}

TEST_P(PluSession410, ASaleListMadeInTheFormGoesWithinItsDaysAndTheNextChangesOnlyGivesTheRegularPriceBack)
{
    const PluRom410& c = GetParam();
    const std::vector<QByteArray> records = receivePlus();
    const std::size_t at = onSaleAt(records);
    const int priceAt = c.rcc2A ? 38 : 22;

    // The list, made in its form: tomorrow from 08:00 to 18:00, the PLU at 0.99.
    const QDate tomorrow = base::clock().now().date().addDays(1);
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* sale = machine->Ecr()->FindPrgByClass(c.sale);
        ASSERT_NE(sale, nullptr);
        db::Table& lists = sale->OpenTable();
        lists.append();
        lists.setValue(s("List Num"), 1);
        lists.post();
        ASSERT_TRUE(lists.first());
        {
            std::unique_ptr<TFrmEcrPrgMnt> form((*findMaintenanceForm(sale->GetDetailForm()))(nullptr, sale, lists, nullptr));
            auto* made = dynamic_cast<TfrmEcrPrgSharp750PLUSale*>(form.get());
            ASSERT_NE(made, nullptr);
            made->FormActivate();
            made->dtpBegin()->setDate(tomorrow);
            made->dtpBeginTime()->setTime(QTime(8, 0));
            made->dtpEnd()->setDate(tomorrow);
            made->dtpEndTime()->setTime(QTime(18, 0));
            ASSERT_TRUE(made->pluModel()->locate({s("PLU Code")}, {c.onSale}));
            made->edtSalePrice()->setText(s("0.99"));
            made->btnAddClick();
            ASSERT_EQ(made->items().size(), 1u);
            ASSERT_TRUE(made->btnOKClick());
        }
        sale->CloseTable();
    }

    // Not today: "Changes Only" has nothing to send.
    ASSERT_TRUE(send(c.changesOnly));
    EXPECT_TRUE(lastSentRecords(recordChars()).empty());

    // Tomorrow at noon the sale price goes, also with the whole table at 9600 baud, which
    // outlasts the five minutes of its stamp.
    time.advance(base::clock().now().msecsTo(QDateTime(tomorrow, QTime(12, 0))));
    ASSERT_TRUE(send(c.changesOnly));
    ASSERT_EQ(lastSentRecords(recordChars()).size(), 1u);
    EXPECT_EQ(m_tables.records(Sim410Plus::kPluCode)[at].mid(priceAt, 6), "000099");
    m_sim.setResponder(&m_line);
    const QDateTime start = base::clock().now();
    ASSERT_TRUE(send(c.plu));
    EXPECT_GT(start.secsTo(base::clock().now()), 5 * 60) << "the send outlasts the five minutes of its stamp";
    EXPECT_EQ(m_tables.records(Sim410Plus::kPluCode)[at].mid(priceAt, 6), "000099");

    // The day after, the sale over: the first "Changes Only" gives the PLU its price back.
    time.advance(24 * 3600 * 1000);
    ASSERT_TRUE(send(c.changesOnly));
    EXPECT_EQ(lastSentRecords(recordChars()).size(), 1u);
    EXPECT_EQ(m_tables.records(Sim410Plus::kPluCode), records);
}

INSTANTIATE_TEST_SUITE_P(Roms, PluSession410, ::testing::ValuesIn(kPluRoms410),
                         [](const ::testing::TestParamInfo<PluRom410>& info) { return info.param.name; });

TEST_P(PluWidthsSession410, TwoThousandPlusGoBackByteForByteUnderTheRegistersWidths)
{
    roundTrip();
}

INSTANTIATE_TEST_SUITE_P(Widths, PluWidthsSession410, ::testing::ValuesIn(kPluWidths410),
                         [](const ::testing::TestParamInfo<PluRom410>& info) { return info.param.name; });
