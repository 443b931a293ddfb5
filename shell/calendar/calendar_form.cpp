/*
 * Runs the modal schedule calendar dialog and carries its result back to the calendar files.
 * EditCalendarFiles reads the lines and hands them to Execute, which gives them to a
 * CalendarEditor, runs the form and copies the edited lists back. Clicks, drags and menu commands
 * are turned into a day offset through m_layout, the editor makes the change, and the cells are
 * then coloured from what the editor answers. The offsets in m_selectedDay and m_menuDay count
 * from the editor's base date, so they mean something only for the window FillGrid last laid out.
 * Asking for a day's colour can add a colour scheme, which is why handlers that repaint finish by
 * refreshing the scheme browser.
 */
#include "shell/calendar/calendar_form.h"

#include "comm/queue/modal_runner.h"
#include "core/model/time_of_day.h"
#include "core/settings/settings_file.h"
#include "platform/ui/prompter.h"
#include "shell/calendar/auto_schedule_forms.h"
#include "shell/calendar/list_drag.h"
#include "shell/calendar/schedule_list_box.h"
#include "shell/schedule/schedule.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace calendar {

using base::WinColor;

namespace {

const QString kCalendarHelp = QStringLiteral("setup__calendar_index");
const QString kBrowserHelp = QStringLiteral("setup__cal_func_show_browser");
const QString kNoItemSelected = QStringLiteral("No item selected!");
const QString kShowBrowser = QStringLiteral("Show &browser");
const QString kHideBrowser = QStringLiteral("Hide &browser");

// Cell sizes in pixels. Seven columns of 34 make the grid 238 wide and 18 rows of 20 make it at
// most 360 high, the frame not counted.
constexpr int kColumnWidth = 34;
constexpr int kRowHeight = 20;
constexpr int kDayListWidth = 120;
constexpr int kDayListHeight = 100;
// A day list for a cell from this row on opens above the cell, so it stays on the grid.
constexpr int kFirstRowWithListAbove = 14;

// Indexed by grid column, so Sunday is column 0, the one FillGrid writes in red.
const std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Inside a QDialog push buttons are auto-default unless told otherwise, and Enter in another
    // field, such as the load time, would then press one of them.
    b->setAutoDefault(false);
    return b;
}

// A browser button known by its hint.
QPushButton* hintButton(const QString& text, const QString& hint, const QString& name, QWidget* parent)
{
    QPushButton* b = button(text, name, parent);
    b->setToolTip(hint);
    return b;
}

// Adds a menu entry whose connection is tied to `context`: once that object is destroyed the slot
// is no longer called, so a lambda may capture it.
QAction* action(QMenu* menu, const QString& text, QObject* context, std::function<void()> slot)
{
    QAction* a = menu->addAction(text);
    QObject::connect(a, &QAction::triggered, context, std::move(slot));
    return a;
}

// Shows through the palette's Window role, so the frame must have autoFillBackground on, as the
// constructor sets for m_swatch; otherwise the colour would not be painted.
void setSwatch(QFrame* swatch, const QColor& color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    swatch->setPalette(palette);
}

// True for Ok alone; any other answer counts as a refusal, so callers can return at once on false.
bool confirmOk(const QString& text)
{
    return ui::prompter().message(ui::MessageKind::Confirmation, text, ui::Button::Ok | ui::Button::Cancel,
                                  ui::Button::Ok) == ui::Button::Ok;
}

} // namespace

