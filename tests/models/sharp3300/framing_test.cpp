/*
 * Runs small numbered tables through the 3300 and 750 programs and checks the work files they
 * write and read. A typical test builds a model, loads a file allocation into it, adds a program
 * that the model then owns, fills the table and sends it to a file, whose blocks are read back and
 * compared. The parameterised cases cover sends on both models; the other tests cover receiving on
 * the 3300 and the sends it must refuse. The model has to exist before a program is added, and the
 * allocation is loaded before sending because header fields are taken from it.
 */
#include "models/sharp3300/tecr_prg_sharp3300.h"

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/table_fields.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp750/tecr_sharp750.h"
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

// Picks the model class and the program's base class, which have to match, so makeModel() and
// addProgram() are given the same value.
enum class Policy { Sharp750, Sharp3300 };

// One send and the blocks it must give. An empty list of blocks means that the file holds the
// header alone.
struct FramingCase
{
    std::string name;
    Policy policy;
    // Below 192 the header is checked against the file's allocation. The cases with 200 are
    // setting files, whose header gives the code in another place and whose blocks are headed by a
    // byte offset.
    qint32 code;
    // Counted in characters, two to a byte: 40 is 20 bytes.
    qint32 recordSize;
    int rows;
    // Whether the program has field 20, whose allocated width of 12 then shows in the header as
    // 0C.
    bool field20;
    // The head of each data block (count and last-block mark, or byte offset, byte count and
    // last-block mark) and its length.
    std::vector<std::pair<QByteArray, int>> blocks;
    // Widths start at header character 24 and take two characters each, so that of field 20 is at
    // 24 + 20 * 2 = 64.
    QByteArray headerAt64 = "00";
};

// GoogleTest calls this to print a parameter; without it a failure would show the struct's raw
// bytes.
void PrintTo(const FramingCase& c, std::ostream* os)
{
    *os << c.name;
}

