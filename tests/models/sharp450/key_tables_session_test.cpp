// The 450's key, logo, small setting and tax tables against the simulated register: each is
// received through a real session and sent back byte for byte; the one-character files (auto
// keys, logos) and the logo text run over two blocks; the keyboard keeps the looks the PC gave
// its keys; and a table the register cannot hold as it stands sends nothing.
#include "models/sharp450/key_tables.h"
#include "models/sharp450/tax_tables.h"

#include "platform/db/table.h"
#include "tests/models/sharp450/session_450.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using testsupport::s;
using Tables = sim::Sharp450Tables;

// Gives each test a simulated register already holding the key, logo, setting and tax tables. The
// session's receive loads a program's table from the register, withTable reads or edits it, and
// send returns it to the register. What arrives is compared through m_tables, and the register's
// command log shows whether a table was sent at all.
class Keys450Session : public Sharp450Session
{
protected:
    void SetUp() override
    {
        Sharp450Session::SetUp();
        m_tables.setKeysAndSettings450();
        m_tables.installInto(m_reg);
        // From here on the tables the PC sends land in m_tables, which is why a test can compare
        // m_tables.records before and after a send.
        m_tables.takeSendsOf(m_reg);
    }
    bool sentTable(int code) const
    {
        // The log has the code in capital hex digits, while QByteArray::number gives small ones;
        // without toUpper a code with a letter in it would never be found.
        const QByteArray param = QByteArray::number(code, 16).toUpper();
        const auto& commands = m_reg.commands();
        return std::any_of(commands.begin(), commands.end(), [&](const sim::SharpRegisterResponder::Command& c) {
            // The code may stand anywhere in the parameters, so a false result means that no "10"
            // command mentioned it at all.
            return c.cmd == "10" && c.params.contains(param);
        });
    }
};

struct KeysRoundTrip
{
    std::string name;
    // The class name by which the session finds the program.
    const char* program;
    int code;
    bool stream; // a file of one-character records
};

void PrintTo(const KeysRoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

class Keys450RoundTrip : public Keys450Session, public ::testing::WithParamInterface<KeysRoundTrip>
{
};

// The auto keys and the two graphic logos are the streams. The logo text also runs over two blocks
// but has ordinary records, so it is compared record by record.
const KeysRoundTrip kKeysRoundTrips[] = {
    {"AutoKey", "tEcrPrgSharp450AutoKey", Tables::kAutoKeyCode, true},
    {"Cashier", "tEcrPrgSharp450Cashier", Tables::kCashierCode, false},
    {"DirectKey", "tEcrPrgSharp450DirectKey", Tables::kDirectKeyCode, false},
    {"FreeKey", "tEcrPrgSharp450FreeKey", Tables::kFreeKeyCode, false},
    {"GraphicLogo1", "tEcrPrgSharp450GraphicLogo1", Tables::kGraphicLogo1Code, true},
    {"GraphicLogo2", "tEcrPrgSharp450GraphicLogo2", Tables::kGraphicLogo2Code, true},
    {"LinkPLU", "tEcrPrgSharp450LinkPLU", Tables::kLinkPluCode, false},
    {"LogoText", "tEcrPrgSharp450LogoText", Tables::kLogoTextCode, false},
    {"MixMatch", "tEcrPrgSharp450MixMatch", Tables::kMixMatchCode, false},
    {"NonPLU", "tEcrPrgSharp450NonPLU", Tables::kNonPluCode, false},
    {"PBLUCode", "tEcrPrgSharp450PBLUCode", Tables::kPbluCodeCode, false},
    {"PGM2Code", "tEcrPrgSharp450PGM2Code", Tables::kPgm2CodeCode, false},
    {"ScaleTare", "tEcrPrgSharp450ScaleTare", Tables::kScaleTareCode, false},
    {"SlipLogoText", "tEcrPrgSharp450SlipLogoText", Tables::kSlipLogoTextCode, false},
    {"SlipVPText", "tEcrPrgSharp450SlipVPText", Tables::kSlipVpTextCode, false},
    {"TaxQuantity", "tEcrPrgSharp450TaxQuantity", Tables::kTaxQuantityCode, false},
    {"TaxTable", "tEcrPrgSharp450TaxTable", Tables::kTaxTableCode, false},
};

} // namespace

