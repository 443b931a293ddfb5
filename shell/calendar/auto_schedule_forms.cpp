/*
 * Edits the list of automatically scheduled sets, one text line per set: the schedule IDs, an
 * equals sign, the date range and the rule for the days. The options form turns its controls into
 * such a line and appends it on OK. The browser steps through the lines, describes them, and opens
 * the options form for a new or an existing set. Both forms hold references to a list owned
 * elsewhere, and the browser counts on the options form appending to the same one. After each
 * change it counts the lines again and redraws.
 */
#include "shell/calendar/auto_schedule_forms.h"

#include "comm/queue/modal_runner.h"
#include "platform/base/clock.h"
#include "platform/base/locale_profile.h"
#include "platform/ui/date_display.h"
#include "platform/ui/prompter.h"
#include "shell/calendar/list_drag.h"
#include "shell/calendar/schedule_list_box.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace calendar {

using CalendarRoutines::AutoSet;
using CalendarRoutines::WeekdayFlags;

namespace {

const QString kHelpTopic = QStringLiteral("setup__cal_func_auto_sched_set");
const QString kNoItemSelected = QStringLiteral("No item selected");
// The position in this array is the position of the day in the weekday flags and in the row of
// check boxes, so Sunday has to stay first.
const std::array<QString, 7> kDayNames = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                                          QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                                          QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                          QStringLiteral("Saturday")};

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QSpinBox* spin(int low, int high, int value, const QString& name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

// The set is kept in the byte order of its IDs with ASCII letters upper-cased, as the run and
// the files expect, whatever the user's locale.
QByteArray orderKey(const QString& id)
{
    QByteArray key = id.toUtf8();
    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return key;
}

QStringList itemsOf(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

// ---- TfrmAutoSchedule ----

TfrmAutoSchedule::TfrmAutoSchedule(QStringList& setLines, QWidget* parent)
    : QDialog(parent), m_lines(setLines), m_all(new TScheduleListBox(this)), m_inSet(new TScheduleListBox(this)),
      m_add(button(QStringLiteral(">"), QStringLiteral("btnAddSchedule"), this)),
      m_remove(button(QStringLiteral("<"), QStringLiteral("btnRemoveSchedule"), this)),
      m_clear(button(QStringLiteral("Clear"), QStringLiteral("btnClearSchedules"), this)),
      m_daily(new QRadioButton(QStringLiteral("Daily"), this)),
      m_weekly(new QRadioButton(QStringLiteral("Weekly"), this)),
      m_monthly(new QRadioButton(QStringLiteral("Monthly"), this)),
      m_everyday(new QRadioButton(QStringLiteral("Everyday"), this)),
      m_weekdays(new QRadioButton(QStringLiteral("Weekday"), this)),
      m_everyNDays(new QRadioButton(QStringLiteral("Every"), this)),
      m_numDays(spin(2, 99, 3, QStringLiteral("spnNumDays"), this)),
      m_daysLabel(new QLabel(QStringLiteral("days"), this)),
      m_everyWeeksLabel(new QLabel(QStringLiteral("Every"), this)),
      m_numWeeks(spin(2, 52, 2, QStringLiteral("spnNumWeeks"), this)),
      m_weeksLabel(new QLabel(QStringLiteral("weeks"), this)),
      m_dateLabel(new QLabel(QStringLiteral("Date"), this)),
      m_dayOfMonth(spin(1, 31, 1, QStringLiteral("spnDayOfMonth"), this)), m_start(new QDateEdit(this)),
      m_end(new QDateEdit(this)), m_ok(button(QStringLiteral("OK"), QStringLiteral("btnOK"), this)),
      m_cancel(button(QStringLiteral("Cancel"), QStringLiteral("btnCancel"), this)),
      m_help(button(QStringLiteral("Help"), QStringLiteral("btnHelp"), this))
{
    setWindowTitle(QStringLiteral("Auto Schedule options"));
    m_all->setObjectName(QStringLiteral("lstAllSchedules"));
    m_inSet->setObjectName(QStringLiteral("lstSchedulesInSet"));
    m_start->setObjectName(QStringLiteral("cbxStartDate"));
    m_end->setObjectName(QStringLiteral("cbxEndDate"));
    for (QDateEdit* date : {m_start, m_end}) {
        ui::useLocaleForms(*date);
        date->setCalendarPopup(true);
    }
    m_ok->setDefault(true);
    m_daily->setObjectName(QStringLiteral("rgpDaily"));
    m_weekly->setObjectName(QStringLiteral("rgpWeekly"));
    m_monthly->setObjectName(QStringLiteral("rgpMonthly"));
    m_everyday->setObjectName(QStringLiteral("rgpEveryday"));
    m_weekdays->setObjectName(QStringLiteral("rgpWeekdays"));
    m_everyNDays->setObjectName(QStringLiteral("rgpEveryNDays"));

    // Two independent choices: the kind, and the way a daily set picks its days.
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* r : {m_daily, m_weekly, m_monthly})
        kinds->addButton(r);
    auto* dailyWays = new QButtonGroup(this);
    for (QRadioButton* r : {m_everyday, m_weekdays, m_everyNDays})
        dailyWays->addButton(r);

    auto* setLayout = new QGridLayout;
    setLayout->addWidget(new QLabel(QStringLiteral("Available schedules:"), this), 0, 0);
    setLayout->addWidget(new QLabel(QStringLiteral("Current set:"), this), 0, 2);
    setLayout->addWidget(m_all, 1, 0, 3, 1);
    setLayout->addWidget(m_add, 1, 1);
    setLayout->addWidget(m_remove, 2, 1);
    setLayout->addWidget(m_clear, 3, 1);
    setLayout->addWidget(m_inSet, 1, 2, 3, 1);

    auto* kindBox = new QGroupBox(this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    for (QRadioButton* r : {m_daily, m_weekly, m_monthly})
        kindLayout->addWidget(r);

    auto* options = new QGroupBox(this);
    auto* optionLayout = new QGridLayout(options);
    optionLayout->addWidget(m_everyday, 0, 0);
    optionLayout->addWidget(m_weekdays, 1, 0);
    optionLayout->addWidget(m_everyNDays, 2, 0);
    optionLayout->addWidget(m_numDays, 2, 1);
    optionLayout->addWidget(m_daysLabel, 2, 2);
    optionLayout->addWidget(m_everyWeeksLabel, 3, 0);
    optionLayout->addWidget(m_numWeeks, 3, 1);
    optionLayout->addWidget(m_weeksLabel, 3, 2);
    optionLayout->addWidget(m_dateLabel, 4, 0);
    optionLayout->addWidget(m_dayOfMonth, 4, 1);
    auto* dayRow = new QHBoxLayout;
    // The boxes are made in the order of the flags, and kindPart and tickDays rely on that. Each
    // object name is built from the day, such as cbxSunday.
    for (std::size_t d = 0; d < m_days.size(); ++d) {
        m_days[d] = new QCheckBox(kDayNames[d], options);
        m_days[d]->setObjectName(QStringLiteral("cbx") + kDayNames[d]);
        dayRow->addWidget(m_days[d]);
    }
    optionLayout->addLayout(dayRow, 5, 0, 1, 3);

    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Starting date"), this), 0, 0);
    dates->addWidget(m_start, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Ending date"), this), 1, 0);
    dates->addWidget(m_end, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);

    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindBox);
    kindRow->addWidget(options, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(setLayout);
    layout->addLayout(kindRow);
    layout->addLayout(dates);
    layout->addLayout(buttons);

    // With this context menu policy, a right click on the set offers the list's own actions, so
    // Delete there does the same as the remove button.
    auto* deleteAction = new QAction(QStringLiteral("Delete"), m_inSet);
    m_inSet->addAction(deleteAction);
    m_inSet->setContextMenuPolicy(Qt::ActionsContextMenu);

    // A schedule dragged from the available ones and let go over the set joins it; let go
    // anywhere else, it is refused.
    new ListDrag(m_all, [this](const QString& id, const QPoint& at) {
        // The drop point arrives in screen coordinates and is mapped to the viewport, whose
        // rectangle starts at 0,0.
        if (m_inSet->viewport()->rect().contains(m_inSet->viewport()->mapFromGlobal(at)))
            AddToSet(id);
    });

    connect(m_add, &QPushButton::clicked, this, &TfrmAutoSchedule::btnAddScheduleClick);
    connect(m_remove, &QPushButton::clicked, this, &TfrmAutoSchedule::btnRemoveScheduleClick);
    connect(deleteAction, &QAction::triggered, this, &TfrmAutoSchedule::btnRemoveScheduleClick);
    connect(m_clear, &QPushButton::clicked, this, &TfrmAutoSchedule::btnClearSchedulesClick);
    connect(m_daily, &QRadioButton::clicked, this, &TfrmAutoSchedule::rgpDailyClick);
    connect(m_weekly, &QRadioButton::clicked, this, &TfrmAutoSchedule::rgpWeeklyClick);
    connect(m_monthly, &QRadioButton::clicked, this, &TfrmAutoSchedule::rgpMonthlyClick);
    connect(m_everyday, &QRadioButton::clicked, this, &TfrmAutoSchedule::rgpEverydayClick);
    connect(m_weekdays, &QRadioButton::clicked, this, &TfrmAutoSchedule::rgpWeekdaysClick);
    connect(m_everyNDays, &QRadioButton::clicked, this, &TfrmAutoSchedule::rgpEveryNDaysClick);
    connect(m_ok, &QPushButton::clicked, this, &TfrmAutoSchedule::btnOKClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { queue::showHelpTopic(kHelpTopic); });

    // setChecked does not send clicked, so the handler is called by hand to bring the controls
    // into line. LoadNew and LoadSet do the same.
    m_daily->setChecked(true);
    rgpDailyClick();
}

TfrmAutoSchedule::~TfrmAutoSchedule() = default;

// Starts an empty daily set in weekday mode with no day ticked. The range covers today alone, so
// OK is refused until a schedule and a day have been chosen or the rule changed.
void TfrmAutoSchedule::LoadNew(const QStringList& scheduleIds, const QDate& today)
{
    m_all->clear();
    m_all->addItems(scheduleIds);
    m_inSet->clear();
    m_daily->setChecked(true);
    rgpDailyClick();
    m_start->setDate(today);
    m_end->setDate(today);
}

// Fills the controls from a parsed set, the reverse of kindPart. In each case the kind's handler
// runs first, because it resets the day boxes; ticks set before it would be lost.
void TfrmAutoSchedule::LoadSet(const QStringList& scheduleIds, const QStringList& members, const AutoSet& set)
{
    m_all->clear();
    m_all->addItems(scheduleIds);
    m_inSet->clear();
    m_inSet->addItems(members);
    m_start->setDate(set.Start);
    m_end->setDate(set.End);
    switch (set.Kind) {
    case 1:
        m_daily->setChecked(true);
        rgpDailyClick();
        // For a daily set, 1 means every day, 0 means the ticked weekdays, and any other number is
        // the distance in days. The weekday case needs no button set, since rgpDailyClick has
        // already chosen it.
        if (set.N == 1) {
            m_everyday->setChecked(true);
            rgpEverydayClick();
        } else if (set.N == 0) {
            tickDays(set.Flags);
        } else {
            m_everyNDays->setChecked(true);
            rgpEveryNDaysClick();
            m_numDays->setValue(set.N);
        }
        break;
    case 2:
        m_weekly->setChecked(true);
        rgpWeeklyClick();
        m_numWeeks->setValue(set.N);
        tickDays(set.Flags);
        break;
    // Any kind other than 1 or 2 is shown as monthly.
    default:
        m_monthly->setChecked(true);
        rgpMonthlyClick();
        m_dayOfMonth->setValue(set.N);
        break;
    }
}

void TfrmAutoSchedule::tickDays(const WeekdayFlags& flags)
{
    for (std::size_t d = 0; d < m_days.size(); ++d)
        m_days[d]->setChecked(flags[d]);
}

void TfrmAutoSchedule::btnAddScheduleClick()
{
    const QListWidgetItem* chosen = m_all->currentItem();
    // A list can have a current item that is not selected, so both conditions are tested before
    // the item counts as chosen.
    if (chosen == nullptr || !chosen->isSelected()) {
        ui::prompter().error(kNoItemSelected);
        return;
    }
    AddToSet(chosen->text());
}

// Shared by the add button and the drag. An ID that is already in the set is ignored without a
// message; a new one is inserted before the first entry whose key is not smaller, so the list
// stays sorted without a sort.
void TfrmAutoSchedule::AddToSet(const QString& id)
{
    const QStringList present = setIds();
    if (CalendarRoutines::IndexOfId(present, id) >= 0)
        return;
    const QByteArray key = orderKey(id);
    int row = 0;
    while (row < present.size() && orderKey(present.at(row)) < key)
        ++row;
    m_inSet->insertItem(row, id);
}

void TfrmAutoSchedule::btnRemoveScheduleClick()
{
    QListWidgetItem* chosen = m_inSet->currentItem();
    if (chosen == nullptr || !chosen->isSelected()) {
        ui::prompter().error(kNoItemSelected);
        return;
    }
    // Deleting a list widget item also takes it out of its list.
    delete chosen;
}

void TfrmAutoSchedule::btnClearSchedulesClick()
{
    m_inSet->clear();
}

// Shows the daily controls and always falls back to weekday mode with all days unticked, so
// choices made under another kind do not carry over.
void TfrmAutoSchedule::rgpDailyClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_dateLabel, m_dayOfMonth, m_everyWeeksLabel, m_weeksLabel,
                                                      m_numWeeks})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{m_everyday, m_weekdays, m_everyNDays, m_numDays, m_daysLabel})
        w->show();
    for (QCheckBox* box : m_days) {
        box->show();
        box->setChecked(false);
    }
    m_weekdays->setChecked(true);
    // Enables the day boxes again, which Everyday or Every may have left disabled, and disables
    // the number of days.
    rgpWeekdaysClick();
}

