/*
 * Exercises the retry settings form and the ports and modems dialog that it opens. Accepted retry
 * numbers must reach three places, the History.txt file, the running queue and the settings file,
 * while a cancelled or refused form must leave them as they were. Ports and modems are edited in a
 * grid, written to an ini file by Apply and read back through a PortMap. Forms opened with
 * ShowCommSetup delete themselves later through the event queue, so tests flush or wait before
 * they check that a form is gone.
 */
#include "comm/logview/comm_setup.h"

#include "comm/queue/history.h"
#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "editing/zelkor_edit.h"
#include "platform/ini/ini_file.h"
#include "platform/serial/port_map.h"
#include "tests/comm/queue/queue_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <ostream>
#include <string>

namespace {

using queuetest::QueueTest;

class CommSetupTest : public QueueTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the data folder is asked for only once the queue fixture
        // is in place.
        QueueTest::SetUp();
        dataFolder = settings::EnsureDataAlias();
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // deleteLater only posts an event, and no event loop is running in a test body. Sending the
    // DeferredDelete events by hand, with no receiver named, carries out the pending deletions of
    // all objects in this thread.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString dataFolder;
};

TEST_F(CommSetupTest, ShowsTheQueuesRetrySettings)
{
    TfmCommSetup form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Communications Setup"));
    // These starting values, 1, 1 and 30, are what the later tests expect to find again when
    // nothing may have changed.
    EXPECT_EQ(form.edtInitRetry()->text(), QStringLiteral("1"));
    EXPECT_EQ(form.edtDefRetry()->text(), QStringLiteral("1"));
    EXPECT_EQ(form.edtTime()->text(), QStringLiteral("30"));
}

TEST_F(CommSetupTest, OkWritesTheRetryFileAndTheSettingsHoldAfterARestart)
{
    QPointer<TfmCommSetup> form = ShowCommSetup();
    form->edtInitRetry()->setText(QStringLiteral("2"));
    form->edtDefRetry()->setText(QStringLiteral("3"));
    form->edtTime()->setText(QStringLiteral("45"));
    // click() emits its signal before returning, so the file and the queue can be checked straight
    // away, while the form's deletion is still pending.
    form->btnAccept()->click();

    // The first three lines are the initial retries, the deferred retries and the wait time. The
    // last three are not edited by the form and are the same in every file compared here. Each
    // line ends in CR LF.
    EXPECT_EQ(readFile(QDir(dataFolder).filePath(QStringLiteral("History.txt"))),
              QByteArray("2\r\n3\r\n45\r\n100\r\n0\r\n2\r\n"));
    EXPECT_EQ(GlobalHistory()->InitRetry(), 2);
    EXPECT_EQ(GlobalHistory()->DefRetry(), 3);
    EXPECT_EQ(GlobalHistory()->WaitTime(), 45);
    flushDeletes();
    EXPECT_TRUE(form.isNull()); // closed and freed

    // A restart: a new settings object and a new queue read them back.
    FreeGlobalHistory();
    // With the queue object freed, the numbers can only come from what was stored.
    const auto file = settings::OpenSettingsFile(QStringLiteral("History"));
    EXPECT_EQ(file->readInteger(QStringLiteral("InitRetry")), 2);
    EXPECT_EQ(file->readInteger(QStringLiteral("DefRetry")), 3);
    EXPECT_EQ(file->readInteger(QStringLiteral("WaitTime")), 45);
    // The first call after FreeGlobalHistory has to create the queue anew, so it shows that the
    // constructor path loads the saved numbers.
    EXPECT_EQ(EnsureGlobalHistory().InitRetry(), 2);
    EXPECT_EQ(EnsureGlobalHistory().DefRetry(), 3);
    EXPECT_EQ(EnsureGlobalHistory().WaitTime(), 45);
}

