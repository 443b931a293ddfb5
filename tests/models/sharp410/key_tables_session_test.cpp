// The 410's and 420's direct keys, function keys and auto keys through whole sessions on both
// ROMs: each table comes from the simulated register and goes back byte for byte (an RCC2A's
// direct keys and every auto-key file cut across blocks wherever the keys fall); a key missing
// from a stream table goes out empty, so no later key takes its place; a short function-key block
// fails the receive and the table keeps its keys; every function-key dialog stores the key it is
// opened on back unchanged.
#include "models/sharp410/func_key_table.h"

#include "editing/key_option_form.h"
#include "editing/program_form.h"
#include "models/common/func_key_map.h"
#include "platform/db/table.h"
#include "tests/models/sharp410/session_410.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::s;
using Tables = sim::Sharp410Tables;

// Runs each key table from the simulated register into the program's table and back, and compares
// the register's bytes before and after. One list of cases drives two suites: the full round trip
// for all of them, and a missing row for those whose stream is cut into equal units. The function
// keys have a third suite, since their area is sent whole or not at all. The steps keep one order:
// set and install the register's data, receive, empty the register's side, send, compare. m_tables
// is the shared state, serving the receive and collecting the send.
const TClass* model4101A()
{
    return &tEcrSharp4101A::StaticClass();
}
const TClass* model4102A()
{
    return &tEcrSharp4102A::StaticClass();
}
const TClass* model4201A()
{
    return &tEcrSharp4201A::StaticClass();
}
const TClass* model4202A()
{
    return &tEcrSharp4202A::StaticClass();
}

// One table of one model: what the register holds, as records (rows one a record) or as a
// stream of `unitChars` a row.
struct KeyTable410Case
{
    std::string name;
    // A function and not a class pointer, so StaticClass() is first called when a test asks for
    // its model and not while the static table is being built.
    const TClass* (*model)();
    const char* program;
    int code;
    std::vector<QByteArray> records; // empty: the table is a stream
    QByteArray stream;
    // The records the table must hold after the receive.
    int rows;
    int unitChars; // of a stream of rows: the characters of one; 0: records, or one area
    // What a send must put where a row is missing. It has exactly unitChars characters, or every
    // later row would move; it stays blank where unitChars is 0.
    QByteArray emptyUnit;
};

void PrintTo(const KeyTable410Case& c, std::ostream* os)
{
    *os << c.name;
}

// Three slots of 14 characters, the 42 of one RCC2A direct key. This and the next constant are
// copied into the table below and must stay above it, as statics of one file are initialized in
// the order they are defined.
const QByteArray kInhibitedKey2A = QByteArray("FF000000000000").repeated(3);
// Fifty steps of four characters, the 200 of one auto key.
const QByteArray kEmptyAutoKey = QByteArray("FFFF").repeated(50);

// The 1A direct keys are separate records; the other tables are streams. The function keys are
// streams too but have unitChars 0, because a missing key there stops the send and leaves no gap
// to fill. The auto keys come in different numbers, 7, 5, 3 and 9, so no fixed row count could
// pass.
const KeyTable410Case kKeyTables410[] = {
    {"Sharp4101ADirectKeys", model4101A, "tEcrPrgSharp410DirectKey", Tables::kDirectKeyCode,
     Tables::directKeys410(60, false), {}, 60, 0, {}},
    {"Sharp4201ADirectKeys", model4201A, "tEcrPrgSharp420DirectKey", Tables::kDirectKeyCode,
     Tables::directKeys410(114, false), {}, 114, 0, {}},
    {"Sharp4102ADirectKeys", model4102A, "tEcrPrgSharp410DirectKey2A", Tables::kDirectKeyCode, {},
     Tables::joined410(Tables::directKeys410(30, true)), 30, 42, kInhibitedKey2A},
    {"Sharp4202ADirectKeys", model4202A, "tEcrPrgSharp420DirectKey2A", Tables::kDirectKeyCode, {},
     Tables::joined410(Tables::directKeys410(114, true)), 114, 42, kInhibitedKey2A},
    {"Sharp4101AFunctionKeys", model4101A, "tEcrPrgSharp410FunctionKey", Tables::kFunctionKeyCode, {},
     Tables::functionKeys410(false), 41, 0, {}},
    {"Sharp4102AFunctionKeys", model4102A, "tEcrPrgSharp410FunctionKey2A", Tables::kFunctionKeyCode, {},
     Tables::functionKeys410(true), 41, 0, {}},
    {"Sharp4201AFunctionKeys", model4201A, "tEcrPrgSharp410FunctionKey", Tables::kFunctionKeyCode, {},
     Tables::functionKeys410(false), 41, 0, {}},
    {"Sharp4202AFunctionKeys", model4202A, "tEcrPrgSharp410FunctionKey2A", Tables::kFunctionKeyCode, {},
     Tables::functionKeys410(true), 41, 0, {}},
    {"Sharp4101AAutoKeys", model4101A, "tEcrPrgSharp410AutoKey", Tables::kAutoKeyCode, {}, Tables::autoKeys410(7), 7,
     200, kEmptyAutoKey},
    {"Sharp4102AAutoKeys", model4102A, "tEcrPrgSharp410AutoKey", Tables::kAutoKeyCode, {}, Tables::autoKeys410(5), 5,
     200, kEmptyAutoKey},
    {"Sharp4201AAutoKeys", model4201A, "tEcrPrgSharp420AutoKey", Tables::kAutoKeyCode, {}, Tables::autoKeys410(3), 3,
     200, kEmptyAutoKey},
    {"Sharp4202AAutoKeys", model4202A, "tEcrPrgSharp420AutoKey", Tables::kAutoKeyCode, {}, Tables::autoKeys410(9), 9,
     200, kEmptyAutoKey},
};

