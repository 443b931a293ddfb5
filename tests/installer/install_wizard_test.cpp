#include "installer/install_wizard.h"

#include "installer/install_run.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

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
        });
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("ZELKOR SYSTEMS"));
    EXPECT_EQ(wizard.button(QWizard::BackButton)->text(), QStringLiteral("< Previous"));
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Orvane Install"));
    wizard.next();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Orvane Data Divide"));
    EXPECT_EQ(divides, 0);
    wizard.next();
    EXPECT_EQ(divides, 1);
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Select folder"));
    wizard.next();
    EXPECT_EQ(seen.prefix, QStringLiteral("/prefix"));
    EXPECT_EQ(seen.dataRoot, QStringLiteral("/data"));
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("The installation was successful"));
    EXPECT_TRUE(wizard.button(QWizard::FinishButton)->isEnabled());
}

TEST_F(InstallWizardTest, AFailedDivideStopsTheWizardAndCancelAsksFirst)
{
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Error, QStringLiteral("divide failed"), ui::Button::Ok)
        .expect(ui::MessageKind::Confirmation, ui::Button::No)
        .expect(ui::MessageKind::Confirmation, ui::Button::Yes);
    installer::TfrmOrvaneInstall wizard(
        {}, [] { return QStringLiteral("divide failed"); },
        [](const installer::InstallOptions&, QStringList&) { return true; });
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