TEST_F(CommSetupTest, CancelChangesNothing)
{
    auto* form = ShowCommSetup();
    form->edtInitRetry()->setText(QStringLiteral("9"));
    form->btnCancel()->click();
    flushDeletes();
    EXPECT_EQ(GlobalHistory()->InitRetry(), 1);
    EXPECT_FALSE(QFile::exists(QDir(dataFolder).filePath(QStringLiteral("History.txt"))));
    // The missing key shows that Cancel did not even store the old value; the 1 above is still the
    // default.
    EXPECT_FALSE(settings::OpenSettingsFile(QStringLiteral("History"))->hasKey(QStringLiteral("InitRetry")));
}

TEST_F(CommSetupTest, OpensAsAWindowOfItsOwnAndEscapeCancels)
{
    QWidget mainWindow;
    mainWindow.show();
    QPointer<TfmCommSetup> form = ShowCommSetup(&mainWindow);
    // Given the main window as parent, it still opens on its own, never drawn inside it.
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(form->parentWidget(), &mainWindow);
    form->activateWindow();
    // Activation goes through the window system and is not immediate, and the form must be active
    // before the key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->edtInitRetry()->setText(QStringLiteral("9"));
    // Escape presses Cancel, which shows the press before it acts.
    QTest::keyClick(form->edtInitRetry(), Qt::Key_Escape);
    // The wait runs the event loop, which lets the button's press finish and the form be deleted.
    // It ends as soon as the pointer is null; 10000 ms is only the upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 10000));
    EXPECT_EQ(GlobalHistory()->InitRetry(), 1);
}

TEST_F(CommSetupTest, UnwritableRetryFileKeepsTheFormAndTheSettings)
{
    ASSERT_TRUE(QDir(dataFolder).mkdir(QStringLiteral("History.txt"))); // a folder in the file's place
    testsupport::ScriptedPrompter prompter;
    // Only the kind of message is fixed here; its text is checked below for the name of the file
    // that could not be written.
    prompter.expect(ui::MessageKind::Error, ui::Button::Ok);
    TfmCommSetup form;
    form.edtInitRetry()->setText(QStringLiteral("5"));
    EXPECT_FALSE(form.btnAcceptClick());
    // The typed 5 must not stay in the running queue when its file could not be written.
    EXPECT_EQ(GlobalHistory()->InitRetry(), 1);
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_TRUE(prompter.shown()[0].text.contains(QStringLiteral("History.txt")));
}

// OK checks each number before anything is written: a refused one (out of range, or emptied: no
// number is no 0) keeps the form, the retry file and the running queue as they were.
TEST_F(CommSetupTest, ANumberOutOfRangeOrEmptiedWritesNothing)
{
    for (const QString& text : {QStringLiteral("-5"), QString()}) {
        // Prompter and form are built anew for each text, so the second case cannot lean on what
        // the first left behind.
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Information,
                        QStringLiteral("Value for Time between Attempts must be between 0 and 999."), ui::Button::Ok);
        TfmCommSetup form;
        // setText is not held back by a validator as typing would be, so the refusal has to come
        // from the OK handling itself.
        form.edtTime()->setText(text);
        EXPECT_FALSE(form.btnAcceptClick()) << text.toStdString();
        // The scripted message must have been used up; otherwise a refusal without any explanation
        // would pass.
        EXPECT_TRUE(prompter.isDone());
        EXPECT_FALSE(QFile::exists(QDir(dataFolder).filePath(QStringLiteral("History.txt"))));
        EXPECT_EQ(GlobalHistory()->WaitTime(), 30);
    }
}

// Return or Enter typed in a number is OK, as a dialog's default button takes it: the numbers are
// kept and the form closes; a number OK refuses keeps the form open with its range message.
struct ReturnCase
{
    const char* name;
    // Object name of the edit field, by which findChild locates it.
    const char* field;
    // Qt has separate codes for Return on the main keyboard and Enter on the keypad; the keypad
    // case also carries KeypadModifier.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* typed;
    // The whole expected content of History.txt, not just the changed line.
    const char* retryFile; // nullptr: nothing written
};

