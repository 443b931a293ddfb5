/*
 * Shows a table of communication events in one of two roles, chosen by the window's name: finished
 * events from the history store, or the events queued on one port. Rows come from the global
 * history object, and a hidden colour column in each row drives the cell painting. The button
 * handlers turn the grid selection into sorted row numbers and read the ids back from the grid;
 * retrying or cancelling a waiting event first fetches it afresh. In the port role m_events runs
 * parallel to the grid rows, so both are rebuilt together after a cancel. A second dialog shows
 * one event's fields read-only, and a factory hook supplies the windows by name.
 */
#include "comm/queue/history_window.h"

#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/modal_runner.h"
#include "comm/queue/queue_support.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "platform/base/clock.h"
#include "platform/base/locale_profile.h"
#include "platform/base/paths.h"
#include "platform/base/win_color.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// cancelEvents finds a running session's window by this prefix plus the machine id. The whole
// title has to match, so a change to the wording here must be made in that window's title too.
const QString kCommunicatingWith = QStringLiteral("Communicating with: ");

// White doubles as the row colour for results without a colour of their own and as the delegate's
// fallback. The delegate compares against this exact value to choose black text.
constexpr qint32 kWhite = qint32(base::WinColor::clWhite);

QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

QColor colorOfValue(qint32 value)
{
    return base::WinColor::fromInt32(value).toQColor();
}

// Paints the grid as the window always has: the marker column black on the selected row and in
// the button face elsewhere; every other cell in its row's colour, its text 2 units in, black on
// white and white on any other colour.
class HistoryCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Takes the row's colour from the hidden colour column rather than from the event, so painting
    // needs no access to the history. Selection shows in the marker column alone; the other cells
    // look the same whether selected or not.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QAbstractItemModel* model = index.model();
        // The painter is shared with the cells painted after this one, so pen and font changes are
        // undone on both ways out of the method.
        painter->save();
        if (index.column() == TfmHistoryMaint::ColMarker) {
            const bool selected = (option.state & QStyle::State_Selected) != 0;
            painter->fillRect(option.rect,
                              selected ? QColor(Qt::black) : option.palette.color(QPalette::Button));
            painter->restore();
            return;
        }
        bool ok = false;
        // The colour was written by addRow as decimal text. A missing or non-numeric cell leaves
        // ok false and the row is painted white.
        const qint32 value =
            model->index(index.row(), TfmHistoryMaint::ColColor).data().toString().toInt(&ok);
        const qint32 colorValue = ok ? value : kWhite;
        painter->fillRect(option.rect, colorOfValue(colorValue));
        // A Successful row has the white value and gets black text; an Active row has the maroon
        // value and gets white text.
        painter->setPen(colorValue == kWhite ? Qt::black : Qt::white);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
        painter->restore();
    }
};

QPushButton* addButton(QWidget* panel, QHBoxLayout* layout, const QString& caption)
{
    auto* button = new QPushButton(caption, panel);
    // The object name is the caption without spaces: "Cancel Event" becomes "btnCancelEvent".
    // Changing a caption therefore also changes the name by which the button can be looked up.
    button->setObjectName(QStringLiteral("btn") + QString(caption).remove(u' '));
    layout->addWidget(button);
    return button;
}

} // namespace

// Gives the colour as a plain number so that it can travel through the grid as text. Successful
// has no case of its own and gets white by default, as do Logon, Polling and the busy codes.
qint32 HistoryRowColorValue(THistoryStatus success)
{
    using base::WinColor;
    switch (success) {
    case THistoryStatus::Active:
        return qint32(WinColor::clMaroon);
    case THistoryStatus::Pending:
        return qint32(WinColor::clNavy);
    case THistoryStatus::Retry:
        return qint32(WinColor::clTeal);
    case THistoryStatus::UserCancel:
        return qint32(WinColor::clOlive);
    case THistoryStatus::Failed:
        return qint32(WinColor::clGray);
    case THistoryStatus::SuccessWithRetry:
        return qint32(WinColor::clPurple);
    default:
        return kWhite;
    }
}

