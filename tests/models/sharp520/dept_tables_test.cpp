// The 520's department, department group, link PLU, set PLU and scale tables through work
// files: the register's records received and sent back byte for byte, their fields, the rows
// "Dept. Changes Only" picks, rows numbered across the blocks of a receive, and the tables the
// register knows by place sent only without a gap.
#include "models/sharp520/dept_tables.h"

#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "tests/models/sharp520/plu_520_fixture.h"
#include "tests/support/names.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Drops the header block, so a comparison covers just the blocks that carry records. The list must
// hold at least one block: stepping past the start of an empty vector is undefined, which is why
// the caller first asserts that both transfers succeeded.
std::vector<QByteArray> dataBlocks520(const std::vector<QByteArray>& blocks)
{
    return {blocks.begin() + 1, blocks.end()};
}

class Sharp520ItemTables : public Sharp520Items
{
protected:
    // The base fixture is set up first, then the simulated tables are filled, then the allocations
    // are saved. The 30 is the number of departments, and the "Departments" round trip expects the
    // same 30 rows, so the two must change together.
    void SetUp() override
    {
        Sharp520Items::SetUp();
        sim::set520ItemTables(m_tables, 30, 20);
        saveAllocations();
    }
};

// One table for the round-trip test. The row count must agree with what the fixture puts into the
// simulated register, and the name becomes part of the test's name, so googletest needs it unique
// and made of letters, digits or underscores.
struct RoundTrip520Case
{
    const char* name;
    const char* className;
    int code;
    int rows;
};

class Sharp520ItemRoundTrips : public Sharp520ItemTables, public ::testing::WithParamInterface<RoundTrip520Case>
{
};

} // namespace

// The simulated register's answer is stored in the work table through a receive, then a send
// builds blocks from that table again. The row count is checked in between, so a fault in storing
// shows up before the bytes are compared.
TEST_P(Sharp520ItemRoundTrips, TheRegistersRecordsGoBackByteForByte)
{
    const RoundTrip520Case& c = GetParam();
    const std::vector<QByteArray> answer = m_tables.tableBlocks(c.code);
    const TransferResult saved = receive(c.className, answer);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    withTable(c.className, [&](db::Table& table) { EXPECT_EQ(table.recordCount(), c.rows); });
    std::vector<QByteArray> sent;
    const TransferResult result = send(c.className, &sent);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Comparing whole vectors checks the number of blocks and where they split as well as their
    // bytes: the same records cut into blocks differently would fail.
    EXPECT_EQ(dataBlocks520(sent), dataBlocks520(answer));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Sharp520ItemRoundTrips,
    ::testing::Values(RoundTrip520Case{"Departments", "tEcrPrgSharp520Dept", sim::kDept520Code, 30},
                      RoundTrip520Case{"DepartmentGroups", "tEcrPrgSharp520DeptGroup", sim::kDeptGroup520Code, 3},
                      RoundTrip520Case{"LinkPlus", "tEcrPrgSharp520LnkPLUTbl", sim::kLinkPlu520Code, 2},
                      RoundTrip520Case{"SetPlus", "tEcrPrgSharp520SetPLUTbl", sim::kSetPlu520Code, 1},
                      RoundTrip520Case{"Scales", "tEcrPrgSharp520Scale", sim::kScale520Code, 2}),
    [](const ::testing::TestParamInfo<RoundTrip520Case>& info) { return std::string(info.param.name); });

// Reads the first stored department column by column. Neighbours with different values, such as
// Taxable1 on and Taxable2 off, or KP1 off and Chit on, would expose a bit read from the place
// next to its own.
TEST_F(Sharp520ItemTables, ADepartmentRecordGivesEveryField)
{
    ASSERT_TRUE(receive("tEcrPrgSharp520Dept", m_tables.tableBlocks(sim::kDept520Code)).ok);
    withTable("tEcrPrgSharp520Dept", [](db::Table& depts) {
        ASSERT_TRUE(depts.first());
        EXPECT_EQ(depts.value(s("Dept Num")).toInt(), 1);
        EXPECT_EQ(depts.value(s("Group")).toInt(), 2);
        EXPECT_EQ(depts.value(s("HALO")).toInt(), 50);
        EXPECT_EQ(depts.value(s("Amt Entry Type")).toInt(), 2);
        EXPECT_EQ(depts.value(s("Dept Type")).toInt(), 1);
        EXPECT_EQ(depts.value(s("SIF")).toInt(), 1);
        EXPECT_TRUE(depts.value(s("Item VP")).toBool());
        EXPECT_EQ(depts.value(s("Scale Entry")).toInt(), 1);
        EXPECT_EQ(depts.value(s("Tare Table Num")).toInt(), 3);
        EXPECT_TRUE(depts.value(s("Taxable1")).toBool());
        EXPECT_FALSE(depts.value(s("Taxable2")).toBool());
        EXPECT_TRUE(depts.value(s("FS")).toBool());
        EXPECT_TRUE(depts.value(s("Sign")).toBool());
        EXPECT_EQ(depts.value(s("Commission")).toInt(), 5);
        EXPECT_EQ(depts.value(s("Age Limit")).toInt(), 18);
        EXPECT_FALSE(depts.value(s("KP1")).toBool());
        EXPECT_TRUE(depts.value(s("Chit")).toBool());
        EXPECT_DOUBLE_EQ(depts.value(s("Price")).toDouble(), 1.01);
        EXPECT_EQ(depts.value(s("Descriptor")).toString(), s("DEPT 1"));
    });
}

