// The 450's keyboard overlay: its functions, and the layout editor on the free-key table's 64
// shown positions in two areas, numbered up each column, with positions 4, 8 and 29 to 32 always
// inhibited. A table of fewer positions opens with empty keys; a code no function has survives
// an accepted edit.
#include "models/sharp450/keyboard_form.h"

#include "editing/grid_form.h"
#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "editing/layout_keys.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/open_dialogs.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using testsupport::s;

class Keyboard450 : public Sharp450Machine
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp450Machine::SetUp();
    }

    tEcrPrg& prg() const { return *m_ecr->FindPrgByClass("tEcrPrgSharp450FreeKey"); }
    db::Table& rows() const { return prg().OpenTable(); }
    int code(int position) const
    {
        db::Table& table = rows();
        EXPECT_TRUE(table.findKey({position})) << position;
        return table.value(s("Code")).toInt();
    }
    void setCode(int position, int value) const
    {
        db::Table& table = rows();
        ASSERT_TRUE(table.findKey({position}));
        table.edit();
        table.setValue(s("Code"), value);
        table.post();
    }

    // Opens the form, presses "Keyboard" and runs `look` on the editor once it is up; the editor
    // is then closed by its window button, which keeps what it shows.
    bool editKeyboard(const std::function<void(TKeyboard&)>& look)
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(s("TfrmEcrPrgSharp450Keyboard"));
        EXPECT_NE(factory, nullptr);
        if (factory == nullptr)
            return false;
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg(), rows(), nullptr));
        form->show();
        const bool opened = testsupport::answerModal<TKeyboard>([&] { static_cast<TfrmEcrPrgSharp450Keyboard&>(*form).btnKeyBoardClick(); }, look);
        form->btnCancelClick();
        return opened;
    }
    static QString shownIn(TKeyboard& editor, int area, int column, int row)
    {
        const std::optional<std::size_t> key = editor.model().keyAt(keyboard::LayoutCell{area, column, row});
        return key ? editor.model().keys()[*key].face.Title : s("none");
    }
};

} // namespace

TEST_F(Keyboard450, OffersTheKeysTheDirectKeysAndInhibit)
{
    TdmEcrPrgSharp450Keyboard dm;
    ASSERT_EQ(dm.keys().size(), 88u + 68u + 1u);
    QStringList titles;
    for (const TFunctionKey* key : dm.keys())
        titles << key->Title;
    EXPECT_EQ(titles.removeDuplicates(), 0);
    for (const char* title : {"0 Key", "000 Key", "REFUND   ", "%1", "%4", "(-)4", "AUTO", "AUTO 2", "AUTO 9",
                              "AUTO10", "CH5", "CONV4", "PRICE 3", "OPEN TARE", "Direct Key 1", "Direct Key 68",
                              "INHIBIT"})
        EXPECT_TRUE(titles.contains(s(title))) << title;
    EXPECT_EQ(dm.keys().back()->KeyNumber, 0xFFFF);
}

TEST_F(Keyboard450, ANewTableHoldsSixtyNinePositionsEachItsOwnCode)
{
    EXPECT_EQ(rows().recordCount(), 69);
    EXPECT_EQ(code(69), 69);
    EXPECT_EQ(code(1), 1);
}