QString HistoryEventType(const tHistoryEvent& event)
{
    // The type is decided by the action's class. dynamic_cast on a null pointer yields null, so an
    // event without an action passes both tests and takes the last text, as does any action that
    // is neither a report nor a program send.
    const tActn* actn = event.Actn();
    if (dynamic_cast<const tActnRpt*>(actn) != nullptr)
        return QStringLiteral("Report");
    if (dynamic_cast<const tActnPrgSnd*>(actn) != nullptr)
        return QStringLiteral("Program Send");
    return QStringLiteral("Program Receive");
}

QString HistoryEventName(const tHistoryEvent& event)
{
    // A report or program action may have no object behind it; the name is then empty, and it is
    // also empty for any other action.
    const tActn* actn = event.Actn();
    if (const auto* rpt = dynamic_cast<const tActnRpt*>(actn))
        return rpt->Rpt() != nullptr ? rpt->Rpt()->RptName() : QString();
    if (const auto* prg = dynamic_cast<const tActnWithPrg*>(actn))
        return prg->Prg() != nullptr ? prg->Prg()->PrgName() : QString();
    return {};
}

// ---- TfmHistoryMaint ----

TfmHistoryMaint::TfmHistoryMaint(const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Window), m_name(name)
{
    // The window deletes itself once closed, so it must be created with new, and no pointer to it
    // may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fmHistoryMaint"));
    setWindowTitle(name);
    // Escape closes it, as it closes a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);

    // The legend.
    auto* legend = new QHBoxLayout;
    // The swatches take their colours from the same function as the rows, so a colour changed
    // there changes the legend too. "Successful" shows the default white.
    const std::pair<const char*, THistoryStatus> legendRows[] = {
        {"Active", THistoryStatus::Active},
        {"Pending", THistoryStatus::Pending},
        {"To Be Retried", THistoryStatus::Retry},
        {"User Cancelled", THistoryStatus::UserCancel},
        {"Failed", THistoryStatus::Failed},
        {"Successful", THistoryStatus::Successful},
        {"Retry Success", THistoryStatus::SuccessWithRetry},
    };
    for (const auto& [caption, status] : legendRows) {
        legend->addWidget(new QLabel(text(caption), this));
        auto* swatch = new QLineEdit(this);
        swatch->setEnabled(false);
        swatch->setFixedWidth(24);
        swatch->setAutoFillBackground(true);
        // The swatch is a disabled line edit, and the style sheet sets its background directly so
        // that the disabled look does not replace the status colour.
        swatch->setStyleSheet(
            QStringLiteral("background-color: %1;").arg(colorOfValue(HistoryRowColorValue(status)).name()));
        legend->addWidget(swatch);
    }
    legend->addStretch();
    layout->addLayout(legend);

    // ColReason is the last column, hence the plus one. The header labels below and the value
    // arrays in addRow and addUnreadableRow follow the same column order and have to change
    // together.
    m_grid = new QTableWidget(0, ColReason + 1, this);
    m_grid->setObjectName(QStringLiteral("grdHistory"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->verticalHeader()->hide();
    // A view does not take ownership of its delegate; the grid as parent is what frees it.
    m_grid->setItemDelegate(new HistoryCellDelegate(m_grid));
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Id"), QStringLiteral("Machine Id"),
                                       QStringLiteral("Type"), QStringLiteral("Event Name"),
                                       QStringLiteral("Successful"), QStringLiteral("Date"),
                                       QStringLiteral("Time"), QStringLiteral("COLOR"),
                                       QStringLiteral("Reason")});
    m_grid->setColumnWidth(ColMarker, 11);
    m_grid->setColumnWidth(ColTime, 65);
    m_grid->setColumnHidden(ColColor, true); // the row's colour, never shown
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { PropertiesClick(); });
    // Ten events in view at least.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             kRowsInView * m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth());
    layout->addWidget(m_grid, 1);

    // Row buttons, then the one panel of commands this window has.
    auto* moves = new QHBoxLayout;
    m_first = new QPushButton(QStringLiteral("|<"), this);
    m_prev = new QPushButton(QStringLiteral("<"), this);
    m_next = new QPushButton(QStringLiteral(">"), this);
    m_last = new QPushButton(QStringLiteral(">|"), this);
    m_first->setObjectName(QStringLiteral("btnFirst"));
    m_prev->setObjectName(QStringLiteral("btnPrev"));
    m_next->setObjectName(QStringLiteral("btnNext"));
    m_last->setObjectName(QStringLiteral("btnLast"));
    for (QPushButton* b : {m_first, m_prev, m_next, m_last})
        moves->addWidget(b);
    moves->addStretch();
    layout->addLayout(moves);
    connect(m_first, &QPushButton::clicked, this, &TfmHistoryMaint::FirstClick);
    connect(m_prev, &QPushButton::clicked, this, &TfmHistoryMaint::PrevClick);
    connect(m_next, &QPushButton::clicked, this, &TfmHistoryMaint::NextClick);
    connect(m_last, &QPushButton::clicked, this, &TfmHistoryMaint::LastClick);

    // Both panels are built in either role, and only one is shown further down. Some captions
    // occur in both, so a button has to be looked up through its panel.
    m_pnlHistory = new QWidget(this);
    m_pnlHistory->setObjectName(QStringLiteral("pnlHistory"));
    {
        auto* row = new QHBoxLayout(m_pnlHistory);
        connect(addButton(m_pnlHistory, row, QStringLiteral("Retry")), &QPushButton::clicked, this,
                &TfmHistoryMaint::RetryClick);
        connect(addButton(m_pnlHistory, row, QStringLiteral("Delete")), &QPushButton::clicked, this,
                &TfmHistoryMaint::DeleteClick);
        connect(addButton(m_pnlHistory, row, QStringLiteral("Properties")), &QPushButton::clicked, this,
                &TfmHistoryMaint::PropertiesClick);
        connect(addButton(m_pnlHistory, row, QStringLiteral("Import Kept")), &QPushButton::clicked, this,
                &TfmHistoryMaint::ImportKeptClick);
        connect(addButton(m_pnlHistory, row, QStringLiteral("Close")), &QPushButton::clicked, this,
                &QWidget::close);
    }
    m_pnlComPort = new QWidget(this);
    m_pnlComPort->setObjectName(QStringLiteral("pnlComPort"));
    {
        auto* row = new QHBoxLayout(m_pnlComPort);
        connect(addButton(m_pnlComPort, row, QStringLiteral("Cancel Event")), &QPushButton::clicked, this,
                &TfmHistoryMaint::CancelEventClick);
        connect(addButton(m_pnlComPort, row, QStringLiteral("Cancel All")), &QPushButton::clicked, this,
                &TfmHistoryMaint::CancelAllClick);
        connect(addButton(m_pnlComPort, row, QStringLiteral("Close")), &QPushButton::clicked, this,
                &QWidget::close);
        connect(addButton(m_pnlComPort, row, QStringLiteral("Properties")), &QPushButton::clicked, this,
                &TfmHistoryMaint::PropertiesClick);
        connect(addButton(m_pnlComPort, row, QStringLiteral("Retry")), &QPushButton::clicked, this,
                &TfmHistoryMaint::RetryClick);
        connect(addButton(m_pnlComPort, row, QStringLiteral("Delete")), &QPushButton::clicked, this,
                &TfmHistoryMaint::DeleteClick);
    }
    layout->addWidget(m_pnlHistory);
    layout->addWidget(m_pnlComPort);

    // The hidden panel is disabled as well, so that its buttons do not respond while out of sight.
    const bool history = isHistoryWindow();
    m_pnlHistory->setVisible(history);
    m_pnlHistory->setEnabled(history);
    m_pnlComPort->setVisible(!history);
    m_pnlComPort->setEnabled(!history);

    // 793 by 260 is the preferred size, enlarged in either direction where the layout needs more.
    // place uses the same 793 to centre the window.
    resize(QSize(793, 260).expandedTo(minimumSizeHint()));
    if (history) {
        fillHistory();
        sizeColumns();
    } else {
        // No sizeColumns call is needed here: fillPortEvents ends with one, because it also runs
        // again after each cancel.
        fillPortEvents();
    }
    place();
}

