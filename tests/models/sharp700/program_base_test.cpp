// The 700 program base: the 600's framing, with the header widths of fields 0 to 7 (field 20's
// at 64 for the tables that carry it), whole records a block and setting files by byte offset.
#include "models/sharp700/tecr_prg_sharp700.h"

#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/models/numbered_rows.h"
#include "tests/models/sharp3300/numbered_program.h"
#include "tests/models/sharp700/machine_700.h"
#include "tests/models/sharp750/blocks_750.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using framingtest::Numbered;

constexpr int kFile700 = 0x11;

// Width of field k in the allocation of kFile700: k + 1 bytes, so that every width shows.
int widthOf700(int k)
{
    // Field 7 is thus 8 bytes and field 20 is 21, stated in a header as 08 and 15.
    return k + 1;
}

// One byte as two upper-case hex digits, so 21 gives 15. A value over 255 would come out longer
// and shift the fields after it.
QByteArray hex2of700(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

// A 700 machine on which each test puts small programs of a chosen code and record size, to check
// the framing apart from any real table's fields.
class Sharp700ProgramBase : public Sharp700Machine
{
protected:
    QString workFile(const char* name) const
    {
        return QDir(m_root.path()).filePath(QString::fromLatin1(name));
    }

    void receiveAllocation()
    {
        std::vector<int> widths;
        // Eighty fields give widths from 1 to 80, each of which fits the two hex digits it has in
        // the header.
        for (int k = 0; k < 80; ++k)
            widths.push_back(widthOf700(k));
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc");
        ASSERT_NE(alloc, nullptr);
        // The 3 and the 200 come back in the headers sent later, as 03 and 00C8.
        workfile::write(workFile("ALLOC.ECR"), {allocationBlock(kFile700, 3, 200, widths, 80)});
        const TransferResult saved = alloc->FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }

    // The machine owns the new program. `field20` tells it whether its header carries that width;
    // by default it does not.
    tEcrPrgSharp700& add(qint32 code, qint32 recordSize, bool field20 = false)
    {
        return static_cast<tEcrPrgSharp700&>(
            *m_ecr->AddPrg(std::make_unique<Numbered<tEcrPrgSharp700>>(code, recordSize, field20)));
    }

    // Fills the program's table with `rows` numbered records and returns the blocks sent. Pass
    // `result` where a refusal is expected.
    std::vector<QByteArray> send(tEcrPrg& prg, int rows, TransferResult* result = nullptr)
    {
        return framingtest::sendNumberedRows(prg, rows, workFile("SEND.ECR"), result);
    }
};

} // namespace

TEST_F(Sharp700ProgramBase, TheHeaderStatesTheAllocationRowsFirstEightWidthsAndField20WhereTheTableCarriesIt)
{
    receiveAllocation();
    for (const bool field20 : {false, true}) {
        SCOPED_TRACE(field20 ? "with field 20" : "without");
        tEcrPrgSharp700& prg = add(kFile700, 8, field20);
        const std::vector<QByteArray> blocks = send(prg, 1);
        ASSERT_EQ(blocks.size(), 2u);
        const QByteArray& header = blocks.front();
        // 24 characters of head and 80 widths of two digits make 184.
        ASSERT_EQ(header.size(), 184);
        EXPECT_EQ(header.left(24), "/HDR1/"
                                   "11"
                                   "03"
                                   "00C8"
                                   "000000"
                                   "01"
                                   "01");
        for (int k = 0; k < 80; ++k) {
            // The allocation states a width for all 80 fields, so a field that must stay 00 cannot
            // pass just because its width was missing.
            const bool stated = k < 8 || (field20 && k == 20);
            EXPECT_EQ(header.mid(24 + 2 * k, 2), stated ? hex2of700(widthOf700(k)) : QByteArray("00"))
                << "field " << k;
        }
        EXPECT_EQ(header.mid(184 - 2), "00");
    }
}

