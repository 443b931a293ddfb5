// The 700's keyboard: 141 positions when new, the codes of 142 merged from the register into the
// rows the PC keeps, the layout editor on letter or legal paper with "Receipt" and "Journal" at
// the top of the first two columns, unknown codes kept, and the positions written back.
#include "models/sharp700/keyboard_table.h"

#include "core/model/work_file.h"
#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "editing/layout_keys.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/models/sharp600/keyboard_rig.h"
#include "tests/models/sharp700/machine_700.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/qt_application.h"
#include "tests/support/open_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

constexpr const char* kKeyboard700 = "tEcrPrgSharp700Keyboard";
constexpr int kRows700 = 9;

// The editor's cell of an entry: the positions in order with "Receipt" before the ninth and
// "Journal" before the seventeenth, each column of 9 filled from the bottom up; on letter paper
// the entries past the tenth column go to the second sheet.
keyboard::LayoutCell cellOfEntry700(int entry, bool legal)
{
    const int mainEntries = legal ? 16 * kRows700 : 10 * kRows700;
    if (entry < mainEntries)
        return {0, entry / kRows700, kRows700 - 1 - entry % kRows700};
    const int second = entry - mainEntries;
    return {1, second / kRows700, kRows700 - 1 - second % kRows700};
}

keyboard::LayoutCell cellOf700(int position, bool legal)
{
    return cellOfEntry700(position <= 8 ? position - 1 : position <= 16 ? position : position + 1, legal);
}

// The register's 142 keys: numeric keys, and a few the editor must name: 1 "PLU MENU8", 2
// "INHIBIT", 3 the last direct key, 4 a code of no function, 5 the 700's first "FNC MENU".
std::vector<int> registerCodes700()
{
    std::vector<int> codes;
    for (int position = 1; position <= tEcrPrgSharp700Keyboard::kEditorPositions; ++position)
        codes.push_back(0x0100 + position % 10);
    codes[0] = 0x4D08;
    codes[1] = 0xFFFF;
    codes[2] = 0x008E;
    codes[3] = 0x7777;
    codes[4] = 0x6A00;
    return codes;
}

QByteArray recordsOf700(const std::vector<int>& codes)
{
    QByteArray records;
    for (const QByteArray& record : sim::Sharp750Tables::keyCodeRecords(codes))
        records += record;
    return records;
}

class Keyboard700 : public KeyboardRig600<Sharp700Machine>
{
protected:
    Keyboard700() : KeyboardRig600(kKeyboard700, registerCodes700()) {}

    // Opens the form (on legal paper when asked), presses "Keyboard" and runs `edit` on the
    // editor once it is up; the editor is then closed, which keeps what it shows.
    void editKeyboard(bool legal, const std::function<void(TKeyboard&)>& edit)
    {
        const MaintenanceFormFactory* factory =
            findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp700Keyboard"));
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<TfrmEcrPrgSharp700Keyboard> form(
            static_cast<TfrmEcrPrgSharp700Keyboard*>((*factory)(nullptr, &prg(), rows(), nullptr)));
        form->show();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Keyboard Overlay"));
        EXPECT_TRUE(form->letter()->isChecked()) << "letter paper when the form opens";
        if (legal)
            form->legal()->setChecked(true);
        const bool opened = testsupport::answerModal<TKeyboard>([&] { form->btnKeyBoardClick(); }, edit);
        EXPECT_TRUE(opened);
        form->btnCancelClick();
    }
};

TEST_F(Keyboard700, StatesItsConstantsAndItsFunctions)
{
    EXPECT_EQ(prg().GetPrgCode(), 195);
    EXPECT_EQ(prg().GetPrgName(), QStringLiteral("Keyboard"));
    EXPECT_EQ(prg().GetPrgRjeCode(), QByteArray());
    EXPECT_EQ(prg().GetPrgRecSize(), 4);
    EXPECT_EQ(prg().GetMaxRecsInBlk(), 248);
    EXPECT_EQ(prg().GetPrgCapSet().bits(), 7);
    EXPECT_EQ(prg().GetFormClass(), QStringLiteral("TfrmEcrPrgSharp700Keyboard"));
    EXPECT_EQ(prg().GetDetailForm(), QString());
    EXPECT_EQ(prg().GetGrdRptForm(), QString());
    TdmEcrPrgSharp700Keyboard dm;
    EXPECT_EQ(dm.objectName(), QStringLiteral("dmEcrPrgSharp700Keyboard"));
    ASSERT_EQ(dm.keys().size(), 247u + 142u + 1u) << "the functions, the direct keys and INHIBIT";
    QStringList titles;
    std::vector<int> fncMenus;
    for (const TFunctionKey* key : dm.keys()) {
        titles << key->Title;
        if (key->Title == QLatin1String("FNC MENU"))
            fncMenus.push_back(key->KeyNumber);
    }
    EXPECT_EQ(fncMenus, (std::vector<int>{0x6A00, 0x6B00})) << "\"FNC MENU\" stands twice";
    for (const char* title :
         {"0 Key", "000 Key", "GD3SFT", "AUTO 25", "CAPTURE10", "Direct Key 142", "INHIBIT"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
}

TEST_F(Keyboard700, ANewTableOf141PositionsSendsOneSettingBlock)
{
    EXPECT_EQ(rows().recordCount(), 141);
    EXPECT_EQ(value(141, "Key Code 1").toInt(), 0);
    EXPECT_EQ(value(141, "FontName").toString(), QStringLiteral("Arial"));
    EXPECT_EQ(value(141, "FontSize").toInt(), 8);
    EXPECT_EQ(value(141, "Color").toInt(), 0xFFFFFF);
    EXPECT_EQ(value(141, "BtnType").toInt(), 0);
    const std::vector<QByteArray> blocks = sent();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], QByteArray("/HDR1/"
                                    "00"
                                    "C3")
                             .leftJustified(184, '0'));
    EXPECT_EQ(blocks[1].left(10), "0000011A01") << "offset 0, 282 bytes, the last block";
    EXPECT_EQ(blocks[1].mid(10), QByteArray(564, '0'));
}

