/*
 * Runs the main window and its button menus as a started program, with messages answered by a
 * ScriptedPrompter. The first tests fix the commands and captions offered, the keys that close a
 * menu and the folder opened for the data. The later ones let exceptions escape from event
 * handlers and check that the application's guard turns each into one message, after which events
 * are still delivered. The expected messages must be scripted before the event that raises them.
 */
#include "shell/main_menu.h"

#include "shell/button_menus.h"
#include "shell/effector.h"
#include "shell/kervale_application.h"
#include "shell/open_notice.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QDesktopServices>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

using shelltest::ShellTest;

// The base set-up must run before start(), and start() before form() or the effector is used,
// because both are reached through startup.
class MainMenuTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        start();
    }
    TfrmMainMenu& form() { return startup->mainForm(); }
};

// The list is compared whole and in order, so adding, removing or moving a menu command means
// changing it here too.
TEST_F(MainMenuTest, OffersOnlyCommandsThatWork)
{
    EXPECT_EQ(form().menuPaths(),
              (QStringList{
                  QStringLiteral("Communicate > Prompted"),
                  QStringLiteral("Communicate > Scripted"),
                  QStringLiteral("Communicate > Scheduled"),
                  QStringLiteral("Communicate > Save Programs > A Program"),
                  QStringLiteral("Communicate > Save Programs > Programs"),
                  QStringLiteral("Communicate > Save Programs > All Programs"),
                  QStringLiteral("Communicate > Send Programs > A Program"),
                  QStringLiteral("Communicate > Send Programs > Programs"),
                  QStringLiteral("Communicate > Send Programs > All Programs"),
                  QStringLiteral("Data > Polled Data"),
                  QStringLiteral("Data > Polling Logs"),
                  QStringLiteral("Data > Open Data Directory"),
                  QStringLiteral("Data > History"),
                  QStringLiteral("Maintain > Maintain Programs"),
                  QStringLiteral("Setup > Schedules"),
                  QStringLiteral("Setup > Scripts"),
                  QStringLiteral("Setup > Machines"),
                  QStringLiteral("Setup > Communications"),
                  QStringLiteral("Exit > Exit Zelkor"),
                  QStringLiteral("Help > Contents"),
                  QStringLiteral("Help > About"),
              }));

    auto captions = [](const QWidget& w) {
        QStringList texts;
        // findChildren() follows the order of the child objects, not the places of the buttons on
        // the screen, so this order depends on how the form builds them.
        for (const QPushButton* b : w.findChildren<QPushButton*>())
            texts.append(b->text());
        return texts;
    };
    // The Alt letters belong to the menu bar alone.
    EXPECT_EQ(captions(form()), (QStringList{QStringLiteral("Communicate"), QStringLiteral("Data"), QStringLiteral("Maintain"),
                                             QStringLiteral("Setup"), QStringLiteral("Help"), QStringLiteral("Exit")}));
    // The menus are built directly on the effector and never shown; their captions are set by the
    // constructor.
    TfmSetup setup(startup->effector());
    EXPECT_EQ(setup.windowTitle(), QStringLiteral("Setup Menu"));
    EXPECT_EQ(captions(setup), (QStringList{QStringLiteral("&Schedules"), QStringLiteral("&Machines"), QStringLiteral("Sc&ripts"),
                                             QStringLiteral("&Exports"), QStringLiteral("&Preferences"),
                                             QStringLiteral("&Calendar")}));
    TfrmCommMenu comm(startup->effector());
    EXPECT_EQ(comm.windowTitle(), QStringLiteral("Communications Menu"));
    EXPECT_EQ(captions(comm),
              (QStringList{QStringLiteral("&Prompted"), QStringLiteral("S&cript"), QStringLiteral("Sc&hedule"),
                           QStringLiteral("S&ave a Program"),
                           QStringLiteral("Sa&ve Programs"), QStringLiteral("Save A&ll Programs"),
                           QStringLiteral("S&end a Program"), QStringLiteral("Sen&d Programs"),
                           QStringLiteral("Send All P&rograms")}));
}

// One key tried on one of the two button menus; closes tells whether the menu must be gone
// afterwards.
struct CloseKeyCase
{
    const char* name;
    bool setupMenu;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
};

// MainMenuTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ButtonMenuKeyTest : public MainMenuTest, public ::testing::WithParamInterface<CloseKeyCase>
{
};