// Builds the widgets once; later calls only refill them. Both auto schedule dialogs receive the
// editor's own list of set lines by reference, not a copy, so the editor has to outlive them and
// the window has to be loaded again after they have run.
TfrmCalendar::TfrmCalendar(QWidget* parent, RandomSource random)
    : QDialog(parent), m_editor(std::move(random)), m_schedules(new TScheduleListBox(this)),
      m_grid(new QTableWidget(CalendarEditor::kRows, CalendarEditor::kColumns, this)),
      m_dayList(new TScheduleListBox(this)),
      m_prev(button(QStringLiteral("<< &Prev"), QStringLiteral("btnPrev"), this)),
      m_next(button(QStringLiteral("&Next >>"), QStringLiteral("btnNext"), this)),
      m_clear(button(QStringLiteral("&Clear"), QStringLiteral("btnClear"), this)),
      m_exit(button(QStringLiteral("E&xit"), QStringLiteral("btnExit"), this)),
      m_help(button(QStringLiteral("&Help"), QStringLiteral("btnHelp"), this)),
      m_loadTime(new QTimeEdit(this)),
      m_showBrowser(button(kShowBrowser, QStringLiteral("btnShowColorBrowser"), this)),
      m_autoSets(button(QStringLiteral("&Auto scheduled sets"), QStringLiteral("btnAutoScheduleSets"), this)),
      m_browserPanel(new QFrame(this)), m_schemeText(new QLabel(m_browserPanel)),
      m_schemeList(new TScheduleListBox(m_browserPanel)), m_swatch(new QFrame(m_browserPanel)),
      m_prevSet(hintButton(QStringLiteral("<"), QStringLiteral("Previous set"), QStringLiteral("btnPrevSet"),
                           m_browserPanel)),
      m_nextSet(hintButton(QStringLiteral(">"), QStringLiteral("Next set"), QStringLiteral("btnNextSet"),
                           m_browserPanel)),
      m_deleteSet(hintButton(QStringLiteral("Delete"), QStringLiteral("Delete set"),
                             QStringLiteral("btnDeleteSet"), m_browserPanel)),
      m_changeColor(hintButton(QStringLiteral("Color..."), QStringLiteral("Change color"),
                               QStringLiteral("btnChangeColor"), m_browserPanel)),
      m_browserHelp(button(QStringLiteral("&Help"), QStringLiteral("btnBrowserHelp"), m_browserPanel)),
      m_gridMenu(new QMenu(this)), m_dayMenu(new QMenu(this)),
      m_options(new TfrmAutoSchedule(m_editor.AutoSets(), this)),
      m_browser(new TAutoBrowser(m_editor.AutoSets(), *m_options, this))
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Schedule Calendar"));
    m_schedules->setObjectName(QStringLiteral("lstSchedules"));
    m_grid->setObjectName(QStringLiteral("grdCalendarDays"));
    m_dayList->setObjectName(QStringLiteral("lstSchedulesOnDay"));
    m_loadTime->setObjectName(QStringLiteral("edtLoadTime"));
    m_loadTime->setDisplayFormat(QStringLiteral("h:mm AP"));
    m_browserPanel->setObjectName(QStringLiteral("pnlColorBrowser"));
    m_browserPanel->setFrameShape(QFrame::StyledPanel);
    m_schemeText->setObjectName(QStringLiteral("pnlColorScheme"));
    m_schemeText->setAlignment(Qt::AlignCenter);
    m_schemeList->setObjectName(QStringLiteral("lstColorsSchedules"));
    m_schemeList->setSortingEnabled(true);
    m_swatch->setObjectName(QStringLiteral("shpColor"));
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAutoFillBackground(true);
    m_swatch->setFixedHeight(24);
    m_gridMenu->setObjectName(QStringLiteral("mnuGridPopup"));
    m_dayMenu->setObjectName(QStringLiteral("mnuDaySchedPopup"));
    m_options->setObjectName(QStringLiteral("frmAutoSchedule"));
    m_browser->setObjectName(QStringLiteral("AutoBrowser"));

    // The grid: fixed cells, no headers, no scrolling; the weekday names in the first row.
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without keyboard focus the arrow keys cannot move the grid's current cell, so a day is
    // selected with the mouse, through eventFilter.
    m_grid->setFocusPolicy(Qt::NoFocus);
    QPalette gridPalette = m_grid->palette();
    gridPalette.setColor(QPalette::Highlight, WinColor(CalendarEditor::kGridSelectionColor).toQColor());
    gridPalette.setColor(QPalette::HighlightedText, Qt::black);
    m_grid->setPalette(gridPalette);
    for (int column = 0; column < CalendarEditor::kColumns; ++column)
        m_grid->setColumnWidth(column, kColumnWidth);
    for (int row = 0; row < CalendarEditor::kRows; ++row) {
        m_grid->setRowHeight(row, kRowHeight);
        for (int column = 0; column < CalendarEditor::kColumns; ++column) {
            // Each cell gets its item here and the table owns it. CellColor, FillGrid and the
            // painting methods use item(row, column) without a null test and rely on this loop
            // having covered the whole grid.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_grid->setItem(row, column, item);
        }
    }
    // The frame takes room on both sides, so twice its width is added to the cells; without it the
    // last column or row would be cut off.
    const int gridFrame = 2 * m_grid->frameWidth();
    m_grid->setFixedWidth(CalendarEditor::kColumns * kColumnWidth + gridFrame);
    for (std::size_t bar = 0; bar < m_monthBars.size(); ++bar) {
        // The bars are children of the viewport, so the positions FillGrid gets from
        // rowViewportPosition can be used as they are. They lie over the cells and are not part of
        // any layout.
        auto* label = new QLabel(m_grid->viewport());
        label->setObjectName(QStringLiteral("pnlMonthName%1").arg(bar + 1));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        // Over the grid's viewport a child would take the cells' background role.
        label->setBackgroundRole(QPalette::Window);
        label->setForegroundRole(QPalette::WindowText);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, WinColor(WinColor::clNavy).toQColor());
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        label->hide();
        m_monthBars[bar] = label;
    }
    m_schedules->setFixedWidth(140);
    m_dayList->setFixedSize(kDayListWidth, kDayListHeight);
    // The day list belongs to no layout. It floats over the form and placeDayList moves it next to
    // the selected cell.
    m_dayList->hide();

    // Left: the schedules; middle: the grid and the commands; right: the colour scheme browser.
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Schedule List"), this));
    left->addWidget(m_schedules);
    left->addStretch();

    auto* pages = new QHBoxLayout;
    pages->addWidget(m_prev);
    pages->addWidget(m_next);
    pages->addWidget(m_clear);
    auto* loadTime = new QHBoxLayout;
    loadTime->addWidget(new QLabel(QStringLiteral("Time For Calendar To Load Schedules:"), this));
    loadTime->addWidget(m_loadTime);
    auto* tools = new QHBoxLayout;
    tools->addWidget(m_showBrowser);
    tools->addWidget(m_autoSets);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(m_exit);
    closing->addWidget(m_help);
    // The grid is as tall as the rows the window uses, but its place is as tall as the most rows a
    // window can use: the form keeps its size on "Next >>" and "<< Prev".
    auto* gridArea = new QWidget(this);
    // 18 rows of 20 give 360 pixels plus the frame.
    gridArea->setFixedHeight(CalendarEditor::kRows * kRowHeight + gridFrame);
    auto* gridAreaLayout = new QVBoxLayout(gridArea);
    gridAreaLayout->setContentsMargins(0, 0, 0, 0);
    gridAreaLayout->addWidget(m_grid);
    gridAreaLayout->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(gridArea);
    middle->addStretch();
    middle->addLayout(pages);
    middle->addLayout(loadTime);
    middle->addLayout(tools);
    middle->addLayout(closing);

    auto* browserLayout = new QVBoxLayout(m_browserPanel);
    browserLayout->addWidget(new QLabel(QStringLiteral("Color scheme browser"), m_browserPanel));
    browserLayout->addWidget(m_schemeText);
    browserLayout->addWidget(m_schemeList);
    browserLayout->addWidget(m_swatch);
    auto* browserButtons = new QHBoxLayout;
    for (QPushButton* b : {m_prevSet, m_nextSet, m_deleteSet, m_changeColor})
        browserButtons->addWidget(b);
    browserLayout->addLayout(browserButtons);
    browserLayout->addWidget(m_browserHelp);
    m_browserPanel->setFixedWidth(220);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addWidget(m_browserPanel, 0, Qt::AlignTop);
    // Not resizable: the form takes the size of what it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // PrepareGridMenu addresses these by position: 0 Cut, 1 Copy, 2 Paste, 3 Set color scheme. A
    // new entry in between shifts the numbers there as well.
    m_gridActions = {
        action(m_gridMenu, QStringLiteral("Cut"), this, [this] { mnuGridCutClick(); }),
        action(m_gridMenu, QStringLiteral("Copy"), this, [this] { mnuGridCopyClick(); }),
        action(m_gridMenu, QStringLiteral("Paste"), this, [this] { mnuGridPasteClick(); }),
        action(m_gridMenu, QStringLiteral("Set color scheme"), this, [this] { mnuGridSetColorClick(); })};
    // Positions used by PrepareDayMenu: 0 Cut, 1 Copy, 2 Paste, 3 Delete, 4 Auto schedule this
    // set.
    m_dayActions = {action(m_dayMenu, QStringLiteral("Cut"), this, [this] { mnuDayCutClick(); }),
                    action(m_dayMenu, QStringLiteral("Copy"), this, [this] { mnuDayCopyClick(); }),
                    action(m_dayMenu, QStringLiteral("Paste"), this, [this] { mnuDayPasteClick(); }),
                    action(m_dayMenu, QStringLiteral("Delete"), this, [this] { mnuDayDeleteClick(); }),
                    action(m_dayMenu, QStringLiteral("Auto schedule this set"), this,
                           [this] { mnuDayAutoScheduleClick(); })};
    m_dayList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_dayList, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The entries are enabled just before the menu opens, because the list may have changed
        // since it was last shown.
        PrepareDayMenu();
        m_dayMenu->popup(m_dayList->viewport()->mapToGlobal(pos));
    });

    // The plain mouse gestures in place of the toolkit's dragging.
    m_grid->viewport()->installEventFilter(this);
    new ListDrag(
        m_schedules,
        [this](const QString& id, const QPoint& at) {
            // cellAt answers the column in x and the row in y, while the drop methods take the row
            // first, hence the swapped order. A drop off the grid arrives as -1, -1 and is ignored
            // by CellDay's range check.
            const QPoint cell = cellAt(at);
            DropSchedule(cell.y(), cell.x(), id);
        },
        [this] { HideDayList(); });
    new ListDrag(
        m_dayList,
        [this](const QString& id, const QPoint& at) {
            const QPoint cell = cellAt(at);
            DropDaySchedule(cell.y(), cell.x(), id);
        },
        {}, [this] { HideDayList(); });

    connect(m_prev, &QPushButton::clicked, this, &TfrmCalendar::btnPrevClick);
    connect(m_next, &QPushButton::clicked, this, &TfrmCalendar::btnNextClick);
    connect(m_clear, &QPushButton::clicked, this, &TfrmCalendar::btnClearClick);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_help, &QPushButton::clicked, this, [] { queue::showHelpTopic(kCalendarHelp); });
    connect(m_showBrowser, &QPushButton::clicked, this, &TfrmCalendar::btnShowColorBrowserClick);
    connect(m_autoSets, &QPushButton::clicked, this, &TfrmCalendar::btnAutoScheduleSetsClick);
    connect(m_prevSet, &QPushButton::clicked, this, &TfrmCalendar::btnPrevSetClick);
    connect(m_nextSet, &QPushButton::clicked, this, &TfrmCalendar::btnNextSetClick);
    connect(m_deleteSet, &QPushButton::clicked, this, &TfrmCalendar::btnDeleteSetClick);
    connect(m_changeColor, &QPushButton::clicked, this, &TfrmCalendar::btnChangeColorClick);
    connect(m_browserHelp, &QPushButton::clicked, this, [] { queue::showHelpTopic(kBrowserHelp); });

    // The setting is in milliseconds after midnight: 5400000 shows as 1:30 AM.
    m_loadTime->setTime(QTime(0, 0).addMSecs(CalendarRoutines::ReadCalendarSettings().StartTimeMs));
    // The editor has no lists yet, so its day sets are empty and the days come out white. This
    // call gives the grid its layout and height before the form is first shown.
    FillGrid(CalendarEditor::today());
}

