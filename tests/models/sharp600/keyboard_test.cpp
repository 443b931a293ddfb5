// The 600's keyboard: the codes merged into the rows the PC keeps, the layout editor's 14
// columns of 6 with the fixed keys "Receipt" and "Journal", and the write-back of positions 1
// to 82, with 83 to 94 set to "INHIBIT".
#include "models/sharp600/keyboard_table.h"

#include "core/model/work_file.h"
#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "editing/layout_keys.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/models/sharp600/keyboard_rig.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/qt_application.h"
#include "tests/support/open_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <functional>

namespace {

constexpr const char* kKeyboard600 = "tEcrPrgSharp600Keyboard";
constexpr int kRows600 = 6;

// The editor's cell of an entry: the positions in order with "Receipt" before the sixth and
// "Journal" before the twelfth, each column filled from the bottom up.
keyboard::LayoutCell cellOfEntry600(int entry)
{
    return {0, entry / kRows600, kRows600 - 1 - entry % kRows600};
}

keyboard::LayoutCell cellOf600(int position)
{
    return cellOfEntry600(position <= 5 ? position - 1 : position <= 10 ? position : position + 1);
}

// Every position a numeric key, a few the editor must name: 1 "PLU MENU8", 2 "INHIBIT", 3 the
// last direct key, 4 a code of no function, 83 to 95 numeric keys the editor never shows.
std::vector<int> registerCodes600()
{
    std::vector<int> codes;
    for (int position = 1; position <= tEcrPrgSharp600Keyboard::kPositions; ++position)
        codes.push_back(0x0100 + position % 10);
    codes[0] = 0x4D08;
    codes[1] = 0xFFFF;
    codes[2] = 0x008E;
    codes[3] = 0x7777;
    return codes;
}

QByteArray recordsOf600(const std::vector<int>& codes)
{
    QByteArray records;
    for (const QByteArray& record : sim::Sharp750Tables::keyCodeRecords(codes))
        records += record;
    return records;
}

class Keyboard600 : public KeyboardRig600<Sharp600Machine>
{
protected:
    Keyboard600() : KeyboardRig600(kKeyboard600, registerCodes600()) {}

