#pragma once

#include "shell/calendar/calendar_editor.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimeEdit;

namespace calendar {

class ListDrag;
class TAutoBrowser;
class TfrmAutoSchedule;
class TScheduleListBox;

// "Schedule Calendar": the days of a 61-day window on a month grid, coloured by the combination
// of schedules each one carries. Schedules are dragged from the schedule list onto days, and from
// a day's list to another day; both lists and the grid have their context menus; the colour
// schemes have a browser of their own. What it edits is held by a CalendarEditor.
class TfrmCalendar final : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCalendar(QWidget* parent = nullptr, RandomSource random = {});
    ~TfrmCalendar() override;

    // Shows the form modally over copies of the lists; when it closes, each list receives the
    // edited lines and "Start Time" is written from the picker. Throws
    // CalendarRoutines::CalendarLineError, before showing anything and leaving the lists as they
    // were, when the calendar lines cannot be read.
    void Execute(QStringList& autoSets, QStringList& colorSchemes, QStringList& scheduleIds,
                 QStringList& calendar);

    CalendarEditor& Editor() { return m_editor; }
    TfrmAutoSchedule& AutoOptions() const { return *m_options; }
    TAutoBrowser& AutoBrowser() const { return *m_browser; }

    TScheduleListBox* lstSchedules() const { return m_schedules; }
    QTableWidget* grdCalendarDays() const { return m_grid; }
    // Bars 1 to 4.
    QLabel* pnlMonthName(int bar) const { return m_monthBars.at(std::size_t(bar - 1)); }
    TScheduleListBox* lstSchedulesOnDay() const { return m_dayList; }
    QPushButton* btnPrev() const { return m_prev; }
    QPushButton* btnNext() const { return m_next; }
    QPushButton* btnClear() const { return m_clear; }
    QPushButton* btnExit() const { return m_exit; }
    QPushButton* btnHelp() const { return m_help; }
    QTimeEdit* edtLoadTime() const { return m_loadTime; }
    QPushButton* btnShowColorBrowser() const { return m_showBrowser; }
    QPushButton* btnAutoScheduleSets() const { return m_autoSets; }
    QFrame* pnlColorBrowser() const { return m_browserPanel; }
    QLabel* pnlColorScheme() const { return m_schemeText; }
    TScheduleListBox* lstColorsSchedules() const { return m_schemeList; }
    QFrame* shpColor() const { return m_swatch; }
    QPushButton* btnPrevSet() const { return m_prevSet; }
    QPushButton* btnNextSet() const { return m_nextSet; }
    QPushButton* btnDeleteSet() const { return m_deleteSet; }
    QPushButton* btnChangeColor() const { return m_changeColor; }
    QPushButton* btnBrowserHelp() const { return m_browserHelp; }
    QMenu* mnuGridPopup() const { return m_gridMenu; }
    QMenu* mnuDaySchedPopup() const { return m_dayMenu; }
    // The grid menu's "Cut", "Copy", "Paste", "Set color scheme".
    QAction* gridAction(int index) const { return m_gridActions.at(std::size_t(index)); }
    // The day list menu's "Cut", "Copy", "Paste", "Delete", "Auto schedule this set".
    QAction* dayAction(int index) const { return m_dayActions.at(std::size_t(index)); }

    // The day offset a cell shows, -1 for none.
    int CellDay(int row, int column) const;
    // The cell showing `day`; (-1, -1) when none does.
    QPoint CellOfDay(int day) const;
    // The colour a cell is painted in.
    base::WinColor CellColor(int row, int column) const;
    // The day whose list is shown; -1 for none.
    int SelectedDay() const { return m_selectedDay; }
    int MenuDay() const { return m_menuDay; }
    int SchemeIndex() const { return m_schemeIndex; }

    void FormActivate();
    void FillGrid(const QDate& date);
    void PaintDays();
    void ShowColorScheme();
    void ShowColorBrowser();
    void HideColorBrowser();

    // A click (a drag onto the grid itself) let go over a day cell shows that day's list.
    void SelectCell(int row, int column);
    // Hides the day's list and gives its cell its own colour back.
    void HideDayList();
    // A schedule of the schedule list let go over a cell.
    void DropSchedule(int row, int column, const QString& id);
    // A schedule of the day's list let go over a cell.
    void DropDaySchedule(int row, int column, const QString& id);
    // A right press over a cell: false when the cell shows no day and no menu is offered.
    bool PrepareGridMenu(int row, int column);
    void PrepareDayMenu();

    void mnuDayCutClick();
    void mnuDayCopyClick();
    void mnuDayPasteClick();
    void mnuDayDeleteClick();
    void mnuDayAutoScheduleClick();
    void mnuGridCutClick();
    void mnuGridCopyClick();
    void mnuGridPasteClick();
    void mnuGridSetColorClick();
    void btnNextClick();
    void btnPrevClick();
    void btnClearClick();
    void btnAutoScheduleSetsClick();
    void btnShowColorBrowserClick();
    void btnPrevSetClick();
    void btnNextSetClick();
    void btnDeleteSetClick();
    void btnChangeColorClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintCell(int day);
    void setCellColor(int day, base::WinColor color);
    void fillDayList(int day);
    void placeDayList(int row, int column);
    // The cell under a point on the screen; (-1, -1) outside the grid.
    QPoint cellAt(const QPoint& globalPos) const;
    QString chosenDaySchedule() const;
    // The colour dialog; nothing when the user cancels.
    std::optional<base::WinColor> chooseColor(base::WinColor initial) const;
    // Shows why a colour was refused; true when it was taken.
    static bool colorTaken(CalendarEditor::ColorChoice choice);
    void runOwnedDialog(QDialog& dialog);

    CalendarEditor m_editor;
    CalendarEditor::GridLayout m_layout;
    int m_selectedDay = -1;
    int m_menuDay = -1;
    int m_schemeIndex = 0;

    TScheduleListBox* m_schedules;
    QTableWidget* m_grid;
    std::array<QLabel*, 4> m_monthBars{};
    TScheduleListBox* m_dayList;
    QPushButton* m_prev;
    QPushButton* m_next;
    QPushButton* m_clear;
    QPushButton* m_exit;
    QPushButton* m_help;
    QTimeEdit* m_loadTime;
    QPushButton* m_showBrowser;
    QPushButton* m_autoSets;
    QFrame* m_browserPanel;
    QLabel* m_schemeText;
    TScheduleListBox* m_schemeList;
    QFrame* m_swatch;
    QPushButton* m_prevSet;
    QPushButton* m_nextSet;
    QPushButton* m_deleteSet;
    QPushButton* m_changeColor;
    QPushButton* m_browserHelp;
    QMenu* m_gridMenu;
    QMenu* m_dayMenu;
    std::array<QAction*, 4> m_gridActions{};
    std::array<QAction*, 5> m_dayActions{};
    TfrmAutoSchedule* m_options;
    TAutoBrowser* m_browser;
};

// "&Calendar" of the Setup Menu: reads "calendar.txt", "colors.txt" and "autosets.txt" of
// `dataDirectory` and the IDs of all schedules, drops the auto scheduled sets that name no
// schedule, runs the editor over them and writes the three files back. Throws std::runtime_error
// with the user's text when a file cannot be read or written, or its reference date is not a date;
// a file that could not be read leaves all three as they were.
void EditCalendarFiles(const QString& dataDirectory, QWidget* parent = nullptr);

} // namespace calendar
