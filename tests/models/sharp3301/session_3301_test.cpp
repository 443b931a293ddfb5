// A 3301 (RBE1E) on "Direct to COM1" against the simulated register in the 3301's arithmetic:
// whole sessions (queued events, the controller, the log-on, the real link) save its file
// allocation and its own tables, send them back byte for byte, and run its send chains.
#include "platform/db/table.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp3301_tables.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using sim::Sharp3301Tables;

// Runs one long round trip: tables built in the test are received into the program database,
// checked field by field, wiped from the register, sent back and compared as raw records. m_tables
// holds the register's records and m_reg the traffic it saw, so both ends of a transfer can be
// checked. The order of steps matters, because the sends work from what the receives stored, and
// the checks on the received tables index them in the order of the sends.
class Session3301 : public FamilySession<tEcrSharp3301_1E, &registerSharp3301Classes, Sharp3301Tables>
{
protected:
    Session3301() : FamilySession(QStringLiteral("REG3301")) {}

    // The program codes of the tables the register was sent, in order.
    std::vector<QByteArray> sentCodes() const
    {
        std::vector<QByteArray> codes;
        // A table's first block carries its program code as the four characters from offset 6; the
        // blocks after it are not looked at.
        for (const std::vector<QByteArray>& table : m_reg.receivedTables())
            codes.push_back(table.front().mid(6, 4));
        return codes;
    }
};

} // namespace

