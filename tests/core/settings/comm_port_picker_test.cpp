#include "core/settings/comm_port_picker.h"

#include "platform/ini/ini_file.h"
#include "platform/serial/port_map.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

namespace {

TEST(TfmGetCommPort, OffersConfiguredPortsAndModems)
{
    testsupport::ensureApplication();
    ini::IniFile settings;
    settings.setContent("[Ports]\r\nCOM3=/dev/ttyUSB7\r\nCOM1=/dev/ttyS0\r\n[Modems]\r\nShop Modem=/dev/ttyACM0,ATZ\r\n");
    settings::TfmGetCommPort picker(settings);
    const QStringList entries = picker.entries();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries.first(), QStringLiteral("Direct to COM1"));
    EXPECT_TRUE(entries.contains(QStringLiteral("Direct to COM3")));
    EXPECT_EQ(entries.last(), QStringLiteral("Shop Modem"));

    picker.selectEntry(QStringLiteral("direct to com3"));
    EXPECT_EQ(picker.acceptedPortText(), QStringLiteral("Direct to COM3"));
    picker.selectEntry(QStringLiteral("Shop Modem"));
    EXPECT_EQ(picker.acceptedPortText(), QStringLiteral("Shop Modem"));
}

} // namespace
