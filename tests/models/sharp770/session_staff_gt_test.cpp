// A 770 on "Direct to COM1" against the simulated register: whole sessions receive its servers,
// employees, job locations, ingredients, combo meals and grand totals, and send each table the
// register takes back byte for byte, the servers also as "Server Append".
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/model_classes.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/sharp770_staff_gt_tables.h"
#include "tests/sim/sharp770_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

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
        classes.push_back(GetStreamableClass("tEcrPrgSharp770ComboMealTbl"));
        return classes;
    }
};

KV_DEFINE_OBJECT(tEcrSharp770WithCombo)

namespace {

using sim::Sharp770StaffGtRecords;

using testsupport::kCom1;
const QString kSessionStaffGtMachine = QStringLiteral("REG770S");

class Session770StaffGt : public sessiontest::SessionTest
{
protected:
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp770Classes();
        static const bool registered = [] {
            registerEcrClass<tEcrSharp770WithCombo>();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        SessionTest::SetUp();
        m_sim.setResponder(&m_reg);
        sessiontest::mapCom(1, m_sim.devicePath());
        tMachine machine;
        machine.SetMachineId(kSessionStaffGtMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(7);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(tEcrSharp770WithCombo::StaticClass()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }
    void TearDown() override
    {
        SessionTest::TearDown();
        settings::CloseProgDatabase();
    }

    template <class Action> bool runProgram(const char* className, const QString& eventName)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kSessionStaffGtMachine);
        const tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        if (prg == nullptr)
            return false;
        auto actn = tActn::Create<Action>(machine.get(), *machine->Ecr());
        actn->SetPrg(prg);
        const std::size_t before = results.size();
        const tHistoryEvent event(false, QStringLiteral("User"), eventName, kSessionStaffGtMachine, kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(kCom1);
        EXPECT_TRUE(waitIdle(60000));
        return results.size() > before && results.back() == int(EventResult::Succeeded);
    }
    bool receive(const char* className) { return runProgram<tActnPrgRec>(className, QStringLiteral("Save a Prog")); }
    bool send(const char* className) { return runProgram<tActnPrgSnd>(className, QStringLiteral("Send a Prog")); }

    template <class Read> void readTable(const char* className, Read read)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kSessionStaffGtMachine);
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        read(prg->OpenTable());
        prg->CloseTable();
    }

    bool m_appReady = testsupport::ensureApplication() != nullptr;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;
    sim::Sharp770Tables m_tables;
};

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
    std::vector<int> comboWidths(21, 1);
    comboWidths[20] = 12;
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
    m_tables.setRecords(R::kJobLocationCode, jobs, 40);
    m_tables.setRecords(R::kIngredientCode, ingredients(30));
    m_tables.setRecords(R::kComboMealCode, combos);
    m_tables.setRecords(R::kGtCurrentCode, {R::grandTotals({123456, -1, 2, 3})});
    m_tables.setRecords(R::kGtConsolidatedCode, {R::grandTotals({999, 0, -5, 0})});
    m_tables.setKeyChars(R::kServerCode, 4);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    EXPECT_TRUE(receive("tEcrPrgSharp770FileAlloc"));
    for (const char* cls : {"tEcrPrgSharp770Server", "tEcrPrgSharp770Employee", "tEcrPrgSharp770JobLocTbl",
                            "tEcrPrgSharp770Ingrdnt", "tEcrPrgSharp770ComboMealTbl", "tEcrPrgSharp770GTCurnt",
                            "tEcrPrgSharp770GTCnsldt"})
        EXPECT_TRUE(receive(cls)) << cls;
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    readTable("tEcrPrgSharp770Server", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 5);
        ASSERT_TRUE(table.findKey({4}));
        EXPECT_EQ(table.value(QStringLiteral("Server Name")).toString(), QStringLiteral("SERVER4"));
        EXPECT_EQ(table.value(QStringLiteral("GLU50")).toInt(), 450);
    });
    readTable("tEcrPrgSharp770JobLocTbl", [](db::Table& table) { EXPECT_EQ(table.recordCount(), 40); });
    readTable("tEcrPrgSharp770Ingrdnt", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 30);
        ASSERT_TRUE(table.findKey({30}));
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Stock")).toDouble(), -2.5);
    });
    readTable("tEcrPrgSharp770GTCurnt", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        ASSERT_TRUE(table.first());
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("GT 1")).toDouble(), 1234.56);
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("GT 2")).toDouble(), -0.01);
    });
    readTable("tEcrPrgSharp770GTCnsldt", [](db::Table& table) {
        ASSERT_TRUE(table.first());
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("GT 3")).toDouble(), -0.05);
    });

    // The register is cleared, then gets back exactly what it sent.
    for (int code : {R::kServerCode, R::kEmployeeCode, R::kJobLocationCode, R::kIngredientCode, R::kComboMealCode})
        m_tables.setRecords(code, {});
    const std::size_t sendsBefore = m_reg.receivedTables().size();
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
    ASSERT_EQ(serverSend.size(), 4u);
    EXPECT_EQ(serverSend[1].mid(4, 2), "02");
    EXPECT_EQ(serverSend[3].mid(4, 2), "01");
    const std::vector<QByteArray>& jobSend = m_reg.receivedTables()[sendsBefore + 2];
    ASSERT_EQ(jobSend.size(), 3u);
    EXPECT_EQ(jobSend[1].mid(4, 2), "21");
    EXPECT_EQ(m_reg.receivedTables()[sendsBefore + 4].front().mid(64, 2), "0C");

    // "Server Append" changes the servers it names and adds the others: the register keeps its
    // sixth server.
    m_tables.setRecords(R::kServerCode, {R::server(6)});
    EXPECT_TRUE(send("tEcrPrgSharp770ServerAppend"));
    std::vector<QByteArray> appended{R::server(6)};
    appended.insert(appended.end(), servers.begin(), servers.end());
    EXPECT_EQ(m_tables.records(R::kServerCode), appended);
}
