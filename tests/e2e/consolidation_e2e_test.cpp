// Department reports read from three simulated 750s over the real link, then consolidated from
// the all-polls browser over a date, store and machine range: the preview, in PDF, shows one row
// per department with the summed counts and amounts, and the poll index and the report table end
// exactly as they were.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/modal_runner.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/clock.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "shell/all_polls_form.h"
#include "shell/consolidation.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/sharp750_reports.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using testsupport::s;

// Runs the external pdftotext and returns what it prints. The -layout option keeps the cells of a
// printed row on one text line, which the test's row patterns rely on, and the final "-" sends the
// text to standard output. A program that cannot start, takes over 30 seconds or exits with an
// error gives an empty string, so the caller checks for that first.
QString consolidationPdfText(const QString& path)
{
    QProcess process;
    process.start(s("pdftotext"), {s("-layout"), path, s("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList tableRows(const QString& table)
{
    return testsupport::tableRows(*OpenDataDatabase(), table);
}

constexpr int kRegisters = 3;
// Machines 1 and 2 get store 4 and machine 3 gets store 5. The test asks for stores 4 to 4 but
// machines 1 to 3, so the store range alone keeps machine 3 out of the sums.
constexpr int kConsolidationStore = 4;

class ConsolidationEndToEnd : public sessiontest::SessionTest
{
protected:
    // This static function hides the base one, so the base must be called by name. The classes are
    // registered here, before SetUp creates a model from them.
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp750Classes();
    }

    void SetUp() override
    {
        SessionTest::SetUp();
        // Each register its own department values; machine 3 sits in another store.
        const std::array<std::vector<sim::DeptValue>, kRegisters> values{{
            {{1, "GROCERY", 1250, 3}, {2, "DELI", 425, 1}, {5, "FLOWERS", 0, 0}},
            {{1, "GROCERY", 10000, 10}, {2, "DELI", 75, 2}, {5, "FLOWERS", 300, 1}},
            {{1, "GROCERY", 999999, 999}, {2, "DELI", 999999, 999}},
        }};
        // The index starts at 0 but machine numbers, ids and COM ports start at 1: index 0 becomes
        // REG1 on COM1 and index 2 becomes REG3 on COM3.
        for (int i = 0; i < kRegisters; ++i) {
            m_sims[i] = std::make_unique<sim::SimPort>();
            m_sims[i]->setResponder(&m_regs[i]);
            m_regs[i].setMachineNumber(i + 1);
            m_regs[i].setReport(1, sim::sharp750DeptReport(values[std::size_t(i)]));
            sessiontest::mapCom(i + 1, m_sims[i]->devicePath());
            tMachine machine;
            machine.SetMachineId(QStringLiteral("REG%1").arg(i + 1));
            machine.SetCommPort(QStringLiteral("Direct to COM%1").arg(i + 1));
            machine.SetMachineNumber(i + 1);
            machine.SetStoreNumber(i < 2 ? kConsolidationStore : kConsolidationStore + 1);
            machine.SetBaudRate(9600);
            machine.SetEcr(tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass()));
            AddMachine(OpenMachineFile(), machine);
            DropCachedMachine();
        }
    }

    void TearDown() override
    {
        // The test's output handler captures local variables by reference. They are gone once the
        // test body ends, so the handler is replaced before anything else is torn down.
        SetPrintoutOutput({});
        SessionTest::TearDown();
        settings::CloseProgDatabase();
    }

    // Adds the poll to the pending events; the port is started separately by the test. Its outcome
    // arrives through the callback, which appends to results. An ASSERT here leaves this helper
    // only, so after a failure the test goes on and its wait for three results fails as well.
    void queueDeptRead(const QString& machineId)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId);
        ASSERT_NE(machine, nullptr);
        auto actn = tActn::Create<tActnRpt>(machine.get(), *machine->Ecr());
        actn->SetRpt(machine->Ecr()->FindRptByClass("tEcrRptSharp750Dept"));
        ASSERT_NE(actn->Rpt(), nullptr);
        const tHistoryEvent event(false, s("User"), s("Dept"), machineId, machine->CommPort(), *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
    }

    std::array<std::unique_ptr<sim::SimPort>, kRegisters> m_sims;
    std::array<sim::SharpRegisterResponder, kRegisters> m_regs;
    QTemporaryDir m_scratch;
};

TEST_F(ConsolidationEndToEnd, DepartmentPollsOfThreeRegistersSumInThePreview)
{
    // Each register has its own port, so the polls may finish in any order. The later check is not
    // affected, since it expects the same value three times.
    for (int i = 1; i <= kRegisters; ++i) {
        queueDeptRead(QStringLiteral("REG%1").arg(i));
        EnsureGlobalHistory().StartPort(QStringLiteral("Direct to COM%1").arg(i));
    }
    // A reported result does not by itself show that the session is over, so the tables are read
    // only after waitIdle holds too.
    ASSERT_TRUE(sim::waitUntil([this] { return results.size() == std::size_t(kRegisters); }, 60000));
    ASSERT_TRUE(waitIdle(60000));
    EXPECT_EQ(results, std::vector<int>(kRegisters, int(EventResult::Succeeded)));
    const QStringList index = tableRows(s("AllPolls"));
    ASSERT_EQ(index.size(), kRegisters);
    const QStringList rows = tableRows(s("tEcrRptSharp750Dept"));
    // Registers 1 and 2 send three departments each and register 3 sends two: 3 + 3 + 2 = 8. The
    // FLOWERS row of register 1 counts although its amount and count are zero.
    ASSERT_EQ(rows.size(), 8);

    testsupport::ScriptedPrompter prompter;
    ui::ScopedPrompterOverride prompterScope(prompter);
    const QString pdf = m_scratch.filePath(s("consolidated.pdf"));
    int previews = 0;
    // Takes the place of the normal output: it checks that a preview and not a print was asked
    // for, counts the calls and writes the document to the PDF that is read below.
    SetPrintoutOutput([&](const report::Document& document, bool print) {
        EXPECT_FALSE(print);
        ++previews;
        report::writePdf(document, pdf);
    });

    const QDate day = base::clock().now().date();
    TfrmAllPolls browser;
    browser.model()->setCurrentRow(0);
    // One poll is selected, yet the expected sums cover two registers: the ranges typed into the
    // dialog decide what is added, not the selection.
    browser.DBGrid1()->selectionModel()->select(browser.model()->index(0, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    browser.cbxZeroSkip()->setChecked(false);
    // Must be in place before the button is clicked, because it handles the dialog the click
    // opens. The cast is to a reference, so a dialog of another class throws instead of being
    // filled in wrongly.
    const queue::ScopedModalRunner runner([day](QDialog& dialog) {
        auto& form = dynamic_cast<shell::TfrmConsolidate&>(dialog);
        form.BeginDate()->setDate(day);
        form.StopDate()->setDate(day);
        form.edtFirstStore()->setText(QString::number(kConsolidationStore));
        form.edtLastStore()->setText(QString::number(kConsolidationStore));
        form.edtFirstMachine()->setText(s("1"));
        form.edtLastMachine()->setText(s("3"));
        form.btnOKClick();
        return form.result();
    });
    browser.btnConsClick();
    // The count is checked straight after the click, so the dialog and the preview must both have
    // run inside it.
    ASSERT_EQ(previews, 1);
    const QString text = consolidationPdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
    EXPECT_TRUE(text.contains(s("First Store:"))) << text.toStdString();
    // 1250 + 10000 = 11250 cents, shown as 112.50, and 3 + 10 = 13. The pattern accepts any column
    // spacing and an optional dollar sign, and the word boundaries keep 13 from matching inside
    // 130.
    EXPECT_TRUE(text.contains(QRegularExpression(s("\\b1\\s+GROCERY\\s+\\$?112\\.50\\s+13\\b")))) << text.toStdString();
    // 425 + 75 = 500 cents, and 1 + 2 = 3.
    EXPECT_TRUE(text.contains(QRegularExpression(s("\\b2\\s+DELI\\s+\\$?5\\.00\\s+3\\b")))) << text.toStdString();
    // Register 1 adds nothing here, so the 300 cents and the count of 1 come from register 2.
    EXPECT_TRUE(text.contains(QRegularExpression(s("\\b5\\s+FLOWERS\\s+\\$?3\\.00\\s+1\\b")))) << text.toStdString();
    // 999999 cents is the amount of register 3, so this finds a row of its own. Had it been added
    // to the sums, the patterns above would fail instead.
    EXPECT_FALSE(text.contains(s("9,999.99"))) << text.toStdString();
    EXPECT_TRUE(prompter.isDone());

    EXPECT_EQ(tableRows(s("AllPolls")), index);
    EXPECT_EQ(tableRows(s("tEcrRptSharp750Dept")), rows);
}

} // namespace
