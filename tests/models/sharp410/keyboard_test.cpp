// The 410's and 420's keyboard: a new table, the functions each ROM offers, the form each ROM
// opens, and the layout editor on the positions as the register numbers them (each column from
// its bottom key up), with the codes no function has and the 420's always-inhibited positions
// going back as they must.
#include "models/sharp410/keyboard_table.h"

#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "editing/layout_keys.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/editing/key_pictures.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/open_dialogs.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace {

using testsupport::s;

// Each test starts on an RCC1A 410 and may switch with make(). The helpers look up the program and
// its table again on each call instead of keeping a reference, so after make() they read the new
// machine's table.
class Keyboard410 : public Sharp410Machine
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp410Machine::SetUp();
    }

    // Tells a 420 by whether the machine has the 420's class. Otherwise the 410's name is returned
    // without a lookup, and prg() dereferences what it finds, so the machine at hand must have one
    // of the two.
    const char* programClass() const
    {
        return m_ecr->FindPrgByClass("tEcrPrgSharp420FreeKey") != nullptr ? "tEcrPrgSharp420FreeKey"
                                                                           : "tEcrPrgSharp410FreeKey";
    }
    tEcrPrg& prg() const { return *m_ecr->FindPrgByClass(programClass()); }
    db::Table& rows() const { return prg().OpenTable(); }
    // Moves the table's cursor to the position. A missing position is reported with EXPECT, since
    // an ASSERT cannot leave a function that returns a value.
    int code(int position) const
    {
        db::Table& table = rows();
        EXPECT_TRUE(table.findKey({position})) << position;
        return table.value(s("Code")).toInt();
    }
    // Writes to the row past the form and the editor, so a test can plant codes that no function
    // has. A failed ASSERT leaves this helper, not the test that called it.
    void setValue(int position, const char* field, const QVariant& value) const
    {
        db::Table& table = rows();
        ASSERT_TRUE(table.findKey({position}));
        table.edit();
        table.setValue(s(field), value);
        table.post();
    }
    QVariant value(int position, const char* field) const
    {
        db::Table& table = rows();
        EXPECT_TRUE(table.findKey({position})) << position;
        return table.value(s(field));
    }

    // Opens the machine's form, lets `prepare` set it up, presses "Keyboard" and runs `look` on
    // the editor once it is up; the editor is then closed by its window button, which keeps
    // what it shows.
    bool editKeyboard(const std::function<void(TKeyboard&)>& look,
                      const std::function<void(sharp::CodeKeyboardForm&)>& prepare = {})
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg().GetFormClass());
        EXPECT_NE(factory, nullptr) << prg().GetFormClass().toStdString();
        if (factory == nullptr)
            return false;
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg(), rows(), nullptr));
        form->show();
        // The cast relies on the program's form being a CodeKeyboardForm. `prepare` runs on the
        // shown form before the editor opens, so a paper chosen there decides the layout the
        // editor shows.
        auto& keyboard = static_cast<sharp::CodeKeyboardForm&>(*form);
        if (prepare)
            prepare(keyboard);
        // The click blocks while the editor is up, so `look` has to be passed in and cannot follow
        // it. The result is handed back because the checks in `look` count for nothing if no
        // editor opened.
        const bool opened = testsupport::answerModal<TKeyboard>([&] { keyboard.btnKeyBoardClick(); }, look);
        // Cancelling the form does not take back what the editor stored: the 420 test reads 0xFFFF
        // at position 7 after this click.
        form->btnCancelClick();
        return opened;
    }
    // Area, column and row count from 0, with row 0 at the top, so the bottom key of a column of
    // five is row 4. The result is empty where the layout has no key.
    static std::optional<std::size_t> keyAt(TKeyboard& editor, int area, int column, int row)
    {
        return editor.model().keyAt(keyboard::LayoutCell{area, column, row});
    }
    // A cell without a key gives "none", so a wrong layout fails the comparison with a readable
    // text instead of dereferencing an empty optional.
    static QString shownIn(TKeyboard& editor, int area, int column, int row)
    {
        const std::optional<std::size_t> key = keyAt(editor, area, column, row);
        return key ? editor.model().keys()[*key].face.Title : s("none");
    }
};

QStringList titlesOf(const TdmEcrPrgSharp410Keyboard& dm)
{
    QStringList titles;
    for (const TFunctionKey* key : dm.keys())
        titles << key->Title;
    return titles;
}

