// The 520's setting forms on records the simulated register served, driven offscreen: each stores
// the row it loaded back unchanged on OK, so the next send carries the register's record as it came;
// a value no list item names shows as one more item and goes back as it came.
#include "models/sharp520/setting_forms.h"

#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp520/machine_520.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/table_rows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using testsupport::s;
using T520 = sim::Sharp520Tables;

namespace {

// Each test serves a record, opens the form, presses OK and closes the table, then compares the
// stored row and the record sent with what was served.
class Sharp520SettingForms : public Sharp520Machine
{
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget. When it is missing the
        // assertion leaves SetUp and gtest skips the test body, so no form is built without it.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp520Machine::SetUp();
    }

    // Reads the rows from the program's table in the database, not through the form, so a value
    // the form changed on its way to storage shows up in the comparison.
    QStringList rowsOf(const char* className)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className).ProgramTableName());
    }
    // The table stays open when the form is gone: the caller lets the form go out of scope first,
    // then calls CloseTable on the program before it reads the rows or sends. FormActivate is
    // called directly, so the form does not depend on a window system to activate it.
    template <class Form> std::unique_ptr<Form> open(const char* className)
    {
        tEcrPrg& prg = program(className);
        auto form = std::make_unique<Form>(nullptr, &prg, prg.OpenTable());
        form->show();
        form->FormActivate();
        return form;
    }
    // Null when the form has no control for the field, which the tests also use to show that a
    // field is left out of the form.
    template <class Form> QWidget* editorOf(Form& form, const char* field)
    {
        return form.fieldForm()->editor(form.dtsToUse()->column(s(field)));
    }
    // Null as well when the field's control is of another kind than an index list, so a test has
    // to check the result before using it where that is in doubt.
    template <class Form> ui::IndexCombo* listOf(Form& form, const char* field)
    {
        return qobject_cast<ui::IndexCombo*>(editorOf(form, field));
    }
};

} // namespace

TEST_F(Sharp520SettingForms, TheSrvFormStoresTheServedRowBackUnchanged)
{
    const QByteArray record = T520::systemParameters520();
    serve("tEcrPrgSharp520Srv", record);
    // Taken before the form opens; a snapshot taken later could already hold what the form wrote.
    const QStringList before = rowsOf("tEcrPrgSharp520Srv");
    {
        auto form = open<TFrmEcrPrg520SrvFm>("tEcrPrgSharp520Srv");
        QTabWidget* pages = form->fieldForm()->pages();
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->count(), 3);
        EXPECT_EQ(pages->tabText(0), s("901 - 909"));
        EXPECT_EQ(pages->tabText(2), s("917 - 929"));
        // The lists show texts for item numbers, not for the register's own digits: the option
        // holds 7 in the record, is stored as item 2 and appears under this text.
        EXPECT_EQ(form->list(s("Tax System"))->currentText(), s("Canadian Tax (11)"));
        EXPECT_EQ(form->list(s("Rounding System"))->currentText(), s("Singapore"));
        EXPECT_EQ(form->list(s("IR Baud Rate"))->currentText(), s("19200"));
        EXPECT_EQ(form->list(s("Symbol Of Scale Entry"))->currentText(), s("KG"));
        EXPECT_EQ(form->list(s("Stamp Logo Msg Control"))->currentText(), s("3 Line Hdr & Ftr"));
        EXPECT_NE(qobject_cast<QCheckBox*>(editorOf(*form, "Fractional Quantity")), nullptr);
        EXPECT_EQ(editorOf(*form, "Waste1"), nullptr) << "kept as the register sent it, no control";
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp520Srv").CloseTable();
    EXPECT_EQ(rowsOf("tEcrPrgSharp520Srv"), before);
    // The row comparison above covers the database, this one the conversion back: the two together
    // show that neither the form nor the send altered the record.
    EXPECT_EQ(sentRecord("tEcrPrgSharp520Srv"), record);
}