TfmHistoryMaint::~TfmHistoryMaint() = default;

bool TfmHistoryMaint::isHistoryWindow() const
{
    // The name alone decides the role; any name other than kHistoryName is taken as a port name.
    return m_name == text(kHistoryName);
}

QPushButton* TfmHistoryMaint::button(const QString& caption) const
{
    // Searches just the panel in use, since "Retry", "Delete", "Properties" and "Close" exist on
    // both. A caption the panel lacks gives null.
    QWidget* panel = isHistoryWindow() ? m_pnlHistory : m_pnlComPort;
    for (QPushButton* b : panel->findChildren<QPushButton*>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

void TfmHistoryMaint::place()
{
    // Below the middle of the screen, where the communicate windows leave room; port windows
    // stepped so that three of them do not cover one another.
    const QRect area = ui::availableArea();
    if (area.isEmpty())
        return;
    // In an area of 1920 by 1080, left is (1920 - 793) / 2 = 563 and top is 240. The history
    // window then sits at 532 from the top, and an unstepped port window at 581.
    int left = (area.width() - 793) / 2;
    int top = (area.height() - 600) / 2;
    if (isHistoryWindow()) {
        top += 292;
    } else {
        top += 341;
        const tHistory* history = GlobalHistory();
        const int index = history != nullptr ? history->PortIndex(m_name) : -1;
        // Port indexes 0, 1 and 2 shift the window by 0, 25 and 50 units left and up, and index 3
        // starts again at 0. Index 4 gives step 1, so 563, 581 becomes 538, 556.
        const int step = index < 0 ? 0 : index % 3; // a port the queue does not know sits first
        left -= 25 * step;
        top -= 25 * step;
    }
    // The offsets are relative to the available area, which need not start at 0, 0 on the desktop,
    // so its own origin is added.
    move(area.left() + left, area.top() + top);
    // The fixed offsets can run past a small area: with a height of 600, a port window starts at
    // 341 and, being at least 260 high, would end at 601 or lower.
    ui::keepInside(*this, area);
}

// Appends one row. fillPortEvents relies on rows being added at the end, so that row n shows
// m_events[n].
void TfmHistoryMaint::addRow(const tHistoryEvent& event)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    // The position in this array is the column number. The ninth value, the colour as decimal
    // text, lands in the hidden column the delegate reads.
    const QString values[] = {
        QString(),
        event.HisEvId,
        event.MachId,
        HistoryEventType(event),
        HistoryEventName(event),
        StatusText(event.Success),
        base::localeProfile().dateText(event.Created.date()),
        base::localeProfile().timeText(event.Created.time()),
        QString::number(HistoryRowColorValue(event.Success)),
        event.Reason,
    };
    for (int column = 0; column < int(std::size(values)); ++column)
        m_grid->setItem(row, column, new QTableWidgetItem(values[column]));
}

void TfmHistoryMaint::sizeColumns()
{
    // Every column as wide as its widest text, so a time or a name is never cut; the marker
    // stays narrow and the time no narrower than it always was.
    m_grid->resizeColumnsToContents();
    // Set after the automatic sizing, which would otherwise overwrite both widths.
    m_grid->setColumnWidth(ColMarker, 11);
    m_grid->setColumnWidth(ColTime, std::max(65, m_grid->columnWidth(ColTime)));
}

void TfmHistoryMaint::fillHistory()
{
    // The whole fill is guarded because it runs in the constructor: an exception leaves the rows
    // added so far and the window still opens.
    try {
        tHistory& history = EnsureGlobalHistory();
        const QStringList ids = history.HistoryIds();
        // The progress window is created only when there is something to read, so an empty history
        // opens without it.
        if (!ids.isEmpty()) {
            queue::detail::ProgressWindow progress(QStringLiteral("Getting History List"));
            for (qsizetype i = 0; i < ids.size(); ++i) {
                // An id can be listed although its event cannot be read. It still gets a row, so
                // that the user can see it and delete it.
                if (const auto event = history.FindHistoryEvent(ids[i]))
                    addRow(*event);
                else
                    addUnreadableRow(ids[i], QString::fromLatin1(tHistory::kHistoryTable));
                // Counts the entry just handled: three ids give 33, 66 and 100.
                progress.setPercent(int((i + 1) * 100 / ids.size()));
            }
        }
        // A queued event that cannot be read names no port: this is where it is seen and deleted.
        for (const QString& id : history.UnreadablePendingIds())
            addUnreadableRow(id, QString::fromLatin1(tHistory::kPendingTable));
    } catch (const std::exception&) {
        // The window shows what it could read; a damaged record was already reported.
    }
}

// Builds a placeholder row with the id, the table it came from in the "Event Name" column and a
// fixed text as its status. The other cells stay empty, and the colour is white.
void TfmHistoryMaint::addUnreadableRow(const QString& id, const QString& table)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    const QString values[] = {
        QString(), id, QString(), QString(), table, QString::fromLatin1(kUnreadableText), QString(), QString(),
        QString::number(kWhite), QString(),
    };
    for (int column = 0; column < int(std::size(values)); ++column)
        m_grid->setItem(row, column, new QTableWidgetItem(values[column]));
    // This tag is what makes a row count as unreadable for the button handlers, and it tells
    // DeleteClick which table to delete from. It is set after the loop because the Id item does
    // not exist before.
    m_grid->item(row, ColId)->setData(Qt::UserRole, table);
}