TfrmCalendar::~TfrmCalendar() = default;

// The four lists are both input and result. Open comes first and may throw; the exception then
// leaves before any of them is assigned, so the caller's lists stay as they were. How the form was
// closed is not looked at: the edits are handed back in either case.
void TfrmCalendar::Execute(QStringList& autoSets, QStringList& colorSchemes, QStringList& scheduleIds,
                           QStringList& calendar)
{
    m_editor.Open(scheduleIds, calendar, colorSchemes, autoSets);
    m_schedules->clear();
    m_schedules->addItems(scheduleIds);
    FormActivate();
    queue::runModal(*this);

    // Finish must run before the lists are read back, since it still changes the calendar lines.
    m_editor.Finish();
    QStringList ids;
    for (int i = 0; i < m_schedules->count(); ++i)
        ids.append(m_schedules->item(i)->text());
    scheduleIds = ids;
    autoSets = m_editor.AutoSets();
    colorSchemes = m_editor.ColorSchemes();
    calendar = m_editor.CalendarLines();
    try {
        settings::OpenSettingsFile(QString::fromLatin1(CalendarRoutines::kSettingsSection))
            ->writeFloat(QStringLiteral("Start Time"), dateTimeToDays(m_loadTime->time()));
    } catch (const settings::SettingsFileError& error) {
        // The calendar itself is still written; only the start time stays as it was.
        ui::prompter().error(QString::fromUtf8(error.what()));
    }
}

