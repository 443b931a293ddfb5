// The 550's record forms, driven offscreen: each opens as its own window with its caption, the
// preset form stores a received row back unchanged (its seven options have no control), the
// kitchen printer's speed is a list, and the broadcast switch's form switches it on.
#include "models/sharp550/counter_forms.h"
#include "models/sharp550/inline_forms.h"
#include "models/sharp550/small_forms.h"

#include "editing/program_form.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/support/qt_application.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A fixture that opens a program's form on its own table and lets a test work the controls
// directly. open() finds the factory by the program's form class, shows the form and activates it,
// and it leaves the table open for as long as the caller needs it. The tests that store a row
// press OK, close the table, and then look at either the sent bytes or the row itself.
class Sharp550Forms : public Sharp550Machine
{
protected:
    void SetUp() override
    {
        // The application object must exist before the first widget, and the base set-up runs only
        // once it does.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp550Machine::SetUp();
    }
    // The program's maintenance form, as Maintain makes it.
    std::unique_ptr<TFrmEcrPrgMnt> open(const char* className)
    {
        tEcrPrg& prg = program(className);
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetFormClass());
        // EXPECT with a hand-written return stands here because ASSERT cannot be used in a
        // function that returns a value. Callers therefore have to check for null themselves.
        EXPECT_NE(factory, nullptr) << prg.GetFormClass().toStdString();
        if (factory == nullptr)
            return nullptr;
        // OpenTable() has no matching close in this helper; the caller owes the program a
        // CloseTable().
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        form->show();
        form->FormActivate();
        return form;
    }
};

} // namespace

TEST_F(Sharp550Forms, EachFormIsAWindowWithItsCaption)
{
    struct Case
    {
        const char* program;
        const char* caption;
    };
    const Case cases[] = {
        {"tEcrPrgSharp550CurrentGT", "Grand Totals"},
        {"tEcrPrgSharp550ConsolidationGT", "Grand Totals"},
        {"tEcrPrgSharp550CurrentZ", "Z Counter"},
        {"tEcrPrgSharp550InlinePreset", "Inline Preset"},
        {"tEcrPrgSharp550InlineBroadcast", "Inline Broadcast"},
        {"tEcrPrgSharp550KPPreset", "KP Preset"},
        {"tEcrPrgSharp550Logo", "Logo Text"},
        {"tEcrPrgSharp550Preset1", "Preset 1"},
        {"tEytNciGnfee889FJU5Rtzw", "PGM2 Secret Code"},
        {"tEcrPrgSharp550Keyboard", "Keyboard Overlay"},
    };
    // Each pass closes its window and its table before the next program is opened. The two grand
    // total programs are both listed because they are separate programs with the same caption.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::unique_ptr<TFrmEcrPrgMnt> form = open(c.program);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isWindow());
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.caption));
        form->close();
        program(c.program).CloseTable();
    }
}

TEST_F(Sharp550Forms, PresetOneStoresItsReceivedOptionsBack)
{
    // The first seven bytes are the options without a control. Their values 01 to 07 all differ,
    // so one that was lost, zeroed or swapped on OK would show in the bytes sent back.
    const QByteArray record = "01020304050607"
                              "0000"
                              "0203"
                              "1234"
                              "2345"
                              "3456"
                              "0120"
                              "0109";
    serve("tEcrPrgSharp550Preset1", {record});
    {
        // The form goes out of scope before the table is closed and sent, so what is compared is
        // what OK stored and not what a live form still shows.
        const std::unique_ptr<TFrmEcrPrgMnt> form = open("tEcrPrgSharp550Preset1");
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp550Preset1").CloseTable();
    const std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550Preset1");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].mid(8), record);
}

TEST_F(Sharp550Forms, TheKitchenPrintersSpeedIsAListOfItsRates)
{
    serve("tEcrPrgSharp550KPPreset", {"0501000100"});
    {
        const std::unique_ptr<TFrmEcrPrgMnt> form = open("tEcrPrgSharp550KPPreset");
        ASSERT_NE(form, nullptr);
        auto& record = static_cast<TFrmEcrPrgMntCtrl&>(*form);
        // qobject_cast gives null when the editor is of another class, so the assertion after it
        // proves that the field is edited through a list and not as a bare number.
        auto* baud = qobject_cast<ui::IndexCombo*>(
            record.fieldForm()->editor(record.dtsToUse()->column(QStringLiteral("Baud Rate"))));
        ASSERT_NE(baud, nullptr);
        // The list shows the rate as text, while the row keeps the value received. Pressing OK
        // without touching the list must therefore leave 0501000100 as it was.
        EXPECT_EQ(baud->currentText(), QStringLiteral("9600"));
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp550KPPreset").CloseTable();
    EXPECT_EQ(sendBlocks("tEcrPrgSharp550KPPreset").back().mid(8), QByteArray("0501000100"));
}

TEST_F(Sharp550Forms, TheBroadcastFormSwitchesTheBroadcastOn)
{
    {
        // No record is served first: the form has to work on the table as the program opens it.
        const std::unique_ptr<TFrmEcrPrgMnt> form = open("tEcrPrgSharp550InlineBroadcast");
        ASSERT_NE(form, nullptr);
        auto& record = static_cast<TFrmEcrPrgMntCtrl&>(*form);
        auto* box = qobject_cast<QCheckBox*>(
            record.fieldForm()->editor(record.dtsToUse()->column(QStringLiteral("Broadcast"))));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Broadcast Programming To Inline Satellites"));
        // The box is only set, not clicked, and it is OK that has to carry its state into the row.
        box->setChecked(true);
        EXPECT_TRUE(form->btnOKClick());
    }
    tEcrPrg& prg = program("tEcrPrgSharp550InlineBroadcast");
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    EXPECT_TRUE(table.field(QStringLiteral("Broadcast")).asBool());
    // One row and no second: OK must store the switch in the table's single row and not add
    // another.
    EXPECT_FALSE(table.next());
    prg.CloseTable();
}
