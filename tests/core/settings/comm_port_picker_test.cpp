/*
 * Checks the port picker against settings held in memory: which entries it builds, what text a
 * selection yields and whether a long entry fits the list. Each test makes sure of the application
 * object first, since Qt widgets cannot be created without one.
 */
#include "core/settings/comm_port_picker.h"

#include "platform/ini/ini_file.h"
#include "platform/serial/port_map.h"
#include "tests/support/qt_application.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TfmGetCommPort, OffersConfiguredPortsAndModems)
{
    testsupport::ensureApplication();
    ini::IniFile settings;
    // COM3 stands before COM1 here, yet Direct to COM1 must come first, so the entries do not
    // follow file order.
    settings.setContent("[Ports]\r\nCOM3=/dev/ttyUSB7\r\nCOM1=/dev/ttyS0\r\n[Modems]\r\nShop Modem=/dev/ttyACM0,ATZ\r\n");
    settings::TfmGetCommPort picker(settings);
    const QStringList entries = picker.entries();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries.first(), QStringLiteral("Direct to COM1"));
    EXPECT_TRUE(entries.contains(QStringLiteral("Direct to COM3")));
    EXPECT_EQ(entries.last(), QStringLiteral("Shop Modem"));

    // Matching ignores case, and the accepted text takes the entry's own spelling.
    picker.selectEntry(QStringLiteral("direct to com3"));
    EXPECT_EQ(picker.acceptedPortText(), QStringLiteral("Direct to COM3"));
    picker.selectEntry(QStringLiteral("Shop Modem"));
    EXPECT_EQ(picker.acceptedPortText(), QStringLiteral("Shop Modem"));
}

// A device named by its USB identity runs long; its entry shows whole, not cut at the list's edge.
TEST(TfmGetCommPort, ShowsLongDeviceNamesWhole)
{
    testsupport::ensureApplication();
    ini::IniFile settings;
    settings.setContent("[Ports]\r\nCOM1=/dev/ttyS0\r\n"
                        "COM2=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\r\n");
    settings::TfmGetCommPort picker(settings);
    picker.show();
    // The viewport width is only meaningful once the window is shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    const auto* list = picker.findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->sizeHintForColumn(0), list->viewport()->width());
}

} // namespace
