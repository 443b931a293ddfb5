/*
 * Runs a schedule in its own window and offers an overdue one before it runs. tSchedule::Run plans
 * the events; RunAsPlanned takes their due moments, prepares the export file, hands the schedule
 * to a TfmSchedule and starts its poll timer. A tick starts at most one event, the one at row
 * m_started, or waits for it; after the last start the ticks watch until no event is pending or in
 * process, and then the schedule is destroyed while its rows stay readable. TfrmOvedueSched counts
 * down to RunAsPlanned unless the user refuses. Both windows own their schedule and delete
 * themselves on closing.
 */
#include "shell/schedule/schedule_window.h"

#include "core/settings/databases.h"
#include "platform/base/clock.h"
#include "platform/base/locale_profile.h"
#include "platform/serial/timer_policy.h"
#include "shell/schedule/schedule_notice.h"
#include "shell/schedule/schedule_run.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Item data under this role is a bare pointer to an event that m_schedule owns, so it is valid
// only as long as the schedule; releaseSchedule clears it before the events go.
constexpr int kWindowEventRole = Qt::UserRole + 1;

// Rows drawn as the list always drew them: the selected one on yellow, every text in its
// status colour.
class ScheduleRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->fillRect(option.rect, selected ? QColor(Qt::yellow) : option.palette.color(QPalette::Base));
        const QVariant colour = index.data(Qt::ForegroundRole);
        painter->setPen(colour.isValid() ? colour.value<QBrush>().color() : QColor(Qt::black));
        painter->setFont(option.font);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

} // namespace

// ---- TfmSchedule ----

struct TfmSchedule::Ui
{
    QLabel* label2 = nullptr;
    QLabel* nextPollTime = nullptr;
    QListWidget* list = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* print = nullptr;
    QStatusBar* statusBar = nullptr;
    QTimer* pollTimer = nullptr;
};

TfmSchedule::TfmSchedule(std::unique_ptr<tSchedule> schedule, QWidget* parent)
    : QWidget(parent, Qt::Window), m(std::make_unique<Ui>()), m_schedule(std::move(schedule))
{
    setObjectName(QStringLiteral("fmSchedule"));
    setWindowTitle(QStringLiteral("Schedule"));
    // Closing destroys the window together with its schedule, so a pointer returned by Run is good
    // only until then.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* panel1 = new QHBoxLayout;
    m->label2 = new QLabel(QStringLiteral("Next Poll in: "), this);
    m->label2->setObjectName(QStringLiteral("Label2"));
    m->nextPollTime = new QLabel(this);
    m->nextPollTime->setObjectName(QStringLiteral("lbNextPollTime"));
    panel1->addWidget(m->label2);
    panel1->addWidget(m->nextPollTime, 1);
    layout->addLayout(panel1);

    m->list = new QListWidget(this);
    m->list->setObjectName(QStringLiteral("lbSchedule"));
    m->list->setUniformItemSizes(true);
    m->list->setItemDelegate(new ScheduleRowDelegate(m->list));
    m->list->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    layout->addWidget(m->list, 1);

    auto* panel2 = new QHBoxLayout;
    m->cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m->cancel->setObjectName(QStringLiteral("btnCancel"));
    m->print = new QPushButton(QStringLiteral("&Print"), this);
    m->print->setObjectName(QStringLiteral("btnPrint"));
    panel2->addStretch(1);
    panel2->addWidget(m->cancel);
    panel2->addWidget(m->print);
    layout->addLayout(panel2);
    m->statusBar = new QStatusBar(this);
    m->statusBar->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(m->statusBar);
    resize(560, 360);

    m->pollTimer = new QTimer(this);
    m->pollTimer->setObjectName(QStringLiteral("PollTimer"));
    // The timer fires once per start: a tick has to arm it again, and one that does not ends the
    // polling.
    m->pollTimer->setSingleShot(true);
    m->pollTimer->setInterval(kStartIntervalMs);
    connect(m->pollTimer, &QTimer::timeout, this, &TfmSchedule::PollTimerTimer);
    connect(m->cancel, &QPushButton::clicked, this, &TfmSchedule::btnCancelClick);
    connect(m->print, &QPushButton::clicked, this, &TfmSchedule::btnPrintClick);

    if (m_schedule != nullptr) {
        for (qint32 i = 1; i <= m_schedule->EventCount(); ++i) {
            tSchEvent* event = m_schedule->Event(i);
            auto* item = new QListWidgetItem(event->DisplayText(), m->list);
            // Sorting below parts the row order from the event numbers, so each row carries its
            // own event instead of relying on its index.
            item->setData(kWindowEventRole, QVariant::fromValue(static_cast<void*>(event)));
            item->setForeground(StatusColor(event->Status));
        }
        // The texts begin with the run moments: the rows stand in the order the events start.
        m->list->sortItems();
    }
}

