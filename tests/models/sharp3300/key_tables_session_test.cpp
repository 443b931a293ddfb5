// The 3300 keyboard tables through whole sessions against the simulated register: each table
// received and sent back byte for byte, a keyboard send followed by the tables of its chain, and
// the direct keys sent as eighteen screens.
#include "platform/db/table.h"
#include "tests/models/sharp3300/session_3300.h"
#include "tests/sim/sharp3300_key_tables.h"
#include "tests/sim/sharp3300_keyed_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Register = sim::Sharp3300KeyTables;

// The program code a sent table names in its header: a setting file where a file's table
// number would be.
int codeOf(const std::vector<QByteArray>& blockTexts)
{
    const QByteArray& header = blockTexts.at(0);
    const int code = header.mid(6, 2).toInt(nullptr, 16);
    return code != 0 ? code : header.mid(8, 2).toInt(nullptr, 16);
}

class KeyTablesSession : public Sharp3300Session<Register>
{
protected:
    // The codes of the tables sent since `from`, in order.
    std::vector<int> codesSent(std::size_t from = 0) const
    {
        std::vector<int> codes;
        for (std::size_t i = from; i < m_reg.receivedTables().size(); ++i)
            codes.push_back(codeOf(m_reg.receivedTables()[i]));
        return codes;
    }

    // What the register holds of each keyboard table; a setting file as its bytes.
    struct Held
    {
        std::vector<QByteArray> combos, directKeys;
        QByteArray keyboard, keySize, attributes;
    };
    Held held() const
    {
        return {m_tables.records(Register::kComboCode), m_tables.records(Register::kDirectKeyCode),
                m_tables.stream(Register::kKeyboardCode), m_tables.stream(Register::kKeySizeCode),
                m_tables.stream(Register::kAttributeCode)};
    }
    void fillRegister()
    {
        m_tables.setRecords(Register::kKeyboardCode, Register::keyRecords(Register::keyboard(2, 40)));
        m_tables.setStream(Register::kAttributeCode, Register::attributes(55));
        std::vector<QByteArray> combos;
        for (int n = 1; n <= 7; ++n)
            combos.push_back(Register::comboMeal(n));
        m_tables.setRecords(Register::kComboCode, combos);
        m_tables.setRecords(Register::kKeySizeCode, {"010A"});
        m_tables.setRecords(Register::kDirectKeyCode, Register::directKeys(Register::kScreens, 65));
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
    }
    // A register that also holds a department and has allocated its PLU file, and a PC whose
    // tables hold what the register sent (the keyboard tables, the allocation, the departments)
    // and one PLU: every table of the keyboard chain has something to send.
    void prepareChain()
    {
        sim::keyed3300::setDepartments(m_tables, {{1, 100, "ONE", "K1", 1, 0}}, 12, 8);
        std::vector<int> pluWidths(21, 0);
        pluWidths[3] = 3;
        pluWidths[4] = 16;
        pluWidths[6] = 8;
        pluWidths[20] = 16;
        m_tables.setFile({Register::kPluCode, 2, 0, pluWidths});
        // The PLU table follows the system parameters' scale, which the link reads first.
        m_tables.setRecords(Register::kSrvCode, {Register::systemParameters3300()});
        fillRegister();
        sim::keyed3300::askDepartmentsAs3300(m_reg);
        for (const char* className : {"tEcrPrgSharp3300FileAlloc", "tEcrPrgSharp3300Dept", "tEcrPrgSharp3300Keyboard",
                                      "tEcrPrgSharp3300AttributeTbl", "tEcrPrgSharp3300ComboMealTbl"})
            ASSERT_TRUE(receive(className)) << className;
        withTable("tEcrPrgSharp3300PLU", [](db::Table& table) {
            table.append();
            table.setValue(QStringLiteral("PLU Num"), 1234);
            table.setValue(QStringLiteral("Department"), 1);
            table.post();
        });
    }
    void clearRegister()
    {
        for (int code : {Register::kKeyboardCode, Register::kComboCode, Register::kKeySizeCode,
                         Register::kDirectKeyCode, Register::kAttributeCode})
            m_tables.setRecords(code, {});
    }
};

} // namespace

