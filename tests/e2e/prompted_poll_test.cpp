// A report poll down the whole road a user takes: the program's start-up objects, "Communicate >
// Prompted" from the main form's menu, the machine and the report chosen in the program's own
// dialogs, the queued event started on its port by the session controller, the real link logging
// on to a register and reading the report (and, for a resetting read, the Z counters first), the
// import into the report's table and "AllPolls.DB", and the poll printed to a PDF file, also from
// the all-polls browser.
//
// Environment:
//   KERVALE_E2E_DEVICE  when set, "Direct to COM1" leads to this device (for instance another
//                       simulated register's pseudo-terminal) instead of the built-in simulated
//                       750; a register answering as machine number 1 is expected there, and only
//                       what holds for any register's contents is checked.
//   KERVALE_E2E_REPORT  the report class polled (default "tEcrRptSharp750Daily"); the built-in
//                       register sends its blocks from tests/fixtures/sharp750/reports.
//   KERVALE_E2E_MODEL   the machine's model class (default "tEcrSharp750RAC1A"); any complete
//                       model (a ROM version) of a family the program registers. The built-in
//                       register is a 750: another model wants KERVALE_E2E_DEVICE.
//   KERVALE_E2E_RECEIVE program classes, separated by commas, received in that order into the
//                       same data root before the poll, each in a session of its own: the
//                       programs a report names its rows from (groups, clerks, cashiers) and the
//                       system parameters that scale its quantities ("Fractional Quantity"). A
//                       receive that fails fails the row.
//   KERVALE_E2E_EDIT    changes made after those receives and before the poll, separated by ";":
//                       "<program class>:<field>=<value>", each as a maintenance form makes it
//                       (tests/e2e/program_edits.h), so the table holds the user's settings, not
//                       sent ("tEcrPrgSharp750Srv:Fractional Quantity=True").
//   KERVALE_E2E_DUMP    a file that gets every row the poll stored, appended one JSON object a
//                       line ({"case", "table", "row": {field: value}}): the poll index, the
//                       model's report tables and its program tables, to compare field by field
//                       with the rows the register was expected to yield; the received programs'
//                       rows go there first, as they were received.
// tests/sim builds kervale_sim_register, the simulated register as a program of its own: it prints
// the device path to give KERVALE_E2E_DEVICE (tests/e2e/sim_register_poll.sh runs the rows so).
#include "comm/queue/action_select_form.h"
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/history_status.h"
#include "comm/queue/modal_runner.h"
#include "comm/queue/scripts.h"
#include "comm/session/com_ctrl.h"
#include "comm/session/communicate_window.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/forms/selection_forms.h"
#include "core/model/sharp/option_forms.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "models/sharp750/tecr_rpt_sharp750.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "shell/all_polls_form.h"
#include "shell/effector.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "tests/comm/session/session_rig.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/e2e/e2e_model.h"
#include "tests/e2e/program_edits.h"
#include "tests/e2e/program_transfer.h"
#include "tests/e2e/row_dump.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/names.h"
#include "tests/support/open_dialogs.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/virtual_time.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::kCom1;
const QString kPromptedPollMachine = QStringLiteral("REG750");
constexpr int kStore = 7;
// The built-in register's Z counters, all different; "Daily" is the tenth.
constexpr std::array<int, 12> kZCounters{5, 6, 7, 8, 9, 10, 11, 12, 13, 41, 17, 23};

