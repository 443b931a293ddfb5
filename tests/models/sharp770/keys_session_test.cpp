// The 770's keyboard, function keys and direct keys in whole sessions against the simulated
// register: each is received through the real link and goes back byte for byte; a receive
// into an edited keyboard keeps its looks; a short function-key transfer fails the event.
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp3300_func_keys.h"
#include "tests/sim/sharp770_tables.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using sim::Sharp3300FuncKeyFile;
using sim::Sharp770Tables;

// Gives the shared session fixture the 770's model, class registration and simulated tables.
// receive() and send() run against m_reg, the simulated register, while m_tables describes what
// that register holds.
class Keys770Session : public FamilySession<tEcrSharp770, &registerSharp770Classes, Sharp770Tables>
{
protected:
    Keys770Session() : FamilySession(QStringLiteral("REG770K")) {}
};

std::vector<int> keyboardCodes()
{
    // Numeric keys throughout except the first four positions, which cover a menu key, 0xFFFF, a
    // direct key and an unknown code. Unknown codes must survive the round trip too.
    std::vector<int> codes;
    for (int position = 1; position <= Sharp770Tables::kKeyboard770Positions; ++position)
        codes.push_back(0x0100 + position % 10);
    codes[0] = 0x4D08;
    codes[1] = 0xFFFF;
    codes[2] = 0x009D; // a direct key
    codes[3] = 0x7777; // no function of the 770's
    return codes;
}

