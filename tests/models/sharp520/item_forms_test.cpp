// The 520's item forms offscreen on rows the simulated register served: the PLU, department,
// link PLU and sale-list forms store the row they loaded back unchanged, so the register gets
// its own bytes again; the PLU grid's new rows, register defaults and "Add C Digit"; a Type the
// number does not fit refused by the forms.
#include "models/sharp520/dept_forms.h"
#include "models/sharp520/plu_forms.h"

#include "core/model/form_registry.h"
#include "editing/program_form.h"
#include "editing/zelkor_edit.h"
#include "models/common/plu_fill.h"
#include "platform/base/clock.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp520/plu_520_fixture.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

constexpr char kFormsPattern520[] = "F4000800100000000000";

// Gives each test work tables already filled by a receive, so the forms load rows in the shape a
// register transfer leaves them. The two helpers open a form on a table's current row and fetch
// the bytes a send would carry, which lets a test compare the data before and after a form has
// stored it.
class ItemForms520 : public Sharp520Items
{
protected:
    // The order matters: Qt needs its application object before the first widget, forms must be
    // registered before they can be looked up by name, and the simulated tables must be filled
    // before they are received. A failed ASSERT here makes googletest skip the test body.
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp520Items::SetUp();
        registerMaintenanceForms();
        holdFile(sim::kPlu520Code, sim::plu520Records(5));
        sim::set520ItemTables(m_tables, 5, 32);
        saveAllocations();
        ASSERT_TRUE(receive("tEcrPrgSharp520PLU", m_tables.patternBlocks(sim::kPlu520Code, kFormsPattern520)).ok);
        ASSERT_TRUE(receive("tEcrPrgSharp520Dept", m_tables.tableBlocks(sim::kDept520Code)).ok);
        ASSERT_TRUE(receive("tEcrPrgSharp520LnkPLUTbl", m_tables.tableBlocks(sim::kLinkPlu520Code)).ok);
    }

    // Finds the form's maker by class name and takes ownership of what it returns. The name must
    // be registered, since the lookup result is used unchecked, and the table must be open on the
    // row to edit. FormActivate is called by hand because the form is never shown.
    std::unique_ptr<TFrmEcrPrgMnt> form(const QString& formClass, const char* prgClass, db::Table& table)
    {
        tEcrPrg& prg = program(prgClass);
        std::unique_ptr<TFrmEcrPrgMnt> made((*findMaintenanceForm(formClass))(nullptr, &prg, table, nullptr));
        made->FormActivate();
        return made;
    }
    // Joins the data blocks of a send, leaving out the header in block 0. The send is checked with
    // EXPECT because googletest's ASSERT macros cannot be used in a function that returns a value.
    QByteArray sent(const char* prgClass)
    {
        std::vector<QByteArray> blocks;
        EXPECT_TRUE(send(prgClass, &blocks).ok);
        QByteArray joined;
        for (std::size_t b = 1; b < blocks.size(); ++b)
            joined += blocks[b];
        return joined;
    }
};

} // namespace

// For each table the bytes of a send are kept, each row is opened in its form and stored with OK
// without any change, and a second send must give the same bytes. A form that rounds, trims or
// fills in a field on its own would show up here.
TEST_F(ItemForms520, EveryRecordFormStoresEachReceivedRowBackUnchanged)
{
    for (const char* prgClass : {"tEcrPrgSharp520PLU", "tEcrPrgSharp520Dept", "tEcrPrgSharp520LnkPLUTbl"}) {
        SCOPED_TRACE(prgClass);
        const QByteArray before = sent(prgClass);
        db::Table& table = program(prgClass).OpenTable();
        ASSERT_TRUE(table.first());
        int rows = 0;
        do {
            // A new form is made for each row, because it works on the row the table stands on
            // when it is created.
            const std::unique_ptr<TFrmEcrPrgMnt> made = form(program(prgClass).GetDetailForm(), prgClass, table);
            EXPECT_TRUE(made->isWindow());
            ASSERT_TRUE(made->btnOKClick()) << rows;
            ++rows;
        } while (table.next());
        // At least two rows must have gone through the form, so the test cannot pass on a table
        // that is nearly empty.
        EXPECT_GT(rows, 1);
        program(prgClass).CloseTable();
        EXPECT_EQ(sent(prgClass), before);
    }
}

