// The 770 program base: the 3300 framing on the 770's model, with the send header built from
// the whole allocation row of the table's code.
#include "models/sharp770/tecr_prg_sharp770.h"

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/block_framing.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/small_tables.h"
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
    EXPECT_EQ(sent.error,
              QStringLiteral("The register has no file allocated for Numbered: the file allocations "
                             "saved from it have no row for file 22"));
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

// The 770 takes its system parameters and key sizes from 3300 classes, but a setting file of a
// 770 class states its bytes after a four-character offset, in four characters, whatever class
// lays its record out.
TEST_F(Sharp770ProgramBase, EverySettingFileHeadsItsBlocksAsThe770Does)
{
    m_ecr->AddPrg(std::make_unique<tEcrPrgSharp770KeySizeTable>());
    int settingFiles = 0;
    for (qint32 i = 1; i <= m_ecr->PrgCount(); ++i) {
        const auto* prg = objectCast<tEcrPrgSharp750>(m_ecr->Prg(i));
        if (prg == nullptr || prg->GetPrgCode() < sharp::kFirstSettingCode
            || !prg->ClassName().startsWith("tEcrPrgSharp770"))
            continue;
        ++settingFiles;
        EXPECT_EQ(prg->Framing().settingCountChars, 4) << prg->ClassName().constData();
    }
    EXPECT_GE(settingFiles, 2);

    // The system parameters' one block: byte offset 0000, 62 bytes (003E), the last block.
    tEcrPrg* srv = m_ecr->FindPrgByClass("tEcrPrgSharp770Srv");
    ASSERT_NE(srv, nullptr);
    srv->OpenTable();
    srv->CloseTable();
    const TransferResult sent = srv->FileFromTbl(workFile("SRV.ECR"), true);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    const std::vector<QByteArray> blocks = workfile::read(workFile("SRV.ECR"));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].left(10), "0000003E01");
    EXPECT_EQ(blocks[1].size(), 10 + 124);
}