TfmSchedule::~TfmSchedule() = default;

QListWidget* TfmSchedule::lbSchedule() const
{
    return m->list;
}

QLabel* TfmSchedule::lbNextPollTime() const
{
    return m->nextPollTime;
}

QPushButton* TfmSchedule::btnCancel() const
{
    return m->cancel;
}

QPushButton* TfmSchedule::btnPrint() const
{
    return m->print;
}

QTimer* TfmSchedule::PollTimer() const
{
    return m->pollTimer;
}

QColor TfmSchedule::StatusColor(tSchStatus status)
{
    switch (status) {
    case tSchStatus::Pending:
        return QColor(0, 0, 0);
    case tSchStatus::InProcess:
        return QColor(0, 0, 255);
    case tSchStatus::Successfull:
        return QColor(0, 128, 0);
    case tSchStatus::Partial:
        return QColor(128, 0, 0);
    case tSchStatus::Failed:
        return QColor(255, 0, 0);
    }
    return QColor(0, 0, 0);
}

// Returns nullptr once the schedule is released, for a row out of range and for a row whose
// pointer was cleared.
tSchEvent* TfmSchedule::rowEvent(int row) const
{
    if (m_schedule == nullptr)
        return nullptr;
    const QListWidgetItem* item = m->list->item(row);
    return item != nullptr ? static_cast<tSchEvent*>(item->data(kWindowEventRole).value<void*>()) : nullptr;
}

void TfmSchedule::refreshRows()
{
    if (m_schedule == nullptr)
        return; // the rows keep what they showed last
    for (int row = 0; row < m->list->count(); ++row) {
        if (const tSchEvent* event = rowEvent(row)) {
            QListWidgetItem* item = m->list->item(row);
            // A changed text does not move its row, as the list was sorted once and does not sort
            // itself; m_started relies on that to keep naming the next event to start.
            item->setText(event->DisplayText());
            item->setForeground(StatusColor(event->Status));
        }
    }
}

void TfmSchedule::releaseSchedule()
{
    // The order matters: the last texts and colours are read while the events exist, the row
    // pointers go next, and only then are the events destroyed.
    refreshRows();
    for (int row = 0; row < m->list->count(); ++row)
        m->list->item(row)->setData(kWindowEventRole, QVariant());
    m_schedule.reset();
}

void TfmSchedule::armPollTimer(int ms)
{
    m->pollTimer->setInterval(ms);
    serial::timerPolicy().startUnscaled(*m->pollTimer, ms);
}

// Called after the export and report options are set, since the first tick may already pass them
// to Execute; the constructor leaves the timer off.
void TfmSchedule::StartPolling()
{
    armPollTimer(kStartIntervalMs);
}

