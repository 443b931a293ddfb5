#include "shell/help_service.h"

#include "comm/queue/modal_runner.h"
#include "core/machines/machine_file.h"
#include "core/machines/machine_list_form.h"
#include "shell/main_menu.h"
#include "tests/shell/shell_fixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

using shelltest::ShellTest;

// A "help:" URL as any part of the program opens it, and the page it must show.
struct HelpCase
{
    const char* name;
    const char* url;
    const char* page; // relative to the help folder; nullptr: nothing is shown
};

class HelpServiceTest : public ::testing::TestWithParam<HelpCase>
{
};

TEST_P(HelpServiceTest, OpensThePageOfTheTopicInTheHelpFolder)
{
    const HelpCase& c = GetParam();
    testsupport::ensureApplication();
    std::vector<QString> pages;
    shell::HelpService help(QStringLiteral("/opt/kervale/help"), [&](const QUrl& page) {
        pages.push_back(page.toLocalFile());
        return true;
    });
    help.install();
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(c.url)));
    if (c.page == nullptr) {
        EXPECT_TRUE(pages.empty());
        return;
    }
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], QDir(QStringLiteral("/opt/kervale/help")).filePath(QString::fromLatin1(c.page)));
}

INSTANTIATE_TEST_SUITE_P(
    Urls, HelpServiceTest,
    ::testing::Values(HelpCase{"Topic", "help:Setup__Machines", "Setup__Machines.htm"},
                      HelpCase{"Context", "help:?context=48", "context_48.htm"},
                      HelpCase{"EmptyIsContents", "help:", "Contents.htm"},
                      HelpCase{"ParentFolderRefused", "help:../secret", nullptr},
                      HelpCase{"SubfolderRefused", "help:a/b", nullptr},
                      HelpCase{"AbsoluteRefused", "help:/etc/passwd", nullptr},
                      HelpCase{"HiddenRefused", "help:.config", nullptr},
                      HelpCase{"BadContextRefused", "help:?context=x", nullptr}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

TEST(HelpServiceInstallTest, StopsHandlingHelpWhenGone)
{
    testsupport::ensureApplication();
    std::vector<QString> pages;
    auto record = [&](const QUrl& page) {
        pages.push_back(page.toLocalFile());
        return true;
    };
    {
        shell::HelpService help(QStringLiteral("/h"), record);
        help.install();
    }
    shell::HelpService later(QStringLiteral("/later"), record);
    later.install();
    QDesktopServices::openUrl(shell::HelpService::topicUrl(QStringLiteral("Contents")));
    EXPECT_EQ(pages, std::vector<QString>{QStringLiteral("/later/Contents.htm")});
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
};

TEST_F(HelpRoutingTest, MainWindowScriptsAndMachineListOpenTheirTopics)
{
    QTest::mouseClick(startup->mainForm().bbtnHelp(), Qt::LeftButton);
    startup->mainForm().menuAction(QStringLiteral("Help > Contents"))->trigger();
    queue::showHelpTopic(QStringLiteral("Communicate__Script"));
    TfmMachSelct list(OpenMachineFile(), true);
    QTest::mouseClick(list.btnHelp(), Qt::LeftButton);

    EXPECT_EQ(helpPages, (std::vector<QString>{page(QStringLiteral("Contents.htm")), page(QStringLiteral("Contents.htm")),
                                               page(QStringLiteral("Communicate__Script.htm")),
                                               page(QStringLiteral("Setup__Machines.htm"))}));
}

} // namespace