TEST_F(Sharp520ItemTables, ChangesOnlySendsTheDepartmentsEditedAfterTheLastTransfer)
{
    ASSERT_TRUE(receive("tEcrPrgSharp520Dept", m_tables.tableBlocks(sim::kDept520Code)).ok);
    // Marks the table as saved at the present time, after the receive, so the 30 rows just stored
    // do not count as changed and the next send has no record to carry.
    program("tEcrPrgSharp520Dept").SetLastSvd(base::clock().now());
    std::vector<QByteArray> sent;
    ASSERT_TRUE(send("tEcrPrgSharp520DeptCO", &sent).ok);
    ASSERT_EQ(sent.size(), 2u) << "the header and one empty last block";
    EXPECT_EQ(sent[1], "00000001");

    // Moves the test clock on by a minute. Without this step the edit below would bear the same
    // time as the saved mark and could not be told from a row that was there before it.
    m_clock.advanceMs(60 * 1000);
    withTable("tEcrPrgSharp520Dept", [&](db::Table& depts) {
        ASSERT_TRUE(depts.locate({s("Dept Num")}, {7}));
        depts.edit();
        depts.setValue(s("Price"), 12.34);
        // The modification time is written by hand from the same clock as the saved mark, which
        // leaves department 7 exactly 60 seconds later than the mark.
        depts.setValue(s("DtModified"), base::clock().now());
        depts.post();
    });
    // The vector from the first send is used again. Two blocks are expected, not four, so a send
    // has to replace its contents instead of adding to them.
    ASSERT_TRUE(send("tEcrPrgSharp520DeptCO", &sent).ok);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].mid(4, 4), "0101");
    // Offsets count hex characters. The record starts at character 8 with the department number in
    // two digits; the price starts 18 characters further on, as six digits in cents, so 12.34
    // becomes 001234.
    EXPECT_EQ(sent[1].mid(8, 2), "07");
    EXPECT_EQ(sent[1].mid(8 + 18, 6), "001234");
}

TEST_F(Sharp520ItemTables, ANumberTooLargeForItsFieldIsRefusedNotCut)
{
    ASSERT_TRUE(receive("tEcrPrgSharp520Dept", m_tables.tableBlocks(sim::kDept520Code)).ok);
    withTable("tEcrPrgSharp520Dept", [](db::Table& depts) {
        ASSERT_TRUE(depts.first());
        depts.edit();
        // The received value was 50 and could be sent; 100 is too large. The send has to fail as a
        // whole and name the column, so the user learns which value to correct.
        depts.setValue(s("HALO"), 100);
        depts.post();
    });
    const TransferResult result = send("tEcrPrgSharp520Dept");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(s("HALO"))) << result.error.toStdString();
}

TEST_F(Sharp520ItemTables, GroupsAndScalesAreNumberedAcrossTheBlocksOfAReceive)
{
    // 70 groups: 62 in the first block, 8 in the second; 30 scales: 27 and 3.
    std::vector<QByteArray> groups;
    // Each record is the text padded with zero bytes to 8 bytes and written as 16 hex characters:
    // G63 becomes 4736330000000000. The first block's 62 records make 992 characters.
    for (int n = 1; n <= 70; ++n)
        groups.push_back(QByteArray("G" + QByteArray::number(n)).leftJustified(8, '\0').toHex().toUpper());
    m_tables.setRecords(sim::kDeptGroup520Code, groups);
    // The 30 scale records are identical, 36 characters each, so a scale's number can come from
    // nothing but its place in the receive.
    std::vector<QByteArray> scales(30, QByteArray(36, '1'));
    m_tables.setRecords(sim::kScale520Code, scales);
    ASSERT_TRUE(receive("tEcrPrgSharp520DeptGroup", m_tables.tableBlocks(sim::kDeptGroup520Code)).ok);
    ASSERT_TRUE(receive("tEcrPrgSharp520Scale", m_tables.tableBlocks(sim::kScale520Code)).ok);
    withTable("tEcrPrgSharp520DeptGroup", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 70);
        // Group 63 is the first record of the second block. If counting began again with each
        // block, that record would be numbered 1 and no row 63 would exist; its text G63 also
        // proves that number and record belong together.
        ASSERT_TRUE(table.locate({s("Dept Group")}, {63}));
        EXPECT_EQ(table.value(s("Group Text")).toString(), s("G63"));
    });
    withTable("tEcrPrgSharp520Scale", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 30);
        // The last row comes from the second block, which holds three records: 27 + 3 gives 30,
        // where a count restarted per block would give 3.
        ASSERT_TRUE(table.last());
        EXPECT_EQ(table.value(s("Scale Num")).toInt(), 30);
    });
}