// Returns the table name for a placeholder row. Rows from addRow carry no such data, so they give
// an empty string, which callers take to mean a readable event.
QString TfmHistoryMaint::unreadableTable(int row) const
{
    const QTableWidgetItem* item = m_grid->item(row, ColId);
    return item != nullptr ? item->data(Qt::UserRole).toString() : QString();
}

// Rebuilds the grid and m_events together, because cancelEvents and PropertiesClick use a grid row
// directly as an index into m_events.
void TfmHistoryMaint::fillPortEvents()
{
    m_grid->setRowCount(0);
    m_events.clear();
    try {
        m_events = EnsureGlobalHistory().ListPortEvents(m_name);
    } catch (const std::exception&) {
        // On a failed read the list stays empty, and so does the grid, which keeps the two in
        // step.
        m_events.clear();
    }
    for (const auto& event : m_events)
        addRow(*event);
    sizeColumns();
}

QString TfmHistoryMaint::rowId(int row) const
{
    const QTableWidgetItem* item = m_grid->item(row, ColId);
    return item != nullptr ? item->text() : QString();
}

// Replaces the selection with the given rows and skips numbers outside the grid. With four rows,
// {2, 5} selects row 2 alone and makes it current.
void TfmHistoryMaint::selectRows(const std::vector<int>& rows)
{
    QItemSelectionModel* selection = m_grid->selectionModel();
    selection->clearSelection();
    for (int row : rows) {
        if (row < 0 || row >= m_grid->rowCount())
            continue;
        selection->select(m_grid->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Clearing the selection does not move the current cell, and PrevClick and NextClick step from
    // that cell, so it is set here. NoUpdate keeps the selection just made.
    if (!rows.empty() && rows.front() >= 0 && rows.front() < m_grid->rowCount())
        selection->setCurrentIndex(m_grid->model()->index(rows.front(), ColId),
                                   QItemSelectionModel::NoUpdate);
}

std::vector<int> TfmHistoryMaint::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model promises no order. Sorted rows make front() the topmost one for
    // PropertiesClick and ImportKeptClick, and let DeleteClick work from the bottom up.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfmHistoryMaint::selectOnly(int row)
{
    // An empty grid has to leave here: the clamp below would get an upper bound of -1 under a
    // lower bound of 0, which std::clamp does not allow.
    if (m_grid->rowCount() == 0)
        return;
    // Lets callers step past either end: in a grid of ten rows, NextClick on row 9 asks for 10 and
    // stays on 9.
    row = std::clamp(row, 0, m_grid->rowCount() - 1);
    selectRows({row});
    m_grid->scrollToItem(m_grid->item(row, ColId));
}

// Puts finished events back into the queue and then starts their ports. In a port window it
// changes nothing and just tells the user for each selected event to cancel it first.
void TfmHistoryMaint::RetryClick()
{
    tHistory& history = EnsureGlobalHistory();
    // Collects each port once, so that three events for one port lead to a single start after all
    // of them have been moved.
    QStringList ports;
    for (int row : selectedRows()) {
        const QString id = rowId(row);
        if (!unreadableTable(row).isEmpty())
            continue; // nothing to queue again
        if (!isHistoryWindow()) {
            // Every event a port window lists is still queued.
            ui::prompter().information(QStringLiteral("Event %1 must be canceled first").arg(id));
            continue;
        }
        std::unique_ptr<tHistoryEvent> event = history.FindHistoryEvent(id);
        if (event == nullptr)
            continue;
        // The event has been read again, so its present result counts, not the text in the grid:
        // one that is waiting or active must not be queued a second time.
        if (StaysPending(event->Success)) {
            ui::prompter().information(QStringLiteral("Event %1 must be canceled first").arg(id));
            continue;
        }
        // Queued again as a fresh event of the user's.
        event->InitRetryCount = -1;
        event->DefRetryCount = -1;
        event->LastRetry = QDateTime();
        event->Success = THistoryStatus::Pending;
        event->State = THistoryStatus::Pending;
        event->Created = base::clock().now();
        // A queued event carries its port's name as its mode, whereas cancelEvents sets the
        // history mode on an event it finishes.
        event->Mode = event->ComPort;
        event->Calendar = false;
        event->ScriptId = QStringLiteral("User Retry");
        event->Reason.clear();
        event->SchedId = QStringLiteral("User");
        // The fields have to be complete by now, since this call hands the event over to the
        // queue.
        history.MoveToPending(*event);
        if (!ports.contains(event->ComPort))
            ports << event->ComPort;
    }
    // Ports start after the loop, when every selected event that qualified is already in the
    // queue.
    for (const QString& port : ports)
        history.StartPort(port);
    if (isHistoryWindow())
        close(); // its rows no longer match "History"
}

// Deletes from the store and the grid in one pass, and does so only in the history window. A port
// window answers with one message per selected event.
void TfmHistoryMaint::DeleteClick()
{
    const std::vector<int> rows = selectedRows();
    if (m_grid->rowCount() == 0 || rows.empty())
        return;
    if (!isHistoryWindow()) {
        for (int row : rows)
            ui::prompter().information(QStringLiteral("Event %1 must be canceled first").arg(rowId(row)));
        return;
    }
    tHistory& history = EnsureGlobalHistory();
    queue::detail::ProgressWindow progress(QStringLiteral("Deleting Entries"));
    int done = 0;
    // Goes from the bottom up because removing a row shifts those below it: with rows 2 and 5
    // selected, removing 2 first would turn 5 into 4 and the next removal would hit the wrong
    // event.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // Only placeholders from the pending table take this path. Readable events and
        // placeholders from the history table are both deleted as history events. The id must be
        // read before removeRow drops the row.
        if (unreadableTable(*it) == QLatin1String(tHistory::kPendingTable))
            (void)history.DeleteUnreadablePendingEvent(rowId(*it));
        else
            (void)history.DeleteHistoryEvent(rowId(*it));
        m_grid->removeRow(*it);
        progress.setPercent(int(++done * 100 / rows.size()));
    }
}

// Shows the topmost selected row; a double click on a cell leads here too. Placeholder rows are
// ignored because there is no event to show.
void TfmHistoryMaint::PropertiesClick()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    const QString id = rowId(rows.front());
    if (id.isEmpty() || !unreadableTable(rows.front()).isEmpty())
        return;
    std::unique_ptr<tHistoryEvent> event;
    if (isHistoryWindow()) {
        event = EnsureGlobalHistory().FindHistoryEvent(id);
    } else if (rows.front() < int(m_events.size())) {
        // Port events are taken from the list by row number and copied, so in both roles this
        // method owns the event it shows.
        event = m_events[size_t(rows.front())]->Copy();
    }
    if (event == nullptr)
        return;
    // The form lives on the stack and is destroyed on return, before its parent. That requires a
    // modal run that does not return until the form is finished.
    TfmHistoryEventMaint form(*event, this);
    queue::runModal(form);
}

