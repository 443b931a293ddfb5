// The 550 program base: a 56-character header of 16 widths from the table's allocation row (all
// 0 for a setting file), data blocks of up to 242 record characters behind "0000", the count and
// the last-block mark (a setting file's behind a 4-character byte offset and a 2-character byte
// count), received blocks from character 10 on, 13 characters longer than their records; an
// empty table is not sent.
#include "models/sharp550/tecr_prg_sharp550.h"

#include "platform/db/table.h"
#include "tests/models/numbered_rows.h"
#include "tests/models/sharp3300/numbered_program.h"
#include "tests/models/sharp550/machine_550.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using framingtest::Numbered;
using framingtest::numbersIn;

// File 0x11 is 17 in decimal, the code that gets an allocation row here. The setting file 0xE0
// gets none and is sent without one.
constexpr int kFile550 = 0x11;
constexpr int kSetting550 = 0xE0;

QByteArray hex550(qint64 value, int chars)
{
    // Upper-case hex filled with zeros on the left: 200 in four characters is "00C8". A value too
    // long for `chars` is not cut.
    return QByteArray::number(value, 16).toUpper().rightJustified(chars, '0');
}

// Records of `size` characters numbered from `from`: the number in four digits, the rest "0".
QByteArray numbered550(int from, int count, int size)
{
    QByteArray records;
    for (int n = from; n < from + count; ++n)
        records += QByteArray::number(n).rightJustified(4, '0').leftJustified(size, '0');
    return records;
}

// Fixture that adds numbered test programs to m_ecr and runs them both ways through work files, so
// the framing is tested apart from any real table's fields.
class Sharp550ProgramBase : public Sharp550Machine
{
protected:
    // The allocation of kFile550: table 3, 200 records, field k k + 1 bytes wide (all 16).
    void receiveAllocation()
    {
        std::vector<int> widths;
        // Widths 1 to 16 all differ, so a width dropped or put in the wrong place changes the
        // header.
        for (int k = 0; k < tEcrPrgSharp550::kAllocWidths; ++k)
            widths.push_back(k + 1);
        workfile::write(workFile("ALLOC.ECR"),
                        {allocationBlock(kFile550, 3, 200, widths, tEcrPrgSharp550::kAllocWidths)});
        const TransferResult saved = program("tEcrPrgSharpFileAlloc").FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }

    tEcrPrg& add(qint32 code, qint32 recordSize)
    {
        // The register object takes ownership of the program, and the reference is good while it
        // keeps it. Each call adds another program, even for a code already added.
        return *m_ecr->AddPrg(std::make_unique<Numbered<tEcrPrgSharp550>>(code, recordSize, false));
    }

    // Fills the table with `rows` numbered rows and sends it; the blocks as the work file holds them.
    std::vector<QByteArray> send(tEcrPrg& prg, int rows, TransferResult* result = nullptr)
    {
        return framingtest::sendNumberedRows(prg, rows, workFile("SEND.ECR"), result);
    }
};

} // namespace

