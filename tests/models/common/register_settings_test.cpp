// What a register holds of its system parameters is a fact about that register, kept for its
// machine: each job decides on it as it stands when the job runs, never on the copy of the machine
// its session took, and a read the user did not ask for never stores over the user's unsent
// settings. A 750 whose register counts thousandths, polled for its departments (MILK sold 1.5).
#include "core/machines/machine_maint_form.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"
#include "models/common/fractional_quantity.h"
#include "models/families.h"
#include "platform/db/table.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/support/names.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::s;
using T = sim::Sharp750Tables;

constexpr const char* kSrv = "tEcrPrgSharp750Srv";
constexpr const char* kDept = "tEcrRptSharp750Dept";
constexpr int kSrvCode = 193;

class RegisterSettingsSession : public SharpMachineSession
{
protected:
    RegisterSettingsSession() : SharpMachineSession(QStringLiteral("SHOP1")) {}

    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharpFamilies();
    }
    const TClass& modelClass() const override { return *FindStreamableClass("tEcrSharp750RAC1A"); }

    void SetUp() override
    {
        SharpMachineSession::SetUp();
        // "Fractional Quantity": bit 0 of the byte at character 22.
        QByteArray parameters = T::clearedSystemParameters();
        parameters.replace(
            22, 2,
            QByteArray::number(parameters.mid(22, 2).toInt(nullptr, 16) | 1, 16).rightJustified(2, '0'));
        m_tables.setSystemParameters(parameters);
        m_tables.installInto(m_reg);
        QString error;
        const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(
            QStringLiteral(KERVALE_FIXTURES "/sharp750/reports/tEcrRptSharp750Dept.blocks"), &error);
        ASSERT_TRUE(fixture.has_value()) << error.toStdString();
        m_blocks = fixture->blockTexts;
        m_options = fixture->options;
    }

    // Polls the departments of the machine `machineId()`; the poll's ID.
    std::optional<qint32> pollDepartments()
    {
        {
            const std::unique_ptr<tMachine> machine = FindMachine(machineId());
            m_reg.setReport(machine->Ecr()->FindRptByClass(kDept)->GetRptCode(), m_blocks);
        }
        return pollReport(kDept, m_options);
    }
    // MILK's quantity in the poll.
    double milk(qint32 pollId)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*machine->Ecr()->FindRptByClass(kDept));
        rows->setRange({pollId}, {pollId});
        return rows->first() ? rows->value(s("Quantity")).toDouble() : -1;
    }
    QString caveatOf(qint32 pollId)
    {
        TdmAllPolls& index = dmAllPolls();
        return index.FindPoll(pollId)
                   ? index.tblAllPolls().value(allpolls::MiscData(allpolls::kCaveatMiscData)).toString()
                   : QStringLiteral("no poll");
    }
    int srvRequests() const
    {
        int n = 0;
        for (const auto& command : m_reg.commands())
            n += command.cmd == "20" && command.params.value(0).toInt(nullptr, 16) == kSrvCode ? 1 : 0;
        return n;
    }
    // The user's settings, as the system parameters' form leaves them: whole units and the date
    // not printed, not sent.
    void setUpUnsentSettings()
    {
        withTable(kSrv, [](db::Table& srv) {
            ASSERT_TRUE(srv.first());
            srv.edit();
            srv.setValue(s("Fractional Quantity"), false);
            srv.setValue(s("Printing Of Date"), !srv.value(s("Printing Of Date")).toBool());
            srv.post();
        });
        withTable(kSrv, [this](db::Table& srv) { m_usersRow = rowOf(srv); });
    }
    QVariantList srvRow()
    {
        QVariantList row;
        withTable(kSrv, [&](db::Table& srv) { row = rowOf(srv); });
        return row;
    }
    static QVariantList rowOf(db::Table& table)
    {
        QVariantList row;
        if (table.first())
            for (const db::FieldDef& field : table.def().fields)
                row << table.value(field.name);
        return row;
    }
    // "Program ID" typed in Machine Maintenance and saved.
    void changeProgramId(const QString& id)
    {
        std::unique_ptr<tMachine> machine = FindMachine(machineId());
        TfmMachineMaint form(*machine, false, {machineId()});
        form.edtProgramID()->selectAll();
        form.edtProgramID()->del();
        QTest::keyClicks(form.edtProgramID(), id);
        QTest::mouseClick(form.btnSave(), Qt::LeftButton);
        ASSERT_EQ(form.result(), QDialog::Accepted);
        machine->Update();
    }
    std::optional<RegisterSettings> knownOf(const QString& machine)
    {
        const std::unique_ptr<tMachine> found = FindMachine(machine);
        return RegisterSettings::Known(found->Ecr());
    }

    T m_tables;
    std::vector<QByteArray> m_blocks;
    std::vector<std::pair<int, int>> m_options;
    QVariantList m_usersRow;
};

} // namespace

