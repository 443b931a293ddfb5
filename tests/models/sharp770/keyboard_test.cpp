// The 770's keyboard: the codes merged into the rows the PC keeps, the 240 functions and the
// direct keys in the layout editor, column by column from the bottom up, and every position
// written back by "Key Num".
#include "models/sharp770/keyboard_table.h"

#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp770_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/open_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr const char* kKeyboard = "tEcrPrgSharp770Keyboard";
// The 156 positions in columns of 12 make 13 columns.
constexpr int kRows = 12;

// The editor's cell of a key position: its column, and its row counted from the top.
keyboard::LayoutCell cellOf(int position)
{
    // Positions start at 1 and rows count down from the top, hence the subtraction. Position 1
    // gives column 0, row 11; position 12 gives column 0, row 0; position 13 starts column 1 at
    // row 11 again.
    return {0, (position - 1) / kRows, kRows - 1 - (position - 1) % kRows};
}

// Every position a numeric key, with a few the editor must name: position 1 "Charge Menu"
// (which shares its code with "P Menu  8"), 2 "INHIBIT", 3 the last direct key, 4 a code of no
// function, 14 "Auto Key  5".
std::vector<int> registerCodes()
{
    // The vector is indexed from 0, so codes[13] is position 14. The numeric codes repeat every
    // ten positions: position 12 gets 0x0102, shown as "2 Key", and position 156 gets 0x0106.
    std::vector<int> codes;
    for (int position = 1; position <= tEcrPrgSharp770Keyboard::kPositions; ++position)
        codes.push_back(0x0100 + position % 10);
    codes[0] = 0x4D08;
    codes[1] = 0xFFFF;
    // 0x009C is 156, the number in the title "Direct Key 156".
    codes[2] = 0x009C;
    codes[3] = 0x7777;
    codes[13] = 0x2305;
    return codes;
}

QByteArray recordsOf(const std::vector<int>& codes)
{
    // Joins the records in position order, four hex digits each, which is the form of a data block
    // behind its first ten characters.
    QByteArray records;
    for (const QByteArray& record : sim::Sharp750Tables::keyCodeRecords(codes))
        records += record;
    return records;
}

// Runs the keyboard table through work files and through its real form. The simulated register
// supplies the blocks; rows(), value() and sent() show what the table then holds and what would go
// out.
class Keyboard770 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The editor tests show real windows, which need a Qt application object first.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        // Must precede the model's use: programs and forms are found here by class name.
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
        m_register.setKeyboard770(registerCodes());
    }
    void TearDown() override
    {
        // The model goes before the program database is closed, and both before m_root, which
        // holds the files.
        m_ecr.reset();
        settings::CloseProgDatabase();
    }

    tEcrPrg& prg() const { return *m_ecr->FindPrgByClass(kKeyboard); }
    db::Table& rows() const { return prg().OpenTable(); }
    QVariant value(int position, const char* field) const
    {
        // Moves the table to the position and leaves it there. A position without a row fails the
        // test at this point.
        db::Table& table = rows();
        EXPECT_TRUE(table.findKey({position})) << position;
        return table.value(QString::fromLatin1(field));
    }

    TransferResult receive(std::vector<QByteArray> blocks)
    {
        // The table is closed before the transfer and opened again by the next rows() call, so
        // later checks read what was stored.
        prg().CloseTable();
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(blocks));
        return prg().FileToTbl(path);
    }
    void receive()
    {
        const TransferResult result = receive(m_register.tableBlocks(sim::Sharp770Tables::kKeyboardCode));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    std::vector<QByteArray> sent()
    {
        prg().CloseTable();
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = prg().FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        // Blocks as they would go out: element 0 comes before the data and element 1 holds the key
        // codes. A failed transfer gives an empty vector.
        return result.ok ? workfile::read(path) : std::vector<QByteArray>{};
    }

    // Opens the form, presses "Keyboard" and runs `edit` on the editor once it is up; the editor
    // is then closed by its window button, which keeps what it shows.
    void editKeyboard(const std::function<void(TKeyboard&)>& edit)
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp770Keyboard"));
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<TfrmEcrPrgSharp770Keyboard> form(
            static_cast<TfrmEcrPrgSharp770Keyboard*>((*factory)(nullptr, &prg(), rows(), nullptr)));
        form->show();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Keyboard Overlay"));
        // The click does not return until the editor closes, so the edits are handed over as a
        // callback and not made after the call.
        const bool opened = testsupport::answerModal<TKeyboard>([&] { form->btnKeyBoardClick(); }, edit);
        EXPECT_TRUE(opened);
        // Cancelling the form does not undo the editor's work: the tests read the changed codes
        // from the table after this.
        form->btnCancelClick();
    }
    QString shownAt(TKeyboard& editor, int position)
    {
        // A cell can be without a key, which gives "none" and not a title.
        const std::optional<std::size_t> key = editor.model().keyAt(cellOf(position));
        return key ? editor.model().keys()[*key].face.Title : QStringLiteral("none");
    }

    // Declared first and so destroyed last, after the model that keeps its files there.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcrSharp770> m_ecr;
    sim::Sharp770Tables m_register;
};

TEST_F(Keyboard770, StatesItsConstantsAndItsFunctions)
{
    EXPECT_EQ(prg().GetPrgCode(), 195);
    EXPECT_EQ(prg().GetPrgName(), QStringLiteral("Keyboard"));
    EXPECT_EQ(prg().GetPrgRecSize(), 4);
    // 248 records of 4 characters make 992, so the 156 positions fit in one block with room to
    // spare.
    EXPECT_EQ(prg().GetMaxRecsInBlk(), 248);
    EXPECT_EQ(prg().GetPrgCapSet().bits(), 7);
    EXPECT_EQ(prg().GetFormClass(), QStringLiteral("TfrmEcrPrgSharp770Keyboard"));
    TdmEcrPrgSharp770Keyboard dm;
    EXPECT_EQ(dm.objectName(), QStringLiteral("dmEcrPrgSharp770Keyboard"));
    ASSERT_EQ(dm.keys().size(), 240u);
    QStringList titles;
    for (const TFunctionKey* key : dm.keys())
        titles << key->Title;
    // A sample from across the list. The "Auto Key" and "P Menu" numbers are padded to two places,
    // so "Auto Key  1" has two spaces, while "Level 5" has one.
    for (const char* title : {"0 Key", "9 Key", "Level 5", "Level 6", "Level 10", "%9", "(-)1", "Auto Key  1",
                              "Auto Key 25", "P Menu  1", "P Menu 10", "P Menu 11", "P Menu 50", "Msg 9",
                              "Received On Acct 2", "Direct Key 0", "INHIBIT"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
}

TEST_F(Keyboard770, ANewTableHoldsEveryPositionAsTheFirstDirectKey)
{
    // Nothing has been received yet; opening the table is enough to fill it with 156 rows of code
    // 0.
    EXPECT_EQ(rows().recordCount(), 156);
    EXPECT_EQ(value(156, "Key Code 1").toInt(), 0);
    EXPECT_EQ(value(156, "FontName").toString(), QStringLiteral("Arial"));
    EXPECT_EQ(value(156, "FontSize").toInt(), 8);
    EXPECT_EQ(value(156, "Color").toInt(), 0xFFFFFF) << "a new key is white";
    QStringList shown;
    editKeyboard([&](TKeyboard& editor) {
        // The first, a middle and the last position: bottom left, row 6 of column 6, and top
        // right.
        for (int position : {1, 78, 156})
            shown << shownAt(editor, position);
    });
    EXPECT_EQ(shown, (QStringList{"Direct Key 0", "Direct Key 0", "Direct Key 0"}));
}

TEST_F(Keyboard770, AReceiveUpdatesTheCodesAndKeepsEveryRowsLook)
{
    // Three rows are prepared for three cases: position 2 with a look of its own, position 3
    // without a colour, and position 156 missing altogether.
    db::Table& table = rows();
    ASSERT_TRUE(table.findKey({2}));
    table.edit();
    table.setValue(QStringLiteral("Title"), QStringLiteral("Cash"));
    table.setValue(QStringLiteral("Color"), 255);
    table.setValue(QStringLiteral("FontName"), QStringLiteral("Tahoma"));
    table.setValue(QStringLiteral("FontBold"), true);
    table.setValue(QStringLiteral("Picture"), QByteArray("BM-picture"));
    table.setValue(QStringLiteral("BtnType"), 2);
    table.post();
    ASSERT_TRUE(table.findKey({3}));
    table.edit();
    // An empty QVariant stores no value at all, which is not the same as white or black. The
    // receive fills such a colour with grey.
    table.setValue(QStringLiteral("Color"), QVariant());
    table.post();
    ASSERT_TRUE(table.findKey({156}));
    table.deleteRecord();

    receive();
    // The count is back at 156, so the receive adds missing positions as well as updating those
    // present.
    EXPECT_EQ(rows().recordCount(), 156);
    EXPECT_EQ(value(1, "Key Code 1").toInt(), 0x4D08);
    EXPECT_EQ(value(2, "Key Code 1").toInt(), 0xFFFF);
    EXPECT_EQ(value(2, "Title").toString(), QStringLiteral("Cash"));
    EXPECT_EQ(value(2, "Color").toInt(), 255);
    EXPECT_EQ(value(2, "FontName").toString(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(value(2, "FontBold").toBool());
    EXPECT_EQ(value(2, "Picture").toByteArray(), QByteArray("BM-picture"));
    EXPECT_EQ(value(2, "BtnType").toInt(), 0) << "a received key is a single key";
    EXPECT_EQ(value(3, "Color").toInt(), 0x808080) << "a received key without a colour is grey";
    // The position the table lacked comes back with the default look and grey.
    EXPECT_EQ(value(156, "Key Code 1").toInt(), 0x0106);
    EXPECT_EQ(value(156, "FontName").toString(), QStringLiteral("Arial"));
    EXPECT_EQ(value(156, "Color").toInt(), 0x808080);
}

TEST_F(Keyboard770, ABlockOfNoWholeRecordsStoresNothing)
{
    receive();
    std::vector<int> codes = registerCodes();
    // A changed first code makes a partial store visible: position 1 would read 0x0900 if records
    // were written before the fault was found.
    codes[0] = 0x0900;
    sim::Sharp770Tables changed;
    changed.setKeyboard770(codes);
    std::vector<QByteArray> blocks = changed.tableBlocks(sim::Sharp770Tables::kKeyboardCode);
    // 624 characters less 2 leave 622, which is 155 records and a half.
    blocks[1].chop(2);
    EXPECT_FALSE(receive(blocks).ok);
    EXPECT_EQ(value(1, "Key Code 1").toInt(), 0x4D08) << "the receive is all or nothing";
}

TEST_F(Keyboard770, TheEditorShowsEachColumnFromTheBottomUpAndNamesEveryCode)
{
    receive();
    QStringList shown;
    editKeyboard([&](TKeyboard& editor) {
        // Position 12 is the top of the first column and 13 the bottom of the second, so the list
        // crosses a column boundary.
        for (int position : {1, 2, 3, 4, 12, 13, 14})
            shown << shownAt(editor, position);
    });
    // For the code shared by two functions "Charge Menu" is the title shown. A code without a
    // function is shown by its hex digits.
    EXPECT_EQ(shown, (QStringList{"Charge Menu", "INHIBIT", "Direct Key 156", "Code 7777", "2 Key", "3 Key",
                                  "Auto Key  5"}));
    // Nothing was changed: the same codes go out, all 156 in one block.
    const std::vector<QByteArray> blocks = sent();
    ASSERT_EQ(blocks.size(), 2u);
    // 0138 is hex for 312, the byte count: 156 codes of two bytes, written as 624 hex digits.
    EXPECT_EQ(blocks[1].left(10), "0000013801");
    EXPECT_EQ(blocks[1].mid(10), recordsOf(registerCodes()));
}

TEST_F(Keyboard770, OkWritesEveryPositionBackByItsNumber)
{
    receive();
    db::Table& table = rows();
    ASSERT_TRUE(table.findKey({100}));
    // The editor opens with no row for position 100, and closing it must create one with code 0.
    table.deleteRecord();
    ASSERT_TRUE(table.findKey({20}));
    table.edit();
    table.setValue(QStringLiteral("Picture"), QByteArray("BM-kept"));
    table.post();

    editKeyboard([](TKeyboard& editor) {
        keyboard::KeyboardLayout& model = editor.model();
        const std::optional<std::size_t> cleared = model.keyAt(cellOf(5));
        ASSERT_TRUE(cleared.has_value());
        // Position 5 is emptied first so that the key from position 1 has a free cell to move to.
        model.removeKey(*cleared);
        // Looked up after the removal, since keyAt() gives an index into the key list and removing
        // a key can shift it.
        const std::optional<std::size_t> moved = model.keyAt(cellOf(1));
        ASSERT_TRUE(moved.has_value());
        ASSERT_TRUE(model.moveKey(*moved, cellOf(5)));
    });
    EXPECT_EQ(rows().recordCount(), 156) << "the position the table lacked is written too";
    EXPECT_EQ(value(5, "Key Code 1").toInt(), 0x4D08);
    // The cell the key left has no key any more and is written as 0xFFFF, the code that received
    // keys show as "INHIBIT".
    EXPECT_EQ(value(1, "Key Code 1").toInt(), 0xFFFF);
    EXPECT_EQ(value(1, "Title").toString(), QString(QChar(1))) << "an empty caption";
    EXPECT_EQ(value(4, "Key Code 1").toInt(), 0x7777) << "an unknown code goes back unchanged";
    EXPECT_EQ(value(100, "Key Code 1").toInt(), 0);
    // Position 20 was not touched in the editor, so writing its row back must not lose the
    // picture.
    EXPECT_EQ(value(20, "Picture").toByteArray(), QByteArray("BM-kept"));
    const QByteArray records = sent()[1].mid(10);
    // Positions 1 to 5: the emptied one, the original 0xFFFF of position 2, two unchanged codes,
    // and the moved 4D08.
    EXPECT_EQ(records.left(20), "FFFF" "FFFF" "009C" "7777" "4D08");
    // Position 100 starts at character 99 * 4 = 396.
    EXPECT_EQ(records.mid(99 * 4, 4), "0000");
}

} // namespace
