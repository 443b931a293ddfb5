// The 3300 direct keys: 18 screens received behind their headers and numbered as their keys
// come, each screen sent back in a send of its own, the level entries of each key type, and the
// detail form on a received key.
#include "models/sharp3300/direct_key_form.h"
#include "models/sharp3300/direct_key_table.h"

#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp3300/key_tables_fixture.h"
#include "tests/sim/sharp3300_key_tables.h"

#include <QComboBox>
#include <QFrame>

namespace {

using Register = sim::Sharp3300KeyTables;
// The name under which the helpers look the program up; the unchecked cast in directKey() relies
// on it naming a tEcrPrgSharp3300DirectKey.
constexpr const char* kDirectKeyClass = "tEcrPrgSharp3300DirectKey";

QByteArray repeat(const QByteArray& part, int times)
{
    QByteArray all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

// Feeds keys to the program from a simulated register and reads back what it sends. serveKeys()
// covers receiving; sentRecordOf() goes the other way and encodes a single row written by the test
// itself.
class DirectKeys3300 : public keytables::KeyTables
{
protected:
    // The allocation is saved from the same records before the receive. The tests that send have
    // it saved first; the test that calls receiveBlocks() directly does without it.
    void serveKeys(const std::vector<QByteArray>& heldRecords)
    {
        m_keys.setRecords(Register::kDirectKeyCode, heldRecords);
        saveAllocation(m_keys);
        const TransferResult result = receiveBlocks(kDirectKeyClass, m_keys.tableBlocks(Register::kDirectKeyCode));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    tEcrPrgSharp3300DirectKey& directKey() { return static_cast<tEcrPrgSharp3300DirectKey&>(program(kDirectKeyClass)); }
    // One row of the emptied table, sent as the screen's only key.
    QByteArray sentRecordOf(int type, std::initializer_list<qint64> levels)
    {
        db::Table& table = program(kDirectKeyClass).OpenTable();
        // Rows left by an earlier call would go out as further records, so the table is emptied
        // first.
        while (table.first())
            table.deleteRecord();
        table.append();
        table.setValue(QStringLiteral("Screen Num"), 1);
        table.setValue(QStringLiteral("Key Num"), 5);
        table.setValue(QStringLiteral("Key Type"), type);
        // Levels fill from Level1 upward and those not listed stay unset, so {12} sets Level1
        // alone. That differs from listing a 0: type 3 sends a listed 0 as FC0000 but its unset
        // levels as FF0000.
        int n = 1;
        for (qint64 level : levels)
            table.setValue(QStringLiteral("Level%1").arg(n++), level);
        table.post();
        program(kDirectKeyClass).CloseTable();
        const std::vector<QByteArray> sent = sentBlocks(kDirectKeyClass);
        // The program keeps its place in a run between sends; ending the run makes the next call
        // start at screen 1 again.
        directKey().SendRunEnded();
        // One row gives a header and one data block with a head of 8 characters, so what is left
        // is the record: the key number and ten entries of six characters. Any other number of
        // blocks gives an empty array, which fails the caller's comparison.
        return sent.size() == 2 ? sent[1].mid(8) : QByteArray();
    }

    Register m_keys;
};

} // namespace

TEST_F(DirectKeys3300, EighteenScreensComeBackNumberedAndGoOutOneASend)
{
    const std::vector<QByteArray> held = Register::directKeys(Register::kScreens, 65);
    serveKeys(held);
    {
        db::Table& table = program(kDirectKeyClass).OpenTable();
        EXPECT_EQ(table.recordCount(), 18 * 65);
        ASSERT_TRUE(table.findKey({18, 2}));
        EXPECT_EQ(table.value(QStringLiteral("Screen")).toString(), QStringLiteral("Drive Thru"));
        EXPECT_EQ(table.value(QStringLiteral("Key Type")).toInt(), tEcrPrgSharp3300DirectKey::Plu);
        EXPECT_EQ(table.value(QStringLiteral("Level1")).toInt(), 100018);
        // toInt() gives 0 for a null as well, so this holds whether the level is stored as 0 or
        // left null.
        EXPECT_EQ(table.value(QStringLiteral("Level3")).toInt(), 0);
        ASSERT_TRUE(table.findKey({4, 1}));
        EXPECT_EQ(table.value(QStringLiteral("Screen")).toString(), QStringLiteral("Sub"));
        EXPECT_EQ(table.value(QStringLiteral("Key Type")).toInt(), tEcrPrgSharp3300DirectKey::Department);
        EXPECT_EQ(table.value(QStringLiteral("Level1")).toInt(), 12);
        ASSERT_TRUE(table.findKey({4, 3}));
        EXPECT_EQ(table.value(QStringLiteral("Key Type")).toInt(), tEcrPrgSharp3300DirectKey::ComboPlu);
        EXPECT_EQ(table.value(QStringLiteral("Level1")).toInt(), 4);
        EXPECT_EQ(table.value(QStringLiteral("Level2")).toInt(), 7);
        ASSERT_TRUE(table.findKey({4, 4}));
        EXPECT_EQ(table.value(QStringLiteral("Key Type")).toInt(), tEcrPrgSharp3300DirectKey::Unused);
        program(kDirectKeyClass).CloseTable();
    }

    tEcrPrgSharp3300DirectKey& prg = directKey();
    // Outside a run the name has no number; after each send it carries that of the screen just
    // sent, until SendRunEnded() takes it away.
    EXPECT_EQ(prg.GetPrgName(), QStringLiteral("Direct Key"));
    for (int screen = 1; screen <= Register::kScreens; ++screen) {
        const std::vector<QByteArray> sent = sentBlocks(kDirectKeyClass);
        EXPECT_EQ(prg.GetPrgName(), QStringLiteral("Direct Key %1").arg(screen));
        ASSERT_EQ(sent.size(), 6u) << "screen " << screen;
        // The header states the screen in two hex digits, so screen 18 reads 12.
        EXPECT_EQ(sent[0].mid(20, 2).toInt(nullptr, 16), screen);
        QByteArray records;
        // A sent record is 62 characters, and 16 of them make the 992 a block can take. 65 keys
        // therefore need four full blocks and a fifth with a single key.
        const int counts[] = {16, 16, 16, 16, 1};
        for (int b = 0; b < 5; ++b) {
            EXPECT_EQ(sent[std::size_t(b + 1)].mid(4, 2).toInt(nullptr, 16), counts[b]);
            records += sent[std::size_t(b + 1)].mid(8);
        }
        // Only the very last block of the table carries the end mark.
        EXPECT_EQ(sent[5].mid(6, 2), screen == Register::kScreens ? "01" : "00");
        QByteArray expected;
        // Screen 2 covers held records 65 to 129. The first two characters of a held record are
        // not part of the sent one, so they are dropped before comparing.
        for (int k = 0; k < 65; ++k)
            expected += held[std::size_t((screen - 1) * 65 + k)].mid(2);
        EXPECT_EQ(records, expected) << "screen " << screen;
        // A next program is offered as long as screens remain, so the result is null after screen
        // 18.
        EXPECT_EQ(prg.NextPrgClass() != nullptr, screen < Register::kScreens);
        // Asking again changes nothing.
        EXPECT_EQ(prg.NextPrgClass() != nullptr, screen < Register::kScreens);
    }
    prg.SendRunEnded();
    EXPECT_EQ(prg.GetPrgName(), QStringLiteral("Direct Key"));
    EXPECT_EQ(sentBlocks(kDirectKeyClass).at(0).mid(20, 2), "01");
}

// Twenty keys split into 16 and 4, which the heads state in hex as 10 and 04. Both end marks are
// 00 because screen 2 is still to come. The second block opens with key 17, written 11.
TEST_F(DirectKeys3300, AShortScreenEndsItsOwnBlocks)
{
    serveKeys(Register::directKeys(2, 20));
    const std::vector<QByteArray> sent = sentBlocks(kDirectKeyClass);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].left(8), "00001000");
    EXPECT_EQ(sent[2].left(8), "00000400");
    EXPECT_EQ(sent[2].mid(8, 2), "11");
}