// The user changes the system parameters while a session runs, just as the register is asked for
// its own before the department report: the register's decode the poll, and the user's stay.
TEST_F(RegisterSettingsSession, AnEditMadeWhileTheSessionRunsIsKept)
{
    m_reg.setCommandHook([this](const sim::SharpRegisterResponder::Command& command) {
        if (command.cmd == "20" && command.params.value(0).toInt(nullptr, 16) == kSrvCode &&
            m_usersRow.isEmpty())
            setUpUnsentSettings();
    });
    const std::optional<qint32> pollId = pollDepartments();
    ASSERT_TRUE(pollId.has_value());
    ASSERT_FALSE(m_usersRow.isEmpty()) << "the register was asked for its system parameters";
    EXPECT_EQ(milk(*pollId), 1.5) << "as the register counts";
    EXPECT_TRUE(caveatOf(*pollId).isEmpty()) << caveatOf(*pollId).toStdString();
    EXPECT_EQ(srvRow(), m_usersRow) << "the user's edit stays";
    const QString progress = logRows().back().logEntry;
    EXPECT_TRUE(progress.contains(s("Srv Parameters keeps the settings not yet sent")))
        << progress.toStdString();
    // A read nobody asked for says it reads; it saves nothing here.
    EXPECT_TRUE(progress.contains(s("Reading Program Srv Parameters"))) << progress.toStdString();
    EXPECT_FALSE(progress.contains(s("Saving Program Srv Parameters"))) << progress.toStdString();

    // The session's next job knows it already.
    m_reg.setCommandHook({});
    const std::optional<qint32> next = pollDepartments();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(srvRequests(), 1);
    EXPECT_EQ(milk(*next), 1.5);
}

// Two machines of one model share the program set "Default". The user's unsent settings, made for
// the first, stay when a second machine added after them polls; each machine learns its own
// register's.
TEST_F(RegisterSettingsSession, ASecondMachineOnTheSharedSetKeepsTheUsersSettings)
{
    setUpUnsentSettings();
    setMachineId(QStringLiteral("SHOP2"));
    addMachine(modelClass());

    const std::optional<qint32> second = pollDepartments();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(milk(*second), 1.5);
    EXPECT_EQ(srvRow(), m_usersRow);
    EXPECT_TRUE(knownOf(QStringLiteral("SHOP2")).has_value());
    EXPECT_FALSE(knownOf(QStringLiteral("SHOP1")).has_value()) << "another register";

    setMachineId(QStringLiteral("SHOP1"));
    const std::optional<qint32> first = pollDepartments();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(milk(*first), 1.5);
    EXPECT_EQ(srvRequests(), 2);
    EXPECT_EQ(srvRow(), m_usersRow);
}

// A fresh machine's system parameters come from its register: the read before the poll stores
// them, as a receive would.
TEST_F(RegisterSettingsSession, AFreshMachineStartsFromTheRegistersSettings)
{
    const QVariantList starting = srvRow();
    const std::optional<qint32> pollId = pollDepartments();
    ASSERT_TRUE(pollId.has_value());
    EXPECT_EQ(milk(*pollId), 1.5);
    const QVariantList stored = srvRow();
    EXPECT_NE(stored, starting);
    withTable(kSrv, [](db::Table& srv) {
        ASSERT_TRUE(srv.first());
        EXPECT_TRUE(srv.value(s("Fractional Quantity")).toBool());
    });
}

// Received, then the machine's program set changed in Machine Maintenance: the new set's table was
// never exchanged, so the register is read again before the next scaled poll (and when it will not
// give them, the poll says its quantities are unscaled).
TEST_F(RegisterSettingsSession, AProgramSetChangedAfterAReceiveIsReadAgain)
{
    ASSERT_TRUE(receive(kSrv));
    ASSERT_TRUE(pollDepartments().has_value());
    EXPECT_EQ(srvRequests(), 1);
    changeProgramId(QStringLiteral("EAST"));
    EXPECT_FALSE(FindMachine(machineId())->Ecr()->FindPrgByClass(kSrv)->LastSvd().isValid())
        << "the new set's table";

    const std::optional<qint32> pollId = pollDepartments();
    ASSERT_TRUE(pollId.has_value());
    EXPECT_EQ(srvRequests(), 2);
    EXPECT_EQ(milk(*pollId), 1.5);

    // Again, to a register that will not give them.
    changeProgramId(QStringLiteral("WEST"));
    m_reg.setTable(kSrvCode, {});
    m_reg.setCommandHook([this](const sim::SharpRegisterResponder::Command& command) {
        if (command.cmd == "99")
            return;
        const bool srv = command.cmd == "20" && command.params.value(0).toInt(nullptr, 16) == kSrvCode;
        m_reg.setStatus(srv ? 4 : 0, srv ? 2 : 0);
    });
    const std::optional<qint32> unscaled = pollDepartments();
    ASSERT_TRUE(unscaled.has_value());
    EXPECT_EQ(milk(*unscaled), 1500.0);
    EXPECT_EQ(caveatOf(*unscaled), QString::fromLatin1(sharp::kUnscaledQuantities));
}

// A machine renamed is the same register; one deleted and another added under its ID is another.
TEST_F(RegisterSettingsSession, AMachineAddedUnderAnOldIdKnowsNothingOfItsRegister)
{
    ASSERT_TRUE(receive(kSrv));
    {
        std::unique_ptr<tMachine> machine = FindMachine(machineId());
        machine->SetMachineId(QStringLiteral("SHOP9"));
        ReplaceMachine(OpenMachineFile(), QStringLiteral("SHOP1"), *machine);
    }
    setMachineId(QStringLiteral("SHOP9"));
    ASSERT_TRUE(knownOf(machineId()).has_value());
    ASSERT_TRUE(DeleteMachine(OpenMachineFile(), machineId()));
    addMachine(modelClass());
    EXPECT_FALSE(knownOf(machineId()).has_value());
}
