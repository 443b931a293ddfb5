// The 450's record forms, driven offscreen on rows received from the simulated register: each
// loads its row and stores it back unchanged, so the table goes back to the register byte for
// byte; the auto-key lists name the keys and end the sequence at the first inhibited one; the
// tax form edits the "Pitch" break points beside the table's own "Break Point".
#include "models/sharp450/record_forms.h"
#include "models/sharp450/graphic_logo_form.h"

#include "editing/grid_form.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "tests/models/sharp450/session_450.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"

#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using testsupport::s;
using Tables = sim::Sharp450Tables;

// Base for the form tests. SetUp fills the simulated register; a test then receives a program into
// the database, drives its form through onForm, and looks at the table again or at what a send
// gives back to the register.
class Forms450Session : public Sharp450Session
{
protected:
    void SetUp() override
    {
        Sharp450Session::SetUp();
        registerMaintenanceForms();
        m_tables.setKeysAndSettings450();
        m_tables.setFile({Tables::kUpcLinkCode450, 4, 2, {7, 3, 3, 3, 3, 3}});
        m_tables.setRecords(Tables::kUpcLinkCode450,
                            {Tables::upcLink450("40012345678905", {7}), Tables::upcLink450("04006381333931", {42, 123})},
                            Tables::kUpcLinkPerBlock450);
        // One total is negative and one is zero, so the round trip of the totals form covers the
        // sign and an empty amount as well as plain figures.
        m_tables.setRecords(Tables::kGrandTotalsCode, {Tables::grandTotals450({123456, -525, 0, 700})});
        m_tables.setRecords(Tables::kZCountsCode, {Tables::zCounters450({41, 0, 3, 4, 5, 6, 7, 8, 0})});
        m_tables.setRecords(Tables::kDateTimeCode, {Tables::clock450(26, 2, 28, 6, 23, 58)});
        m_tables.setRecords(Tables::kPresetCode, {Tables::preset450()});
        // Installed once every table above is filled. takeSendsOf then turns what the register is
        // sent back into m_tables, which is where the logo test reads its streams from.
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
    }

    // Opens the program's record form (its detail form when a grid edits it) on the row
    // `number` (the first row when 0, wherever the table stands when below 0) and drives it.
    void onForm(const char* className, int number, const std::function<void(TFrmEcrPrgMnt&, db::Table&)>& drive)
    {
        // The program is a plain pointer obtained through this machine, so the machine has to stay
        // alive until the table is closed at the end.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        const QString formClass = prg->GetDetailForm().isEmpty() ? prg->GetFormClass() : prg->GetDetailForm();
        const MaintenanceFormFactory* factory = findMaintenanceForm(formClass);
        ASSERT_NE(factory, nullptr) << formClass.toStdString();
        db::Table& table = prg->OpenTable();
        // A number below 0 skips the positioning and its check. The logo test needs that for its
        // second logo, whose table it opens without having received it.
        if (number >= 0) {
            ASSERT_TRUE(number == 0 ? table.first() : table.findKey({number})) << className;
        }
        {
            // The inner scope destroys the form before CloseTable, since the form works on this
            // very table. A failed ASSERT inside `drive` leaves just the lambda, so the form and
            // the table are still put away.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, prg, table, nullptr));
            form->show();
            form->FormActivate();
            drive(*form, table);
        }
        prg->CloseTable();
    }
    // Reads the stored table itself, not the form, and gives all its rows as text. A form that
    // disturbs a row other than the one it shows is therefore noticed too.
    QStringList rowsOf(const char* className)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), machine->Ecr()->FindPrgByClass(className)->ProgramTableName());
    }
};

struct FormCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores, as gtest requires.
    std::string name;
    const char* program;
};

// gtest finds this by its name and argument type and prints the case's name in its messages in
// place of the raw bytes of the struct.
void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

class Forms450RoundTrip : public Forms450Session, public ::testing::WithParamInterface<FormCase>
{
};

// Adding a record form here is enough to have it round-tripped, provided the simulated register
// has at least one row for its program. The graphic logos are not listed; they have a test of
// their own below.
const FormCase kFormCases[] = {
    {"AutoKey", "tEcrPrgSharp450AutoKey"},
    {"DirectKey", "tEcrPrgSharp450DirectKey"},
    {"Cashier", "tEcrPrgSharp450Cashier"},
    {"LinkPLU", "tEcrPrgSharp450LinkPLU"},
    {"MixMatch", "tEcrPrgSharp450MixMatch"},
    {"NonPLU", "tEcrPrgSharp450NonPLU"},
    {"PBLUCode", "tEcrPrgSharp450PBLUCode"},
    {"PGM2Code", "tEcrPrgSharp450PGM2Code"},
    {"Preset", "tEcrPrgSharp450Preset"},
    {"ScaleTare", "tEcrPrgSharp450ScaleTare"},
    {"SlipLogoText", "tEcrPrgSharp450SlipLogoText"},
    {"SlipVPText", "tEcrPrgSharp450SlipVPText"},
    {"TaxQuantity", "tEcrPrgSharp450TaxQuantity"},
    {"TaxTable", "tEcrPrgSharp450TaxTable"},
    {"CurrentGT", "tEcrPrgSharp450CurrentGT"},
    {"CurrentZCount", "tEcrPrgSharp450CurrentZCount"},
    {"DateTime", "tEcrPrgSharp450DateTime"},
    {"UPCEANLink", "tEcrPrgSharp450UPCEANLink"},
};

} // namespace