TEST_F(Sharp520SettingForms, AnSrvCodeNoItemNamesGoesBackAsItCame)
{
    // "Fraction Treatment" held 3 and "Rounding System" held 2: no items of their lists.
    QByteArray record = T520::systemParameters520();
    // Each assignment replaces one character of the record. A list that fell back to one of its
    // known items would write that item's digit on OK, and the comparison at the end would fail at
    // character 40 or 2.
    record[40] = '3';
    record[2] = '2';
    serve("tEcrPrgSharp520Srv", record);
    {
        auto form = open<TFrmEcrPrg520SrvFm>("tEcrPrgSharp520Srv");
        // The extra item is what keeps the value: it stands for the number loaded from the row, so
        // OK has something to store that is equal to it.
        EXPECT_TRUE(form->list(s("Fraction Treatment"))->hasExtraItem());
        EXPECT_TRUE(form->list(s("Rounding System"))->hasExtraItem());
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp520Srv").CloseTable();
    EXPECT_EQ(sentRecord("tEcrPrgSharp520Srv"), record);
}

TEST_F(Sharp520SettingForms, ThePresetFormStoresTheServedRowBackUnchanged)
{
    const QByteArray record = T520::preset520();
    serve("tEcrPrgSharp520Preset", record);
    const QStringList before = rowsOf("tEcrPrgSharp520Preset");
    {
        auto form = open<TfrmEcrPrgSharp520Preset>("tEcrPrgSharp520Preset");
        QTabWidget* pages = form->fieldForm()->pages();
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->count(), 3);
        EXPECT_EQ(pages->tabText(0), s("Optional Features 1 - 4 "));
        EXPECT_EQ(pages->tabText(2), s("Miscellaneous"));
        // The field is edited as text, so the stored number 30 is expected as the string "30"; the
        // null check comes first because the cast fails for any other kind of control.
        auto* alarm = qobject_cast<QLineEdit*>(editorOf(*form, "Drawer Alarm"));
        ASSERT_NE(alarm, nullptr);
        EXPECT_EQ(alarm->text(), s("30"));
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp520Preset").CloseTable();
    EXPECT_EQ(rowsOf("tEcrPrgSharp520Preset"), before);
    EXPECT_EQ(sentRecord("tEcrPrgSharp520Preset"), record);
}

TEST_F(Sharp520SettingForms, TheKitchenPrinterFormStoresTheServedRowBackUnchanged)
{
    // "KP1 Second KP" held 5: no item of its list.
    QByteArray record = T520::kitchenPrinters520();
    // The field takes two characters, 6 and 7, so the replacement must be two characters as well;
    // a bare "5" would shorten the record and shift everything behind it.
    record.replace(6, 2, "05");
    serve("tEcrPrgSharp520KP", record);
    const QStringList before = rowsOf("tEcrPrgSharp520KP");
    {
        auto form = open<TFrmEcrPrgSharp520KP>("tEcrPrgSharp520KP");
        QTabWidget* pages = form->fieldForm()->pages();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->count(), 3);
        ASSERT_NE(listOf(*form, "KP1 Printer"), nullptr);
        EXPECT_EQ(listOf(*form, "KP1 Printer")->currentText(), s("TM-U220"));
        EXPECT_EQ(listOf(*form, "KP2 Printer")->currentText(), s("TM-T88(3)"));
        // The 5 put into the record has no text in this list, so it must show as an added item,
        // while the two printer lists above find their values among their own items.
        EXPECT_TRUE(listOf(*form, "KP1 Second KP")->hasExtraItem());
        EXPECT_NE(qobject_cast<QCheckBox*>(editorOf(*form, "Chit Amount Prnt")), nullptr);
        // With no editor on the form there is nothing to check here by eye; that the form leaves
        // the rest of the record alone is shown by the row and record comparisons below.
        EXPECT_EQ(editorOf(*form, "Chit Logo Txt Prnt"), nullptr);
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp520KP").CloseTable();
    EXPECT_EQ(rowsOf("tEcrPrgSharp520KP"), before);
    EXPECT_EQ(sentRecord("tEcrPrgSharp520KP"), record);
}