TEST_P(Keys450RoundTrip, ReceivesTheTableAndSendsItBackByteForByte)
{
    const KeysRoundTrip& c = GetParam();
    // Taken as a copy, because setRecords below overwrites the register's side and this is then
    // the only memory of what was held.
    const std::vector<QByteArray> held = m_tables.records(c.code);
    ASSERT_FALSE(held.empty());
    // The file programs are framed from the allocation the register states.
    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    // A receive must come before the send: it fills the PC's table, and the send has nothing else
    // to rebuild the records from.
    ASSERT_TRUE(receive(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // The register keeps its records' size: what it held is wiped to "0" before the send.
    m_tables.setRecords(c.code, {QByteArray(held.front().size(), '0')});
    ASSERT_TRUE(send(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // A stream comes back as one text, so its one-character records are joined before comparing.
    // Where the blocks were divided plays no part.
    if (c.stream)
        EXPECT_EQ(m_tables.stream(c.code), [&] {
            QByteArray text;
            for (const QByteArray& byte : held)
                text += byte;
            return text;
        }());
    else
        EXPECT_EQ(m_tables.records(c.code), held) << m_tables.records(c.code).front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tables, Keys450RoundTrip, ::testing::ValuesIn(kKeysRoundTrips),
                         [](const ::testing::TestParamInfo<KeysRoundTrip>& info) { return info.param.name; });

TEST_F(Keys450Session, TheAutoKeysOfTwoBlocksComeBackOneRowEachTheFirstEmptyStepEndingTheRow)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450AutoKey"));
    withTable("tEcrPrgSharp450AutoKey", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 13);
        ASSERT_TRUE(table.findKey({12}));
        EXPECT_EQ(table.value(s("Soft Key 1")).toInt(), 269);
        EXPECT_EQ(table.value(s("Soft Key 2")).toInt(), 5377);
        EXPECT_EQ(table.value(s("Soft Key 3")).toInt(), 0x1B04);
        // Steps without a key read as 0, so the row's sequence is the steps before its first 0:
        // three here, and none in row 13.
        EXPECT_EQ(table.value(s("Soft Key 4")).toInt(), 0);
        ASSERT_TRUE(table.findKey({13}));
        EXPECT_EQ(table.value(s("Soft Key 1")).toInt(), 0);
    });
}

TEST_F(Keys450Session, AStepAfterAnEmptyOneGoesAsEmptyTheSequenceHavingEnded)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450AutoKey"));
    withTable("tEcrPrgSharp450AutoKey", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({1}));
        table.edit();
        table.setValue(s("Soft Key 1"), 5);
        table.setValue(s("Soft Key 2"), 17);
        table.setValue(s("Soft Key 3"), 0);
        // This 9 stands behind the 0 of step 3 and so must not reach the register.
        table.setValue(s("Soft Key 4"), 9);
        table.post();
    });
    ASSERT_TRUE(send("tEcrPrgSharp450AutoKey"));
    // Each step is four hex digits: 5 goes as 0005 and 17 as 0011. The other 92 characters are 23
    // steps of FFFF, the empty mark, which also covers the 9 in step 4.
    EXPECT_EQ(m_tables.stream(Tables::kAutoKeyCode).left(100), "0005" "0011" + QByteArray(92, 'F'));
}

TEST_F(Keys450Session, TheLogoTextOfTwoBlocksIsNumberedOnAcrossThem)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450LogoText"));
    withTable("tEcrPrgSharp450LogoText", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 25);
        for (int line : {1, 20, 21, 25}) {
            ASSERT_TRUE(table.findKey({line})) << line;
            EXPECT_EQ(table.value(s("Logo")).toString(), s("LINE %1").arg(line));
        }
    });
}