TEST_F(Keyboard700, AReceiveMergesTheCodesKeepsTheLooksAndMakesEveryKeySingle)
{
    db::Table& table = rows();
    ASSERT_TRUE(table.findKey({2}));
    table.edit();
    table.setValue(QStringLiteral("Title"), QStringLiteral("Cash"));
    table.setValue(QStringLiteral("Color"), 255);
    table.setValue(QStringLiteral("Picture"), QByteArray("BM-picture"));
    table.setValue(QStringLiteral("BtnType"), 3);
    table.post();
    ASSERT_TRUE(table.findKey({3}));
    table.edit();
    table.setValue(QStringLiteral("Color"), QVariant());
    table.post();

    receive();
    EXPECT_EQ(rows().recordCount(), 142) << "the register's 142nd position joins the table";
    EXPECT_EQ(value(1, "Key Code 1").toInt(), 0x4D08);
    EXPECT_EQ(value(2, "Key Code 1").toInt(), 0xFFFF);
    EXPECT_EQ(value(2, "Title").toString(), QStringLiteral("Cash"));
    EXPECT_EQ(value(2, "Color").toInt(), 255);
    EXPECT_EQ(value(2, "Picture").toByteArray(), QByteArray("BM-picture"));
    EXPECT_EQ(value(2, "BtnType").toInt(), 0) << "a received key is a single key";
    EXPECT_EQ(value(3, "Color").toInt(), 0xFFFFFF) << "a received key without a colour is white";
    EXPECT_EQ(value(142, "Key Code 1").toInt(), 0x0102);
    EXPECT_EQ(value(142, "FontName").toString(), QStringLiteral("Arial"));
}

TEST_F(Keyboard700, TheEditorPlacesThePositionsAndFixedKeysOnEitherPaperAndGoesBackByteForByte)
{
    for (const bool legal : {true, false}) {
        SCOPED_TRACE(legal ? "legal" : "letter");
        receive();
        QStringList shown;
        editKeyboard(legal, [&](TKeyboard& editor) {
            shown << shownIn(editor, cellOfEntry700(8, legal)) << shownIn(editor, cellOfEntry700(17, legal));
            for (int position : {1, 2, 3, 4, 5, 6, 9, 17, 142})
                shown << shownIn(editor, cellOf700(position, legal));
        });
        EXPECT_EQ(shown, (QStringList{"Receipt", "Journal", "PLU MENU8", "INHIBIT", "Direct Key 142",
                                      "Code 7777", "FNC MENU", "6 Key", "9 Key", "7 Key", "2 Key"}));
        // Nothing was changed: every code goes back as the register sent it.
        const std::vector<QByteArray> blocks = sent();
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(blocks[1].left(10), "0000011C01") << "offset 0, 284 bytes, the last block";
        EXPECT_EQ(blocks[1].mid(10), recordsOf700(registerCodes700()));
    }
    // "Receipt" and "Journal" are the tops of the first two columns.
    EXPECT_EQ(cellOfEntry700(8, true).row, 0);
    EXPECT_EQ(cellOfEntry700(17, true).column, 1);
    EXPECT_EQ(cellOf700(1, true).row, 8);
    EXPECT_EQ(cellOf700(142, false).area, 1);
}

TEST_F(Keyboard700, ATableOfFewerRowsThanTheEditorsPositionsShowsEmptyKeysAndOkWritesByNumber)
{
    // A new table: 141 rows, where the editor lays out 142.
    editKeyboard(true, [](TKeyboard& editor) {
        keyboard::KeyboardLayout& model = editor.model();
        const std::optional<std::size_t> moved = model.keyAt(cellOf700(1, true));
        ASSERT_TRUE(moved.has_value());
        model.removeKey(*moved);
        // The user takes the fixed "Journal" away: the positions after it stay where they are.
        const std::optional<std::size_t> journal = model.keyAt(cellOfEntry700(17, true));
        ASSERT_TRUE(journal.has_value());
        model.removeKey(*journal);
    });
    EXPECT_EQ(rows().recordCount(), 142) << "the editor's last position is written as a row";
    EXPECT_EQ(value(142, "Key Code 1").toInt(), 0xFFFF) << "a position the table lacked is an empty key";
    EXPECT_EQ(value(1, "Key Code 1").toInt(), 0xFFFF) << "a cleared key is INHIBIT";
    EXPECT_EQ(value(1, "Title").toString(), QString(QChar(1))) << "an empty caption";
    EXPECT_EQ(value(2, "Key Code 1").toInt(), 0) << "the new table's codes stay";
    for (int position = 1; position <= 142; ++position)
        EXPECT_NE(value(position, "Title").toString(), QStringLiteral("Journal")) << position;
}

} // namespace