TEST_F(ItemForms520, TheFormsRefuseAParentOrItemNumberItsTypeCannotCarry)
{
    for (const char* prgClass : {"tEcrPrgSharp520PLU", "tEcrPrgSharp520LnkPLUTbl"}) {
        SCOPED_TRACE(prgClass);
        db::Table& table = program(prgClass).OpenTable();
        ASSERT_TRUE(table.first());
        // The mismatch is written straight into the table, so the form opens on a row that is
        // already wrong: 123456 has six digits, which the type PLU does not take. The link table
        // keeps its number in another column, chosen here by the form's name.
        table.edit();
        table.setValue(program(prgClass).GetDetailForm().contains(s("Lnk")) ? s("Parent PLU") : s("PLU Num"), 123456.0);
        table.setValue(s("Type"), s("PLU"));
        table.post();
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(program(prgClass).GetDetailForm(), prgClass, table);
        // The script must be in place before OK is clicked. It answers the one expected message,
        // and isDone afterwards proves that the message did appear; a false result alone would not
        // tell why the form refused.
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information,
                      s("This file will not send correctly because there is a PLU type mismatch.  "
                        "Please check the type with the PLU number before sending!"),
                      ui::Button::Ok);
        EXPECT_FALSE(made->btnOKClick());
        EXPECT_TRUE(script.isDone());
        program(prgClass).CloseTable();
    }
}

// "Record Delete" deletes a code of the types other than PLU; a PLU's form hides it, also when
// the user changes the Type to PLU.
TEST_F(ItemForms520, RecordDeleteIsOfferedForEveryTypeButPlu)
{
    db::Table& plus = program("tEcrPrgSharp520PLU").OpenTable();
    ASSERT_TRUE(plus.first());
    plus.edit();
    // The type is changed before the form is made, so the form's first state is tested with a type
    // that offers the box.
    plus.setValue(s("Type"), s("UPC_A"));
    plus.post();
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(s("TFrmEcrPrgSharp520Plu"), "tEcrPrgSharp520PLU", plus);
    auto* deleteBox = made->findChild<QCheckBox*>(s("chkRecordDelete"));
    auto* type = made->findChild<QComboBox*>(s("cbxType"));
    ASSERT_NE(deleteBox, nullptr);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(deleteBox->text(), s("Record Delete"));
    // isHidden is asked instead of isVisible because the form is never shown: a child of an
    // unshown window is not visible in any case, while isHidden tells whether the form hid the box
    // itself.
    EXPECT_FALSE(deleteBox->isHidden());
    for (const auto& [choice, hidden] : {std::pair{"PLU", true}, std::pair{"EAN_13", false}}) {
        type->setCurrentText(s(choice));
        // Qt sends activated for a user's choice, not for a change made by code, so the test sends
        // it itself. PLU comes first and EAN_13 second, which also shows that a hidden box comes
        // back.
        emit type->activated(type->currentIndex());
        EXPECT_EQ(deleteBox->isHidden(), hidden) << choice;
    }
    program("tEcrPrgSharp520PLU").CloseTable();
}

TEST_F(ItemForms520, TheDepartmentFormShowsItsFiveLists)
{
    db::Table& depts = program("tEcrPrgSharp520Dept").OpenTable();
    ASSERT_TRUE(depts.first());
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(s("TfrmEcrPrgSharp520Dept"), "tEcrPrgSharp520Dept", depts);
    auto* dept = dynamic_cast<TfrmEcrPrgSharp520Dept*>(made.get());
    ASSERT_NE(dept, nullptr);
    // The lists show words for the stored codes of the first department. In the department table
    // test that record has Sign on, Dept Type 1, SIF 1, Scale Entry 1 and Amt Entry Type 2, which
    // appear here as NEGATIVE, HASH, SICS, ENABLE and PRESET.
    EXPECT_EQ(dept->combo("cbxSign")->currentText(), s("NEGATIVE"));
    EXPECT_EQ(dept->combo("cbxDepartment")->currentText(), s("HASH"));
    EXPECT_EQ(dept->combo("cbxDepartment")->count(), 4);
    EXPECT_EQ(dept->combo("cbxSIF")->currentText(), s("SICS"));
    EXPECT_EQ(dept->combo("cbxScale")->currentText(), s("ENABLE"));
    EXPECT_EQ(dept->combo("cbxAmtEntryType")->currentText(), s("PRESET"));
    program("tEcrPrgSharp520Dept").CloseTable();
}

