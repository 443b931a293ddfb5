/*
 * Checks how port texts and modem names in the settings lead to device paths, how a device path
 * leads back to a COM number, and which sentence is given when a line cannot be opened. Apart from
 * the plain text parsing, a test puts a settings text into an ini::IniFile, builds a
 * serial::PortMap from it and questions the map; no serial line is opened. The table of failures
 * adds a temporary folder in which an ordinary file plays the device, so its results do not depend
 * on the machine's own ports.
 */
#include "platform/serial/port_map.h"

#include "platform/ini/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The settings get content but no file name, which is why a failure text built on them says "the
// settings file" instead of a path.
ini::IniFile settingsWith(const QByteArray& text)
{
    ini::IniFile settings;
    settings.setContent(text);
    return settings;
}

TEST(PortMap, ParsesStoredPortText)
{
    // Case and a space before the number do not matter, so "direct to com 12" gives 12. Numbers
    // start at 1: COM0 gives nothing, just like a text that names no port.
    EXPECT_EQ(serial::PortMap::comNumber(QStringLiteral("Direct to COM2")), 2);
    EXPECT_EQ(serial::PortMap::comNumber(QStringLiteral("direct to com 12")), 12);
    EXPECT_EQ(serial::PortMap::comNumber(QStringLiteral("Direct to COM0")), std::nullopt);
    EXPECT_EQ(serial::PortMap::comNumber(QStringLiteral("US Robotics 56K")), std::nullopt);
    EXPECT_EQ(serial::PortMap::directName(4), QStringLiteral("Direct to COM4"));
}

TEST(PortMap, MapsPortsAndModemsToDevices)
{
    // A modem entry is split at its comma: "/dev/ttyACM0, AT&F E0 V1" gives the device and,
    // without the blank after the comma, the init string. "Bare" has no comma and so an empty init
    // string.
    const auto settings =
        settingsWith("[Ports]\nCOM2=/dev/ttyUSB0\n[Modems]\nBack Office=/dev/ttyACM0, AT&F E0 V1\nBare=/dev/ttyACM1\n");
    const serial::PortMap map(settings);
    EXPECT_EQ(map.deviceFor(QStringLiteral("Direct to COM2")), QStringLiteral("/dev/ttyUSB0"));
    // Unconfigured ports keep the usual numbering.
    EXPECT_EQ(map.deviceFor(QStringLiteral("Direct to COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(map.deviceFor(QStringLiteral("back office")), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(map.modem(QStringLiteral("Back Office"))->initString, QStringLiteral("AT&F E0 V1"));
    EXPECT_EQ(map.modem(QStringLiteral("Bare"))->initString, QString());
    // A device path passes through unchanged without an entry of its own, while a name found
    // nowhere gives an empty string.
    EXPECT_EQ(map.deviceFor(QStringLiteral("/dev/pts/5")), QStringLiteral("/dev/pts/5"));
    EXPECT_EQ(map.deviceFor(QStringLiteral("Nothing")), QString());
    EXPECT_EQ(map.comOfDevice(QStringLiteral("/dev/ttyUSB0")), 2);
    // COM2's default device is taken by its own setting, so /dev/ttyS1 maps to no COM number.
    EXPECT_EQ(map.comOfDevice(QStringLiteral("/dev/ttyS1")), std::nullopt);
    // No entry claims this device, so the usual numbering is run backwards: COMn is
    // /dev/ttyS(n-1), which makes ttyS2 COM3.
    EXPECT_EQ(map.comOfDevice(QStringLiteral("/dev/ttyS2")), 3);
}

// A line that cannot be opened is named with its device and with where the mapping is kept, so
// the user knows what to check.
struct OpenFailureRow
{
    const char* name;
    const char* portText;
    const char* device; // in the test folder; "" for none
    bool deviceExists;
    // The system's reason; it reaches the message with a small first letter, and only where the
    // device exists.
    const char* systemText;
    const char* expected; // {device}: the device, {file}: the settings file
};

class PortMapOpenFailure : public ::testing::TestWithParam<OpenFailureRow>
{
};

TEST_P(PortMapOpenFailure, NamesTheDeviceAndWhatToCheck)
{
    const OpenFailureRow& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString device = *row.device ? folder.filePath(QString::fromLatin1(row.device)) : QString();
    // Existence is what separates "no such device" from a refusal, so an empty ordinary file is
    // enough to stand for the device.
    if (row.deviceExists) {
        QFile file(device);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString settingsFile = folder.filePath(QStringLiteral("ipsh634.cgr"));
    ini::IniFile settings(settingsFile);
    // One arg() call fills both %1 marks, so COM1 and Shop Modem lead to the same device.
    settings.setContent(
        QStringLiteral("[Ports]\nCOM1=%1\n[Modems]\nShop Modem=%1,ATZ\n").arg(device).toLatin1());
    const serial::PortMap map(settings);

    // The paths are known only once the temporary folder exists, so the table holds marks that are
    // filled in here, in the port text as well as in the expected one.
    const auto fill = [&](const char* text) {
        return QString::fromLatin1(text)
            .replace(QStringLiteral("{device}"), device)
            .replace(QStringLiteral("{file}"), QDir::toNativeSeparators(settingsFile));
    };
    EXPECT_EQ(map.openFailureText(fill(row.portText), QString::fromLatin1(row.systemText)),
              fill(row.expected));
}

// The form of the port text picks the section named: "Direct to COMx" points to [Ports] although
// it has no number, another name points to [Modems], and a device path names no section because no
// mapping was used.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortMapOpenFailure,
    ::testing::Values(
        OpenFailureRow{"MissingDevice", "Direct to COM1", "ttyUSB0", false, "No such file or directory",
                       "Direct to COM1 ({device}): no such device; see [Ports] in {file}"},
        OpenFailureRow{"DeviceRefused", "Direct to COM1", "ttyUSB0", true, "Permission denied",
                       "Direct to COM1 ({device}): permission denied; see [Ports] in {file}"},
        OpenFailureRow{"RefusedWithoutReason", "Direct to COM1", "ttyUSB0", true, "",
                       "Direct to COM1 ({device}): cannot be opened; see [Ports] in {file}"},
        OpenFailureRow{"UnreadablePortName", "Direct to COMx", "ttyUSB0", false, "",
                       "Direct to COMx: no such port; see [Ports] in {file}"},
        OpenFailureRow{"MissingModemDevice", "shop modem", "ttyACM0", false, "",
                       "shop modem ({device}): no such device; see [Modems] in {file}"},
        OpenFailureRow{"UnknownModem", "Back Office", "ttyACM0", false, "",
                       "Back Office: no such modem; see [Modems] in {file}"},
        OpenFailureRow{"DevicePathAsPort", "{device}", "pts-gone", false, "", "{device}: no such device"}),
    [](const ::testing::TestParamInfo<OpenFailureRow>& info) { return std::string(info.param.name); });

TEST(PortMap, OpenFailureWithoutAFileNameSaysTheSettingsFile)
{
    const auto settings = settingsWith("[Ports]\nCOM4=/dev/kervale-no-such-tty\n");
    const serial::PortMap map(settings);
    EXPECT_EQ(
        map.openFailureText(QStringLiteral("Direct to COM4"), QString()),
        QStringLiteral(
            "Direct to COM4 (/dev/kervale-no-such-tty): no such device; see [Ports] in the settings file"));
}

} // namespace