// Imports the report file that a failed event left behind. It handles one event, the topmost
// selected, and does nothing in a port window or on a placeholder row.
void TfmHistoryMaint::ImportKeptClick()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || !isHistoryWindow() || !unreadableTable(rows.front()).isEmpty())
        return;
    const QString id = rowId(rows.front());
    const std::unique_ptr<tHistoryEvent> event = EnsureGlobalHistory().FindHistoryEvent(id);
    if (event == nullptr)
        return;
    // The file name is derived from the event's reason text; an empty result means that no file
    // was kept. The next check also turns away program events, whose action is not a report.
    const QString kept = KeptFileOfReason(event->Reason);
    const tActnRpt* actn = objectCast<tActnRpt>(event->Actn());
    if (kept.isEmpty() || actn == nullptr || actn->Rpt() == nullptr) {
        ui::prompter().information(QStringLiteral("Event %1 has no report kept in \"Failed\"").arg(id));
        return;
    }
    // The event's own report, on its machine: the kept note says how it was read.
    const ReportImportResult result =
        ImportFailedReport(*actn->Rpt(), QDir(base::paths().failed()).filePath(kept));
    if (result)
        ui::prompter().information(
            QStringLiteral("%1 is imported from \"Failed\" as poll %2").arg(kept).arg(result.pollId));
    else
        ui::prompter().error(QStringLiteral("%1 was not imported: %2").arg(kept, result.error));
}