QString promptedEnv(const char* name, const QString& fallback = {})
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QByteArray hex2(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PollRow
{
    const char* name;
    int mode;     // the option form's "mode" item: 0 read (X), 1 reset (Z)
    bool another; // the offer of another report after it is taken: the same report, read (X)
};

class PromptedPollEndToEnd : public ::testing::TestWithParam<PollRow>
{
protected:
    static void SetUpTestSuite()
    {
        e2e::registerAsTheProgramDoes();
    }

    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        ASSERT_EQ(shell::PrepareDataFolder(), QString());
        m_reportClass = promptedEnv("KERVALE_E2E_REPORT", QStringLiteral("tEcrRptSharp750Daily"));
        m_device = promptedEnv("KERVALE_E2E_DEVICE");
        if (m_device.isEmpty()) {
            // The built-in register answers at once: the link's waits run on virtual time.
            m_time.emplace();
            m_sim = std::make_unique<sim::SimPort>();
            m_sim->setResponder(&m_reg);
            sessiontest::mapCom(1, m_sim->devicePath());
            sim::Sharp750Tables tables;
            tables.setZCounters(kZCounters);
            tables.installInto(m_reg);
            const QString path =
                QStringLiteral(KERVALE_SHARP750_FIXTURES "/reports/%1.blocks").arg(m_reportClass);
            QString error;
            const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(path, &error);
            ASSERT_TRUE(fixture.has_value()) << error.toStdString();
            m_reportBlocks = fixture->blockTexts;
            m_fixtureRecords = fixture->records;
        } else {
            ASSERT_TRUE(QFile::exists(m_device)) << "KERVALE_E2E_DEVICE: no device " << m_device.toStdString();
            sessiontest::mapCom(1, m_device);
        }

        tMachine machine;
        machine.SetMachineId(kPromptedPollMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(kStore);
        machine.SetBaudRate(9600);
        QString modelError;
        std::unique_ptr<tEcr> model = e2e::modelFromEnvironment(&modelError);
        ASSERT_NE(model, nullptr) << modelError.toStdString();
        machine.SetEcr(std::move(model));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();

        // The program's own objects, session controller included; only help pages and the
        // "open" notice stay here.
        shell::Startup::Options options;
        options.helpOpener = [](const QUrl&) { return true; };
        options.noticeFolder = m_scratch.filePath(QStringLiteral("notice"));
        m_startup = std::make_unique<shell::Startup>(std::move(options));
        m_startup->effector().setMachineChooser([](bool, QWidget*) { return FindMachine(kPromptedPollMachine); });
        m_startup->mainForm().FormActivate();
    }

    void TearDown() override
    {
        SetPrintoutOutput({});
        m_startup.reset();
        CloseScriptFile();
        SetScrptMachineId({});
        sessiontest::closeSessionStores();
    }

    TfmComCtrl& controller() { return dynamic_cast<TfmComCtrl&>(*m_startup->sessionController()); }

    // The report object of the stored machine's model (a fresh copy of the machine).
    struct MachineReport
    {
        std::unique_ptr<tMachine> machine;
        tEcrRpt* rpt = nullptr;
    };
    MachineReport machineReport() const
    {
        MachineReport found{FindMachine(kPromptedPollMachine)};
        if (found.machine && found.machine->Ecr())
            found.rpt = found.machine->Ecr()->FindRptByClass(m_reportClass.toLatin1());
        return found;
    }

    // Whether the report's option form lets the user choose `mode` (0 read, 1 reset), or fixes it:
    // a form that fixes the other one greys the choice and shows the other. Nothing for a report
    // without such a form.
    std::optional<bool> modeChoosable(int mode)
    {
        auto choosable = std::make_shared<std::optional<bool>>();
        QTimer::singleShot(0, qApp, [choosable, mode] {
            auto* form = qobject_cast<TfmEcrRptOptSharp*>(QApplication::activeModalWidget());
            if (form == nullptr)
                return;
            QRadioButton* item = form->rgMode()->item(mode);
            *choosable = (item != nullptr && item->isEnabled()) || form->rgMode()->itemIndex() == mode;
            QTest::mouseClick(form->btnCancel(), Qt::LeftButton);
        });
        (void)machineReport().rpt->MntRptOpts();
        return *choosable;
    }

    // KERVALE_E2E_RECEIVE: each program received in a session of its own, in order; false, with
    // a test failure naming the program and why, at the first that fails. What they stored goes
    // to KERVALE_E2E_DUMP.
    bool receivePrograms()
    {
        const QStringList classes =
            promptedEnv("KERVALE_E2E_RECEIVE").split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& programClass : classes) {
            const std::optional<EventResult> result = e2e::transferProgram<tActnPrgRec>(
                controller(), kPromptedPollMachine, kCom1, programClass.trimmed().toLatin1(), m_device.isEmpty());
            if (result != EventResult::Succeeded) {
                QFile errorText(base::paths().commErrorFile());
                ADD_FAILURE() << "KERVALE_E2E_RECEIVE: " << programClass.trimmed().toStdString()
                              << " was not received\n"
                              << (errorText.open(QIODevice::ReadOnly) ? errorText.readAll().toStdString() : std::string());
                return false;
            }
        }
        if (!classes.isEmpty()) {
            const std::unique_ptr<tMachine> machine = FindMachine(kPromptedPollMachine);
            QList<QByteArray> received;
            for (const QString& programClass : classes)
                received << programClass.trimmed().toLatin1();
            e2e::dumpProgramRows(*machine->Ecr(), received);
        }
        return true;
    }

    // Answers the option form the report shows: the row's mode (unless the report fixes it), then
    // Accept. The built-in register is given the report under the code the chosen options ask for.
    void driveOptionForm(int mode)
    {
        QTimer::singleShot(0, qApp, [this, mode] {
            auto* form = qobject_cast<TfmEcrRptOptSharp*>(QApplication::activeModalWidget());
            if (form == nullptr)
                return;
            m_optionFormShown = true;
            QRadioButton* item = form->rgMode()->item(mode);
            m_modeChosen = item != nullptr && item->isEnabled();
            if (m_modeChosen)
                item->click();
            // What Accept stores: the row's mode, or the one the report fixes.
            m_resetChosen = form->rgMode()->itemIndex() == 1;
            QTest::mouseClick(form->btnAccept(), Qt::LeftButton);
            if (auto* rpt = dynamic_cast<tEcrRpt*>(&form->owner()))
                m_reportCode = rpt->GetRptCode();
        });
    }

    testsupport::TempDataRoot m_root;
    QTemporaryDir m_scratch;
    QString m_reportClass;
    QString m_device;
    std::optional<testsupport::VirtualTime> m_time;
    std::unique_ptr<sim::SimPort> m_sim;
    sim::SharpRegisterResponder m_reg;
    std::vector<QByteArray> m_reportBlocks;
    int m_fixtureRecords = 0;
    std::unique_ptr<shell::Startup> m_startup;
    bool m_optionFormShown = false;
    bool m_modeChosen = false; // false: the report fixes its mode
    bool m_resetChosen = false; // the option form's mode on Accept is reset (Z)
    std::optional<int> m_reportCode;
};

