// The department grid, detail form and listing, driven offscreen on rows decoded from register
// records; and departments received from the simulated register, edited in the grid and sent
// back as "Dept. Changes Only".
#include "tests/models/sharp750/machine_750.h"

#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "models/sharp750/dept_forms.h"
#include "models/sharp750/sharp750_classes.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/link_750.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Department 12 "COFFEE" at 12.34, hash, scale compulsory, entry type preset, negative, tare 3.
const QByteArray kDeptCoffee = "12" "86" "23" "81" "03" "85" "15" "07" "03" "09" "25" "03" "1F" "001234"
                           "434F46464545" "00000000000000000000";

// Drives the department grid, detail form and listing on a table row decoded from a register
// record. The fixture writes the record into a receive buffer, lets the program decode it, and
// builds forms by the names the program states. Tests then edit through the form or its table
// model and read the table back. The last test uses a simulated register instead: receive the
// allocation and the departments, edit two, send the changes, send again. Time comes from a fake
// clock, because row stamps decide what is sent.
class DeptForms750 : public Machine750Test
{
protected:
    void SetUp() override
    {
        Machine750Test::SetUp();
        testsupport::ensureApplication();
        m_dept = program("tEcrPrgSharp750Dept");
    }

    db::Table& receivedRow(const QByteArray& record)
    {
        QByteArray received(tEcrFnct::kBlockBufferSize, '0');
        // A received block has ten characters before its first record: STX, the sequence digit,
        // four zeros, two for the count and two for the last-block flag. The decoding position
        // below starts at the same place.
        std::copy(record.begin(), record.end(), received.begin() + 10);
        // Block 1 of a transfer is the header, so the first records arrive in block 2.
        m_dept->SetBlkNum(2);
        db::Table& table = emptyTable(*m_dept);
        table.append();
        int pos = 10;
        m_dept->BufToRec(table, received, pos, 0);
        table.post();
        table.first();
        return table;
    }

    static QVariantList rowValues(db::Table& table)
    {
        QVariantList values;
        // Values follow the order of the table definition, stamps included, so two of these lists
        // compare complete rows.
        for (const db::FieldDef& def : table.def().fields)
            values << table.value(def.name);
        return values;
    }

    std::unique_ptr<TFrmEcrPrgMnt> form(const QString& className, db::Table& table)
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(className);
        EXPECT_NE(factory, nullptr) << className.toStdString();
        std::unique_ptr<TFrmEcrPrgMnt> made((*factory)(nullptr, m_dept, table, nullptr));
        // The form is activated before it is handed out. The caller owns it and should let it go
        // before closing the table it works on.
        made->FormActivate();
        return made;
    }

    tEcrPrgSharp750* m_dept = nullptr;
};

} // namespace

TEST_F(DeptForms750, DetailFormStoresAReceivedRowBackUnchanged)
{
    db::Table& table = receivedRow(kDeptCoffee);
    const QVariantList before = rowValues(table);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> detail = form(m_dept->GetDetailForm(), table);
        EXPECT_EQ(detail->windowTitle(), s("Department"));
        // The row passes from the table into the controls and back. Since the comparison includes
        // DtModified, pressing OK without an edit must not stamp the row either.
        ASSERT_TRUE(detail->btnOKClick());
    }
    table.first();
    EXPECT_EQ(rowValues(table), before);
    m_dept->CloseTable();
}

