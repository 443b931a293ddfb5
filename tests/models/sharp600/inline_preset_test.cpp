// The 600's in-line preset: three blocks gathered into one file, its register entries kept as the
// texts the link names registers from; a file cut short keeps the registers the table had.
#include "models/sharp600/inline_preset_table.h"

#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Drives the preset's import through a real file under m_root: receive() stores simulated blocks
// and imports them, and text() then reads one field of the single row.
class Sharp600InlinePreset : public Sharp600Machine
{
protected:
    tEcrPrg& preset() { return *m_ecr->FindPrgByClass("tEcrPrgSharp600InlinePreset"); }

    // Receives the register's file, its last `dropBlocks` data blocks lost on the way.
    TransferResult receive(const QByteArray& record, int dropBlocks = 0)
    {
        sim::Sharp600Tables tables;
        tables.setInlinePreset600(record);
        std::vector<QByteArray> texts = tables.tableBlocks(sim::Sharp600Tables::kInlinePresetCode);
        EXPECT_EQ(texts.size(), 4u) << "a header and three blocks of 990";
        // The blocks go from the end, so the header stays and the loss shows only as missing data.
        texts.resize(texts.size() - std::size_t(dropBlocks));
        const QString path = QDir(m_root.path()).filePath(s("PRESET.ECR"));
        workfile::write(path, storedBlocks(texts));
        return preset().FileToTbl(path);
    }
    QString text(const char* field)
    {
        // The table is closed again before returning, so each call opens it afresh. Without a row
        // the result is an empty text, next to the failed count.
        db::Table& table = preset().OpenTable();
        EXPECT_EQ(table.recordCount(), 1);
        const QString value = table.first() ? table.value(s(field)).toString() : QString();
        preset().CloseTable();
        return value;
    }
};

} // namespace

TEST_F(Sharp600InlinePreset, ANewTableNamesNoRegister)
{
    // A full text holds ten entries of six digits. 254 entries fill 25 texts and leave four for
    // the 26th, hence 24 zeros, or 12 at three digits per terminal.
    EXPECT_EQ(text("Register 1"), QString(60, u'0'));
    EXPECT_EQ(text("Register 26"), QString(24, u'0'));
    EXPECT_EQ(text("Terminal 26"), QString(12, u'0'));
    EXPECT_EQ(text("Self Terminal Num"), s("0"));
}

TEST_F(Sharp600InlinePreset, TheRegisterEntriesBecomeTheRegisterTexts)
{
    std::vector<QByteArray> registers{"000101", "000102"};
    registers.resize(254, "000000");
    // Index 250 is the first entry of text 26, since 25 texts of ten come before it; index 253 is
    // its last.
    registers[250] = "999251";
    registers[253] = "000254";
    std::vector<int> terminals{1, 2};
    terminals.resize(254, 0);
    terminals[253] = 0x54; // two BCD digits, "54"
    QByteArray record = sim::Sharp600Tables::inlinePreset600(registers, terminals);
    // Unlike the terminals in the list, this one is plain binary: hex 1F reads as 31.
    record.replace(6, 2, "1F"); // this register: terminal 31
    const TransferResult saved = receive(record);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(text("Register 1"), s("000101000102") + QString(48, u'0'));
    EXPECT_EQ(text("Register 26"), s("999251000000000000000254"));
    EXPECT_EQ(text("Terminal 1"), s("001002") + QString(24, u'0'));
    EXPECT_EQ(text("Terminal 26"), s("000000000054"));
    EXPECT_EQ(text("Self Terminal Num"), s("31"));
}

TEST_F(Sharp600InlinePreset, AFileCutShortKeepsTheRegistersItHad)
{
    ASSERT_TRUE(receive(sim::Sharp600Tables::inlinePreset600({"000101"}, {1})).ok);
    // Two of the three data blocks arrive: 2 x 990 = 1980 characters.
    const TransferResult cut = receive(sim::Sharp600Tables::inlinePreset600({"000777"}, {7}), 1);
    EXPECT_FALSE(cut.ok);
    EXPECT_TRUE(cut.error.contains(s("1980 of the 2970 characters of the in-line preset"))) << cut.error.toStdString();
    EXPECT_EQ(text("Register 1").left(6), s("000101"));
}
