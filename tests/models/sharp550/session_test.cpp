// A 550 on "Direct to COM1" against the simulated register: whole sessions receive its totals,
// counters and in-line preset, send its tables back byte for byte, pass a program sent to an
// in-line master on with the broadcast job, and refuse what would reach the register empty; a
// 570 has no link, and its event fails with nothing on the line.
#include "models/sharp550/placeholder_models.h"
#include "platform/db/table.h"
#include "tests/models/sharp550/session_550.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

namespace {

using testsupport::s;
using T550 = sim::Sharp550Tables;

// Adds nothing to the base, but TEST_F and TEST_P take the suite name from the fixture class, so
// the plain sessions report as Session550 and the round trips can build on the same type.
class Session550 : public Sharp550Session
{
};

// The register's logo: "THANK YOU" on line 1, the other lines empty.
QByteArray logo550()
{
    // Nine characters become 18 hex digits, and zeros fill the rest of 252, which is six lines of
    // 42 digits. An empty line is therefore a run of zeros, not blanks.
    return QByteArray("THANK YOU").toHex().toUpper().leftJustified(252, '0');
}

// Builds 160 keys of four hex digits, 640 in all. Each key holds its own number, so key 160 is
// "00A0" and a shifted or swapped key shows in the comparison; key 61 alone holds 1B01, a value
// whose high byte is not zero.
QByteArray keyboard550()
{
    QByteArray text;
    for (int key = 1; key <= 160; ++key)
        text += QByteArray::number(key == 61 ? 0x1B01 : key, 16).toUpper().rightJustified(4, '0');
    return text;
}

// Three sequences of 25 keys, four decimal digits a key: 300 characters, with key 5 of sequence 2
// as "0205". No two keys share a value, so a misplaced one is noticed.
QByteArray autoKeys550()
{
    QByteArray text;
    for (int n = 1; n <= 3; ++n)
        for (int k = 1; k <= 25; ++k)
            text += QByteArray::number(n * 100 + k).rightJustified(4, '0');
    return text;
}

// Sixteen texts of 16 hex digits each, 256 in all. "LINE16" takes 12 digits and is filled up with
// "0000".
QByteArray transTexts550()
{
    QByteArray text;
    for (int n = 1; n <= 16; ++n)
        text += QByteArray("LINE" + QByteArray::number(n)).toHex().toUpper().leftJustified(16, '0');
    return text;
}

// One case of the round trip. Exactly one of records and stream is filled: the test looks at
// whether records is empty to decide how to load the register and what to compare afterwards.
struct RoundTrip550
{
    std::string name;
    const char* program;
    int code;
    std::vector<QByteArray> records; // a table of records
    QByteArray stream;               // or a file of units running on over the blocks
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip550; without it a failing case is printed as raw bytes.
void PrintTo(const RoundTrip550& c, std::ostream* os)
{
    *os << c.name;
}

class Session550RoundTrip : public Session550, public ::testing::WithParamInterface<RoundTrip550>
{
};

// The data must be in the form the program itself sends, or a correct send would differ from it.
// So Preset1 has "0000" after its seven options, where reserved digits go out as zero, and the
// printer's flags are 00 or 01.
const RoundTrip550 kRoundTrips550[] = {
    {"SModeOptions", "tEcrPrgSharp550SModeOptions", T550::kSModeCode, T550::sModeOptions550(false), {}},
    {"Preset1",
     "tEcrPrgSharp550Preset1",
     209,
     {"01020304050607"
      "0000"
      "0203"
      "1234"
      "2345"
      "3456"
      "0120"
      "0109"},
     {}},
    {"Pgm2Code", "tEcrPrgSharp550PGM2Code", 194, {"4321"}, {}},
    {"KitchenPrinter", "tEcrPrgSharp550KPPreset", 241, {"0501000100"}, {}},
    {"Logo", "tEcrPrgSharp550Logo", 210, {}, logo550()},
    {"TransactionText", "tEcrPrgSharp550TransText", 214, {}, transTexts550()},
    {"AutoKey", "tEcrPrgSharp550AutoKey", 212, {}, autoKeys550()},
    {"Keyboard", "tEcrPrgSharp550Keyboard", 195, {}, keyboard550()},
    {"DirectKey", "tEcrPrgSharp550DirectKey", 213, {}, QByteArray("0123FE05FF00").repeated(21)},
    {"TransactionPreset", "tEcrPrgSharp550TransactnPrst", T550::kTransPresetCode550, {T550::transPreset550()}, {}},
};

// A 570 on COM1: a model without a link.
class Session570 : public Sharp550Session
{
protected:
    // Replaces just the model; the simulated register stays wired up, so that the test can show
    // that nothing reached it.
    const TClass& modelClass() const override { return tEcrSharp570::StaticClass(); }
};

} // namespace

TEST_F(Session550, ReceivesTheTotalsCountersAndInlinePreset)
{
    // Amounts are given in cents and read back from the table in whole units: 123456 becomes
    // 1234.56 and -525 becomes -5.25. The fourth amount, 700, arrives as Train GT.
    m_tables.setRecords(T550::kCurrentGTCode, {T550::grandTotals550({123456, -525, 0, 700})});
    m_tables.setRecords(T550::kConsolidationGTCode, {T550::grandTotals550({223456, 0, -1, 70})});
    m_tables.setRecords(T550::kCurrentZCode, {T550::zCounters550({41, 2, 3, 4, 5, 6, 7, 8})});
    // Two registers are given, and the check below expects the third to read as "000000".
    m_tables.setRecords(T550::kInlinePresetCode, {T550::inlinePreset550({"000101", "000102"})});
    m_tables.installInto(m_reg);

    ASSERT_TRUE(receive("tEcrPrgSharp550CurrentGT"));
    withTable("tEcrPrgSharp550CurrentGT", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_DOUBLE_EQ(table.value(s("GT 1")).toDouble(), 1234.56);
        EXPECT_DOUBLE_EQ(table.value(s("GT 2")).toDouble(), -5.25);
        EXPECT_DOUBLE_EQ(table.value(s("Train GT")).toDouble(), 7.0);
    });
    ASSERT_TRUE(receive("tEcrPrgSharp550ConsolidationGT"));
    withTable("tEcrPrgSharp550ConsolidationGT", [](db::Table& table) {
        table.first();
        EXPECT_DOUBLE_EQ(table.value(s("GT 3")).toDouble(), -0.01);
    });
    ASSERT_TRUE(receive("tEcrPrgSharp550CurrentZ"));
    withTable("tEcrPrgSharp550CurrentZ", [](db::Table& table) {
        table.first();
        EXPECT_EQ(table.value(s("General Z1")).toInt(), 41);
        EXPECT_EQ(table.value(s("Daily Net Z2")).toInt(), 8);
    });
    ASSERT_TRUE(receive("tEcrPrgSharp550InlinePreset"));
    withTable("tEcrPrgSharp550InlinePreset", [](db::Table& table) {
        table.first();
        EXPECT_EQ(table.value(s("Register 2")).toString(), s("000102"));
        EXPECT_EQ(table.value(s("Register 3")).toString(), s("000000"));
    });
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
}

