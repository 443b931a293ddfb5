// The 450's function keys, transaction texts and stack report against the simulated register:
// each is received through a real session and sent back byte for byte; a key changed in its
// dialog goes back with every other byte as the register gave it; a key table the register's
// file has no place for sends nothing.
#include "models/sharp450/func_key_table.h"
#include "models/sharp450/stack_report_form.h"

#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/editing/key_option_driver.h"
#include "tests/models/sharp450/session_450.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using testsupport::s;
using Tables = sim::Sharp450Tables;

// The tests share two members: m_reg is the simulated register that a session talks to, and
// m_tables holds the tables behind it and takes in what is sent. A round trip keeps a copy of the
// held bytes, receives them into the program's table, overwrites m_tables with zeros, sends, and
// compares m_tables with the copy. Without the overwriting, a send that wrote nothing would pass
// too.
class FuncKeys450Session : public Sharp450Session
{
protected:
    void SetUp() override
    {
        // The tables are filled before they are installed in the register, and takeSendsOf then
        // lets a test read from m_tables what it sent. The file allocation is received last,
        // through the register just set up, so the tests start with it in place.
        Sharp450Session::SetUp();
        m_tables.setKeysAndSettings450();
        m_tables.setFunctionKeysAndTexts450();
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
        ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    }
    bool sentTable(int code) const
    {
        // The code is looked for as upper-case hexadecimal without padding, so 26 would be sought
        // as "1A". It may stand anywhere in the parameters of a "10" command.
        const QByteArray param = QByteArray::number(code, 16).toUpper();
        const auto& commands = m_reg.commands();
        return std::any_of(commands.begin(), commands.end(),
                           [&](const sim::SharpRegisterResponder::Command& c) {
                               return c.cmd == "10" && c.params.contains(param);
                           });
    }
    QByteArray heldKeys() const
    {
        // All forty keys lie in one record, hence front(). With no record the result is an empty
        // array, which makes a comparison fail instead of reading an element that is not there.
        const std::vector<QByteArray> records = m_tables.records(Tables::kFunctionKeyCode);
        return records.empty() ? QByteArray() : records.front();
    }
    // The register's keys wiped to "0", so a send must bring every character back.
    void wipeKeys()
    {
        m_tables.setRecords(Tables::kFunctionKeyCode, {QByteArray(Tables::kFunctionKeyChars, '0')});
    }
};

TEST_F(FuncKeys450Session, ReceivesFortyKeysEachFromItsOffsetAndSendsThemBackByteForByte)
{
    const QByteArray held = heldKeys();
    ASSERT_TRUE(receive("tEcrPrgSharp450FunctionKey"));
    withTable("tEcrPrgSharp450FunctionKey", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 40);
        // Options is compared at fourteen characters for narrow and wide keys alike: key 1 fills
        // all fourteen, which is why key 2 starts at offset 14 of the file, while the eight
        // characters of key 17 are followed by six zeros.
        const std::pair<int, QByteArray> expected[] = {{1, "001250009999D2"},
                                                       {5, "5555555555"
                                                           "0000"},
                                                       {12, "22" + QByteArray(12, '0')},
                                                       {17, "05120200"
                                                            "000000"},
                                                       {34, "4444444444"
                                                            "0000"},
                                                       {40, "000000" + QByteArray(8, '0')}};
        for (const auto& [key, options] : expected) {
            ASSERT_TRUE(table.findKey({key})) << key;
            EXPECT_EQ(table.value(s("Options")).toByteArray(), options) << key;
        }
    });
    wipeKeys();
    ASSERT_TRUE(send("tEcrPrgSharp450FunctionKey"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(heldKeys(), held);
}

TEST_F(FuncKeys450Session, ATableWithoutEveryKeySendsNothing)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450FunctionKey"));
    withTable("tEcrPrgSharp450FunctionKey", [](db::Table& table) {
        // The last key is the one removed, so keys 1 to 39 would still sit at their right offsets.
        // Completeness of the table is therefore what the send has to check, not merely the order
        // of its keys.
        ASSERT_TRUE(table.findKey({40}));
        table.deleteRecord();
    });
    EXPECT_FALSE(send("tEcrPrgSharp450FunctionKey"));
    EXPECT_FALSE(sentTable(Tables::kFunctionKeyCode))
        << "39 keys would shift no key but leave the file short";
}

// One dialog on one key: what is typed, and where the key's record changes.
struct KeyEdit450
{
    // Also the suffix of the generated test's name, so it must be unique in the list and made of
    // letters and digits.
    std::string name;
    const char* dialog;
    int key;
    keytest::ControlTexts typed;
    int at;          // offset in the register's file
    QByteArray goes; // the characters there after OK
};

// GoogleTest finds this by the parameter's type and prints the name in its messages; otherwise it
// would print the struct's bytes.
void PrintTo(const KeyEdit450& c, std::ostream* os)
{
    *os << c.name;
}

class FuncKeyDialogs450Session : public FuncKeys450Session, public ::testing::WithParamInterface<KeyEdit450>
{
};

