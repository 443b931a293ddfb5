// The 3300 keyboard: its screens read into rows and sent back byte for byte, the button shapes
// from the display sizes, the blocks of a send, and the looks the PC keeps through a receive.
#include "models/sharp3300/keyboard_table.h"

#include "platform/base/win_color.h"
#include "platform/db/table.h"
#include "tests/models/sharp3300/key_tables_fixture.h"
#include "tests/sim/sharp3300_key_tables.h"

namespace {

using Register = sim::Sharp3300KeyTables;
constexpr const char* kKeyboardClass = "tEcrPrgSharp3300Keyboard";

// Serves keyboard files through the register's table blocks and picks the records out of the PC's
// sends, so a test can compare both directions in the same ten-character units.
class Keyboard3300 : public keytables::KeyTables
{
protected:
    // Loads the keys into the simulated register, then runs a real receive into the PC's table.
    // The table must be closed before a second call, as the tests do, because the receive rewrites
    // its rows. A failed ASSERT leaves this helper but not the test that called it.
    void serveKeyboard(const std::vector<Register::Key>& keys)
    {
        m_keys.setRecords(Register::kKeyboardCode, Register::keyRecords(keys));
        const TransferResult result = receiveBlocks(kKeyboardClass, m_keys.tableBlocks(Register::kKeyboardCode));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    // The records of the next send, its heads taken off.
    QByteArray sentRecords()
    {
        QByteArray records;
        const std::vector<QByteArray> sent = sentBlocks(kKeyboardClass);
        // Block 0 is the header, so the records start at block 1. The ten characters cut from each
        // block are a four-digit offset, a four-digit length and a two-digit last mark.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(10);
        return records;
    }

    Register m_keys;
};

QByteArray joined(const std::vector<QByteArray>& records)
{
    QByteArray all;
    for (const QByteArray& record : records)
        all += record;
    return all;
}

} // namespace

TEST_F(Keyboard3300, ScreensArriveAsNumberedKeysWithAnEndRowAndGoBackAsTheyCame)
{
    const std::vector<Register::Key> keys = Register::keyboard(2, 40);
    serveKeyboard(keys);
    db::Table& table = program(kKeyboardClass).OpenTable();
    // Two screens of 40 keys give 80 rows, and each screen adds one end row, numbered 255, which
    // makes 82.
    EXPECT_EQ(table.recordCount(), 82);
    ASSERT_TRUE(table.findKey({1, 40}));
    // The soft key number is the screen times 0x100 plus the key's position from zero: key 40 of
    // screen 1 is 0x100 + 39, key 1 of screen 2 is 0x200.
    EXPECT_EQ(table.value(QStringLiteral("Soft Key Num")).toInt(), 0x100 + 39);
    ASSERT_TRUE(table.findKey({1, 255}));
    EXPECT_EQ(table.value(QStringLiteral("X Pos")).toInt(), 255);
    EXPECT_EQ(table.value(QStringLiteral("BtnType")).toInt(), 0);
    ASSERT_TRUE(table.findKey({2, 1}));
    EXPECT_EQ(table.value(QStringLiteral("Soft Key Num")).toInt(), 0x200);
    EXPECT_EQ(table.value(QStringLiteral("FontName")).toString(), QStringLiteral("Terminal"));
    EXPECT_EQ(table.value(QStringLiteral("FontSize")).toInt(), 9);
    EXPECT_EQ(quint32(table.value(QStringLiteral("Color")).toInt()), base::WinColor::clBtnFace);
    // Shapes: single, dual horizontal, quad, no key of its own.
    const int expected[] = {0, 1, 3, -1, 0};
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(table.findKey({2, k}));
        EXPECT_EQ(table.value(QStringLiteral("BtnType")).toInt(), expected[k - 1]) << "key " << k;
    }
    program(kKeyboardClass).CloseTable();

    EXPECT_EQ(sentRecords(), joined(Register::keyRecords(keys)));
}

TEST_F(Keyboard3300, ASendOfSixtyRowsIsOneFullBlockAndTheRestWithByteOffsets)
{
    serveKeyboard(Register::keyboard(1, 59));
    const std::vector<QByteArray> sent = sentBlocks(kKeyboardClass);
    // The header comes first, then 60 rows (59 keys and the end row) as 1200 characters, split
    // into 990 and 210.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].startsWith("/HDR1/00C3"));
    // Offset and length count bytes, two characters to a byte: 990 characters are 495 bytes,
    // 0x01EF. The second block starts at that offset and carries 210 characters, 105 bytes or
    // 0x0069, with the last mark set to 01.
    EXPECT_EQ(sent[1].left(10), "0000" "01EF" "00");
    EXPECT_EQ(sent[1].size(), 10 + 99 * 10);
    EXPECT_EQ(sent[2].left(10), "01EF" "0069" "01");
    EXPECT_EQ(sent[2].size(), 10 + 21 * 10);
}

