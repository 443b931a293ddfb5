/*
 * Checks the way from a "help:" URL to a page in the help folder. Opening the URL through
 * QDesktopServices reaches the installed HelpService, which picks the page file and passes it to
 * an opener that only records it here. A topic without a page leads to an information message
 * instead, which a scripted prompter expects. The service must be installed before a URL is
 * opened, and it stops answering once destroyed. The routing tests start the whole shell and go
 * through its own buttons and menu.
 */
#include "shell/help_service.h"

#include "comm/queue/modal_runner.h"
#include "core/machines/machine_file.h"
#include "core/machines/machine_list_form.h"
#include "shell/main_menu.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using shelltest::ShellTest;

// A "help:" URL as any part of the program opens it, and the page it must show.
struct HelpCase
{
    const char* name;
    const char* url;
    const char* page;    // relative to the help folder; nullptr: nothing is shown
    const char* missing; // the topic the user is told has no page; nullptr: nothing is said
};

class HelpServiceTest : public ::testing::TestWithParam<HelpCase>
{
};

TEST_P(HelpServiceTest, OpensThePageOfTheTopicInTheHelpFolder)
{
    const HelpCase& c = GetParam();
    testsupport::ensureApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Empty files are enough, since the opener notes the path and reads nothing. Context 48 gets a
    // page and 49 does not, so those two cases differ only in whether the page exists.
    for (const char* name : {"Setup__Machines.htm", "context_48.htm", "Contents.htm"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    testsupport::ScriptedPrompter prompter;
    // The expectation is set before the URL is opened. Both texts go into one arg call, so a
    // percent sign in the first could not be mistaken for the place of the second.
    if (c.missing != nullptr)
        prompter.expect(ui::MessageKind::Information,
                        QStringLiteral("There is no help page for the topic \"%1\" in the help folder %2.")
                            .arg(QString::fromLatin1(c.missing), QDir::toNativeSeparators(folder.path())),
                        ui::Button::Ok);
    std::vector<QString> pages;
    shell::HelpService help(folder.path(), [&](const QUrl& page) {
        pages.push_back(page.toLocalFile());
        return true;
    });
    help.install();
    // Qt calls a registered URL handler directly, so pages and messages can be checked right after
    // this call.
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(c.url)));
    EXPECT_TRUE(prompter.isDone());
    // A case with both pointers null, such as a context that is no number, also ends here: it must
    // open nothing.
    if (c.page == nullptr) {
        EXPECT_TRUE(pages.empty());
        return;
    }
    EXPECT_TRUE(prompter.shown().empty());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], QDir(folder.path()).filePath(QString::fromLatin1(c.page)));
}

// A topic becomes a file name by adding .htm, a context number N becomes context_N, and an empty
// URL means Contents. Topics with a folder part or a leading dot get the same message as a missing
// page, with the topic named as it was given.
INSTANTIATE_TEST_SUITE_P(
    Urls, HelpServiceTest,
    ::testing::Values(HelpCase{"Topic", "help:Setup__Machines", "Setup__Machines.htm", nullptr},
                      HelpCase{"Context", "help:?context=48", "context_48.htm", nullptr},
                      HelpCase{"EmptyIsContents", "help:", "Contents.htm", nullptr},
                      HelpCase{"MissingTopicIsSaid", "help:Communicate__Schedule", nullptr,
                               "Communicate__Schedule"},
                      HelpCase{"MissingContextIsSaid", "help:?context=49", nullptr, "context_49"},
                      HelpCase{"ParentFolderRefused", "help:../secret", nullptr, "../secret"},
                      HelpCase{"SubfolderRefused", "help:a/b", nullptr, "a/b"},
                      HelpCase{"AbsoluteRefused", "help:/etc/passwd", nullptr, "/etc/passwd"},
                      HelpCase{"HiddenRefused", "help:.config", nullptr, ".config"},
                      HelpCase{"BadContextRefused", "help:?context=x", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

TEST(HelpServiceInstallTest, StopsHandlingHelpWhenGone)
{
    testsupport::ensureApplication();
    std::vector<QString> pages;
    auto record = [&](const QUrl& page) {
        pages.push_back(page.toLocalFile());
        return true;
    };
    QTemporaryDir first;
    QTemporaryDir later;
    // Both folders hold a page of the same name, so the recorded path tells which service
    // answered.
    for (const QTemporaryDir* folder : {&first, &later}) {
        QFile page(folder->filePath(QStringLiteral("Contents.htm")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }
    {
        // Destroyed at the end of this scope, before the later service is installed, so only that
        // one is left to answer.
        shell::HelpService help(first.path(), record);
        help.install();
    }
    shell::HelpService laterHelp(later.path(), record);
    laterHelp.install();
    QDesktopServices::openUrl(shell::HelpService::topicUrl(QStringLiteral("Contents")));
    EXPECT_EQ(pages, std::vector<QString>{later.filePath(QStringLiteral("Contents.htm"))});
}

// The forms of the lower layers reach the program's help service.
class HelpRoutingTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        start();
    }
    QString page(const QString& name) const { return QDir(root.paths().helpFolder()).filePath(name); }
    // A failed ASSERT in a helper returns from the helper only; the test that called it goes on.
    void writePage(const QString& name) const
    {
        // Opening a file for writing does not create its folder, so the folder is made first. On
        // later calls it exists and mkpath still succeeds.
        QDir().mkpath(root.paths().helpFolder());
        QFile file(page(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_F(HelpRoutingTest, MainWindowScriptsAndMachineListOpenTheirTopics)
{
    for (const char* name : {"Contents.htm", "Communicate__Script.htm", "Setup__Machines.htm"})
        writePage(QString::fromLatin1(name));
    QTest::mouseClick(startup->mainForm().bbtnHelp(), Qt::LeftButton);
    startup->mainForm().menuAction(QStringLiteral("Help > Contents"))->trigger();
    queue::showHelpTopic(QStringLiteral("Communicate__Script"));
    TfmMachSelct list(OpenMachineFile(), true);
    QTest::mouseClick(list.btnHelp(), Qt::LeftButton);

    // The contents page is expected twice, once from the help button and once from the menu entry.
    // The order is that of the four actions above.
    EXPECT_EQ(helpPages, (std::vector<QString>{page(QStringLiteral("Contents.htm")), page(QStringLiteral("Contents.htm")),
                                               page(QStringLiteral("Communicate__Script.htm")),
                                               page(QStringLiteral("Setup__Machines.htm"))}));
}

TEST_F(HelpRoutingTest, HelpWithoutItsPageSaysSoInsteadOfDoingNothing)
{
    // No page is written in this test, so the topic of the machine list has nothing to open.
    testsupport::ScriptedPrompter prompter;
    prompter.expect(
        ui::MessageKind::Information,
        QStringLiteral("There is no help page for the topic \"Setup__Machines\" in the help folder %1.")
            .arg(QDir::toNativeSeparators(root.paths().helpFolder())),
        ui::Button::Ok);
    TfmMachSelct list(OpenMachineFile(), true);
    QTest::mouseClick(list.btnHelp(), Qt::LeftButton);
    EXPECT_TRUE(prompter.isDone());
    EXPECT_TRUE(helpPages.empty());
}

} // namespace