// Puts the form in its starting state, both when it is first run and after one of its own dialogs
// has closed. The base date is set before LoadWindow so that the day sets are built for the right
// dates, and FillGrid follows because it colours the cells from those sets.
void TfrmCalendar::FormActivate()
{
    m_prev->setEnabled(false);
    // The window goes back to today; every change was saved into the lines, so loading loses
    // nothing.
    m_editor.setBaseDate(CalendarEditor::today());
    m_editor.LoadWindow();
    FillGrid(CalendarEditor::today());
    HideColorBrowser();
    // FillGrid has already refreshed the browser with the old index, so it is refreshed again
    // after going back to the first scheme.
    m_schemeIndex = 0;
    ShowColorScheme();
    m_editor.setScheduleClipboard({});
}

// The day offset of a cell, or -1 both for a cell without a day and for a position outside the
// grid. Callers can therefore pass on the -1, -1 of cellAt without testing it first.
int TfrmCalendar::CellDay(int row, int column) const
{
    if (row < 0 || row >= CalendarEditor::kRows || column < 0 || column >= CalendarEditor::kColumns)
        return -1;
    return m_layout.cellDay[std::size_t(row)][std::size_t(column)];
}

// Searches m_layout for the cell, answering column in x and row in y. The test for day >= 0 is
// needed because blank cells hold -1, and a search for -1 would otherwise find the first of them.
QPoint TfrmCalendar::CellOfDay(int day) const
{
    for (int row = 0; row < CalendarEditor::kRows; ++row) {
        for (int column = 0; column < CalendarEditor::kColumns; ++column) {
            if (CellDay(row, column) == day && day >= 0)
                return {column, row};
        }
    }
    return {-1, -1};
}

// Reads back what was last painted, not what the editor would answer: while a day's list is open
// its cell gives kSelectedDayColor and not the colour of its scheme.
WinColor TfrmCalendar::CellColor(int row, int column) const
{
    return WinColor::fromQColor(m_grid->item(row, column)->background().color());
}

// Lays the window out from `date` and redraws it. Setting the base date does not reload the day
// sets, so a caller that moves the window must have had the editor load them for `date`
// beforehand.
void TfrmCalendar::FillGrid(const QDate& date)
{
    m_editor.setBaseDate(date);
    // Hidden directly and not through HideDayList, which would repaint the old selected day
    // although the grid is about to be laid out anew.
    m_dayList->hide();
    // An offset belongs to one window: day 5 is another date once the base date has moved, so the
    // selection cannot be carried over.
    m_selectedDay = -1;
    for (QLabel* bar : m_monthBars)
        bar->hide();
    // Has to come before the loop, as CellDay reads m_layout.
    m_layout = CalendarEditor::LayOut(date);
    for (int row = 0; row < CalendarEditor::kRows; ++row) {
        for (int column = 0; column < CalendarEditor::kColumns; ++column) {
            QTableWidgetItem* item = m_grid->item(row, column);
            // Text and brushes of the previous window are cleared first, since a cell that held a
            // day may now be blank or lie under a month bar.
            item->setForeground(QBrush());
            item->setBackground(QBrush());
            item->setText({});
            const int day = CellDay(row, column);
            if (row == 0) {
                item->setText(QString::fromLatin1(kWeekdays[std::size_t(column)]));
                if (column == 0)
                    item->setForeground(WinColor(WinColor::clRed).toQColor());
            } else if (day >= 0) {
                item->setText(QString::number(m_editor.dateOf(day).day()));
            }
        }
    }
    // Bounded by both arrays, so a layout with more bars than labels shows the first ones and
    // never indexes past the labels.
    for (std::size_t bar = 0; bar < m_layout.bars.size() && bar < m_monthBars.size(); ++bar) {
        QLabel* label = m_monthBars[bar];
        label->setText(m_layout.bars[bar].text);
        label->setGeometry(0, m_grid->rowViewportPosition(m_layout.bars[bar].row),
                           CalendarEditor::kColumns * kColumnWidth, kRowHeight);
        label->show();
    }
    // With 13 rows in use the grid becomes 260 pixels high plus the frame. The schedule list
    // follows, to end level with it.
    const int height = m_layout.rowsUsed * kRowHeight + 2 * m_grid->frameWidth();
    m_grid->setFixedHeight(height);
    m_schedules->setFixedHeight(height);
    m_grid->clearSelection();
    PaintDays();
}

