// A program received from a register and sent back to it unchanged, each in a session of its own
// down the real road: the queued event started on its port by the session controller, the log-on,
// the Sharp link on "Direct to COM1", the program's table in "Program Data". The register's file
// allocations are saved first, as a user must before sending a table they size. The register
// must get back the records it sent. A program the model does not list for sending (Z counters,
// grand totals) is only received: sending it would write over the register's own counts.
//
// Environment (as for the prompted poll, see prompted_poll_test.cpp):
//   KERVALE_E2E_DEVICE   when set, "Direct to COM1" leads to this device at real timing instead of
//                        the built-in simulated 750; a register answering as machine number 1 is
//                        expected there, and only that the transfers succeed is checked. A hang
//                        there is ended by the session's own no-activity watch, so a long table
//                        at 9600 baud is never cut off by the test.
//   KERVALE_E2E_MODEL    the machine's model class (default "tEcrSharp750RAC1A").
//   KERVALE_E2E_PROGRAM  the program class received and sent back (default the system parameters,
//                        "tEcrPrgSharp750Srv"); it must be offered for saving.
//   KERVALE_E2E_EDIT     changes the user makes after the file allocations are saved and before
//                        the program is received (see prompted_poll_test.cpp). When set, the
//                        program is received once more after the send: the register must give
//                        back every record it gave first, every decoded value as it was, in any
//                        order (see storedRecords), so that nothing the user changed and did not
//                        send (system parameters that scale the table's figures, say) has reached
//                        it.
//   KERVALE_E2E_DUMP     a file that gets every row stored by the receives, one JSON object a
//                        line, written before the send.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/history_status.h"
#include "comm/session/com_ctrl.h"
#include "comm/session/communicate_window.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/polls/all_polls.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "models/common/record_layout.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "shell/startup.h"
#include "tests/comm/session/session_rig.h"
#include "tests/e2e/e2e_model.h"
#include "tests/e2e/program_edits.h"
#include "tests/e2e/program_transfer.h"
#include "tests/e2e/row_dump.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/virtual_time.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

using testsupport::kCom1;
const QString kProgramRoundTripMachine = QStringLiteral("REG");

QString env(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// An order of a column's values: blanks first, then by value (values of no order between them by
// their type).
bool valueBefore(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Unordered)
        return a.typeId() < b.typeId();
    return order == QPartialOrdering::Less;
}

class ProgramRoundTrip : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        shell::registerClasses();
        registerSharp750Classes();
    }

    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        m_programClass = env("KERVALE_E2E_PROGRAM", QStringLiteral("tEcrPrgSharp750Srv"));
        const QString device = qEnvironmentVariable("KERVALE_E2E_DEVICE");
        m_builtIn = device.isEmpty();
        if (m_builtIn) {
            // The built-in register answers at once: the link's waits run on virtual time.
            m_time.emplace();
            m_sim = std::make_unique<sim::SimPort>();
            m_sim->setResponder(&m_reg);
            m_tables.installInto(m_reg);
            sessiontest::mapCom(1, m_sim->devicePath());
        } else {
            ASSERT_TRUE(QFile::exists(device)) << "KERVALE_E2E_DEVICE: no device " << device.toStdString();
            sessiontest::mapCom(1, device);
        }

        QString modelError;
        std::unique_ptr<tEcr> model = e2e::modelFromEnvironment(&modelError);
        ASSERT_NE(model, nullptr) << modelError.toStdString();
        tMachine machine;
        machine.SetMachineId(kProgramRoundTripMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(7);
        machine.SetBaudRate(9600);
        machine.SetEcr(std::move(model));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
        m_ctrl = std::make_unique<TfmComCtrl>();
    }

    void TearDown() override
    {
        m_ctrl.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sessiontest::closeSessionStores();
    }

    // The transfer of the program of class `programClass` in a session of its own.
    template <class Action> std::optional<EventResult> transfer(const QByteArray& programClass)
    {
        return e2e::transferProgram<Action>(*m_ctrl, kProgramRoundTripMachine, kCom1, programClass, m_builtIn);
    }

    // The records of the program's table as decoded, each row's every field but those a register
    // may give back otherwise for the same records: the time stamps (a receive stamps its rows),
    // the register's record as it came (what no field decodes, a text's padding past its end or
    // a positive sign's character, comes back as the program writes it) and the row's place
    // in the register's file ("Index" of the 600's, 700's, 520's and 530's item files: a register
    // holding its items out of key order gets them back in it, so numbered anew). In the order of
    // what is left of the table's key, the item's code and Type, then of every value: the same
    // records from a file in another order compare equal.
    std::vector<QVariantList> storedRecords() const
    {
        const QString registerRecord = QString::fromLatin1(sharp::RecordLayout::kRegisterRecord);
        const QString placeInFile = QStringLiteral("Index");
        std::vector<QVariantList> rows;
        const std::unique_ptr<tMachine> machine = FindMachine(kProgramRoundTripMachine);
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(m_programClass.toLatin1());
        db::Table& table = prg->OpenTable();
        const db::TableDef& def = table.def();
        // The key's fields first, then the others in the table's order.
        std::vector<QString> fields;
        const int primary = def.primaryIndex();
        if (primary >= 0)
            fields.assign(def.indexes[std::size_t(primary)].fields.begin(),
                          def.indexes[std::size_t(primary)].fields.end());
        for (const db::FieldDef& field : def.fields)
            if (std::none_of(fields.begin(), fields.end(),
                             [&](const QString& key) { return db::sameName(key, field.name); }))
                fields.push_back(field.name);
        std::erase_if(fields, [&](const QString& name) {
            return def.fields[std::size_t(table.fieldIndex(name))].kind == db::FieldKind::Timestamp ||
                   db::sameName(name, registerRecord) || db::sameName(name, placeInFile);
        });
        for (bool more = table.first(); more; more = table.next()) {
            QVariantList row;
            for (const QString& field : fields)
                row << table.value(field);
            rows.push_back(row);
        }
        prg->CloseTable();
        std::sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), valueBefore);
        });
        return rows;
    }

    // The sessions' progress text, which names why a transfer failed.
    static std::string progressText()
    {
        QFile errorText(base::paths().commErrorFile());
        return errorText.open(QIODevice::ReadOnly) ? errorText.readAll().toStdString() : std::string();
    }

    testsupport::TempDataRoot m_root;
    QString m_programClass;
    bool m_builtIn = true;
    std::optional<testsupport::VirtualTime> m_time;
    std::unique_ptr<sim::SimPort> m_sim;
    sim::SharpRegisterResponder m_reg;
    sim::Sharp750Tables m_tables;
    std::unique_ptr<TfmComCtrl> m_ctrl;
};