    // Opens the form, presses "Keyboard" and runs `edit` on the editor once it is up; the editor
    // is then closed by its window button, which keeps what it shows.
    void editKeyboard(const std::function<void(TKeyboard&)>& edit)
    {
        const MaintenanceFormFactory* factory =
            findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp600Keyboard"));
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<TfrmEcrPrgSharp600Keyboard> form(
            static_cast<TfrmEcrPrgSharp600Keyboard*>((*factory)(nullptr, &prg(), rows(), nullptr)));
        form->show();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Keyboard Overlay"));
        const bool opened = testsupport::answerModal<TKeyboard>([&] { form->btnKeyBoardClick(); }, edit);
        EXPECT_TRUE(opened);
        form->btnCancelClick();
    }
};

TEST_F(Keyboard600, StatesItsConstantsAndItsFunctions)
{
    EXPECT_EQ(prg().GetPrgCode(), 195);
    EXPECT_EQ(prg().GetPrgName(), QStringLiteral("Keyboard"));
    EXPECT_EQ(prg().GetPrgRecSize(), 4);
    EXPECT_EQ(prg().GetMaxRecsInBlk(), 248);
    EXPECT_EQ(prg().GetPrgCapSet().bits(), 7);
    EXPECT_EQ(prg().GetFormClass(), QStringLiteral("TfrmEcrPrgSharp600Keyboard"));
    TdmEcrPrgSharp600Keyboard dm;
    EXPECT_EQ(dm.objectName(), QStringLiteral("dmEcrPrgSharp600Keyboard"));
    ASSERT_EQ(dm.keys().size(), 246u + 142u + 1u) << "the functions, the direct keys and INHIBIT";
    QStringList titles;
    for (const TFunctionKey* key : dm.keys())
        titles << key->Title;
    EXPECT_EQ(titles.removeDuplicates(), 0);
    for (const char* title :
         {"0 Key",      "9 Key",  "000 Key",   "L5",       "P6",     "TAX4 SHIFT",   "GD3SFT",
          "%5",         "(-)5",   "GDSC%3",    "AUTO",     "AUTO 2", "AUTO 25",      "CASH2",
          "CASH5",      "CHECK",  "CHECK5",    "CH9",      "CONV4",  "EAT IN3",      "MSG5",
          "PLU MENU50", "MACRO4", "CAPTURE10", "FNC MENU", "WASTE",  "Direct Key 1", "Direct Key 142",
          "INHIBIT"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
}

TEST_F(Keyboard600, ANewTableSendsOneBlockOf141Codes)
{
    EXPECT_EQ(rows().recordCount(), 141);
    EXPECT_EQ(value(141, "Key Code 1").toInt(), 0);
    EXPECT_EQ(value(141, "FontName").toString(), QStringLiteral("Arial"));
    EXPECT_EQ(value(141, "FontSize").toInt(), 8);
    EXPECT_EQ(value(141, "Color").toInt(), 0xFFFFFF);
    const std::vector<QByteArray> blocks = sent();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].left(10), "0000011A01") << "byte count 282, the last block";
    EXPECT_EQ(blocks[1].mid(10), QByteArray(564, '0'));
}

TEST_F(Keyboard600, AReceiveMergesTheCodesAndKeepsEveryRowsLook)
{
    db::Table& table = rows();
    ASSERT_TRUE(table.findKey({2}));
    table.edit();
    table.setValue(QStringLiteral("Title"), QStringLiteral("Cash"));
    table.setValue(QStringLiteral("Color"), 255);
    table.setValue(QStringLiteral("FontBold"), true);
    table.setValue(QStringLiteral("Picture"), QByteArray("BM-picture"));
    table.setValue(QStringLiteral("BtnType"), 2);
    table.post();
    ASSERT_TRUE(table.findKey({3}));
    table.edit();
    table.setValue(QStringLiteral("Color"), QVariant());
    table.post();

    receive();
    EXPECT_EQ(rows().recordCount(), 141);
    EXPECT_EQ(value(1, "Key Code 1").toInt(), 0x4D08);
    EXPECT_EQ(value(2, "Key Code 1").toInt(), 0xFFFF);
    EXPECT_EQ(value(2, "Title").toString(), QStringLiteral("Cash"));
    EXPECT_EQ(value(2, "Color").toInt(), 255);
    EXPECT_TRUE(value(2, "FontBold").toBool());
    EXPECT_EQ(value(2, "Picture").toByteArray(), QByteArray("BM-picture"));
    EXPECT_EQ(value(2, "BtnType").toInt(), 0) << "a received key is a single key";
    EXPECT_EQ(value(3, "Color").toInt(), 0xFFFFFF) << "a received key without a colour is white";
    EXPECT_EQ(value(141, "Key Code 1").toInt(), 0x0101);
}

TEST_F(Keyboard600, TheEditorPlacesThePositionsAndTheFixedKeysAndOkWritesBackEveryCode)
{
    receive();
    QStringList shown;
    editKeyboard([&](TKeyboard& editor) {
        shown << shownIn(editor, cellOfEntry600(5)) << shownIn(editor, cellOfEntry600(11));
        for (int position : {1, 2, 3, 4, 5, 6, 10, 11, 82})
            shown << shownIn(editor, cellOf600(position));
    });
    EXPECT_EQ(shown, (QStringList{"Receipt", "Journal", "PLU MENU8", "INHIBIT", "Direct Key 142", "Code 7777",
                                  "5 Key", "6 Key", "0 Key", "1 Key", "2 Key"}));
    // The fixed keys are the top of the first two columns; positions 1 and 6 their bottoms.
    EXPECT_EQ(cellOfEntry600(5).row, 0);
    EXPECT_EQ(cellOf600(1).row, 5);
    EXPECT_EQ(cellOf600(6).column, 1);
    EXPECT_EQ(cellOf600(6).row, 5);
    EXPECT_EQ(cellOf600(82).column, 13);

    // Nothing was changed: every code goes back, but 83 to 94, which the editor sets aside.
    std::vector<int> expected = registerCodes600();
    for (int position = 83; position <= 94; ++position)
        expected[std::size_t(position - 1)] = 0xFFFF;
    const std::vector<QByteArray> blocks = sent();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].mid(10), recordsOf600(expected));
    EXPECT_EQ(value(95, "Key Code 1").toInt(), 0x0105) << "position 95 keeps what it had";
}

TEST_F(Keyboard600, OkWritesThePositionsByNumberAndNeverTheFixedKeys)
{
    receive();
    editKeyboard([](TKeyboard& editor) {
        keyboard::KeyboardLayout& model = editor.model();
        const std::optional<std::size_t> cleared = model.keyAt(cellOf600(5));
        ASSERT_TRUE(cleared.has_value());
        model.removeKey(*cleared);
        const std::optional<std::size_t> moved = model.keyAt(cellOf600(1));
        ASSERT_TRUE(moved.has_value());
        ASSERT_TRUE(model.moveKey(*moved, cellOf600(5)));
        // The user takes the fixed "Journal" away: the positions after it stay where they are.
        const std::optional<std::size_t> journal = model.keyAt(cellOfEntry600(11));
        ASSERT_TRUE(journal.has_value());
        model.removeKey(*journal);
    });
    EXPECT_EQ(value(5, "Key Code 1").toInt(), 0x4D08);
    EXPECT_EQ(value(1, "Key Code 1").toInt(), 0xFFFF);
    EXPECT_EQ(value(1, "Title").toString(), QString(QChar(1))) << "an empty caption";
    EXPECT_EQ(value(4, "Key Code 1").toInt(), 0x7777) << "an unknown code goes back unchanged";
    EXPECT_EQ(value(10, "Key Code 1").toInt(), 0x0100);
    EXPECT_EQ(value(11, "Key Code 1").toInt(), 0x0101);
    EXPECT_EQ(value(82, "Key Code 1").toInt(), 0x0102);
    EXPECT_EQ(rows().recordCount(), 141);
    for (int position = 1; position <= 141; ++position)
        EXPECT_NE(value(position, "Title").toString(), QStringLiteral("Journal")) << position;
}

} // namespace