// Does nothing for an offset without a cell in the current layout, -1 included.
void TfrmCalendar::setCellColor(int day, WinColor color)
{
    const QPoint cell = CellOfDay(day);
    if (cell.x() < 0)
        return;
    m_grid->item(cell.y(), cell.x())->setBackground(color.toQColor());
}

// Gives the cell the colour it should have now: the selection colour while its list is open, else
// that of its scheme. m_selectedDay alone does not decide, because it keeps its value after the
// list is hidden.
void TfrmCalendar::paintCell(int day)
{
    if (day < 0)
        return;
    if (day == m_selectedDay && m_dayList->isVisible())
        setCellColor(day, WinColor(CalendarEditor::kSelectedDayColor));
    else
        setCellColor(day, m_editor.DayColor(day));
}

// Repaints from the first day row down; the row of weekday names and the one below it are left as
// FillGrid set them.
void TfrmCalendar::PaintDays()
{
    for (int row = CalendarEditor::kFirstDayRow; row < CalendarEditor::kRows; ++row) {
        for (int column = 0; column < CalendarEditor::kColumns; ++column) {
            const int day = CellDay(row, column);
            const WinColor color =
                day < 0 ? WinColor(CalendarEditor::kEmptyDayColor) : m_editor.DayColor(day);
            m_grid->item(row, column)->setBackground(color.toQColor());
        }
    }
    // The loop has painted the selected day in its scheme's colour, so the selection is put back
    // on top.
    if (m_dayList->isVisible() && m_selectedDay >= 0)
        setCellColor(m_selectedDay, WinColor(CalendarEditor::kSelectedDayColor));
    // Pruning follows the loop, in which DayColor may have added schemes for new combinations. The
    // browser comes last because the number of schemes may have grown or shrunk.
    m_editor.PruneColorSchemes();
    ShowColorScheme();
}

// The editor answers in the order of the schedule list; the day list shows the IDs sorted by name.
void TfrmCalendar::fillDayList(int day)
{
    m_dayList->clear();
    m_dayList->addItems(m_editor.DaySchedules(day));
    m_dayList->sortItems();
}

// Below the cell for rows up to 13, above it from row 14. With row 14 at y 280 the list, 100 high,
// covers 180 to 280 and ends at the cell's upper edge.
void TfrmCalendar::placeDayList(int row, int column)
{
    const QPoint cellTopLeft(m_grid->columnViewportPosition(column), m_grid->rowViewportPosition(row));
    // The list is a child of the form while cell positions count from the viewport, so the point
    // is converted before the list is moved.
    QPoint at = m_grid->viewport()->mapTo(this, cellTopLeft);
    if (row < kFirstRowWithListAbove)
        at.ry() += kRowHeight;
    else
        at.ry() -= kDayListHeight;
    m_dayList->move(at);
    m_dayList->raise();
}

// Opens the day's list and marks its cell. Weekday names, month bars and blank cells are ignored
// and leave an open list as it is.
void TfrmCalendar::SelectCell(int row, int column)
{
    const int day = CellDay(row, column);
    if (day < 0 || row < CalendarEditor::kFirstDayRow)
        return;
    // Going from day 3 to day 9 gives day 3 its own colour again. A second click on day 9 finds
    // previous equal to day and skips that step, as the cell is marked again below.
    const int previous = std::exchange(m_selectedDay, day);
    if (previous >= 0 && previous != day)
        setCellColor(previous, m_editor.DayColor(previous));
    fillDayList(day);
    placeDayList(row, column);
    m_dayList->show();
    setCellColor(day, WinColor(CalendarEditor::kSelectedDayColor));
    ShowColorScheme();
}

// Closes the list and takes the mark off its cell. m_selectedDay is kept on purpose: a drag out of
// the list hides it first, and DropDaySchedule still needs the day the schedule came from.
void TfrmCalendar::HideDayList()
{
    if (!m_dayList->isVisible())
        return;
    m_dayList->hide();
    if (m_selectedDay >= 0)
        setCellColor(m_selectedDay, m_editor.DayColor(m_selectedDay));
    ShowColorScheme();
}

