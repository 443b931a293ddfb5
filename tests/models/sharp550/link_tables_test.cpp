// The 550's link, set, level and scale tables: records received into rows and sent back, the
// level and scale rows numbered from 1 across blocks, and a send of rows not so numbered refused.
#include "models/sharp550/link_tables.h"

#include "platform/db/table.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// A fixture for tables with short fixed records, received and sent back through one shared path.
// receive() loads a file allocation where the code calls for one and then serves the records;
// numbered() makes records whose digits tell their row; dataOf() joins the sent blocks without
// their headers. The tests cover a plain round trip over several blocks, a row with empty links,
// and rows with a gap in their numbering.
class Sharp550Links : public Sharp550Machine
{
protected:
    // The register's allocation of the file of `code` (record `bytes` long) and `records` saved.
    void receive(const char* className, int code, int bytes, const std::vector<QByteArray>& records)
    {
        // Only the link and set files, codes 18 and 19, get an allocation. The level and scale
        // tables, 217 and 218, are served without one.
        if (code < 192) {
            sim::Sharp550Tables reg;
            // The record is described as a single field of the given width, in bytes. Callers
            // therefore pass half the number of characters, 12 for a record of 24.
            reg.setFile({code, 4, int(records.size()), {bytes}});
            workfile::write(workFile("ALLOC.ECR"), storedBlocks(reg.fileAllocBlocks()));
            const TransferResult alloc = program("tEcrPrgSharpFileAlloc").FileToTbl(workFile("ALLOC.ECR"));
            ASSERT_TRUE(alloc.ok) << alloc.error.toStdString();
        }
        serve(className, records);
    }
    static QByteArray dataOf(const std::vector<QByteArray>& blocks)
    {
        QByteArray data;
        // Starts at 1 to pass over the header block.
        for (std::size_t b = 1; b < blocks.size(); ++b)
            data += blocks[b].mid(8);
        return data;
    }
    static std::vector<QByteArray> numbered(int count, int digitsEach)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n)
            records.push_back(QByteArray::number(n).rightJustified(4, '0').repeated(digitsEach / 4));
        return records;
    }
};

} // namespace

TEST_F(Sharp550Links, EachTableGoesBackAsTheRegisterGaveIt)
{
    struct Case
    {
        const char* cls;
        int code;
        int recordChars;
        int perBlock;
        int count;
    };
    // Each count is more than its blocks hold, so every case crosses a boundary: 23 records at 10
    // and 12 at 5 take three data blocks, 31 at 30 and 75 at 60 take two.
    for (const Case& c : {Case{"tEcrPrgSharp550LinkPLU", 18, 24, 10, 23}, Case{"tEcrPrgSharp550SetPLU", 19, 44, 5, 12},
                          Case{"tEcrPrgSharp550PLULevel", 217, 8, 30, 31}, Case{"tEcrPrgSharp550ScaleTable", 218, 4, 60, 75}}) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(program(c.cls).GetPrgRecSize(), c.recordChars);
        EXPECT_EQ(program(c.cls).GetMaxRecsInBlk(), c.perBlock);
        const std::vector<QByteArray> records = numbered(c.count, c.recordChars);
        receive(c.cls, c.code, c.recordChars / 2, records);
        QByteArray all;
        for (const QByteArray& record : records)
            all += record;
        EXPECT_EQ(dataOf(sendBlocks(c.cls)), all);
    }
    db::Table& scale = program("tEcrPrgSharp550ScaleTable").OpenTable();
    // A scale record is only the four digits of its weight, so the row number has to come from its
    // place. Row 75 is the fifteenth record of the second block, and a count restarted with the
    // block would not find it.
    ASSERT_TRUE(scale.findKey({75}));
    EXPECT_EQ(scale.value(s("Tare Weight")).toInt(), 75) << "numbered across the two blocks";
    program("tEcrPrgSharp550ScaleTable").CloseTable();
}

TEST_F(Sharp550Links, ALinkRowWithOneLinkSendsTheOthersAsZeros)
{
    receive("tEcrPrgSharp550LinkPLU", 18, 12, {"000100020003000400050006"});
    db::Table& table = program("tEcrPrgSharp550LinkPLU").OpenTable();
    ASSERT_TRUE(table.first());
    table.edit();
    // The record holds the PLU 0001 and five links, 0002 to 0006. Clearing links 2 to 5 leaves the
    // first, 0002, in place.
    for (int n = 2; n <= 5; ++n)
        table.setValue(QStringLiteral("Linked PLU %1").arg(n), 0);
    table.post();
    program("tEcrPrgSharp550LinkPLU").CloseTable();
    // An empty link is still sent as 0000, so the record keeps its 24 characters and the fields
    // after it do not move up.
    EXPECT_EQ(dataOf(sendBlocks("tEcrPrgSharp550LinkPLU")), "000100020000000000000000");
}

TEST_F(Sharp550Links, LevelAndScaleRowsNotNumberedFromOneWithoutAGapAreRefused)
{
    for (const char* cls : {"tEcrPrgSharp550PLULevel", "tEcrPrgSharp550ScaleTable"}) {
        SCOPED_TRACE(cls);
        serve(cls, numbered(3, program(cls).GetPrgRecSize()));
        db::Table& table = program(cls).OpenTable();
        ASSERT_TRUE(table.findKey({2}));
        // Rows 1 and 3 remain. Sent by place alone, row 3 would arrive as row 2.
        table.deleteRecord();
        program(cls).CloseTable();
        TransferResult result;
        EXPECT_TRUE(sendBlocks(cls, &result).empty());
        EXPECT_TRUE(
            result.error.contains(s("rows must be numbered 1 to 2 without a gap, one row each: row 2 is "
                                    "numbered 3")))
            << result.error.toStdString();
    }
}