TEST_F(ProgramRoundTrip, ReceivedProgramSentBackGivesTheRegisterItsOwnRecords)
{
    QByteArray allocations;
    bool sendable = false;
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kProgramRoundTripMachine);
        const auto* model = objectCast<tEcrSharp>(machine->Ecr());
        ASSERT_NE(model, nullptr) << "no Sharp model";
        allocations = model->GetFileAllocPrgName();
        const tEcrPrg* prg = model->FindPrgByClass(m_programClass.toLatin1());
        ASSERT_NE(prg, nullptr) << "the model has no program " << m_programClass.toStdString();
        sendable = prg->PrgCapSet().contains(tEcrPrgCaps::EcrPrgSend)
                   || prg->PrgCapSet().contains(tEcrPrgCaps::EcrPrgNotSendAll);
    }
    if (!allocations.isEmpty() && allocations != m_programClass.toLatin1()) {
        ASSERT_EQ(transfer<tActnPrgRec>(allocations), EventResult::Succeeded) << progressText();
    }
    QString editError;
    ASSERT_TRUE(e2e::applyEditsFromEnvironment(kProgramRoundTripMachine, &editError))
        << editError.toStdString();
    const bool edited = !qEnvironmentVariable("KERVALE_E2E_EDIT").isEmpty();
    ASSERT_EQ(transfer<tActnPrgRec>(m_programClass.toLatin1()), EventResult::Succeeded) << progressText();
    const std::vector<QVariantList> received = storedRecords();
    // What was received stays on record even when the send below fails.
    e2e::dumpStoredRows(*FindMachine(kProgramRoundTripMachine)->Ecr());
    // Received only: the model does not list it for sending.
    if (!sendable)
        return;
    ASSERT_EQ(transfer<tActnPrgSnd>(m_programClass.toLatin1()), EventResult::Succeeded) << progressText();

    if (m_builtIn) {
        // The data blocks match what the register sent; the header blocks differ by direction.
        const std::unique_ptr<tMachine> machine = FindMachine(kProgramRoundTripMachine);
        const int code = machine->Ecr()->FindPrgByClass(m_programClass.toLatin1())->GetPrgCode();
        const std::vector<QByteArray> registerBlocks = m_tables.tableBlocks(code);
        ASSERT_EQ(m_reg.receivedTables().size(), 1u);
        const std::vector<QByteArray>& sentBlocks = m_reg.receivedTables()[0];
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        ASSERT_EQ(sentBlocks.size(), registerBlocks.size());
        EXPECT_TRUE(std::equal(sentBlocks.begin() + 1, sentBlocks.end(), registerBlocks.begin() + 1));
    }
    if (edited) {
        ASSERT_EQ(transfer<tActnPrgRec>(m_programClass.toLatin1()), EventResult::Succeeded) << progressText();
        EXPECT_EQ(storedRecords(), received) << "the register holds what it gave";
    }
}

} // namespace
