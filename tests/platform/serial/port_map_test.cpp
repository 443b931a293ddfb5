#include "platform/serial/port_map.h"

#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

namespace {

ini::IniFile settingsWith(const QByteArray& text)
{
    ini::IniFile settings;
    settings.setContent(text);
    return settings;
}

TEST(PortMap, ParsesStoredPortText)
{
    EXPECT_EQ(serial::PortMap::comNumber(QStringLiteral("Direct to COM2")), 2);
    EXPECT_EQ(serial::PortMap::comNumber(QStringLiteral("direct to com 12")), 12);
    EXPECT_EQ(serial::PortMap::comNumber(QStringLiteral("Direct to COM0")), std::nullopt);
    EXPECT_EQ(serial::PortMap::comNumber(QStringLiteral("US Robotics 56K")), std::nullopt);
    EXPECT_EQ(serial::PortMap::directName(4), QStringLiteral("Direct to COM4"));
}

TEST(PortMap, MapsPortsAndModemsToDevices)
{
    const auto settings =
        settingsWith("[Ports]\nCOM2=/dev/ttyUSB0\n[Modems]\nBack Office=/dev/ttyACM0, AT&F E0 V1\nBare=/dev/ttyACM1\n");
    const serial::PortMap map(settings);
    EXPECT_EQ(map.deviceFor(QStringLiteral("Direct to COM2")), QStringLiteral("/dev/ttyUSB0"));
    // Unconfigured ports keep the usual numbering.
    EXPECT_EQ(map.deviceFor(QStringLiteral("Direct to COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(map.deviceFor(QStringLiteral("back office")), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(map.modem(QStringLiteral("Back Office"))->initString, QStringLiteral("AT&F E0 V1"));
    EXPECT_EQ(map.modem(QStringLiteral("Bare"))->initString, QString());
    EXPECT_EQ(map.deviceFor(QStringLiteral("/dev/pts/5")), QStringLiteral("/dev/pts/5"));
    EXPECT_EQ(map.deviceFor(QStringLiteral("Nothing")), QString());
    EXPECT_EQ(map.comOfDevice(QStringLiteral("/dev/ttyUSB0")), 2);
    // COM2's default device is taken by its own setting, so /dev/ttyS1 maps to no COM number.
    EXPECT_EQ(map.comOfDevice(QStringLiteral("/dev/ttyS1")), std::nullopt);
    EXPECT_EQ(map.comOfDevice(QStringLiteral("/dev/ttyS2")), 3);
}

} // namespace