TEST_F(Keyboard3300, AReceiveKeepsTheLookOfKeysThatComeBack)
{
    serveKeyboard(Register::keyboard(1, 8));
    {
        db::Table& table = program(kKeyboardClass).OpenTable();
        ASSERT_TRUE(table.findKey({1, 2}));
        table.edit();
        table.setValue(QStringLiteral("Title"), QStringLiteral("Burger"));
        table.setValue(QStringLiteral("Color"), 255);
        table.setValue(QStringLiteral("FontName"), QStringLiteral("Arial"));
        table.setValue(QStringLiteral("FontBold"), true);
        table.post();
        program(kKeyboardClass).CloseTable();
    }
    serveKeyboard(Register::keyboard(1, 4));
    db::Table& table = program(kKeyboardClass).OpenTable();
    // The second receive replaces the rows: four keys and the end row stay, and keys 5 to 8 are
    // gone. The look survives because key 2 is found again under the same screen and key number.
    EXPECT_EQ(table.recordCount(), 5);
    ASSERT_TRUE(table.findKey({1, 2}));
    EXPECT_EQ(table.value(QStringLiteral("Title")).toString(), QStringLiteral("Burger"));
    EXPECT_EQ(table.value(QStringLiteral("Color")).toInt(), 255);
    EXPECT_EQ(table.value(QStringLiteral("FontName")).toString(), QStringLiteral("Arial"));
    EXPECT_TRUE(table.value(QStringLiteral("FontBold")).toBool());
    ASSERT_TRUE(table.findKey({1, 3}));
    // Key 3 was not edited, so it still shows the default font; the look of key 2 has not spread
    // to its neighbours.
    EXPECT_EQ(table.value(QStringLiteral("FontName")).toString(), QStringLiteral("Terminal"));
    program(kKeyboardClass).CloseTable();
}

TEST_F(Keyboard3300, AFileEndingInsideAKeyKeepsTheTable)
{
    serveKeyboard(Register::keyboard(1, 3));
    const QStringList before = rowsOf(kKeyboardClass);
    std::vector<QByteArray> records = Register::keyRecords(Register::keyboard(1, 5));
    // The short file fails the receive, and the three keys stored earlier must be left untouched,
    // not half replaced.
    records.pop_back();
    m_keys.setRecords(Register::kKeyboardCode, records);
    EXPECT_FALSE(receiveBlocks(kKeyboardClass, m_keys.tableBlocks(Register::kKeyboardCode)).ok);
    EXPECT_EQ(rowsOf(kKeyboardClass), before);
}

TEST(Keyboard3300Shape, FollowsTheDisplayRatios)
{
    using K = tEcrPrgSharp3300Keyboard;
    // The last two sizes are divided by the first two. From 3 by 10, a doubled second size (20) is
    // dual horizontal, a doubled first size (6) is dual vertical, and both doubled is a quad.
    EXPECT_EQ(K::ButtonType(3, 10, 3, 10), K::Single);
    EXPECT_EQ(K::ButtonType(3, 10, 3, 20), K::DualHorizontal);
    EXPECT_EQ(K::ButtonType(3, 10, 6, 10), K::DualVertical);
    EXPECT_EQ(K::ButtonType(3, 10, 6, 20), K::Quad);
    EXPECT_EQ(K::ButtonType(3, 10, 3, 30), K::TripleHorizontal);
    // Three times in both directions matches no shape and falls back to single, while 255 by 255
    // marks a place without a key.
    EXPECT_EQ(K::ButtonType(3, 10, 9, 30), K::Single);
    EXPECT_EQ(K::ButtonType(3, 10, 255, 255), K::NoKey);
    // A key of no size is a single key, never a division by zero.
    EXPECT_EQ(K::ButtonType(0, 10, 3, 10), K::Single);
    EXPECT_EQ(K::ButtonType(3, 0, 3, 10), K::Single);
}

TEST_F(Keyboard3300, ItsSendStartsTheChainThatARunsEndStops)
{
    auto& model = static_cast<tEcrSharp3300&>(*m_ecr);
    tEcrPrg& attributes = program("tEcrPrgSharp3300AttributeTbl");
    tEcrPrg& combos = program("tEcrPrgSharp3300ComboMealTbl");
    EXPECT_EQ(attributes.NextPrgClass(), nullptr);
    EXPECT_EQ(combos.NextPrgClass(), nullptr);

    // Asking the keyboard for its successor is what starts the chain, so this call must come
    // before the checks below. Until then the attribute and combo meal tables name no successor,
    // which lets them be sent alone.
    const TClass* next = program(kKeyboardClass).NextPrgClass();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Name(), QByteArray("tEcrPrgSharp3300AttributeTbl"));
    EXPECT_TRUE(model.SendChain());
    ASSERT_NE(attributes.NextPrgClass(), nullptr);
    EXPECT_EQ(attributes.NextPrgClass()->Name(), QByteArray("tEcrPrgSharp3300ComboMealTbl"));
    ASSERT_NE(combos.NextPrgClass(), nullptr);
    EXPECT_EQ(combos.NextPrgClass()->Name(), QByteArray("tEcrPrgSharp3300DeptAppend"));

    // A send of the chain that fails ends it.
    combos.SendRunEnded();
    EXPECT_FALSE(model.SendChain());
    EXPECT_EQ(attributes.NextPrgClass(), nullptr);
}
