// A 770 on "Direct to COM1" against the simulated register: whole sessions receive its servers,
// employees, job locations, ingredients, combo meals and grand totals, and send each table the
// register takes back byte for byte, the servers also as "Server Append".
#include "core/model/model_classes.h"
#include "core/storage/stream_registry.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp770_staff_gt_tables.h"
#include "tests/sim/sharp770_tables.h"

#include <gtest/gtest.h>

#include <memory>

// A stored 770 machine that still lists the combo-meal table, which a new machine does not.
class tEcrSharp770WithCombo : public tEcrSharp770
{
    KV_OBJECT(tEcrSharp770WithCombo, tEcrSharp770)
public:
    std::vector<const TClass*> ProgramClasses() const override
    {
        std::vector<const TClass*> classes = tEcrSharp770::ProgramClasses();
        // The session reaches a table through the machine's list, so the registered but unlisted
        // class is added at the end. The lookup is by name and needs the 770's classes registered
        // first.
        classes.push_back(GetStreamableClass("tEcrPrgSharp770ComboMealTbl"));
        return classes;
    }
};

KV_DEFINE_OBJECT(tEcrSharp770WithCombo)

namespace {

using sim::Sharp770StaffGtRecords;

class Session770StaffGt
    : public FamilySession<tEcrSharp770WithCombo, &registerSharp770Classes, sim::Sharp770Tables>
{
protected:
    // A machine name of its own keeps this suite's stored machine apart from the one named REG770.
    Session770StaffGt() : FamilySession(QStringLiteral("REG770S")) {}

    static void SetUpTestSuite()
    {
        FamilySession::SetUpTestSuite();
        // Runs once per process, after the base set-up, however often the suite is set up.
        static const bool registered = [] {
            registerEcrClass<tEcrSharp770WithCombo>();
            return true;
        }();
        (void)registered;
    }
};

// Called once to fill the register and again to compare what came back, so it has to give the same
// records for the same count.
std::vector<QByteArray> ingredients(int count)
{
    std::vector<QByteArray> records;
    for (int n = 1; n <= count; ++n)
        records.push_back(Sharp770StaffGtRecords::ingredient(n, true));
    return records;
}

} // namespace