TEST_F(DeptForms750, ListsShowTheRowAndStoreTheItemsNumber)
{
    db::Table& table = receivedRow(kDeptCoffee);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_dept->GetDetailForm(), table);
        // The factory returns the base type; the cast holds because the department program names
        // this class as its detail form.
        auto* detail = static_cast<TfrmEcrPrgSharp750Dept*>(made.get());
        EXPECT_EQ(detail->cbxDepartment()->currentText(), s("HASH"));
        // The third scale item keeps its blank; its number is stored, not its text.
        EXPECT_EQ(detail->cbxScale()->currentText(), s("COMPULSORY "));
        EXPECT_EQ(detail->cbxAmtEntryType()->currentText(), s("PRESET"));
        EXPECT_EQ(detail->cbxSign()->currentText(), s("NEGATIVE"));
        EXPECT_EQ(detail->chkTareTableNum()->currentText(), s("3"));
        EXPECT_EQ(detail->cbxAmtEntryType()->itemText(0), s("IHIBIT"));
        // The three choices differ from the received row, which is negative, scale entry 2 and
        // type 1, so the values read back below can only come from this edit.
        detail->cbxSign()->setCurrentIndex(0);
        detail->cbxScale()->setCurrentIndex(1);
        detail->cbxDepartment()->setCurrentIndex(2);
        ASSERT_TRUE(detail->btnOKClick());
    }
    table.first();
    EXPECT_FALSE(table.value(s("Sign")).toBool());
    EXPECT_EQ(table.value(s("Scale Entry")).toInt(), 1);
    EXPECT_EQ(table.value(s("Dept Type")).toInt(), 2);
    m_dept->CloseTable();
}

TEST_F(DeptForms750, GridStampsNewRowsAndPostsAndKeepsTheDatesReadOnly)
{
    // A receive stamps rows one minute back with the seconds dropped: 9:30:15 gives 9:29, the
    // DtAdded expected further down.
    m_clock.setNow(QDateTime(QDate(2024, 5, 2), QTime(9, 30, 15)));
    db::Table& table = receivedRow(kDeptCoffee);
    const std::unique_ptr<TFrmEcrPrgMnt> grid = form(m_dept->GetFormClass(), table);
    ui::TableModel* model = grid->dtsToUse();
    for (const char* date : {"DtModified", "DtDeleted", "DtAdded"})
        EXPECT_FALSE(model->flags(model->index(0, model->column(s(date)))) & Qt::ItemIsEditable) << date;
    EXPECT_TRUE(model->flags(model->index(0, model->column(s("Price")))) & Qt::ItemIsEditable);

    m_clock.setNow(QDateTime(QDate(2024, 5, 2), QTime(10, 0)));
    ASSERT_TRUE(model->setData(model->index(0, model->column(s("Price"))), 2.5));
    model->post();
    table.first();
    // An edit moves DtModified to the present time, while DtAdded keeps the minute of the receive.
    EXPECT_EQ(table.value(s("DtModified")).toDateTime(), m_clock.now());
    EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), QDateTime(QDate(2024, 5, 2), QTime(9, 29)));

    m_clock.setNow(QDateTime(QDate(2024, 5, 2), QTime(11, 0)));
    model->appendRow();
    const int added = model->currentRow();
    ASSERT_TRUE(model->setData(model->index(added, model->column(s("Dept Num"))), 20));
    model->post();
    // The new row is looked up by its key, since its position in the table depends on the number
    // 20 and not on when it was added.
    ASSERT_TRUE(table.findKey({20}));
    EXPECT_EQ(table.value(s("DtModified")).toDateTime(), m_clock.now());
    // A new row gets both stamps from the clock itself, without the minute taken off in a receive.
    EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), m_clock.now());
    EXPECT_TRUE(table.value(s("DtDeleted")).isNull());
    EXPECT_EQ(table.value(s("Price")).toDouble(), 0.0);
}

TEST_F(DeptForms750, TheTablesFormsAndListingAreRegisteredAndTheListingPrints)
{
    const QStringList named = sharp750::FormClassNames();
    for (const char* name : {"TFrmEcrPrgSharp750DeptGrd", "TfrmEcrPrgSharp750Dept"}) {
        EXPECT_TRUE(named.contains(s(name))) << name;
        EXPECT_NE(findMaintenanceForm(s(name)), nullptr) << name;
    }
    ASSERT_TRUE(named.contains(s("TfrmEcrPrgSharp750DeptQr")));
    // Listings have a registry of their own, apart from the maintenance forms above.
    const GridListingFactory* listing = findGridListing(s("TfrmEcrPrgSharp750DeptQr"));
    ASSERT_NE(listing, nullptr);
    // Called only to put a row into the table. The listing gets the database and the table name
    // rather than an open table, so the program closes its own first.
    receivedRow(kDeptCoffee);
    m_dept->CloseTable();
    std::unique_ptr<TFrmEcrPrgMntGrdQr> printout = (*listing)(*tEcrPrg::ProgDatabase(), m_dept->ProgramTableName(), {});
    EXPECT_FALSE(printout->Layout().pages.empty());
}

