#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ini {
class IniFile;
}

// The names a machine stores for its line, and the devices behind them. A machine keeps the
// stored form "Direct to COM" + n; the settings file's [Ports] section maps COMn to a serial
// device (by default /dev/ttyS(n-1)), and [Modems] maps a modem's name to its device and init
// string. Any other device path written in place of a port name works as it stands.
namespace serial {

struct ModemEntry
{
    QString name;
    QString device;
    QString initString;
};

class PortMap
{
public:
    static constexpr const char* kPortsSection = "Ports";
    static constexpr const char* kModemsSection = "Modems";
    static constexpr const char* kDirectPrefix = "Direct to COM";

    explicit PortMap(const ini::IniFile& settings);

    // n of "Direct to COM" + n (any case, blanks allowed before the number); none otherwise.
    static std::optional<int> comNumber(const QString& portText);
    static QString directName(int comNumber);

    // The device of COMn: the [Ports] entry, else /dev/ttyS(n-1).
    QString deviceOfCom(int comNumber) const;
    // The COM numbers the settings name, in ascending order.
    std::vector<int> configuredComNumbers() const;
    // The COM number whose device is `device`, when one maps to it (configured or default).
    std::optional<int> comOfDevice(const QString& device, int highestDefault = 32) const;

    std::vector<ModemEntry> modems() const;
    std::optional<ModemEntry> modem(const QString& name) const;

    // What a stored port text opens: a COM port's device, a modem's device, or the text itself
    // when it is a device path. Empty when it names nothing.
    QString deviceFor(const QString& portText) const;

    // Why the line of `portText` could not be opened, in words that lead to the fix: the port
    // as the machine names it, the device behind it, what is wrong, and where the mapping is
    // kept, e.g. "Direct to COM1 (/dev/ttyUSB0): no such device; see [Ports] in
    // /home/ann/.config/Kervale/ipsh634.cgr". A device that is there but would not open is
    // given `systemText`, the system's own reason; a modem points at [Modems].
    QString openFailureText(const QString& portText, const QString& systemText) const;

    // Writes COMn=device into [Ports].
    static void setComDevice(ini::IniFile& settings, int comNumber, const QString& device);

private:
    const ini::IniFile& m_settings;
};

// The serial devices this machine has now (e.g. /dev/ttyS0, /dev/ttyUSB0), sorted.
QStringList availableSerialDevices();

} // namespace serial
