/*
 * Runs the dialogs through which a user picks, edits, duplicates, deletes and lists polling
 * schedules. SelectSchedule opens the schedule file and shows the list; from there
 * tSchedule::Maint edits one schedule and tSchEvent::Edit one of its events, each in its own modal
 * form. A form holds a reference to the object it edits and copies its fields back when the user
 * accepts, so the caller learns from the returned bool whether to store it. Storing is left to the
 * list form, which also keeps its rows in step with the file. For a run, the chosen schedule
 * leaves the list form through TakeResult, with its run mode and delay filled in.
 */
#include "shell/schedule/schedule_forms.h"

#include "comm/queue/modal_runner.h"
#include "comm/queue/queue_support.h"
#include "comm/queue/script_forms.h"
#include "comm/queue/scripts.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/machines/machine_list_form.h"
#include "core/model/tecr.h"
#include "core/settings/databases.h"
#include "core/storage/object_database.h"
#include "core/storage/object_stream.h"
#include "platform/db/errors.h"
#include "platform/report/layout.h"
#include "platform/report/preview_window.h"
#include "platform/ui/choice_list.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/prompter.h"
#include "shell/main_menu.h"
#include "shell/schedule/schedule.h"
#include "shell/schedule/schedule_listing.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using queue::detail::button;

namespace {

const QString kHelpTopic = QStringLiteral("Communicate__Schedule");
const QString kIdInUse = QStringLiteral("This Schedule Id is already in use.");
// List items keep a raw pointer to their event under this role. Starting above Qt::UserRole keeps
// it clear of the roles Qt uses itself, such as the display text.
constexpr int kFormEventRole = Qt::UserRole + 1;

// White marks the time field that belongs to the chosen run mode and grey the others. This is only
// a look: a grey field stays enabled, so it can still take the focus, and that is what switches
// the mode to it.
void setEditColour(QLineEdit* edit, bool white)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, white ? QColor(Qt::white) : QColor(192, 192, 192));
    edit->setPalette(palette);
}

} // namespace

// ---- TfmSchedSelct ----

