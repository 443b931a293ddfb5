// The 600's keyboard and function keys in whole sessions against the simulated register: each is
// received through the real link and goes back byte for byte; a receive into an edited keyboard
// keeps its looks; a function-key delivery cut short fails the event and keeps the keys.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "platform/db/table.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/sim/sharp3300_func_keys.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using sim::Sharp600Tables;
// The keyboard and function keys of a RAS1F.
class Keys600Session : public Sharp600Session
{
};

// Index i holds the code of key i + 1, because the loop counts positions from 1: position 5 gives
// 0x0105 and position 10 gives 0x0100. The first four entries are then overwritten with special
// values, so key 4 carries 0x7777 in the test below.
std::vector<int> keyboardCodes600()
{
    std::vector<int> codes;
    for (int position = 1; position <= Sharp600Tables::kKeyboard600Positions; ++position)
        codes.push_back(0x0100 + position % 10);
    codes[0] = 0x4D08;
    codes[1] = 0xFFFF;
    codes[2] = 0x008E; // the last direct key
    codes[3] = 0x7777; // no function of the 600's
    return codes;
}

TEST_F(Keys600Session, TheKeyboardComesInOneBlockGoesBackByteForByteAndKeepsItsLooks)
{
    m_tables.setKeyboard600(keyboardCodes600());
    m_tables.installInto(m_reg);
    // From here on a table sent by the PC lands in m_tables, so blocks and streams read from it
    // after a send are what the PC delivered.
    m_tables.takeSendsOf(m_reg);
    const std::vector<QByteArray> served = m_tables.tableBlocks(Sharp600Tables::kKeyboardCode);
    // The first entry is not keyboard data, so one data block makes two entries. The comparisons
    // therefore start at index 1.
    ASSERT_EQ(served.size(), 2u);
    // The block opens with the byte offset 0000 and the byte count 011A: 141 keys of two bytes
    // each make 282, which is 0x011A.
    EXPECT_EQ(served[1].left(10), "0000011A01") << "byte count 282";

    ASSERT_TRUE(receive("tEcrPrgSharp600Keyboard"));
    withTable("tEcrPrgSharp600Keyboard", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 141);
        ASSERT_TRUE(table.findKey({4}));
        EXPECT_EQ(table.value(QStringLiteral("Key Code 1")).toInt(), 0x7777);
        // The PC styles a key and adds a picture; the register knows nothing of it.
        ASSERT_TRUE(table.findKey({5}));
        // Key 5 is styled because its code is the one that changes before the next receive (index
        // 4 of the list). The same row must then take the new code and still keep its title,
        // color, font and picture.
        table.edit();
        table.setValue(QStringLiteral("Title"), QStringLiteral("Soup"));
        table.setValue(QStringLiteral("Color"), 255);
        table.setValue(QStringLiteral("FontItalic"), true);
        table.setValue(QStringLiteral("Picture"), QByteArray("BM-soup"));
        table.post();
    });

    std::vector<int> changed = keyboardCodes600();
    changed[4] = 0x2301;
    m_tables.setKeyboard600(changed);
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp600Keyboard"));
    withTable("tEcrPrgSharp600Keyboard", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 141);
        ASSERT_TRUE(table.findKey({5}));
        EXPECT_EQ(table.value(QStringLiteral("Key Code 1")).toInt(), 0x2301);
        EXPECT_EQ(table.value(QStringLiteral("Title")).toString(), QStringLiteral("Soup"));
        EXPECT_EQ(table.value(QStringLiteral("Color")).toInt(), 255);
        EXPECT_TRUE(table.value(QStringLiteral("FontItalic")).toBool());
        EXPECT_EQ(table.value(QStringLiteral("Picture")).toByteArray(), QByteArray("BM-soup"));
    });

    // The register forgets its keyboard, then gets back exactly what it sent.
    const std::vector<QByteArray> again = m_tables.tableBlocks(Sharp600Tables::kKeyboardCode);
    // `again` is read before this wipe and already holds key 5's new code. With all 141 codes at
    // zero, an equal block afterwards can come only from the send.
    m_tables.setKeyboard600(std::vector<int>(141, 0));
    m_tables.installInto(m_reg);
    ASSERT_TRUE(send("tEcrPrgSharp600Keyboard"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    const std::vector<QByteArray> sent = m_tables.tableBlocks(Sharp600Tables::kKeyboardCode);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], again[1]);
}