// Cancels events by their index in m_events. Waiting events are finished here in the store, while
// an active one is stopped through its session's window; the list is read again afterwards in
// either case.
void TfmHistoryMaint::cancelEvents(const std::vector<int>& rows)
{
    tHistory& history = EnsureGlobalHistory();
    for (int row : rows) {
        if (row < 0 || row >= int(m_events.size()))
            continue;
        tHistoryEvent& event = *m_events[size_t(row)];
        if (event.Success == THistoryStatus::Pending || event.Success == THistoryStatus::Retry) {
            // The list's copy may be stale: act only on the event as the queue has it now.
            std::unique_ptr<tHistoryEvent> current = history.FindPendingEvent(event.HisEvId);
            if (current == nullptr ||
                !(current->Success == THistoryStatus::Pending || current->Success == THistoryStatus::Retry))
                continue;
            // The completion call below is made on the fresh event, so it first needs the callback
            // held by the listed one.
            current->Callback = event.Callback;
            // UserCancel is not among the results that stay pending, so together with the history
            // mode the event now counts as finished.
            current->Success = THistoryStatus::UserCancel;
            current->Mode = text(tHistory::kHistoryMode);
            history.UpdateEvent(*current);
            // A cancel is reported as Failed. The update is stored first, so the callback runs
            // when the cancellation is already recorded.
            current->CallBack(EventResult::Failed);
        } else if (event.Success == THistoryStatus::Active) {
            // The session owns the event: its window's Cancel stops the running action.
            const QString caption = kCommunicatingWith + event.MachId;
            // The session is reached through its window title and the button name "btnCancel". If
            // no such window is open, the active event is left as it is.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->windowTitle() != caption)
                    continue;
                if (auto* cancel = window->findChild<QAbstractButton*>(QStringLiteral("btnCancel")))
                    cancel->click();
            }
        }
    }
    // Refilled after the loop and not inside it, because the row numbers and the event reference
    // point into the list this call clears.
    fillPortEvents();
}