// Shares the day boxes with the daily kind. They are enabled here because this path does not go
// through rgpWeekdaysClick.
void TfrmAutoSchedule::rgpWeeklyClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_dateLabel, m_dayOfMonth, m_everyday, m_weekdays,
                                                      m_everyNDays, m_numDays, m_daysLabel})
        w->hide();
    for (QCheckBox* box : m_days) {
        box->show();
        box->setChecked(false);
        box->setEnabled(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_everyWeeksLabel, m_numWeeks, m_weeksLabel})
        w->show();
}

void TfrmAutoSchedule::rgpMonthlyClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_everyWeeksLabel, m_weeksLabel, m_numWeeks, m_everyday,
                                                      m_weekdays, m_everyNDays, m_numDays, m_daysLabel})
        w->hide();
    for (QCheckBox* box : m_days) {
        box->hide();
        // Unticked as well as hidden, so a return to another kind starts with clean boxes.
        box->setChecked(false);
    }
    m_dateLabel->show();
    m_dayOfMonth->show();
}

// The boxes are only disabled and keep their ticks, which kindPart leaves out for this mode. Going
// back to Weekday brings the ticks back into use.
void TfrmAutoSchedule::rgpEverydayClick()
{
    for (QCheckBox* box : m_days)
        box->setEnabled(false);
    m_numDays->setEnabled(false);
    m_daysLabel->setEnabled(false);
}

