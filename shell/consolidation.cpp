/*
 * Asks for ranges, has the polls in them summed into a temporary poll, previews it, exports it
 * when asked and deletes it again. Consolidate checks the current poll's class and that something
 * is selected, shows the range form, then hands its ranges and a status window to
 * ConsolidatePolls. The form gives out new ranges only after its OK handler's checks have passed.
 * A run also sets the globals ConsolidationStartPollId and RptZeroSkip, which are not set back
 * here.
 */
#include "shell/consolidation.h"

#include "comm/queue/modal_runner.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/export_traits.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/base/clock.h"
#include "platform/base/latin1.h"
#include "platform/db/table.h"
#include "platform/ui/date_display.h"
#include "platform/ui/prompter.h"
#include "shell/poll_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

using base::str;

} // namespace

bool CanConsolidate(const tEcrRpt* report, const QString& ecrClass, const QString& rptClass)
{
    if (pollexport::IsSixPartFinancialFirstPart(rptClass))
        return false;
    // A null report can still pass this test by its class names; Consolidate then stops it after
    // the range form with "Class not registered".
    return report != nullptr ? report->Consolidates() : !IsUnconsolidatedStem(ecrClass, rptClass);
}

bool ConsolidatePolls(tEcrRpt& report, qint32 startPollId, const ConsolidationRanges& ranges, TfrmStatus* status)
{
    // `sums` stays in scope until the return, because the preview and the export are given only
    // the temporary poll's ID and need the poll to exist while they work.
    const std::unique_ptr<ConsolidatedPoll> sums = SumPolls(report, startPollId, ranges, status);
    if (!sums)
        return false;
    const auto say = [status](const char* text) {
        if (status != nullptr)
            status->SetStatus(str(text));
    };
    // Set only once there are sums and before the report is presented; when no poll is in the
    // ranges, the function has returned without touching it.
    ConsolidationStartPollId = startPollId;
    say("Displaying Report...");
    Present(report, false, sums->PollId());

    if (ranges.exportToFile && sums->IsExportable()) {
        say("Preparing To Export...");
        PollExporter exporter;
        exporter.Export(ExportSender::Consolidation, sums->PollId());
    }

    say("Deleting Temporary Report...");
    // Removal comes last: done any earlier, the ID passed to Present and Export would name a
    // deleted poll.
    sums->Remove();
    say("Closing Tables...");
    return true;
}

void Consolidate(QWidget* parent, qint32 currentPollId, const QList<qint32>& selectedPolls, bool zeroSkip)
{
    TdmAllPolls& polls = dmAllPolls();
    polls.OpenAllPolls();
    // Held for the whole function, so its destructor runs on each early return and, on the full
    // path, after the last FindPoll.
    const PollIndexOrderKeeper keeper;
    // Besides testing that the poll exists, this places the index table on it, and the class and
    // machine values below are read from that row. An ID that is not found, such as 0 for no
    // current row, ends the command without a message.
    if (!polls.FindPoll(currentPollId))
        return;
    db::Table& index = polls.tblAllPolls();
    const QString ecrClass = index.value(str(allpolls::kEcrClass)).toString();
    const QString rptClass = index.value(str(allpolls::kEcrRptClass)).toString();
    const PollReport found =
        FindPollReport(index.value(str(allpolls::kMachineId)).toString(), rptClass, ecrClass);
    if (!CanConsolidate(found.report, ecrClass, rptClass)) {
        ui::prompter().information(QStringLiteral("This report cannot be consolidated"));
        return;
    }
    // The selection only has to be non-empty. Its IDs are not passed on; which polls are summed
    // depends on the ranges entered in the form.
    if (selectedPolls.isEmpty()) {
        ui::prompter().information(QStringLiteral("No Reports selected.\r\rYou must click on a report\rbefore consolidating."));
        return;
    }

    TfrmConsolidate form(parent);
    if (queue::runModal(form) != QDialog::Accepted)
        return;

    TfrmStatus status(parent);
    status.show();
    status.SetStatus(QStringLiteral("Starting Consolidation..."));
    // Set before the report is presented, and only after the user accepted the form, so a
    // cancelled run leaves the earlier setting in place.
    RptZeroSkip = zeroSkip;

    status.SetStatus(QStringLiteral("Retrieving Report Object..."));
    if (found.report == nullptr) {
        ui::prompter().error(QStringLiteral("Class not registered: ") + rptClass);
        return;
    }
    // The result can be ignored: when it is false the user has already been told that no poll
    // matched.
    ConsolidatePolls(*found.report, currentPollId, form.Ranges(), &status);
    // Back on the poll the run started from; the temporary one is gone.
    polls.FindPoll(currentPollId);
}

// --- Forms ---------------------------------------------------------------------------------------