TEST_F(Keys450Session, TheKeyboardKeepsTheLooksOfItsKeysThroughAReceive)
{
    withTable("tEcrPrgSharp450FreeKey", [](db::Table& table) {
        // The keyboard is complete before anything is received, and an untouched position carries
        // its own number as its code, 5 for position 5.
        EXPECT_EQ(table.recordCount(), tEcrPrgSharp450FreeKey::kNewPositions);
        ASSERT_TRUE(table.findKey({5}));
        EXPECT_EQ(table.value(s("Code")).toInt(), 5);
        table.edit();
        table.setValue(s("Title"), s("COFFEE"));
        table.setValue(s("Color"), 0x00FF00);
        table.setValue(s("BtnType"), 2);
        table.post();
    });
    ASSERT_TRUE(receive("tEcrPrgSharp450FreeKey"));
    withTable("tEcrPrgSharp450FreeKey", [](db::Table& table) {
        // The receive writes into the existing positions; the same count shows that it adds no
        // rows and drops none.
        EXPECT_EQ(table.recordCount(), tEcrPrgSharp450FreeKey::kNewPositions);
        ASSERT_TRUE(table.findKey({5}));
        // The code is the register's to decide and is replaced, while title and colour exist only
        // on the PC and have to survive.
        EXPECT_EQ(table.value(s("Code")).toInt(), 5377);
        EXPECT_EQ(table.value(s("Title")).toString(), s("COFFEE"));
        EXPECT_EQ(table.value(s("Color")).toInt(), 0x00FF00);
        EXPECT_EQ(table.value(s("BtnType")).toInt(), 0) << "a received key is a single key again";
        ASSERT_TRUE(table.findKey({7}));
        EXPECT_EQ(table.value(s("Code")).toInt(), 0x1007);
        // A position nobody has styled still gets its received code and stays white.
        EXPECT_EQ(table.value(s("Color")).toInt(), 0xFFFFFF);
    });
}

TEST_F(Keys450Session, ReceivedRecordsReadAsTheRegisterMeantThem)
{
    // The allocations come first for the programs in the list that are framed from them.
    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    for (const char* program : {"tEcrPrgSharp450MixMatch", "tEcrPrgSharp450NonPLU", "tEcrPrgSharp450DirectKey",
                                "tEcrPrgSharp450TaxTable", "tEcrPrgSharp450Cashier", "tEcrPrgSharp450ScaleTare"})
        ASSERT_TRUE(receive(program)) << program;
    withTable("tEcrPrgSharp450MixMatch", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({1}));
        EXPECT_EQ(table.value(s("Adjust Amount")).toInt(), 1200);
    });
    withTable("tEcrPrgSharp450NonPLU", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({1}));
        // The sign is kept as text, because a number could not tell "02" from "2".
        EXPECT_EQ(table.value(s("System Sign")).toString(), s("02")) << "EAN 13 keeps the leading 0";
        EXPECT_TRUE(table.value(s("Check Digit Used")).toBool());
        ASSERT_TRUE(table.findKey({2}));
        EXPECT_EQ(table.value(s("System Sign")).toString(), s("2"));
    });
    withTable("tEcrPrgSharp450DirectKey", [](db::Table& table) {
        // Pairs of Type and Code for direct keys 1 to 4. The final two share a type, with codes
        // from a single digit up to six.
        const std::pair<int, int> expected[] = {{0, 0}, {1, 12}, {2, 123456}, {2, 1}};
        for (int number = 1; number <= 4; ++number) {
            ASSERT_TRUE(table.findKey({number}));
            EXPECT_EQ(table.value(s("Type")).toInt(), expected[number - 1].first) << number;
            EXPECT_EQ(table.value(s("Code")).toInt(), expected[number - 1].second) << number;
        }
    });
    withTable("tEcrPrgSharp450TaxTable", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({1}));
        EXPECT_DOUBLE_EQ(table.value(s("Rate")).toDouble(), 8.25);
        EXPECT_DOUBLE_EQ(table.value(s("Break Point")).toDouble(), 5.0);
        EXPECT_DOUBLE_EQ(table.value(s("Pitch 1")).toDouble(), 0.25);
        EXPECT_DOUBLE_EQ(table.value(s("Pitch 2")).toDouble(), 0.45);
        // An unused pitch reads as 0, and that ends the list: the PitchAfterAZero case fails for
        // setting a pitch behind this one.
        EXPECT_DOUBLE_EQ(table.value(s("Pitch 3")).toDouble(), 0.0);
    });
    withTable("tEcrPrgSharp450Cashier", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({7}));
        EXPECT_EQ(table.value(s("Descriptor")).toString(), s("ANN"));
        EXPECT_EQ(table.value(s("Drawer Open")).toInt(), 2);
        EXPECT_EQ(table.value(s("Code")).toInt(), 3);
    });
    withTable("tEcrPrgSharp450ScaleTare", [](db::Table& table) {
        ASSERT_TRUE(table.first());
        // 0.29 times 100 is 28.999999999999996 in a double, so a sender that cut instead of
        // rounding would write 28. The round trip of this table catches that.
        EXPECT_DOUBLE_EQ(table.value(s("Tare 1")).toDouble(), 0.29);
        EXPECT_DOUBLE_EQ(table.value(s("Tare 3")).toDouble(), 12.34);
    });
}