TEST_P(PromptedPollEndToEnd, MenuPollIsReadImportedAndPrinted)
{
    const PollRow& row = GetParam();
    const bool builtIn = m_device.isEmpty();
    QString reportName;
    QString modelName;
    {
        const MachineReport report = machineReport();
        ASSERT_NE(report.machine, nullptr);
        modelName = report.machine->Ecr()->ModelName();
        ASSERT_NE(report.rpt, nullptr) << "the " << modelName.toStdString() << " has no report "
                                       << m_reportClass.toStdString();
        reportName = report.rpt->RptName();
    }
    // A row whose mode the report's form does not offer would read the other one and pass for
    // it: a passing Z row has always reset the register, a passing X row only read it.
    if (modeChoosable(row.mode) == false) {
        GTEST_SKIP() << "the " << modelName.toStdString() << "'s report \"" << reportName.toStdString()
                     << "\" is always " << (row.mode == 1 ? "read (X)" : "reset (Z)") << ": its option form fixes it";
    }
    ASSERT_TRUE(receivePrograms());
    QString editError;
    ASSERT_TRUE(e2e::applyEditsFromEnvironment(kPromptedPollMachine, &editError)) << editError.toStdString();
    // What the register was asked from here on, and the events that end from here on, are the
    // poll's.
    const std::size_t commandsBefore = builtIn ? m_reg.commands().size() : 0;
    const QStringList eventsBefore = GlobalHistory() != nullptr ? GlobalHistory()->HistoryIds() : QStringList();

    // The user: "Communicate > Prompted", the register, "REPORT POLL", the report, its options.
    {
        FakeChooser chooser;
        chooser.reportAnswer = reportName;
        QStringList dialogs;
        queue::ScopedModalRunner runner([&](QDialog& dialog) {
            dialogs.append(dialog.windowTitle());
            auto& select = dynamic_cast<TfmActnSelect&>(dialog);
            const QList<QListWidgetItem*> poll =
                select.lbActn()->findItems(QStringLiteral("REPORT POLL"), Qt::MatchExactly);
            EXPECT_EQ(poll.size(), 1);
            if (poll.isEmpty())
                return int(QDialog::Rejected);
            driveOptionForm(row.mode);
            select.lbActnClick(select.lbActn()->row(poll[0]));
            return select.result();
        });
        QAction* prompted = m_startup->mainForm().menuAction(QStringLiteral("Communicate > Prompted"));
        ASSERT_NE(prompted, nullptr);
        prompted->trigger();
        // The register holds the report under the code the chosen options ask for (a report
        // without options: the one it has as stored). The session has not reached the line yet:
        // the register answers only from the event loop.
        if (builtIn) {
            if (!m_reportCode)
                m_reportCode = machineReport().rpt->GetRptCode();
            m_reg.setReport(*m_reportCode, m_reportBlocks);
        }
        EXPECT_EQ(dialogs, QStringList{QStringLiteral("Select Action")});
        // The read's mode is the option form's to set.
        EXPECT_TRUE(m_optionFormShown);
        if (m_reportClass == QLatin1String("tEcrRptSharp750Daily")) {
            EXPECT_TRUE(m_modeChosen) << "the daily report is read or reset as the user chooses";
        }
        EXPECT_TRUE(chooser.reportNames.contains(reportName));
    }

    // The event is queued and its port started; the session runs it to the end. Once a report
    // is in, the session offers another in the program's own dialogs, opened while it waits:
    // the user answers them as the row says, and no other dialog comes up.
    ASSERT_NE(GlobalHistory(), nullptr);
    const auto ended = [&] { return controller().SessionCount() == 0 && GlobalHistory()->PendingList().isEmpty(); };
    int offers = 0;
    for (;;) {
        ASSERT_TRUE(sim::waitUntil([&] { return ended() || !testsupport::openDialogCaptions().isEmpty(); },
                                   builtIn ? 30000 : 60000))
            << "the session did not end: " << controller().SessionCount() << " running, "
            << GlobalHistory()->PendingList().size() << " events pending";
        if (ended())
            break;
        if (auto* offer = testsupport::openDialog<TfmEcrRptSlct>()) {
            ++offers;
            if (row.another && offers == 1)
                testsupport::clickListItem(offer->lbRptSlct(), reportName);
            else
                QTest::mouseClick(offer->btnCancel(), Qt::LeftButton);
        } else if (auto* options = testsupport::openDialog<TfmEcrRptOpt>()) {
            // The second report's options: read, not reset.
            if (auto* sharp = qobject_cast<TfmEcrRptOptSharp*>(options); sharp && sharp->rgMode()->item(0))
                sharp->rgMode()->item(0)->click();
            QTest::mouseClick(options->btnAccept(), Qt::LeftButton);
        } else {
            FAIL() << "unexpected dialog: " << testsupport::openDialogCaptions().join(u',').toStdString();
        }
    }
    EXPECT_EQ(offers, row.another ? 2 : 1);
    std::vector<std::unique_ptr<tHistoryEvent>> done;
    for (const QString& id : GlobalHistory()->HistoryIds())
        if (std::unique_ptr<tHistoryEvent> event = GlobalHistory()->FindHistoryEvent(id);
            event && event->MachId == kPromptedPollMachine && !eventsBefore.contains(id))
            done.push_back(std::move(event));
    ASSERT_EQ(done.size(), row.another ? 2u : 1u);
    for (const auto& event : done) {
        EXPECT_EQ(event->ScriptId, QStringLiteral("Prompted"));
        EXPECT_EQ(event->Success, THistoryStatus::Successful);
    }
    // The watch never stepped in: every exchange answered in time.
    {
        QFile errorText(base::paths().commErrorFile());
        ASSERT_TRUE(errorText.open(QIODevice::ReadOnly));
        const QByteArray progress = errorText.readAll();
        EXPECT_FALSE(progress.contains("No Activity")) << progress.toStdString();
    }

    // A report that fixes its mode is read or reset as it fixes it, whatever the row asks.
    const bool reset = m_resetChosen;
    const QString pollType = reset ? QStringLiteral("Z") : QStringLiteral("X");
    if (builtIn && !row.another) {
        // The log-on's status, the Z counters (program 200) for a resetting read, the report,
        // its job, the closing status.
        QByteArrayList commands;
        for (std::size_t i = commandsBefore; i < m_reg.commands().size(); ++i) {
            const auto& command = m_reg.commands()[i];
            commands << (command.cmd == "20" ? command.cmd + '-' + command.params.value(0) : command.cmd);
        }
        QByteArrayList expected{"99"};
        if (reset)
            expected << "20-C8";
        expected << "20-" + hex2(*m_reportCode) << "32" << "99";
        EXPECT_EQ(commands, expected);
        EXPECT_EQ(m_reg.resets(), reset ? 1 : 0);
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    }

    // The poll in "AllPolls.DB", its rows in the report's table.
    MachineReport report = machineReport();
    ASSERT_NE(report.rpt, nullptr);
    qint32 pollId = 0;
    qint64 zCounter = -1;
    {
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        int count = 0;
        for (bool more = polls.first(); more; more = polls.next()) {
            ++count;
            pollId = qint32(polls.field(QString::fromLatin1(allpolls::kPollId)).asInteger());
            EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kPollType)).asString(), pollType);
            EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kMachineId)).asString(), kPromptedPollMachine);
            EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kStoreNumber)).asInteger(), kStore);
            EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kEcrRptClass)).asString(), m_reportClass);
            zCounter = polls.field(QString::fromLatin1(allpolls::kZCounter)).asInteger();
        }
        index.CloseAllPolls();
        ASSERT_EQ(count, row.another ? 2 : 1);
    }
    // A report the register keeps no Z counter for (the T-LOG) counts 0 even when reset.
    const auto* sharpReport = dynamic_cast<const tEcrRptSharp750*>(report.rpt);
    const bool counted = sharpReport != nullptr && !sharpReport->PollZCounterField().isEmpty();
    if (reset && counted) {
        // The counter read before the report, one on.
        EXPECT_GT(zCounter, 0);
        if (builtIn) {
            // One more than the register's counter of this report (no two counters are equal);
            // the daily report counts on "Daily".
            EXPECT_NE(std::find(kZCounters.begin(), kZCounters.end(), zCounter - 1), kZCounters.end()) << zCounter;
            if (m_reportClass == QLatin1String("tEcrRptSharp750Daily")) {
                EXPECT_EQ(zCounter, kZCounters[9] + 1);
            }
        }
    } else {
        EXPECT_EQ(zCounter, 0);
    }
    int rows = 0;
    {
        std::unique_ptr<db::Table> table = OpenRptTable(*report.rpt);
        for (bool more = table->first(); more; more = table->next())
            if (table->field(QStringLiteral("Poll Id")).asInteger() == pollId)
                ++rows;
        if (builtIn) {
            EXPECT_EQ(rows, m_fixtureRecords);
        }
    }

    // Printed, to a PDF file in place of the printer.
    const QString pdf = m_scratch.filePath(QStringLiteral("poll.pdf"));
    std::vector<bool> printed;
    SetPrintoutOutput([&](const report::Document& document, bool print) {
        printed.push_back(print);
        report::writePdf(document, pdf);
    });
    // A reset that keeps nothing but its poll (its table holds the poll's number alone, and no
    // row of it) has nothing to print: from the menu and from the all-polls browser alike the
    // user is told so, and the poll's row above is all it leaves.
    if (rows == 0 && report.rpt->tableDef().fields.size() == 1) {
        EXPECT_TRUE(reset) << "only a reset keeps nothing";
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Information, QStringLiteral("No Data Available"), ui::Button::Ok)
            .expect(ui::MessageKind::Information, QStringLiteral("No Data Available"), ui::Button::Ok);
        Present(*report.rpt, true, pollId);
        {
            TfrmAllPolls browser;
            browser.DBGrid1()->selectionModel()->select(
                browser.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            browser.btnPrintClick();
        }
        EXPECT_TRUE(printed.empty());
        EXPECT_TRUE(prompter.isDone());
        e2e::dumpStoredRows(*report.machine->Ecr());
        return;
    }
    Present(*report.rpt, true, pollId);
    ASSERT_EQ(printed, std::vector<bool>{true});
    // And once more from the all-polls browser, whose printout the checks below read.
    QFile::remove(pdf);
    {
        TfrmAllPolls browser;
        browser.DBGrid1()->selectionModel()->select(browser.model()->index(0, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        browser.btnPrintClick();
    }
    ASSERT_EQ(printed, (std::vector<bool>{true, true}));
    const QString text = pdfText(pdf);
    for (const QString& expected : {QStringLiteral("Machine ID:"), kPromptedPollMachine, QStringLiteral("Store Number:")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Type:\\s+%1\\b").arg(pollType))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Z Counter:\\s+%1\\b").arg(zCounter))))
        << text.toStdString();
    e2e::dumpStoredRows(*report.machine->Ecr());
}

INSTANTIATE_TEST_SUITE_P(Reads, PromptedPollEndToEnd,
                         ::testing::Values(PollRow{"X", 0, false}, PollRow{"Z", 1, false},
                                           PollRow{"XThenAnother", 0, true}),
                         [](const ::testing::TestParamInfo<PollRow>& info) { return std::string(info.param.name); });

} // namespace