// Returns the first key with the title, so the answer is clear only while titles are unique. -1
// can stand for "not offered" because the codes compared here run from 0x0100 to 0xFFFF.
int codeOf(const TdmEcrPrgSharp410Keyboard& dm, const char* title)
{
    for (const TFunctionKey* key : dm.keys())
        if (key->Title == s(title))
            return key->KeyNumber;
    return -1;
}

} // namespace

TEST_F(Keyboard410, ANewTableHoldsEachPositionWithItsOwnNumberAsItsCode)
{
    // The 82 positions are two columns of five and twelve of six: 10 + 72. The 420 below has 17
    // columns of seven, 119.
    EXPECT_EQ(rows().recordCount(), 82);
    EXPECT_EQ(code(1), 1);
    EXPECT_EQ(code(82), 82);
    EXPECT_EQ(value(82, "BtnType").toInt(), 0);
    EXPECT_EQ(value(82, "Color").toInt(), 0xFFFFFF);

    make(tEcrSharp4202A::StaticClass());
    EXPECT_EQ(rows().recordCount(), 119);
    EXPECT_EQ(code(119), 119);
}

TEST_F(Keyboard410, EachRomOffersItsFunctionsTheDirectKeysAndInhibit)
{
    const TdmEcrPrgSharp410Keyboard rcc1A(false, 82);
    const QStringList titles1A = titlesOf(rcc1A);
    // 79 functions, one direct key for each of the 82 positions passed in, and INHIBIT.
    EXPECT_EQ(titles1A.size(), 79 + 82 + 1);
    // The ROMs hold the two bytes of a function's code in opposite order: RCPT is 0x020E here and
    // 0x0E02 on the RCC2A. A direct key has its number in the high byte on both, so key 82 is 82 *
    // 256 = 0x5200.
    EXPECT_EQ(codeOf(rcc1A, "RCPT"), 0x020E);
    EXPECT_EQ(codeOf(rcc1A, "TAX2SF"), 0x010D);
    EXPECT_EQ(codeOf(rcc1A, "CH2"), 0x0216);
    EXPECT_EQ(codeOf(rcc1A, "AMT"), -1) << "an RCC2A function";
    EXPECT_EQ(codeOf(rcc1A, "Direct Key  1"), 0x0100);
    EXPECT_EQ(codeOf(rcc1A, "Direct Key 82"), 82 * 256);
    EXPECT_EQ(codeOf(rcc1A, "INHIBIT"), 0xFFFF);

    const TdmEcrPrgSharp410Keyboard rcc2A(true, 114);
    const QStringList titles2A = titlesOf(rcc2A);
    EXPECT_EQ(titles2A.size(), 85 + 114 + 1);
    EXPECT_EQ(codeOf(rcc2A, "RCPT"), 0x0E02);
    for (const char* title : {"AMT", "REPEAT", "INQUIRE", "NO DELETE", "PRICE CHANGE", "RP SEND"})
        EXPECT_NE(codeOf(rcc2A, title), -1) << title;
    EXPECT_EQ(codeOf(rcc2A, "Direct Key   1"), 0x0100) << "the 420's titles sort by number up to 114";
    EXPECT_EQ(codeOf(rcc2A, "Direct Key  10"), 0x0A00);
    EXPECT_EQ(codeOf(rcc2A, "Direct Key 114"), 114 * 256);

    // removeDuplicates() changes the list and returns how many it took out, hence the copy. Unique
    // titles also matter to codeOf(), which stops at the first match.
    QStringList unique = titles2A;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST_F(Keyboard410, EachMachineOpensTheFormOfItsModelAndRom)
{
    registerMaintenanceForms();
    const std::pair<const TClass*, const char*> cases[] = {
        {&tEcrSharp4101A::StaticClass(), "TfrmEcrPrgSharp410Keyboard"},
        {&tEcrSharp4102A::StaticClass(), "TfrmEcrPrgSharp410Keyboard2A"},
        {&tEcrSharp4201A::StaticClass(), "TfrmEcrPrgSharp420Keyboard"},
        {&tEcrSharp4202A::StaticClass(), "TfrmEcrPrgSharp420Keyboard2A"},
    };
    for (const auto& [model, form] : cases) {
        make(*model);
        SCOPED_TRACE(form);
        // Two separate things can go wrong here: the program may name another form, or no factory
        // may be registered under the name it gives.
        EXPECT_EQ(prg().GetFormClass(), s(form));
        EXPECT_NE(findMaintenanceForm(s(form)), nullptr);
    }
}

// Positions 1 to 10 fill the main area's two columns of five, 11 to 82 the second area's twelve
// columns of six, each column from its bottom key up; OK untouched writes every code back.
TEST_F(Keyboard410, The410sPositionsSitUpEachColumnAndComeBackUnchanged)
{
    // The planted codes cover an unknown code, two functions, and INHIBIT on the last position.
    // Positions 2 and 5 share the first column with position 1, which keeps its default code.
    setValue(2, "Code", 0x7777);     // no function has it
    setValue(5, "Code", 0x020E);     // "RCPT" of an RCC1A
    setValue(11, "Code", 0x0B01);    // "000 Key"
    setValue(82, "Code", 0xFFFF);
    EXPECT_TRUE(editKeyboard([](TKeyboard& editor) {
        EXPECT_EQ(shownIn(editor, 0, 0, 4), s("0 Key")) << "position 1 at the bottom of the first column";
        EXPECT_EQ(shownIn(editor, 0, 0, 3), s("Code 7777"));
        EXPECT_EQ(shownIn(editor, 0, 0, 0), s("RCPT"));
        EXPECT_EQ(shownIn(editor, 1, 0, 5), s("000 Key"));
        // Position 82 is 71 places after 11, the first of this area; 71 = 11 * 6 + 5, so it sits
        // in column 11, five keys above the bottom, which is row 0.
        EXPECT_EQ(shownIn(editor, 1, 11, 0), s("INHIBIT"));
    }));
    EXPECT_EQ(code(1), 1);
    EXPECT_EQ(code(2), 0x7777);
    EXPECT_EQ(code(5), 0x020E);
    EXPECT_EQ(code(11), 0x0B01);
    EXPECT_EQ(code(82), 0xFFFF);
    for (int position = 12; position <= 81; ++position)
        EXPECT_EQ(code(position), position) << "every code goes back as it was: " << position;
}

TEST_F(Keyboard410, A420InhibitsPositionsSevenAndFourteenOnEitherPaper)
{
    make(tEcrSharp4202A::StaticClass());
    // Twelve columns of seven hold positions 1 to 84, so 85 is the bottom key of the thirteenth
    // column. That is column 0 of the second letter sheet, or column 12 of the single legal sheet.
    setValue(85, "Code", 0x0E02); // "RCPT" of an RCC2A
    EXPECT_TRUE(editKeyboard([](TKeyboard& editor) {
        EXPECT_EQ(shownIn(editor, 0, 0, 6), s("0 Key"));
        EXPECT_EQ(shownIn(editor, 1, 0, 6), s("RCPT")) << "position 85 starts the second letter sheet";
    }));
    // Nothing was changed in the editor, yet these two no longer hold the 7 and 14 of a new table:
    // closing the editor writes the inhibit code to them.
    EXPECT_EQ(code(7), 0xFFFF);
    EXPECT_EQ(code(14), 0xFFFF);
    EXPECT_EQ(code(85), 0x0E02);
    EXPECT_EQ(code(119), 119);

    // A real code planted on position 7 must be overwritten too, so the inhibit code does not
    // depend on what the row held before.
    setValue(7, "Code", 0x0001);
    EXPECT_TRUE(editKeyboard(
        [](TKeyboard& editor) {
            EXPECT_EQ(shownIn(editor, 0, 12, 6), s("RCPT")) << "one legal sheet of 17 columns";
            EXPECT_FALSE(keyAt(editor, 1, 0, 6).has_value());
        },
        [](sharp::CodeKeyboardForm& form) { static_cast<sharp::PaperKeyboardForm&>(form).legal()->setChecked(true); }));
    EXPECT_EQ(code(7), 0xFFFF);
    EXPECT_EQ(code(85), 0x0E02);
}

TEST_F(Keyboard410, APictureRemovedInTheEditorIsRemovedFromTheRow)
{
    setValue(1, "Picture", keytest::bitmapBytes());
    setValue(2, "Picture", keytest::bitmapBytes());
    EXPECT_TRUE(editKeyboard([](TKeyboard& editor) {
        const std::optional<std::size_t> key = keyAt(editor, 0, 0, 4);
        // Inside the callback a failed ASSERT leaves only the lambda; the checks after the editor
        // closes still run.
        ASSERT_TRUE(key.has_value());
        TButtonProps face = editor.model().keys()[*key].face;
        ASSERT_TRUE(face.HasPicture);
        // `face` is a copy of the key's face, so clearing the flag and the bytes does nothing
        // until setKeyFace() puts the copy back into the model.
        face.HasPicture = false;
        face.Picture = {};
        editor.model().setKeyFace(*key, face);
    }));
    EXPECT_TRUE(value(1, "Picture").toByteArray().isEmpty());
    // The second key's picture was left alone and shows that the removal touched no other row.
    EXPECT_EQ(value(2, "Picture").toByteArray(), keytest::bitmapBytes());
}