TEST_F(ItemForms520, BothSaleListFormsStoreAListBackUnchanged)
{
    for (const char* prgClass : {"tEcrPrgSharp520PluSale", "tEcrPrgSharp520DynUPCSale"}) {
        SCOPED_TRACE(prgClass);
        const QDateTime now = base::clock().now();
        // Five lines parted by CR LF, with none after the last. Since the bytes are compared
        // exactly, a form that added a final line end or dropped the CR would fail.
        const QByteArray items = "1\r\n10001\r\nITEM 1\r\n$1.01\r\n$0.99";
        // The sale runs from an hour before to an hour after the test clock's time, so it is in
        // force while the form handles it.
        addSaleList(prgClass, now.addSecs(-3600), now.addSecs(3600), items);
        db::Table& lists = program(prgClass).OpenTable();
        ASSERT_TRUE(lists.first());
        {
            // The inner scope destroys the form before the stored list is read, so the check sees
            // the table's contents with no form open on it.
            const std::unique_ptr<TFrmEcrPrgMnt> made = form(program(prgClass).GetDetailForm(), prgClass, lists);
            ASSERT_NE(dynamic_cast<TfrmEcrPrgSharp750PLUSale*>(made.get()), nullptr);
            ASSERT_TRUE(made->btnOKClick());
        }
        ASSERT_TRUE(lists.first());
        EXPECT_EQ(lists.value(s("List Items")).toByteArray(), items);
        program(prgClass).CloseTable();
    }
}

TEST_F(ItemForms520, TheGridGivesNewRowsTheirDefaultsAndUpcAsTheirCheckDigit)
{
    db::Table& plus = program("tEcrPrgSharp520PLU").OpenTable();
    // Two UPC-A rows: 03600029145, and one that has its twelfth digit already.
    const std::pair<double, const char*> upcs[] = {{3600029145.0, "UPC_A"}, {712345678904.0, "UPC_A"}};
    for (const auto& [number, type] : upcs) {
        plus.append();
        // The defaults go in first and the number and type after them; the other way round, the
        // defaults could overwrite the type.
        sharp520::PluNewRow(plus, true);
        plus.setValue(s("PLU Num"), number);
        plus.setValue(s("Type"), s(type));
        plus.post();
    }
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(s("TfrmEcrPrgSharp520PluGrd"), "tEcrPrgSharp520PLU", plus);
    auto* grid = dynamic_cast<TfrmEcrPrgSharp520PluGrd*>(made.get());
    ASSERT_NE(grid, nullptr);
    ui::TableModel* model = grid->dtsToUse();
    // The model may load its rows in portions. Fetching them all first makes rowCount cover the
    // whole table, so the loop below selects every row.
    model->fetchAll();
    QItemSelectionModel* selection = grid->DBGrid1()->selectionModel();
    for (int row = 0; row < model->rowCount(); ++row)
        selection->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->btnAddCheckDigitClick();
    // The digits of 03600029145 in odd places add up to 14, times 3 is 42; those in even places
    // add 16, which makes 58, and 2 more reaches 60. The check digit is thus 2, and the number is
    // stored without its leading zero.
    ASSERT_TRUE(model->locate({s("PLU Num")}, {36000291452.0})) << "036000291452: its check digit 2";
    EXPECT_EQ(model->table().value(s("Type")).toString(), s("UPC_A"));
    // The old number must be gone: the row itself is renumbered, not copied.
    EXPECT_FALSE(model->locate({s("PLU Num")}, {3600029145.0}));
    EXPECT_TRUE(model->locate({s("PLU Num")}, {712345678904.0})) << "the twelfth digit is not followed by another";
    EXPECT_TRUE(model->locate({s("PLU Num")}, {sim::kFirst520Item + 1})) << "a PLU keeps its number";

    model->appendRow();
    EXPECT_EQ(model->table().value(s("Type")).toString(), s("PLU"));
    // The new row is not posted yet, and its index is expected to be one above the table's row
    // count.
    EXPECT_EQ(model->table().value(s("Index")).toInt(), plus.recordCount() + 1);
    EXPECT_EQ(model->table().value(s("Price Name 1")).toString(), s("PL00000"));
    EXPECT_EQ(model->table().value(s("KP Text 6")).toString(), s("PL00000"));
    EXPECT_EQ(model->table().value(s("Department")).toInt(), 1);
    EXPECT_EQ(model->table().value(s("Amt Entry Type")).toInt(), 2);
    // Drops the unposted row, so it is not left pending when the table is closed.
    model->cancel();
    program("tEcrPrgSharp520PLU").CloseTable();
}

