/*
 * Pins down the work file format, first in memory through serialize and parse, then on disk
 * through Writer, write and read. A file is a little-endian 32-bit block count followed by a
 * 32-bit length and the bytes of each block. The count doubles as a completion mark: it stays zero
 * until the writer finishes, so a count that disagrees with the blocks present makes the file
 * unreadable.
 */
#include "core/model/work_file.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Builds the expected integers apart from the code under test: 3 becomes 03 00 00 00. The explicit
// size of 4 is needed because the bytes may contain zeros and have no terminator.
QByteArray le32(qint32 value)
{
    char raw[4];
    qToLittleEndian<qint32>(value, raw);
    return QByteArray(raw, 4);
}

TEST(WorkFile, SerializesCountThenLengthAndBytesPerBlock)
{
    // The empty middle block must survive as a block of its own. The whole file is 4 + (4 + 2) +
    // (4 + 0) + (4 + 5) = 23 bytes.
    const std::vector<QByteArray> blocks{QByteArray("AB"), QByteArray(), QByteArray("\x02xyz\r", 5)};
    const QByteArray bytes = workfile::serialize(blocks);
    EXPECT_EQ(bytes, le32(3) + le32(2) + "AB" + le32(0) + le32(5) + QByteArray("\x02xyz\r", 5));
    EXPECT_EQ(workfile::parse(bytes, QStringLiteral("w.ECR")), blocks);
}

TEST(WorkFile, TakesAnEmptyFileWithCountZero)
{
    // Zero is valid only when nothing follows it; the UnfinishedExchange case below has the same
    // count with a block behind it and is refused.
    EXPECT_TRUE(workfile::parse(le32(0), QStringLiteral("w.ECR")).empty());
}

TEST(WorkFile, TakesABlockOfTheWholeBufferAndRefusesALongerOne)
{
    // The limit is inclusive: a block of exactly kMaxBlockLength bytes parses, while one more byte
    // makes serialize throw.
    const QByteArray full(workfile::kMaxBlockLength, 'x');
    EXPECT_EQ(workfile::parse(le32(1) + le32(full.size()) + full, QStringLiteral("w")).at(0), full);
    EXPECT_THROW(workfile::serialize({full + 'x'}), workfile::EWorkFile);
}

struct DamageCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    QByteArray bytes;
    // Compared as a whole, so rewording a message in the parser means changing it here too.
    const char* message;
};

class WorkFileDamage : public ::testing::TestWithParam<DamageCase>
{
};

