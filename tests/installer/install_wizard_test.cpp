#include "installer/install_wizard.h"

#include "installer/install_run.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class InstallWizardTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(testsupport::ensureApplication(), nullptr); }
};

TEST_F(InstallWizardTest, RunsTheOwnPagesFirstAndInstallsFromTheFolderPage)
{
    int divides = 0;
    installer::InstallOptions seen;
    installer::TfrmOrvaneInstall wizard(
        installer::InstallOptions{QStringLiteral("/from"), QStringLiteral("/prefix"), QStringLiteral("/data"), {}},
        [&] {
            ++divides;
            return QString();
        },
        [&](const installer::InstallOptions& chosen, QStringList& lines) {
            seen = chosen;
            lines << QStringLiteral("Orvane");
            return true;
        },
        nullptr, [] { return true; });
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("ZELKOR SYSTEMS"));
    EXPECT_EQ(wizard.button(QWizard::BackButton)->text(), QStringLiteral("< Previous"));
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Orvane Install"));
    wizard.next();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Orvane Data Divide"));
    EXPECT_EQ(divides, 0);
    wizard.next();
    EXPECT_EQ(divides, 1);
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Install type"));
    wizard.next();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("File groups"));
    wizard.next();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Select folder"));
    wizard.next();
    EXPECT_EQ(seen.prefix, QStringLiteral("/prefix"));
    EXPECT_EQ(seen.dataRoot, QStringLiteral("/data"));
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("The installation was successful"));
    EXPECT_TRUE(wizard.button(QWizard::FinishButton)->isEnabled());
    // Installed: nothing to go back to, nothing to cancel, and closing asks nothing.
    EXPECT_FALSE(wizard.button(QWizard::BackButton)->isEnabled());
    EXPECT_FALSE(wizard.button(QWizard::CancelButton)->isEnabled());
    testsupport::ScriptedPrompter nothingAsked;
    wizard.reject();
    EXPECT_FALSE(wizard.isVisible());
}

// No alias of an older edition: nothing to back up or divide, so the divide page is not shown.
TEST_F(InstallWizardTest, AFirstInstallSkipsTheDividePage)
{
    int divides = 0;
    installer::TfrmOrvaneInstall wizard(
        {},
        [&] {
            ++divides;
            return QString();
        },
        [](const installer::InstallOptions&, QStringList&) { return true; }, nullptr, [] { return false; });
    wizard.show();
    wizard.next();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Install type"));
    wizard.back();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Orvane Install"));
    EXPECT_EQ(divides, 0);
}

// The file groups say what goes where on this system, from the folders chosen; the folder page
// has a Browse button beside each folder.
TEST_F(InstallWizardTest, TheFileGroupsShowWhatGoesWhereAndTheFoldersCanBeBrowsed)
{
    installer::TfrmOrvaneInstall wizard(
        installer::InstallOptions{QStringLiteral("/from"), QStringLiteral("/opt/kervale"), QStringLiteral("/srv/shop"), {}},
        [] { return QString(); }, [](const installer::InstallOptions&, QStringList&) { return true; }, nullptr,
        [] { return false; });
    wizard.show();
    wizard.next();
    wizard.next();
    auto* groups = qobject_cast<installer::TFileGroupsPage*>(wizard.currentPage());
    ASSERT_NE(groups, nullptr);
    QStringList rows;
    for (int i = 0; i < groups->groups()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = groups->groups()->topLevelItem(i);
        rows << item->text(0) + QStringLiteral(": ") + item->text(2);
    }
    EXPECT_EQ(rows, QStringList({"Orvane: /opt/kervale/bin/kervale", "Orvane: /opt/kervale/bin/kervinst",
                                 "Help Files: /srv/shop/Q9_SHARP_DATA/Help", "Sharp Alias: /srv/shop/Q9_SHARP_DATA",
                                 "QB Alias: /srv/shop/Q9_QB_DATA",
                                 "Links: /opt/kervale/share/applications/kervale.desktop"}));

    wizard.next();
    auto* folders = qobject_cast<installer::TSelectFolderPage*>(wizard.currentPage());
    ASSERT_NE(folders, nullptr);
    ASSERT_EQ(folders->browseButtons().size(), 4);
    testsupport::ScriptedPrompter prompter;
    prompter.expectDirectory(QStringLiteral("/home/shop/apps"))
        .expectDirectory(std::nullopt)
        .expectOpenFileName(QStringLiteral("/usr/bin/glabels"));
    folders->browseButtons()[1]->click();
    folders->browseButtons()[2]->click();
    folders->browseButtons()[3]->click();
    EXPECT_TRUE(prompter.isDone());
    EXPECT_EQ(folders->options().prefix, QStringLiteral("/home/shop/apps"));
    EXPECT_EQ(folders->options().dataRoot, QStringLiteral("/srv/shop")) << "a cancelled choice keeps the folder";
    EXPECT_EQ(folders->options().labelProgram, QStringLiteral("/usr/bin/glabels"));

    // Back on the groups, the new folders and the label program are shown.
    wizard.back();
    EXPECT_EQ(groups->groups()->topLevelItem(0)->text(2), QStringLiteral("/home/shop/apps/bin/kervale"));
    EXPECT_EQ(groups->groups()->findItems(QStringLiteral("Barcode"), Qt::MatchExactly).size(), 1);
}

TEST_F(InstallWizardTest, AFailedDivideStopsTheWizardAndCancelAsksFirst)
{
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Error, QStringLiteral("divide failed"), ui::Button::Ok)
        .expect(ui::MessageKind::Confirmation, ui::Button::No)
        .expect(ui::MessageKind::Confirmation, ui::Button::Yes);
    installer::TfrmOrvaneInstall wizard(
        {}, [] { return QStringLiteral("divide failed"); },
        [](const installer::InstallOptions&, QStringList&) { return true; }, nullptr, [] { return true; });
    wizard.show();
    wizard.next();
    wizard.next();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Orvane Data Divide"));
    wizard.reject();
    EXPECT_TRUE(wizard.isVisible());
    wizard.reject();
    EXPECT_FALSE(wizard.isVisible());
}

TEST(InstallRun, AFailedInstallRunsNoStepAfterIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = QDir(dir.path()).filePath(QStringLiteral("config"));
    qputenv("KERVALE_CONFIG_DIR", config.toUtf8());
    const installer::InstallOutcome outcome = installer::runInstall(
        {QDir(dir.path()).filePath(QStringLiteral("nothing here")), QDir(dir.path()).filePath(QStringLiteral("prefix")),
         QDir(dir.path()).filePath(QStringLiteral("data")), {}});
    qunsetenv("KERVALE_CONFIG_DIR");
    EXPECT_FALSE(outcome.succeeded);
    ASSERT_FALSE(outcome.warnings.isEmpty());
    EXPECT_TRUE(outcome.warnings.first().startsWith(QStringLiteral("There is no Kervale program in")));
    EXPECT_TRUE(outcome.lines.contains(QStringLiteral("The install did not finish: nothing was changed after it.")));
    EXPECT_FALSE(QFileInfo::exists(QDir(config).filePath(QStringLiteral("aliases.ini"))));
}

} // namespace