// A drag can end anywhere on the screen, so the point is tested against the viewport before a cell
// is looked up.
QPoint TfrmCalendar::cellAt(const QPoint& globalPos) const
{
    const QPoint pos = m_grid->viewport()->mapFromGlobal(globalPos);
    if (!m_grid->viewport()->rect().contains(pos))
        return {-1, -1};
    const QModelIndex index = m_grid->indexAt(pos);
    if (!index.isValid())
        return {-1, -1};
    return {index.column(), index.row()};
}

// Nothing is repainted when the cell has no day or the editor does not add the schedule. Otherwise
// SelectCell opens the list of the target day, filled again so that it holds the new schedule.
void TfrmCalendar::DropSchedule(int row, int column, const QString& id)
{
    const int day = CellDay(row, column);
    if (day < 0 || !m_editor.AddSchedule(day, id))
        return;
    paintCell(day);
    SelectCell(row, column);
}

void TfrmCalendar::DropDaySchedule(int row, int column, const QString& id)
{
    const int target = CellDay(row, column);
    const int source = m_selectedDay;
    if (target < 0 || source < 0)
        return;
    m_editor.MoveSchedule(source, target, id);
    // The day's list was hidden when the drag began; both cells show their own colour.
    m_dayList->hide();
    setCellColor(source, m_editor.DayColor(source));
    setCellColor(target, m_editor.DayColor(target));
    ShowColorScheme();
}

// Answers whether the menu may open for this cell, and remembers the day in m_menuDay for the
// commands, which run later and get no position of their own.
bool TfrmCalendar::PrepareGridMenu(int row, int column)
{
    const int day = CellDay(row, column);
    if (day < 0 || row < CalendarEditor::kFirstDayRow)
        return false;
    m_menuDay = day;
    // Cut, Copy and Set color scheme need a day with at least one schedule; Paste is offered on an
    // empty day too.
    const bool carries = m_editor.DaySet(day).any();
    m_gridActions[0]->setEnabled(carries);
    m_gridActions[1]->setEnabled(carries);
    m_gridActions[2]->setEnabled(true);
    m_gridActions[3]->setEnabled(carries);
    return true;
}

// Paste stays available on an empty list; the other four commands work on schedules already there.
void TfrmCalendar::PrepareDayMenu()
{
    const bool holds = m_dayList->count() > 0;
    for (std::size_t i : {0u, 1u, 3u, 4u})
        m_dayActions[i]->setEnabled(holds);
    m_dayActions[2]->setEnabled(true);
}

// A list can keep a current item that is no longer selected, so both are tested. An empty string
// means that nothing is chosen.
QString TfrmCalendar::chosenDaySchedule() const
{
    const QListWidgetItem* item = m_dayList->currentItem();
    if (item == nullptr || !item->isSelected())
        return {};
    return item->text();
}

void TfrmCalendar::mnuDayCopyClick()
{
    const QString id = chosenDaySchedule();
    if (id.isEmpty()) {
        ui::prompter().error(kNoItemSelected);
        return;
    }
    m_editor.setScheduleClipboard(id);
}

// The clipboard is filled before the schedule goes. mnuDayDeleteClick looks up the chosen row by
// itself, so the selection must not change in between.
void TfrmCalendar::mnuDayCutClick()
{
    const QString id = chosenDaySchedule();
    if (id.isEmpty()) {
        ui::prompter().error(kNoItemSelected);
        return;
    }
    m_editor.setScheduleClipboard(id);
    mnuDayDeleteClick();
}

void TfrmCalendar::mnuDayDeleteClick()
{
    const QString id = chosenDaySchedule();
    if (id.isEmpty()) {
        ui::prompter().error(kNoItemSelected);
        return;
    }
    if (m_selectedDay < 0)
        return;
    m_editor.RemoveSchedule(m_selectedDay, id);
    // Deleting the item also takes it out of the list widget. `id` is a string of its own, so it
    // stays valid. The cell keeps the selection colour until the list closes.
    delete m_dayList->currentItem();
    ShowColorScheme();
}

void TfrmCalendar::mnuDayPasteClick()
{
    // The row is added only after the editor has reported the schedule as added, which keeps the
    // list in step with the day.
    if (m_selectedDay < 0 || !m_editor.PasteSchedule(m_selectedDay))
        return;
    m_dayList->addItem(m_editor.ScheduleClipboard());
    paintCell(m_selectedDay);
    ShowColorScheme();
}

void TfrmCalendar::mnuDayAutoScheduleClick()
{
    if (m_selectedDay < 0)
        return;
    // Read before the dialog runs, because on return FormActivate clears the selected day. The
    // members then go into the new set one by one, so the dialog opens with the day's combination.
    const QStringList members = m_editor.DaySchedules(m_selectedDay);
    m_options->LoadNew(m_editor.ScheduleIds(), CalendarEditor::today());
    for (const QString& id : members)
        m_options->AddToSet(id);
    runOwnedDialog(*m_options);
    m_editor.LoadWindow();
    PaintDays();
}

void TfrmCalendar::mnuGridCopyClick()
{
    if (m_menuDay >= 0)
        m_editor.CopyDay(m_menuDay);
}