TfmSchedSelct::TfmSchedSelct(bool maintain, QWidget* parent)
    : QDialog(parent), m_maintain(maintain), m_list(new QListWidget(this)),
      m_add(
          button(QStringLiteral("&Add"), QStringLiteral("btnAdd"), this, QStringLiteral("Add a new script"))),
      m_delete(button(QStringLiteral("&Delete"), QStringLiteral("btnDelete"), this,
                      QStringLiteral("Delete the highlighted script"))),
      m_select(button(QStringLiteral("&Select"), QStringLiteral("btnSelect"), this,
                      QStringLiteral("Select the highlighted Script"))),
      m_edit(button(QStringLiteral("&Edit"), QStringLiteral("btnEdit"), this,
                    QStringLiteral("Edit the highlighted script"))),
      m_dup(button(QStringLiteral("D&uplicate"), QStringLiteral("btnDup"), this,
                   QStringLiteral("Duplicate the highlighted script"))),
      m_listing(button(QStringLiteral("&View/Print List"), QStringLiteral("btnListing"), this,
                       QStringLiteral("View/Print a listing of the scripts"))),
      m_help(button(QStringLiteral("&Help"), QStringLiteral("btnHelp"), this,
                    QStringLiteral("Open the Help File to the Schedule"))),
      m_cancel(button(QStringLiteral("&Cancel"), QStringLiteral("btnCancel"), this,
                      QStringLiteral("Open the Help File to the Schedule"))),
      m_mode(new QGroupBox(QStringLiteral("Run Schedule As"), this)), m_listTime(new QLineEdit(this)),
      m_schedTime(new QLineEdit(this))
{
    setObjectName(QStringLiteral("fmSchedSelct"));
    setWindowTitle(QStringLiteral("Schedule List"));
    m_list->setObjectName(QStringLiteral("SchedList"));
    // Sorting is on before any row is added, so a row's position follows its text and not the
    // order of insertion. Code here should find a schedule by its id, not by a remembered row.
    m_list->setSortingEnabled(true);
    m_mode->setObjectName(QStringLiteral("rgMode"));

    auto* modeLayout = new QVBoxLayout(m_mode);
    const QStringList items{QStringLiteral("Run as scheduled"), QStringLiteral("Run as list now"),
                            QStringLiteral("Run as list in               hrs"),
                            QStringLiteral("Run with scheduled intervals in               hrs")};
    // The position of a caption is also its run mode: modeIndex returns it and btnSelectClick
    // stores it as RunMode. Reordering the captions would change what a selection means, and the
    // tests for 2 and 3 elsewhere in this class would have to follow.
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], m_mode);
        item->setObjectName(QStringLiteral("rgModeItem%1").arg(i));
        m_items.push_back(item);
        // Changing the choice toggles two radio buttons, one off and one on. Reacting only to the
        // one switched on recolours once, when the new choice is already in place.
        connect(item, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                colourEdits();
        });
        if (i < 2) {
            modeLayout->addWidget(item);
            continue;
        }
        QLineEdit* edit = i == 2 ? m_listTime : m_schedTime;
        edit->setObjectName(i == 2 ? QStringLiteral("edtListTime") : QStringLiteral("edtSchedTime"));
        // The mask asks for two digits on each side of the colon and shows an underscore for a
        // blank. It checks digits only, so 99:99 can be typed; the range is checked later by
        // TimeOfEdit.
        edit->setInputMask(QStringLiteral("99:99;_"));
        edit->setText(QStringLiteral("00:00"));
        edit->setMaximumWidth(60);
        edit->installEventFilter(this);
        // A blank typed over a digit reads as "0", so the text is always a time's shape.
        connect(edit, &QLineEdit::textEdited, this, [edit] {
            // displayText is read because it shows blanks as underscores, while text() leaves them
            // out. Deleting the second digit of 12:30 gives 1_:30, which is turned into 10:30.
            QString shown = edit->displayText();
            if (!shown.contains(u'_'))
                return;
            // setText moves the cursor to the end, so the caret is saved first and put back
            // afterwards. textEdited is not emitted for setText, so this handler does not call
            // itself.
            const int caret = edit->cursorPosition();
            shown.replace(u'_', u'0');
            edit->setText(shown);
            edit->setCursorPosition(caret);
        });
        auto* row = new QHBoxLayout;
        row->addWidget(item);
        row->addWidget(edit);
        row->addStretch(1);
        modeLayout->addLayout(row);
    }
    // Done after the loop because checking the button fires the toggled handler, and colourEdits
    // then walks the items and touches both time fields, which must be set up by then.
    m_items[0]->setChecked(true);
    colourEdits();

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_add, m_delete, m_select, m_edit, m_dup, m_listing, m_help, m_cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    top->addLayout(buttons);
    layout->addLayout(top, 1);
    layout->addWidget(m_mode);

    // With the select button disabled, maintenance cannot end in an accepted dialog, since
    // btnSelectClick is the only place that accepts. handleListChoice reads the same enabled state
    // to decide what a double click does.
    if (maintain) {
        m_select->setEnabled(false);
        m_mode->hide();
    }
    resize(420, maintain ? kMaintainHeight : kSelectHeight);
    // Half way between the screen's corner and the main window's.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A main window at 400, 200 puts this dialog at 200, 100. If there is no main window, the
        // dialog keeps its default placement.
        if (widget != this && qobject_cast<TfrmMainMenu*>(widget) != nullptr)
            move(widget->x() / 2, widget->y() / 2);
    }

    m_list->addItems(LoadAllSchedules().ids);
    // Setting the current row also selects it, so the buttons that need a highlighted schedule
    // work at once.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    connect(m_add, &QPushButton::clicked, this, &TfmSchedSelct::btnAddClick);
    connect(m_delete, &QPushButton::clicked, this, &TfmSchedSelct::btnDeleteClick);
    connect(m_select, &QPushButton::clicked, this, &TfmSchedSelct::btnSelectClick);
    connect(m_edit, &QPushButton::clicked, this, &TfmSchedSelct::btnEditClick);
    connect(m_dup, &QPushButton::clicked, this, &TfmSchedSelct::btnDupClick);
    connect(m_listing, &QPushButton::clicked, this, &TfmSchedSelct::btnListingClick);
    connect(m_help, &QPushButton::clicked, this, [] { queue::showHelpTopic(kHelpTopic); });
    connect(m_cancel, &QPushButton::clicked, this, &TfmSchedSelct::btnCancelClick);
    ui::chooseFromList(*m_list, ui::ChooseBy::DoubleClick,
                       [this](const QModelIndex&) { handleListChoice(); });
}

TfmSchedSelct::~TfmSchedSelct() = default;

