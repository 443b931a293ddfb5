// The 3301 keyboard screen editor: the 3300's editor over the 3301's own tables, and a model
// whose PLU program has another name keeping the direct PLU keys' stored captions.
#include "models/sharp3301/keyboard_screen_form.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "models/sharp3300/keyboard_screen_functions.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/open_dialogs.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// The programs' class names, used both for lookup in the model and as the message when a lookup
// fails.
constexpr const char* kKeyboard = "tEcrPrgSharp3301Keyboard";
constexpr const char* kAttributes = "tEcrPrgSharp3301AttributeTbl";
constexpr const char* kDirectKeys = "tEcrPrgSharp3301DirectKey";
constexpr const char* kPlu = "tEcrPrgSharp3301PLU";
constexpr int kCash = 0x0A01; // "CA/AT", attribute 10
// A screen of keys 3 high and 10 wide: 8 columns of 8 rows.
constexpr int kColumns = 8;
// Cells are counted from 0 to 63 in the tests and stored as key numbers 1 to 64.
constexpr int kCells = 64;

// SetUp makes no model: each test picks its own with makeModel, since the presence of the PLU
// program is what separates them. The helpers fill the tables, run the editor on them and read the
// results back.
class KeyboardScreen3301 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3301Classes();
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    template <class Model> void makeModel() { m_ecr = tEcr::CreateModel<Model>(); }
    // A missing class is reported by name, but the result is still dereferenced, so only classes
    // the chosen model has may be asked for.
    tEcrPrg& program(const char* className) const
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
    // Appends one row and posts it. Fields that are not named keep whatever append() gave them.
    // The map hands the values over in order of field name, not in the order written at the call.
    void putRow(const char* className, const std::map<QString, QVariant>& values)
    {
        db::Table& table = program(className).OpenTable();
        table.append();
        for (const auto& [field, value] : values)
            table.setValue(field, value);
        table.post();
    }
    // The key values follow the table's index; for the keyboard {1, 2} means screen 1, key 2.
    QVariant valueOf(const char* className, const QVariantList& key, const QString& field) const
    {
        db::Table& table = program(className).OpenTable();
        EXPECT_TRUE(table.findKey(key)) << className;
        return table.value(field);
    }
    // Screen 1 as a saved keyboard holds it: single keys, INHIBIT but where `codes` says.
    void putScreen(const std::map<int, int>& codes, const QString& title = {})
    {
        // `codes` is keyed by the cell index from 0, so an entry for 1 ends up in the row with key
        // number 2. The attribute is derived from the code and dereferenced unchecked, so a code
        // must have one.
        for (int i = 0; i < kCells; ++i) {
            const auto found = codes.find(i);
            const int code = found != codes.end() ? found->second : sharp3300::kInhibitCode;
            putRow(kKeyboard, {{"Screen", 1},
                               {"Key Num", i + 1},
                               {"Height", 3},
                               {"Width", 10},
                               {"Disp Height", 3},
                               {"Disp Width", 10},
                               {"Soft Key Num", code},
                               {"Attribute Num", *sharp3300::AttributeNumOf(code)},
                               {"BtnType", 0},
                               {"Title", title}});
        }
        putRow(kKeyboard, {{"Screen", 1}, {"Key Num", 255}, {"X Pos", 255}, {"Y Pos", 255}});
    }

    // Opens the maintenance form, presses its keyboard button and lets `edit` work on the modal
    // editor. Returns whether that editor came up, so a test can't pass with its callback never
    // run.
    bool editScreen(const std::function<void(TKeyboard&)>& edit)
    {
        const MaintenanceFormFactory* factory =
            findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp3301Keyboard"));
        EXPECT_NE(factory, nullptr);
        if (factory == nullptr)
            return false;
        tEcrPrg& prg = program(kKeyboard);
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        // Yields null when the factory made another class, which is checked before use.
        auto* keyboard = qobject_cast<TfrmEcrPrgSharp3301Keyboard*>(form.get());
        EXPECT_NE(keyboard, nullptr);
        if (keyboard == nullptr)
            return false;
        keyboard->show();
        // The click blocks while the editor is open, so the callback has to be handed over
        // together with it.
        const bool opened = testsupport::answerModal<TKeyboard>([&] { keyboard->btnKeyboardClick(); }, edit);
        // Only the outer form is cancelled. What the editor itself wrote is still in the tables
        // afterwards, as the attribute check in the first test shows.
        keyboard->btnCancelClick();
        return opened;
    }
    // Turns a cell index into column and row, 9 giving column 1 and row 1, and copies the key's
    // face into the caller's variable. The copy remains usable after the editor has closed;
    // without a key there, `into` is left as it was.
    static TButtonProps& faceOf(TKeyboard& editor, int index, TButtonProps& into)
    {
        const std::optional<std::size_t> key = editor.model().keyAt({0, index % kColumns, index / kColumns});
        EXPECT_TRUE(key.has_value()) << index;
        if (key)
            into = editor.model().keys()[*key].face;
        return into;
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    testsupport::ScriptedPrompter m_prompter;
    std::unique_ptr<tEcr> m_ecr;
};

} // namespace

