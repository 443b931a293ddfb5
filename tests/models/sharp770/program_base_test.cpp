// The 770 program base: the 3300 framing on the 770's model, with the send header built from
// the whole allocation row of the table's code.
#include "models/sharp770/tecr_prg_sharp770.h"

#include "core/model/polls/all_polls.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "tests/models/sharp3300/numbered_program.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using framingtest::Numbered;

class Sharp770ProgramBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    QString workFile(const char* name) const
    {
        return QDir(m_root.path()).filePath(QString::fromLatin1(name));
    }

    // The allocation of file 0x15: fields 0 to 6, field 20 and field 36.
    void receiveAllocation()
    {
        std::vector<int> widths{2, 1, 3, 6, 5, 4, 7};
        widths.resize(48, 0);
        widths[20] = 9;
        widths[36] = 12;
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp770FileAlloc");
        ASSERT_NE(alloc, nullptr);
        workfile::write(workFile("ALLOC.ECR"), {allocationBlock(0x15, 3, 200, widths)});
        ASSERT_TRUE(alloc->FileToTbl(workFile("ALLOC.ECR")).ok);
    }

    tEcrPrgSharp770& addProgram(qint32 code, qint32 recordSize, bool field20, bool sized = false)
    {
        auto prg = std::make_unique<Numbered<tEcrPrgSharp770>>(code, recordSize, field20, sized);
        return static_cast<tEcrPrgSharp770&>(*m_ecr->AddPrg(std::move(prg)));
    }

    QByteArray sentHeader(tEcrPrg& prg)
    {
        db::Table& table = prg.OpenTable();
        while (table.first())
            table.deleteRecord();
        table.append();
        table.setValue(QStringLiteral("Number"), 1);
        table.post();
        prg.CloseTable();
        const TransferResult sent = prg.FileFromTbl(workFile("SEND.ECR"), true);
        EXPECT_TRUE(sent.ok) << sent.error.toStdString();
        const std::vector<QByteArray> blocks = workfile::read(workFile("SEND.ECR"));
        return blocks.empty() ? QByteArray() : blocks.front();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

} // namespace

TEST_F(Sharp770ProgramBase, TheHeaderTakesTheWholeAllocationRow)
{
    receiveAllocation();
    tEcrPrgSharp770& plain = addProgram(0x15, 8, false);
    QByteArray header = sentHeader(plain);
    ASSERT_EQ(header.size(), 184);
    EXPECT_EQ(header.left(24), "/HDR1/"
                               "15"
                               "03"
                               "00C8"
                               "000000"
                               "01"
                               "01");
    EXPECT_EQ(header.mid(24, 14), "02010306050407");
    EXPECT_EQ(header.mid(30, 2), "06");
    EXPECT_EQ(header.mid(64, 2), "00") << "a table without field 20";
    // Every width of the row, not the first seven only: records sized by them keep their size.
    EXPECT_EQ(plain.FieldLen(3), 12);
    EXPECT_EQ(plain.FieldLen(36), 24);
    EXPECT_EQ(plain.FieldLen(20), 18);

    // A table that carries field 20 sends the register's width of it.
    tEcrPrgSharp770& wide = addProgram(0x15, 8, true);
    header = sentHeader(wide);
    EXPECT_EQ(header.mid(64, 2), "09");
}

TEST_F(Sharp770ProgramBase, ATableSizedByItsAllocationIsNotSentWithoutItsRow)
{
    receiveAllocation();
    tEcrPrgSharp770& unlisted = addProgram(0x16, 8, false, true);
    const TransferResult sent = unlisted.FileFromTbl(workFile("UNLISTED.ECR"), true);
    EXPECT_FALSE(sent.ok);
    EXPECT_EQ(sent.error, QStringLiteral("Save the file allocations from the register first"));
}

TEST_F(Sharp770ProgramBase, SettingFilesAndReceivedHeaders)
{
    tEcrPrgSharp770& setting = addProgram(201, 124, false);
    EXPECT_EQ(setting.GetMaxRecsInBlk(), 8) << "992 div 124";
    const QByteArray header = sentHeader(setting);
    EXPECT_EQ(header, QByteArray("/HDR1/"
                                 "00"
                                 "C9")
                          .leftJustified(184, '0'));

    // A received header with "10" at 26 (behind STX and the sequence digit): field 0 of 32
    // characters.
    tEcrPrgSharp770& plain = addProgram(0x15, 8, false);
    workfile::write(workFile("RECV.ECR"),
                    {allocationBlock(0x15, 3, 1, {0x10}), dataBlock("00070000", 1, true)});
    ASSERT_TRUE(plain.FileToTbl(workFile("RECV.ECR")).ok);
    EXPECT_EQ(plain.FieldLen(0), 32);
    db::Table& table = plain.OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.value(QStringLiteral("Number")).toLongLong(), 7);
    plain.CloseTable();
}