// Damaged files are refused whole, naming what is wrong, before any block is handed out.
TEST_P(WorkFileDamage, IsRefusedWithItsReason)
{
    const DamageCase& c = GetParam();
    try {
        workfile::parse(c.bytes, QStringLiteral("KERVALEWORKFILE1.ECR"));
        FAIL() << "accepted";
    } catch (const workfile::EWorkFile& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

// The cases also fix the order of the checks. ForgedCount has 4 bytes left, room for one length at
// most, so its count is refused before any block is read. HugeLength fails on the range, not on
// the missing bytes. CutInLength counts one block yet is refused in the length of block 2, which
// shows that parsing goes on past the count to the end of the data.
INSTANTIATE_TEST_SUITE_P(
    Files, WorkFileDamage,
    ::testing::Values(
        DamageCase{"Empty", QByteArray(), "Work file KERVALEWORKFILE1.ECR is damaged: it is too short to hold its block count"},
        DamageCase{"ShortCount", QByteArray("\x01\x00", 2),
                   "Work file KERVALEWORKFILE1.ECR is damaged: it is too short to hold its block count"},
        DamageCase{"NegativeCount", le32(-1), "Work file KERVALEWORKFILE1.ECR is damaged: its block count is -1"},
        DamageCase{"ForgedCount", le32(1000000) + le32(0),
                   "Work file KERVALEWORKFILE1.ECR is cut short: it counts 1000000 blocks but has room for fewer"},
        DamageCase{"CutInLength", le32(1) + le32(1) + "A" + QByteArray("\x01\x00", 2),
                   "Work file KERVALEWORKFILE1.ECR is cut short in the length of block 2"},
        DamageCase{"NegativeLength", le32(1) + le32(-5) + "AAAAA",
                   "Work file KERVALEWORKFILE1.ECR is damaged: block 1 has length -5, outside 0 to 6001"},
        DamageCase{"OversizedLength", le32(1) + le32(6002) + QByteArray(6002, 'x'),
                   "Work file KERVALEWORKFILE1.ECR is damaged: block 1 has length 6002, outside 0 to 6001"},
        DamageCase{"TruncatedBlock", le32(2) + le32(1) + "A" + le32(10) + "ABC",
                   "Work file KERVALEWORKFILE1.ECR is cut short: block 2 needs 10 bytes, 3 remain"},
        DamageCase{"HugeLength", le32(1) + le32(0x7FFFFFFF),
                   "Work file KERVALEWORKFILE1.ECR is damaged: block 1 has length 2147483647, outside 0 to 6001"},
        DamageCase{"CountBelowBlocks", le32(1) + le32(1) + "A" + le32(1) + "B",
                   "Work file KERVALEWORKFILE1.ECR is incomplete: it holds 2 blocks but counts 1"},
        DamageCase{"UnfinishedExchange", le32(0) + le32(1) + "A",
                   "Work file KERVALEWORKFILE1.ECR is incomplete: it holds 1 blocks but counts 0"},
        DamageCase{"CountAboveBlocks", le32(2) + le32(5) + "ABCDE",
                   "Work file KERVALEWORKFILE1.ECR is incomplete: it holds 1 blocks but counts 2"}),
    [](const auto& info) { return std::string(info.param.name); });

class WorkFileOnDisk : public ::testing::Test
{
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(WorkFileOnDisk, WriterLeavesCountZeroUntilFinished)
{
    const QString file = path("KERVALEWORKFILE3.ECR");
    workfile::Writer writer(file);
    // The literal is split because a hex escape takes every hex digit after it: joined up, \x02f
    // would be read as the single character 0x2F and the block would lose its first two bytes.
    writer.appendBlock("\x02" "first\r");
    writer.appendBlock("\x02" "second\r");
    EXPECT_THROW(workfile::read(file), workfile::EWorkFile) << "an unfinished file passed for whole";
    writer.finish();
    EXPECT_EQ(writer.count(), 2);
    const std::vector<QByteArray> blocks = workfile::read(file);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1], QByteArray("\x02" "second\r"));
    // The refusal must leave both the file and the count untouched. Finishing a second time is
    // allowed, and the file still reads as two blocks.
    EXPECT_THROW(writer.appendBlock(QByteArray(workfile::kMaxBlockLength + 1, 'x')), workfile::EWorkFile);
    writer.finish();
    EXPECT_EQ(workfile::read(file).size(), 2u) << "a refused block was written";
}

TEST_F(WorkFileOnDisk, WriteReplacesTheFileWhole)
{
    const QString file = path("w.ECR");
    workfile::write(file, {QByteArray("one"), QByteArray("two")});
    // The second file is shorter, 13 bytes against 18, so bytes left over from the first would
    // follow its only block and make the read fail.
    workfile::write(file, {QByteArray("three")});
    EXPECT_EQ(workfile::read(file), std::vector<QByteArray>{QByteArray("three")});
}

TEST_F(WorkFileOnDisk, ReadOfAMissingFileNamesIt)
{
    try {
        workfile::read(path("none.ECR"));
        FAIL() << "read a missing file";
    } catch (const workfile::EWorkFile& e) {
        // The folder differs from run to run, so only the start of the message and the file name
        // are checked.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Cannot open work file ")));
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("none.ECR")));
    }
}

} // namespace