// The characters show each control's scale. A percent rate of 7.5 goes as 750 in six digits, a
// conversion rate of 1.2345 as 12345 in eight, and a limit of 123.45 as 12345 in ten. Key 17 holds
// "05120200" before its drawer box is typed into, so only the fourth of its eight characters
// changes.
const KeyEdit450 kKeyEdits450[] = {
    {"Percent", "TFrmEcrPrgSharp450FunctionKeyPercent", 2, {{"edtRate", s("7.5")}}, 14, "000750"},
    {"Discount", "TFrmEcrPrgSharp450FunctionKeyDiscount", 6, {{"edtAmount", s("1.5")}}, 66, "001500"},
    {"Conversion", "TfrmEcrPrgSharp450FunctionKeyConversion", 9, {{"edtRate", s("1.2345")}}, 96, "00012345"},
    {"RaPo", "TfrmEcrPrgSharp450FunctionKeyRaPo", 15, {{"edtHalo", s("2.5")}}, 126, "02"},
    {"Tender", "TfrmEcrPrgSharp450FunctionKeyTender", 17, {{"cbxDrawer", s("x")}}, 130, "05100200"},
    {"TenderNoHalo", "TfrmEcrPrgSharp450FunctionKeyTenderNoHalo", 32, {{"chkTax4", s("x")}}, 250, "22222A22"},
    {"CID", "TfrmEcrPrgSharp450FunctionKeyCID", 34, {{"edtHalo", s("123.45")}}, 266, "0000012345"},
    {"CaChk", "TfrmEcrPrgSharp450FunctionKeyCaChk", 36, {{"edtHalo", s("1")}}, 284, "00000100"},
};

TEST_P(FuncKeyDialogs450Session, ChangeTheirKeyAndTheFileGoesBackOtherwiseAsReceived)
{
    const KeyEdit450& c = GetParam();
    QByteArray expected = heldKeys();
    // The replacement is as long as what it replaces, so the offsets of the keys behind it stay
    // valid. It is built from the register's bytes before anything is received, independent of the
    // program's table.
    expected.replace(c.at, c.goes.size(), c.goes);
    ASSERT_TRUE(receive("tEcrPrgSharp450FunctionKey"));
    withTable("tEcrPrgSharp450FunctionKey", [&](db::Table& table) {
        ASSERT_TRUE(table.findKey({c.key}));
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(c.dialog));
        ASSERT_NE(factory, nullptr);
        // The cast is unchecked: a dialog named in kKeyEdits450 must derive from
        // TFrmEcrPrgKeyOptions. The pointer owns the dialog and destroys it at the end of the
        // lambda, while the table it edits is still open.
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(
            static_cast<editing::TFrmEcrPrgKeyOptions*>((*factory)(nullptr, nullptr, table, nullptr)));
        dialog->show();
        keytest::type(*dialog, c.typed);
        ASSERT_TRUE(dialog->btnOKClick());
    });
    wipeKeys();
    ASSERT_TRUE(send("tEcrPrgSharp450FunctionKey"));
    EXPECT_EQ(heldKeys(), expected);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FuncKeyDialogs450Session, ::testing::ValuesIn(kKeyEdits450),
                         [](const ::testing::TestParamInfo<KeyEdit450>& info) { return info.param.name; });

TEST_F(FuncKeys450Session, TransactionTextsRunOnAcrossTwoBlocksAndGoBackByteForByte)
{
    const QByteArray held = m_tables.stream(Tables::kTransactionTextCode);
    ASSERT_TRUE(receive("tEcrPrgSharp450TransactionText"));
    withTable("tEcrPrgSharp450TransactionText", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 70);
        // 1 and 70 are the ends of the run, 61 and 62 neighbours inside it. A text cut or shifted
        // on the way would show up as a wrong number in the descriptor.
        for (int number : {1, 61, 62, 70}) {
            ASSERT_TRUE(table.findKey({number})) << number;
            EXPECT_EQ(table.value(s("Descriptor")).toString().trimmed(), s("TEXT %1").arg(number));
        }
    });
    m_tables.setStream(Tables::kTransactionTextCode, QByteArray(held.size(), '0'));
    ASSERT_TRUE(send("tEcrPrgSharp450TransactionText"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.stream(Tables::kTransactionTextCode), held);
}

TEST_F(FuncKeys450Session, TransactionTextsWithAGapSendNothing)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450TransactionText"));
    withTable("tEcrPrgSharp450TransactionText", [](db::Table& table) {
        // A gap in the middle: 69 texts remain, and those from 31 on would move up one place if
        // they were sent as a plain run.
        ASSERT_TRUE(table.findKey({30}));
        table.deleteRecord();
    });
    EXPECT_FALSE(send("tEcrPrgSharp450TransactionText"));
    EXPECT_FALSE(sentTable(Tables::kTransactionTextCode));
}

TEST_F(FuncKeys450Session, TheStackReportGoesBackByteForByteThroughItsForm)
{
    const QByteArray held = Tables::stackReport450();
    ASSERT_TRUE(receive("tEcrPrgSharp450StackReport"));
    withTable("tEcrPrgSharp450StackReport", [&](db::Table& table) {
        ASSERT_TRUE(table.first());
        EXPECT_EQ(table.value(s("Data")).toByteArray(), held);
        TFrmEcrPrgSharp450StackReport form(nullptr, nullptr, table);
        form.show();
        // The form is opened and confirmed without a change, so its OK has to rebuild the same
        // bytes from the three entries it read. They take 8, 6 and 1 of the 70 places, which
        // leaves 55.
        EXPECT_EQ(form.entries().size(), 3u);
        EXPECT_EQ(form.memoryLeft(), 70 - 8 - 6 - 1);
        ASSERT_TRUE(form.btnOKClick());
    });
    m_tables.setRecords(Tables::kStackReportCode, {QByteArray(held.size(), '0')});
    ASSERT_TRUE(send("tEcrPrgSharp450StackReport"));
    // Comparing the whole list also checks that the send left exactly one record.
    EXPECT_EQ(m_tables.records(Tables::kStackReportCode), std::vector<QByteArray>{held});
}

} // namespace