// The register knows a group, a scale and a logo line by its record's place: a row missing in
// the middle would move every later one into the slot before it, so such a send goes nowhere.
struct PlaceKeyed520Case
{
    const char* name;
    const char* className;
    const char* keyField;
    // The key numbers of the rows to append, in this order; they replace whatever the table held.
    std::vector<int> numbers;
    bool sent;
};

class Sharp520PlaceKeyed : public Sharp520ItemTables, public ::testing::WithParamInterface<PlaceKeyed520Case>
{
};

TEST_P(Sharp520PlaceKeyed, GoOnlyNumberedOneToNWithoutAGap)
{
    const PlaceKeyed520Case& c = GetParam();
    withTable(c.className, [&](db::Table& table) {
        // Empties the table by deleting the first row until there is none, so the case's numbers
        // are the table's whole contents.
        while (table.first())
            table.deleteRecord();
        for (int number : c.numbers) {
            table.append();
            table.setValue(s(c.keyField), number);
            table.post();
        }
    });
    // A file left by an earlier send would make the last check fail, so it is removed before this
    // send is tried.
    QFile::remove(workFile("SEND.ECR"));
    std::vector<QByteArray> sent;
    const TransferResult result = send(c.className, &sent);
    ASSERT_EQ(result.ok, c.sent) << result.error.toStdString();
    if (c.sent) {
        EXPECT_GE(sent.size(), 2u);
        // An accepted case ends here, because the checks below expect an error text and no send
        // file.
        return;
    }
    // With rows 1, 2, 4 there are three rows, so the numbers should run from 1 to 3, and the third
    // row holds 4. The text is fixed, so a further refused case must use the same numbers or bring
    // its own message.
    EXPECT_TRUE(result.error.contains(
        s("rows must be numbered 1 to 3 without a gap, one row each: row 3 is numbered 4")))
        << result.error.toStdString();
    EXPECT_FALSE(QFile::exists(workFile("SEND.ECR"))) << "nothing is sent";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Sharp520PlaceKeyed,
    ::testing::Values(
        PlaceKeyed520Case{"GroupsWithAGap", "tEcrPrgSharp520DeptGroup", "Dept Group", {1, 2, 4}, false},
        PlaceKeyed520Case{"GroupsOneToThree", "tEcrPrgSharp520DeptGroup", "Dept Group", {1, 2, 3}, true},
        PlaceKeyed520Case{"ScalesWithAGap", "tEcrPrgSharp520Scale", "Scale Num", {1, 2, 4}, false},
        PlaceKeyed520Case{"ScalesOneToThree", "tEcrPrgSharp520Scale", "Scale Num", {1, 2, 3}, true},
        PlaceKeyed520Case{"LogoLinesWithAGap", "tEcrPrgSharp520LogoText", "Logo Num", {1, 2, 4}, false},
        PlaceKeyed520Case{"LogoLinesOneToThree", "tEcrPrgSharp520LogoText", "Logo Num", {1, 2, 3}, true}),
    [](const ::testing::TestParamInfo<PlaceKeyed520Case>& info) { return std::string(info.param.name); });

TEST_F(Sharp520ItemTables, LinkAndScaleRecordsCarryTheirCodesAndWeights)
{
    ASSERT_TRUE(receive("tEcrPrgSharp520LnkPLUTbl", m_tables.tableBlocks(sim::kLinkPlu520Code)).ok);
    withTable("tEcrPrgSharp520LnkPLUTbl", [](db::Table& links) {
        ASSERT_TRUE(links.locate({s("Parent PLU")}, {12345678}));
        EXPECT_EQ(links.value(s("Type")).toString(), s("EAN_8"));
        // Item numbers may have up to 13 digits, more than a 32-bit integer holds, hence the
        // 64-bit read.
        EXPECT_EQ(links.value(s("Linked PLU 5")).toLongLong(), 5);
        // A parent whose code cannot be written is refused by name.
        links.edit();
        links.setValue(s("Type"), s("EAN_X"));
        links.post();
    });
    const TransferResult refused = send("tEcrPrgSharp520LnkPLUTbl");
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(
        refused.error.contains(s("Parent PLU 12345678, Type EAN_X: This file will not send correctly")))
        << refused.error.toStdString();
    ASSERT_TRUE(receive("tEcrPrgSharp520Scale", m_tables.tableBlocks(sim::kScale520Code)).ok);
    withTable("tEcrPrgSharp520Scale", [](db::Table& scales) {
        ASSERT_TRUE(scales.first());
        scales.edit();
        // The two weights tell rounding from cutting: 1.4 goes down to 0001 and 2.6 goes up to
        // 0003, where cutting would give 0002. They stand side by side as four digits each, from
        // character 10 of the first data block.
        scales.setValue(s("Weight 1"), 1.4);
        scales.setValue(s("Weight 2"), 2.6);
        scales.post();
    });
    std::vector<QByteArray> sent;
    ASSERT_TRUE(send("tEcrPrgSharp520Scale", &sent).ok);
    EXPECT_EQ(sent[1].mid(10, 8), "00010003");
}