// Departments received from the register, two edited in the grid and sent as "Dept. Changes
// Only": the register holds exactly those two changes; a second such send carries one empty
// last block, which the register takes.
TEST(DeptTransfer750, ChangesOnlySendsTheTwoEditsAndThenAnEmptyBlock)
{
    testsupport::FakeClock clock;
    testsupport::ensureApplication();
    Link750Rig r;
    r.tables.takeSendsOf(r.rig.reg);
    std::vector<sim::Sharp750Tables::Dept> held;
    for (int n = 1; n <= 8; ++n)
        held.push_back({n, 100 * n, QByteArray("DEPT ") + QByteArray::number(n)});
    r.tables.setDepartments(held);
    r.install();

    // The allocation comes first because a department send is refused until the file allocations
    // have been saved.
    ASSERT_TRUE(r.receive(*r.program("tEcrPrgSharp750FileAlloc"))) << r.memo();
    tEcrPrg& dept = *r.program("tEcrPrgSharp750Dept");
    ASSERT_TRUE(r.receive(dept)) << r.memo();
    EXPECT_EQ(r.rig.reg.commands().back().params.value(3), sim::Sharp750Tables::deptRequestPattern());

    // Time has to pass, or the edits would not be later than the receive and "Dept. Changes Only"
    // would leave them out.
    clock.advance(std::chrono::minutes(5));
    {
        db::Table& table = dept.OpenTable();
        ASSERT_EQ(table.recordCount(), 8);
        const std::unique_ptr<TFrmEcrPrgMnt> grid(
            (*findMaintenanceForm(dept.GetFormClass()))(nullptr, &dept, table, nullptr));
        grid->FormActivate();
        ui::TableModel* model = grid->dtsToUse();
        model->setCurrentRow(2);
        ASSERT_TRUE(model->setData(model->index(2, model->column(s("Price"))), 9.99));
        // Rows count from 0, so 2 and 6 are departments 3 and 7. The price edit has no post of its
        // own; the test relies on this move storing it.
        model->setCurrentRow(6);
        ASSERT_TRUE(model->setData(model->index(6, model->column(s("Descriptor"))), s("SODA")));
        model->post();
    }
    dept.CloseTable();

    clock.advance(std::chrono::minutes(1));
    tEcrPrg& changes = *r.program("tEcrPrgSharp750DeptCO");
    ASSERT_TRUE(r.send(changes)) << r.memo();
    EXPECT_EQ(r.lastCommand("10"), "10-00");
    ASSERT_EQ(r.rig.reg.receivedTables().size(), 1u);
    // A block takes up to six department records, so the two changes fit into one.
    EXPECT_EQ(r.rig.reg.receivedTables()[0].size(), 2u) << "the header and one block of two";
    held[2].priceCents = 999;
    held[6].name = "SODA";
    EXPECT_EQ(r.tables.departments(), held);

    // The first send is now the latest transfer and later than both edits, so no row qualifies any
    // more.
    clock.advance(std::chrono::minutes(1));
    ASSERT_TRUE(r.send(changes)) << r.memo();
    ASSERT_EQ(r.rig.reg.receivedTables().size(), 2u);
    const std::vector<QByteArray>& empty = r.rig.reg.receivedTables()[1];
    ASSERT_EQ(empty.size(), 2u);
    // Four zeros, a record count of 00 and the last-block flag 01, with no records after them.
    EXPECT_EQ(empty[1], "0000" "00" "01");
    EXPECT_EQ(r.tables.departments(), held);
    EXPECT_TRUE(r.rig.reg.badBlocks().isEmpty());
}
