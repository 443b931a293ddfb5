/*
 * Drives a record form through its navigator buttons and checks what reaches the table. A click
 * moves the model's cursor and the mapper fills the editors from the new row; typed text goes back
 * through the submit function given to the navigator before the row is posted. Moving off an
 * edited row posts it too, and a post that fails leaves the cursor and the typed text where they
 * were. Results are read with stored(), whose separate cursor sees the table and not the edit in
 * progress.
 */
#include "platform/ui/navigator.h"

#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"
#include "tests/platform/ui/plu_table_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedPrompter;
using ui::EditorKind;
using ui::Navigator;

using namespace uitest;

// A record form over the table: the builder's form plus a navigator, as a maintenance form
// puts them together.
class NavigatorTest : public uitest::PluTableTest
{
protected:
    // The base class must run first, as it opens the database and table. Rows are filled in before
    // the model is built, and fill() leaves the cursor on the first of the codes 10, 20 and 30.
    void SetUp() override
    {
        PluTableTest::SetUp();
        fill(3);
        m_model = std::make_unique<ui::TableModel>(database(), table());
        // The fields follow the column order of PluCol. A Decimal is given as digits and scale:
        // Decimal(99999, 2) is 999.99, the upper bound that the range message names.
        m_form = std::make_unique<ui::Form>(
            m_model.get(),
            std::vector<ui::FieldDescriptor>{
                ui::numberField(QStringLiteral("&Code:"), Code, base::Decimal(1, 0), base::Decimal(9999, 0)),
                ui::textField(QStringLiteral("&Name:"), Name, 12),
                ui::numberField(QStringLiteral("&Price:"), Price, base::Decimal(0, 2), base::Decimal(99999, 2), 2),
                ui::checkBoxField(QStringLiteral("&Taxable"), Taxable)});
        m_navigator = std::make_unique<Navigator>(m_model.get(), m_form->mapper());
        // Through this the navigator has the editors' text written to the model, and the result
        // tells it whether that worked.
        m_navigator->setSubmitter([this] { return m_form->submit(); });
    }

    // Gives null for a column whose editor is no line edit, such as the check box of Taxable, so
    // use it for Code, Name and Price only.
    QLineEdit* line(int column) { return qobject_cast<QLineEdit*>(m_form->editor(column)); }
    void click(Navigator::Action action) { QTest::mouseClick(m_navigator->button(action), Qt::LeftButton); }

    // Members are destroyed in reverse order: the navigator goes before the form and the form
    // before the model, each while the objects it was given still exist. Keep this order.
    std::unique_ptr<ui::TableModel> m_model;
    std::unique_ptr<ui::Form> m_form;
    std::unique_ptr<Navigator> m_navigator;
};

TEST_F(NavigatorTest, FormLaysOutLabelledEditorsWithBuddies)
{
    auto* label = qobject_cast<QLabel*>(m_form->formLayout()->itemAt(0, QFormLayout::LabelRole)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("&Code:"));
    // The buddy link is what lets the label's mnemonic, Alt+C here, move the focus to the editor.
    // The check box needs none, as it carries its own caption.
    EXPECT_EQ(label->buddy(), m_form->editor(Code));
    EXPECT_EQ(line(Name)->maxLength(), 12);
    EXPECT_EQ(qobject_cast<QCheckBox*>(m_form->editor(Taxable))->text(), QStringLiteral("&Taxable"));
}