TEST_F(Keyboard450, ASixtyPositionTableOpensAndAnAcceptedEditKeepsAnUnknownCode)
{
    db::Table& table = rows();
    for (int position = 61; position <= 69; ++position) {
        ASSERT_TRUE(table.findKey({position}));
        table.deleteRecord();
    }
    setCode(1, 256);    // "0 Key"
    setCode(2, 0x7777); // no function has it
    setCode(8, 257);    // a fixed position
    setCode(33, 5377);  // "CHECK", the bottom of the second area's first column
    setCode(38, 2048);  // "NO SALE", its top

    EXPECT_TRUE(editKeyboard([](TKeyboard& editor) {
        // Columns run from the bottom key up: the main area's first column shows 4, 3, 2, 1.
        EXPECT_EQ(shownIn(editor, 0, 0, 3), s("0 Key"));
        EXPECT_EQ(shownIn(editor, 0, 0, 2), s("Code 7777"));
        EXPECT_EQ(shownIn(editor, 1, 0, 5), s("CHECK"));
        EXPECT_EQ(shownIn(editor, 1, 0, 0), s("NO SALE"));
        EXPECT_EQ(shownIn(editor, 1, 5, 0), s("INHIBIT")) << "position 68, missing: an empty key";
    }));

    EXPECT_EQ(code(1), 256);
    EXPECT_EQ(code(2), 0x7777);
    EXPECT_EQ(code(8), 0xFFFF) << "positions 4 and 8 are always inhibited";
    EXPECT_EQ(code(4), 0xFFFF);
    for (int position = 29; position <= 32; ++position)
        EXPECT_EQ(code(position), 0xFFFF) << position;
    EXPECT_EQ(code(33), 5377);
    EXPECT_EQ(code(38), 2048);
    EXPECT_EQ(code(68), 0xFFFF);
    EXPECT_EQ(rows().recordCount(), 68) << "positions 61 to 68 are written; 69 stays missing";
}

TEST_F(Keyboard450, NothingIsWrittenWhenTheEditorIsNotAccepted)
{
    setCode(2, 0x7777);
    const MaintenanceFormFactory* factory = findMaintenanceForm(s("TfrmEcrPrgSharp450Keyboard"));
    ASSERT_NE(factory, nullptr);
    {
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg(), rows(), nullptr));
        form->show();
        form->btnCancelClick();
    }
    EXPECT_EQ(code(2), 0x7777);
    EXPECT_EQ(code(4), 4) << "no close of the form writes the layout";
}

namespace {

class ProgramForms450 : public Sharp450Machine
{
};

} // namespace

// The key, logo, counter, clock, preset, small setting and tax programs each name an editing
// form, and a detail form where a grid edits them, that opens on the table.
TEST_F(ProgramForms450, EachProgramOpensItsForms)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    registerMaintenanceForms();
    for (const char* className :
         {"tEcrPrgSharp450AutoKey", "tEcrPrgSharp450Cashier", "tEcrPrgSharp450CurrentGT",
          "tEcrPrgSharp450CurrentZCount", "tEcrPrgSharp450DateTime", "tEcrPrgSharp450DirectKey",
          "tEcrPrgSharp450FreeKey", "tEcrPrgSharp450GraphicLogo1", "tEcrPrgSharp450GraphicLogo2",
          "tEcrPrgSharp450LinkPLU", "tEcrPrgSharp450LogoText", "tEcrPrgSharp450MixMatch", "tEcrPrgSharp450NonPLU",
          "tEcrPrgSharp450PBLUCode", "tEcrPrgSharp450PGM2Code", "tEcrPrgSharp450Preset", "tEcrPrgSharp450ScaleTare",
          "tEcrPrgSharp450SlipLogoText", "tEcrPrgSharp450SlipVPText", "tEcrPrgSharp450TaxQuantity",
          "tEcrPrgSharp450TaxTable"}) {
        SCOPED_TRACE(className);
        tEcrPrg* found = m_ecr->FindPrgByClass(className);
        ASSERT_NE(found, nullptr);
        tEcrPrg& prg = *found;
        for (const QString& formClass : {prg.GetFormClass(), prg.GetDetailForm()}) {
            if (formClass.isEmpty())
                continue;
            const MaintenanceFormFactory* factory = findMaintenanceForm(formClass);
            ASSERT_NE(factory, nullptr) << formClass.toStdString();
            db::Table& table = prg.OpenTable();
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
            ASSERT_NE(form, nullptr);
            form->FormActivate();
            form.reset();
            prg.CloseTable();
        }
    }
}
