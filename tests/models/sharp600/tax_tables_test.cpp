// The 600's tax tables and tax quantity: received from the simulated register in whole sessions
// and sent back byte for byte, through their forms unchanged; break points the register cannot
// hold as steps refused with the range message the tax editor gives; exact cents; a send only
// of tables numbered 1 to n.
#include "models/sharp600/tax_tables.h"

#include "core/model/work_file.h"
#include "editing/grid_listing.h"
#include "models/sharp750/tax_table_form.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;
using Tables = sim::Sharp600Tables;

// Column names count from 1, so the first break point is "Break Point 1".
QString breakPoint(int n)
{
    return QStringLiteral("Break Point %1").arg(n);
}

// Amounts are doubles, and 0.29 * 100 is 28.999..., so the product is rounded; a cast would lose a
// cent.
qint64 cents(db::Table& table, const QString& field)
{
    return qRound64(table.value(field).toDouble() * 100);
}

// Six tables over two blocks of five: every type, the lists ending in their marks.
std::vector<QByteArray> sixTaxTables()
{
    // The register holds steps, while the table holds running amounts. In the first table the
    // lower limit 10 and the steps 10 and 15 become break points of 0.20 and 0.35. Rates are in
    // ten-thousandths: 82500 is 8.25. The third table's last step, 9999, is the largest a type 3
    // table takes.
    return {Tables::tax600(2, 0, 0, 10, 0, {10, 15}),       Tables::tax600(1, 82500, 0, 0, 0),
            Tables::tax600(3, 0, 100, 100, 5, {110, 110, 9999}), Tables::tax600(0, 0, 0, 0, 0),
            Tables::tax600(2, 0, 0, 0, 1, {8, 17, 25}),     Tables::tax600(1, 60000, 0, 0, 0)};
}

// A record of the register's length, so a send shows it replaced what the register held.
std::vector<QByteArray> placeholderOf(const std::vector<QByteArray>& records)
{
    // Uses the first record's size, so `records` must not be empty.
    return {QByteArray(records.front().size(), '0')};
}

// Holds what the session tests share: hold() brings records from the simulated register into the
// PC's tables, and onForm() opens a maintenance form on one of the received rows.
class Sharp600TaxSession : public Sharp600Session
{
protected:
    // Loads the register, then receives. The asserts in here end only this helper, so a failed
    // receive is recorded while the calling test continues.
    void hold(int code, const std::vector<QByteArray>& records, const char* className)
    {
        m_tables.setRecords(code, records);
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
        ASSERT_TRUE(receive(className));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    }
    // The form `formClass` on the row of `className` whose number is `number` (the first row
    // when 0), driven by `drive`, then closed.
    template <class Drive> void onForm(const char* className, const QString& formClass, int number, Drive drive)
    {
        // The machine is looked up afresh and kept to the end of the function, because the program
        // and its table are reached through it.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr);
        const MaintenanceFormFactory* factory = findMaintenanceForm(formClass);
        ASSERT_NE(factory, nullptr) << formClass.toStdString();
        db::Table& table = prg->OpenTable();
        // The form works on the table's current row, so the cursor must be placed before the form
        // is made.
        ASSERT_TRUE(number == 0 ? table.first() : table.findKey({number}));
        {
            // The inner scope destroys the form before CloseTable(), since it holds a reference to
            // the table.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, prg, table, nullptr));
            form->show();
            // Called by hand so that the form is activated before `drive` runs, whether or not the
            // window system delivers an activation.
            form->FormActivate();
            drive(*form, table);
        }
        prg->CloseTable();
    }
};

} // namespace

