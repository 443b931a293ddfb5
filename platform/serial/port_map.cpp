/*
 * Translates between the port names a user picks and device paths, using the ports and modems
 * sections of the settings. A port text is tried as a COM name, then as a modem name, then as a
 * plain path; deviceFor() holds that order and openFailureText() follows it to say which section
 * to look in. COM numbers without an entry fall back to a default device. Entries are read from
 * the settings on each call, with no copy kept here.
 */
#include "platform/serial/port_map.h"

#include "platform/ini/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

namespace serial {

namespace {

const QString kPorts = QString::fromLatin1(PortMap::kPortsSection);
const QString kModems = QString::fromLatin1(PortMap::kModemsSection);

// Accepts 1 to 999 in either letter case: "com3" gives 3, while "COM0", "COM1234" and other keys
// give none.
std::optional<int> comKeyNumber(const QString& key)
{
    static const QRegularExpression re(QStringLiteral("^COM(\\d{1,3})$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(key.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(1).toInt();
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

PortMap::PortMap(const ini::IniFile& settings) : m_settings(settings) {}

// Takes the whole text, with optional spaces before the number: "direct to com 2" gives 2. Zero is
// refused because the default device is number minus one.
std::optional<int> PortMap::comNumber(const QString& portText)
{
    static const QRegularExpression re(QStringLiteral("^Direct to COM\\s*(\\d{1,3})$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(portText.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(1).toInt();
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

QString PortMap::directName(int comNumber)
{
    return QString::fromLatin1(kDirectPrefix) + QString::number(comNumber);
}

// A blank entry counts as not configured. The default names count from 0, so COM1 is /dev/ttyS0.
QString PortMap::deviceOfCom(int comNumber) const
{
    const QString configured = m_settings.readString(kPorts, QStringLiteral("COM%1").arg(comNumber)).trimmed();
    if (!configured.isEmpty())
        return configured;
    return QStringLiteral("/dev/ttyS%1").arg(comNumber - 1);
}

std::vector<int> PortMap::configuredComNumbers() const
{
    std::vector<int> numbers;
    for (const QString& key : m_settings.keys(kPorts)) {
        if (const auto n = comKeyNumber(key))
            numbers.push_back(*n);
    }
    // Sorted first because std::unique removes just neighbours; "COM3" and "COM03" are different
    // keys with the same number.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Entries in the settings win over defaults, and the lowest number wins within each pass. Paths
// are compared as text, so two names for one device do not match.
std::optional<int> PortMap::comOfDevice(const QString& device, int highestDefault) const
{
    for (int n : configuredComNumbers()) {
        if (deviceOfCom(n) == device)
            return n;
    }
    const auto configured = configuredComNumbers();
    // Configured numbers are skipped, having been tested above; the rest stand for their default
    // devices, up to `highestDefault`.
    for (int n = 1; n <= highestDefault; ++n) {
        if (std::find(configured.begin(), configured.end(), n) == configured.end() && deviceOfCom(n) == device)
            return n;
    }
    return std::nullopt;
}

std::vector<ModemEntry> PortMap::modems() const
{
    std::vector<ModemEntry> result;
    for (const QString& name : m_settings.keys(kModems)) {
        // name=device,init string (the init string may itself hold commas)
        const QString value = m_settings.readString(kModems, name);
        // Splits at the first comma: "/dev/ttyS1,ATX3,E0" gives that device and the init string
        // "ATX3,E0". Without a comma the whole value is the device.
        const qsizetype comma = value.indexOf(u',');
        ModemEntry entry;
        entry.name = name;
        entry.device = (comma < 0 ? value : value.left(comma)).trimmed();
        entry.initString = comma < 0 ? QString() : value.mid(comma + 1).trimmed();
        result.push_back(entry);
    }
    return result;
}

std::optional<ModemEntry> PortMap::modem(const QString& name) const
{
    for (const ModemEntry& entry : modems()) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return std::nullopt;
}

// A modem found by name decides even when its device is blank, so the result is then empty. An
// empty result means that the text names no port.
QString PortMap::deviceFor(const QString& portText) const
{
    if (const auto n = comNumber(portText))
        return deviceOfCom(*n);
    if (const auto m = modem(portText))
        return m->device;
    if (portText.startsWith(u'/'))
        return portText;
    return {};
}

QString PortMap::openFailureText(const QString& portText, const QString& systemText) const
{
    const QString file = m_settings.fileName().isEmpty() ? QStringLiteral("the settings file")
                                                         : QDir::toNativeSeparators(m_settings.fileName());
    const auto see = [&file](const char* section) {
        return QStringLiteral("; see [%1] in %2").arg(QLatin1String(section), file);
    };
    const QString device = deviceFor(portText);
    // No device came out, so the text itself is at fault; its form decides whether the ports or
    // the modems section is named.
    if (device.isEmpty()) {
        // The second test catches a text that has the direct prefix but no usable number, which
        // would otherwise be called a missing modem.
        if (comNumber(portText) || portText.contains(QLatin1String(kDirectPrefix), Qt::CaseInsensitive))
            return portText + QStringLiteral(": no such port") + see(kPortsSection);
        return portText + QStringLiteral(": no such modem") + see(kModemsSection);
    }
    QString reason = QStringLiteral("no such device");
    // The system's message is used just for a device that exists; for a missing one the fixed
    // reason is clearer.
    if (QFileInfo::exists(device)) {
        reason = systemText.trimmed().isEmpty() ? QStringLiteral("cannot be opened") : systemText.trimmed();
        // "Permission denied" reads on after the colon; "I/O error" keeps its capitals.
        if (reason.size() > 1 && reason[1].isLower())
            reason[0] = reason[0].toLower();
    }
    if (comNumber(portText))
        return QStringLiteral("%1 (%2): %3").arg(portText, device, reason) + see(kPortsSection);
    if (modem(portText))
        return QStringLiteral("%1 (%2): %3").arg(portText, device, reason) + see(kModemsSection);
    // A plain path comes from neither section, so there is no hint to add.
    return device + QStringLiteral(": ") + reason;
}

// Writes the key that deviceOfCom() reads, so the new device applies from the next lookup.
void PortMap::setComDevice(ini::IniFile& settings, int comNumber, const QString& device)
{
    settings.writeString(kPorts, QStringLiteral("COM%1").arg(comNumber), device);
}

// Gives full device locations, the form deviceFor() accepts as a plain path. The order is by text,
// so /dev/ttyS10 precedes /dev/ttyS2.
QStringList availableSerialDevices()
{
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices << info.systemLocation();
    devices.sort();
    devices.removeDuplicates();
    return devices;
}

} // namespace serial
