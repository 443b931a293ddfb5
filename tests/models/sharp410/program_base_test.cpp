// The 410 and 420 program base: a 56-character header of 16 widths the table holds (its defaults
// until the register's header gives others), blocks of up to 1000 record characters, setting
// files by byte address and count.
#include "models/sharp410/tecr_prg_sharp410.h"

#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/models/new_tables.h"
#include "tests/models/numbered_rows.h"
#include "tests/models/sharp3300/numbered_program.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/models/sharp750/blocks_750.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using framingtest::Numbered;

constexpr int kFile410 = 0x11;

// A numbered table with default widths as the PLU tables state theirs; its record is as long as
// its widths add up to when `sizedByWidths`, else `recordSize`.
class Widths410 : public Numbered<tEcrPrgSharp410>
{
public:
    Widths410(qint32 code, qint32 recordSize, bool sizedByWidths)
        : Numbered<tEcrPrgSharp410>(code, recordSize, false), m_sizedByWidths(sizedByWidths)
    {
    }
    void InitFieldWidths() override
    {
        tEcrPrgSharp410::InitFieldWidths();
        for (const auto& [field, width] : {std::pair{0, 6}, {1, 16}, {3, 12}, {4, 32}, {6, 8}, {8, 36}, {9, 36}})
            SetFieldLen(field, width);
    }

protected:
    bool RecordSizeFollowsWidths() const override { return m_sizedByWidths; }

private:
    bool m_sizedByWidths;
};

class Sharp410ProgramBase : public Sharp410Machine
{
protected:
    QString workFile(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    tEcrPrgSharp410& add(qint32 code, qint32 recordSize, bool sizedByWidths = false)
    {
        return static_cast<tEcrPrgSharp410&>(
            *m_ecr->AddPrg(std::make_unique<Widths410>(code, recordSize, sizedByWidths)));
    }

    void fill(tEcrPrg& prg, int rows) { framingtest::fillNumberedRows(prg, rows); }

    // Sends `rows` numbered rows; the blocks as the work file holds them.
    std::vector<QByteArray> send(tEcrPrg& prg, int rows)
    {
        return framingtest::sendNumberedRows(prg, rows, workFile("SEND.ECR"));
    }

    int rowCount(tEcrPrg& prg)
    {
        const int rows = prg.OpenTable().recordCount();
        prg.CloseTable();
        return rows;
    }
};

// The header block of an ordinary table: its code, table 0, no records, block 1 of 1, widths.
QByteArray ordinaryHeader(int code, const QByteArray& widths)
{
    return ("/HDR1/" + QByteArray::number(code, 16).toUpper().rightJustified(2, '0') + "00" "0000" "000000" "01" "01" +
            widths)
        .leftJustified(56, '0');
}

const QByteArray kPluWidths = "03" "08" "00" "06" "10" "00" "04" "00" "12" "12";

struct BlockCase
{
    const char* name;
    int rows;
    std::vector<QByteArray> heads; // of the data blocks: count and last-block mark
};

void PrintTo(const BlockCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp410Blocks : public Sharp410ProgramBase, public ::testing::WithParamInterface<BlockCase>
{
};

// 124-character records: 1000 div 124 = 8 a block.
const BlockCase kBlockCases[] = {
    {"EmptyTableSendsItsHeaderAlone", 0, {}},
    {"FullBlocksEndWithTheLastMarkAndNoEmptyBlock", 16, {"0000" "08" "00", "0000" "08" "01"}},
    {"APartBlockCarriesTheRest", 9, {"0000" "08" "00", "0000" "01" "01"}},
};

} // namespace

TEST_P(Sharp410Blocks, DataBlocksCarryUpToAThousandCharactersOfRecords)
{
    const BlockCase& c = GetParam();
    tEcrPrgSharp410& prg = add(kFile410, 124);
    EXPECT_EQ(prg.GetMaxRecsInBlk(), 8);
    const std::vector<QByteArray> blocks = send(prg, c.rows);
    ASSERT_EQ(blocks.size(), c.heads.size() + 1);
    EXPECT_EQ(blocks.front(), ordinaryHeader(kFile410, kPluWidths));
    for (std::size_t b = 0; b < c.heads.size(); ++b)
        EXPECT_EQ(blocks[b + 1].left(8), c.heads[b]) << "block " << b + 2;
    if (c.heads.size() > 0) {
        EXPECT_EQ(blocks.back().size(), 8 + (c.rows % 8 == 0 ? 8 : c.rows % 8) * 124);
    }
}

INSTANTIATE_TEST_SUITE_P(Framing, Sharp410Blocks, ::testing::ValuesIn(kBlockCases),
                         [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST_F(Sharp410ProgramBase, ASettingFileGoesByByteAddressAndLengthBehindABareHeader)
{
    // 128-character records: 7 a block, the second block's records from byte 7 x 64 = 448.
    tEcrPrgSharp410& prg = add(193, 128);
    EXPECT_EQ(prg.GetMaxRecsInBlk(), 7);
    const std::vector<QByteArray> blocks = send(prg, 8);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], QByteArray("/HDR1/" "00" "C1").leftJustified(56, '0'));
    EXPECT_EQ(blocks[1].left(10), "0000" "01C0" "00");
    EXPECT_EQ(blocks[2].left(10), "01C0" "0040" "01");
    EXPECT_EQ(blocks[2].size(), 10 + 128);
}

TEST_F(Sharp410ProgramBase, TheRegistersWidthsReplaceTheDefaultsForItsRecordsAndTheNextSend)
{
    tEcrPrgSharp410& prg = add(kFile410, 0, true);
    EXPECT_EQ(prg.GetPrgRecSize(), 0) << "no widths before a send or receive";

    // A receive of records of 4 + 6 characters.
    std::vector<int> widths(16, 0);
    widths[0] = 2;
    widths[2] = 3;
    workfile::write(workFile("RECV.ECR"),
                    {allocationBlock(kFile410, 3, 2, widths, 16), dataBlock("0001ABCDEF" "0002ABCDEF", 2, true)});
    const TransferResult saved = prg.FileToTbl(workFile("RECV.ECR"));
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(prg.GetPrgRecSize(), 10);
    EXPECT_EQ(rowCount(prg), 2);

    const std::vector<QByteArray> blocks = send(prg, 1);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], ordinaryHeader(kFile410, "02" "00" "03")) << "the register's widths, table 0, no records";
    EXPECT_EQ(blocks[1].size(), 8 + 10);

    // A fresh table sends its defaults.
    tEcrPrgSharp410& fresh = add(kFile410 + 1, 0, true);
    const std::vector<QByteArray> freshBlocks = send(fresh, 1);
    ASSERT_EQ(freshBlocks.size(), 2u);
    EXPECT_EQ(freshBlocks[0], ordinaryHeader(kFile410 + 1, kPluWidths));
    EXPECT_EQ(freshBlocks[1].size(), 8 + 3 * 2 + 8 * 2 + 6 * 2 + 16 * 2 + 4 * 2 + 18 * 2 + 18 * 2);
}