// Six tables need two blocks, as a block takes five. Each step of the way, receive, form and send,
// must leave the records as they were.
TEST_F(Sharp600TaxSession, TheTaxTablesComeFromTheRegisterAndGoBackByteForByte)
{
    const std::vector<QByteArray> records = sixTaxTables();
    hold(Tables::kTaxTableCode, records, "tEcrPrgSharp600TaxTbl");
    withTable("tEcrPrgSharp600TaxTbl", [](db::Table& taxes) {
        ASSERT_EQ(taxes.recordCount(), 6);
        ASSERT_TRUE(taxes.findKey({1}));
        EXPECT_EQ(taxes.value(s("Type")).toInt(), 2);
        EXPECT_EQ(cents(taxes, s("Lower Limit")), 10);
        EXPECT_EQ(cents(taxes, breakPoint(1)), 20);
        EXPECT_EQ(cents(taxes, breakPoint(2)), 35);
        // The first column past the received list is zero, which is how the table shows that the
        // list has ended.
        EXPECT_EQ(cents(taxes, breakPoint(3)), 0);
        ASSERT_TRUE(taxes.findKey({2}));
        EXPECT_DOUBLE_EQ(taxes.value(s("Rate")).toDouble(), 8.25);
        ASSERT_TRUE(taxes.findKey({3}));
        EXPECT_EQ(cents(taxes, s("Cycle")), 100);
        EXPECT_EQ(cents(taxes, breakPoint(1)), 210);
        EXPECT_EQ(cents(taxes, breakPoint(2)), 320);
        // 320 + 9999 = 10319, or 103.19: the amounts add up beyond the 99.99 limit, which applies
        // to a single step.
        EXPECT_EQ(cents(taxes, breakPoint(3)), 10319);
        EXPECT_EQ(cents(taxes, breakPoint(4)), 0);
        // The sixth table came as the first of the second block.
        ASSERT_TRUE(taxes.findKey({6}));
        EXPECT_DOUBLE_EQ(taxes.value(s("Rate")).toDouble(), 6.0);
    });
    // Each type through the detail form, unchanged.
    for (int number = 1; number <= 4; ++number)
        onForm("tEcrPrgSharp600TaxTbl", s("TfrmEcrPrgSharp600TaxTable"), number,
               [](TFrmEcrPrgMnt& form, db::Table&) { EXPECT_TRUE(form.btnOKClick()); });
    // The register now holds one record of zeros, so the six found afterwards must have been sent.
    m_tables.setRecords(Tables::kTaxTableCode, placeholderOf(records));
    ASSERT_TRUE(send("tEcrPrgSharp600TaxTbl"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(Tables::kTaxTableCode), records);
}

TEST_F(Sharp600TaxSession, TheTaxQuantityComesBackAndGoesBackThroughItsForm)
{
    hold(Tables::kTaxQuantityCode, {"07"}, "tEcrPrgSharp600TaxQuantity");
    withTable("tEcrPrgSharp600TaxQuantity", [](db::Table& quantity) {
        ASSERT_EQ(quantity.recordCount(), 1);
        EXPECT_EQ(quantity.value(s("Tax Qty")).toInt(), 7);
    });
    onForm("tEcrPrgSharp600TaxQuantity", s("TFrmEcrPrgSharp600TaxQuantity"), 0,
           [](TFrmEcrPrgMnt& form, db::Table&) { EXPECT_TRUE(form.btnOKClick()); });
    // Replaced by another value first, so finding "07" again proves the send.
    m_tables.setRecords(Tables::kTaxQuantityCode, {"00"});
    ASSERT_TRUE(send("tEcrPrgSharp600TaxQuantity"));
    EXPECT_EQ(m_tables.records(Tables::kTaxQuantityCode), std::vector<QByteArray>{"07"});
}

// A type 2 step may be at most 0.99. After 0.20, a second break point of 1.20 makes a step of
// exactly 1.00, the first amount past the limit. Editor and send each have to check this, because
// a row can be changed without the editor.
TEST_F(Sharp600TaxSession, AStepOfOneDollarOnATypeTwoTableIsRefusedByEditorAndSendAlike)
{
    const std::vector<QByteArray> records = sixTaxTables();
    hold(Tables::kTaxTableCode, records, "tEcrPrgSharp600TaxTbl");
    const QString refusal = s("Value for Break Point 2 must be between 0.00 and 0.99.");
    // The editor refuses 1.20 after 0.20 with the range message...
    {
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Information, refusal, ui::Button::Ok);
        onForm("tEcrPrgSharp600TaxTbl", s("TfrmEcrPrgSharp600TaxTable"), 1, [](TFrmEcrPrgMnt& form, db::Table&) {
            // The cast relies on the form class requested above, which is the one that has the
            // break point grid.
            auto& tax = static_cast<TfrmEcrPrgSharp600TaxTable&>(form);
            tax.grdBreaksSetEditText(1, 2, s("1.20"));
            // The refused text must not reach the row's value: 0.35 stays.
            EXPECT_EQ(tax.breakPoint(2), 35);
        });
        EXPECT_EQ(prompter.shown().size(), 1u);
    }
    // ...and a table holding it is not sent: the register keeps its tables.
    withTable("tEcrPrgSharp600TaxTbl", [](db::Table& taxes) {
        ASSERT_TRUE(taxes.findKey({1}));
        taxes.edit();
        // Written straight to the table, past the editor's check, so only the send can stop it.
        taxes.setValue(breakPoint(2), 1.20);
        taxes.post();
    });
    EXPECT_FALSE(send("tEcrPrgSharp600TaxTbl"));
    // Nothing was put in the register's place beforehand, so equality here means that the refused
    // send didn't touch it.
    EXPECT_EQ(m_tables.records(Tables::kTaxTableCode), records);
}