int TfmSchedSelct::modeIndex() const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->isChecked())
            return int(i);
    }
    // Reached only if no button is checked; it falls back to the first mode, which needs no time.
    return 0;
}

void TfmSchedSelct::setModeIndex(int index)
{
    // The index must be that of an existing item, as there is no range check. Checking one button
    // unchecks its siblings, because radio buttons with the same parent exclude each other.
    m_items[std::size_t(index)]->setChecked(true);
    colourEdits();
}

void TfmSchedSelct::colourEdits()
{
    const int index = modeIndex();
    setEditColour(m_listTime, index == 2);
    setEditColour(m_schedTime, index == 3);
}

bool TfmSchedSelct::eventFilter(QObject* watched, QEvent* event)
{
    // Clicking or tabbing into a time field picks the run mode it belongs to. The event is then
    // passed on to the base class, so the field still handles its own focus.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_listTime)
            setModeIndex(2);
        else if (watched == m_schedTime)
            setModeIndex(3);
    }
    return QDialog::eventFilter(watched, event);
}

QString TfmSchedSelct::selectedId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // Current and selected are different states: after clearSelection, as at the end of
    // btnEditClick, a row is still current but no longer highlighted. Testing both keeps the
    // buttons from acting on a row the user does not see as chosen. An empty string means that
    // nothing is chosen.
    return item != nullptr && item->isSelected() ? item->text() : QString();
}

QStringList TfmSchedSelct::listedIds() const
{
    QStringList ids;
    for (int i = 0; i < m_list->count(); ++i)
        ids.append(m_list->item(i)->text());
    return ids;
}

void TfmSchedSelct::handleListChoice()
{
    if (m_select->isEnabled())
        btnSelectClick();
    else
        btnEditClick();
}

bool TfmSchedSelct::store(const tSchedule& schedule)
{
    // The storage layer may report a taken id through either of two exception types, and both give
    // the user the same message. The row is added only after AddSchedule returns, so a refused
    // schedule never appears in the list.
    try {
        AddSchedule(schedule);
    } catch (const db::DuplicateKey&) {
        ui::prompter().information(kIdInUse);
        return false;
    } catch (const EOdbKeyViolation&) {
        ui::prompter().information(kIdInUse);
        return false;
    }
    m_list->addItem(schedule.ScheduleId);
    m_list->sortItems();
    return true;
}

void TfmSchedSelct::btnAddClick()
{
    try {
        // Starts from a default schedule. The listed ids are handed over so that the form can
        // refuse a duplicate while the user can still correct it; store catches those that only
        // the file knows of.
        tSchedule schedule;
        if (schedule.Maint(listedIds(), this))
            store(schedule);
    } catch (const settings::EUserAbort&) {
        // Cancelled on the way: nothing to add.
    }
}

void TfmSchedSelct::btnDeleteClick()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    (void)DeleteSchedule(id);
    // takeItem detaches the row and passes its ownership to the caller, hence the delete.
    delete m_list->takeItem(m_list->currentRow());
}

void TfmSchedSelct::btnEditClick()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    const std::unique_ptr<tSchedule> schedule = FindSchedule(id);
    if (schedule == nullptr)
        return;
    // The old id is passed apart from the schedule because the form may have changed ScheduleId.
    // Renaming Night to Late replaces the record stored under Night.
    if (schedule->Maint(listedIds(), this))
        (void)ReplaceSchedule(id, *schedule);
    // After a cancel this writes the same text back, since the form changes ScheduleId only on
    // accept. After a rename the new text may belong elsewhere, so the list is sorted again.
    m_list->currentItem()->setText(schedule->ScheduleId);
    m_list->sortItems();
    m_list->clearSelection();
}

void TfmSchedSelct::btnDupClick()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    const std::unique_ptr<tSchedule> schedule = FindSchedule(id);
    if (schedule == nullptr)
        return;
    // With an empty id the form has no own name to exempt from its duplicate check, so even the
    // name of the schedule being copied is refused and the user must give a new one.
    schedule->ScheduleId.clear();
    if (schedule->Maint(listedIds(), this))
        store(*schedule);
}

