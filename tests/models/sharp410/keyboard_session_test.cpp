// The 410's and 420's keyboard through whole sessions on both ROMs: the register's codes arrive
// in the rows of their positions, the looks the PC keeps stay, and a send gives the register
// back every code byte for byte.
#include "platform/db/table.h"
#include "tests/editing/key_pictures.h"
#include "tests/models/sharp410/session_410.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::s;
using Tables = sim::Sharp410Tables;

// Receives a keyboard into a table that already has a styled key and lacks its last position, then
// sends it back. The receive has to merge: codes come from the register, looks stay on rows that
// exist, and a row it must create gets default looks. The codes are served as separate records
// through m_tables and m_reg, and after the send they are read from m_tables again.
struct Keyboard410Rom
{
    std::string name;
    const TClass* (*model)();
    const char* program;
    // Serves as the number of codes served, the key of the last row and the row count expected
    // after the receive.
    int positions;
};

void PrintTo(const Keyboard410Rom& c, std::ostream* os)
{
    *os << c.name;
}

const Keyboard410Rom kKeyboardRoms410[] = {
    {"Sharp4101A", [] { return &tEcrSharp4101A::StaticClass(); }, "tEcrPrgSharp410FreeKey", 82},
    {"Sharp4102A", [] { return &tEcrSharp4102A::StaticClass(); }, "tEcrPrgSharp410FreeKey", 82},
    {"Sharp4201A", [] { return &tEcrSharp4201A::StaticClass(); }, "tEcrPrgSharp420FreeKey", 119},
    {"Sharp4202A", [] { return &tEcrSharp4202A::StaticClass(); }, "tEcrPrgSharp420FreeKey", 119},
};

class KeyboardSession410 : public Sharp410Session, public ::testing::WithParamInterface<Keyboard410Rom>
{
protected:
    const TClass& modelClass() const override { return *GetParam().model(); }
};

} // namespace

TEST_P(KeyboardSession410, AReceiveKeepsTheLooksAndASendGivesBackEveryCode)
{
    const Keyboard410Rom& c = GetParam();
    const std::vector<QByteArray> served = Tables::keyCodes410(c.positions);
    m_tables.setRecords(Tables::kFreeKeyCode, served);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    // A styled key, and a table that lacks its last position.
    withTable(c.program, [&](db::Table& table) {
        // Found before anything is received, so the table starts out with rows of its own.
        ASSERT_TRUE(table.findKey({1}));
        table.edit();
        table.setValue(s("Title"), s("COFFEE"));
        table.setValue(s("Color"), 0x00FF00);
        // Set to something other than 0 on purpose: unlike the title, color and picture, this
        // field must be reset by the receive.
        table.setValue(s("BtnType"), 1);
        table.setValue(s("Picture"), keytest::bitmapBytes());
        table.post();
        ASSERT_TRUE(table.findKey({c.positions}));
        // With this row gone, the receive has to add it, which the row count and the default font,
        // size and color below confirm.
        table.deleteRecord();
    });

    ASSERT_TRUE(receive(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    withTable(c.program, [&](db::Table& table) {
        EXPECT_EQ(table.recordCount(), c.positions);
        ASSERT_TRUE(table.findKey({1}));
        EXPECT_EQ(table.value(s("Code")).toInt(), 0x0B01);
        EXPECT_EQ(table.value(s("Title")).toString(), s("COFFEE"));
        EXPECT_EQ(table.value(s("Color")).toInt(), 0x00FF00);
        EXPECT_EQ(table.value(s("Picture")).toByteArray(), keytest::bitmapBytes());
        EXPECT_EQ(table.value(s("BtnType")).toInt(), 0) << "a received key is a single key again";
        ASSERT_TRUE(table.findKey({3}));
        // A second code, on a row that was not styled, shows that codes land by position.
        EXPECT_EQ(table.value(s("Code")).toInt(), 0x7777);
        ASSERT_TRUE(table.findKey({c.positions}));
        EXPECT_EQ(table.value(s("FontName")).toString(), s("Arial")) << "a new position gets the default look";
        EXPECT_EQ(table.value(s("FontSize")).toInt(), 8);
        EXPECT_EQ(table.value(s("Color")).toInt(), 0xFFFFFF);
    });

    // Cleared so that the codes compared at the end come from the send.
    m_tables.setRecords(Tables::kFreeKeyCode, {});
    ASSERT_TRUE(send(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // The register keeps what a send gives it as one setting record.
    QByteArray codes;
    for (const QByteArray& record : served)
        codes += record;
    // The list must hold exactly one record, the served codes joined in position order, so a code
    // lost, repeated or moved fails.
    EXPECT_EQ(m_tables.records(Tables::kFreeKeyCode), std::vector<QByteArray>{codes});
}

INSTANTIATE_TEST_SUITE_P(Roms, KeyboardSession410, ::testing::ValuesIn(kKeyboardRoms410),
                         [](const ::testing::TestParamInfo<Keyboard410Rom>& info) { return info.param.name; });
