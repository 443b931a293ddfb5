#pragma once

#include <QDialog>

class QListWidget;

namespace ini {
class IniFile;
}

namespace settings {

// The device-selection dialog of the machine edit form. It offers "Direct to COM" + n for every
// COM port the settings name and for every serial device of this machine (a device that no COM
// number maps to yet gets the next free number, written to [Ports] when it is chosen), then one
// entry per modem of [Modems].
class TfmGetCommPort : public QDialog
{
    Q_OBJECT
public:
    explicit TfmGetCommPort(ini::IniFile& settings, QWidget* parent = nullptr);

    // Shows the dialog on the settings file of the data alias. True after OK with `portText`
    // set to the chosen entry's stored text; false after Cancel with `portText` unchanged.
    static bool Execute(QString& portText, QWidget* parent = nullptr);

    // The stored texts in the order shown (for the form's tests).
    QStringList entries() const;
    void selectEntry(const QString& portText);
    // The chosen entry's stored text; maps a new device into [Ports] first (the caller saves).
    QString acceptedPortText();

private:
    struct Entry
    {
        QString portText;
        QString device;
        bool newMapping = false;
    };

    void fill();

    ini::IniFile& m_settings;
    QListWidget* m_list;
    std::vector<Entry> m_entries;
};

} // namespace settings