void TfrmAutoSchedule::rgpWeekdaysClick()
{
    for (QCheckBox* box : m_days)
        box->setEnabled(true);
    m_numDays->setEnabled(false);
    m_daysLabel->setEnabled(false);
}

void TfrmAutoSchedule::rgpEveryNDaysClick()
{
    for (QCheckBox* box : m_days)
        box->setEnabled(false);
    m_numDays->setEnabled(true);
    m_daysLabel->setEnabled(true);
}

bool TfrmAutoSchedule::NoWeekdayTicked() const
{
    return std::none_of(m_days.begin(), m_days.end(), [](const QCheckBox* box) { return box->isChecked(); });
}

QStringList TfrmAutoSchedule::setIds() const
{
    return itemsOf(m_inSet);
}

// Writes the last part of a line: the kind, its number and, where weekdays count, seven digits
// from Sunday to Saturday. Monday to Friday gives 1,0,0111110 as a daily set; Mondays every second
// week give 2,2,0100000; the 15th of the month gives 3,15.
QString TfrmAutoSchedule::kindPart() const
{
    QString flags;
    for (const QCheckBox* box : m_days)
        flags += box->isChecked() ? u'1' : u'0';
    if (m_daily->isChecked()) {
        if (m_everyday->isChecked())
            return QStringLiteral("1,1");
        if (m_weekdays->isChecked())
            return QStringLiteral("1,0,") + flags;
        // The box starts at 2, which keeps this number apart from the 0 and 1 that mark the other
        // two daily modes.
        return QStringLiteral("1,") + QString::number(m_numDays->value());
    }
    if (m_weekly->isChecked())
        return QStringLiteral("2,") + QString::number(m_numWeeks->value()) + u',' + flags;
    return QStringLiteral("3,") + QString::number(m_dayOfMonth->value());
}

