// The 3301's in-line preset: its record read into the table's fields, its blank first row, and
// a table offered for saving only.
#include "models/sharp3301/inline_preset_table.h"

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

using namespace settingrecord;

namespace {

// Needs no application object, as only the program and its table are exercised and no widget is
// built.
class Sharp3301InlinePreset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp3301Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp3301_1E>();
        // The checked cast gives access to the concrete class; the assertion after it stops a test
        // from running on a null program.
        m_prg = objectCast<tEcrPrgSharp3301InlinePreset>(m_ecr->FindPrgByClass("tEcrPrgSharp3301InlinePreset"));
        ASSERT_NE(m_prg, nullptr);
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    // Borrowed from m_ecr and not to be used once the model has been reset.
    tEcrPrgSharp3301InlinePreset* m_prg = nullptr;
};

// 192.168.1.20, master 1, backup 2, retry on; registers 000123 and 123456 on terminals 3 and 4,
// the rest none; the end flag set. Characters 14-15 and the tail carry what no field models.
QByteArray presetRecord()
{
    // 78 bytes make 156 characters, and each pair gives a character position and a byte written
    // there as two hex digits: C0 at 0 is 192, A8 at 2 is 168, 14 at 6 is 20. The byte at 12
    // combines the retry bit 04 with a stray 01.
    QByteArray text = record(78, {{0, 0xC0}, {2, 0xA8}, {4, 0x01}, {6, 0x14}, {8, 0x01}, {10, 0x02},
                                  {12, 0x04 | 0x01}, {14, 0x77}, {112, 0x03}, {114, 0x04}, {144, 0x01},
                                  {146, 0x5A}});
    // Registers are plain digits, six characters each from 16. Sixteen of them end at 112, where
    // the terminals start with two characters each, ending at 144 with the end flag. The
    // replacement has the same length as what it replaces, so later positions hold.
    text.replace(16, 6, "000123");
    text.replace(22, 6, "123456");
    return text;
}

} // namespace

TEST_F(Sharp3301InlinePreset, StatesTheTableAndOffersItForSavingOnly)
{
    EXPECT_EQ(m_prg->GetPrgCode(), 240);
    EXPECT_EQ(m_prg->GetPrgName(), QStringLiteral("Inline Preset"));
    EXPECT_TRUE(m_prg->GetPrgRjeCode().isEmpty());
    // Counted in characters: 78 bytes at two hex digits each.
    EXPECT_EQ(m_prg->GetPrgRecSize(), 156);
    EXPECT_EQ(m_prg->GetMaxRecsInBlk(), 6);
    EXPECT_EQ(m_prg->GetPrgCapSet().bits(), 2);
    EXPECT_TRUE(m_prg->GetFormClass().isEmpty());
    EXPECT_TRUE(m_prg->GetDetailForm().isEmpty());
    EXPECT_TRUE(m_prg->GetGrdRptForm().isEmpty());
    EXPECT_EQ(m_prg->NextPrgClass(), nullptr);
    EXPECT_EQ(m_prg->ProgramTableName(), QStringLiteral("Default.tEcrPrgSharp3301InlinePreset"));
    // The setting file's records start behind the 3301's two extra characters.
    EXPECT_EQ(m_prg->ExtraHeadChars(), 2);

    const db::TableDef& def = m_prg->tableDef();
    QStringList names;
    for (const db::FieldDef& field : def.fields)
        names << field.name;
    // Fatal, because at() below must not be asked for an index beyond the list. The fixed order is
    // 7 leading fields, 16 registers from index 7, 16 terminals from 23 and two more from 39.
    ASSERT_GE(names.size(), 41);
    EXPECT_EQ(names.mid(0, 7), QStringList({"IP Addr 1", "IP Addr 2", "IP Addr 3", "IP Addr 4", "Mstr Terminal Num",
                                            "Bckp Mstr Term Num", "Retry"}));
    EXPECT_EQ(names.at(7), QStringLiteral("Register 1"));
    EXPECT_EQ(names.at(22), QStringLiteral("Register 16"));
    EXPECT_EQ(names.at(23), QStringLiteral("Terminal 1"));
    EXPECT_EQ(names.at(38), QStringLiteral("Terminal 16"));
    EXPECT_EQ(names.mid(39, 2), QStringList({"Exec End Flag", "Subnet Mask"}));
    // The table has no primary index, so its row can't be looked up by key the way the function
    // keys are.
    EXPECT_EQ(def.primaryIndex(), -1);
}

// A null value also converts to 0, so toInt() alone could not tell a master terminal set to zero
// from an unset one. The isNull() check makes the difference, and IP Addr 1 shows the opposite
// case.
TEST_F(Sharp3301InlinePreset, ANewTableHoldsOneRowWithBothMasterTerminalsZeroAndNoRegisters)
{
    db::Table& table = m_prg->OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.value(QStringLiteral("Mstr Terminal Num")).toInt(), 0);
    EXPECT_FALSE(table.value(QStringLiteral("Mstr Terminal Num")).isNull());
    EXPECT_EQ(table.value(QStringLiteral("Bckp Mstr Term Num")).toInt(), 0);
    for (int n = 1; n <= 16; ++n)
        EXPECT_TRUE(table.value(QStringLiteral("Register %1").arg(n)).toString().isEmpty()) << n;
    EXPECT_TRUE(table.value(QStringLiteral("IP Addr 1")).isNull());
}

TEST_F(Sharp3301InlinePreset, ReadsAddressTerminalsRegistersAndFlagsFromTheRecord)
{
    db::Table& table = receive(*m_prg, presetRecord());
    EXPECT_EQ(table.value(QStringLiteral("IP Addr 1")).toInt(), 192);
    EXPECT_EQ(table.value(QStringLiteral("IP Addr 2")).toInt(), 168);
    EXPECT_EQ(table.value(QStringLiteral("IP Addr 3")).toInt(), 1);
    EXPECT_EQ(table.value(QStringLiteral("IP Addr 4")).toInt(), 20);
    EXPECT_EQ(table.value(QStringLiteral("Mstr Terminal Num")).toInt(), 1);
    EXPECT_EQ(table.value(QStringLiteral("Bckp Mstr Term Num")).toInt(), 2);
    EXPECT_TRUE(table.value(QStringLiteral("Retry")).toBool());
    EXPECT_EQ(table.value(QStringLiteral("Register 1")).toString(), QStringLiteral("000123"));
    EXPECT_EQ(table.value(QStringLiteral("Register 2")).toString(), QStringLiteral("123456"));
    // A register that is zero in a received record reads as six zeros, unlike the empty text in a
    // new table's row.
    EXPECT_EQ(table.value(QStringLiteral("Register 3")).toString(), QStringLiteral("000000"));
    EXPECT_EQ(table.value(QStringLiteral("Terminal 1")).toInt(), 3);
    EXPECT_EQ(table.value(QStringLiteral("Terminal 2")).toInt(), 4);
    EXPECT_EQ(table.value(QStringLiteral("Terminal 16")).toInt(), 0);
    EXPECT_TRUE(table.value(QStringLiteral("Exec End Flag")).toBool());
    // No characters of the record feed this field, so it stays null after receiving.
    EXPECT_TRUE(table.value(QStringLiteral("Subnet Mask")).isNull());
    // Only bit 2 of the byte at 12 is the retry flag.
    db::Table& bitZeroOnly = receive(*m_prg, presetRecord().replace(12, 2, "01"));
    EXPECT_FALSE(bitZeroOnly.value(QStringLiteral("Retry")).toBool());
}