TEST_F(Keys770Session, TheKeyboardComesInOneBlockGoesBackByteForByteAndKeepsItsLooks)
{
    m_tables.setKeyboard770(keyboardCodes());
    // Setting m_tables does not change the register by itself, so installInto() follows each
    // change of the keyboard in this test.
    m_tables.installInto(m_reg);
    // Lets what the PC sends arrive in m_tables, where the end of the test reads it.
    m_tables.takeSendsOf(m_reg);
    const std::vector<QByteArray> served = m_tables.tableBlocks(Sharp770Tables::kKeyboardCode);
    ASSERT_EQ(served.size(), 2u);
    // Ten characters in front, then 156 codes of four hex digits: 156 * 4 = 624.
    EXPECT_EQ(served[1].size(), 10 + 624);
    // 0138 in hex is 312, half of the 624 digits, since two digits make a byte.
    EXPECT_EQ(served[1].left(10), "0000013801") << "byte count 312";

    ASSERT_TRUE(receive("tEcrPrgSharp770Keyboard"));
    withTable("tEcrPrgSharp770Keyboard", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 156);
        ASSERT_TRUE(table.findKey({1}));
        EXPECT_EQ(table.value(QStringLiteral("Key Code 1")).toInt(), 0x4D08);
        ASSERT_TRUE(table.findKey({4}));
        EXPECT_EQ(table.value(QStringLiteral("Key Code 1")).toInt(), 0x7777);
        // The PC styles a key and adds a picture; the register knows nothing of it.
        ASSERT_TRUE(table.findKey({5}));
        table.edit();
        table.setValue(QStringLiteral("Title"), QStringLiteral("Soup"));
        table.setValue(QStringLiteral("Color"), 255);
        table.setValue(QStringLiteral("FontItalic"), true);
        table.setValue(QStringLiteral("Picture"), QByteArray("BM-soup"));
        table.setValue(QStringLiteral("BtnType"), 3);
        table.post();
        ASSERT_TRUE(table.findKey({6}));
        table.edit();
        // Clears the colour of position 6, so that the second receive has one key with a colour to
        // keep and one without.
        table.setValue(QStringLiteral("Color"), QVariant());
        table.post();
    });

    std::vector<int> changed = keyboardCodes();
    // Index 4 is position 5, the key styled above. Its code goes from 0x0105 to 0x2301, so the
    // checks can tell an updated code from a kept look on the same row.
    changed[4] = 0x2301;
    m_tables.setKeyboard770(changed);
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp770Keyboard"));
    withTable("tEcrPrgSharp770Keyboard", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 156);
        ASSERT_TRUE(table.findKey({5}));
        EXPECT_EQ(table.value(QStringLiteral("Key Code 1")).toInt(), 0x2301);
        EXPECT_EQ(table.value(QStringLiteral("Title")).toString(), QStringLiteral("Soup"));
        EXPECT_EQ(table.value(QStringLiteral("Color")).toInt(), 255);
        EXPECT_TRUE(table.value(QStringLiteral("FontItalic")).toBool());
        EXPECT_EQ(table.value(QStringLiteral("Picture")).toByteArray(), QByteArray("BM-soup"));
        EXPECT_EQ(table.value(QStringLiteral("BtnType")).toInt(), 0) << "a received key is a single key";
        ASSERT_TRUE(table.findKey({6}));
        EXPECT_EQ(table.value(QStringLiteral("Color")).toInt(), 0x808080) << "a key without a colour turns grey";
    });

    // The register forgets its keyboard, then gets back exactly what it sent.
    const std::vector<QByteArray> again = m_tables.tableBlocks(Sharp770Tables::kKeyboardCode);
    // With the codes zeroed, and `again` holding a copy from before, the final match can come from
    // nothing but the send.
    m_tables.setKeyboard770(std::vector<int>(156, 0));
    m_tables.installInto(m_reg);
    ASSERT_TRUE(send("tEcrPrgSharp770Keyboard"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    const std::vector<QByteArray> sent = m_tables.tableBlocks(Sharp770Tables::kKeyboardCode);
    ASSERT_EQ(sent.size(), 2u);
    // Compares the data block, its ten leading characters included.
    EXPECT_EQ(sent[1], again[1]);
}

TEST_F(Keys770Session, TheFunctionKeysComeInFourBlocksAndAreNotSentBack)
{
    const QByteArray file = Sharp3300FuncKeyFile::numbered(Sharp3300FuncKeyFile::lengths770());
    Sharp3300FuncKeyFile keys(file, 4 * 990);
    const std::vector<QByteArray> served = keys.blocks();
    // One block in front and four of data.
    ASSERT_EQ(served.size(), 5u);
    keys.installInto(m_reg);
    keys.takeSendsOf(m_reg, m_tables);

    ASSERT_TRUE(receive("tEcrPrgSharp770FuncKeys"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    withTable("tEcrPrgSharp770FuncKeys", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 69);
        ASSERT_TRUE(table.findKey({47}));
        // 47 is 2F in hex. The numbered file fills a key's options with the key's own number, so a
        // key read from the wrong offset would show another number.
        EXPECT_EQ(table.value(QStringLiteral("Options")).toByteArray().left(30), QByteArray("2F").repeated(15));
    });

    // The 770 saves and edits its function keys but does not list them for sending: a send
    // is refused and the register keeps what it has.
    const QByteArray forgotten(file.size(), 'F');
    keys = Sharp3300FuncKeyFile(forgotten);
    keys.installInto(m_reg);
    EXPECT_FALSE(send("tEcrPrgSharp770FuncKeys"));
    // Checks the register's side: a refused send must leave its file as it was.
    EXPECT_EQ(keys.file(), forgotten);
}

TEST_F(Keys770Session, AShortFunctionKeyTransferFailsTheEventAndKeepsTheKeys)
{
    const QByteArray file = Sharp3300FuncKeyFile::numbered(Sharp3300FuncKeyFile::lengths770());
    Sharp3300FuncKeyFile keys(file, 4 * 990);
    keys.installInto(m_reg);
    // A good receive first, so that there are keys for the failed one to keep.
    ASSERT_TRUE(receive("tEcrPrgSharp770FuncKeys"));

    // The register now sends a file that ends with its third block.
    std::vector<QByteArray> cut = Sharp3300FuncKeyFile(QByteArray(4 * 990, '7')).blocks();
    // Keeps the leading block and three of the four data blocks.
    cut.resize(4);
    // Characters 8 and 9 mark the last block with "01", as in the keyboard's single block. The
    // transfer therefore ends in good order and is merely too short, which the receive has to
    // notice from the amount of data.
    cut.back().replace(8, 2, "01");
    m_reg.setTable(Sharp3300FuncKeyFile::kCode, cut);
    EXPECT_FALSE(receive("tEcrPrgSharp770FuncKeys"));
    withTable("tEcrPrgSharp770FuncKeys", [&file](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 69);
        ASSERT_TRUE(table.findKey({69}));
        // The last key lies at the end of the file, so its options must still match the end of the
        // first file, with none of the sevens of the short one.
        EXPECT_EQ(table.value(QStringLiteral("Options")).toByteArray().left(10), file.right(10));
    });
}

