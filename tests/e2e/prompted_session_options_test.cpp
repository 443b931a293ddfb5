// Several reports in one prompted session, each read with the options chosen for it: "Communicate
// > Prompted" from the main form's menu, the first report chosen in the "Select Action" dialog,
// the next ones in the offers the session makes after each report, every option form answered
// with its own mode and print choice. The register is told to close each report exactly as its
// form was accepted (read or reset, printed or not), and "AllPolls.DB" keeps each poll as read or
// reset.
//
// Environment (as for PromptedPollEndToEnd):
//   KERVALE_E2E_DEVICE       "Direct to COM1" leads to this device (a kervale_sim_register)
//                            instead of the built-in simulated 750.
//   KERVALE_E2E_REPORT_JOBS  with a device: the file in which that register writes each report
//                            job it takes ("<code> <X|Z> <print>", one a line).
//   KERVALE_E2E_MODEL        the machine's model class (default "tEcrSharp750RAC1A").
//   KERVALE_E2E_REPORT       two report classes of that model, separated by a comma (default
//                            "tEcrRptSharp750Daily,tEcrRptSharp750Dept"); the built-in register
//                            answers them from tests/fixtures/sharp750/reports.
#include "comm/queue/action_select_form.h"
#include "comm/queue/history.h"
#include "comm/queue/history_status.h"
#include "comm/queue/modal_runner.h"
#include "comm/queue/scripts.h"
#include "comm/session/com_ctrl.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/forms/selection_forms.h"
#include "core/model/polls/all_polls.h"
#include "core/model/sharp/option_forms.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "shell/effector.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "tests/comm/session/session_rig.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/e2e/e2e_model.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/names.h"
#include "tests/support/open_dialogs.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/virtual_time.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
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
const QString kOptionsMachine = QStringLiteral("REGOPT");

// One report of the session as the user chooses it.
struct SessionJob
{
    int report;    // which of the two report classes
    int mode;      // the mode item: 0 read (X), 1 reset (Z)
    int printItem; // the print item: 0 none, 1 receipt and journal, 2 journal, 3 receipt
};

// The register's print choice for each print item (0 receipt and journal, 1 receipt, 2 journal,
// 3 none), as the register reads it from the job.
constexpr std::array<int, 4> kRegisterPrintOfItem{3, 0, 2, 1};

struct SessionOptionsRow
{
    const char* name;
    std::array<SessionJob, 3> jobs;
};

void PrintTo(const SessionOptionsRow& row, std::ostream* os)
{
    *os << row.name;
}