TEST_P(ButtonMenuKeyTest, AltXClosesTheMenu)
{
    const CloseKeyCase& c = GetParam();
    std::unique_ptr<QDialog> menu;
    if (c.setupMenu)
        menu = std::make_unique<TfmSetup>(startup->effector());
    else
        menu = std::make_unique<TfrmCommMenu>(startup->effector());
    menu->show();
    // Only a release is sent, with no press before it, so the menus must act on the release of the
    // key.
    QTest::keyRelease(menu.get(), c.key, c.modifiers);
    // A case that must not close the menu passes only if it is still visible, which is why show()
    // comes first.
    EXPECT_EQ(menu->isVisible(), !c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonMenuKeyTest,
    ::testing::Values(CloseKeyCase{"SetupAltX", true, Qt::Key_X, Qt::AltModifier, true},
                      CloseKeyCase{"CommAltX", false, Qt::Key_X, Qt::AltModifier, true},
                      CloseKeyCase{"CommAltF9", false, Qt::Key_F9, Qt::AltModifier, true},
                      CloseKeyCase{"SetupXAlone", true, Qt::Key_X, Qt::NoModifier, false},
                      CloseKeyCase{"CommCtrlX", false, Qt::Key_X, Qt::ControlModifier, false}),
    [](const ::testing::TestParamInfo<CloseKeyCase>& info) { return std::string(info.param.name); });

// Records the file URLs the program asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls this slot by its name, so the class needs Q_OBJECT and the name must
    // match the string given to setUrlHandler().
    void handleUrl(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

TEST_F(MainMenuTest, OpenDataDirectoryShowsTheDataAliasFolder)
{
    UrlRecorder recorder;
    // While this handler is set, file URLs come to the recorder and no file manager opens.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "handleUrl");
    form().menuAction(QStringLiteral("Data > Open Data Directory"))->trigger();
    // The recorder lives on the stack, so the handler must be removed before the test ends.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(recorder.urls.size(), 1u);
    EXPECT_EQ(recorder.urls[0].toLocalFile(), root.root());
}

// An exception that no command caught reaches the application's guard, which shows it and lets
// the program go on.
enum class Delivery { QueuedCall, TimerTick, ButtonClick };

// Pairs a way of reaching the event loop with the kind of exception thrown and the text the user
// must see.
struct GuardCase
{
    const char* name;
    Delivery delivery;
    bool standardException;
    const char* expectedText;
};

class ExceptionGuardTest : public MainMenuTest, public ::testing::WithParamInterface<GuardCase>
{
};

TEST_P(ExceptionGuardTest, ShowsTheErrorAndGoesOn)
{
    const GuardCase& c = GetParam();
    // The guard belongs to the application object, so the test means something only when the
    // running application is a KervaleApplication.
    ASSERT_NE(qobject_cast<KervaleApplication*>(QCoreApplication::instance()), nullptr);
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, QString::fromLatin1(c.expectedText), ui::Button::Ok);

    const bool standard = c.standardException;
    auto fail = [standard] {
        if (standard)
            throw std::runtime_error("Table is busy");
        // An int has no what() to quote, so the message can only say that the error is unknown.
        throw 42;
    };
    QObject context;
    QPushButton button;
    QTimer timer;
    switch (c.delivery) {
    case Delivery::QueuedCall:
        // Queued, the call does not run here but in processEvents() below, where the exception
        // leaves an event handler and not the test body.
        QMetaObject::invokeMethod(&context, fail, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        break;
    case Delivery::TimerTick:
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &context, fail);
        timer.start(0);
        // The timer fires on a later turn of the event loop, so the test waits for the message,
        // for five seconds at most.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.shown().empty(); }, 5000));
        break;
    case Delivery::ButtonClick:
        QObject::connect(&button, &QPushButton::clicked, &context, fail);
        button.show();
        // The click is delivered before this returns, so no waiting is needed as it is for the
        // timer.
        QTest::mouseClick(&button, Qt::LeftButton);
        break;
    }
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("Kervale"));

    // The program goes on: the next event is delivered as usual.
    bool delivered = false;
    // Uses the same context object as the failing call, which shows that the object still receives
    // events too.
    QMetaObject::invokeMethod(&context, [&] { delivered = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Deliveries, ExceptionGuardTest,
    ::testing::Values(
        GuardCase{"QueuedCall", Delivery::QueuedCall, true, "This program has generated an error - Table is busy"},
        GuardCase{"TimerTick", Delivery::TimerTick, true, "This program has generated an error - Table is busy"},
        GuardCase{"ButtonClick", Delivery::ButtonClick, true, "This program has generated an error - Table is busy"},
        GuardCase{"NotAStandardException", Delivery::QueuedCall, false,
                  "This program has generated an error - an unknown error occurred"}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, FailingCommandShowsOneMessageEachTime)
{
    // The chooser stands in for the machine selection behind the Maintain button and fails each
    // time it is asked.
    startup->effector().setMachineChooser([](bool, QWidget*) -> std::unique_ptr<tMachine> {
        throw std::runtime_error("Machine file is in use");
    });
    testsupport::ScriptedPrompter prompter;
    const QString text = QStringLiteral("This program has generated an error - Machine file is in use");
    prompter.expect(ui::MessageKind::Information, text, ui::Button::Ok);
    // One message is scripted for each click. The counts of 1 and then 2 show that a click neither
    // repeats its message nor stops the next click from being reported.
    prompter.expect(ui::MessageKind::Information, text, ui::Button::Ok);
    form().show();
    QTest::mouseClick(form().bbtnMaint(), Qt::LeftButton);
    EXPECT_EQ(prompter.shown().size(), 1u);
    QTest::mouseClick(form().bbtnMaint(), Qt::LeftButton);
    EXPECT_EQ(prompter.shown().size(), 2u);
}

TEST_F(MainMenuTest, FailedStartUpIsShownOnceAndNotTriedAgain)
{
    // The machine store cannot be made: its table name is taken by a folder.
    ASSERT_TRUE(QDir(root.root()).mkpath(QStringLiteral("kervale.db")));
    testsupport::ScriptedPrompter prompter;
    // Two messages are expected from one failure: first an error, whose text is not checked, then
    // the guard's own message, checked below by its opening words.
    prompter.expect(ui::MessageKind::Error, ui::Button::Ok);
    prompter.expect(ui::MessageKind::Information, ui::Button::Ok);
    form().FormActivate();
    ASSERT_EQ(prompter.shown().size(), 2u);
    EXPECT_TRUE(prompter.shown()[1].text.startsWith(QStringLiteral("This program has generated an error - ")));
    // The failure ends the activation before the notice is sent.
    EXPECT_EQ(startup->notice().sent(), 0);

    // The folder is still in the way, so a second try at the store would fail and show messages
    // again. The count staying at two shows that there was none, and this time the activation gets
    // as far as sending the notice.
    form().FormActivate();
    EXPECT_EQ(prompter.shown().size(), 2u);
    EXPECT_EQ(startup->notice().sent(), 1);
}

} // namespace

#include "main_menu_test.moc"