void TfmHistoryMaint::CancelEventClick()
{
    cancelEvents(selectedRows());
}

void TfmHistoryMaint::CancelAllClick()
{
    // Covers the whole list whatever is selected: three events give rows 0, 1 and 2. An empty list
    // just leads to a refill.
    std::vector<int> rows(m_events.size());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    cancelEvents(rows);
}

void TfmHistoryMaint::FirstClick()
{
    selectOnly(0);
}

void TfmHistoryMaint::PrevClick()
{
    const QModelIndex current = m_grid->currentIndex();
    // From the first row this asks for -1, which selectOnly turns back into 0. Without a current
    // cell it starts at the first row.
    selectOnly(current.isValid() ? current.row() - 1 : 0);
}

void TfmHistoryMaint::NextClick()
{
    const QModelIndex current = m_grid->currentIndex();
    selectOnly(current.isValid() ? current.row() + 1 : 0);
}

void TfmHistoryMaint::LastClick()
{
    // With an empty grid this passes -1, and selectOnly returns before using it.
    selectOnly(m_grid->rowCount() - 1);
}

// The Close buttons, Escape and the window frame all end up here, as does RetryClick in the
// history window.
void TfmHistoryMaint::closeEvent(QCloseEvent* event)
{
    // Uses GlobalHistory with a null check rather than EnsureGlobalHistory, so that closing a
    // window does not bring a history object into being. The name tells it which window has gone.
    if (tHistory* history = GlobalHistory())
        history->HistoryWindowClosed(m_name);
    m_events.clear();
    QWidget::closeEvent(event);
}