TEST_F(KeyTablesSession, EachTableComesBackAndGoesOutByteForByte)
{
    // The keyboard's chain sends departments and PLUs too: the register has their files.
    prepareChain();
    const Held before = held();
    for (const char* className : {"tEcrPrgSharp3300KeySizeTable", "tEcrPrgSharp3300DirectKey"})
        EXPECT_TRUE(receive(className)) << className;
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    clearRegister();
    for (const char* className : {"tEcrPrgSharp3300AttributeTbl", "tEcrPrgSharp3300ComboMealTbl",
                                  "tEcrPrgSharp3300KeySizeTable", "tEcrPrgSharp3300DirectKey",
                                  "tEcrPrgSharp3300Keyboard"})
        EXPECT_TRUE(send(className)) << className;
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    const Held after = held();
    EXPECT_EQ(after.keyboard, before.keyboard);
    EXPECT_EQ(after.keySize, before.keySize);
    EXPECT_EQ(after.attributes, before.attributes);
    EXPECT_EQ(after.combos, before.combos);
    EXPECT_EQ(after.directKeys, before.directKeys);
    EXPECT_EQ(before.attributes.size(), 1980);
    // The attributes went in blocks of 255 bytes and the rest, the last one marked.
    const auto attributes = std::find_if(m_reg.receivedTables().rbegin(), m_reg.receivedTables().rend(),
                                         [](const auto& table) { return codeOf(table) == Register::kAttributeCode; });
    ASSERT_NE(attributes, m_reg.receivedTables().rend());
    ASSERT_EQ(attributes->size(), 5u);
    const int dataChars[] = {510, 510, 510, 450};
    for (std::size_t b = 1; b < 5; ++b) {
        EXPECT_EQ((*attributes)[b].size() - 10, dataChars[b - 1]) << b;
        EXPECT_EQ((*attributes)[b].mid(8, 2), b == 4 ? "01" : "00") << b;
    }
}

TEST_F(KeyTablesSession, DirectKeysGoAsEighteenScreensAndTheNextSendStartsAgain)
{
    fillRegister();
    ASSERT_TRUE(receive("tEcrPrgSharp3300FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp3300DirectKey"));
    ASSERT_TRUE(send("tEcrPrgSharp3300DirectKey"));
    ASSERT_EQ(m_reg.receivedTables().size(), std::size_t(Register::kScreens));
    for (int screen = 1; screen <= Register::kScreens; ++screen)
        EXPECT_EQ(m_reg.receivedTables()[std::size_t(screen - 1)][0].mid(20, 2).toInt(nullptr, 16), screen);
    // Every screen went with the adding sub-command.
    int adding = 0;
    for (const auto& command : m_reg.commands())
        adding += command.cmd == "10" && command.sub == "00" ? 1 : 0;
    EXPECT_EQ(adding, Register::kScreens);

    ASSERT_TRUE(send("tEcrPrgSharp3300DirectKey"));
    ASSERT_EQ(m_reg.receivedTables().size(), std::size_t(2 * Register::kScreens));
    EXPECT_EQ(m_reg.receivedTables()[std::size_t(Register::kScreens)][0].mid(20, 2), "01");
}

TEST_F(KeyTablesSession, AKeyboardSendIsFollowedByItsChainWhichThenStops)
{
    prepareChain();
    const std::size_t before = m_reg.receivedTables().size();
    ASSERT_TRUE(send("tEcrPrgSharp3300Keyboard"));
    EXPECT_EQ(codesSent(before), (std::vector<int>{Register::kKeyboardCode, Register::kAttributeCode, Register::kComboCode,
                                                   sim::keyed3300::kDeptCode, Register::kPluCode}));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // The attributes and combo meals went as they came.
    EXPECT_EQ(m_tables.stream(Register::kAttributeCode), Register::attributes(55));

    // The chain is over: a table of it sent alone names no successor.
    const std::size_t after = m_reg.receivedTables().size();
    ASSERT_TRUE(send("tEcrPrgSharp3300AttributeTbl"));
    EXPECT_EQ(codesSent(after), std::vector<int>{Register::kAttributeCode});
}

TEST_F(KeyTablesSession, AChainThatFailsEndsItsFlag)
{
    prepareChain();
    // A combo meal the register cannot hold: its send fails and sends nothing.
    withTable("tEcrPrgSharp3300ComboMealTbl", [](db::Table& table) {
        ASSERT_TRUE(table.first());
        table.edit();
        table.setValue(QStringLiteral("Key Attribute"), 300);
        table.post();
    });
    const std::size_t before = m_reg.receivedTables().size();
    EXPECT_FALSE(send("tEcrPrgSharp3300Keyboard"));
    // Each try of the event sends the keyboard and the attributes, and nothing after them.
    const std::vector<int> sent = codesSent(before);
    ASSERT_FALSE(sent.empty());
    ASSERT_EQ(sent.size() % 2, 0u);
    for (std::size_t i = 0; i < sent.size(); i += 2) {
        EXPECT_EQ(sent[i], Register::kKeyboardCode);
        EXPECT_EQ(sent[i + 1], Register::kAttributeCode);
    }

    const std::size_t after = m_reg.receivedTables().size();
    ASSERT_TRUE(send("tEcrPrgSharp3300AttributeTbl"));
    EXPECT_EQ(codesSent(after), std::vector<int>{Register::kAttributeCode});
}
