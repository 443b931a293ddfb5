// The 520 program base: the 770's framing with 80 field widths a file, headers whose widths the
// table chooses, setting files behind a 4-character byte offset and a 4-character byte count, and
// no second header among the records of a receive.
#include "models/sharp520/tecr_prg_sharp520.h"

#include "platform/db/table.h"
#include "tests/models/numbered_rows.h"
#include "tests/models/sharp3300/numbered_program.h"
#include "tests/models/sharp520/machine_520.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using framingtest::Numbered;
using framingtest::numbersIn;

// A numbered table that names its widths by a pattern.
class Patterned520 : public Numbered<tEcrPrgSharp520>
{
public:
    // The 8 is the record width in characters, the same as the records numbered520 builds. The
    // pattern is moved into the member, so the program keeps its own copy while the machine holds
    // it.
    Patterned520(qint32 code, QByteArray pattern) : Numbered(code, 8, false), m_pattern(std::move(pattern)) {}
    QByteArray GetPtrnStr() const override { return m_pattern; }

private:
    QByteArray m_pattern;
};

constexpr int kFile520 = 0x11;
// A send under this code counts in bytes: its blocks open with a 4-character offset and a
// 4-character length, where those of kFile520 open with 0000 and a 2-digit record count.
constexpr int kSetting520 = 0xE0;
// Records of 8 characters a block: 992 div 8.
constexpr int kPerBlock520 = 124;

// Pads with zeros on the left and never cuts: 10 in 2 characters gives 0A, but a value above 255
// would come out wider than 2 and shift whatever follows it in a header.
QByteArray hex520(qint64 value, int chars)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(chars, '0');
}

// Each record is a 4-digit decimal number and four zeros, so numbered520(125, 1) gives 01250000.
// The width holds at 8 only up to number 9999.
QByteArray numbered520(int from, int count)
{
    QByteArray records;
    for (int n = from; n < from + count; ++n)
        records += QByteArray::number(n).rightJustified(4, '0') + "0000";
    return records;
}

class Sharp520ProgramBase : public Sharp520Machine
{
protected:
    // The allocation of kFile520: table 3, 200 records, field k k + 1 bytes wide (all 80).
    void receiveAllocation()
    {
        std::vector<int> widths;
        for (int k = 0; k < 80; ++k)
            widths.push_back(k + 1);
        // The allocation goes in by the same import a real receive uses, so a later send finds its
        // row in the allocation program's table.
        workfile::write(workFile("ALLOC.ECR"), {allocationBlock(kFile520, 3, 200, widths, 80)});
        const TransferResult saved = program("tEcrPrgSharp520FileAlloc").FileToTbl(workFile("ALLOC.ECR"));
        // A fatal assertion in a helper leaves only the helper; the calling test records the
        // failure but runs on.
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }

    // Ownership passes to the machine, so the reference stays usable only as long as m_ecr keeps
    // the program.
    tEcrPrg& add(std::unique_ptr<tEcrPrgSharp520> prg) { return *m_ecr->AddPrg(std::move(prg)); }

    // Fills the table with `rows` numbered rows and sends it; the blocks as the work file holds them.
    std::vector<QByteArray> send(tEcrPrg& prg, int rows, TransferResult* result = nullptr)
    {
        return framingtest::sendNumberedRows(prg, rows, workFile("SEND.ECR"), result);
    }
};

} // namespace

