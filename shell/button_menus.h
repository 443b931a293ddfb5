#pragma once

#include <QDialog>

class QPushButton;
class TdmEffector;

// The two small button menus of the main window. Both run modally, stay open after a command,
// and close on Alt+X (and on Alt+F9, which the older keyboards' users were taught).
class ButtonMenu : public QDialog
{
    Q_OBJECT
public:
    explicit ButtonMenu(QWidget* parent = nullptr);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    // A button on the menu's panel.
    QPushButton* addButton(const QString& name, const QString& caption);
    // A button on the menu's panel that runs `command` of the effector.
    QPushButton* addCommand(const QString& name, const QString& caption, TdmEffector& effector,
                            void (TdmEffector::*command)());
};

// "Setup Menu": the setup forms of the program.
class TfmSetup : public ButtonMenu
{
    Q_OBJECT
public:
    explicit TfmSetup(TdmEffector& effector, QWidget* parent = nullptr);

    QPushButton* btnSched() const { return m_schedules; }
    QPushButton* btnMachMaint() const { return m_machines; }
    QPushButton* BtnScrpt() const { return m_scripts; }
    QPushButton* btnExprts() const { return m_exports; }
    QPushButton* btnFlNames() const { return m_preferences; }
    QPushButton* btnCal() const { return m_calendar; }

    // "&Schedules": the schedule list, its button disabled while the list is open.
    void btnSchedClick();
    // "&Calendar": the calendar editor over the calendar files of the data folder, its button
    // disabled while it is open.
    void btnCalClick();

private:
    TdmEffector& m_effector;
    QPushButton* m_schedules;
    QPushButton* m_machines;
    QPushButton* m_scripts;
    QPushButton* m_exports;
    QPushButton* m_preferences;
    QPushButton* m_calendar;
};

// "Communications Menu": polls and program transfers.
class TfrmCommMenu : public ButtonMenu
{
    Q_OBJECT
public:
    explicit TfrmCommMenu(TdmEffector& effector, QWidget* parent = nullptr);

    QPushButton* btnPrompted() const { return m_prompted; }
    QPushButton* btnScript() const { return m_script; }
    QPushButton* btnSchedule() const { return m_schedule; }
    QPushButton* btnSaveAPrg() const { return m_saveA; }
    QPushButton* BitBtnSavePrgs() const { return m_savePrgs; }
    QPushButton* BitBtnSaveAll() const { return m_saveAll; }
    QPushButton* btnSndAPrg() const { return m_sendA; }
    QPushButton* BitBtnSendPrgs() const { return m_sendPrgs; }
    QPushButton* BitBtnSendAll() const { return m_sendAll; }

private:
    QPushButton* m_prompted;
    QPushButton* m_script;
    QPushButton* m_schedule;
    QPushButton* m_saveA;
    QPushButton* m_savePrgs;
    QPushButton* m_saveAll;
    QPushButton* m_sendA;
    QPushButton* m_sendPrgs;
    QPushButton* m_sendAll;
};