TEST_F(NavigatorTest, ButtonsMoveTheFormAndTheCursor)
{
    EXPECT_EQ(line(Name)->text(), QStringLiteral("Item 10"));
    // Code 10 is stored with the price 10 / 100.0 = 0.1, which the field's two decimals show as
    // 0.10.
    EXPECT_EQ(line(Price)->text(), QStringLiteral("0.10"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(m_form->editor(Taxable))->isChecked());
    EXPECT_FALSE(m_navigator->button(Navigator::Action::Prior)->isEnabled());

    click(Navigator::Action::Next);
    EXPECT_EQ(line(Name)->text(), QStringLiteral("Item 20"));
    // The button moves the shared table's cursor as well as the form, so code that reads the table
    // sees the same record.
    EXPECT_EQ(table().value(QStringLiteral("Code")).toInt(), 20);
    click(Navigator::Action::Last);
    EXPECT_EQ(line(Name)->text(), QStringLiteral("Item 30"));
    EXPECT_FALSE(m_navigator->button(Navigator::Action::Next)->isEnabled());
    click(Navigator::Action::First);
    EXPECT_EQ(line(Code)->text(), QStringLiteral("10"));
}

TEST_F(NavigatorTest, PostWritesWhatWasTyped)
{
    line(Name)->setText(QStringLiteral("Pears"));
    line(Price)->setText(QStringLiteral("2.5"));
    click(Navigator::Action::Post);
    EXPECT_FALSE(m_model->isEditing());
    EXPECT_EQ(stored(10, QStringLiteral("Name")).toString(), QStringLiteral("Pears"));
    EXPECT_EQ(stored(10, QStringLiteral("Price")).toDouble(), 2.5);
    // After the post the editor shows the stored value in the field's own form, so the typed 2.5
    // becomes 2.50.
    EXPECT_EQ(line(Price)->text(), QStringLiteral("2.50"));
}

TEST_F(NavigatorTest, MovingOffARowPostsIt)
{
    line(Name)->setText(QStringLiteral("Plums"));
    click(Navigator::Action::Next);
    EXPECT_EQ(stored(10, QStringLiteral("Name")).toString(), QStringLiteral("Plums"));
    EXPECT_EQ(line(Name)->text(), QStringLiteral("Item 20"));
}

TEST_F(NavigatorTest, FailedPostKeepsTheEditAndReportsIt)
{
    ScriptedPrompter script;
    script.expect(ui::MessageKind::Error, ui::Button::Ok);
    // Code is the key, so the post that Next sets off is refused, and the move is given up with
    // it.
    line(Code)->setText(QStringLiteral("20")); // the next row's key
    line(Name)->setText(QStringLiteral("Clash"));
    click(Navigator::Action::Next);

    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(m_model->isEditing());
    EXPECT_EQ(m_model->currentRow(), 0);
    EXPECT_EQ(line(Code)->text(), QStringLiteral("20"));
    EXPECT_EQ(line(Name)->text(), QStringLiteral("Clash"));
    // Neither record was touched: 10 keeps its name, and 20 was not overwritten by the row that
    // tried to take its key.
    EXPECT_EQ(stored(10, QStringLiteral("Name")).toString(), QStringLiteral("Item 10"));
    EXPECT_EQ(stored(20, QStringLiteral("Name")).toString(), QStringLiteral("Item 20"));

    click(Navigator::Action::Cancel);
    EXPECT_FALSE(m_model->isEditing());
    EXPECT_EQ(line(Code)->text(), QStringLiteral("10"));
    EXPECT_EQ(line(Name)->text(), QStringLiteral("Item 10"));
}

TEST_F(NavigatorTest, OutOfRangeNumberIsRefusedWithItsMessageAndNothingIsWritten)
{
    ScriptedPrompter script;
    script.expect(ui::MessageKind::Error, QStringLiteral("Value for Price must be between 0.00 and 999.99."),
                  ui::Button::Ok);
    // Just above the limit of 999.99. The name typed next is valid, yet it must not be written
    // either: one refused field holds back the whole row.
    line(Price)->setText(QStringLiteral("1000"));
    line(Name)->setText(QStringLiteral("Dear"));
    EXPECT_FALSE(m_navigator->post());
    EXPECT_EQ(line(Price)->text(), QStringLiteral("1000"));
    EXPECT_EQ(stored(10, QStringLiteral("Name")).toString(), QStringLiteral("Item 10"));
    EXPECT_EQ(stored(10, QStringLiteral("Price")).toDouble(), 0.1);
}

TEST_F(NavigatorTest, InsertAndDeleteRows)
{
    click(Navigator::Action::Insert);
    // The new row goes after the three present ones, at position 3. Once posted, its key 5 sorts
    // before 10 and the cursor follows it to row 0.
    EXPECT_EQ(m_model->currentRow(), 3);
    EXPECT_EQ(line(Name)->text(), QString());
    line(Code)->setText(QStringLiteral("5"));
    line(Name)->setText(QStringLiteral("First"));
    click(Navigator::Action::Post);
    EXPECT_EQ(m_model->currentRow(), 0);
    EXPECT_EQ(stored(5, QStringLiteral("Name")).toString(), QStringLiteral("First"));

    m_navigator->setDeleteConfirmation(QStringLiteral("Delete Current Record?"));
    ScriptedPrompter script;
    // The answers are used in order: No keeps all four rows, then Yes removes one.
    script.expect(ui::MessageKind::Confirmation, QStringLiteral("Delete Current Record?"), ui::Button::No)
        .expect(ui::MessageKind::Confirmation, QStringLiteral("Delete Current Record?"), ui::Button::Yes);
    click(Navigator::Action::Delete);
    EXPECT_EQ(m_model->rowCount(), 4);
    click(Navigator::Action::Delete);
    EXPECT_EQ(m_model->rowCount(), 3);
    // With code 5 gone, the form shows the record that moved up into its place.
    EXPECT_EQ(line(Name)->text(), QStringLiteral("Item 10"));
}

} // namespace
