/*
 * Checks a combo box that stores the number of its chosen item, or a value given for that item,
 * and a radio group that does the same with button ids. Each test puts a stored value in, looks at
 * what is shown and, for the combo, reads the value back, since one that matches no item has to
 * survive the round trip. One test runs the same path through a form, where the mapper loads a
 * model row into the combo and submit() writes it back.
 */
#include "platform/ui/index_choice.h"

#include "platform/ui/form_builder.h"
#include "tests/support/qt_application.h"

#include <QButtonGroup>
#include <QDataWidgetMapper>
#include <QGroupBox>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Three items, so 0 to 2 are in the list. The counts of 3 and 4 expected below rest on this size.
const QStringList kCompulsory = {QStringLiteral("Non-Compulsory"), QStringLiteral("Drive Thru"),
                                 QStringLiteral("GLU (PBLU)")};

class IndexComboTest : public testing::Test
{
protected:
    void SetUp() override { testsupport::ensureApplication(); }
};

TEST_F(IndexComboTest, StoresTheNumberOfTheItemChosen)
{
    ui::IndexCombo combo(kCompulsory);
    combo.setStoredValue(2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("GLU (PBLU)"));
    EXPECT_FALSE(combo.hasExtraItem());
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.storedValue(), QVariant(1));
}

TEST_F(IndexComboTest, AValueOutsideTheItemsIsOneMoreItemStoredBackUnchanged)
{
    ui::IndexCombo combo(kCompulsory);
    // 3 is the first number past the end, and -1 is also Qt's index for no selection, so it must
    // not be taken for an empty choice. The count stays at 4 on each pass because the extra item
    // is replaced, not added to.
    for (const QVariant& stored : {QVariant(3), QVariant(-1), QVariant(255)}) {
        combo.setStoredValue(stored);
        EXPECT_TRUE(combo.hasExtraItem()) << stored.toInt();
        EXPECT_EQ(combo.count(), 4);
        EXPECT_EQ(combo.currentText(), stored.toString());
        EXPECT_EQ(combo.storedValue(), stored);
    }
    // The next row's value is in the list: the extra item goes.
    combo.setStoredValue(0);
    EXPECT_FALSE(combo.hasExtraItem());
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.storedValue(), QVariant(0));
}

TEST_F(IndexComboTest, NoValueChoosesNothingAndStoresNothing)
{
    ui::IndexCombo combo(kCompulsory);
    combo.setStoredValue(1);
    // An invalid QVariant means no value. It follows a real choice, so the selection has to be
    // cleared, not just left empty.
    combo.setStoredValue(QVariant());
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_FALSE(combo.storedValue().has_value());
}

TEST_F(IndexComboTest, ValuesGivenForTheItemsAreStored)
{
    ui::IndexCombo combo({QStringLiteral("Off"), QStringLiteral("On")}, {QStringLiteral("F"), QStringLiteral("T")});
    combo.setStoredValue(QStringLiteral("T"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("On"));
    combo.setStoredValue(QStringLiteral("X"));
    EXPECT_EQ(combo.storedValue(), QVariant(QStringLiteral("X")));
}

// The form builder's list over a table row: what the row holds goes back as it was unless the
// user picks an item.
TEST_F(IndexComboTest, FormBuilderListKeepsWhatTheUserDidNotChoose)
{
    // Row 0 holds a listed number, row 1 one outside the list, and row 2 is left unset.
    QStandardItemModel model(3, 1);
    model.setData(model.index(0, 0), 1);
    model.setData(model.index(1, 0), 7);
    ui::Form form(&model, {ui::indexComboField(QStringLiteral("Entry Compulsory "), 0, kCompulsory)});
    auto* combo = qobject_cast<ui::IndexCombo*>(form.editor(0));
    ASSERT_NE(combo, nullptr);

    form.mapper()->setCurrentIndex(1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("7"));
    ASSERT_TRUE(form.submit());
    EXPECT_EQ(model.index(1, 0).data(), QVariant(7));

    form.mapper()->setCurrentIndex(2); // a row without a value
    EXPECT_EQ(combo->currentIndex(), -1);
    // Submitting with nothing chosen must leave the cell invalid; a written -1 or 0 would invent a
    // value.
    ASSERT_TRUE(form.submit());
    EXPECT_FALSE(model.index(2, 0).data().isValid());

    form.mapper()->setCurrentIndex(0);
    // The extra item for 7 is gone again, so index 2 below is the third listed item.
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentIndex(2);
    ASSERT_TRUE(form.submit());
    EXPECT_EQ(model.index(0, 0).data().toInt(), 2);
}

TEST_F(IndexComboTest, RadioGroupShowsAStoredNumberOutsideItsButtons)
{
    QGroupBox box;
    auto* layout = new QVBoxLayout(&box);
    auto* group = new QButtonGroup(&box);
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(QString::number(i), &box);
        layout->addWidget(button);
        group->addButton(button, i);
    }
    ui::selectStored(group, 1);
    EXPECT_EQ(group->checkedId(), 1);
    // No button has id 6, so a third one is added for it, labelled with the number and checked.
    ui::selectStored(group, 6);
    EXPECT_EQ(group->checkedId(), 6);
    EXPECT_EQ(group->buttons().size(), 3);
    EXPECT_EQ(group->checkedButton()->text(), QStringLiteral("6"));
}

} // namespace