class KeyTablesSession410 : public Sharp410Session, public ::testing::WithParamInterface<KeyTable410Case>
{
protected:
    const TClass& modelClass() const override { return *GetParam().model(); }

    // Empty records mark a stream case, and wipe(), held() and served() choose by the same test; a
    // case must fill one of the two and leave the other empty. The data is set before it is
    // installed.
    void serve()
    {
        const KeyTable410Case& c = GetParam();
        if (c.records.empty())
            m_tables.setStream(c.code, c.stream);
        else
            m_tables.setRecords(c.code, c.records);
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
    }
    // Called between receive and send. Without it held() could still return the served bytes, and
    // a send that wrote nothing would pass.
    void wipe()
    {
        const KeyTable410Case& c = GetParam();
        if (c.records.empty())
            m_tables.setStream(c.code, {});
        else
            m_tables.setRecords(c.code, {});
    }
    // Records are joined before they are compared, because a send may reach the register cut
    // differently from the records it served; only the bytes and their order count.
    QByteArray held() const
    {
        const KeyTable410Case& c = GetParam();
        return c.records.empty() ? m_tables.stream(c.code) : Tables::joined410(m_tables.records(c.code));
    }
    QByteArray served() const
    {
        const KeyTable410Case& c = GetParam();
        return c.records.empty() ? c.stream : Tables::joined410(c.records);
    }
};

} // namespace

TEST_P(KeyTablesSession410, ComesFromTheRegisterAndGoesBackByteForByte)
{
    const KeyTable410Case& c = GetParam();
    serve();
    ASSERT_TRUE(receive(c.program));
    withTable(c.program, [&](db::Table& table) { EXPECT_EQ(table.recordCount(), c.rows); });
    wipe();
    ASSERT_TRUE(send(c.program));
    // The register must also have accepted the blocks as they came, not just ended up with the
    // right bytes.
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(held(), served());
}

INSTANTIATE_TEST_SUITE_P(Roms, KeyTablesSession410, ::testing::ValuesIn(kKeyTables410),
                         [](const ::testing::TestParamInfo<KeyTable410Case>& info) { return info.param.name; });

namespace {

// The tables streamed in units of their rows.
class UnitStreamSession410 : public KeyTablesSession410
{
};

// Leaves out the records and the function keys, so the suite gets the two RCC2A direct-key tables
// and the four auto-key tables.
std::vector<KeyTable410Case> unitStreams410()
{
    std::vector<KeyTable410Case> streams;
    for (const KeyTable410Case& c : kKeyTables410)
        if (c.unitChars > 0)
            streams.push_back(c);
    return streams;
}

} // namespace

TEST_P(UnitStreamSession410, AKeyMissingFromTheTableGoesOutEmptyInItsPlace)
{
    const KeyTable410Case& c = GetParam();
    serve();
    ASSERT_TRUE(receive(c.program));
    // first() and next() lead to the second row whatever its key number is. It has rows after it,
    // so a send that closed the gap would shift them.
    withTable(c.program, [](db::Table& table) {
        ASSERT_TRUE(table.first());
        ASSERT_TRUE(table.next());
        table.deleteRecord();
    });
    wipe();
    ASSERT_TRUE(send(c.program));
    QByteArray expected = c.stream;
    // The second unit starts one unit in: characters 42 to 83 for a direct key, 200 to 399 for an
    // auto key.
    expected.replace(c.unitChars, c.unitChars, c.emptyUnit);
    EXPECT_EQ(held(), expected);
}

INSTANTIATE_TEST_SUITE_P(Roms, UnitStreamSession410, ::testing::ValuesIn(unitStreams410()),
                         [](const ::testing::TestParamInfo<KeyTable410Case>& info) { return info.param.name; });

