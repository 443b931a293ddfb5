#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

class QFormLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TZelkorEdit;

namespace ini {
class IniFile;
}

// The queue's three retry settings as every setup form shows them: whole-number edits named
// "edtInitRetry", "edtDefRetry" (0-99) and "edtTime" (0-999 seconds), each a row of `form`.
struct RetryEdits
{
    TZelkorEdit* initRetry;
    TZelkorEdit* defRetry;
    TZelkorEdit* time;
};
RetryEdits addRetryRows(QWidget* parent, QFormLayout* form);

// The modem settings that stand in for the system's modem dialogs ("Properties"), modal over
// `parent`, saved into the settings file's [Ports] on OK; a settings file that cannot be read
// or written is said in an error box.
void EditModemSettings(QWidget* parent);

// "Communications Setup": the retry settings of the queue (immediate tries, deferred rounds,
// seconds between rounds) and, behind "Properties", the lines the machines use. A window of its
// own, also when given a parent; non-modal; frees itself on close; Escape is Cancel.
//
// OK writes the retry file "History.txt" in the data folder (the installer carries its first
// three lines into the settings), sets the queue's values and keeps them in the settings file's
// section "History", so the next start reads them back.
class TfmCommSetup final : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kCaption = "Communications Setup";
    static constexpr const char* kRetryFileName = "History.txt";

    explicit TfmCommSetup(QWidget* parent = nullptr);
    ~TfmCommSetup() override;

    TZelkorEdit* edtInitRetry() const { return m_initRetry; }
    TZelkorEdit* edtDefRetry() const { return m_defRetry; }
    TZelkorEdit* edtTime() const { return m_time; }
    QPushButton* btnModemSetup() const { return m_modemSetup; }
    QPushButton* btnAccept() const { return m_accept; }
    QPushButton* btnCancel() const { return m_cancel; }

    // "Properties": the port and modem dialog on the settings file; its OK writes the file.
    void btnModemSetupClick();
    // OK. False, with the form left open, when a number is refused (the field has the focus and
    // its range message was shown) or the retry file or the settings cannot be written (the
    // user is told why).
    bool btnAcceptClick();

protected:
    // Return or Enter in a field presses OK, as a dialog's default button takes it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TZelkorEdit* m_initRetry = nullptr;
    TZelkorEdit* m_defRetry = nullptr;
    TZelkorEdit* m_time = nullptr;
    QPushButton* m_modemSetup = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
};

// "History.txt" in the folder of the data alias.
QString RetryFilePath();
// The retry file's six lines: the three texts as entered, then "100", "0" and "2". Throws
// std::runtime_error naming the file when it cannot be written.
void WriteRetryFile(const QString& path, const QString& initRetry, const QString& defRetry,
                    const QString& waitTime);

// The lines of the machines: [Ports] maps COMn to a serial device, [Modems] maps a modem's name
// to its device and init string ("name=device,init string"). The dialog edits copies; Apply (on
// OK) writes them into the settings, which the caller saves.
class TfmModemSetup final : public QDialog
{
    Q_OBJECT

public:
    enum PortColumn { PortCom, PortDevice };
    enum ModemColumn { ModemName, ModemDevice, ModemInit };

    explicit TfmModemSetup(ini::IniFile& settings, QWidget* parent = nullptr);
    ~TfmModemSetup() override;

    QTableWidget* grdPorts() const { return m_ports; }
    QTableWidget* grdModems() const { return m_modems; }

    // A row for the next free COM number, on the first serial device no port maps to yet.
    void AddPortClick();
    void AddModemClick();
    // Drops the current row.
    void RemovePortClick();
    void RemoveModemClick();

    // Checks every row and writes [Ports] and [Modems] (rows removed are erased). False, with
    // nothing written and the reason shown, when a row cannot be stored.
    [[nodiscard]] bool Apply();
    void accept() override;

private:
    void fill();
    QString check() const;

    ini::IniFile& m_settings;
    QTableWidget* m_ports = nullptr;
    QTableWidget* m_modems = nullptr;
};

// Opens a new communications setup form (the "SetupCommPort" command).
TfmCommSetup* ShowCommSetup(QWidget* parent = nullptr);