// A screen begins where key 1 arrives. Key 9 comes before any key 1, so it stays on screen 0
// without a name, and the three keys after it become screen 1.
TEST_F(DirectKeys3300, KeysBeforeTheFirstKeyOneGetScreenZero)
{
    std::vector<QByteArray> held = Register::directKeys(1, 3);
    held.insert(held.begin(), QByteArray("01") + "09" + repeat("FF0000", 10));
    m_keys.setRecords(Register::kDirectKeyCode, held);
    ASSERT_TRUE(receiveBlocks(kDirectKeyClass, m_keys.tableBlocks(Register::kDirectKeyCode)).ok);
    db::Table& table = program(kDirectKeyClass).OpenTable();
    EXPECT_TRUE(table.findKey({0, 9}));
    EXPECT_TRUE(table.value(QStringLiteral("Screen")).toString().isEmpty());
    EXPECT_TRUE(table.findKey({1, 3}));
    program(kDirectKeyClass).CloseTable();
}

// Type 1 puts FE before four digits, type 2 writes the six-digit number alone and type 3 puts FC
// before four digits. Unused entries are FF0000, and for type 2 a level of 0 counts as unused.
TEST_F(DirectKeys3300, EachKeyTypeWritesItsLevelEntries)
{
    const QByteArray unused = "FF0000";
    // This key is never received; it only gives saveAllocation() a table to describe.
    m_keys.setRecords(Register::kDirectKeyCode, Register::directKeys(1, 1));
    saveAllocation(m_keys);
    EXPECT_EQ(sentRecordOf(1, {12}), "05" "FE0012" + repeat(unused, 9));
    EXPECT_EQ(sentRecordOf(2, {123456, 0, 7}), "05" "123456" + unused + "000007" + repeat(unused, 7));
    EXPECT_EQ(sentRecordOf(3, {0, 25}), "05" "FC0000" "FC0025" + repeat(unused, 8));
    EXPECT_EQ(sentRecordOf(0, {5}), "05" + repeat(unused, 10));
    // A type the register does not know enters nothing.
    EXPECT_EQ(sentRecordOf(-1, {5}), "05" + repeat(unused, 10));
}