TEST_F(Keys600Session, TheFunctionKeysComeInFiveBlocksAndGoBackByteForByte)
{
    // The checks below rely on each key being filled with its own number as two hex digits: key 3
    // holds 03 and key 47 holds 2F. A row that took another key's data would show at once.
    const QByteArray file = sim::Sharp3300FuncKeyFile::numbered(Sharp600Tables::funcKeyLengths600());
    ASSERT_EQ(file.size(), Sharp600Tables::kFuncKeys600Chars);
    // The 30 extra characters lie behind the last key. They must not end up in a row or go back to
    // the register, which is why the stream after the send is compared with `file` alone.
    m_tables.setFuncKeys600(file + QByteArray(30, 'E'));
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    const std::vector<QByteArray> served = m_tables.tableBlocks(Sharp600Tables::kFunctionKeysCode);
    ASSERT_EQ(served.size(), 6u);

    ASSERT_TRUE(receive("tEcrPrgSharp600FuncKeys"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    withTable("tEcrPrgSharp600FuncKeys", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 82);
        ASSERT_TRUE(table.findKey({3}));
        EXPECT_EQ(table.value(QStringLiteral("PLU2")).toByteArray(), QByteArray("03").repeated(70));
        ASSERT_TRUE(table.findKey({47}));
        EXPECT_EQ(table.value(QStringLiteral("Options")).toByteArray(), QByteArray("2F").repeated(15));
    });

    ASSERT_TRUE(send("tEcrPrgSharp600FuncKeys"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.stream(Sharp600Tables::kFunctionKeysCode), file) << "the 82 keys, byte for byte";
    const std::vector<QByteArray>& blocks = m_reg.receivedTables().back();
    ASSERT_EQ(blocks.size(), 6u);
    // Block 5 is left out of the comparison: the served one also carries the 30 extra characters,
    // so its length differs from the one sent.
    for (std::size_t b = 1; b < 5; ++b)
        EXPECT_EQ(blocks[b], served[b]) << "block " << b + 1;
    // 07BC is the offset 1980 and 001B the count 27, which is 54 characters. The file thus ends at
    // byte 2007, or 4014 characters.
    EXPECT_EQ(blocks[5].left(10), "07BC001B01") << "54 characters at byte 1980, the last block";
}

TEST_F(Keys600Session, AFunctionKeyDeliveryCutShortFailsTheEventAndKeepsTheKeys)
{
    const QByteArray file = sim::Sharp3300FuncKeyFile::numbered(Sharp600Tables::funcKeyLengths600());
    m_tables.setFuncKeys600(file + QByteArray(30, '0'));
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp600FuncKeys"));

    // The register now sends a file that ends with its third block.
    m_tables.setFuncKeysCut600(QByteArray(Sharp600Tables::kFuncKeys600Delivered, '7'), 3);
    m_tables.installInto(m_reg);
    // The cut file consists of sevens, unlike the numbered one received before, so a part of it
    // stored in spite of the failure would be visible in the rows.
    EXPECT_FALSE(receive("tEcrPrgSharp600FuncKeys"));
    withTable("tEcrPrgSharp600FuncKeys", [&file](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 82);
        // Key 82 closes the file, so its options must still end it with 52, the hex form of 82.
        // Key 1 is checked as well because a delivery stored block by block would have replaced
        // the first keys before the cut was noticed.
        ASSERT_TRUE(table.findKey({82}));
        EXPECT_EQ(table.value(QStringLiteral("Options")).toByteArray().left(2), file.right(2));
        ASSERT_TRUE(table.findKey({1}));
        EXPECT_EQ(table.value(QStringLiteral("PLU1")).toByteArray(), QByteArray("01").repeated(70));
    });
}

} // namespace
