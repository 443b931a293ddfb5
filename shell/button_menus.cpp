/*
 * Builds two menus of buttons that stack in one column and pass their clicks on to the effector.
 * The base class supplies the layout, the closing keys and the helpers that create buttons, and
 * the derived constructors call those helpers in display order. Most clicks go straight to an
 * effector method; schedules and calendar pass through the setup menu itself, which blocks their
 * button while the work runs.
 */
#include "shell/button_menus.h"

#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_placement.h"
#include "shell/calendar/calendar_form.h"
#include "shell/effector.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

ButtonMenu::ButtonMenu(QWidget* parent) : QDialog(parent)
{
    // The dialog owns this layout. addButton reaches it through layout(), so it has to exist
    // before a derived constructor adds anything.
    new QVBoxLayout(this);
}

// Acts on the release, and Alt must still be held when X or F9 goes up. Other keys keep the
// dialog's usual handling.
void ButtonMenu::keyReleaseEvent(QKeyEvent* event)
{
    if (event->modifiers().testFlag(Qt::AltModifier) && (event->key() == Qt::Key_X || event->key() == Qt::Key_F9)) {
        close();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

QPushButton* ButtonMenu::addButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    layout()->addWidget(button);
    return button;
}

// Connects the click directly to the effector, with no slot in the menu. Qt drops the connection
// when either object is destroyed.
QPushButton* ButtonMenu::addCommand(const QString& name, const QString& caption, TdmEffector& effector,
                                    void (TdmEffector::*command)())
{
    QPushButton* button = addButton(name, caption);
    connect(button, &QPushButton::clicked, &effector, command);
    return button;
}

// The underlined letters S, M, R, E, P and C are all different; a new button needs a free one, or
// its shortcut becomes ambiguous.
TfmSetup::TfmSetup(TdmEffector& effector, QWidget* parent) : ButtonMenu(parent), m_effector(effector)
{
    setObjectName(QStringLiteral("fmSetup"));
    setWindowTitle(QStringLiteral("Setup Menu"));
    ui::keepCaptionWhole(*this);
    m_schedules = addButton(QStringLiteral("btnSched"), QStringLiteral("&Schedules"));
    connect(m_schedules, &QPushButton::clicked, this, &TfmSetup::btnSchedClick);
    m_machines = addCommand(QStringLiteral("btnMachMaint"), QStringLiteral("&Machines"), effector,
                            &TdmEffector::DoMachineMaint);
    m_scripts = addCommand(QStringLiteral("BtnScrpt"), QStringLiteral("Sc&ripts"), effector, &TdmEffector::ScriptMaint);
    m_exports = addCommand(QStringLiteral("btnExprts"), QStringLiteral("&Exports"), effector, &TdmEffector::DoExports);
    m_preferences = addCommand(QStringLiteral("btnFlNames"), QStringLiteral("&Preferences"), effector,
                               &TdmEffector::DoFileNames);
    m_calendar = addButton(QStringLiteral("btnCal"), QStringLiteral("&Calendar"));
    connect(m_calendar, &QPushButton::clicked, this, &TfmSetup::btnCalClick);
}

void TfmSetup::btnSchedClick()
{
    // Enabled again on every way out, a failure included.
    struct Reenable
    {
        QPushButton* button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{m_schedules};
    // The guard already exists at this point, so no way out can leave the button disabled.
    m_schedules->setEnabled(false);
    m_effector.DoSchedMaint();
}

void TfmSetup::btnCalClick()
{
    struct Reenable
    {
        QPushButton* button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{m_calendar};
    m_calendar->setEnabled(false);
    // The guard stands outside the try block, so the button stays disabled until the error message
    // has been dismissed. Exceptions of other types pass through to the caller, and the button is
    // still enabled again.
    try {
        calendar::EditCalendarFiles(settings::GetAliasDirectory(settings::GetDataAlias()), this);
    } catch (const std::runtime_error& error) {
        // A file that cannot be read or written, or a calendar whose date is not one: said here,
        // the files left as they were.
        ui::prompter().error(QString::fromUtf8(error.what()));
    }
}

// Nine commands share the menu, so the shortcut letters come from inside the words: P, C, H, A, V,
// L, E, D and R, each used once.
TfrmCommMenu::TfrmCommMenu(TdmEffector& effector, QWidget* parent) : ButtonMenu(parent)
{
    setObjectName(QStringLiteral("frmCommMenu"));
    setWindowTitle(QStringLiteral("Communications Menu"));
    ui::keepCaptionWhole(*this);
    m_prompted = addCommand(QStringLiteral("btnPrompted"), QStringLiteral("&Prompted"), effector,
                            &TdmEffector::PromptedPoll);
    m_script = addCommand(QStringLiteral("btnScript"), QStringLiteral("S&cript"), effector, &TdmEffector::PollAScript);
    m_schedule = addCommand(QStringLiteral("btnSchedule"), QStringLiteral("Sc&hedule"), effector,
                            &TdmEffector::PollASchedule);
    m_saveA = addCommand(QStringLiteral("btnSaveAPrg"), QStringLiteral("S&ave a Program"), effector,
                         &TdmEffector::SaveAPrg);
    m_savePrgs = addCommand(QStringLiteral("BitBtnSavePrgs"), QStringLiteral("Sa&ve Programs"), effector,
                            &TdmEffector::SaveSelectedPrgs);
    m_saveAll = addCommand(QStringLiteral("BitBtnSaveAll"), QStringLiteral("Save A&ll Programs"), effector,
                           &TdmEffector::SaveAllPrg);
    m_sendA = addCommand(QStringLiteral("btnSndAPrg"), QStringLiteral("S&end a Program"), effector,
                         &TdmEffector::SendAPrg);
    m_sendPrgs = addCommand(QStringLiteral("BitBtnSendPrgs"), QStringLiteral("Sen&d Programs"), effector,
                            &TdmEffector::SendSelectedPrgs);
    m_sendAll = addCommand(QStringLiteral("BitBtnSendAll"), QStringLiteral("Send All P&rograms"), effector,
                           &TdmEffector::SendAllPrg);
}