TEST_F(Sharp550ProgramBase, FramesASendByThePolicyOfTheFiveFifty)
{
    receiveAllocation();
    // The pieces make 24 characters: mark, file 0x11, table 3, 200 records as 00C8, then ten fixed
    // ones. The 16 widths add 32, giving the 56 checked at the end.
    QByteArray tableHeader = "/HDR1/"
                             "11"
                             "03"
                             "00C8"
                             "000000"
                             "01"
                             "01";
    for (int k = 0; k < tEcrPrgSharp550::kAllocWidths; ++k)
        tableHeader += hex550(k + 1, 2);
    const QByteArray settingHeader = QByteArray("/HDR1/"
                                                "00"
                                                "E0")
                                         .leftJustified(56, '0');
    // 0xC4 is the code 196 of the third case. A setting file's header has 00 in the place of the
    // file, then its code, then zeros up to 56 characters.
    const QByteArray grandTotalHeader = QByteArray("/HDR1/"
                                                   "00"
                                                   "C4")
                                            .leftJustified(56, '0');
    struct Case
    {
        const char* what;
        int code;
        int recordSize;
        int rows;
        std::vector<QByteArray> blocks;
    };
    // A block takes as many whole records as fit 242 characters: 8 of 30 (240), so nine records
    // need a second block, and only that one carries the mark 01. Setting files count bytes, two
    // characters each: 56 characters are 1C (28), and 30 records of 8 are 240 characters or 78
    // (120), which is also the second block's offset.
    const Case cases[] = {
        {"three records of 30 characters",
         kFile550,
         30,
         3,
         {tableHeader, "0000"
                       "03"
                       "01" +
                           numbered550(1, 3, 30)}},
        {"a full block of 8 records and one more",
         kFile550,
         30,
         9,
         {tableHeader,
          "0000"
          "08"
          "00" +
              numbered550(1, 8, 30),
          "0000"
          "01"
          "01" +
              numbered550(9, 1, 30)}},
        {"a setting file of one 56-character record",
         196,
         56,
         1,
         {grandTotalHeader, "0000"
                            "1C"
                            "01" +
                                numbered550(1, 1, 56)}},
        {"a setting file's second block starts where the first ended",
         kSetting550,
         8,
         31,
         {settingHeader,
          "0000"
          "78"
          "00" +
              numbered550(1, 30, 8),
          "0078"
          "04"
          "01" +
              numbered550(31, 1, 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A program of its own for each case, so no record size or rows are carried over from the
        // case before.
        tEcrPrg& prg = add(c.code, c.recordSize);
        const std::vector<QByteArray> blocks = send(prg, c.rows);
        EXPECT_EQ(blocks, c.blocks);
        ASSERT_FALSE(blocks.empty());
        EXPECT_EQ(blocks.front().size(), 56);
    }
}

TEST_F(Sharp550ProgramBase, SizesItsBlocksFromTheRecordAndGuardsASizeOfNothing)
{
    struct Case
    {
        int recordSize;
        qint32 perBlock;
    };
    // Whole records in 242 characters: 50 goes in 4 times and 56 also 4 times. A record of 243
    // fits not once, and size 0 must give 0 instead of a division by zero.
    for (const Case& c : {Case{50, 4}, Case{1, 242}, Case{56, 4}, Case{242, 1}, Case{243, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.recordSize);
        EXPECT_EQ(add(kFile550, c.recordSize).GetMaxRecsInBlk(), c.perBlock);
    }
}

TEST_F(Sharp550ProgramBase, RefusesToSendWhatWouldClearOrMisframeTheRegistersFile)
{
    struct Case
    {
        const char* what;
        bool allocation;
        int code;
        int rows;
        const char* error;
    };
    // The empty tables are sent with an allocation in place, so their refusal is for emptiness
    // alone. The last case has rows but asks for file 17 + 1 = 18.
    const Case cases[] = {
        {"an empty table", true, kFile550, 0, "The table is empty; nothing to send"},
        {"an empty setting file", true, kSetting550, 0, "The table is empty; nothing to send"},
        // The allocations the cases before saved have no row for it: the register has no such file.
        {"a table without its allocation row", false, kFile550 + 1, 2,
         "The register has no file allocated for Numbered: the file allocations saved from it have no "
         "row for file 18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // False does not remove allocations already saved. The last case relies on that: with none
        // saved at all, the refusal would ask for the allocations to be saved first, so the order
        // of the cases counts.
        if (c.allocation)
            receiveAllocation();
        TransferResult result;
        EXPECT_TRUE(send(add(c.code, 8), c.rows, &result).empty());
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(QString::fromLatin1(c.error))) << result.error.toStdString();
    }
}

TEST_F(Sharp550ProgramBase, TracksWhetherItIsSendingOrReceiving)
{
    receiveAllocation();
    // The cast is sound because add() builds a class derived from tEcrPrgSharp550.
    auto& prg = static_cast<tEcrPrgSharp550&>(add(kFile550, 8));
    EXPECT_FALSE(prg.Sending());
    (void)send(prg, 2);
    // The state outlasts the send: it stays true after the blocks are written, until a receive
    // turns it back.
    EXPECT_TRUE(prg.Sending());
    workfile::write(workFile("RCV.ECR"),
                    storedBlocks({"/HDR1/" + QByteArray(50, '0'), "0000"
                                                                  "01"
                                                                  "01" +
                                                                      numbered550(5, 1, 8)}));
    ASSERT_TRUE(prg.FileToTbl(workFile("RCV.ECR")).ok);
    EXPECT_FALSE(prg.Sending());
}

TEST_F(Sharp550ProgramBase, StoresReceivedRecordsFromCharacterTenAndNoHeaderAsRows)
{
    // One program serves all the cases. The second expects no rows after the first stored three,
    // so a receive must replace the table's contents, even with nothing.
    tEcrPrg& prg = add(kFile550, 8);
    const QByteArray header = "/HDR1/" + QByteArray(50, '0');
    struct Case
    {
        const char* what;
        std::vector<QByteArray> texts;
        std::vector<int> numbers;
        bool ok;
    };
    // The third case has 8 + 3 = 11 characters of records for a size of 8. Its count of 1 would
    // fit, yet the file is refused because the length is no multiple of the size.
    const Case cases[] = {
        {"two blocks of records",
         {header,
          "0000"
          "02"
          "00" +
              numbered550(1, 2, 8),
          "0000"
          "01"
          "01" +
              numbered550(3, 1, 8)},
         {1, 2, 3},
         true},
        {"a block of no record",
         {header, "0000"
                  "00"
                  "01"},
         {},
         true},
        {"a block not a whole number of records",
         {header, "0000"
                  "01"
                  "01" +
                      numbered550(1, 1, 8) + "123"},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        workfile::write(workFile("RCV.ECR"), storedBlocks(c.texts));
        const TransferResult result = prg.FileToTbl(workFile("RCV.ECR"));
        EXPECT_EQ(result.ok, c.ok) << result.error.toStdString();
        // Rows are compared only after a successful receive; what a refused one leaves in the
        // table is not laid down here.
        if (c.ok) {
            EXPECT_EQ(numbersIn(prg), c.numbers);
        }
    }
}