namespace {

// The function keys of one ROM.
struct FuncKeys410Case
{
    std::string name;
    const TClass* (*model)();
    const char* program;
    // Picks the layout in which functionKeys410 builds the register's keys; it has to agree with
    // the model and program of the same case.
    bool rcc2A;
    // Gives the dialog class for a key number.
    const sharp::FuncKeyMap& (*map)();
};

void PrintTo(const FuncKeys410Case& c, std::ostream* os)
{
    *os << c.name;
}

// One model for each of the two function-key programs, the 1A taken from the 410 and the 2A from
// the 420.
const FuncKeys410Case kFuncKeys410[] = {
    {"Sharp4101A", model4101A, "tEcrPrgSharp410FunctionKey", false, &tEcrPrgSharp410FunctionKey::Map},
    {"Sharp4202A", model4202A, "tEcrPrgSharp410FunctionKey2A", true, &tEcrPrgSharp410FunctionKey2A::Map},
};

class FuncKeysSession410 : public Sharp410Session, public ::testing::WithParamInterface<FuncKeys410Case>
{
protected:
    const TClass& modelClass() const override { return *GetParam().model(); }

    // Puts the full set of function keys into the register, so each test can start with a receive.
    void SetUp() override
    {
        Sharp410Session::SetUp();
        m_tables.setStream(Tables::kFunctionKeyCode, Tables::functionKeys410(GetParam().rcc2A));
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
    }
    // The options of each row in table order, taken before and after a step to show whether any
    // key changed.
    std::vector<QByteArray> options()
    {
        std::vector<QByteArray> rows;
        withTable(GetParam().program, [&](db::Table& table) {
            for (bool more = table.first(); more; more = table.next())
                rows.push_back(table.value(s("Options")).toByteArray());
        });
        return rows;
    }
};

} // namespace

TEST_P(FuncKeysSession410, AShortBlockFailsTheReceiveAndTheKeysStay)
{
    const FuncKeys410Case& c = GetParam();
    ASSERT_TRUE(receive(c.program));
    const std::vector<QByteArray> before = options();
    // Makes sure there is something to keep; two empty lists would compare equal below.
    ASSERT_EQ(before.size(), 41u);
    // The data is cut after 300 characters and installed again, so the second receive gets the
    // short area and not the one from SetUp.
    m_tables.setStream(Tables::kFunctionKeyCode, Tables::functionKeys410(c.rcc2A).left(300));
    m_tables.installInto(m_reg);
    EXPECT_FALSE(receive(c.program));
    EXPECT_EQ(options(), before);
}

TEST_P(FuncKeysSession410, ATableWithoutEveryKeySendsNothing)
{
    const FuncKeys410Case& c = GetParam();
    ASSERT_TRUE(receive(c.program));
    withTable(c.program, [](db::Table& table) {
        // The last key is removed, so even a gap at the very end, which would move no other key,
        // must stop the send.
        ASSERT_TRUE(table.findKey({41}));
        table.deleteRecord();
    });
    // Kept only to show that the register's side was filled until the next line; its emptiness
    // after the send then means that nothing arrived.
    const QByteArray held = m_tables.stream(Tables::kFunctionKeyCode);
    m_tables.setStream(Tables::kFunctionKeyCode, {});
    EXPECT_FALSE(send(c.program));
    EXPECT_TRUE(m_tables.stream(Tables::kFunctionKeyCode).isEmpty());
    EXPECT_FALSE(held.isEmpty());
}

TEST_P(FuncKeysSession410, EveryDialogStoresItsKeyBackUnchanged)
{
    const FuncKeys410Case& c = GetParam();
    ASSERT_TRUE(receive(c.program));
    const std::vector<QByteArray> before = options();
    withTable(c.program, [&](db::Table& table) {
        // kKeys of the 1A class bounds the loop for both ROMs, as both programs hold 41 keys. Keys
        // for which the map names no dialog are skipped.
        for (int key = 1; key <= tEcrPrgSharp410FunctionKey::kKeys; ++key) {
            const QString dialogClass = c.map().DialogOf(key);
            if (dialogClass.isEmpty())
                continue;
            ASSERT_TRUE(table.findKey({key})) << key;
            const MaintenanceFormFactory* factory = findMaintenanceForm(dialogClass);
            ASSERT_NE(factory, nullptr) << dialogClass.toStdString();
            // Each dialog is destroyed at the end of its turn, before findKey moves the table it
            // was working on.
            std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(
                static_cast<editing::TFrmEcrPrgKeyOptions*>((*factory)(nullptr, nullptr, table, nullptr)));
            dialog->show();
            EXPECT_TRUE(dialog->btnOKClick()) << key << " " << dialogClass.toStdString();
        }
    });
    // The table is compared first and the sent stream after it, so a failure shows whether a
    // dialog or the send changed a key.
    EXPECT_EQ(options(), before);
    m_tables.setStream(Tables::kFunctionKeyCode, {});
    ASSERT_TRUE(send(c.program));
    EXPECT_EQ(m_tables.stream(Tables::kFunctionKeyCode), Tables::functionKeys410(c.rcc2A));
}

INSTANTIATE_TEST_SUITE_P(Roms, FuncKeysSession410, ::testing::ValuesIn(kFuncKeys410),
                         [](const ::testing::TestParamInfo<FuncKeys410Case>& info) { return info.param.name; });
