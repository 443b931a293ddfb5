// The simulated 750's tables, stored as the link stores received blocks (STX, sequence
// character, text, block check, CR), read by the 750 programs.
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp750/machine_750.h"

#include "core/model/sharp/file_alloc.h"
#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/sim/sharp750_tables.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Blocks produced by the simulated register are written to a work file, decoded by the 750
// programs and checked field by field in their tables. The receive helper is the common way in;
// each test then opens the table, reads it and closes it again. Two tests go on to build an
// outgoing file from the table and compare its record with the expected text, so decoding and
// encoding are checked against each other.
class Sharp750FromSimulator : public Machine750Test
{
protected:
    // Takes the bare block texts and wraps them as stored blocks before the program reads them.
    // The ASSERT leaves only this helper, so a failed receive is reported and the test runs on.
    void receive(tEcrPrg& prg, const std::vector<QByteArray>& texts)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(texts));
        const TransferResult result = prg.FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    sim::Sharp750Tables m_register;
};

} // namespace

TEST_F(Sharp750FromSimulator, ReadsAllocationZCountersAndSystemParameters)
{
    // The first and last counters get values of their own, 5 and 41, so a shift in the decoding
    // shows at either end.
    m_register.setZCounters({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 17, 41});
    receive(*m_ecr->FindPrgByClass("tEcrPrgSharp750FileAlloc"), m_register.fileAllocBlocks());
    receive(*program("tEcrPrgSharp750ZCounts"), m_register.tableBlocks(sim::Sharp750Tables::kZCounterCode));
    receive(*program("tEcrPrgSharp750Srv"), m_register.tableBlocks(sim::Sharp750Tables::kSystemParametersCode));

    db::Table& alloc = m_ecr->FindPrgByClass("tEcrPrgSharp750FileAlloc")->OpenTable();
    EXPECT_EQ(alloc.recordCount(), 4);
    // findKey also moves the cursor, and the reads below take their values from that row, hence
    // ASSERT. The key is numeric: 0x11 is 17.
    ASSERT_TRUE(alloc.findKey({0x11}));
    EXPECT_EQ(alloc.value(QStringLiteral("Records")).toInt(), 3000);
    EXPECT_EQ(alloc.value(QStringLiteral("Field 04")).toInt(), 12);
    m_ecr->FindPrgByClass("tEcrPrgSharp750FileAlloc")->CloseTable();

    db::Table& counts = program("tEcrPrgSharp750ZCounts")->OpenTable();
    ASSERT_EQ(counts.recordCount(), 1);
    EXPECT_EQ(counts.value(QStringLiteral("Transaction Z1")).toInt(), 5);
    EXPECT_EQ(counts.value(QStringLiteral("Department Z2")).toInt(), 41);
    program("tEcrPrgSharp750ZCounts")->CloseTable();

    db::Table& srv = program("tEcrPrgSharp750Srv")->OpenTable();
    ASSERT_EQ(srv.recordCount(), 1);
    EXPECT_FALSE(srv.value(QStringLiteral("InLine System")).toBool());
    EXPECT_EQ(srv.value(QStringLiteral("Broadcast Comm")).toInt(), 0);
    // A cleared record does not mean that every field reads 0: this one reads 1.
    EXPECT_EQ(srv.value(QStringLiteral("GLU PBLU System")).toInt(), 1);
    program("tEcrPrgSharp750Srv")->CloseTable();

    // What the machine sends back is what the register holds.
    const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
    ASSERT_TRUE(program("tEcrPrgSharp750Srv")->FileFromTbl(path, true).ok);
    const std::vector<QByteArray> sent = workfile::read(path);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].mid(8), sim::Sharp750Tables::clearedSystemParameters());
}

TEST_F(Sharp750FromSimulator, ATableOfSeveralBlocksComesBackWhole)
{
    std::vector<QByteArray> records;
    // Each record is a two-digit number followed by the code, six characters in all: 7 gives
    // "071234".
    for (int n = 1; n <= 50; ++n)
        records.push_back(QByteArray::number(n).rightJustified(2, '0') + "1234");
    // Fifty records at 39 a block fill one block and put 11 in a second; the third text counted
    // below comes on top of these.
    m_register.setRecords(90, records, 39); // managers: 39 a block
    const std::vector<QByteArray> texts = m_register.tableBlocks(90);
    ASSERT_EQ(texts.size(), 3u);
    receive(*program("tEcrPrgSharp750Mngr"), texts);
    db::Table& table = program("tEcrPrgSharp750Mngr")->OpenTable();
    EXPECT_EQ(table.recordCount(), 50);
    // Record 50 lies in the second block of records, so finding it shows that decoding went on
    // past the first. All the codes are alike, so the key is what tells the rows apart.
    ASSERT_TRUE(table.findKey({50}));
    EXPECT_EQ(table.value(QStringLiteral("Secret Code")).toInt(), 1234);
    program("tEcrPrgSharp750Mngr")->CloseTable();
}

TEST_F(Sharp750FromSimulator, ADateTimeReadFromTheRegisterIsSentBackWithThePcClock)
{
    tEcrPrg& clock = *program("tEcrPrgSharp750DateTime");
    // The user had chosen to send the row's own date and time.
    db::Table& table = clock.OpenTable();
    // The new table already holds its row, so it is edited rather than appended to.
    table.edit();
    table.setValue(QStringLiteral("Computer"), 1);
    table.post();
    clock.CloseTable();

    // The register's clock is a day behind the PC's (the fake clock's Friday 2024-03-15 09:30).
    m_register.setRecords(208, {"240314040800"});
    receive(clock, m_register.tableBlocks(208));
    db::Table& received = clock.OpenTable();
    ASSERT_EQ(received.recordCount(), 1);
    EXPECT_EQ(received.value(QStringLiteral("Day")).toInt(), 14);
    // Receiving has to clear the earlier choice. The test asks for null because toInt() would give
    // 0 for a null field and for a stored 0 alike.
    EXPECT_TRUE(received.field(QStringLiteral("Computer")).isNull());
    clock.CloseTable();

    const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
    ASSERT_TRUE(clock.FileFromTbl(path, true).ok);
    const std::vector<QByteArray> sent = workfile::read(path);
    ASSERT_EQ(sent.size(), 2u);
    // With the choice null, the PC's clock goes out and not the row's values: 24 03 15, 05 for
    // Friday, 09 30.
    EXPECT_EQ(sent[1].mid(8), "240315050930");
}
