// A 3300 (Ver.2.A) on "Direct to COM1" against the simulated register in the 3300's layouts:
// whole sessions receive its departments, employees, auto keys, condiments, GLU codes, PLU menus
// and recipes, and send each table back byte for byte; "Dept. Changes Only" then sends what
// was edited since.
#include "models/common/date_stamps.h"
#include "platform/db/table.h"
#include "tests/models/sharp3300/session_3300.h"
#include "tests/sim/sharp3300_keyed_tables.h"
#include "tests/sim/sharp3300_tables.h"

#include <gtest/gtest.h>

#include <memory>

using namespace sim::keyed3300;

namespace {

constexpr int kLogoCode = 0xA1;

class Keyed3300Session : public Sharp3300Session<>
{
protected:
    // The register as the tables hold it, taking every table the PC sends. Its allocation
    // table lists the logo file besides the tables of the test.
    void install()
    {
        m_tables.setFile({kLogoCode, 4, 0, {1, 40}});
        m_tables.installInto(m_reg);
        askDepartmentsAs3300(m_reg);
        m_tables.takeSendsOf(m_reg);
    }
};

struct TableCase
{
    std::string name;
    const char* className;
    int code;
    std::vector<int> fileWidths; // the allocation entry's widths; none for a setting file
    std::vector<QByteArray> records;
    int perBlock = 0;
    // The heads of the data blocks the PC sends (byte offset, count, last mark); none: unchecked.
    std::vector<QByteArray> sentHeads;
};

void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<QByteArray> gluRecords()
{
    std::vector<QByteArray> records;
    for (int n = 0; n < 30; ++n)
        records.push_back(gluRecord(1000 + n, 1999 + n, n % 2 == 0 ? 1230 : 9999, 5000 + n, 5999 + n, n));
    return records;
}

std::vector<TableCase> tableCases()
{
    std::vector<int> deptWidths = {1, 12, 0, 3, 20};
    deptWidths.resize(21, 0);
    const std::vector<int> menuWidths = {1, 90, 0, 0, 8};
    return {
        {"Departments", "tEcrPrgSharp3300Dept", kDeptCode, deptWidths,
         {deptRecord({1, 150, "SOUP", "", 3, 0x02}, 40, 0), deptRecord({2, 99999, "SALADS & GREENS", "", 14, 0x86}, 40, 0),
          deptRecord({99, 0, "", "", 0, 0}, 40, 0)}, 0, {}},
        {"Employees", "tEcrPrgSharp3300Employee", 91, {5, 2, 2, 1, 2, 1, 1},
         {"0000001234" "1111" "0001" "01" "0040" "01020300000000" "10" + textChars("ANNA", 16),
          "9999999999" "2222" "0002" "02" "0038" "00000000000007" "00" + textChars("BOB", 16)}, 0, {}},
        {"AutoKeys", "tEcrPrgSharp3300AutoKey", 181, {2, 50},
         {"0001" "0102" "0A0B" + QByteArray(23 * 4, 'F') + QByteArray(50, '0'),
          "0002" + QByteArray(25 * 4, 'F') + QByteArray(50, '0')}, 0, {}},
        {"Condiments", "tEcrPrgSharp3300CondTbl", 20, {1, 153, 1, 1},
         {"01" + digits(123456, 6) + digits(7, 6) + QByteArray(49 * 6, '0') + "02" "03",
          "02" + QByteArray(51 * 6, '0') + "00" "00"}, 0, {}},
        {"PluMenus", "tEcrPrgSharp3300PLUMenu", kPluMenuCode, menuWidths,
         {pluMenuRecord(1, {{123456, false}, {12, true}, {0, false}, {7, true}}, "MAINS", 16),
          pluMenuRecord(12, {{1, false}, {2, false}}, "SIDES", 16)}, 0, {}},
        {"Recipes", "tEcrPrgSharp3300RecipeTbl", kRecipeCode, {2, 80, 40},
         {recipeRecord(1, {{10, 150000}, {11, 1}}), recipeRecord(2, {{9999, 99999999}})}, 0, {}},
        {"GluCodes", "tEcrPrgSharp3300GLUCode", kGluCode, {}, gluRecords(), 12,
         {"000000" "F0" "00", "0000F0" "F0" "00", "0001E0" "78" "01"}},
    };
}

class Keyed3300TableSession : public Keyed3300Session, public ::testing::WithParamInterface<TableCase>
{
};

} // namespace