TEST_F(Sharp700ProgramBase, AFileWithoutItsAllocationRowOrRecordSizeIsNotSent)
{
    // No allocation saved: the register's widths are unknown, and nothing goes.
    tEcrPrgSharp700& prg = add(kFile700, 8);
    // This has to come before receiveAllocation: the missing row is the only reason for the
    // refusal here.
    TransferResult sent;
    EXPECT_TRUE(send(prg, 1, &sent).empty());
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.contains(QStringLiteral("Save the file allocations from the register first")))
        << sent.error.toStdString();

    receiveAllocation();
    // The allocation row exists by now, which leaves the record size of 0 as the reason.
    tEcrPrgSharp700& sizeless = add(kFile700, 0);
    EXPECT_TRUE(send(sizeless, 1, &sent).empty());
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.contains(QStringLiteral("has no record size"))) << sent.error.toStdString();
}

TEST_F(Sharp700ProgramBase, DataBlocksCarryWholeRecordsAndMarkTheLast)
{
    receiveAllocation();
    // 124-character records: 992 div 124 = 8 a block.
    tEcrPrgSharp700& prg = add(kFile700, 124);
    EXPECT_EQ(prg.GetMaxRecsInBlk(), 8);
    EXPECT_EQ(send(prg, 0).size(), 1u) << "an empty table sends its header only";

    // Eight records fill the block exactly, and that block must itself carry the mark of the last
    // one.
    std::vector<QByteArray> blocks = send(prg, 8);
    ASSERT_EQ(blocks.size(), 2u) << "a full block and no empty one after it";
    EXPECT_EQ(blocks[1].left(8), "0000"
                                 "08"
                                 "01");
    EXPECT_EQ(blocks[1].size(), 8 + 8 * 124);

    // One record more opens a second block, so the first now ends in 00 and only the second in 01.
    blocks = send(prg, 9);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1].left(8), "0000"
                                 "08"
                                 "00");
    EXPECT_EQ(blocks[2].left(8), "0000"
                                 "01"
                                 "01");
    // Records are numbered from 1 and begin with their number, so the ninth one opens the second
    // block.
    EXPECT_EQ(blocks[2].mid(8, 4), "0009");
}

TEST_F(Sharp700ProgramBase, ASettingFileGoesByByteOffsetAndCount)
{
    // 4-character records: 248 a block; 250 of them take two blocks, the second at byte 496.
    tEcrPrgSharp700& prg = add(201, 4);
    // No allocation has been saved in this test: code 201 is a setting file and is sent without
    // one. Its header states no widths.
    const std::vector<QByteArray> blocks = send(prg, 250);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], QByteArray("/HDR1/"
                                    "00"
                                    "C9")
                             .leftJustified(184, '0'));
    // The head is 10 characters here, against 8 for a file of records: offset, byte count and last
    // mark. 248 records of 4 characters are 992 characters, or 496 bytes, hex 01F0.
    EXPECT_EQ(blocks[1].left(10), "0000"
                                  "01F0"
                                  "00")
        << "offset 0, 496 bytes";
    // The two records left over are 8 characters, so 4 bytes.
    EXPECT_EQ(blocks[2].left(10), "01F0"
                                  "0004"
                                  "01")
        << "offset 496, 4 bytes, the last block";
    // The first block took records 1 to 248, so the second begins with 249.
    EXPECT_EQ(blocks[2].mid(10, 4), "0249");
}

TEST_F(Sharp700ProgramBase, AReceivedHeaderStatesEightyWidthsAndAddsNoRow)
{
    tEcrPrgSharp700& prg = add(kFile700, 4);
    std::vector<int> widths(80, 0);
    // The first and the last field are given widths, to show that all 80 are read. FieldLen counts
    // characters, twice the bytes: 16 gives 32 and 33 gives 66.
    widths[0] = 0x10;
    widths[79] = 0x21;
    workfile::write(workFile("RECV.ECR"),
                    {allocationBlock(kFile700, 3, 1, widths, 80), dataBlock("0007", 1, true)});
    const TransferResult saved = prg.FileToTbl(workFile("RECV.ECR"));
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(prg.FieldLen(0), 32);
    EXPECT_EQ(prg.FieldLen(79), 66);
    db::Table& table = prg.OpenTable();
    // The one row is record 0007 from the data block; a header stored as a record would make it
    // two.
    EXPECT_EQ(table.recordCount(), 1);
    prg.CloseTable();
}