// The user's three choices, each unlike the one before and unlike a report's stored options.
class PromptedSessionOptions : public ::testing::TestWithParam<SessionOptionsRow>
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
        QString reports = qEnvironmentVariable("KERVALE_E2E_REPORT");
        if (!reports.contains(u','))
            reports = QStringLiteral("tEcrRptSharp750Daily,tEcrRptSharp750Dept");
        m_reportClasses = reports.split(u',');
        ASSERT_EQ(m_reportClasses.size(), 2) << "KERVALE_E2E_REPORT: two report classes";
        m_device = qEnvironmentVariable("KERVALE_E2E_DEVICE");

        tMachine machine;
        machine.SetMachineId(kOptionsMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(3);
        machine.SetBaudRate(9600);
        QString modelError;
        std::unique_ptr<tEcr> model = e2e::modelFromEnvironment(&modelError);
        ASSERT_NE(model, nullptr) << modelError.toStdString();
        for (const QString& cls : m_reportClasses) {
            const tEcrRpt* rpt = model->FindRptByClass(cls.toLatin1());
            ASSERT_NE(rpt, nullptr) << "no report " << cls.toStdString();
            m_reportNames.append(rpt->RptName());
        }

        if (m_device.isEmpty()) {
            // The built-in 750 holds both reports, each under the code its options ask with.
            m_time.emplace();
            m_sim = std::make_unique<sim::SimPort>();
            m_sim->setResponder(&m_reg);
            sessiontest::mapCom(1, m_sim->devicePath());
            sim::Sharp750Tables().installInto(m_reg);
            for (const QString& cls : m_reportClasses) {
                QString error;
                const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(
                    QStringLiteral(KERVALE_SHARP750_FIXTURES "/reports/%1.blocks").arg(cls), &error);
                ASSERT_TRUE(fixture.has_value()) << error.toStdString();
                m_reportBlocks.push_back(fixture->blockTexts);
            }
        } else {
            ASSERT_TRUE(QFile::exists(m_device)) << "KERVALE_E2E_DEVICE: no device " << m_device.toStdString();
            sessiontest::mapCom(1, m_device);
            m_jobsFile = qEnvironmentVariable("KERVALE_E2E_REPORT_JOBS");
            ASSERT_FALSE(m_jobsFile.isEmpty()) << "KERVALE_E2E_REPORT_JOBS: where the register records its jobs";
            // The register lives for the whole run: what earlier tests read is in the record.
            m_jobsBefore = registerJobs().size();
        }
        machine.SetEcr(std::move(model));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();

        shell::Startup::Options options;
        options.helpOpener = [](const QUrl&) { return true; };
        options.noticeFolder = m_scratch.filePath(QStringLiteral("notice"));
        m_startup = std::make_unique<shell::Startup>(std::move(options));
        m_startup->effector().setMachineChooser([](bool, QWidget*) { return FindMachine(kOptionsMachine); });
        m_startup->mainForm().FormActivate();
    }

    void TearDown() override
    {
        m_startup.reset();
        CloseScriptFile();
        SetScrptMachineId({});
        sessiontest::closeSessionStores();
    }

    TfmComCtrl& controller() { return dynamic_cast<TfmComCtrl&>(*m_startup->sessionController()); }

    // Sets the job's mode and print choice on the form, as the user clicks them, and accepts it;
    // notes the code the report is asked with.
    void answerOptions(TfmEcrRptOpt& form, const SessionJob& job)
    {
        auto* sharp = qobject_cast<TfmEcrRptOptSharp*>(&form);
        ASSERT_NE(sharp, nullptr) << "not a Sharp report's option form";
        QRadioButton* mode = sharp->rgMode()->item(job.mode);
        QRadioButton* print = sharp->rgPrntAtEcr()->item(job.printItem);
        ASSERT_TRUE(mode != nullptr && mode->isEnabled()) << "the report fixes its mode";
        ASSERT_TRUE(print != nullptr && print->isEnabled()) << "the report fixes its print choice";
        mode->click();
        print->click();
        QTest::mouseClick(form.btnAccept(), Qt::LeftButton);
        const auto* rpt = dynamic_cast<const tEcrRpt*>(&form.owner());
        ASSERT_NE(rpt, nullptr);
        m_codesAsked.push_back(rpt->GetRptCode());
        if (m_device.isEmpty())
            m_reg.setReport(rpt->GetRptCode(), m_reportBlocks[std::size_t(m_reportClasses.indexOf(QString::fromLatin1(rpt->ClassName())))]);
    }

    // The jobs the register took in this test, in order.
    std::vector<sim::SharpRegisterResponder::ReportJob> registerJobs() const
    {
        if (m_device.isEmpty())
            return m_reg.reportJobs();
        std::vector<sim::SharpRegisterResponder::ReportJob> jobs;
        QFile file(m_jobsFile);
        if (!file.open(QIODevice::ReadOnly))
            return jobs;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 3)
                jobs.push_back({parts[0].toInt(nullptr, 16), parts[1] == "Z", parts[2].toInt()});
        }
        jobs.erase(jobs.begin(), jobs.begin() + qsizetype(std::min(m_jobsBefore, jobs.size())));
        return jobs;
    }

    testsupport::TempDataRoot m_root;
    QTemporaryDir m_scratch;
    QStringList m_reportClasses;
    QStringList m_reportNames;
    QString m_device;
    QString m_jobsFile;
    std::size_t m_jobsBefore = 0;
    std::optional<testsupport::VirtualTime> m_time;
    std::unique_ptr<sim::SimPort> m_sim;
    sim::SharpRegisterResponder m_reg;
    std::vector<std::vector<QByteArray>> m_reportBlocks; // the built-in register's, by report
    std::unique_ptr<shell::Startup> m_startup;
    std::vector<int> m_codesAsked;
};