// The cell is painted white without asking for a colour, as a day that has been cut holds no
// schedules. If it is also the selected day, its list is filled again to match.
void TfrmCalendar::mnuGridCutClick()
{
    if (m_menuDay < 0)
        return;
    m_editor.CutDay(m_menuDay);
    setCellColor(m_menuDay, WinColor(CalendarEditor::kEmptyDayColor));
    if (m_menuDay == m_selectedDay)
        fillDayList(m_menuDay);
    ShowColorScheme();
}

void TfrmCalendar::mnuGridPasteClick()
{
    if (m_menuDay < 0)
        return;
    m_editor.PasteDay(m_menuDay);
    if (m_menuDay == m_selectedDay)
        fillDayList(m_menuDay);
    paintCell(m_menuDay);
    ShowColorScheme();
}

// Converts to the toolkit's colour type and back; no value means the choice was cancelled.
std::optional<WinColor> TfrmCalendar::chooseColor(WinColor initial) const
{
    const std::optional<QColor> chosen = ui::prompter().chooseColor(initial.toQColor());
    if (!chosen)
        return std::nullopt;
    return WinColor::fromQColor(*chosen);
}

// True means that the editor accepted the colour and the caller should repaint, not that another
// scheme has it. For the other two answers the user has been told why, and nothing is left to do.
bool TfrmCalendar::colorTaken(CalendarEditor::ColorChoice choice)
{
    switch (choice) {
    case CalendarEditor::ColorChoice::Reserved:
        ui::prompter().error(QStringLiteral("This color is reserved by the system!"));
        return false;
    case CalendarEditor::ColorChoice::InUse:
        ui::prompter().error(QStringLiteral("Color already in use"));
        return false;
    case CalendarEditor::ColorChoice::Accepted:
        break;
    }
    return true;
}

void TfrmCalendar::mnuGridSetColorClick()
{
    if (m_menuDay < 0)
        return;
    const std::optional<WinColor> color = chooseColor(m_editor.DayColor(m_menuDay));
    // The order matters: after a cancelled choice the editor is not asked, and a refused colour
    // ends here with its message already shown.
    if (!color || !colorTaken(m_editor.SetDayColor(m_menuDay, *color)))
        return;
    // The whole window is repainted, since a scheme belongs to a combination and not to a day: if
    // days 2 and 9 carry the same two schedules, both change colour.
    PaintDays();
    ShowColorScheme();
}

// The editor moves first and FillGrid then takes over its new base date. From today the window
// goes on to the days 61 to 121 ahead, so there is now something to go back to.
void TfrmCalendar::btnNextClick()
{
    m_selectedDay = -1;
    m_editor.Next();
    FillGrid(m_editor.BaseDate());
    m_prev->setEnabled(true);
}

void TfrmCalendar::btnPrevClick()
{
    m_selectedDay = -1;
    m_editor.Prev();
    FillGrid(m_editor.BaseDate());
    // Off again once the window starts at today.
    m_prev->setEnabled(m_editor.CanGoBack());
}

void TfrmCalendar::btnClearClick()
{
    if (!confirmOk(QStringLiteral("Are you sure you want To clear the contents of the calendar?")))
        return;
    // The list is closed before the lines go, so it cannot keep showing schedules that have just
    // been cleared.
    HideDayList();
    m_editor.Clear();
    PaintDays();
}

// Use this for dialogs that edit the auto scheduled sets. Afterwards the window is back at today,
// the day list and the browser panel are closed, and the schedule clipboard is empty, so callers
// must fetch what they need from the old state beforehand.
void TfrmCalendar::runOwnedDialog(QDialog& dialog)
{
    queue::runModal(dialog);
    // Coming back from one of its dialogs the form is activated again.
    FormActivate();
}

void TfrmCalendar::btnAutoScheduleSetsClick()
{
    // The browser dialog gets the current schedule IDs before it is activated and shown.
    m_browser->setAllSchedules(m_editor.ScheduleIds());
    m_browser->Activate();
    runOwnedDialog(*m_browser);
    m_editor.LoadWindow();
    PaintDays();
}

void TfrmCalendar::btnShowColorBrowserClick()
{
    // isHidden tells whether the panel itself was hidden; isVisible would also be false while the
    // form is not on screen.
    if (m_browserPanel->isHidden())
        ShowColorBrowser();
    else
        HideColorBrowser();
}

// The form's layout has a fixed size constraint, so the form grows by the panel here and shrinks
// again in HideColorBrowser.
void TfrmCalendar::ShowColorBrowser()
{
    m_browserPanel->show();
    m_showBrowser->setText(kHideBrowser);
}

void TfrmCalendar::HideColorBrowser()
{
    m_browserPanel->hide();
    m_showBrowser->setText(kShowBrowser);
}

