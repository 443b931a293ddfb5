#pragma once

#include "shell/calendar_routines.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace calendar {

class TScheduleListBox;

// "Auto Schedule options": composes one auto scheduled set and, on "OK", appends its line to the
// set lines it was given. The caller sets every control it relies on before each showing.
class TfrmAutoSchedule final : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAutoSchedule(QStringList& setLines, QWidget* parent = nullptr);
    ~TfrmAutoSchedule() override;

    TScheduleListBox* lstAllSchedules() const { return m_all; }
    TScheduleListBox* lstSchedulesInSet() const { return m_inSet; }
    QPushButton* btnAddSchedule() const { return m_add; }
    QPushButton* btnRemoveSchedule() const { return m_remove; }
    QPushButton* btnClearSchedules() const { return m_clear; }
    QRadioButton* rgpDaily() const { return m_daily; }
    QRadioButton* rgpWeekly() const { return m_weekly; }
    QRadioButton* rgpMonthly() const { return m_monthly; }
    QRadioButton* rgpEveryday() const { return m_everyday; }
    QRadioButton* rgpWeekdays() const { return m_weekdays; }
    QRadioButton* rgpEveryNDays() const { return m_everyNDays; }
    QSpinBox* spnNumDays() const { return m_numDays; }
    QSpinBox* spnNumWeeks() const { return m_numWeeks; }
    QSpinBox* spnDayOfMonth() const { return m_dayOfMonth; }
    // Sunday first.
    QCheckBox* cbxWeekday(int day) const { return m_days[std::size_t(day)]; }
    QDateEdit* cbxStartDate() const { return m_start; }
    QDateEdit* cbxEndDate() const { return m_end; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* btnHelp() const { return m_help; }

    // For a new set: every schedule available, an empty set, "Daily" on weekdays with no day
    // ticked, `today` as both dates.
    void LoadNew(const QStringList& scheduleIds, const QDate& today);
    // For an existing set: every schedule available, `members` as the set, the set's dates and
    // kind.
    void LoadSet(const QStringList& scheduleIds, const QStringList& members, const CalendarRoutines::AutoSet& set);

    // Puts `id` into the set at its place in the upper-case order, unless the set holds it
    // already (case ignored).
    void AddToSet(const QString& id);

    void btnAddScheduleClick();
    void btnRemoveScheduleClick();
    void btnClearSchedulesClick();
    void btnOKClick();
    void rgpDailyClick();
    void rgpWeeklyClick();
    void rgpMonthlyClick();
    void rgpEverydayClick();
    void rgpWeekdaysClick();
    void rgpEveryNDaysClick();

    bool NoWeekdayTicked() const;
    QStringList setIds() const;

private:
    void tickDays(const CalendarRoutines::WeekdayFlags& flags);
    QString kindPart() const;

    QStringList& m_lines;
    TScheduleListBox* m_all;
    TScheduleListBox* m_inSet;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_clear;
    QRadioButton* m_daily;
    QRadioButton* m_weekly;
    QRadioButton* m_monthly;
    QRadioButton* m_everyday;
    QRadioButton* m_weekdays;
    QRadioButton* m_everyNDays;
    QSpinBox* m_numDays;
    QLabel* m_daysLabel;
    QLabel* m_everyWeeksLabel;
    QSpinBox* m_numWeeks;
    QLabel* m_weeksLabel;
    QLabel* m_dateLabel;
    QSpinBox* m_dayOfMonth;
    std::array<QCheckBox*, 7> m_days{};
    QDateEdit* m_start;
    QDateEdit* m_end;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
};

// "Auto scheduled sets browser": pages through the set lines with a description of each, and
// creates, edits and deletes sets through the options form.
class TAutoBrowser final : public QDialog
{
    Q_OBJECT
public:
    TAutoBrowser(QStringList& setLines, TfrmAutoSchedule& options, QWidget* parent = nullptr);
    ~TAutoBrowser() override;

    QLabel* lblInstruct() const { return m_instruct; }
    QLineEdit* edtCurrentSet() const { return m_currentSetText; }
    TScheduleListBox* lstSchedulesInSet() const { return m_inSet; }
    QPlainTextEdit* mmoDescription() const { return m_description; }
    QPushButton* btnPrev() const { return m_prev; }
    QPushButton* btnNext() const { return m_next; }
    QPushButton* btnNew() const { return m_new; }
    QPushButton* btnDelete() const { return m_delete; }
    QPushButton* btnEdit() const { return m_edit; }
    QPushButton* btnHelp() const { return m_help; }
    QPushButton* btnClose() const { return m_close; }

    int SetCount() const { return m_setCount; }
    int CurrentSet() const { return m_currentSet; }

    // Every schedule ID, in the order of the schedule list; the members of a set are read
    // against it.
    void setAllSchedules(const QStringList& scheduleIds);
    // Takes the set count again and shows the first set.
    void Activate();
    void ShowSet();
    void btnPrevClick();
    void btnNextClick();
    void btnNewClick();
    void btnDeleteClick();
    void btnEditClick();

    // The names of the flagged days, Sunday first, joined with ", ".
    static QString WeekdayNames(const CalendarRoutines::WeekdayFlags& flags);
    // The plain-language lines describing `set`.
    static QStringList Describe(const CalendarRoutines::AutoSet& set);

private:
    QStringList membersOf(int line) const;
    void takeCount();

    QStringList& m_lines;
    TfrmAutoSchedule& m_options;
    QStringList m_allIds;
    int m_setCount = 0;
    int m_currentSet = 0;

    QLabel* m_instruct;
    QLineEdit* m_currentSetText;
    TScheduleListBox* m_inSet;
    QPlainTextEdit* m_description;
    QPushButton* m_prev;
    QPushButton* m_next;
    QPushButton* m_new;
    QPushButton* m_delete;
    QPushButton* m_edit;
    QPushButton* m_help;
    QPushButton* m_close;
};

} // namespace calendar