TEST_F(Session770StaffGt, ReceivesTheTablesAndSendsEachBackByteForByte)
{
    using R = Sharp770StaffGtRecords;
    // Twenty-one entries are needed to reach field 20. Its width of 12 is what the combo header
    // must show as 0C.
    std::vector<int> comboWidths(21, 1);
    comboWidths[20] = 12;
    // The third number of each file is its record count and matches the records set below: 5
    // servers, 3 employees, 40 job locations, 30 ingredients and 6 combo meals.
    m_tables.setFile({R::kServerCode, 4, 5, {2, 2, 1}});
    m_tables.setFile({R::kEmployeeCode, 5, 3, {5, 2, 2}});
    m_tables.setFile({R::kJobLocationCode, 6, 40, {1, 2, 2, 2, 8}});
    m_tables.setFile({R::kIngredientCode, 7, 30, {2, 3, 8, 0, 0, 0, 4}});
    m_tables.setFile({R::kComboMealCode, 8, 6, comboWidths});
    const std::vector<QByteArray> servers = R::servers(5);
    const std::vector<QByteArray> employees{R::employee(1), R::employee(2), R::employee(3)};
    std::vector<QByteArray> jobs;
    for (int n = 1; n <= 40; ++n)
        jobs.push_back(R::jobLocation(n));
    std::vector<QByteArray> combos;
    for (int n = 1; n <= 6; ++n)
        combos.push_back(R::comboMeal(n));
    m_tables.setRecords(R::kServerCode, servers);
    m_tables.setRecords(R::kEmployeeCode, employees);
    // The register serves all 40 in a single block, more than the 33 the program puts into one
    // block when it sends them back. Both directions are thus tested with different block sizes.
    m_tables.setRecords(R::kJobLocationCode, jobs, 40);
    m_tables.setRecords(R::kIngredientCode, ingredients(30));
    m_tables.setRecords(R::kComboMealCode, combos);
    // The totals are in hundredths: 123456 is read as 1234.56 and -1 as -0.01, which also tests
    // the sign.
    m_tables.setRecords(R::kGtCurrentCode, {R::grandTotals({123456, -1, 2, 3})});
    m_tables.setRecords(R::kGtConsolidatedCode, {R::grandTotals({999, 0, -5, 0})});
    // Lets the simulated register tell servers apart by the first four characters of a record,
    // which "Server Append" relies on at the end.
    m_tables.setKeyChars(R::kServerCode, 4);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    // Received first, because the tables that follow are sized from the widths it states.
    EXPECT_TRUE(receive("tEcrPrgSharp770FileAlloc"));
    for (const char* cls : {"tEcrPrgSharp770Server", "tEcrPrgSharp770Employee", "tEcrPrgSharp770JobLocTbl",
                            "tEcrPrgSharp770Ingrdnt", "tEcrPrgSharp770ComboMealTbl", "tEcrPrgSharp770GTCurnt",
                            "tEcrPrgSharp770GTCnsldt"})
        EXPECT_TRUE(receive(cls)) << cls;
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    withTable("tEcrPrgSharp770Server", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 5);
        ASSERT_TRUE(table.findKey({4}));
        EXPECT_EQ(table.value(QStringLiteral("Server Name")).toString(), QStringLiteral("SERVER4"));
        // The fixture numbers a server's GLUs from its code: 4 * 100 + 50 = 450.
        EXPECT_EQ(table.value(QStringLiteral("GLU50")).toInt(), 450);
    });
    withTable("tEcrPrgSharp770JobLocTbl", [](db::Table& table) { EXPECT_EQ(table.recordCount(), 40); });
    withTable("tEcrPrgSharp770Ingrdnt", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 30);
        ASSERT_TRUE(table.findKey({30}));
        // The last ingredient has a negative stock with a fraction, so sign and decimals are both
        // checked.
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Stock")).toDouble(), -2.5);
    });
    withTable("tEcrPrgSharp770GTCurnt", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        // Moves to the only row before its values are read.
        ASSERT_TRUE(table.first());
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("GT 1")).toDouble(), 1234.56);
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("GT 2")).toDouble(), -0.01);
    });
    withTable("tEcrPrgSharp770GTCnsldt", [](db::Table& table) {
        ASSERT_TRUE(table.first());
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("GT 3")).toDouble(), -0.05);
    });

    // The register is cleared, then gets back exactly what it sent.
    for (int code : {R::kServerCode, R::kEmployeeCode, R::kJobLocationCode, R::kIngredientCode, R::kComboMealCode})
        m_tables.setRecords(code, {});
    // The register keeps a list of the sends it took. The count before these five makes the
    // indexes below independent of earlier ones.
    const std::size_t sendsBefore = m_reg.receivedTables().size();
    // The order fixes the offsets used below: servers at 0, job locations at 2, combo meals at 4.
    for (const char* cls : {"tEcrPrgSharp770Server", "tEcrPrgSharp770Employee", "tEcrPrgSharp770JobLocTbl",
                            "tEcrPrgSharp770Ingrdnt", "tEcrPrgSharp770ComboMealTbl"})
        EXPECT_TRUE(send(cls)) << cls;
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(R::kServerCode), servers);
    EXPECT_EQ(m_tables.records(R::kEmployeeCode), employees);
    EXPECT_EQ(m_tables.records(R::kJobLocationCode), jobs);
    EXPECT_EQ(m_tables.records(R::kIngredientCode), ingredients(30));
    EXPECT_EQ(m_tables.records(R::kComboMealCode), combos);

    // Five servers go in blocks of two, two and one; forty job locations in blocks of 33 and 7;
    // the combo header carries field 20.
    ASSERT_EQ(m_reg.receivedTables().size(), sendsBefore + 5);
    const std::vector<QByteArray>& serverSend = m_reg.receivedTables()[sendsBefore];
    // A header and three blocks. A server takes 472 characters, so two make 944 and a third would
    // pass the 992 a sent block can hold.
    ASSERT_EQ(serverSend.size(), 4u);
    // Characters 4 and 5 of a data block give its record count in hex.
    EXPECT_EQ(serverSend[1].mid(4, 2), "02");
    EXPECT_EQ(serverSend[3].mid(4, 2), "01");
    const std::vector<QByteArray>& jobSend = m_reg.receivedTables()[sendsBefore + 2];
    ASSERT_EQ(jobSend.size(), 3u);
    // Hex 21 is 33 records: 33 * 30 = 990 characters fit in 992, and the other seven go in the
    // next block.
    EXPECT_EQ(jobSend[1].mid(4, 2), "21");
    // Field 20's width lies at 24 + 2 * 20 = 64, two characters a field; 0C is 12.
    EXPECT_EQ(m_reg.receivedTables()[sendsBefore + 4].front().mid(64, 2), "0C");

    // "Server Append" changes the servers it names and adds the others: the register keeps its
    // sixth server.
    m_tables.setRecords(R::kServerCode, {R::server(6)});
    EXPECT_TRUE(send("tEcrPrgSharp770ServerAppend"));
    // The append works on the rows of the "Server" table, which still holds the five received
    // earlier. The server already there keeps its place and the five follow in the order sent.
    std::vector<QByteArray> appended{R::server(6)};
    appended.insert(appended.end(), servers.begin(), servers.end());
    EXPECT_EQ(m_tables.records(R::kServerCode), appended);
}