class SharpFramingBase : public ::testing::Test
{
protected:
    void SetUp() override { registerSharp3300Classes(); }
    void TearDown() override
    {
        // The model owns the programs, so it goes before the databases are closed. m_root outlives
        // both, as it is destroyed with the fixture.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    QString workFile(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    // The model of the policy with the allocation of file 0x15: fields 0 to 6 and field 20.
    void makeModel(Policy policy)
    {
        if (policy == Policy::Sharp3300)
            m_ecr = tEcr::CreateModel<tEcrSharp33002A>();
        else
            m_ecr = tEcr::CreateModel<tEcrSharp750RAC1A>();
        std::vector<int> widths(21, 0);
        widths = {2, 1, 3, 4, 5, 6, 7};
        // The list above left seven widths, so the vector must grow to 21 again before index 20 is
        // written.
        widths.resize(21, 0);
        widths[20] = 12;
        // The model supplies the name of its allocation program, so one lookup serves both
        // policies.
        tEcrPrg* alloc = m_ecr->FindPrgByClass(static_cast<const tEcrSharp&>(*m_ecr).GetFileAllocPrgName());
        ASSERT_NE(alloc, nullptr);
        workfile::write(workFile("ALLOC.ECR"), {allocationBlock(0x15, 3, 200, widths)});
        ASSERT_TRUE(alloc->FileToTbl(workFile("ALLOC.ECR")).ok);
    }

    // The model takes ownership, so the returned reference is good only as long as m_ecr keeps the
    // program. With sized set, the send needs an allocation row for the code.
    tEcrPrgSharp750& addProgram(Policy policy, qint32 code, qint32 recordSize, bool field20, bool sized = false)
    {
        std::unique_ptr<tEcrPrgSharp750> prg;
        if (policy == Policy::Sharp3300)
            prg = std::make_unique<Numbered<tEcrPrgSharp3300>>(code, recordSize, field20, sized);
        else
            prg = std::make_unique<Numbered<tEcrPrgSharp750>>(code, recordSize, field20, sized);
        return static_cast<tEcrPrgSharp750&>(*m_ecr->AddPrg(std::move(prg)));
    }

    // Replaces the rows with consecutive numbers from firstNumber. With 0 rows the table is left
    // empty, as the EmptyTable cases need.
    void fill(tEcrPrg& prg, int rows, qint64 firstNumber = 1)
    {
        db::Table& table = prg.OpenTable();
        while (table.first())
            table.deleteRecord();
        for (int n = 0; n < rows; ++n) {
            table.append();
            table.setValue(QStringLiteral("Number"), firstNumber + n);
            table.post();
        }
        prg.CloseTable();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

// Adds the parameter to the shared fixture. The TEST_F tests use the same base through the alias
// below, since they have no parameter to read.
class SharpFraming : public SharpFramingBase, public ::testing::WithParamInterface<FramingCase>
{
};

using Sharp3300Framing = SharpFramingBase;

} // namespace

TEST_P(SharpFraming, FramesTheSendAsThePolicySays)
{
    const FramingCase& c = GetParam();
    makeModel(c.policy);
    tEcrPrgSharp750& prg = addProgram(c.policy, c.code, c.recordSize, c.field20);
    fill(prg, c.rows);
    const TransferResult sent = prg.FileFromTbl(workFile("SEND.ECR"), true);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    const std::vector<QByteArray> blocks = workfile::read(workFile("SEND.ECR"));
    // The header is always the first block, so an empty table still gives a file of one block.
    ASSERT_EQ(blocks.size(), c.blocks.size() + 1);

    const QByteArray& header = blocks.front();
    EXPECT_EQ(header.size(), c.policy == Policy::Sharp3300 ? 184 : 120);
    EXPECT_EQ(header.left(6), "/HDR1/");
    if (c.code < 192) {
        // For file 0x15 this is 15, 03, 00C8, 000000, 01, 01; the 03 and the 200 rows, 00C8 in
        // hex, are those makeModel() allocated.
        EXPECT_EQ(header.mid(6, 18), QByteArray::number(c.code, 16).toUpper().rightJustified(2, '0') + "03" "00C8" "000000" "01" "01");
        EXPECT_EQ(header.mid(24, 14), c.code == 0x15 ? "02010304050607" : QByteArray(14, '0'));
    } else {
        // Two zeros stand where the file number is otherwise and the code follows, so 200 gives
        // 00C8.
        EXPECT_EQ(header.mid(6, 4), "00" + QByteArray::number(c.code, 16).toUpper());
    }
    EXPECT_EQ(header.mid(64, 2), c.headerAt64);

    for (std::size_t k = 0; k < c.blocks.size(); ++k) {
        const QByteArray& block = blocks[k + 1];
        // Only the head is compared, over its own length: 8 characters, or 10 for a 3300 setting
        // block with its six-digit offset. The labels count the header as block 1.
        EXPECT_EQ(block.left(c.blocks[k].first.size()), c.blocks[k].first) << "block " << k + 2;
        EXPECT_EQ(block.size(), c.blocks[k].second) << "block " << k + 2;
    }
}

// Two limits decide how many records a block takes: the characters it holds and, in a setting
// block, a byte count of two hex digits. On the 3300, 2-byte records stop at 127, since 254 is FE
// and one more would make 256; the last record then starts at offset 0000FE. In the 750 setting
// case the characters run out first: 9 records of 20 bytes are 180, or B4, which is the next
// block's offset.
INSTANTIATE_TEST_SUITE_P(
    BothPolicies, SharpFraming,
    ::testing::Values(
        // The 3300: 992 characters of 40-character records, 24 a block.
        FramingCase{"EmptyTable3300", Policy::Sharp3300, 0x15, 40, 0, false, {}},
        FramingCase{"FullBlock3300", Policy::Sharp3300, 0x15, 40, 24, false, {{"0000" "18" "01", 8 + 24 * 40}}},
        FramingCase{"OneMore3300", Policy::Sharp3300, 0x15, 40, 25, false,
                    {{"0000" "18" "00", 8 + 24 * 40}, {"0000" "01" "01", 8 + 40}}},
        FramingCase{"Width20In3300Header", Policy::Sharp3300, 0x15, 40, 1, true, {{"0000" "01" "01", 48}}, "0C"},
        // A setting file's block states its bytes in two characters: 12 records of 20 bytes, not
        // 24, and the second block's offset is the 240 bytes the first carried.
        FramingCase{"SecondSettingBlock3300", Policy::Sharp3300, 200, 40, 13, false,
                    {{"000000" "F0" "00", 10 + 12 * 40}, {"0000F0" "14" "01", 10 + 40}}},
        FramingCase{"TwoByteSettingRecords3300", Policy::Sharp3300, 200, 4, 128, false,
                    {{"000000" "FE" "00", 10 + 127 * 4}, {"0000FE" "02" "01", 10 + 4}}},
        // The 750: 392 characters on a RAC1A, 9 records of 40.
        FramingCase{"EmptyTable750", Policy::Sharp750, 0x15, 40, 0, false, {}},
        FramingCase{"FullBlock750", Policy::Sharp750, 0x15, 40, 9, false, {{"0000" "09" "01", 8 + 9 * 40}}},
        FramingCase{"OneMore750", Policy::Sharp750, 0x15, 40, 10, false,
                    {{"0000" "09" "00", 8 + 9 * 40}, {"0000" "01" "01", 8 + 40}}},
        FramingCase{"Width20In750Header", Policy::Sharp750, 0x15, 40, 1, true, {{"0000" "01" "01", 48}}, "0C"},
        FramingCase{"SecondSettingBlock750", Policy::Sharp750, 200, 40, 10, false,
                    {{"0000" "B4" "00", 8 + 9 * 40}, {"00B4" "14" "01", 8 + 40}}}),
    [](const ::testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

TEST_F(Sharp3300Framing, ReceivesPlainAndSettingBlocks)
{
    makeModel(Policy::Sharp3300);
    tEcrPrgSharp750& plain = addProgram(Policy::Sharp3300, 0x15, 8, false);
    // The number is the first four digits of each record, so the first record reads 7 and not
    // 70000.
    const QByteArray records = "00070000" "00080000" "00090000";
    workfile::write(workFile("RECV.ECR"), {allocationBlock(0x15, 3, 3, {4}), dataBlock(records, 3, true)});
    ASSERT_TRUE(plain.FileToTbl(workFile("RECV.ECR")).ok);
    db::Table& table = plain.OpenTable();
    ASSERT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.value(QStringLiteral("Number")).toLongLong(), 7);
    // The received header gives field 0 a width of 4, which is 8 characters; makeModel() had
    // allocated it 2.
    EXPECT_EQ(plain.FieldLen(0), 8);
    plain.CloseTable();

    // A setting file's records sit behind the model's two extra head characters.
    tEcrPrgSharp750& setting = addProgram(Policy::Sharp3300, 201, 8, false);
    // The \x02 has a literal of its own because a hex escape takes in every hex digit that follows
    // and would swallow the 0. After the offset, 08 states 8 bytes, or 16 characters, which are
    // two records of 8.
    const QByteArray settingBlock = "\x02" "0" "000000" "08" "01" "00120000" "00130000" "00\r";
    // The header has 0 as its file and the code in the next place, as in the setting headers
    // checked above.
    workfile::write(workFile("SETTING.ECR"), {allocationBlock(0, 201, 0, {}), settingBlock});
    ASSERT_TRUE(setting.FileToTbl(workFile("SETTING.ECR")).ok);
    db::Table& settings = setting.OpenTable();
    ASSERT_EQ(settings.recordCount(), 2);
    settings.last();
    EXPECT_EQ(settings.value(QStringLiteral("Number")).toLongLong(), 13);
    setting.CloseTable();
}

// The numbers 9990 to 9999 fit four digits and 10000 does not. The failure has to come before the
// file is created, or the rows already encoded could go out without the rest.
TEST_F(Sharp3300Framing, TableThatCannotBeEncodedIsNotSent)
{
    makeModel(Policy::Sharp3300);
    tEcrPrgSharp750& prg = addProgram(Policy::Sharp3300, 0x15, 8, false);
    fill(prg, 30, 9990); // the 11th number has five digits
    const TransferResult sent = prg.FileFromTbl(workFile("SEND.ECR"), true);
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.startsWith(QStringLiteral("Got Exception Converting Data, Aborting: ")))
        << sent.error.toStdString();
    EXPECT_FALSE(QFile::exists(workFile("SEND.ECR"))) << "nothing of the table is sent";
}

// 0x15 is the only file makeModel() allocates, so the same kind of program is sent under that code
// and refused under 0x16, which the message gives in decimal as 22.
TEST_F(Sharp3300Framing, TableSizedByItsAllocationNeedsItsRow)
{
    makeModel(Policy::Sharp3300);
    tEcrPrgSharp750& listed = addProgram(Policy::Sharp3300, 0x15, 8, false, true);
    fill(listed, 1);
    EXPECT_TRUE(listed.FileFromTbl(workFile("LISTED.ECR"), true).ok);

    tEcrPrgSharp750& unlisted = addProgram(Policy::Sharp3300, 0x16, 8, false, true);
    const TransferResult sent = unlisted.FileFromTbl(workFile("UNLISTED.ECR"), true);
    EXPECT_FALSE(sent.ok);
    EXPECT_EQ(sent.error,
              QStringLiteral("The register has no file allocated for Numbered: the file allocations "
                             "saved from it have no row for file 22"));
}

// The model is created directly and not through makeModel(), so the send finds no allocation
// program and must stop with a message that names what is lacking.
TEST_F(Sharp3300Framing, ModelWithoutAllocationProgramSendsNothing)
{
    m_ecr = std::make_unique<tEcrSharp3300>();
    tEcrPrgSharp750& prg = addProgram(Policy::Sharp3300, 0x15, 8, false);
    fill(prg, 1);
    const TransferResult sent = prg.FileFromTbl(workFile("SEND.ECR"), true);
    EXPECT_FALSE(sent.ok);
    EXPECT_EQ(sent.error, QStringLiteral("Numbered cannot be sent: the 3300 model has no \"File Allocations\" program"));
}