TEST_F(KeyboardScreen3301, KeysTakeTheirCaptionsAndColoursFromThe3301Tables)
{
    makeModel<tEcrSharp3301_1E>();
    // The screen is stored with empty titles, so captions seen in the editor must come from the
    // other tables.
    putScreen({{0, kCash}, {1, 2}});
    putRow(kAttributes, {{"Number", 10}, {"Text", QStringLiteral("CASH")}, {"Key Attribute", 3}});
    // The soup key is resolved in steps: code 2 in the second cell leads to direct key 2 of screen
    // 1, its Level1 to PLU 4711, and that row's Key Text1 to the caption.
    putRow(kDirectKeys, {{"Screen Num", 1}, {"Key Num", 2}, {"Key Type", 2}, {"Level1", 4711}});
    putRow(kPlu, {{"PLU Num", 4711}, {"Key Text1", QStringLiteral("SOUP")}, {"Key Attrib", 15}});

    TButtonProps cash, soup;
    ASSERT_TRUE(editScreen([&](TKeyboard& editor) {
        faceOf(editor, 0, cash);
        faceOf(editor, 1, soup);
        // Starts from the face just read, so only the colour differs when it is set again.
        TButtonProps face = cash;
        face.Color = base::WinColor(0x00FF0000);
        editor.model().setKeyFace(*editor.model().keyAt({0, 0, 0}), face);
    }));
    EXPECT_EQ(cash.Title, QStringLiteral("CASH"));
    EXPECT_EQ(cash.Color, base::WinColor(0x02BBBB00));
    EXPECT_EQ(cash.Font.color, base::WinColor(0x00000000));
    EXPECT_EQ(soup.Title, QStringLiteral("SOUP"));
    // The new colour is stored as attribute 9 in place of 3, in the attribute table's row 10 that
    // belongs to the cash key. The PLU's attribute, whose key was not touched, stays 15.
    EXPECT_EQ(valueOf(kAttributes, {10}, "Key Attribute").toInt(), 9);
    EXPECT_EQ(valueOf(kPlu, {4711}, "Key Attrib").toInt(), 15);
}

TEST_F(KeyboardScreen3301, WithAnotherPluProgramDirectPluKeysKeepTheirStoredCaptions)
{
    makeModel<tEcrSharp3301_2E>();
    // The premise of the test: with the program present, the caption would be looked up there.
    ASSERT_EQ(m_ecr->FindPrgByClass("tEcrPrgSharp3301PLU"), nullptr);
    putScreen({{1, 2}}, QStringLiteral("STORED"));
    // Still refers to PLU 4711, so the key does have a target and the stored title is kept only
    // because there is no program of that name to ask.
    putRow(kDirectKeys, {{"Screen Num", 1}, {"Key Num", 2}, {"Key Type", 2}, {"Level1", 4711}});
    TButtonProps plu;
    ASSERT_TRUE(editScreen([&](TKeyboard& editor) { faceOf(editor, 1, plu); }));
    EXPECT_EQ(plu.Title, QStringLiteral("STORED"));
    // The editor was opened and closed without a change, and the key's code and title must have
    // come through it unaltered.
    EXPECT_EQ(valueOf(kKeyboard, {1, 2}, "Soft Key Num").toInt(), 2);
    EXPECT_EQ(valueOf(kKeyboard, {1, 2}, "Title").toString(), QStringLiteral("STORED"));
}