TEST_F(Keys770Session, TheDirectKeysComeSixteenABlockAndGoBackByteForByte)
{
    std::vector<QByteArray> records;
    const QByteArray empty = "FF0000";
    for (int n = 1; n <= 20; ++n) {
        // A key has ten entries, one for each level, and the ones not set below stay empty.
        std::vector<QByteArray> entries(10, empty);
        // The remainder of n by 4 picks the kind of key: 1, 2 and 3 give the three key types
        // checked below, and 0 leaves all ten entries empty. For n = 2 the first entry is "001002"
        // and the third "000007".
        if (n % 4 == 1) {
            entries[0] = "FE00" + QByteArray::number(n).rightJustified(2, '0');
        } else if (n % 4 == 2) {
            entries[0] = QByteArray::number(1000 + n).rightJustified(6, '0');
            entries[2] = "000007";
        } else if (n % 4 == 3) {
            entries[0] = "FC" + QByteArray::number(n).rightJustified(4, '0');
            entries[9] = "FC0042";
        }
        // The position starts at 0x21 for n = 1 and reaches 0x34 for n = 20.
        records.push_back(Sharp770Tables::directKey770(n + 0x20, entries));
    }
    // One byte of key position and ten entries of three bytes, 31 bytes in all. An entry of three
    // bytes is the six hex digits used above.
    std::vector<int> widths{1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    // The list of widths has a fixed 48 places, and the unused ones are zero.
    widths.resize(48, 0);
    // The register allocates the PLU file beside the direct keys.
    m_tables.setFile({0x15, 3, 20, {2, 8}});
    m_tables.setFile({Sharp770Tables::kDirectKeyCode, 9, 20, widths});
    m_tables.setRecords(Sharp770Tables::kDirectKeyCode, records, Sharp770Tables::kDirectKeyPerBlock);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    const std::vector<QByteArray> served = m_tables.tableBlocks(Sharp770Tables::kDirectKeyCode);
    // Twenty records at sixteen a block fill one block and put four in a second; the leading block
    // makes three.
    ASSERT_EQ(served.size(), 3u);

    // The allocation comes first because it carries the direct-key file's size and field widths,
    // set through setFile() above.
    ASSERT_TRUE(receive("tEcrPrgSharp770FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp770DirectKey"));
    withTable("tEcrPrgSharp770DirectKey", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 20);
        // The row number is the key position less 16: 0x21 is 33, which gives row 17, and 0x34 is
        // 52, which gives row 36.
        ASSERT_TRUE(table.findKey({17}));
        EXPECT_EQ(table.value(QStringLiteral("Key Pos")).toInt(), 0x21);
        EXPECT_EQ(table.value(QStringLiteral("Key Type")).toInt(), 1);
        EXPECT_EQ(table.value(QStringLiteral("Level1")).toInt(), 1);
        ASSERT_TRUE(table.findKey({18}));
        EXPECT_EQ(table.value(QStringLiteral("Key Type")).toInt(), 2);
        EXPECT_EQ(table.value(QStringLiteral("Level1")).toInt(), 1002);
        // The empty entry between two filled ones is stored as 0 and does not shift the third
        // level.
        EXPECT_EQ(table.value(QStringLiteral("Level2")).toInt(), 0);
        EXPECT_EQ(table.value(QStringLiteral("Level3")).toInt(), 7);
        ASSERT_TRUE(table.findKey({19}));
        EXPECT_EQ(table.value(QStringLiteral("Key Type")).toInt(), 3);
        // The digits of an entry are read as decimal: "FC0042" gives 42, not 66.
        EXPECT_EQ(table.value(QStringLiteral("Level10")).toInt(), 42);
        EXPECT_TRUE(table.findKey({36})) << "the last of 20 keys";
    });

    // Empties the register's direct keys so that the records compared at the end must have come
    // from the send.
    m_tables.setRecords(Sharp770Tables::kDirectKeyCode, {});
    m_tables.installInto(m_reg);
    ASSERT_TRUE(send("tEcrPrgSharp770DirectKey"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(Sharp770Tables::kDirectKeyCode), records);
}

} // namespace