TEST_P(Forms450RoundTrip, TheFormLoadsAReceivedRowAndStoresItBackUnchanged)
{
    const FormCase& c = GetParam();
    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    ASSERT_TRUE(receive(c.program));
    // The clock goes back as the user set it, not as the PC's.
    withTable(c.program, [](db::Table& table) {
        // Programs whose table has no "Computer" field pass through here untouched, so the same
        // step can run for each case.
        if (table.fieldIndex(s("Computer")) >= 0 && table.first()) {
            table.edit();
            table.setValue(s("Computer"), 1);
            table.post();
        }
    });
    // Taken after the "Computer" field is set, so that change is in both snapshots and only what
    // the form does can make them differ.
    const QStringList before = rowsOf(c.program);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(before.isEmpty());
    onForm(c.program, 0, [](TFrmEcrPrgMnt& form, db::Table&) { EXPECT_TRUE(form.btnOKClick()); });
    EXPECT_EQ(rowsOf(c.program), before);
}

INSTANTIATE_TEST_SUITE_P(Forms, Forms450RoundTrip, ::testing::ValuesIn(kFormCases),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

TEST_F(Forms450Session, TheAutoKeyListsNameTheKeysAndKeepACodeTheyDoNotOffer)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450AutoKey"));
    // The odd code is put into the table before the form opens, because the list has to meet it
    // while loading. It sits in step 3, ahead of the INHIBIT in step 4, so the rule that clears
    // the steps after an inhibited key does not reach it.
    withTable("tEcrPrgSharp450AutoKey", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({2}));
        table.edit();
        table.setValue(s("Soft Key 3"), 0x7777);
        table.post();
    });
    onForm("tEcrPrgSharp450AutoKey", 2, [](TFrmEcrPrgMnt& form, db::Table& table) {
        const QList<ui::IndexCombo*> lists = form.findChildren<ui::IndexCombo*>();
        // One list for each soft key, in key order: lists[0] is "Soft Key 1", so lists[2] shows
        // the 0x7777 stored in "Soft Key 3". The indexes below rely on the form creating its lists
        // in that order.
        ASSERT_EQ(lists.size(), 25);
        EXPECT_EQ(lists[0]->count(), 157);
        EXPECT_EQ(lists[1]->currentText(), s("CHECK"));
        EXPECT_TRUE(lists[2]->hasExtraItem()) << "a code the key table lacks is shown as it is";
        EXPECT_EQ(lists[3]->currentText(), s("INHIBIT"));
        ASSERT_TRUE(form.btnOKClick());
        EXPECT_EQ(table.value(s("Soft Key 3")).toInt(), 0x7777) << "and written back unchanged";
    });
}

TEST_F(Forms450Session, AnInhibitedAutoKeyEndsTheSequence)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450AutoKey"));
    onForm("tEcrPrgSharp450AutoKey", 1, [](TFrmEcrPrgMnt& form, db::Table& table) {
        const QList<ui::IndexCombo*> lists = form.findChildren<ui::IndexCombo*>();
        ASSERT_EQ(lists.size(), 25);
        // Step 3 gets a real key after the inhibited step 2. It must not survive: OK stores 257
        // for step 1 and 0 from step 2 on, whatever the later lists show.
        lists[0]->setCurrentIndex(lists[0]->findText(s("1 Key")));
        lists[1]->setCurrentIndex(lists[1]->findText(s("INHIBIT")));
        lists[2]->setCurrentIndex(lists[2]->findText(s("2 Key")));
        ASSERT_TRUE(form.btnOKClick());
        EXPECT_EQ(table.value(s("Soft Key 1")).toInt(), 257);
        for (int step = 2; step <= 25; ++step)
            EXPECT_EQ(table.value(s("Soft Key %1").arg(step)).toInt(), 0) << step;
    });
}

TEST_F(Forms450Session, TheNonPluFormShowsQuantityForMeaningTwoAndKeepsIt)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450NonPLU"));
    onForm("tEcrPrgSharp450NonPLU", 1, [](TFrmEcrPrgMnt& form, db::Table& table) {
        bool shown = false;
        // Any list showing the text will do, so the test does not depend on where the form places
        // it.
        for (QComboBox* list : form.findChildren<QComboBox*>())
            shown = shown || list->currentText() == s("Quantity");
        EXPECT_TRUE(shown);
        ASSERT_TRUE(form.btnOKClick());
        EXPECT_EQ(table.value(s("Meaning Field 2")).toInt(), 2);
    });
}