TEST_P(Session550RoundTrip, ReceivesTheTableAndSendsItBackByteForByte)
{
    const RoundTrip550& c = GetParam();
    if (c.records.empty())
        m_tables.setStream(c.code, c.stream);
    else
        m_tables.setRecords(c.code, c.records);
    m_tables.installInto(m_reg);
    // From here on, what the register is sent ends up in m_tables, where the comparison at the end
    // reads it.
    m_tables.takeSendsOf(m_reg);

    ASSERT_TRUE(receive(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // The register forgets the table; it keeps the length of its records, so that it cuts the
    // send into records as it did.
    m_tables.setRecords(c.code, c.records.empty()
                                    ? std::vector<QByteArray>{}
                                    : std::vector<QByteArray>{QByteArray(c.records.front().size(), '0')});
    ASSERT_TRUE(send(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    if (c.records.empty())
        EXPECT_EQ(m_tables.stream(c.code), c.stream);
    else
        EXPECT_EQ(m_tables.records(c.code), c.records);
}

// The name becomes the last part of the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, Session550RoundTrip, ::testing::ValuesIn(kRoundTrips550),
                         [](const ::testing::TestParamInfo<RoundTrip550>& info) { return info.param.name; });

// The commands the register took after the last send ("10"), as "cmd|sub|param...".
QByteArrayList commandsAfterSend(const std::vector<sim::SharpRegisterResponder::Command>& commands)
{
    // Every "10" empties the list, so what remains follows the last one; if there was no "10", all
    // commands are returned.
    QByteArrayList after;
    for (const auto& command : commands) {
        if (command.cmd == "10") {
            after.clear();
            continue;
        }
        QByteArray text = command.cmd + "|" + command.sub;
        for (const QByteArray& param : command.params)
            text += "|" + param;
        after << text;
    }
    return after;
}

TEST_F(Session550, ASendToAnInlineMasterWithBroadcastOnEndsWithTheBroadcastJob)
{
    m_tables.setRecords(T550::kSModeCode, T550::sModeOptions550(true));
    m_tables.setStream(210, logo550());
    m_tables.installInto(m_reg);
    // The options are received first because the send depends on them: they make this 550 an
    // in-line master. The logo is received so that there is something to send.
    ASSERT_TRUE(receive("tEcrPrgSharp550SModeOptions"));
    ASSERT_TRUE(receive("tEcrPrgSharp550Logo"));
    struct Case
    {
        bool broadcast;
        QByteArrayList after;
    };
    for (const Case& c : {Case{true, {"31|00|4614", "99|00"}}, Case{false, {"99|00"}}}) {
        SCOPED_TRACE(c.broadcast);
        withTable("tEcrPrgSharp550InlineBroadcast", [&](db::Table& table) {
            // The broadcast setting is one row: it is edited if it exists and appended if not, so
            // the second case changes the first case's row.
            if (table.first())
                table.edit();
            else
                table.append();
            table.setValue(s("Broadcast"), c.broadcast);
            table.post();
        });
        ASSERT_TRUE(send("tEcrPrgSharp550Logo"));
        // Commands of the two receives, and of the case before, do not count here, since the
        // helper starts afresh at the last "10". With broadcast off just "99|00" may follow.
        EXPECT_EQ(commandsAfterSend(m_reg.commands()), c.after);
    }
}

TEST_F(Session550, AnEmptySingleProgramSendFailsAndNothingOfItGoesOnTheLine)
{
    m_tables.installInto(m_reg);
    EXPECT_FALSE(send("tEcrPrgSharp550Preset1"));
    // Other commands are allowed; what must not appear is a "10", because the table was never
    // filled and the send has to fail before it.
    for (const auto& command : m_reg.commands())
        EXPECT_NE(command.cmd, QByteArray("10")) << "no send command";
    EXPECT_TRUE(m_reg.receivedTables().empty());
}

TEST_F(Session570, AnEventOnAPlaceholderFailsWithNothingOnTheLine)
{
    EXPECT_FALSE(send("tEcrPrgSharp570PLU"));
    // Stricter than the empty 550 send above: the register is not even selected.
    EXPECT_EQ(m_reg.selects(), 0);
    EXPECT_TRUE(m_reg.commands().empty());
}