// The expected texts are running amounts, not the register's steps: 0.35 is the first table's
// second break point and 103.19 the third table's third.
TEST_F(Sharp600TaxSession, TheListingPrintsTheBreakPoints)
{
    hold(Tables::kTaxTableCode, sixTaxTables(), "tEcrPrgSharp600TaxTbl");
    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    tEcrPrg* prg = machine->Ecr()->FindPrgByClass("tEcrPrgSharp600TaxTbl");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetPrgName(), s("Tax Table"));
    EXPECT_EQ(prg->GetMaxRecsInBlk(), 5);
    const GridListingFactory* factory = findGridListing(prg->GetGrdRptForm());
    ASSERT_NE(factory, nullptr);
    const report::Document document = (*factory)(*tEcrPrg::ProgDatabase(), prg->ProgramTableName(), QString())->Layout();
    ASSERT_GE(document.pageCount(), 1);
    QStringList texts;
    // The texts of all pages are gathered, so the check doesn't depend on where a page breaks.
    for (int page = 0; page < document.pageCount(); ++page)
        texts << document.texts(page);
    for (const char* text : {"Tax Table", "Lower Limit", "0.35", "103.19"})
        EXPECT_TRUE(texts.contains(s(text))) << text << ": " << texts.join(u'|').toStdString();
}

namespace {

// The tax tables of a new 600 written to a work file, as a send writes them.
class Sharp600TaxRecords : public Sharp600Machine
{
protected:
    // A new table already holds one blank row numbered 1, which would collide with the rows the
    // tests store. The loop deletes from the front until first() finds nothing.
    void SetUp() override
    {
        Sharp600Machine::SetUp();
        db::Table& table = prg().OpenTable();
        while (table.first())
            table.deleteRecord();
    }
    void TearDown() override
    {
        // Closed before the base class tears the machine down, because prg() looks the program up
        // through it.
        prg().CloseTable();
        Sharp600Machine::TearDown();
    }
    tEcrPrg& prg() { return *m_ecr->FindPrgByClass("tEcrPrgSharp600TaxTbl"); }
    // A row numbered `number`: `type` from `lower`, break points `points` (amounts).
    void store(int number, int type, double lower, const std::vector<double>& points, double cycle = 0)
    {
        db::Table& table = prg().OpenTable();
        table.append();
        table.setValue(s("Number"), number);
        table.setValue(s("Type"), type);
        table.setValue(s("Rate"), 0.0);
        table.setValue(s("Cycle"), cycle);
        table.setValue(s("Lower Limit"), lower);
        table.setValue(s("Initial Tax"), 0.0);
        // All 73 columns are set; those past `points` get 0.0, which ends the list. Anything
        // beyond 73 points would be ignored.
        for (int n = 1; n <= 73; ++n)
            table.setValue(breakPoint(n), n <= int(points.size()) ? points[std::size_t(n - 1)] : 0.0);
        table.post();
    }
    // Encodes the table into a work file without a register session. `blocks` is filled only when
    // that succeeds and keeps its old content otherwise, so look at `ok` first.
    TransferResult send(std::vector<QByteArray>* blocks = nullptr)
    {
        const QString path = QDir(m_root.path()).filePath(s("SEND.ECR"));
        const TransferResult sent = prg().FileFromTbl(path, true);
        if (blocks != nullptr && sent.ok)
            *blocks = workfile::read(path);
        return sent;
    }
};

// A single table with one bad step. The message must name the break point where that step ends.
struct TaxRefusal
{
    const char* name;
    int type;
    double lower;
    std::vector<double> points;
    const char* message;
};

class Sharp600TaxRefusals : public Sharp600TaxRecords, public ::testing::WithParamInterface<TaxRefusal>
{
};

} // namespace