TEST_F(Forms450Session, TheTaxFormEditsThePitchesBesideTheBreakPoint)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450TaxTable"));
    onForm("tEcrPrgSharp450TaxTable", 1, [](TFrmEcrPrgMnt& form, db::Table& table) {
        // The cast is unchecked: it holds only while the factory registered for this program makes
        // a form of the Sharp 600 tax class or one derived from it.
        auto& tax = static_cast<TfrmEcrPrgSharp600TaxTable&>(form);
        auto* breakPoint = form.findChild<QLineEdit*>(s("edtBreakPoint"));
        ASSERT_NE(breakPoint, nullptr);
        // isVisibleTo asks whether the field itself is hidden within the form, so the answer does
        // not hang on the form's own state on the screen.
        EXPECT_TRUE(breakPoint->isVisibleTo(&form)) << "a type 2 table shows its break point";
        EXPECT_EQ(tax.grdBreaks()->rowCount(), 72);
        EXPECT_EQ(tax.breakPoint(2), 45);
        // Column first, then row: this types into break 3. The form counts breaks in hundredths,
        // so "0.60" reads back as 60, while the table holds 0.60.
        tax.grdBreaksSetEditText(1, 3, s("0.60"));
        EXPECT_EQ(tax.breakPoint(3), 60);
        // Going to Rate and back hides the break point and shows it again. The values stored by OK
        // below prove that neither the typed pitch nor the break point of 5.0 is lost on the way.
        tax.cbxType()->setCurrentIndex(TfrmEcrPrgSharp600TaxTable::Rate);
        EXPECT_FALSE(breakPoint->isVisibleTo(&form));
        tax.cbxType()->setCurrentIndex(TfrmEcrPrgSharp600TaxTable::SmallSteps);
        ASSERT_TRUE(form.btnOKClick());
        EXPECT_DOUBLE_EQ(table.value(s("Pitch 3")).toDouble(), 0.60);
        EXPECT_DOUBLE_EQ(table.value(s("Break Point")).toDouble(), 5.0);
    });
}

TEST_F(Forms450Session, ALogoSavedAsABitmapAndLoadedIntoTheOtherLogoSendsTheSameLines)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString bitmap = folder.filePath(s("logo.bmp"));
    ASSERT_TRUE(receive("tEcrPrgSharp450GraphicLogo1"));
    onForm("tEcrPrgSharp450GraphicLogo1", 0, [&](TFrmEcrPrgMnt& form, db::Table&) {
        auto& logo = static_cast<TFrmEcrPrgSharp450GraphicLogo&>(form);
        EXPECT_EQ(logo.Picture().size(), QSize(288, 140));
        // The first line's bytes are 80: a black dot at the left of every eight.
        EXPECT_EQ(logo.Picture().pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(logo.Picture().pixel(1, 0), qRgb(255, 255, 255));
        EXPECT_EQ(logo.Picture().pixel(8, 0), qRgb(0, 0, 0));
        // The answer has to be scripted before the click, which asks for the file name at once.
        // The name is given without an ending, and the check for logo.bmp below shows that the
        // form adds it.
        testsupport::ScriptedPrompter prompter;
        prompter.expectSaveFileName(folder.filePath(s("logo")));
        logo.btnSave()->click();
        EXPECT_TRUE(form.btnOKClick());
    });
    ASSERT_TRUE(QFileInfo::exists(bitmap));
    onForm("tEcrPrgSharp450GraphicLogo2", -1, [&](TFrmEcrPrgMnt& form, db::Table&) {
        testsupport::ScriptedPrompter prompter;
        prompter.expectOpenFileName(bitmap);
        static_cast<TFrmEcrPrgSharp450GraphicLogo&>(form).btnOpen()->click();
        EXPECT_TRUE(form.btnOKClick());
    });
    ASSERT_TRUE(send("tEcrPrgSharp450GraphicLogo1"));
    ASSERT_TRUE(send("tEcrPrgSharp450GraphicLogo2"));
    const QByteArray first = m_tables.stream(Tables::kGraphicLogo1Code);
    ASSERT_EQ(first.size(), 140 * 96) << "every line of the picture";
    // A line is 96 hex characters, or 48 bytes: 11 empty bytes, the 36 bytes that hold the 288
    // dots, and one empty byte (22 + 72 + 2 characters).
    EXPECT_EQ(first.left(96), QByteArray(22, '0') + QByteArray("80").repeated(36) + "00");
    EXPECT_EQ(first.right(96), QByteArray(96, '0')) << "a line the register never had is white";
    // Equal streams show that saving to a bitmap and loading it again changes no dot.
    EXPECT_EQ(m_tables.stream(Tables::kGraphicLogo2Code), first);
}