// Google Test finds this overload by argument lookup and prints the case's name in its messages in
// place of the raw bytes.
void PrintTo(const ReturnCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommSetupReturn : public CommSetupTest, public ::testing::WithParamInterface<ReturnCase>
{
};

TEST_P(CommSetupReturn, ReturnInANumberPressesOk)
{
    const ReturnCase& c = GetParam();
    testsupport::ScriptedPrompter prompter;
    // Only the refused case puts a message in the script; the accepted cases run with an empty
    // one.
    if (c.retryFile == nullptr) {
        prompter.expect(ui::MessageKind::Information,
                        QStringLiteral("Value for Time between Attempts must be between 0 and 999."),
                        ui::Button::Ok);
    }
    QPointer<TfmCommSetup> form = ShowCommSetup();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(c.field));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->setText(QString::fromLatin1(c.typed));
    QTest::keyClick(edit, c.key, c.modifiers);
    // Carries out the deletion of a form closed by OK. A refused form has none pending and
    // survives this call.
    flushDeletes();
    const QString retryFile = QDir(dataFolder).filePath(QStringLiteral("History.txt"));
    EXPECT_TRUE(prompter.isDone());
    if (c.retryFile != nullptr) {
        EXPECT_TRUE(form.isNull()) << "closed by OK";
        EXPECT_EQ(readFile(retryFile), QByteArray(c.retryFile));
    } else {
        // ASSERT, because the lines below use the pointer.
        ASSERT_FALSE(form.isNull()) << "a refused number keeps the form";
        // Focus stays in the refused field, so the user can correct the number at once.
        EXPECT_EQ(form->focusWidget(), edit);
        EXPECT_FALSE(QFile::exists(retryFile));
        // The form was opened without a parent that would delete it, so it is closed and freed
        // here before the next case starts.
        form->close();
        flushDeletes();
    }
}