TEST_F(Session3301, SavesItsOwnTablesAndSendsThemBackByteForByte)
{
    // The empty braces zero all 16 entries, so those not set below are sent as 0; that is why
    // Register 3 is expected as 000000.
    std::array<int, 16> registers{};
    registers[0] = 123;
    registers[1] = 654321;
    std::array<int, 16> terminals{};
    terminals[0] = 1;
    terminals[1] = 2;
    m_tables.setRecords(Sharp3301Tables::kInlinePresetCode,
                        {Sharp3301Tables::inlinePresetRecord({10, 0, 0, 7}, 1, 2, true, registers, terminals, true)});
    // Ten jobs in the 30-character form: three blocks of the register's, two of the PC's (eight
    // a block in 242 characters).
    std::vector<QByteArray> jobs;
    // Amounts are given in hundredths: job 10 gets 1010 and 160, which the table later shows as
    // 10.10 and 1.60.
    for (int n = 1; n <= 10; ++n)
        jobs.push_back(Sharp3301Tables::jobLocationRecord(n, 1000 + n, 125, 150 + n, true, "JOB" + QByteArray::number(n)));
    m_tables.setFile({Sharp3301Tables::kJobLocationCode, 9, 10, {1, 6, 2, 2, 8}});
    // With 4 records to a block the ten jobs go out as 4, 4 and 2.
    m_tables.setRecords(Sharp3301Tables::kJobLocationCode, jobs, 4);
    std::vector<QByteArray> servers;
    // The values vary with n so that a swapped row or field shows. Server 4 gets 4 % 3 = 1, the
    // Compulsory value checked below.
    for (int n = 1; n <= 4; ++n)
        servers.push_back(Sharp3301Tables::serverRecord(n, 1110 * n, n, n % 3, 1000 * n, 3000 * n, 1000 * n + 999,
                                                        3000 * n + 999, 125 * n, 0x02, n, 1, "SRV" + QByteArray::number(n)));
    m_tables.setFile({Sharp3301Tables::kServerCode, 8, 4, {2, 2, 1, 1}});
    m_tables.setRecords(Sharp3301Tables::kServerCode, servers);
    m_tables.setKeyChars(Sharp3301Tables::kServerCode, 4);
    // Fifteen employees: 14 a block of 992 characters, then one.
    std::vector<QByteArray> employees;
    // Employee 15 is the one checked after the import: code 1000000015, weekly overtime 500 + 15 =
    // 515, and 9 as the seventh location.
    for (int n = 1; n <= 15; ++n)
        employees.push_back(Sharp3301Tables::employeeRecord(
            {.code = 1000000000LL + n, .secret = 100 + n, .server = n, .manager = n % 10, .dailyStd = 800,
             .dailyOt = 100 + n, .weeklyStd = 4000, .weeklyOt = 500 + n, .locations = {n % 7 + 1, 2, 0, 0, 0, 0, 9},
             .salaryLimit = n, .name = "EMP" + QByteArray::number(n)}));
    m_tables.setFile({Sharp3301Tables::kEmployeeCode, 7, 15, {5, 2, 2, 1, 2, 2, 2}});
    m_tables.setRecords(Sharp3301Tables::kEmployeeCode, employees);
    m_tables.installInto(m_reg);
    // From here on the tables sent to the register land in m_tables, which the records()
    // comparisons further down rely on.
    m_tables.takeSendsOf(m_reg);

    EXPECT_TRUE(receive("tEcrPrgSharp3301FileAlloc"));
    EXPECT_TRUE(receive("tEcrPrgSharp3301InlinePreset"));
    EXPECT_TRUE(receive("tEcrPrgSharp3301JobLocTbl"));
    EXPECT_TRUE(receive("tEcrPrgSharp3301Server"));
    EXPECT_TRUE(receive("tEcrPrgSharp3301Employee"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // An ASSERT inside one of these lambdas leaves only the lambda, so the test goes on to the
    // next table.
    withTable("tEcrPrgSharp3301InlinePreset", [](db::Table& preset) {
        ASSERT_EQ(preset.recordCount(), 1);
        EXPECT_EQ(preset.value(QStringLiteral("IP Addr 1")).toInt(), 10);
        EXPECT_EQ(preset.value(QStringLiteral("IP Addr 4")).toInt(), 7);
        EXPECT_EQ(preset.value(QStringLiteral("Bckp Mstr Term Num")).toInt(), 2);
        EXPECT_TRUE(preset.value(QStringLiteral("Retry")).toBool());
        // Registers are stored as text padded to six digits, so 123 has to come back as 000123;
        // comparing numbers would miss lost zeros.
        EXPECT_EQ(preset.value(QStringLiteral("Register 1")).toString(), QStringLiteral("000123"));
        EXPECT_EQ(preset.value(QStringLiteral("Register 2")).toString(), QStringLiteral("654321"));
        EXPECT_EQ(preset.value(QStringLiteral("Register 3")).toString(), QStringLiteral("000000"));
        EXPECT_EQ(preset.value(QStringLiteral("Terminal 2")).toInt(), 2);
        EXPECT_TRUE(preset.value(QStringLiteral("Exec End Flag")).toBool());
    });
    withTable("tEcrPrgSharp3301JobLocTbl", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 10);
        // Job 10 arrives in the last, short block, so its values also show that the import read to
        // the end.
        table.last();
        EXPECT_EQ(table.value(QStringLiteral("Tbl Num")).toInt(), 10);
        EXPECT_EQ(table.value(QStringLiteral("Text")).toString(), QStringLiteral("JOB10"));
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Salary Amount")).toDouble(), 10.10);
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Overtime Rate 2")).toDouble(), 1.60);
    });
    withTable("tEcrPrgSharp3301Server", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 4);
        table.last();
        EXPECT_EQ(table.value(QStringLiteral("Server Name")).toString(), QStringLiteral("SRV4"));
        EXPECT_EQ(table.value(QStringLiteral("Compulsory")).toInt(), 1);
    });

    withTable("tEcrPrgSharp3301Employee", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 15);
        // The last row is the employee left alone in the second block.
        table.last();
        EXPECT_EQ(table.value(QStringLiteral("Employee Code")).toLongLong(), 1000000015LL);
        EXPECT_EQ(table.value(QStringLiteral("Weekly OT Hours")).toInt(), 515);
        EXPECT_EQ(table.value(QStringLiteral("Location 7")).toInt(), 9);
        EXPECT_EQ(table.value(QStringLiteral("Name")).toString(), QStringLiteral("EMP15"));
    });

    // The register is cleared, then gets back exactly what it sent: the servers once whole and
    // once appended.
    m_tables.setRecords(Sharp3301Tables::kJobLocationCode, {});
    m_tables.setRecords(Sharp3301Tables::kServerCode, {});
    m_tables.setRecords(Sharp3301Tables::kEmployeeCode, {});
    // With the register's records gone, whatever it holds after these sends can only have come
    // from the PC's tables.
    EXPECT_TRUE(send("tEcrPrgSharp3301JobLocTbl"));
    EXPECT_TRUE(send("tEcrPrgSharp3301Server"));
    EXPECT_TRUE(send("tEcrPrgSharp3301Employee"));
    EXPECT_EQ(m_tables.records(Sharp3301Tables::kJobLocationCode), jobs);
    EXPECT_EQ(m_tables.records(Sharp3301Tables::kEmployeeCode), employees);
    EXPECT_EQ(m_tables.records(Sharp3301Tables::kServerCode), servers);
    // The register keeps server 1 alone. After the append it has to hold all four in order, with
    // server 1 still there once.
    m_tables.setRecords(Sharp3301Tables::kServerCode, {servers[0]});
    EXPECT_TRUE(send("tEcrPrgSharp3301ServerAppend"));
    EXPECT_EQ(m_tables.records(Sharp3301Tables::kServerCode), servers);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // The file allocation and the inline preset are received but not sent, so they add no code;
    // 5108 appears twice, for the whole send and for the append.
    EXPECT_EQ(sentCodes(), (std::vector<QByteArray>{"B209", "5108", "5B07", "5108"}));
    ASSERT_EQ(m_reg.receivedTables()[0].size(), 3u);
    // Block 0 carries the program code, so block 1 is the first with records: eight of 30
    // characters and 8 more, 248 in all. The other two jobs are left for block 2.
    EXPECT_EQ(m_reg.receivedTables()[0][1].size(), 8 + 8 * 30);
    ASSERT_EQ(m_reg.receivedTables()[2].size(), 3u);
    // Fourteen records of 68 take 952 characters; a fifteenth would make 1020, over the 992 a
    // block holds.
    EXPECT_EQ(m_reg.receivedTables()[2][1].size(), 8 + 14 * 68);
    // Three replacing sends, then an adding one.
    std::vector<QByteArray> subs;
    // The sends are picked out of all the commands the register got by their code 10; the
    // subcommand tells replacing (01) from adding (00).
    for (const sim::SharpRegisterResponder::Command& command : m_reg.commands())
        if (command.cmd == "10")
            subs.push_back(command.sub);
    EXPECT_EQ(subs, (std::vector<QByteArray>{"01", "01", "01", "00"}));
}