void TfmSchedule::PollTimerTimer()
{
    m->pollTimer->stop();
    const int rows = m->list->count();
    // m_started counts the events started and is also the row of the next one. With every row
    // started, or with none in the list, only the watching remains.
    if (m_started >= rows) {
        if (m_schedule == nullptr)
            return;
        // The schedule has to outlive the runs of its events: it is kept while one is pending or
        // in process and released on the first tick that finds none. The timer is then left off.
        bool unfinished = false;
        for (int row = 0; row < rows; ++row) {
            const tSchStatus status = rowEvent(row)->Status;
            unfinished = unfinished || status == tSchStatus::Pending || status == tSchStatus::InProcess;
        }
        if (unfinished)
            armPollTimer(kWatchIntervalMs);
        else
            releaseSchedule();
        return;
    }

    tSchEvent* event = rowEvent(m_started);
    const QDateTime now = base::clock().now();
    // An event whose moment has passed starts on this tick, however late it is. When several are
    // due together they start one per tick, with kStartIntervalMs between them.
    if (now >= event->NextRun) {
        keepRun(*event);
        // A status can arrive after the user closed the window; the QPointer is then null and the
        // callback does nothing.
        const QPointer<TfmSchedule> self(this);
        try {
            event->Execute(
                AutoReport, AutoExport,
                [self](tSchStatus status) {
                    if (self != nullptr)
                        self->SchEventCallBack(status);
                },
                AppendToFile, ExportFile, m_schedule->Calendar != 0, m_schedule->ScheduleId);
        } catch (const std::exception& e) {
            // One event that cannot start must not stop the run: the timer is off until the
            // end of this tick.
            event->Status = tSchStatus::Failed;
            ShowScheduleNotice(settings::ErrorText(e));
        }
        // Counted after a failed start too, so the event is not tried again on the next tick.
        ++m_started;
        refreshRows();
        armPollTimer(kStartIntervalMs);
        return;
    }
    // The row is not due yet, and the rows below it wait with it. It is selected, which paints it
    // yellow, and the countdown sets the next tick, for instance 1 s away during the last minute.
    const schedrun::Countdown countdown = schedrun::CountdownTo(event->NextRun, now);
    m->nextPollTime->setText(countdown.text);
    m->list->setCurrentRow(m_started);
    armPollTimer(countdown.nextTickMs);
}

void TfmSchedule::keepRun(const tSchEvent& event)
{
    // An event planned without a due moment, as in run modes 1 to 3, has nothing to record.
    if (event.RunKey.isEmpty())
        return;
    // Kept before the event starts: a program that ends while the event runs must not run it
    // again for the same moment.
    try {
        schedruns::SetRan(event.RunKey, event.Due);
    } catch (const std::exception& e) {
        ShowScheduleNotice(QStringLiteral("%1 %2: that it ran for %3 could not be kept: %4")
                               .arg(event.MachId, event.ScrptId,
                                    base::localeProfile().dateTimeText(event.Due.moment()),
                                    settings::ErrorText(e)));
    }
}

// The status passed in is not used: the rows are filled again from each event's own Status, so one
// callback serves all events.
void TfmSchedule::SchEventCallBack(tSchStatus)
{
    refreshRows();
    m->list->viewport()->update();
    m->list->setFocus();
}

QString TfmSchedule::RowText(int row) const
{
    const QListWidgetItem* item = m->list->item(row);
    return item != nullptr ? item->text() : QString();
}

QColor TfmSchedule::RowColor(int row) const
{
    const QListWidgetItem* item = m->list->item(row);
    return item != nullptr ? item->foreground().color() : QColor();
}

// Taken from the rows and not from the events, so the list can still be printed after the schedule
// is released.
QStringList TfmSchedule::PrintLines() const
{
    QStringList lines;
    for (int row = 0; row < m->list->count(); ++row)
        lines.append(RowText(row));
    return lines;
}

void TfmSchedule::PrintRows(QPrinter& printer) const
{
    QTextDocument document;
    document.setDefaultFont(m->list->font());
    document.setPlainText(PrintLines().join(u'\n'));
    document.print(&printer);
}

void TfmSchedule::btnPrintClick()
{
    QPrinter printer;
    PrintRows(printer);
}

void TfmSchedule::btnCancelClick()
{
    close();
}