// ---- TfmHistoryEventMaint ----

TfmHistoryEventMaint::TfmHistoryEventMaint(const tHistoryEvent& event, QWidget* parent) : QDialog(parent)
{
    // Turns the event into text once, here. The dialog keeps no reference to it, so the event may
    // change or go away afterwards without affecting what is shown.
    setObjectName(QStringLiteral("fmHistoryEventMaint"));
    const QString name = HistoryEventName(event);
    setWindowTitle(name);

    const std::pair<const char*, QString> rows[] = {
        {"Event Id", event.HisEvId},
        {"Machine Id", event.MachId},
        {"Type", HistoryEventType(event)},
        {"Event Name", name},
        {"Successful", StatusText(event.Success)},
        {"Date", base::localeProfile().dateText(event.Created.date())},
        {"Time", base::localeProfile().timeText(event.Created.time())},
        {"Mode", event.Mode},
        {"State", StatusText(event.State)},
        // Shown as counts of tries: a new event (-1) has used none.
        {"Initial Retry Count", QString::number(event.InitRetryCount + 1)},
        {"Deferred Retry Count", QString::number(event.DefRetryCount + 1)},
        {"Started By Calendar", event.Calendar ? QStringLiteral("True") : QStringLiteral("False")},
        {"Schedule Id", event.SchedId},
        {"Script Id", event.ScriptId},
        {"ComPort", event.ComPort},
    };
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const auto& [label, value] : rows) {
        auto* edit = new QLineEdit(value, this);
        edit->setReadOnly(true);
        form->addRow(text(label), edit);
        // Keeps each label with its edit so that fieldText can find a value by its caption.
        m_edits.emplace_back(text(label), edit);
    }
    layout->addLayout(form);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_close, 0, Qt::AlignRight);
}

TfmHistoryEventMaint::~TfmHistoryEventMaint() = default;

// The label has to match exactly, including case. An unknown label gives an empty string, just as
// a field without a value does.
QString TfmHistoryEventMaint::fieldText(const QString& label) const
{
    for (const auto& [name, edit] : m_edits) {
        if (name == label)
            return edit->text();
    }
    return {};
}

// ---- hooks ----

void installHistoryWindows()
{
    // The window is created without a parent. It is not leaked, because it deletes itself when
    // closed.
    setHistoryWindowFactory([](const QString& name) -> QWidget* { return new TfmHistoryMaint(name); });
}

void ShowHistoryWindow()
{
    // The factory is installed before the history object is asked to show the window. Installing
    // it again on later calls only replaces it with an equal one.
    installHistoryWindows();
    EnsureGlobalHistory().ShowHistory(QString::fromLatin1(TfmHistoryMaint::kHistoryName));
}