// Each accepted case changes one line and leaves the other two edited numbers at their defaults:
// "4" in the first field gives 4, 1, 30, and "120" in the third gives 1, 1, 120. The function at
// the end takes the test's name from the case, so names must be unique and fit for an identifier.
INSTANTIATE_TEST_SUITE_P(
    Keys, CommSetupReturn,
    ::testing::Values(ReturnCase{"InitialRetries", "edtInitRetry", Qt::Key_Return, Qt::NoModifier, "4",
                                 "4\r\n1\r\n30\r\n100\r\n0\r\n2\r\n"},
                      ReturnCase{"DeferredRetriesKeypadEnter", "edtDefRetry", Qt::Key_Enter,
                                 Qt::KeypadModifier, "7", "1\r\n7\r\n30\r\n100\r\n0\r\n2\r\n"},
                      ReturnCase{"TimeBetweenAttempts", "edtTime", Qt::Key_Return, Qt::NoModifier, "120",
                                 "1\r\n1\r\n120\r\n100\r\n0\r\n2\r\n"},
                      ReturnCase{"EmptiedTimeRefused", "edtTime", Qt::Key_Return, Qt::NoModifier, "",
                                 nullptr}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// ---- ports and modems ----

class ModemSetupTest : public CommSetupTest
{
protected:
    void SetUp() override
    {
        CommSetupTest::SetUp();
        // Each part is there for a later check: a comment line and a foreign section that must
        // survive, one port, and a modem whose name holds a space and whose init string holds a
        // comma.
        ini.setContent("; lines of this shop\r\n[Ports]\r\nCOM1=/dev/ttyUSB0\r\n[Modems]\r\nBack "
                       "Office=/dev/ttyS1,ATZ,E0\r\n"
                       "[History]\r\nAppendCommErr=1\r\n");
    }

    static void setCell(QTableWidget* grid, int row, int column, const QString& text)
    {
        // The table takes ownership of the new item and deletes the one it replaces in that cell.
        grid->setItem(row, column, new QTableWidgetItem(text));
    }

    // Outlives the dialogs, which are given a reference to it and are local to the tests.
    ini::IniFile ini;
};

TEST_F(ModemSetupTest, EditsPortsAndModemsInTheSettingsFormat)
{
    TfmModemSetup dialog(ini);
    ASSERT_EQ(dialog.grdPorts()->rowCount(), 1);
    EXPECT_EQ(dialog.grdPorts()->item(0, TfmModemSetup::PortDevice)->text(), QStringLiteral("/dev/ttyUSB0"));
    ASSERT_EQ(dialog.grdModems()->rowCount(), 1);
    EXPECT_EQ(dialog.grdModems()->item(0, TfmModemSetup::ModemInit)->text(), QStringLiteral("ATZ,E0"));

    dialog.AddPortClick();
    ASSERT_EQ(dialog.grdPorts()->rowCount(), 2);
    // COM1 is taken, so the added row comes with COM2 already filled in.
    EXPECT_EQ(dialog.grdPorts()->item(1, TfmModemSetup::PortCom)->text(), QStringLiteral("COM2"));
    setCell(dialog.grdPorts(), 1, TfmModemSetup::PortDevice, QStringLiteral("/dev/ttyACM0"));
    // No init string is entered for this modem; the value read back below must be the default,
    // ATZ.
    dialog.AddModemClick();
    setCell(dialog.grdModems(), 1, TfmModemSetup::ModemName, QStringLiteral("Store 7"));
    setCell(dialog.grdModems(), 1, TfmModemSetup::ModemDevice, QStringLiteral("/dev/ttyUSB3"));
    ASSERT_TRUE(dialog.Apply());

    // Built after Apply, so it shows what another user of the same ini file would read.
    const serial::PortMap map(ini);
    EXPECT_EQ(map.deviceFor(QStringLiteral("Direct to COM1")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(map.deviceFor(QStringLiteral("Direct to COM2")), QStringLiteral("/dev/ttyACM0"));
    const auto office = map.modem(QStringLiteral("Back Office"));
    ASSERT_TRUE(office.has_value());
    EXPECT_EQ(office->device, QStringLiteral("/dev/ttyS1"));
    // Only the first comma separates device from init string: "/dev/ttyS1,ATZ,E0" gives /dev/ttyS1
    // and ATZ,E0.
    EXPECT_EQ(office->initString, QStringLiteral("ATZ,E0"));
    const auto store = map.modem(QStringLiteral("Store 7"));
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->initString, QStringLiteral("ATZ"));
    // What the dialog does not edit stays as written.
    EXPECT_TRUE(ini.content().startsWith("; lines of this shop\r\n[Ports]\r\nCOM1=/dev/ttyUSB0\r\n"));
    EXPECT_TRUE(ini.readBool(QStringLiteral("History"), QStringLiteral("AppendCommErr")));

    // A removed modem is gone from the file.
    dialog.grdModems()->setCurrentCell(0, 0);
    // Removal works on the current row, hence the selection of row 0, Back Office, first. The same
    // dialog can then be applied a second time.
    dialog.RemoveModemClick();
    ASSERT_TRUE(dialog.Apply());
    EXPECT_FALSE(serial::PortMap(ini).modem(QStringLiteral("Back Office")).has_value());
}

// A machine with seven serial ports shows all seven at once, and the dialog still fits a small
// screen.
TEST_F(ModemSetupTest, ShowsEveryPortOfAMachineWithSeven)
{
    // COM2 gets /dev/ttyS1 and so on up to COM7 with /dev/ttyS6. Together with COM1 from the
    // set-up that makes seven rows.
    for (int n = 2; n <= 7; ++n)
        ini.writeString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(n),
                        QStringLiteral("/dev/ttyS%1").arg(n - 1));
    TfmModemSetup dialog(ini);
    dialog.show();
    // The cell rectangles are only meaningful once the dialog has been shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* ports = dialog.grdPorts();
    ASSERT_EQ(ports->rowCount(), 7);
    // contains asks for the whole cell to lie inside the viewport, so a row that is cut off at the
    // edge fails as well.
    for (int row = 0; row < ports->rowCount(); ++row)
        EXPECT_TRUE(ports->viewport()->rect().contains(ports->visualRect(ports->model()->index(row, 0))))
            << "row " << row;
    EXPECT_LE(dialog.frameGeometry().height(), 768);
}

// One added port row and one added modem row. Each case spoils a single value and keeps the others
// valid, so the refusal can be traced to that value.
struct BadRow
{
    const char* name;
    const char* port;
    const char* portDevice;
    const char* modemName;
    const char* modemDevice;
};

class ModemSetupRefusal : public ModemSetupTest, public ::testing::WithParamInterface<BadRow>
{
};

TEST_P(ModemSetupRefusal, RefusesARowThatCannotBeReadBack)
{
    const BadRow& row = GetParam();
    // Compared after the refusal: a bad modem must also hold back the good port entered beside it,
    // so everything has to be checked before the first write.
    const QByteArray before = ini.content();
    TfmModemSetup dialog(ini);
    dialog.AddPortClick();
    setCell(dialog.grdPorts(), 1, TfmModemSetup::PortCom, QString::fromLatin1(row.port));
    setCell(dialog.grdPorts(), 1, TfmModemSetup::PortDevice, QString::fromLatin1(row.portDevice));
    dialog.AddModemClick();
    setCell(dialog.grdModems(), 1, TfmModemSetup::ModemName, QString::fromLatin1(row.modemName));
    setCell(dialog.grdModems(), 1, TfmModemSetup::ModemDevice, QString::fromLatin1(row.modemDevice));
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Error, ui::Button::Ok);
    EXPECT_FALSE(dialog.Apply());
    EXPECT_EQ(ini.content(), before); // nothing written
}

// "back office" clashes with the existing Back Office, so modem names are compared without regard
// to case. "a=b" would be cut at its first equals sign when read back, and "Direct to COM3" has
// the form by which PortMap looks up a plain port.
INSTANTIATE_TEST_SUITE_P(
    Rows, ModemSetupRefusal,
    ::testing::Values(BadRow{"PortTwice", "COM1", "/dev/ttyS5", "M", "/dev/ttyS2"},
                      BadRow{"NotAPortName", "PORT9", "/dev/ttyS5", "M", "/dev/ttyS2"},
                      BadRow{"PortWithoutDevice", "COM4", "", "M", "/dev/ttyS2"},
                      BadRow{"ModemWithoutName", "COM4", "/dev/ttyS5", "", "/dev/ttyS2"},
                      BadRow{"ModemNamedLikeAPort", "COM4", "/dev/ttyS5", "Direct to COM3", "/dev/ttyS2"},
                      BadRow{"ModemNameWithEquals", "COM4", "/dev/ttyS5", "a=b", "/dev/ttyS2"},
                      BadRow{"ModemTwice", "COM4", "/dev/ttyS5", "back office", "/dev/ttyS2"},
                      BadRow{"ModemWithoutDevice", "COM4", "/dev/ttyS5", "M", ""}),
    [](const ::testing::TestParamInfo<BadRow>& info) { return std::string(info.param.name); });

TEST_F(CommSetupTest, PropertiesSaveThePortsIntoTheSettingsFile)
{
    TfmCommSetup form;
    // Runs in place of the dialog's modal loop and must stay in scope during the button click
    // below. The cast to a reference throws if some other kind of dialog is opened.
    queue::ScopedModalRunner runner([](QDialog& dialog) {
        auto& modems = dynamic_cast<TfmModemSetup&>(dialog);
        modems.AddModemClick();
        // A new row is appended at the end, so it is the last one.
        const int row = modems.grdModems()->rowCount() - 1;
        modems.grdModems()->setItem(row, TfmModemSetup::ModemName,
                                    new QTableWidgetItem(QStringLiteral("Dialer")));
        modems.grdModems()->setItem(row, TfmModemSetup::ModemDevice,
                                    new QTableWidgetItem(QStringLiteral("/dev/ttyUSB1")));
        // accept() sets the result that is then handed back as the outcome of the modal run.
        modems.accept();
        return modems.result();
    });
    form.btnModemSetupClick();

    const auto file = settings::OpenSettingsFile(QStringLiteral("Modems"));
    // Device and default init string are stored as one value, joined by a comma.
    EXPECT_EQ(file->readString(QStringLiteral("Dialer")), QStringLiteral("/dev/ttyUSB1,ATZ"));
}

} // namespace