TEST_F(Sharp520ProgramBase, FramesASendAsTheTwentySevenTwentyFamilyDoes)
{
    receiveAllocation();
    // File 11, table 3 and 200 records (00C8 in hex). With the fields after them these fill 24
    // characters, and the widths start there.
    QByteArray tableHeader = "/HDR1/" "11" "03" "00C8" "000000" "01" "01";
    // Only the first eight widths, 01 to 08, are expected from a table that names no pattern,
    // although the allocation holds 80.
    for (int k = 0; k < 8; ++k)
        tableHeader += hex520(k + 1, 2);
    // 24 characters and 80 widths of 2 make 184; the widths not stated read as zeros.
    tableHeader = tableHeader.leftJustified(184, '0');
    const QByteArray settingHeader = QByteArray("/HDR1/" "00" "E0").leftJustified(184, '0');
    struct Case
    {
        const char* what;
        int code;
        int rows;
        std::vector<QByteArray> blocks;
    };
    // 7C is 124 records. In the setting file the same 992 characters are 496 bytes, 01F0, which is
    // both the length of its first block and the offset of its second; the last record is 4 bytes.
    // The two digits before the records are 01 on the last block and 00 on one that has a
    // successor.
    const Case cases[] = {
        {"an empty table: the header alone", kFile520, 0, {tableHeader}},
        {"one full block", kFile520, kPerBlock520,
         {tableHeader, "0000" "7C" "01" + numbered520(1, kPerBlock520)}},
        {"a record more: a second block", kFile520, kPerBlock520 + 1,
         {tableHeader, "0000" "7C" "00" + numbered520(1, kPerBlock520), "0000" "01" "01" + numbered520(125, 1)}},
        {"a setting file's second block starts where the first ended", kSetting520, kPerBlock520 + 1,
         {settingHeader, "0000" "01F0" "00" + numbered520(1, kPerBlock520), "01F0" "0004" "01" + numbered520(125, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tEcrPrg& prg = add(std::make_unique<Numbered<tEcrPrgSharp520>>(c.code, 8, false));
        EXPECT_EQ(send(prg, c.rows), c.blocks);
    }
}

TEST_F(Sharp520ProgramBase, APatternTableStatesTheWidthsItsPatternNames)
{
    receiveAllocation();
    tEcrPrg& prg = add(std::make_unique<Patterned520>(kFile520, tEcrPrgSharp520::kPluPattern));
    const std::vector<QByteArray> blocks = send(prg, 1);
    ASSERT_EQ(blocks.size(), 2u);
    const QByteArray& header = blocks.front();
    ASSERT_EQ(header.size(), 184);
    for (int k = 0; k < 80; ++k) {
        // The allocation gives every field a width above zero, so a 00 can only mean that the
        // pattern does not name the field. Field 36 is stated as 25 (37 in hex) at character 96.
        const bool stated = k <= 4 || k == 6 || k == 21 || k == 36;
        EXPECT_EQ(header.mid(24 + 2 * k, 2), stated ? hex520(k + 1, 2) : QByteArray("00")) << "field " << k;
    }
}

TEST_F(Sharp520ProgramBase, ATableWithoutItsAllocationRowIsNotSent)
{
    // receiveAllocation is left out here on purpose of the case: the send must stop before any
    // block is written and say what to do first.
    tEcrPrg& prg = add(std::make_unique<Numbered<tEcrPrgSharp520>>(kFile520, 8, false));
    TransferResult result;
    EXPECT_TRUE(send(prg, 1, &result).empty());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("Save the file allocations from the register first")))
        << result.error.toStdString();
}

TEST_F(Sharp520ProgramBase, ReceivesRecordsAfterTheHeaderAndRefusesASecondHeader)
{
    // One program serves all the cases, so each starts with the rows the one before it left. The
    // failing cases expect row 7 from the second case, which makes their order matter.
    tEcrPrg& prg = add(std::make_unique<Numbered<tEcrPrgSharp520>>(kFile520, 8, false));
    const QByteArray header = allocationBlock(kFile520, 3, 3, {4, 4}, 80);
    struct Case
    {
        const char* what;
        std::vector<QByteArray> blocks;
        bool ok;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"records of two blocks", {header, dataBlock(numbered520(1, 2), 2, false), dataBlock(numbered520(3, 1), 1, true)},
         true, {1, 2, 3}},
        {"a block of 13 characters holds no record", {header, dataBlock(numbered520(7, 1), 1, false), dataBlock("", 0, true)},
         true, {7}},
        {"a header after the first block: the receive fails, the rows stay",
         {header, dataBlock(numbered520(8, 1), 1, false), header}, false, {7}},
        {"a block that is not whole records fails alike", {header, dataBlock(numbered520(9, 1) + "0", 1, true)}, false,
         {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        workfile::write(workFile("RCV.ECR"), c.blocks);
        const TransferResult result = prg.FileToTbl(workFile("RCV.ECR"));
        EXPECT_EQ(result.ok, c.ok) << result.error.toStdString();
        EXPECT_EQ(numbersIn(prg), c.rows);
    }
}