TEST_F(Sharp410ProgramBase, WidthsThatAddUpToNoRecordFailTheReceiveAndKeepTheTable)
{
    tEcrPrgSharp410& prg = add(kFile410, 0, true);
    std::vector<int> widths(16, 0);
    widths[0] = 2;
    workfile::write(workFile("RECV.ECR"), {allocationBlock(kFile410, 3, 1, widths, 16), dataBlock("0007", 1, true)});
    ASSERT_TRUE(prg.FileToTbl(workFile("RECV.ECR")).ok);
    ASSERT_EQ(rowCount(prg), 1);

    workfile::write(workFile("RECV.ECR"),
                    {allocationBlock(kFile410, 3, 1, std::vector<int>(16, 0), 16), dataBlock("", 0, true)});
    const TransferResult saved = prg.FileToTbl(workFile("RECV.ECR"));
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(QStringLiteral("The register states no field widths for Numbered")))
        << saved.error.toStdString();
    EXPECT_EQ(rowCount(prg), 1) << "the rows of the last whole receive stay";
}

TEST_F(Sharp410ProgramBase, ARecordThatCannotBeEncodedSendsNothing)
{
    // Four digits hold no 10000.
    tEcrPrgSharp410& prg = add(kFile410, 4);
    fill(prg, 2);
    db::Table& table = prg.OpenTable();
    table.last();
    table.edit();
    table.setValue(QStringLiteral("Number"), 10000);
    table.post();
    prg.CloseTable();
    const TransferResult sent = prg.FileFromTbl(workFile("SEND.ECR"), true);
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.startsWith(QStringLiteral("Got Exception Converting Data, Aborting"))) << sent.error.toStdString();
}

// A table the PC never received holds no rows, so nothing goes to the register that it never gave
// and no look-up finds a row of nothing (a transaction code 0000 reads "Unknown"): only the clock
// (one row, the PC's time) and the keyboard (a row a key, each its own code) start with rows.
TEST_F(Sharp410ProgramBase, ANewTableStartsEmptyButTheClockAndTheKeyboard)
{
    for (const TClass* model : {&tEcrSharp4101A::StaticClass(), &tEcrSharp4102A::StaticClass(),
                                &tEcrSharp4201A::StaticClass(), &tEcrSharp4202A::StaticClass()}) {
        make(*model);
        const std::map<QByteArray, int> rows = newTableRows(*m_ecr);
        ASSERT_GT(rows.size(), 20u) << model->Name().constData();
        for (const auto& [cls, count] : rows) {
            int expected = 0;
            if (cls.endsWith("DateTime"))
                expected = 1;
            else if (cls.endsWith("FreeKey"))
                expected = cls.startsWith("tEcrPrgSharp420") ? 119 : 82;
            EXPECT_EQ(count, expected) << model->Name().constData() << " " << cls.constData();
        }
    }
}