TEST_P(PromptedSessionOptions, EveryReportIsReadWithTheOptionsChosenForIt)
{
    const SessionOptionsRow& row = GetParam();
    const std::array<SessionJob, 3>& jobs = row.jobs;

    // The first report: "Communicate > Prompted", "REPORT POLL", the report, its options.
    {
        FakeChooser chooser;
        chooser.reportAnswer = m_reportNames[jobs[0].report];
        queue::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& select = dynamic_cast<TfmActnSelect&>(dialog);
            const QList<QListWidgetItem*> poll =
                select.lbActn()->findItems(QStringLiteral("REPORT POLL"), Qt::MatchExactly);
            if (poll.isEmpty())
                return int(QDialog::Rejected);
            QTimer::singleShot(0, qApp, [&] {
                if (auto* form = qobject_cast<TfmEcrRptOpt*>(QApplication::activeModalWidget()))
                    answerOptions(*form, jobs[0]);
            });
            select.lbActnClick(select.lbActn()->row(poll[0]));
            return select.result();
        });
        QAction* prompted = m_startup->mainForm().menuAction(QStringLiteral("Communicate > Prompted"));
        ASSERT_NE(prompted, nullptr);
        prompted->trigger();
    }
    ASSERT_EQ(m_codesAsked.size(), 1u) << "the first report's options were not asked";

    // The next two in the session's offers, each with its own options; the fourth offer declined.
    ASSERT_NE(GlobalHistory(), nullptr);
    const auto ended = [&] { return controller().SessionCount() == 0 && GlobalHistory()->PendingList().isEmpty(); };
    std::size_t offers = 0;
    for (;;) {
        ASSERT_TRUE(sim::waitUntil([&] { return ended() || !testsupport::openDialogCaptions().isEmpty(); },
                                   m_device.isEmpty() ? 30000 : 90000))
            << "the session did not end";
        if (ended())
            break;
        if (auto* offer = testsupport::openDialog<TfmEcrRptSlct>()) {
            ++offers;
            if (offers < jobs.size())
                testsupport::clickListItem(offer->lbRptSlct(), m_reportNames[jobs[offers].report]);
            else
                QTest::mouseClick(offer->btnCancel(), Qt::LeftButton);
        } else if (auto* options = testsupport::openDialog<TfmEcrRptOpt>()) {
            ASSERT_LT(offers, jobs.size());
            answerOptions(*options, jobs[offers]);
        } else {
            FAIL() << "unexpected dialog: " << testsupport::openDialogCaptions().join(u',').toStdString();
        }
    }
    for (const QString& id : GlobalHistory()->HistoryIds()) {
        const std::unique_ptr<tHistoryEvent> event = GlobalHistory()->FindHistoryEvent(id);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->Success, THistoryStatus::Successful) << event->Reason.toStdString();
    }
    ASSERT_EQ(offers, jobs.size());
    ASSERT_EQ(m_codesAsked.size(), jobs.size());

    // The register was told to close each report as its form was accepted.
    std::vector<sim::SharpRegisterResponder::ReportJob> expected;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        expected.push_back({m_codesAsked[i], jobs[i].mode == 1, kRegisterPrintOfItem[std::size_t(jobs[i].printItem)]});
    const auto taken = registerJobs();
    ASSERT_EQ(taken.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(taken[i].reportCode, expected[i].reportCode) << "job " << i + 1;
        EXPECT_EQ(taken[i].reset, expected[i].reset) << "job " << i + 1;
        EXPECT_EQ(taken[i].print, expected[i].print) << "job " << i + 1;
    }
    if (m_device.isEmpty()) {
        int resets = 0;
        for (const SessionJob& job : jobs)
            resets += job.mode;
        EXPECT_EQ(m_reg.resets(), resets);
    }

    // "AllPolls.DB" holds each poll as read or reset, in order.
    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    db::Table& polls = index.tblAllPolls();
    polls.setIndexName(QString());
    std::size_t n = 0;
    for (bool more = polls.first(); more; more = polls.next(), ++n) {
        ASSERT_LT(n, jobs.size());
        EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kEcrRptClass)).asString(), m_reportClasses[jobs[n].report])
            << "poll " << n + 1;
        EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kPollType)).asString(),
                  jobs[n].mode == 1 ? QStringLiteral("Z") : QStringLiteral("X"))
            << "poll " << n + 1;
    }
    index.CloseAllPolls();
    EXPECT_EQ(n, jobs.size());
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, PromptedSessionOptions,
    ::testing::Values(SessionOptionsRow{"OneReportXThenZThenX", {{{0, 0, 3}, {0, 1, 0}, {0, 0, 1}}}},
                      SessionOptionsRow{"TwoReportsXThenZThenX", {{{0, 0, 3}, {1, 1, 0}, {0, 0, 1}}}}),
    [](const ::testing::TestParamInfo<SessionOptionsRow>& info) { return std::string(info.param.name); });

} // namespace