std::optional<double> TfmSchedSelct::TimeOfEdit(const QString& text)
{
    const QStringList parts = text.trimmed().split(u':');
    // Exactly one colon is required, so 6 and 06:30:00 both yield no value.
    if (parts.size() != 2)
        return std::nullopt;
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = parts[0].trimmed().toInt(&hoursOk);
    const int minutes = parts[1].trimmed().toInt(&minutesOk);
    // QTime accepts hours 0 to 23 and minutes 0 to 59, so 24:00 and 12:60 are refused.
    if (!hoursOk || !minutesOk || !QTime::isValid(hours, minutes, 0))
        return std::nullopt;
    // The result is a fraction of a day, at least 0 and below 1. For 06:30 that is 390 minutes
    // over 1440, about 0.2708.
    return double(hours * 60 + minutes) / 1440.0;
}

void TfmSchedSelct::btnSelectClick()
{
    if (!m_select->isEnabled())
        return;
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    const int mode = modeIndex();
    // Stays zero for the first two modes, whatever the time fields contain.
    double delay = 0.0;
    if (mode == 2 || mode == 3) {
        // Checked before the schedule is read: a time that is none chooses nothing.
        QLineEdit* edit = mode == 2 ? m_listTime : m_schedTime;
        const QString text = edit->displayText().replace(u'_', u'0');
        const std::optional<double> time = TimeOfEdit(text);
        if (!time) {
            ui::prompter().error(QStringLiteral("'%1' is not a valid time").arg(text));
            edit->setFocus();
            return;
        }
        delay = *time;
    }
    // The schedule is read from storage now, not when the list was filled. If it can no longer be
    // found, the dialog stays open and the user can choose another.
    m_result = FindSchedule(id);
    if (m_result == nullptr)
        return;
    m_result->RunMode = mode;
    m_result->Delay = delay;
    accept();
}

void TfmSchedSelct::btnCancelClick()
{
    m_result.reset();
    reject();
}

void TfmSchedSelct::btnListingClick()
{
    if (m_list->count() == 0)
        return;
    // The listing gets the ids in the order shown on screen, and an empty list opens no preview.
    TQrSchedule listing(listedIds());
    report::showPreview(report::layout(listing.report()), this);
}

std::unique_ptr<tSchedule> TfmSchedSelct::TakeResult()
{
    // Gives the schedule away: a second call returns null. It is meant to be called once, after
    // the dialog has been accepted.
    return std::move(m_result);
}

std::unique_ptr<tSchedule> SelectSchedule(bool maintain, QWidget* parent)
{
    {
        // The inner block ends the guard's life before the form is built, so it does not last for
        // as long as the dialog is open. The file is opened here first because the form's
        // constructor already loads the schedules.
        BusyGuard busy(SchedFileBusy());
        (void)OpenSchedFile();
    }
    TfmSchedSelct form(maintain, parent);
    // Closing or cancelling the form gives null, and so does maintenance, where nothing can be
    // selected. Callers have to test the result.
    if (queue::runModal(form) != QDialog::Accepted)
        return nullptr;
    return form.TakeResult();
}

// ---- TfmScheduleMaint ----