// Checks everything first and appends the line last, so a refused form leaves the list untouched
// and stays open.
void TfrmAutoSchedule::btnOKClick()
{
    // A number being typed (a blank, a lone digit below the range) is not the value the box would
    // store: it is refused before anything is written.
    for (QSpinBox* box : {m_numDays, m_numWeeks, m_dayOfMonth}) {
        // A disabled box is passed over: the number of days does not matter while Everyday or
        // Weekday is chosen.
        if (box->isEnabled() && !box->hasAcceptableInput()) {
            ui::prompter().information(
                QStringLiteral("The number must be between %1 and %2.").arg(box->minimum()).arg(box->maximum()));
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    if (m_inSet->count() == 0) {
        ui::prompter().error(QStringLiteral("Empty set!"));
        return;
    }
    // Equal dates pass, so a set may run on a single day.
    if (m_end->date() < m_start->date()) {
        ui::prompter().error(QStringLiteral("Illegal date range!"));
        return;
    }
    // The other rules, every day, every so many days and monthly, work without weekdays.
    const bool needsDays = (m_daily->isChecked() && m_weekdays->isChecked()) || m_weekly->isChecked();
    if (needsDays && NoWeekdayTicked()) {
        ui::prompter().error(QStringLiteral("No weekdays selected!"));
        return;
    }
    // The IDs are joined by tabs and end at the equals sign, which is where the browser cuts the
    // line before parsing. The new line goes to the end of the list, and the browser relies on
    // that to find it.
    m_lines.append(setIds().join(u'\t') + u'=' + CalendarRoutines::CalendarDateText(m_start->date()) + u','
                   + CalendarRoutines::CalendarDateText(m_end->date()) + u',' + kindPart());
    accept();
}

// ---- TAutoBrowser ----

TAutoBrowser::TAutoBrowser(QStringList& setLines, TfrmAutoSchedule& options, QWidget* parent)
    : QDialog(parent), m_lines(setLines), m_options(options),
      m_instruct(new QLabel(QStringLiteral("Use the arrow keys to move between the sets, New to create a new set"), this)),
      m_currentSetText(new QLineEdit(this)), m_inSet(new TScheduleListBox(this)),
      m_description(new QPlainTextEdit(this)),
      m_prev(button(QStringLiteral("<"), QStringLiteral("btnPrev"), this)),
      m_next(button(QStringLiteral(">"), QStringLiteral("btnNext"), this)),
      m_new(button(QStringLiteral("New"), QStringLiteral("btnNew"), this)),
      m_delete(button(QStringLiteral("Delete"), QStringLiteral("btnDelete"), this)),
      m_edit(button(QStringLiteral("Edit"), QStringLiteral("btnEdit"), this)),
      m_help(button(QStringLiteral("Help"), QStringLiteral("btnHelp"), this)),
      m_close(button(QStringLiteral("Close"), QStringLiteral("btnClose"), this))
{
    setWindowTitle(QStringLiteral("Auto scheduled sets browser"));
    m_instruct->setObjectName(QStringLiteral("lblInstruct"));
    m_currentSetText->setObjectName(QStringLiteral("edtCurrentSet"));
    m_currentSetText->setReadOnly(true);
    m_inSet->setObjectName(QStringLiteral("lstSchedulesInSet"));
    m_description->setObjectName(QStringLiteral("mmoDescription"));
    m_description->setReadOnly(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_prev);
    top->addWidget(m_currentSetText, 1);
    top->addWidget(m_next);
    auto* body = new QHBoxLayout;
    body->addWidget(m_inSet);
    body->addWidget(m_description, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_delete, m_edit, m_help, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_instruct);
    layout->addLayout(top);
    layout->addLayout(body);
    layout->addLayout(buttons);

    connect(m_prev, &QPushButton::clicked, this, &TAutoBrowser::btnPrevClick);
    connect(m_next, &QPushButton::clicked, this, &TAutoBrowser::btnNextClick);
    connect(m_new, &QPushButton::clicked, this, &TAutoBrowser::btnNewClick);
    connect(m_delete, &QPushButton::clicked, this, &TAutoBrowser::btnDeleteClick);
    connect(m_edit, &QPushButton::clicked, this, &TAutoBrowser::btnEditClick);
    connect(m_help, &QPushButton::clicked, this, [] { queue::showHelpTopic(kHelpTopic); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

TAutoBrowser::~TAutoBrowser() = default;

// Must be set before Activate: membersOf translates positions into IDs through this list, and with
// an empty one every set would appear to have no members.
void TAutoBrowser::setAllSchedules(const QStringList& scheduleIds)
{
    m_allIds = scheduleIds;
}

// The count is a copy and does not follow the list, so each change to the lines needs this call
// before ShowSet.
void TAutoBrowser::takeCount()
{
    m_setCount = int(m_lines.size());
}

void TAutoBrowser::Activate()
{
    takeCount();
    // Sets are numbered from 1, and 0 means there is none. The index into the lines is therefore
    // m_currentSet - 1.
    m_currentSet = m_setCount > 0 ? 1 : 0;
    ShowSet();
}

// The parsed members are bits, where bit i stands for the schedule at position i of m_allIds. The
// result follows the order of that list, not the order in the line, and is bounded by both the
// list's size and the highest bit available.
QStringList TAutoBrowser::membersOf(int line) const
{
    const CalendarRoutines::ScheduleSet members = CalendarRoutines::AutoSetMembers(m_lines, line, m_allIds);
    QStringList ids;
    for (qsizetype i = 0; i < m_allIds.size() && i < CalendarRoutines::kMaxMembers; ++i) {
        if (members.test(std::size_t(i)))
            ids.append(m_allIds.at(i));
    }
    return ids;
}

// Joins the names of the set flags: with only the second and fourth set, the text is "Monday,
// Wednesday". No flag gives an empty text.
QString TAutoBrowser::WeekdayNames(const WeekdayFlags& flags)
{
    QStringList names;
    for (std::size_t d = 0; d < flags.size(); ++d) {
        if (flags[d])
            names.append(kDayNames[d]);
    }
    return names.join(QStringLiteral(", "));
}

// Reads kind and number by the same rules as LoadSet, so a change to the format has to be made in
// both, in kindPart and in the parser.
QStringList TAutoBrowser::Describe(const AutoSet& set)
{
    const base::LocaleProfile& profile = base::localeProfile();
    QStringList lines = {QStringLiteral("Date range for this set: "),
                         profile.dateText(set.Start) + QStringLiteral(" to ") + profile.dateText(set.End) + u'.'};
    const QString n = QString::number(set.N);
    switch (set.Kind) {
    case 1:
        if (set.N == 0) {
            lines << QStringLiteral("Performed every week on the following days:") << WeekdayNames(set.Flags) + u'.';
        } else if (set.N == 1) {
            lines << QStringLiteral("Performed every day.");
        } else {
            lines << QStringLiteral("Performed on every ") + n + QStringLiteral(" days.");
        }
        break;
    case 2:
        lines << QStringLiteral("Performed every ") + n + QStringLiteral(" weeks on the following days:")
              << WeekdayNames(set.Flags) + u'.';
        break;
    default: {
        // The endings follow the last digit except for 11, 12 and 13, which keep "-th": 21 gives
        // "21-st" and 12 gives "12-th".
        QString suffix = QStringLiteral("-th");
        if (set.N == 1 || set.N == 21 || set.N == 31)
            suffix = QStringLiteral("-st");
        else if (set.N == 2 || set.N == 22)
            suffix = QStringLiteral("-nd");
        else if (set.N == 3 || set.N == 23)
            suffix = QStringLiteral("-rd");
        lines << QStringLiteral("Performed every ") + n + suffix + QStringLiteral(" day of the month.");
        break;
    }
    }
    return lines;
}

// Redraws everything from m_currentSet and m_setCount, which the caller must have brought up to
// date. With no sets it shows "Set 0 of 0" and empty fields.
void TAutoBrowser::ShowSet()
{
    m_currentSetText->setText(QStringLiteral("Set %1 of %2").arg(m_currentSet).arg(m_setCount));
    m_inSet->clear();
    m_description->clear();
    if (m_currentSet > 0) {
        const int line = m_currentSet - 1;
        m_inSet->addItems(membersOf(line));
        const QString& text = m_lines.at(line);
        AutoSet set;
        try {
            // Parsing starts after the first equals sign. In a line without one, indexOf gives -1,
            // so the cut falls at 0 and the whole line is parsed.
            CalendarRoutines::ParseAutoSet(QStringView(text).mid(text.indexOf(u'=') + 1), set);
            m_description->setPlainText(Describe(set).join(u'\n'));
        } catch (const CalendarRoutines::CalendarLineError& error) {
            // A line the user cannot read is still shown, so it can be deleted or mended.
            m_description->setPlainText(QString::fromUtf8(error.what()));
        }
    }
    // With no sets both numbers are 0, so Next is disabled by the same test as on the last set.
    m_next->setEnabled(m_currentSet != m_setCount);
    m_prev->setEnabled(m_currentSet > 1);
    m_delete->setEnabled(m_currentSet > 0);
}

void TAutoBrowser::btnPrevClick()
{
    if (m_currentSet > 1) {
        --m_currentSet;
        ShowSet();
    }
}

void TAutoBrowser::btnNextClick()
{
    if (m_currentSet < m_setCount) {
        ++m_currentSet;
        ShowSet();
    }
}

void TAutoBrowser::btnNewClick()
{
    m_options.LoadNew(m_allIds, base::clock().now().date());
    queue::runModal(m_options);
    takeCount();
    // An accepted set was appended, so its number equals the new count. With an empty list this
    // gives 0.
    m_currentSet = m_setCount;
    ShowSet();
}

void TAutoBrowser::btnDeleteClick()
{
    if (m_currentSet <= 0
        || !ui::prompter().confirm(QStringLiteral("Are you sure you want to delete this AutoSchedSets set?")))
        return;
    m_lines.removeAt(m_currentSet - 1);
    takeCount();
    // The number stays, so the next set moves into view: after deleting 2 of 3, the former third
    // is shown as 2 of 2. Deleting the last one steps back, and deleting the only one gives 0.
    m_currentSet = std::min(m_currentSet, m_setCount);
    ShowSet();
}

// Edits by taking the line out and letting the options form append the new one. A line that cannot
// be parsed is reported here, before the list is changed.
void TAutoBrowser::btnEditClick()
{
    if (m_currentSet <= 0) {
        ui::prompter().error(QStringLiteral("No sets available!"));
        return;
    }
    const int line = m_currentSet - 1;
    // A copy, not a reference: the line is removed below, and this text is what goes back if the
    // edit is abandoned.
    const QString text = m_lines.at(line);
    AutoSet set;
    try {
        CalendarRoutines::ParseAutoSet(QStringView(text).mid(text.indexOf(u'=') + 1), set);
    } catch (const CalendarRoutines::CalendarLineError& error) {
        ui::prompter().error(QString::fromUtf8(error.what()));
        return;
    }
    // Has to come before the removal, because membersOf reads the line by its index in the list.
    m_options.LoadSet(m_allIds, membersOf(line), set);

    // The line is out of the list while the form runs; it goes back to its place on every way out
    // other than OK, a failing form included, so a set is never lost.
    bool accepted = false;
    {
        struct PutBack
        {
            QStringList& lines;
            int at;
            const QString& text;
            // Held by reference, so the destructor sees the result assigned after the guard was
            // made. The variable is declared outside the block and outlives it.
            const bool& kept;
            ~PutBack()
            {
                if (!kept)
                    lines.insert(at, text);
            }
        } putBack{m_lines, line, text, accepted};
        m_lines.removeAt(line);
        // If the form throws, this assignment never happens, accepted stays false and the line is
        // put back.
        accepted = queue::runModal(m_options) == QDialog::Accepted;
    }
    // The block above has ended, so an abandoned line is back before the count is taken. After OK
    // on set 2 of 4, the edited set is shown as 4 of 4; after Cancel, set 2 is shown again.
    takeCount();
    if (accepted)
        m_currentSet = m_setCount;
    ShowSet();
}

} // namespace calendar