TEST_P(Keyed3300TableSession, ReceivesTheTableAndSendsItBackByteForByte)
{
    const TableCase& c = GetParam();
    if (!c.fileWidths.empty())
        m_tables.setFile({c.code, 1, int(c.records.size()), c.fileWidths});
    m_tables.setRecords(c.code, c.records, c.perBlock);
    install();
    // A setting file has no allocation entry.
    if (!c.fileWidths.empty()) {
        ASSERT_TRUE(receive("tEcrPrgSharp3300FileAlloc"));
    }
    ASSERT_TRUE(receive(c.className));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    withTable(c.className,
              [&](db::Table& table) { EXPECT_EQ(table.recordCount(), qint64(c.records.size())); });

    // The register is cleared to one blank record, then gets back exactly what it sent.
    m_tables.setRecords(c.code, {QByteArray(c.records.front().size(), '0')});
    const std::size_t before = m_reg.receivedTables().size();
    ASSERT_TRUE(send(c.className));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(c.code), c.records);
    if (!c.sentHeads.empty()) {
        ASSERT_EQ(m_reg.receivedTables().size(), before + 1);
        const std::vector<QByteArray>& sent = m_reg.receivedTables().back();
        ASSERT_EQ(sent.size(), c.sentHeads.size() + 1);
        for (std::size_t b = 0; b < c.sentHeads.size(); ++b)
            EXPECT_EQ(sent[b + 1].left(c.sentHeads[b].size()), c.sentHeads[b]) << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, Keyed3300TableSession, ::testing::ValuesIn(tableCases()),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST_F(Keyed3300Session, ChangesOnlyAfterAReceiveSendsOnlyTheRowsEditedSince)
{
    setDepartments(m_tables, {{1, 100, "ONE", "K1", 1, 0}, {2, 200, "TWO", "K2", 2, 0}, {3, 300, "THREE", "K3", 3, 0}},
                   12, 8);
    install();
    ASSERT_TRUE(receive("tEcrPrgSharp3300FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp3300Dept"));

    // Right after the receive nothing has changed: the header and one empty last block.
    std::size_t before = m_reg.receivedTables().size();
    ASSERT_TRUE(send("tEcrPrgSharp3300DeptCO"));
    ASSERT_EQ(m_reg.receivedTables().size(), before + 1);
    const std::vector<QByteArray> nothing = m_reg.receivedTables().back();
    ASSERT_EQ(nothing.size(), 2u);
    EXPECT_EQ(nothing[0].mid(64, 2), "08");
    EXPECT_EQ(nothing[1], "0000" "00" "01");

    // Two rows edited a minute later go, and only they.
    time.advance(60000);
    withTable("tEcrPrgSharp3300Dept", [](db::Table& table) {
        for (const qint64 number : {1, 3}) {
            ASSERT_TRUE(table.findKey({number}));
            table.edit();
            table.setValue(QStringLiteral("Price"), 9.99);
            sharp::DateStamps::StampModified(table);
            table.post();
        }
    });
    before = m_reg.receivedTables().size();
    ASSERT_TRUE(send("tEcrPrgSharp3300DeptCO"));
    ASSERT_EQ(m_reg.receivedTables().size(), before + 1);
    const std::vector<QByteArray> changed = m_reg.receivedTables().back();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[1].left(8), "0000" "02" "01");
    const std::vector<QByteArray> held = m_tables.records(kDeptCode);
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].mid(28, 6), "000999");
    EXPECT_EQ(held[1].mid(28, 6), "000200");
    EXPECT_EQ(held[2].mid(28, 6), "000999");
}