TfmScheduleMaint::TfmScheduleMaint(tSchedule& schedule, const QStringList& scheduleIds, QWidget* parent)
    : QDialog(parent), m_schedule(schedule), m_ids(scheduleIds), m_id(new QLineEdit(this)),
      m_events(new QListWidget(this)), m_add(button(QStringLiteral("&Add Event"), QStringLiteral("btnAdd"),
                                                    this, QStringLiteral("Add a new Event"))),
      m_edit(button(QStringLiteral("&Edit Event"), QStringLiteral("btnEdit"), this,
                    QStringLiteral("Edit the highlighted Event"))),
      m_delete(button(QStringLiteral("&Delete Event"), QStringLiteral("btnDelete"), this,
                      QStringLiteral("Delete the highlighted Event"))),
      m_accept(button(QStringLiteral("Accep&t"), QStringLiteral("btnAcpt"), this,
                      QStringLiteral("Accept the Schedule"))),
      m_cancel(button(QStringLiteral("&Cancel"), QStringLiteral("btnCancel"), this,
                      QStringLiteral("Discard all changes"))),
      m_help(button(QStringLiteral("&Help"), QStringLiteral("btnHelp"), this)),
      m_autoExport(new QCheckBox(QStringLiteral("Auto Export"), this)),
      m_autoReport(new QCheckBox(QStringLiteral("Auto Report (Auto Print)"), this)),
      m_fileName(new QLineEdit(this)),
      m_browse(button(QStringLiteral("&Browse"), QStringLiteral("btnBrowse"), this)),
      m_exportFile(new QGroupBox(QStringLiteral("Export File"), this))
{
    setObjectName(QStringLiteral("fmScheduleMaint"));
    setWindowTitle(QStringLiteral("Schedule Maintenance"));
    m_id->setObjectName(QStringLiteral("edSchId"));
    m_id->setMaxLength(tSchedule::kMaxIdLength);
    m_id->setToolTip(QStringLiteral("A unique name for this Schedule"));
    m_events->setObjectName(QStringLiteral("lbSchEvents"));
    m_events->setToolTip(QStringLiteral("The machines to poll and times to poll them"));
    m_events->setSortingEnabled(true);
    m_events->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    m_autoExport->setObjectName(QStringLiteral("cbxAutoExport"));
    m_autoReport->setObjectName(QStringLiteral("cbxAutoReport"));
    m_fileName->setObjectName(QStringLiteral("edtFileName"));
    m_exportFile->setObjectName(QStringLiteral("rgpExportFile"));
    auto* exportLayout = new QVBoxLayout(m_exportFile);
    // The group lives on the box, where a stored choice outside the items gets its own button.
    m_exportGroup = new QButtonGroup(m_exportFile);
    for (const QString& text : {QStringLiteral("Overwrite File"), QStringLiteral("Append To File"),
                                QStringLiteral("Auto New (Date/Time)")}) {
        auto* item = new QRadioButton(text, m_exportFile);
        // The id is the count before the item is pushed, so the three choices get 0, 1 and 2.
        // These ids are what is written to AppendFile, so their order is part of the stored data.
        m_exportGroup->addButton(item, int(m_exportItems.size()));
        m_exportItems.push_back(item);
        exportLayout->addWidget(item);
    }

    auto* layout = new QVBoxLayout(this);
    auto* idRow = new QFormLayout;
    idRow->addRow(QStringLiteral("Schedule ID"), m_id);
    layout->addLayout(idRow);
    layout->addWidget(new QLabel(QStringLiteral("Scheduled Events"), this));
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_events, 1);
    auto* eventButtons = new QVBoxLayout;
    for (QPushButton* b : {m_add, m_edit, m_delete})
        eventButtons->addWidget(b);
    eventButtons->addStretch();
    middle->addLayout(eventButtons);
    layout->addLayout(middle, 1);
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_autoExport);
    optionsLayout->addWidget(m_autoReport);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Export File Name:"), options));
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(m_browse);
    optionsLayout->addLayout(fileRow);
    optionsLayout->addWidget(m_exportFile);
    layout->addWidget(options);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    for (QPushButton* b : {m_accept, m_cancel, m_help})
        bottom->addWidget(b);
    layout->addLayout(bottom);
    resize(560, 600);

    m_id->setText(schedule.ScheduleId);
    m_autoExport->setChecked(schedule.AutoExport);
    m_autoReport->setChecked(schedule.AutoReport);
    m_fileName->setText(schedule.FileName);
    ui::selectStored(m_exportGroup, schedule.AppendFile);
    // Called by hand because setChecked does not emit clicked. Without it the file name controls
    // would not match the stored export setting when the form opens.
    cbxAutoExportClick();
    // Event numbers start at 1 and run up to and including EventCount. The form works on clones,
    // so changes to events do not reach the schedule if the user cancels.
    for (qint32 i = 1; i <= schedule.EventCount(); ++i)
        addEventLine(CloneAs(schedule.Event(i)));

    connect(m_add, &QPushButton::clicked, this, &TfmScheduleMaint::btnAddClick);
    connect(m_edit, &QPushButton::clicked, this, &TfmScheduleMaint::btnEditClick);
    connect(m_delete, &QPushButton::clicked, this, &TfmScheduleMaint::btnDeleteClick);
    connect(m_accept, &QPushButton::clicked, this, &TfmScheduleMaint::btnAcptClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { queue::showHelpTopic(kHelpTopic); });
    connect(m_browse, &QPushButton::clicked, this, &TfmScheduleMaint::btnBrowseClick);
    connect(m_fileName, &QLineEdit::editingFinished, this, &TfmScheduleMaint::edtFileNameExit);
    connect(m_autoExport, &QCheckBox::clicked, this, &TfmScheduleMaint::cbxAutoExportClick);
}

TfmScheduleMaint::~TfmScheduleMaint() = default;

