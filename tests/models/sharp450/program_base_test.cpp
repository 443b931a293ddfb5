// The 450 program base: a 56-character header of 16 widths from the file's allocation row, blocks
// of up to 1000 record characters, setting files by byte address and count.
#include "models/sharp450/tecr_prg_sharp450.h"

#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/models/new_tables.h"
#include "tests/models/numbered_rows.h"
#include "tests/models/sharp3300/numbered_program.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/models/sharp750/blocks_750.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using framingtest::Numbered;

constexpr int kFile450 = 0x11;

class Sharp450ProgramBase : public Sharp450Machine
{
protected:
    QString workFile(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    // The allocation of kFile450: table 3, 200 records, field k k + 1 bytes wide (all 16, and
    // widths past them the register does not state).
    void receiveAllocation()
    {
        std::vector<int> widths;
        for (int k = 0; k < 16; ++k)
            widths.push_back(k + 1);
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp450FileAlloc");
        ASSERT_NE(alloc, nullptr);
        workfile::write(workFile("ALLOC.ECR"), {allocationBlock(kFile450, 3, 200, widths, 16)});
        const TransferResult saved = alloc->FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }

    tEcrPrgSharp450& add(qint32 code, qint32 recordSize)
    {
        return static_cast<tEcrPrgSharp450&>(
            *m_ecr->AddPrg(std::make_unique<Numbered<tEcrPrgSharp450>>(code, recordSize, false)));
    }

    // Sends `rows` numbered rows; the blocks as the work file holds them.
    std::vector<QByteArray> send(tEcrPrg& prg, int rows, TransferResult* result = nullptr)
    {
        return framingtest::sendNumberedRows(prg, rows, workFile("SEND.ECR"), result);
    }
};

} // namespace

TEST_F(Sharp450ProgramBase, AFileHeaderStatesSixteenWidthsOfItsAllocationRow)
{
    receiveAllocation();
    tEcrPrgSharp450& prg = add(kFile450, 8);
    const std::vector<QByteArray> blocks = send(prg, 1);
    ASSERT_EQ(blocks.size(), 2u);
    QByteArray expected = "/HDR1/" "11" "03" "00C8" "000000" "01" "01";
    for (int k = 0; k < 16; ++k)
        expected += QByteArray::number(k + 1, 16).toUpper().rightJustified(2, '0');
    EXPECT_EQ(blocks.front(), expected);
    EXPECT_EQ(prg.FieldLen(4), 10) << "widths in characters";
    EXPECT_EQ(prg.FieldLen(16), 0) << "the register states no more widths";
}

TEST_F(Sharp450ProgramBase, AFileWithoutItsAllocationRowIsNotSent)
{
    tEcrPrgSharp450& prg = add(kFile450, 8);
    TransferResult sent;
    send(prg, 1, &sent);
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.contains(QStringLiteral("Save the file allocations from the register first")))
        << sent.error.toStdString();
}

TEST_F(Sharp450ProgramBase, DataBlocksCarryUpToAThousandCharactersOfRecords)
{
    receiveAllocation();
    // 124-character records: 1000 div 124 = 8 a block.
    tEcrPrgSharp450& prg = add(kFile450, 124);
    EXPECT_EQ(prg.GetMaxRecsInBlk(), 8);

    EXPECT_EQ(send(prg, 0).size(), 1u) << "an empty table sends its header only";

    std::vector<QByteArray> blocks = send(prg, 8);
    ASSERT_EQ(blocks.size(), 2u) << "a full block and no empty one after it";
    EXPECT_EQ(blocks[1].left(8), "0000" "08" "01");
    EXPECT_EQ(blocks[1].size(), 8 + 8 * 124);

    blocks = send(prg, 9);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1].left(8), "0000" "08" "00");
    EXPECT_EQ(blocks[2].left(8), "0000" "01" "01");
    EXPECT_EQ(blocks[2].mid(8, 4), "0009");
}

TEST_F(Sharp450ProgramBase, ASettingFileGoesByByteAddressAndLength)
{
    // 120-character records: 8 a block, the second block's records from byte 8 x 60 = 480.
    tEcrPrgSharp450& prg = add(201, 120);
    const std::vector<QByteArray> blocks = send(prg, 9);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], QByteArray("/HDR1/" "00" "C9").leftJustified(56, '0'));
    EXPECT_EQ(blocks[1].left(10), "0000" "01E0" "00");
    EXPECT_EQ(blocks[2].left(10), "01E0" "003C" "01");
    EXPECT_EQ(blocks[2].size(), 10 + 120);
}

TEST_F(Sharp450ProgramBase, AReceivedBlockMustHoldWholeRecords)
{
    tEcrPrgSharp450& prg = add(kFile450, 4);
    std::vector<int> widths(16, 0);
    widths[15] = 0x21;
    const struct
    {
        const char* what;
        QByteArray records;
        bool ok;
    } cases[] = {
        {"three records", "000100020003", true},
        {"a character more", "0001000200031", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        workfile::write(workFile("RECV.ECR"),
                        {allocationBlock(kFile450, 3, 3, widths, 16), dataBlock(c.records, 3, true)});
        const TransferResult saved = prg.FileToTbl(workFile("RECV.ECR"));
        EXPECT_EQ(saved.ok, c.ok) << saved.error.toStdString();
        if (!c.ok)
            continue;
        EXPECT_EQ(prg.FieldLen(15), 66);
        db::Table& table = prg.OpenTable();
        EXPECT_EQ(table.recordCount(), 3);
        prg.CloseTable();
    }
}

// A table the PC never received holds no rows, so nothing goes to the register that it never gave
// and no look-up finds a row of nothing: only the clock (one row, the PC's time) and the keyboard
// (a row a key, each its own code) start with rows.
TEST_F(Sharp450ProgramBase, ANewTableStartsEmptyButTheClockAndTheKeyboard)
{
    const std::map<QByteArray, int> rows = newTableRows(*m_ecr);
    ASSERT_GT(rows.size(), 30u);
    for (const auto& [cls, count] : rows) {
        const int expected = cls == "tEcrPrgSharp450DateTime" ? 1 : cls == "tEcrPrgSharp450FreeKey" ? 69 : 0;
        EXPECT_EQ(count, expected) << cls.constData();
    }
}