TfrmConsolidate::TfrmConsolidate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConsolidate"));
    setWindowTitle(QStringLiteral("Consolidation Ranges"));
    auto* form = new QFormLayout(this);
    // One reading of the clock serves both date fields, so they start on the same day even when
    // the form opens around midnight.
    const QDate today = base::clock().now().date();
    auto date = [this, today](const char* name) {
        auto* edit = new QDateEdit(today, this);
        edit->setObjectName(str(name));
        edit->setCalendarPopup(true);
        ui::useLocaleForms(*edit);
        return edit;
    };
    auto text = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(str(name));
        return edit;
    };
    m_begin = date("BeginDate");
    m_stop = date("StopDate");
    m_firstStore = text("edtFirstStore");
    m_lastStore = text("edtLastStore");
    m_firstMachine = text("edtFirstMachine");
    m_lastMachine = text("edtLastMachine");
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbxType"));
    m_type->addItems({QStringLiteral("ALL"), QStringLiteral("X"), QStringLiteral("Z")});
    m_area = new QComboBox(this);
    m_area->setObjectName(QStringLiteral("cbxArea"));
    m_area->addItem(QStringLiteral("ALL"));
    // Adds "AREA 1" to "AREA 5". btnOKClick copies the shown texts of type and area into the
    // ranges unchanged, so rewording an entry also changes the value that SumPolls receives.
    for (int area = 1; area <= 5; ++area)
        m_area->addItem(QStringLiteral("AREA %1").arg(area));
    m_export = new QCheckBox(QStringLiteral("Export To File"), this);
    m_export->setObjectName(QStringLiteral("cbxExport"));
    form->addRow(QStringLiteral("Start Date"), m_begin);
    form->addRow(QStringLiteral("End Date"), m_stop);
    form->addRow(QStringLiteral("First Store"), m_firstStore);
    form->addRow(QStringLiteral("Last Store"), m_lastStore);
    form->addRow(QStringLiteral("First Machine"), m_firstMachine);
    form->addRow(QStringLiteral("Last Machine"), m_lastMachine);
    form->addRow(QStringLiteral("Poll Type"), m_type);
    form->addRow(QStringLiteral("Poll Area"), m_area);
    form->addRow(m_export);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    form->addRow(buttons);
    // OK is wired to the handler and the button box's own accepted signal is left unconnected, so
    // a click closes the form only when btnOKClick reaches accept().
    connect(m_ok, &QPushButton::clicked, this, &TfrmConsolidate::btnOKClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmConsolidate::btnOKClick()
{
    // Input is gathered in a local and copied to m_ranges only after the last check, so a refused
    // entry never shows through Ranges().
    ConsolidationRanges r;
    r.startDate = m_begin->date();
    r.endDate = m_stop->date();
    r.pollType = m_type->currentText();
    r.area = m_area->currentText();
    r.exportToFile = m_export->isChecked();
    // The first field the user must mend is named and given the focus; the form stays open.
    const auto refuse = [](QWidget* field, const QString& text) {
        ui::prompter().information(text);
        field->setFocus(Qt::OtherFocusReason);
        // In a text field the old entry is selected so that typing replaces it. A date field fails
        // this cast and only gets the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
    };
    // The row order decides which field is named first when several are wrong. Each row points
    // into `r`, so the loop fills the ranges as it checks them.
    const struct
    {
        QLineEdit* edit;
        const char* label;
        const char* what;
        int* value;
    } numbers[] = {
        {m_firstStore, "First Store", "a store number", &r.firstStore},
        {m_lastStore, "Last Store", "a store number", &r.lastStore},
        {m_firstMachine, "First Machine", "a machine number", &r.firstMachine},
        {m_lastMachine, "Last Machine", "a machine number", &r.lastMachine},
    };
    for (const auto& number : numbers) {
        const QString typed = number.edit->text().trimmed();
        bool whole = false;
        *number.value = typed.toInt(&whole);
        // Tested before `whole` because empty text fails toInt as well, and the other message
        // would then quote nothing. Text such as "12a" passes here and is refused below.
        if (typed.isEmpty()) {
            refuse(number.edit, QStringLiteral("%1: enter %2").arg(str(number.label), str(number.what)));
            return;
        }
        if (!whole) {
            refuse(number.edit, QStringLiteral("%1: \"%2\" is not a whole number; enter %3")
                                    .arg(str(number.label), typed, str(number.what)));
            return;
        }
    }
    // Equal bounds are allowed and mean one store: 7 to 7 passes, 7 to 6 is refused. Machines and
    // dates follow the same rule.
    if (r.lastStore < r.firstStore) {
        refuse(m_lastStore, QStringLiteral("Last Store: enter a store number no lower than the First Store"));
        return;
    }
    if (r.lastMachine < r.firstMachine) {
        refuse(m_lastMachine,
               QStringLiteral("Last Machine: enter a machine number no lower than the First Machine"));
        return;
    }
    if (r.endDate < r.startDate) {
        refuse(m_stop, QStringLiteral("End Date: choose a day no earlier than the Start Date"));
        return;
    }
    m_ranges = r;
    accept();
}

TfrmStatus::TfrmStatus(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Consolidation Status"));
    auto* layout = new QVBoxLayout(this);
    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setMinimumWidth(300);
    layout->addWidget(m_lblStatus);
    m_brProgress = new QProgressBar(this);
    m_brProgress->setObjectName(QStringLiteral("brProgress"));
    m_brProgress->setRange(0, 100);
    m_brProgress->hide();
    layout->addWidget(m_brProgress);
}

void TfrmStatus::SetStatus(const QString& text)
{
    m_lblStatus->setText(text);
    // The consolidation keeps the event loop busy, so the new text is painted by handling pending
    // events here. User input is held back meanwhile, otherwise a click could start another
    // command in the middle of the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmStatus::ShowProgress()
{
    m_brProgress->show();
}

void TfrmStatus::Step()
{
    // With the range 0 to 100, a step from 99 gives 100, and the next one computes 101, which is
    // above the maximum, so the bar starts again at 0.
    const int next = m_brProgress->value() + 1;
    m_brProgress->setValue(next > m_brProgress->maximum() ? m_brProgress->minimum() : next);
}

QString TfrmStatus::Status() const
{
    return m_lblStatus->text();
}

} // namespace shell