tSchEvent* TfmScheduleMaint::eventOf(const QListWidgetItem* item) const
{
    // The pointer does not own the event; m_copies does. The cast back from void is valid because
    // addEventLine stored exactly a tSchEvent pointer. A null item gives null.
    return item != nullptr ? static_cast<tSchEvent*>(item->data(kFormEventRole).value<void*>()) : nullptr;
}

void TfmScheduleMaint::addEventLine(std::unique_ptr<tSchEvent> event)
{
    auto* item = new QListWidgetItem(event->SortKey());
    // The address has to be taken before the event is moved into m_copies. It stays valid when
    // that container grows, because moving a unique_ptr does not move the object it points to.
    item->setData(kFormEventRole, QVariant::fromValue(static_cast<void*>(event.get())));
    m_copies.push_back(std::move(event));
    m_events->addItem(item);
    m_events->setCurrentItem(item);
}

void TfmScheduleMaint::cbxAutoExportClick()
{
    const bool on = m_autoExport->isChecked();
    m_browse->setEnabled(on);
    m_fileName->setEnabled(on);
    m_exportFile->setEnabled(on);
}

void TfmScheduleMaint::btnBrowseClick()
{
    const std::optional<QString> name = ui::prompter().saveFileName(
        QString(), m_fileName->text(),
        QStringLiteral("Zelkor Export File (*.txt);;Excel CSV File (*.csv);;All Files (*)"));
    if (!name)
        return;
    // setText does not emit editingFinished, so the extension rule is applied by the direct call
    // that follows.
    m_fileName->setText(*name);
    edtFileNameExit();
}

void TfmScheduleMaint::edtFileNameExit()
{
    const QString name = m_fileName->text();
    // No name is no file: ".txt" alone would pass for one.
    if (name.isEmpty())
        return;
    // The comparison ignores case but the name keeps its own. Data.CSV stays as it is, polls
    // becomes polls.txt, and polls.dat becomes polls.dat.txt. Running this twice changes nothing
    // more.
    const QString lower = name.toLower();
    if (!lower.endsWith(QStringLiteral(".txt")) && !lower.endsWith(QStringLiteral(".csv")))
        m_fileName->setText(name + QStringLiteral(".txt"));
}

void TfmScheduleMaint::btnAddClick()
{
    auto event = std::make_unique<tSchEvent>();
    // Keeps reopening the event form until the user cancels it, which makes it quick to enter
    // several similar events. The clone left over at the cancel is dropped.
    while (event->Edit(this)) {
        // Cloned before the move, since event is empty afterwards.
        std::unique_ptr<tSchEvent> next = CloneAs(event.get());
        addEventLine(std::move(event));
        // The next one starts from the one just added.
        event = std::move(next);
    }
}

void TfmScheduleMaint::btnEditClick()
{
    QListWidgetItem* item = m_events->currentItem();
    tSchEvent* event = eventOf(item);
    if (event == nullptr || !item->isSelected())
        return;
    (void)event->Edit(this);
    // The row text is rebuilt even after a cancel, because opening the event form can already
    // clear MachId when the machine no longer exists.
    item->setText(event->SortKey());
}

void TfmScheduleMaint::btnDeleteClick()
{
    QListWidgetItem* item = m_events->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    const int row = m_events->row(item);
    // Row and event pointer are read while the item still exists, as the next step deletes it. The
    // pointer is then used to find the owning copy by address, so another event with equal
    // contents is left alone.
    const tSchEvent* event = eventOf(item);
    delete m_events->takeItem(row);
    std::erase_if(m_copies, [event](const std::unique_ptr<tSchEvent>& copy) { return copy.get() == event; });
    // The row that moves up into the gap is chosen, or the new last one. Deleting row 3 of rows 0
    // to 3 leaves three, and min(3, 2) picks row 2.
    if (m_events->count() > 0)
        m_events->setCurrentRow(std::min(row, m_events->count() - 1));
}