namespace {

// An edit the register cannot take: the send fails and the register gets nothing of the table.
struct Refusal
{
    std::string name;
    const char* program;
    int code;
    // Run on the received table. It should change a single thing, so that the failing send can be
    // put down to it.
    std::function<void(db::Table&)> edit;
};

void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.name;
}

class Keys450Refusal : public Keys450Session, public ::testing::WithParamInterface<Refusal>
{
};

// Changes one field of the first row in the table's order. A failed ASSERT leaves only this
// helper, not the test that called it.
void editFirst(db::Table& table, const char* field, const QVariant& value)
{
    ASSERT_TRUE(table.first());
    table.edit();
    table.setValue(s(field), value);
    table.post();
}

// The values sit just past a limit of the record. A tare of 100.5 is 10050 hundredths, above the
// four digits of 9999. Pitch 2 at 1.25 rises exactly 100 cents over the received Pitch 1 of 0.25.
// Pitch 4 follows the zero in Pitch 3. The adjust amount has nine digits and the cashier code
// three.
const Refusal kRefusals[] = {
    {"TareAbove9999", "tEcrPrgSharp450ScaleTare", Tables::kScaleTareCode,
     [](db::Table& table) { editFirst(table, "Tare 2", 100.5); }},
    {"NegativeTare", "tEcrPrgSharp450ScaleTare", Tables::kScaleTareCode,
     [](db::Table& table) { editFirst(table, "Tare 2", -1.0); }},
    {"RiseOf100Cents", "tEcrPrgSharp450TaxTable", Tables::kTaxTableCode,
     [](db::Table& table) { editFirst(table, "Pitch 2", 1.25); }},
    {"PitchAfterAZero", "tEcrPrgSharp450TaxTable", Tables::kTaxTableCode,
     [](db::Table& table) { editFirst(table, "Pitch 4", 0.60); }},
    {"TaxTableOutOfPlace", "tEcrPrgSharp450TaxTable", Tables::kTaxTableCode,
     [](db::Table& table) { editFirst(table, "Number", 3); }},
    {"AutoKeyRowMissing", "tEcrPrgSharp450AutoKey", Tables::kAutoKeyCode,
     [](db::Table& table) {
         // The stream carries no row numbers, so without row 4 the rows behind it would move up
         // and land on the wrong auto keys.
         ASSERT_TRUE(table.findKey({4}));
         table.deleteRecord();
     }},
    {"LogoLineMissing", "tEcrPrgSharp450GraphicLogo1", Tables::kGraphicLogo1Code,
     [](db::Table& table) {
         // The logo is a stream as well, where a missing line would shift the lines after it.
         ASSERT_TRUE(table.findKey({2}));
         table.deleteRecord();
     }},
    {"AdjustAmountTooWide", "tEcrPrgSharp450MixMatch", Tables::kMixMatchCode,
     [](db::Table& table) { editFirst(table, "Adjust Amount", 100000000); }},
    {"DepartmentKeyAbove99", "tEcrPrgSharp450DirectKey", Tables::kDirectKeyCode,
     [](db::Table& table) {
         // Key 2 was received as type 1 with code 12; 100 needs a third digit.
         ASSERT_TRUE(table.findKey({2}));
         table.edit();
         table.setValue(s("Code"), 100);
         table.post();
     }},
    {"SystemSignNoNumber", "tEcrPrgSharp450NonPLU", Tables::kNonPluCode,
     [](db::Table& table) { editFirst(table, "System Sign", s("A2")); }},
    {"CashierCodeTooWide", "tEcrPrgSharp450Cashier", Tables::kCashierCode,
     [](db::Table& table) { editFirst(table, "Code", 123); }},
};

} // namespace

TEST_P(Keys450Refusal, SendsNothingAndFails)
{
    const Refusal& c = GetParam();
    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    // Starts from a table that is known to send, as the round trip shows, so the edit is what
    // makes the send fail.
    ASSERT_TRUE(receive(c.program));
    withTable(c.program, c.edit);
    // The register's side is emptied after the receive. Otherwise the old records would still be
    // there, and finding none afterwards would prove nothing.
    m_tables.setRecords(c.code, {});

    EXPECT_FALSE(send(c.program));
    EXPECT_TRUE(m_tables.records(c.code).empty());
    // Goes further than the empty records: the table was not even announced, so the refusal falls
    // before any of it goes over the line.
    EXPECT_FALSE(sentTable(c.code));
}

INSTANTIATE_TEST_SUITE_P(Tables, Keys450Refusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });
