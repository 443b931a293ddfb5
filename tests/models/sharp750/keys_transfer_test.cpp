// The 750's function keys and keyboard through the real link against the simulated register:
// both files are streams of bytes cut into blocks of 392 characters with byte offsets.
#include "core/model/tecr_prg.h"
#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "models/sharp750/keyboard_table.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/link_750.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Tables = sim::Sharp750Tables;

// Drops the header block, so that what was served and what was sent back can be compared by their
// data alone. An empty list is returned as it is.
std::vector<QByteArray> dataBlocks(std::vector<QByteArray> blocks)
{
    if (!blocks.empty())
        blocks.erase(blocks.begin());
    return blocks;
}

class KeysTransfer750 : public ::testing::Test
{
protected:
    // Connected before any transfer, so that what the register is sent ends up in `tables`, where
    // the tests read it back.
    KeysTransfer750() { r.tables.takeSendsOf(r.rig.reg); }

    // Declared ahead of the rig, the clock is built before it and destroyed after it.
    testsupport::FakeClock clock;
    Link750Rig r;
};

TEST_F(KeysTransfer750, TheFunctionKeyFileComesAndGoesByteForByteKey36AcrossTheBlocks)
{
    // Every key's record its number in hex, repeated; key 36 spans characters 382-395.
    QByteArray file;
    for (int key = 1; key <= 56; ++key) {
        // Lengths are in characters, two to a byte. Together they make 144 + 108 + 32 + 14 + 266 +
        // 10 + 48 + 10 = 632.
        const int length = key <= 9 ? 16 : key <= 18 ? 12 : key <= 22 ? 8 : key <= 29 ? 2 : key <= 48 ? 14
                           : key == 49 || key == 56                     ? 10
                                                                        : 8;
        // Key 36 becomes "24" seven times, so a misplaced byte shows which key it belongs to.
        file += QByteArray::number(key, 16).toUpper().rightJustified(2, '0').repeated(length / 2);
    }
    ASSERT_EQ(file.size(), Tables::kFunctionKeysChars);
    r.tables.setStream(Tables::kFunctionKeysCode, file);
    // The register is given what the tables hold at this moment, so the stream has to be set
    // first.
    r.install();
    const std::vector<QByteArray> served = dataBlocks(r.tables.tableBlocks(Tables::kFunctionKeysCode));
    ASSERT_EQ(served.size(), 2u);
    // Offset 0000, then C4 for 196 bytes, which are the block's 392 characters, then 00 because
    // another block follows.
    EXPECT_EQ(served[0].left(8), "0000C400");
    // This one starts at byte 00C4 and carries hex 78, or 120 bytes: the remaining 240 characters.
    // It ends in 01 as the last block.
    EXPECT_EQ(served[1].left(8), "00C47801");

    tEcrPrg& prg = *r.program("tEcrPrgSharp750FuncKeys");
    ASSERT_TRUE(r.receive(prg)) << r.memo();
    db::Table& table = prg.OpenTable();
    EXPECT_EQ(table.recordCount(), 56);
    ASSERT_TRUE(table.findKey({36}));
    // Ten of these characters came at the end of the first block and four at the start of the
    // second, so the receive has to join the blocks before it cuts them into keys.
    EXPECT_EQ(table.value(QStringLiteral("Options")).toByteArray().left(14), QByteArray("24").repeated(7));
    prg.CloseTable();

    ASSERT_TRUE(r.send(prg)) << r.memo();
    EXPECT_EQ(r.lastCommand("10"), "10-01");
    ASSERT_EQ(r.rig.reg.receivedTables().size(), 1u);
    EXPECT_EQ(dataBlocks(r.rig.reg.receivedTables()[0]), served);
    EXPECT_TRUE(r.rig.reg.badBlocks().isEmpty());
    EXPECT_EQ(r.tables.stream(Tables::kFunctionKeysCode), file);
}

TEST_F(KeysTransfer750, AKeyboardEditedInTheLayoutEditorReachesTheRegister)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    std::vector<QByteArray> records;
    for (int position = 1; position <= 156; ++position)
        records.push_back("01" + QByteArray::number(position % 10).rightJustified(2, '0'));
    records[6] = "6307"; // codes the catalogue does not know
    r.tables.setRecords(Tables::kKeyboardCode, records);
    r.install();
    const std::vector<QByteArray> served = dataBlocks(r.tables.tableBlocks(Tables::kKeyboardCode));
    ASSERT_EQ(served.size(), 2u);
    // Eight leading characters and 98 whole records: unlike function key 36, no key is split
    // between blocks.
    EXPECT_EQ(served[0].size(), 8 + 98 * 4);
    // The 58 records are 232 characters or 116 bytes, hex 74.
    EXPECT_EQ(served[1].left(8), "00C47401") << "58 records from byte 196";

    tEcrPrg& prg = *r.program("tEcrPrgSharp750Keyboard");
    ASSERT_TRUE(r.receive(prg)) << r.memo();
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.findKey({2}));
    table.edit();
    // Title and colour are not part of the four characters sent per key; they are set to check at
    // the end that editing and sending leave them alone.
    table.setValue(QStringLiteral("Title"), QStringLiteral("Cash"));
    table.setValue(QStringLiteral("Color"), 255);
    table.post();

    // Position p sits in column (p - 1) / 12, counted from the bottom of it.
    auto cellOf = [](int position) { return keyboard::LayoutCell{0, (position - 1) / 12, 11 - (position - 1) % 12}; };
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp750Keyboard"));
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<TfrmEcrPrgSharp750Keyboard> form(
            static_cast<TfrmEcrPrgSharp750Keyboard*>((*factory)(nullptr, &prg, table, nullptr)));
        form->show();
        QObject context;
        // Queued before the click, because btnKeyBoardClick() does not return while the modal
        // editor is open; the timer fires inside the editor's own event loop.
        QTimer::singleShot(0, &context, [&] {
            auto* editor = qobject_cast<TKeyboard*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            keyboard::KeyboardLayout& model = editor->model();
            model.removeKey(*model.keyAt(cellOf(3)));
            ASSERT_TRUE(model.moveKey(*model.keyAt(cellOf(5)), cellOf(3)));
            // Closing the editor ends that loop and lets the click return.
            editor->close();
        });
        form->btnKeyBoardClick();
        ASSERT_TRUE(form->btnOKClick());
    }
    prg.CloseTable();

    ASSERT_TRUE(r.send(prg)) << r.memo();
    // Positions 3 and 5 alone differ from what was served, so the unknown pair of position 7 has
    // to come back unchanged too.
    std::vector<QByteArray> expected = records;
    expected[2] = "0105";
    expected[4] = "FFFF";
    EXPECT_EQ(r.tables.records(Tables::kKeyboardCode), expected);

    db::Table& after = prg.OpenTable();
    ASSERT_TRUE(after.findKey({2}));
    EXPECT_EQ(after.value(QStringLiteral("Title")).toString(), QStringLiteral("Cash"));
    EXPECT_EQ(after.value(QStringLiteral("Color")).toInt(), 255);
    prg.CloseTable();
}

} // namespace