void TfmScheduleMaint::btnAcptClick()
{
    // Completes the file name first, so that the checks and the stored value see its final form.
    // Every check below returns before m_schedule is touched, so a refused accept leaves the
    // schedule as it was and the form open.
    edtFileNameExit();
    const QString id = m_id->text();
    if (m_events->count() == 0) {
        ui::prompter().information(QStringLiteral(
            "This schedule contains no events.  You can not save a schedule with no events.  If you wish to "
            "delete "
            "this schedule, please click Cancel and delete the schedule from the schedule list window."));
        return;
    }
    if (m_autoExport->isChecked() && m_fileName->text().isEmpty()) {
        ui::prompter().information(
            QStringLiteral("You must have a filename selected if you plan on using Auto Export."));
        return;
    }
    if (id.isEmpty()) {
        ui::prompter().warning(QStringLiteral("Schedule ID required"));
        return;
    }
    if (!IsValidScheduleId(id)) {
        ui::prompter().information(
            QStringLiteral("A Schedule Id can not contain a Tab, \"=\" or a line break."));
        return;
    }
    // The schedule's own id is in the list too, so it is exempted, and this also allows a change
    // of case only, such as night to Night. Any other listed id is refused, whatever its case.
    if (id.compare(m_schedule.ScheduleId, Qt::CaseInsensitive) != 0 &&
        m_ids.contains(id, Qt::CaseInsensitive)) {
        ui::prompter().information(kIdInUse);
        return;
    }
    m_schedule.ScheduleId = id;
    m_schedule.AutoExport = m_autoExport->isChecked();
    m_schedule.AutoReport = m_autoReport->isChecked();
    m_schedule.FileName = m_fileName->text();
    // A stored choice outside the items is written back as it was; with none chosen it stays.
    if (m_exportGroup->checkedId() >= 0)
        m_schedule.AppendFile = qint32(m_exportGroup->checkedId());
    // The events are rebuilt from the rows, so they are stored in the sorted order of the list.
    // They are cloned once more because the form keeps ownership of its working copies.
    m_schedule.ClearEvents();
    for (int row = 0; row < m_events->count(); ++row)
        m_schedule.AddEvent(CloneAs(eventOf(m_events->item(row))));
    accept();
}

bool tSchedule::Maint(const QStringList& scheduleIds, QWidget* parent)
{
    TfmScheduleMaint form(*this, scheduleIds, parent);
    return queue::runModal(form) == QDialog::Accepted;
}

// ---- TfmSchedEventMaint ----

TfmSchedEventMaint::TfmSchedEventMaint(tSchEvent& event, QWidget* parent)
    : QDialog(parent), m_event(event), m_machines(new QComboBox(this)), m_scripts(new QComboBox(this)),
      m_time(new QTimeEdit(this)),
      m_accept(button(QStringLiteral("Accep&t"), QStringLiteral("btnAccept"), this)),
      m_cancel(button(QStringLiteral("&Cancel"), QStringLiteral("btnCancel"), this)),
      m_editMachines(button(QStringLiteral("Edit &Machines"), QStringLiteral("btnEdtMachs"), this)),
      m_editScripts(button(QStringLiteral("Edit &Scripts"), QStringLiteral("btnEdtScrpts"), this)),
      m_help(button(QStringLiteral("&Help"), QStringLiteral("btnHelp"), this))
{
    setObjectName(QStringLiteral("fmSchedEventMaint"));
    setWindowTitle(QStringLiteral("Scheduled Event"));
    m_machines->setObjectName(QStringLiteral("cbMachId"));
    m_scripts->setObjectName(QStringLiteral("cbScrptId"));
    m_time->setObjectName(QStringLiteral("DateTimePicker1"));
    m_time->setDisplayFormat(QStringLiteral("h:mm:ss AP"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* machineRow = new QHBoxLayout;
    machineRow->addWidget(m_machines, 1);
    machineRow->addWidget(m_editMachines);
    form->addRow(QStringLiteral("Machine to Poll"), machineRow);
    auto* scriptRow = new QHBoxLayout;
    scriptRow->addWidget(m_scripts, 1);
    scriptRow->addWidget(m_editScripts);
    form->addRow(QStringLiteral("Script to Use"), scriptRow);
    form->addRow(QStringLiteral("Time to Poll"), m_time);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_accept, m_cancel, m_help})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    fillMachines();
    // The event's values are loaded before the signals are connected below, so filling the form
    // does not trigger cbMachIdChange; the scripts are filled by an explicit call instead.
    m_time->setTime(event.PollTimeOfDay());
    if (!event.MachId.isEmpty()) {
        const int index = m_machines->findText(event.MachId);
        if (index < 0) {
            ui::prompter().information(event.MachId + QStringLiteral(" was deleted, select a new machine."));
            // Clearing the id skips the script lookup below, which would make no sense without a
            // machine. The index is -1 here, so the box shows no choice and btnAcceptClick insists
            // on a new one.
            event.MachId.clear();
        }
        m_machines->setCurrentIndex(index);
    }
    if (!event.MachId.isEmpty()) {
        fillScripts();
        const int index = m_scripts->findText(event.ScrptId);
        if (index < 0)
            ui::prompter().information(event.ScrptId + QStringLiteral(" was deleted, select a new Script."));
        m_scripts->setCurrentIndex(index);
    }

    connect(m_machines, &QComboBox::currentIndexChanged, this, &TfmSchedEventMaint::cbMachIdChange);
    connect(m_accept, &QPushButton::clicked, this, &TfmSchedEventMaint::btnAcceptClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_editMachines, &QPushButton::clicked, this, &TfmSchedEventMaint::btnEdtMachsClick);
    connect(m_editScripts, &QPushButton::clicked, this, &TfmSchedEventMaint::btnEdtScrptsClick);
    connect(m_help, &QPushButton::clicked, this, [] { queue::showHelpTopic(kHelpTopic); });
}

TfmSchedEventMaint::~TfmSchedEventMaint() = default;

void TfmSchedEventMaint::fillMachines()
{
    // Adding items to an empty combo box makes the first one current and emits a change. The
    // blocker hides this until the index is back at -1, so the script list is not loaded for a
    // machine nobody picked.
    const QSignalBlocker block(m_machines);
    m_machines->clear();
    m_machines->addItems(ReadMachineIds(OpenMachineFile()).ids);
    m_machines->setCurrentIndex(-1);
}

void TfmSchedEventMaint::fillScripts()
{
    // Cleared before the early returns, so without a usable machine the box is empty and does not
    // keep another machine's scripts.
    m_scripts->clear();
    if (m_machines->currentIndex() < 0)
        return;
    const std::unique_ptr<tMachine> machine = FindMachine(m_machines->currentText());
    if (machine == nullptr || machine->Ecr() == nullptr)
        return;
    m_scripts->addItems(ListScriptIds(machine->Ecr()).ids);
    // Undoes the automatic choice of the first item, so that the user picks a script on purpose.
    m_scripts->setCurrentIndex(-1);
}

void TfmSchedEventMaint::cbMachIdChange()
{
    fillScripts();
}

void TfmSchedEventMaint::btnEdtMachsClick()
{
    const std::unique_ptr<tMachine> chosen = SelectMachine(false, this);
    // Refilled even if nothing was chosen, because the machines may have been edited in that
    // dialog.
    fillMachines();
    if (chosen != nullptr) {
        m_machines->setCurrentIndex(m_machines->findText(chosen->MachineId()));
        // Needed when the chosen machine is not found: the index then stays at -1, no change
        // signal is sent, and the scripts would not be refreshed.
        fillScripts();
    }
}

void TfmSchedEventMaint::btnEdtScrptsClick()
{
    const std::unique_ptr<tMachine> machine =
        m_machines->currentIndex() >= 0 ? FindMachine(m_machines->currentText()) : nullptr;
    const tEcr* ecr = machine != nullptr ? machine->Ecr() : nullptr;
    const std::unique_ptr<tScrpt> chosen = SelectScript(machine.get(), ecr, false, this);
    // Refilling drops the current choice and picks up scripts added or removed in the dialog, so
    // it must come before the chosen one is looked up.
    fillScripts();
    // A script is preselected only if it was made for the same class as this machine's ecr, since
    // an equal id could otherwise match a different script in the list.
    if (chosen != nullptr && ecr != nullptr && chosen->EcrClass == &ecr->ClassType())
        m_scripts->setCurrentIndex(m_scripts->findText(chosen->ScrptID));
}

void TfmSchedEventMaint::btnAcceptClick()
{
    // An index of -1 means no choice, as left by the fill methods or by a lookup that found
    // nothing. The event is written only after both boxes pass.
    if (m_machines->currentIndex() < 0) {
        ui::prompter().information(QStringLiteral("Machine must be specified"));
        return;
    }
    if (m_scripts->currentIndex() < 0) {
        ui::prompter().information(QStringLiteral("Script must be specified"));
        return;
    }
    m_event.SetPollTimeOfDay(m_time->time());
    m_event.MachId = m_machines->currentText();
    m_event.ScrptId = m_scripts->currentText();
    accept();
}

bool tSchEvent::Edit(QWidget* parent)
{
    TfmSchedEventMaint form(*this, parent);
    // True means the event now holds the accepted values. The caller decides whether to keep it:
    // btnAddClick uses the result to continue its loop.
    return queue::runModal(form) == QDialog::Accepted;
}
