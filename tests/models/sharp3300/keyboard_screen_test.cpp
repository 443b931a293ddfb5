// The 3300 keyboard screen editor: the functions each screen offers, the key colours, and a
// received keyboard shown in the layout editor with the captions and colours of its keys'
// sources, written back into the keyboard table and those sources.
#include "models/sharp3300/keyboard_screen_form.h"

#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "models/sharp3300/keyboard_screen_functions.h"
#include "platform/db/table.h"
#include "tests/models/sharp3300/key_tables_fixture.h"
#include "tests/sim/sharp3300_key_tables.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QTimer>

#include <functional>
#include <map>
#include <tuple>

namespace {

using Register = sim::Sharp3300KeyTables;
using sharp3300::ScreenFunctionList;
constexpr const char* kKeyboard = "tEcrPrgSharp3300Keyboard";
constexpr const char* kPlu = "tEcrPrgSharp3300PLU";
constexpr const char* kAttributes = "tEcrPrgSharp3300AttributeTbl";
constexpr const char* kDirectKeys = "tEcrPrgSharp3300DirectKey";
constexpr const char* kKeySizes = "tEcrPrgSharp3300KeySizeTable";
constexpr const char* kDepts = "tEcrPrgSharp3300Dept";
constexpr const char* kCombos = "tEcrPrgSharp3300ComboMealTbl";

// A screen of keys 3 high and 10 wide: 8 columns of 8 rows.
constexpr int kColumns = 8;
constexpr int kCells = 64;
constexpr int kCash = 0x0A01;   // "CA/AT", attribute 10
constexpr int kCancel = 0x0800; // "CANCEL", attribute 1

// The column comes before the row: index 21 is column 5 of row 2. The keyboard table numbers its
// keys from 1, so the same cell is key 22 there.
keyboard::LayoutCell cellOf(int index)
{
    return {0, index % kColumns, index / kColumns};
}

// One screen of 64 single keys, row by row, then its end key. `codes` gives the function of a
// cell; the others are INHIBIT. The cells of a display window `window` wide show no key.
std::vector<Register::Key> screenKeys(const std::map<int, int>& codes, int window = 0, int height = 3,
                                      int width = 10)
{
    std::vector<Register::Key> keys;
    for (int i = 0; i < kCells; ++i) {
        const auto code = codes.find(i);
        // Positions are in the same units as the sizes, so with the defaults cell 9 stands at x
        // 10, y 3. A height of 0 puts all rows at y 0, which the test of refused screens uses.
        Register::Key key{.x = (i % kColumns) * width,
                          .y = (i / kColumns) * height,
                          .height = height,
                          .width = width,
                          .dispHeight = height,
                          .dispWidth = width,
                          .softKey = code != codes.end() ? code->second : sharp3300::kInhibitCode};
        // A code that has no attribute number gets 0, the number an empty cell has too.
        key.attribute = sharp3300::AttributeNumOf(key.softKey).value_or(0);
        // A window cell keeps its position and its own size but gets the display size 255 and
        // neither function nor attribute, the form in which the editor writes such cells back. The
        // commas put all the assignments under the one condition.
        if (sharp3300::IsWindowCell(i, kColumns, window))
            key.dispHeight = key.dispWidth = 255, key.softKey = 0, key.attribute = 0;
        keys.push_back(key);
    }
    // Screens follow one another in the table and are told apart by their end keys alone, so a
    // test can skip a screen by giving just its end key.
    keys.push_back({.x = 255, .y = 255});
    return keys;
}

// The keyboard comes in through the program's own receive, while the tables its keys refer to are
// filled row by row. A test then edits through the form and reads the same tables again.
class KeyboardScreen : public keytables::KeyTables
{
protected:
    // The rows this makes are keyed by screen and key number, both from 1: cell 9 of the first
    // screen is found as {1, 10}. A failed ASSERT leaves this helper but not the test that called
    // it.
    void receiveKeyboard(const std::vector<Register::Key>& keys)
    {
        m_keys.setRecords(Register::kKeyboardCode, Register::keyRecords(keys));
        const TransferResult result = receiveBlocks(kKeyboard, m_keys.tableBlocks(Register::kKeyboardCode));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // A row of the program's table with these values, added or changed by its key.
    void putRow(const char* className, const QVariantList& key, const std::map<QString, QVariant>& values)
    {
        // `key` serves to find the row and is not stored, so `values` has to name the key fields
        // as well, or an added row would lack them. On a row that exists, the fields not named
        // keep what they hold.
        db::Table& table = program(className).OpenTable();
        if (table.findKey(key)) {
            table.edit();
        } else {
            table.append();
        }
        for (const auto& [field, value] : values)
            table.setValue(field, value);
        table.post();
    }
    QVariant valueOf(const char* className, const QVariantList& key, const QString& field)
    {
        db::Table& table = program(className).OpenTable();
        EXPECT_TRUE(table.findKey(key)) << className;
        return table.value(field);
    }
    void setKeySize(bool fourByEight, int window)
    {
        // The size flag is itself the key of the row, so putting the other size would add a second
        // row beside the old one. Emptying the table first leaves a single row to say which size
        // and window apply.
        db::Table& table = program(kKeySizes).OpenTable();
        while (!table.isEmpty()) {
            table.first();
            table.deleteRecord();
        }
        putRow(kKeySizes, {fourByEight}, {{"Key Size", fourByEight}, {"Window Size", window}});
    }

    // Opens the form, chooses the screen item and the levels (from 0), presses "Display
    // Keyboard Screen" and runs `edit` on the editor, which is then closed. False when no
    // editor came up.
    bool editScreen(int screenItem, int directLevel, int priceLevel,
                    const std::function<void(TKeyboard&)>& edit = {})
    {
        const MaintenanceFormFactory* factory =
            findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp3300Keyboard"));
        EXPECT_NE(factory, nullptr);
        if (factory == nullptr)
            return false;
        tEcrPrg& prg = program(kKeyboard);
        std::unique_ptr<TFrmEcrPrgMnt> made((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        auto* form = qobject_cast<TfrmEcrPrgSharp3300Keyboard*>(made.get());
        EXPECT_NE(form, nullptr);
        if (form == nullptr)
            return false;
        form->show();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Keyboard Overlay"));
        // Button ids count from 0: item 0 is screen 1 and item 7 screen 8, while item 3 at the 4 x
        // 8 size is screen 22. In the same way direct level 1 means "Level2" and price level 2
        // means "Key Text3".
        form->rgpKeyboardScreen()->button(screenItem)->setChecked(true);
        form->rgpDirectKeyLevel()->button(directLevel)->setChecked(true);
        form->rgpPriceLevel()->button(priceLevel)->setChecked(true);
        bool opened = false;
        QObject context;
        // The call has to be queued before the click, which blocks while the editor is open.
        // `context` is declared after `opened` and so destroyed before it: a call still pending
        // when the editor was refused is dropped and never touches a dead variable.
        QTimer::singleShot(0, &context, [&] {
            auto* editor = qobject_cast<TKeyboard*>(QApplication::activeModalWidget());
            if (editor == nullptr)
                return;
            opened = true;
            if (edit)
                edit(*editor);
            // The editor must be closed whether or not there was an edit, since btnKeyboardClick
            // waits for it.
            editor->close();
        });
        form->btnKeyboardClick();
        // The tests look for the edits in the tables after this, so they rely on the changes being
        // written by the time btnKeyboardClick returns and on Cancel leaving them in place.
        form->btnCancelClick();
        return opened;
    }

    // The face of the key the editor shows at cell `index`.
    static TButtonProps faceAt(TKeyboard& editor, int index)
    {
        // A cell without a key is recorded as a failure and gives a default face, so the callback
        // runs on and the editor still gets closed.
        const std::optional<std::size_t> key = editor.model().keyAt(cellOf(index));
        EXPECT_TRUE(key.has_value()) << "cell " << index;
        return key ? editor.model().keys()[*key].face : TButtonProps{};
    }

    Register m_keys;
};

} // namespace

TEST(ScreenFunctions, EveryScreenOffersTheFunctionsSortedThenInhibitAndTheCondimentScreensTheirKeys)
{
    EXPECT_EQ(sharp3300::RegisterFunctions().size(), 241u);
    const ScreenFunctionList home(1);
    const ScreenFunctionList condiments(8);
    // The lists hold the register functions, 65 direct keys and INHIBIT, 307 in all; the condiment
    // screens add 51 condiment keys, which makes 358.
    ASSERT_EQ(home.list().size(), 241u + 65u + 1u);
    ASSERT_EQ(condiments.list().size(), 241u + 65u + 51u + 1u);
    EXPECT_EQ(home.list().back().name, QStringLiteral("INHIBIT"));
    EXPECT_EQ(home.inhibit().KeyNumber, 0xFFFF);
    // The bound stops one short of the end because INHIBIT stands last, outside the sorting. Equal
    // names may follow each other.
    for (std::size_t i = 1; i + 1 < home.list().size(); ++i)
        EXPECT_LE(QString::compare(home.list()[i - 1].name, home.list()[i].name, Qt::CaseInsensitive), 0)
            << i;
    // A code the screen does not offer falls back to INHIBIT instead of giving no index. The same
    // code finds its own entry in the condiment list below.
    EXPECT_EQ(home.list()[std::size_t(home.indexOfCode(0x6001))].name, QStringLiteral("INHIBIT"));
    EXPECT_EQ(condiments.list()[std::size_t(condiments.indexOfCode(0x6001))].name,
              QStringLiteral("Condiment Key 01"));
    // 0x33 is 51, the last of the condiment keys.
    EXPECT_EQ(condiments.list()[std::size_t(condiments.indexOfCode(0x6033))].name,
              QStringLiteral("Condiment Key 51"));
    EXPECT_EQ(home.list()[std::size_t(home.indexOfCode(7))].name, QStringLiteral("Direct Key 07"));
    EXPECT_EQ(home.list()[std::size_t(home.indexOfCode(kCash))].name, QStringLiteral("CA/AT"));
    EXPECT_EQ(home.emptyArea().KeyNumber, 0);
}

TEST(ScreenFunctions, AttributeNumbersFollowTheCode)
{
    // No number and the number 0 are different answers: 0 and 0x7004 have attribute 0, while
    // 0x9999 has none. Direct keys 1 to 65 share 228, the condiment codes share 230 and INHIBIT
    // has 231, so keys of one kind have no attribute of their own.
    const std::pair<int, std::optional<int>> cases[] = {
        {0, 0},      {1, 228},     {65, 228},     {0x6000, 230}, {0x6033, 230}, {0xFFFF, 231},
        {kCash, 10}, {kCancel, 1}, {0x4100, 154}, {0x7004, 0},   {0x0103, 14},  {0x9999, std::nullopt},
    };
    for (const auto& [code, attribute] : cases)
        EXPECT_EQ(sharp3300::AttributeNumOf(code), attribute) << std::hex << code;
}

TEST(ScreenFunctions, AColourTakesTheNearestKeyColourAndTheLaterOnATie)
{
    // Colours are written blue, green, red from the top, so 0x000000FF is red. In the tie, 0x40 is
    // 64 away from both 0x00 and 0x80 in each channel, and the grey at 8 wins as the later entry.
    // 0xF0 is 15 from full red but 53 from the darker 0xBB, so it goes to 12.
    const std::pair<quint32, int> cases[] = {
        {0x000000FF, 12},                                                     // red
        {0x00FF0000, 9},                                                      // blue
        {0x00C0C0C0, 7},  {0x00FFFFFF, 15}, {0x02BB0000, 1}, {0x00BB0000, 1}, // the top byte aside
        {0x00404040, 8}, // as far from black as from grey
        {0x000000F0, 12},
    };
    for (const auto& [color, index] : cases)
        EXPECT_EQ(sharp3300::NearestPaletteIndex(base::WinColor(color)), index) << std::hex << color;
    EXPECT_EQ(sharp3300::PaletteEntry(3)->caption, base::WinColor(0x00000000));
    EXPECT_EQ(sharp3300::PaletteEntry(8)->caption, base::WinColor(0x00FFFFFF));
    // The palette runs from 0 to 15, and an index on either side gives no entry.
    EXPECT_FALSE(sharp3300::PaletteEntry(16).has_value());
    EXPECT_FALSE(sharp3300::PaletteEntry(-1).has_value());
}

TEST_F(KeyboardScreen, ADirectPluKeyShowsAndTakesTheTextOfTheChosenPriceLevel)
{
    // The cells count from 0 and the direct keys have numbers of their own: cell 9 carries direct
    // key 2, and its row in the keyboard table is {1, 10}.
    receiveKeyboard(screenKeys({{9, 2}, {10, kCash}}));
    setKeySize(false, 0);
    // Key type 2 makes the levels PLU numbers. Two different PLUs show which level the editor
    // followed.
    putRow(kDirectKeys, {1, 2},
           {{"Screen Num", 1}, {"Key Num", 2}, {"Key Type", 2}, {"Level1", 101}, {"Level2", 102}});
    for (int plu : {101, 102})
        putRow(kPlu, {plu},
               {{"PLU Num", plu},
                {"Key Text1", QStringLiteral("P%1 L1").arg(plu)},
                {"Key Text3", QStringLiteral("P%1 L3").arg(plu)},
                {"Key Attrib", 4}});
    // The cash key is no direct key, so its caption and colour come from the attribute row that
    // AttributeNumOf gives for its code, number 10.
    putRow(kAttributes, {10}, {{"Number", 10}, {"Text", QStringLiteral("CASH")}, {"Key Attribute", 14}});

    // Copies are kept because the editor and its model are gone once editScreen returns.
    TButtonProps shown, cash;
    // Direct key level 2, price level 3.
    ASSERT_TRUE(editScreen(0, 1, 2, [&](TKeyboard& editor) {
        shown = faceAt(editor, 9);
        cash = faceAt(editor, 10);
        TButtonProps face = shown;
        face.Title = QStringLiteral("CHIPS");
        face.Color = base::WinColor(0x000000FF);
        editor.model().setKeyFace(*editor.model().keyAt(cellOf(9)), face);
    }));
    // Direct key level 2 leads to PLU 102 and price level 3 to its third key text.
    EXPECT_EQ(shown.Title, QStringLiteral("P102 L3"));
    // Key colour 4 comes with a top byte of 2, which the comparison includes. The caption colour
    // is not stored in the PLU: it follows from the palette entry, white here and black on the
    // yellow of colour 14.
    EXPECT_EQ(shown.Color, base::WinColor(0x020000BB));
    EXPECT_EQ(shown.Font.color, base::WinColor(0x00FFFFFF));
    EXPECT_EQ(cash.Title, QStringLiteral("CASH"));
    EXPECT_EQ(cash.Color, base::WinColor(0x0000FFFF));
    EXPECT_EQ(cash.Font.color, base::WinColor(0x00000000));

    EXPECT_EQ(valueOf(kPlu, {102}, "Key Text3").toString(), QStringLiteral("CHIPS"));
    // The red set in the editor is stored as its key colour, 12, not as a colour value.
    EXPECT_EQ(valueOf(kPlu, {102}, "Key Attrib").toInt(), 12);
    // The edit may touch the text of the chosen price level alone, and nothing of the PLU on the
    // other direct key level.
    EXPECT_EQ(valueOf(kPlu, {102}, "Key Text1").toString(), QStringLiteral("P102 L1"));
    EXPECT_EQ(valueOf(kPlu, {101}, "Key Text3").toString(), QStringLiteral("P101 L3"));
    EXPECT_EQ(valueOf(kPlu, {101}, "Key Attrib").toInt(), 4);
    // The untouched key went back to its source as it came.
    EXPECT_EQ(valueOf(kAttributes, {10}, "Text").toString(), QStringLiteral("CASH"));
    EXPECT_EQ(valueOf(kAttributes, {10}, "Key Attribute").toInt(), 14);
    // The keyboard table keeps the key's function; its own caption is never written.
    EXPECT_EQ(valueOf(kKeyboard, {1, 10}, "Soft Key Num").toInt(), 2);
    // 228 is the attribute shared by the direct keys, so it says nothing about which PLU the key
    // calls up.
    EXPECT_EQ(valueOf(kKeyboard, {1, 10}, "Attribute Num").toInt(), 228);
    EXPECT_TRUE(valueOf(kKeyboard, {1, 10}, "Title").toString().isEmpty());
}

TEST_F(KeyboardScreen, DepartmentAndComboKeysWriteTheirCaptionsAndColoursBack)
{
    receiveKeyboard(screenKeys({{0, 1}, {1, 3}}));
    setKeySize(false, 0);
    // Key type 1 makes the levels department numbers. Department 13 gets no row, so a caption read
    // from the second level could not be BREAD.
    putRow(kDirectKeys, {1, 1},
           {{"Screen Num", 1}, {"Key Num", 1}, {"Key Type", 1}, {"Level1", 12}, {"Level2", 13}});
    // Key type 3 makes the levels combo meal numbers, and here the chosen level 2 counts: the key
    // belongs to meal 7.
    putRow(kDirectKeys, {1, 3},
           {{"Screen Num", 1}, {"Key Num", 3}, {"Key Type", 3}, {"Level1", 6}, {"Level2", 7}});
    putRow(kDepts, {12}, {{"Dept Num", 12}, {"Key Text", QStringLiteral("BREAD")}, {"Key Attribute", 2}});
    putRow(kCombos, {7}, {{"Table Number", 7}, {"Key Text", QStringLiteral("MENU 7")}, {"Key Attribute", 5}});
    TButtonProps dept, combo;
    // Direct key level 2: the department key still takes its first level.
    ASSERT_TRUE(editScreen(0, 1, 0, [&](TKeyboard& editor) {
        dept = faceAt(editor, 0);
        combo = faceAt(editor, 1);
        // The colours are exact palette entries, so no rounding is involved: 0x808080 is stored as
        // 8 and white as 15.
        for (const auto& [index, title, color] :
             {std::tuple{0, "LOAF", 0x00808080u}, std::tuple{1, "MEAL", 0x00FFFFFFu}}) {
            TButtonProps face = faceAt(editor, index);
            face.Title = QString::fromLatin1(title);
            face.Color = base::WinColor(color);
            editor.model().setKeyFace(*editor.model().keyAt(cellOf(index)), face);
        }
    }));
    EXPECT_EQ(dept.Title, QStringLiteral("BREAD"));
    // The stored key colours 2 and 5 show as green and magenta, again with the top byte of 2.
    EXPECT_EQ(dept.Color, base::WinColor(0x0200BB00));
    EXPECT_EQ(combo.Title, QStringLiteral("MENU 7"));
    EXPECT_EQ(combo.Color, base::WinColor(0x02BB00BB));
    EXPECT_EQ(valueOf(kDepts, {12}, "Key Text").toString(), QStringLiteral("LOAF"));
    EXPECT_EQ(valueOf(kDepts, {12}, "Key Attribute").toInt(), 8);
    EXPECT_EQ(valueOf(kCombos, {7}, "Key Text").toString(), QStringLiteral("MEAL"));
    EXPECT_EQ(valueOf(kCombos, {7}, "Key Attribute").toInt(), 15);
}

TEST_F(KeyboardScreen, TheDisplayWindowIsWrittenAsEmptyAreaWhateverItHolds)
{
    // A window 2 wide covers two columns of two rows, cells 0, 1, 8 and 9. These get real
    // functions so that the overwriting shows, and cell 2, just beside the window, gets one that
    // must survive.
    receiveKeyboard(screenKeys({{0, kCash}, {1, kCash}, {8, kCancel}, {9, kCancel}, {2, kCancel}}));
    setKeySize(false, 2);
    // Nothing is edited: opening and closing the editor is enough to have the whole screen written
    // again.
    ASSERT_TRUE(editScreen(0, 0, 0));
    for (int key : {1, 2, 9, 10}) {
        // A button type of -1 marks a cell with no key of its own, as it does for a cell covered
        // by a larger key.
        EXPECT_EQ(valueOf(kKeyboard, {1, key}, "BtnType").toInt(), -1) << key;
        EXPECT_EQ(valueOf(kKeyboard, {1, key}, "Soft Key Num").toInt(), 0) << key;
        EXPECT_EQ(valueOf(kKeyboard, {1, key}, "Attribute Num").toInt(), 0) << key;
        EXPECT_EQ(valueOf(kKeyboard, {1, key}, "Disp Height").toInt(), 255) << key;
        EXPECT_EQ(valueOf(kKeyboard, {1, key}, "Disp Width").toInt(), 255) << key;
    }
    EXPECT_EQ(valueOf(kKeyboard, {1, 3}, "Soft Key Num").toInt(), kCancel);
    EXPECT_EQ(valueOf(kKeyboard, {1, 3}, "Attribute Num").toInt(), 1);
    // Outside the window the display size is that of the single key, 3 by 10, and not 255.
    EXPECT_EQ(valueOf(kKeyboard, {1, 3}, "Disp Height").toInt(), 3);
    EXPECT_EQ(valueOf(kKeyboard, {1, 3}, "Disp Width").toInt(), 10);
}

TEST_F(KeyboardScreen, ReshapedMovedAndClearedKeysAreWrittenWithTheirSizesAndAttributes)
{
    // INHIBIT keys share the one attribute row 231, so the last of them to be written decides what
    // it holds. Cell 63 is the last of the screen, which makes it the one to clear.
    receiveKeyboard(screenKeys({{20, kCash}, {63, kCancel}}));
    setKeySize(false, 0);
    // The row starts with a text and a colour that differ from the expected result, so that the
    // rewrite can be seen.
    putRow(kAttributes, {231}, {{"Number", 231}, {"Text", QStringLiteral("NO KEY")}, {"Key Attribute", 0}});
    ASSERT_TRUE(editScreen(0, 0, 0, [](TKeyboard& editor) {
        keyboard::KeyboardLayout& model = editor.model();
        // Cell 21 is cleared first to make room for the key of cell 20, which then spreads over
        // it.
        model.removeKey(*model.keyAt(cellOf(21)));
        ASSERT_TRUE(model.reshapeKey(*model.keyAt(cellOf(20)), KeyShape::DualHorizontal));
        model.removeKey(*model.keyAt(cellOf(63)));
    }));
    // Cell 20 is key 21. As a horizontal double key it has button type 1, keeps its height of 3
    // and shows 2 * 10 = 20 wide.
    EXPECT_EQ(valueOf(kKeyboard, {1, 21}, "BtnType").toInt(), 1);
    EXPECT_EQ(valueOf(kKeyboard, {1, 21}, "Disp Height").toInt(), 3);
    EXPECT_EQ(valueOf(kKeyboard, {1, 21}, "Disp Width").toInt(), 20);
    // The cell it covers carries its function and no key of its own.
    EXPECT_EQ(valueOf(kKeyboard, {1, 22}, "BtnType").toInt(), -1);
    // A covered cell differs from an empty window cell in its function: it repeats the code of the
    // key lying over it, where the window has 0.
    EXPECT_EQ(valueOf(kKeyboard, {1, 22}, "Soft Key Num").toInt(), kCash);
    EXPECT_EQ(valueOf(kKeyboard, {1, 22}, "Disp Width").toInt(), 255);
    // The cleared cell, the last one written, becomes a plain INHIBIT key, light grey and
    // without a caption, and so does INHIBIT's attribute.
    EXPECT_EQ(valueOf(kKeyboard, {1, 64}, "Soft Key Num").toInt(), 0xFFFF);
    EXPECT_EQ(valueOf(kKeyboard, {1, 64}, "Attribute Num").toInt(), 231);
    EXPECT_EQ(valueOf(kKeyboard, {1, 64}, "BtnType").toInt(), 0);
    EXPECT_EQ(valueOf(kAttributes, {231}, "Key Attribute").toInt(), 7);
    EXPECT_TRUE(valueOf(kAttributes, {231}, "Text").toString().isEmpty());
}

TEST_F(KeyboardScreen, The4x8KeySizeEditsTheLaterScreens)
{
    // Screens 1-21 hold only their end keys; screen 22 is "Sub" at the 4 x 8 size.
    std::vector<Register::Key> keys(21, Register::Key{.x = 255, .y = 255});
    // Cell 0 gets a condiment code that this screen does not offer, cell 1 a function offered on
    // all screens.
    const std::vector<Register::Key> sub = screenKeys({{0, 0x6005}, {1, kCash}}, 0, 4, 10);
    keys.insert(keys.end(), sub.begin(), sub.end());
    receiveKeyboard(keys);
    setKeySize(true, 0);
    TButtonProps first, second;
    ASSERT_TRUE(editScreen(3, 0, 0, [&](TKeyboard& editor) {
        // The editor shows six rows at this size although 64 cells came in: 6 rows of height 4
        // fill the same 24 units as 8 rows of height 3.
        EXPECT_EQ(editor.model().area(0).rows, 6);
        first = faceAt(editor, 0);
        second = faceAt(editor, 1);
    }));
    // "Sub" offers no condiment keys: the key shows, and goes back, as INHIBIT.
    EXPECT_EQ(first.Title, QStringLiteral("INHIBIT"));
    EXPECT_EQ(second.Title, QStringLiteral("CA/AT"));
    // The fallback is written, not just shown: merely opening the screen replaces the code 0x6005
    // in the table by INHIBIT.
    EXPECT_EQ(valueOf(kKeyboard, {22, 1}, "Soft Key Num").toInt(), 0xFFFF);
    EXPECT_EQ(valueOf(kKeyboard, {22, 2}, "Soft Key Num").toInt(), kCash);
    EXPECT_EQ(valueOf(kKeyboard, {22, 2}, "Disp Height").toInt(), 4);
}

TEST_F(KeyboardScreen, TheCondimentScreensOfferTheCondimentKeys)
{
    // Seven end keys stand for seven empty screens, so the keys that follow belong to screen 8,
    // chosen below as item 7.
    std::vector<Register::Key> keys(7, Register::Key{.x = 255, .y = 255});
    const std::vector<Register::Key> menu = screenKeys({{0, 0x6005}});
    keys.insert(keys.end(), menu.begin(), menu.end());
    receiveKeyboard(keys);
    setKeySize(false, 0);
    TButtonProps first;
    ASSERT_TRUE(editScreen(7, 0, 0, [&](TKeyboard& editor) { first = faceAt(editor, 0); }));
    EXPECT_EQ(first.Title, QStringLiteral("Condiment Key 05"));
    // The same code that screen 22 turns into INHIBIT comes back unchanged here, because this
    // screen's list contains it.
    EXPECT_EQ(valueOf(kKeyboard, {8, 1}, "Soft Key Num").toInt(), 0x6005);
    EXPECT_EQ(valueOf(kKeyboard, {8, 1}, "Attribute Num").toInt(), 230);
}

TEST_F(KeyboardScreen, AScreenWithoutKeysOrKeySizeIsRefusedWithAMessage)
{
    setKeySize(false, 0);
    // The message is announced before the click because the prompter has to answer it while
    // btnKeyboardClick runs. Here no keyboard has been received, so the screen has no rows at all.
    m_prompter.expect(ui::MessageKind::Error,
                      QStringLiteral("You must first save the keyboard from the register."), ui::Button::Ok);
    EXPECT_FALSE(editScreen(0, 0, 0));

    // The keys exist now, but with height 0 and width 10: one missing measure is enough for the
    // refusal.
    receiveKeyboard(screenKeys({}, 0, 0, 10));
    m_prompter.expect(
        ui::MessageKind::Error,
        QStringLiteral("The keys of this screen have no height or width: save the keyboard from the "
                       "register again."),
        ui::Button::Ok);
    EXPECT_FALSE(editScreen(0, 0, 0));
    // Both messages must have come up; a screen refused without a word would leave one waiting.
    EXPECT_TRUE(m_prompter.isDone());
}