TEST_P(Sharp600TaxRefusals, NothingIsSentAndTheRangeMessageNamesTheBreakPoint)
{
    const TaxRefusal& c = GetParam();
    store(1, c.type, c.lower, c.points);
    const TransferResult sent = send();
    ASSERT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.contains(s(c.message))) << sent.error.toStdString();
}

// The first step is measured from the lower limit, each later one from the break point before it.
// The four cases give 1.20 - 0.20 = 1.00, 0.40 - 0.50 = -0.10, 2.50 - 3.00 = -0.50 and 100.00 -
// 0.00 = 100.00. The upper limit is 0.99 for type 2 and 99.99 for type 3, and a negative step is
// refused with the same message.
INSTANTIATE_TEST_SUITE_P(
    Steps, Sharp600TaxRefusals,
    ::testing::Values(
        TaxRefusal{"OneDollarOnTypeTwo", 2, 0.10, {0.20, 1.20}, "Value for Break Point 2 must be between 0.00 and 0.99."},
        TaxRefusal{"FirstBelowTheLowerLimit", 2, 0.50, {0.40}, "Value for Break Point 1 must be between 0.00 and 0.99."},
        TaxRefusal{"DescendingOnTypeThree", 3, 1.00, {3.00, 2.50}, "Value for Break Point 2 must be between 0.00 and 99.99."},
        TaxRefusal{"HundredDollarsOnTypeThree", 3, 0.00, {100.00}, "Value for Break Point 1 must be between 0.00 and 99.99."}),
    [](const ::testing::TestParamInfo<TaxRefusal>& info) { return std::string(info.param.name); });

TEST_F(Sharp600TaxRecords, AmountsGoOutAsExactCents)
{
    // 0.29 - 0.10 is 0.18999... as doubles: the step is 19 cents; a cycle of 0.125 is 12.
    store(1, 2, 0.10, {0.29, 0.57}, 0.125);
    std::vector<QByteArray> blocks;
    const TransferResult sent = send(&blocks);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    // Two blocks are expected in the file, and the tax tables are in the second.
    ASSERT_EQ(blocks.size(), 2u);
    // The second step is 0.57 - 0.29, which is 28 cents. The half cent of the cycle isn't rounded
    // up.
    const QByteArray expected = sim::Sharp600Tables::tax600(2, 0, 12, 10, 0, {19, 28});
    EXPECT_TRUE(blocks[1].contains(expected)) << blocks[1].toStdString();
}

// Both rows are of type 0 with no break points, so the numbering is all that can be refused. With
// two rows the numbers must be 1 and 2; the second row carries 3, and the message gives both its
// position and its number.
TEST_F(Sharp600TaxRecords, ASendNeedsTheTablesNumberedOneToN)
{
    store(1, 0, 0, {});
    store(3, 0, 0, {});
    const TransferResult sent = send();
    ASSERT_FALSE(sent.ok);
    EXPECT_TRUE(
        sent.error.contains(s("The Tax Table rows must be numbered 1 to 2 without a gap, one row each: row 2 "
                              "is numbered 3")))
        << sent.error.toStdString();
}

namespace {

// Kept apart from Sharp600TaxRecords, whose SetUp() deletes the very row that is checked here.
class Sharp600NewTaxTables : public Sharp600Machine
{
};

} // namespace

// Both tables must start with a row: the tax table numbered 1 with type 0, which meets the rule of
// numbers 1 to n, and the quantity at 0.
TEST_F(Sharp600NewTaxTables, HoldOneBlankRowEach)
{
    tEcrPrg& taxes = *m_ecr->FindPrgByClass("tEcrPrgSharp600TaxTbl");
    db::Table& table = taxes.OpenTable();
    EXPECT_EQ(table.recordCount(), 1);
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(s("Number")).toInt(), 1);
    EXPECT_EQ(table.value(s("Type")).toInt(), 0);
    taxes.CloseTable();
    tEcrPrg& quantity = *m_ecr->FindPrgByClass("tEcrPrgSharp600TaxQuantity");
    db::Table& quantities = quantity.OpenTable();
    EXPECT_EQ(quantities.recordCount(), 1);
    ASSERT_TRUE(quantities.first());
    EXPECT_EQ(quantities.value(s("Tax Qty")).toInt(), 0);
    quantity.CloseTable();
}