// Brings the browser in line with the editor's schemes. It can be called after any change, because
// it corrects the index by itself.
void TfrmCalendar::ShowColorScheme()
{
    const int count = m_editor.SchemeCount();
    // Index 4 with three schemes left becomes 2 and reads "Set 3 of 3". The inner max keeps the
    // upper bound at 0 when there are no schemes, as std::clamp needs a lower bound no greater
    // than the upper one.
    m_schemeIndex = std::clamp(m_schemeIndex, 0, std::max(0, count - 1));
    m_schemeList->clear();
    if (count == 0) {
        setSwatch(m_swatch, WinColor(WinColor::clSilver).toQColor());
        m_schemeText->setText(QStringLiteral("No sets available"));
        for (QPushButton* b : {m_prevSet, m_nextSet, m_deleteSet, m_changeColor})
            b->setEnabled(false);
        return;
    }
    m_schemeText->setText(QStringLiteral("Set %1 of %2").arg(m_schemeIndex + 1).arg(count));
    m_schemeList->addItems(m_editor.IdsOf(m_editor.SchemeSet(m_schemeIndex)));
    setSwatch(m_swatch, m_editor.SchemeColor(m_schemeIndex).toQColor());
    // The ends do not wrap round: the first set has no previous one and the last no next one.
    m_prevSet->setEnabled(m_schemeIndex > 0);
    m_nextSet->setEnabled(m_schemeIndex < count - 1);
    m_deleteSet->setEnabled(true);
    m_changeColor->setEnabled(true);
}

void TfrmCalendar::btnPrevSetClick()
{
    if (m_schemeIndex > 0)
        --m_schemeIndex;
    ShowColorScheme();
}

void TfrmCalendar::btnNextSetClick()
{
    if (m_schemeIndex < m_editor.SchemeCount() - 1)
        ++m_schemeIndex;
    ShowColorScheme();
}

void TfrmCalendar::btnChangeColorClick()
{
    // Without schemes there is no colour to start from, and index 0 would name nothing.
    if (m_editor.SchemeCount() == 0)
        return;
    const std::optional<WinColor> color = chooseColor(m_editor.SchemeColor(m_schemeIndex));
    if (!color || !colorTaken(m_editor.ChangeSchemeColor(m_schemeIndex, *color)))
        return;
    PaintDays();
    ShowColorScheme();
}

void TfrmCalendar::btnDeleteSetClick()
{
    // The question is asked only when there is a set to delete.
    if (m_editor.SchemeCount() == 0 ||
        !confirmOk(QStringLiteral("Are you sure you want To delete this set?")))
        return;
    // The selected day may carry the combination about to go, so its list is closed first.
    HideDayList();
    m_editor.DeleteScheme(m_schemeIndex);
    // Deleting the last of three sets, index 2, leaves two and moves the index to 1. Deleting an
    // earlier one keeps the index, which then names the set that followed.
    if (m_schemeIndex >= m_editor.SchemeCount())
        m_schemeIndex = std::max(0, m_editor.SchemeCount() - 1);
    ShowColorScheme();
    // Days that carried the deleted combination have changed, so the window is painted again; this
    // also prunes the schemes and refreshes the browser.
    PaintDays();
}

// Watches the grid's viewport: a right press opens the grid menu, a left release selects a day.
// Left presses and releases still go on to the grid.
bool TfrmCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // Closing the list first gives the selected cell its own colour back before a menu
                // command can change that day.
                HideDayList();
                const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
                if (index.isValid() && PrepareGridMenu(index.row(), index.column()))
                    m_gridMenu->popup(mouse->globalPosition().toPoint());
                // The right press ends here, so the grid does not select the cell under it.
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // The day under the pointer where the button was let go.
                const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
                if (index.isValid() && m_grid->viewport()->rect().contains(mouse->position().toPoint()))
                    SelectCell(index.row(), index.column());
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Reached by presses that no child widget has taken, so a click on an empty part of the form
// closes the day list.
void TfrmCalendar::mousePressEvent(QMouseEvent* event)
{
    HideDayList();
    QDialog::mousePressEvent(event);
}

// Edits the three calendar files in `dataDirectory` in one modal session. They are written after
// Execute returns, changed or not; if Execute throws, the exception leaves before the first write
// and the files stay as they were.
void EditCalendarFiles(const QString& dataDirectory, QWidget* parent)
{
    const QDir folder(dataDirectory);
    const QString calendarPath = folder.filePath(QString::fromLatin1(CalendarRoutines::kCalendarFile));
    const QString colorsPath = folder.filePath(QString::fromLatin1(CalendarRoutines::kColorsFile));
    const QString autoSetsPath = folder.filePath(QString::fromLatin1(CalendarRoutines::kAutoSetsFile));
    QStringList calendarLines = CalendarRoutines::ReadCalendarFile(calendarPath);
    QStringList colorSchemes = CalendarRoutines::ReadCalendarFile(colorsPath);
    QStringList autoSets = CalendarRoutines::ReadCalendarFile(autoSetsPath);
    QStringList scheduleIds = ::LoadAllSchedules().ids;
    // Needs the schedule IDs, so it follows their loading. What it drops is also missing from the
    // auto sets file written at the end, even if the user changes nothing.
    DropOrphanAutoSets(autoSets, scheduleIds);

    TfrmCalendar form(parent);
    form.Execute(autoSets, colorSchemes, scheduleIds, calendarLines);

    CalendarRoutines::WriteCalendarFile(calendarPath, calendarLines);
    CalendarRoutines::WriteCalendarFile(colorsPath, colorSchemes);
    CalendarRoutines::WriteCalendarFile(autoSetsPath, autoSets);
}

} // namespace calendar