// ---- tSchedule::Run ----

namespace {

int calendarStartTimeMs()
{
    try {
        return schedruns::CalendarStartTimeMs();
    } catch (const std::exception&) {
        return 0; // the calendar's default: days start at midnight
    }
}

// Every event that runs for a due moment holds it; one that ran for it already, or that another
// open run holds, leaves this run.
void holdDueMoments(tSchedule& schedule)
{
    const int startTimeMs = calendarStartTimeMs();
    // TakeEvents hands over the events for which the predicate is true, here those that could not
    // get their hold. An event that has a hold already stays without asking again, and so does one
    // with no RunKey. The events removed live in this vector until the notices have named them.
    const std::vector<std::unique_ptr<tSchEvent>> left = schedule.TakeEvents([&](tSchEvent& event) {
        if (event.RunKey.isEmpty() || event.Hold != nullptr)
            return false;
        event.Hold = schedruns::Hold(event.RunKey, event.Due, startTimeMs);
        return event.Hold == nullptr;
    });
    for (const std::unique_ptr<tSchEvent>& event : left)
        ShowScheduleNotice(
            QStringLiteral("%1 %2 of %3 is not run again for %4: it ran for that day, or another "
                           "Schedule window runs it")
                .arg(event->MachId, event->ScrptId, schedule.ScheduleId,
                     base::localeProfile().dateTimeText(event->Due.moment())));
}

} // namespace

TfmSchedule* tSchedule::Run(std::unique_ptr<tSchedule> schedule, quint8 calendar)
{
    // Planning comes first because the next call takes due moments and builds the rows from what
    // it writes: Due, RunKey and NextRun.
    schedrun::PlanRun(*schedule, base::clock().now());
    return RunAsPlanned(std::move(schedule), calendar);
}

// Starts a schedule whose events already carry their moments, without planning again; the overdue
// window uses it so that a missed event keeps the due moment it was missed for.
TfmSchedule* tSchedule::RunAsPlanned(std::unique_ptr<tSchedule> schedule, quint8 calendar)
{
    schedule->Calendar = calendar;
    // Done before the window exists, since its constructor makes a row for each event: one that is
    // refused here never appears in the list.
    holdDueMoments(*schedule);
    const QDateTime now = base::clock().now();
    const schedrun::ExportTarget target = schedrun::PrepareExportFile(*schedule, now);
    // Copied before the move, after which `schedule` is null.
    const bool autoReport = schedule->AutoReport;
    const bool autoExport = schedule->AutoExport;
    auto* window = new TfmSchedule(std::move(schedule));
    window->AutoReport = autoReport;
    window->AutoExport = autoExport;
    window->AppendToFile = target.append;
    window->ExportFile = target.file;
    window->show();
    window->StartPolling();
    return window;
}

// ---- TfrmOvedueSched ----

struct TfrmOvedueSched::Ui
{
    QLabel* timeLeft = nullptr;
    QLabel* name = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QTimer* timer = nullptr;
};

