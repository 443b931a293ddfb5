// "Send All" from the main form's queue to a simulated register of each built family, down the
// real road: the events queued by tHistory::SendAllPrg, the session controller, the log-on and
// the Sharp link. A machine that never saved a table from its register sends it none of them, so
// the register's files stay as they are; a table saved from it once goes back.
#include "comm/queue/history.h"
#include "comm/queue/history_status.h"
#include "comm/session/com_ctrl.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp450/sharp450_classes.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp770/sharp770_classes.h"
#include "shell/startup.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/sharp770_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/virtual_time.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using testsupport::kCom1;
const QString kSendAllMachine = QStringLiteral("REG");

// One parameter set: a register model and, optionally, a program table to save from it first. A
// null savedProgram means a fresh machine, and savedRecord is then not read.
struct SendAllCase
{
    const char* name;
    const char* model;
    // A program saved from the register before "Send All" (none: a fresh machine), and the
    // register's record of it.
    const char* savedProgram;
    QByteArray savedRecord;
};

// GoogleTest finds this function by argument type and prints the case's name in its messages in
// place of the struct's raw bytes.
void PrintTo(const SendAllCase& c, std::ostream* os)
{
    *os << c.name;
}

class SendAllEndToEnd : public ::testing::TestWithParam<SendAllCase>
{
protected:
    // Runs once before the first SetUp, which looks the model's class up by name and stops the
    // test when it is not registered.
    static void SetUpTestSuite()
    {
        shell::registerClasses();
        registerSharp750Classes();
        registerSharp3300Classes();
        registerSharp3301Classes();
        registerSharp770Classes();
        registerSharp600Classes();
        registerSharp450Classes();
    }

    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        m_sim.setResponder(&m_reg);
        sessiontest::mapCom(1, m_sim.devicePath());
        const TClass* cls = FindStreamableClass(GetParam().model);
        ASSERT_NE(cls, nullptr) << GetParam().model;
        tMachine machine;
        machine.SetMachineId(kSendAllMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(*cls));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
        // Created last, once the machine it will serve is stored and its port is mapped to the
        // simulated device.
        m_ctrl = std::make_unique<TfmComCtrl>();
    }

    void TearDown() override
    {
        // The controller goes first, then whatever it left to deleteLater, and only then are the
        // stores closed.
        m_ctrl.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sessiontest::closeSessionStores();
    }

    // Runs the queue until every event has ended.
    bool runQueue()
    {
        // Starts the port and waits up to 60000 ms; the answer is false when a session or a
        // pending event remains at the end of that time.
        EnsureGlobalHistory().StartPort(kCom1);
        return sim::waitUntil(
            [&] { return m_ctrl->SessionCount() == 0 && GlobalHistory()->PendingList().isEmpty(); }, 60000);
    }

    testsupport::TempDataRoot m_root;
    testsupport::VirtualTime m_time;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;
    std::unique_ptr<TfmComCtrl> m_ctrl;
};

TEST_P(SendAllEndToEnd, SendsOnlyTablesTheRegisterGave)
{
    const SendAllCase& c = GetParam();
    // Stays empty for a fresh machine. It later decides how many tables the register should have
    // received.
    std::optional<int> savedCode;
    if (c.savedProgram != nullptr) {
        // The table as a save from the register leaves it.
        std::unique_ptr<tMachine> machine = FindMachine(kSendAllMachine);
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(c.savedProgram);
        ASSERT_NE(prg, nullptr) << c.savedProgram;
        savedCode = prg->GetPrgCode();
        sim::Sharp3300Tables tables;
        tables.setRecords(*savedCode, {c.savedRecord});
        const QString work = QDir(m_root.path()).filePath(QStringLiteral("SAVED.ECR"));
        std::vector<QByteArray> blocks;
        int seq = 0;
        // Each block is framed as byte 2, one sequence digit, the text, "00" and a carriage
        // return. The digit wraps after 9, so the eleventh block carries 0 again.
        for (const QByteArray& text : tables.tableBlocks(*savedCode))
            blocks.push_back("\x02" + QByteArray::number(seq++ % 10) + text + "00\r");
        workfile::write(work, blocks);
        // Loads the work file into the program's table through the model itself, so the model in
        // memory changes along with the stored rows.
        const TransferResult saved = prg->FileToTbl(work);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        prg->CloseTable();
        // The changed machine is written back because SendAllPrg below is given a newly found one;
        // without this step the save would be known only to the local copy.
        ReplaceMachine(OpenMachineFile(), kSendAllMachine, *machine);
        DropCachedMachine();
    }

    EnsureGlobalHistory().SendAllPrg(*FindMachine(kSendAllMachine));
    // Guards against an empty pass: with nothing queued, runQueue would succeed at once and the
    // loop over the history would check no event.
    ASSERT_FALSE(GlobalHistory()->HistoryIds().isEmpty() && GlobalHistory()->PendingList().isEmpty());
    ASSERT_TRUE(runQueue()) << "the queue did not end";

    for (const QString& id : GlobalHistory()->HistoryIds()) {
        const std::unique_ptr<tHistoryEvent> event = GlobalHistory()->FindHistoryEvent(id);
        ASSERT_NE(event, nullptr);
        // Holds for fresh machines too: their events must end successfully even though no table
        // goes out.
        EXPECT_EQ(event->Success, THistoryStatus::Successful) << id.toStdString();
    }
    const std::vector<std::vector<QByteArray>>& received = m_reg.receivedTables();
    // This is the actual proof: one table received after a save, none otherwise. The successful
    // events alone would not show what was sent.
    ASSERT_EQ(received.size(), savedCode.has_value() ? 1u : 0u);
}

// Seven fresh machines cover the families and variants; two more cases first save a table, each
// with a record built for its own model.
const SendAllCase kCases[] = {
    {"Fresh750", "tEcrSharp750RAC1A", nullptr, {}},
    {"Fresh3300", "tEcrSharp33002A", nullptr, {}},
    {"Fresh3301", "tEcrSharp3301_1E", nullptr, {}},
    {"Fresh770", "tEcrSharp770", nullptr, {}},
    {"Fresh600RAS1F", "tEcrSharp600_1F", nullptr, {}},
    {"Fresh600RAV3B", "tEcrSharp600_3B", nullptr, {}},
    {"Fresh450", "tEcrSharp450", nullptr, {}},
    {"SavedSrv3300", "tEcrSharp33002A", "tEcrPrgSharp3300Srv", sim::Sharp3300Tables::systemParameters3300()},
    {"SavedSrv770", "tEcrSharp770", "tEcrPrgSharp770Srv", sim::Sharp770Tables::systemParameters770()},
};

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Families, SendAllEndToEnd, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