// OK on an untouched form must leave the rows as they were, so the whole table is compared before
// and after. Key 1 shows the department panel, keys 2 and 3 the PLU panel and key 4 neither.
TEST_F(DirectKeys3300, TheFormStoresAReceivedKeyBackAndAnUnusedKeyCannotBeEdited)
{
    serveKeys(Register::directKeys(1, 4));
    const QStringList before = rowsOf(kDirectKeyClass);
    for (int key : {1, 2, 3}) {
        db::Table& table = program(kDirectKeyClass).OpenTable();
        ASSERT_TRUE(table.findKey({1, key}));
        auto form = std::make_unique<TFrmEcrPrgSharp3300DirectKey>(nullptr, &program(kDirectKeyClass), table);
        form->show();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Direct Key"));
        EXPECT_EQ(form->pnlDept()->isHidden(), key != 1) << key;
        EXPECT_EQ(form->pnlPLU()->isHidden(), key == 1) << key;
        EXPECT_TRUE(form->btnOKClick());
        // The form was given the table by reference, so it goes before the table is closed.
        form.reset();
        program(kDirectKeyClass).CloseTable();
    }
    EXPECT_EQ(rowsOf(kDirectKeyClass), before);

    db::Table& table = program(kDirectKeyClass).OpenTable();
    ASSERT_TRUE(table.findKey({1, 4}));
    auto form = std::make_unique<TFrmEcrPrgSharp3300DirectKey>(nullptr, &program(kDirectKeyClass), table);
    form->show();
    EXPECT_FALSE(form->cbxType()->isEnabled());
    EXPECT_EQ(form->cbxType()->toolTip(), QStringLiteral("You can not edit this key."));
    EXPECT_TRUE(form->pnlDept()->isHidden());
    EXPECT_TRUE(form->pnlPLU()->isHidden());
    form->btnCancelClick();
    form.reset();
    program(kDirectKeyClass).CloseTable();
}