TfrmOvedueSched::TfrmOvedueSched(std::unique_ptr<tSchedule> schedule, QWidget* parent)
    : QWidget(parent, Qt::Window), m(std::make_unique<Ui>()), m_schedule(std::move(schedule))
{
    setObjectName(QStringLiteral("frmOvedueSched"));
    setWindowTitle(QStringLiteral("Schedule Overdue"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* timeRow = new QHBoxLayout;
    auto* time = new QLabel(QStringLiteral("Time Remaining:"), this);
    time->setObjectName(QStringLiteral("lblTime"));
    m->timeLeft = new QLabel(QString::number(m_timeLeft), this);
    m->timeLeft->setObjectName(QStringLiteral("lblTimeLeft"));
    timeRow->addWidget(time);
    timeRow->addWidget(m->timeLeft, 1);
    layout->addLayout(timeRow);
    auto* caption1 = new QLabel(
        QStringLiteral("This schedule (or part of this schedule) was not run at it's scheduled time."), this);
    caption1->setObjectName(QStringLiteral("lblCaption1"));
    caption1->setWordWrap(true);
    layout->addWidget(caption1);
    m->name = new QLabel(m_schedule != nullptr ? m_schedule->ScheduleId : QString(), this);
    m->name->setObjectName(QStringLiteral("lblName"));
    QFont bold = m->name->font();
    bold.setBold(true);
    m->name->setFont(bold);
    layout->addWidget(m->name);
    auto* caption2 = new QLabel(
        QStringLiteral("This schedule will automatically run unless 'Do Not Run' is pressed."), this);
    caption2->setObjectName(QStringLiteral("lblCaption2"));
    caption2->setWordWrap(true);
    layout->addWidget(caption2);
    auto* buttons = new QHBoxLayout;
    m->yes = new QPushButton(QStringLiteral("Run"), this);
    m->yes->setObjectName(QStringLiteral("btnYes"));
    m->no = new QPushButton(QStringLiteral("Do Not Run"), this);
    m->no->setObjectName(QStringLiteral("btnNo"));
    buttons->addStretch(1);
    buttons->addWidget(m->yes);
    buttons->addWidget(m->no);
    layout->addLayout(buttons);
    connect(m->yes, &QPushButton::clicked, this, &TfrmOvedueSched::btnYesClick);
    connect(m->no, &QPushButton::clicked, this, &TfrmOvedueSched::btnNoClick);

    m->timer = new QTimer(this);
    m->timer->setObjectName(QStringLiteral("TheTimer"));
    m->timer->setInterval(1000);
    connect(m->timer, &QTimer::timeout, this, &TfrmOvedueSched::TheTimerTimer);
    serial::timerPolicy().startUnscaled(*m->timer, 1000);
}

TfrmOvedueSched::~TfrmOvedueSched() = default;

QLabel* TfrmOvedueSched::lblTimeLeft() const
{
    return m->timeLeft;
}

QLabel* TfrmOvedueSched::lblName() const
{
    return m->name;
}

QPushButton* TfrmOvedueSched::btnYes() const
{
    return m->yes;
}

QPushButton* TfrmOvedueSched::btnNo() const
{
    return m->no;
}

QTimer* TfrmOvedueSched::TheTimer() const
{
    return m->timer;
}

void TfrmOvedueSched::TheTimerTimer()
{
    if (m_timeLeft <= 0)
        return;
    --m_timeLeft;
    m->timeLeft->setText(QString::number(m_timeLeft));
    // At 0 the form acts as if "Run" had been pressed. From a count of 3 the third tick does it.
    if (m_timeLeft == 0) {
        m->timer->stop();
        btnYesClick();
    }
}

void TfrmOvedueSched::btnYesClick()
{
    m->timer->stop();
    // The move leaves m_schedule null, so a second press cannot start another run. Calendar is set
    // to 1, which reaches the events' Execute as true.
    if (m_schedule != nullptr)
        tSchedule::RunAsPlanned(std::move(m_schedule), 1);
    close();
}

void TfrmOvedueSched::btnNoClick()
{
    m->timer->stop();
    if (m_schedule != nullptr) {
        // Offered once: a missed moment the user chose not to run is not offered again.
        const QDateTime now = base::clock().now();
        for (qint32 i = 1; i <= m_schedule->EventCount(); ++i) {
            const tSchEvent& event = *m_schedule->Event(i);
            // Only moments already missed are marked as run. At 12:00, with events due at 8:00 and
            // 18:00 the same day, the one at 8:00 is marked and the other is left unmarked.
            if (event.RunKey.isEmpty() || event.Due.moment() >= now)
                continue;
            // Caught per event, so one that cannot be stored does not keep the rest from being
            // marked.
            try {
                schedruns::SetRan(event.RunKey, event.Due);
            } catch (const std::exception& e) {
                ShowScheduleNotice(settings::ErrorText(e));
            }
        }
    }
    m_schedule.reset();
    close();
}