TEST_F(ItemForms520, FillBlanksGivesTheRegistersDefaultsByTheNumbersMagnitude)
{
    db::Table& plus = program("tEcrPrgSharp520PLU").OpenTable();
    // Each row gets a number but no type, and the type is expected from the number's size: seven
    // digits give EAN_8, thirteen give EAN_13 and 123 gives PLU.
    const std::pair<double, const char*> blanks[] = {{4000000, "EAN_8"}, {1234567890123.0, "EAN_13"}, {123, "PLU"}};
    for (const auto& [number, type] : blanks) {
        plus.append();
        plus.setValue(s("PLU Num"), number);
        plus.setValue(s("Index"), 99);
        plus.post();
    }
    sharp::FillPluBlanks(*tEcrPrg::ProgDatabase(), plus, sharp520::RegisterPluDefaults());
    for (const auto& [number, type] : blanks) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(plus.locate({s("PLU Num")}, {number}));
        EXPECT_EQ(plus.value(s("Type")).toString(), s(type));
        EXPECT_EQ(plus.value(s("Department")).toInt(), 1);
        // Tested for null because an empty value also reads as false; a check of the switch alone
        // could not tell a filled field from a blank one.
        EXPECT_FALSE(plus.value(s("Set PLU")).isNull());
        // Seven characters is the length of a default text such as PL00000.
        EXPECT_EQ(plus.value(s("KP Text 1")).toString().size(), 7);
    }
    program("tEcrPrgSharp520PLU").CloseTable();
}

TEST_F(ItemForms520, UserDefaultsRefuseAPriceTheRegisterCannotHoldAndOfferThe520sSwitches)
{
    TfrmEcrPrgSharp520FillPLU defaults(&program("tEcrPrgSharp520PLU"));
    EXPECT_EQ(defaults.windowTitle(), s("User Defined Defaults"));
    // One cent above the limit of 9999.99. The refused accept has to show the message and leave
    // the dialog's result short of Accepted.
    defaults.edit(s("edtPrice2"))->setText(s("10000"));
    {
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s("Price 2 can not exceed $9999.99"), ui::Button::Ok);
        defaults.accept();
        EXPECT_TRUE(script.isDone());
        EXPECT_NE(defaults.result(), int(QDialog::Accepted));
    }
    // The limit itself must be accepted, which fixes the boundary from the other side.
    defaults.edit(s("edtPrice2"))->setText(s("9999.99"));
    defaults.check(s("chkSetPLU"))->setChecked(true);
    defaults.accept();
    EXPECT_EQ(defaults.result(), int(QDialog::Accepted));

    db::Table& plus = program("tEcrPrgSharp520PLU").OpenTable();
    plus.append();
    plus.setValue(s("PLU Num"), 77);
    plus.post();
    // Blank fields are now filled from the dialog instead of the register's defaults. The ticked
    // Set PLU and the price of 9999.99 arrive in the row, Chit stays off, and 77 still gets the
    // type PLU.
    sharp::FillPluBlanks(*tEcrPrg::ProgDatabase(), plus, defaults.Defaults());
    ASSERT_TRUE(plus.locate({s("PLU Num")}, {77}));
    EXPECT_EQ(plus.value(s("Type")).toString(), s("PLU"));
    EXPECT_TRUE(plus.value(s("Set PLU")).toBool());
    EXPECT_FALSE(plus.value(s("Chit")).toBool());
    EXPECT_DOUBLE_EQ(plus.value(s("Price 2")).toDouble(), 9999.99);
    program("tEcrPrgSharp520PLU").CloseTable();
}
