#include "installer/install_wizard.h"

#include "installer/data_divide.h"
#include "installer/install_run.h"
#include "platform/ini/ini_file.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

class InstallWizardTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(testsupport::ensureApplication(), nullptr); }
};

// For wizards whose install is a stand-in: any folder will do to install from.
QString anySource(const installer::InstallOptions&)
{
    return {};
}

// The config folder (aliases.ini and the settings files) of a real install, for one test.
class ScopedConfigFolder
{
public:
    explicit ScopedConfigFolder(const QString& folder) { qputenv("KERVALE_CONFIG_DIR", folder.toUtf8()); }
    ~ScopedConfigFolder() { qunsetenv("KERVALE_CONFIG_DIR"); }
    ScopedConfigFolder(const ScopedConfigFolder&) = delete;
    ScopedConfigFolder& operator=(const ScopedConfigFolder&) = delete;
};

// A folder to install from as a build leaves it: the program with kervinst beside it.
void makeSource(const QString& folder)
{
    QDir().mkpath(folder);
    for (const char* name : {"kervale", "kervinst"}) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }
}

// The wizard's install as kervinst runs it; the outcome is kept for the test.
installer::TInstallPage::Run realInstall(std::optional<installer::InstallOutcome>& outcome)
{
    return [&outcome](const installer::InstallOptions& chosen, QStringList& lines) {
        outcome = installer::runInstall(chosen);
        lines = outcome->lines;
        return outcome->succeeded;
    };
}

// A real install for one test: a temporary folder holding a folder to install from as a build
// leaves it ("from"), and the config folder the install writes ("config").
class RealInstallTest : public InstallWizardTest
{
protected:
    void SetUp() override
    {
        InstallWizardTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_NO_FATAL_FAILURE(makeSource(path("from")));
    }
    QString path(const char* name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir m_dir;
    const ScopedConfigFolder m_config{path("config")};
};

QString chooseSourceHint()
{
    return QStringLiteral(
        "Choose the release folder (kervinst beside kervale.arc) or the build folder of the "
        "version to install.");
}

TEST_F(InstallWizardTest, RunsTheOwnPagesFirstAndInstallsFromTheFolderPage)
{
    int divides = 0;
    installer::InstallOptions seen;
    installer::TfrmOrvaneInstall wizard(
        installer::InstallOptions{
            QStringLiteral("/from"), QStringLiteral("/prefix"), QStringLiteral("/data"), {}},
        [&] {
            ++divides;
            return QString();
        },
        [&](const installer::InstallOptions& chosen, QStringList& lines) {
            seen = chosen;
            lines << QStringLiteral("Orvane");
            return true;
        },
        nullptr, [] { return true; }, anySource);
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
    // The last page before anything is copied: what goes where, with a way back.
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Ready to install"));
    EXPECT_TRUE(seen.prefix.isEmpty()) << "nothing installed yet";
    EXPECT_EQ(wizard.button(QWizard::NextButton)->text(), QStringLiteral("Install"));
    EXPECT_TRUE(wizard.button(QWizard::BackButton)->isEnabled());
    wizard.back();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Select folder"));
    wizard.next();
    auto* confirm = qobject_cast<installer::TConfirmInstallPage*>(wizard.currentPage());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->groups()->topLevelItem(0)->text(2), QStringLiteral("/prefix/bin/kervale"));
    // Nothing is installed yet: no text says anything was.
    QStringList texts;
    for (const QLabel* label : confirm->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("To be installed from: /from")))
        << texts.join(u'|').toStdString();
    for (const QString& text : texts)
        EXPECT_FALSE(text.startsWith(QStringLiteral("Installed"))) << text.toStdString();
    EXPECT_TRUE(seen.prefix.isEmpty());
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
        installer::InstallOptions{
            QStringLiteral("/from"), QStringLiteral("/opt/kervale"), QStringLiteral("/srv/shop"), {}},
        [] { return QString(); }, [](const installer::InstallOptions&, QStringList&) { return true; },
        nullptr, [] { return false; }, anySource);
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
    // No help pages are installed, so none are listed.
    EXPECT_EQ(rows, QStringList({"Orvane: /opt/kervale/bin/kervale", "Orvane: /opt/kervale/bin/kervinst",
                                 "Sharp Alias: /srv/shop/Q9_SHARP_DATA", "QB Alias: /srv/shop/Q9_QB_DATA",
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

    // The confirmation lists the folders chosen and the label program.
    wizard.next();
    auto* confirm = qobject_cast<installer::TConfirmInstallPage*>(wizard.currentPage());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->groups()->topLevelItem(0)->text(2), QStringLiteral("/home/shop/apps/bin/kervale"));
    EXPECT_EQ(confirm->groups()->findItems(QStringLiteral("Barcode"), Qt::MatchExactly).size(), 1);
    // Back on the groups, the new folders and the label program are shown.
    wizard.back();
    wizard.back();
    EXPECT_EQ(groups->groups()->topLevelItem(0)->text(2), QStringLiteral("/home/shop/apps/bin/kervale"));
    EXPECT_EQ(groups->groups()->findItems(QStringLiteral("Barcode"), Qt::MatchExactly).size(), 1);
}

// No page promises help pages: none are installed.
TEST_F(InstallWizardTest, NoPagePromisesHelpPages)
{
    installer::TfrmOrvaneInstall wizard(
        {}, [] { return QString(); }, [](const installer::InstallOptions&, QStringList&) { return true; },
        nullptr, [] { return false; }, anySource);
    wizard.show();
    // Every page up to the last before the install.
    QStringList titles;
    for (int step = 0; step < 8; ++step) {
        titles << wizard.currentPage()->title();
        SCOPED_TRACE(titles.last().toStdString());
        for (const QLabel* text : wizard.currentPage()->findChildren<QLabel*>())
            EXPECT_FALSE(text->text().contains(QStringLiteral("help"), Qt::CaseInsensitive)) << text->text().toStdString();
        for (const QTreeWidget* list : wizard.currentPage()->findChildren<QTreeWidget*>())
            EXPECT_TRUE(list->findItems(QStringLiteral("Help"), Qt::MatchContains, 0).isEmpty());
        if (titles.last() == QLatin1String("Ready to install"))
            break;
        wizard.next();
    }
    EXPECT_EQ(titles.size(), 5) << titles.join(u',').toStdString();
}

// Run again over its own install (an update): the alias "Orvane Data" is this program's own
// folder, so there is nothing to divide and the divide page with its backup warning is not shown.
TEST_F(InstallWizardTest, AnUpdateOverItsOwnInstallShowsNoDividePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    const QString config = root.filePath(QStringLiteral("config"));
    qputenv("KERVALE_CONFIG_DIR", config.toUtf8());
    root.mkpath(QStringLiteral("from"));
    QFile program(root.filePath(QStringLiteral("from/kervale")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    const installer::InstallOptions options{root.filePath(QStringLiteral("from")), root.filePath(QStringLiteral("prefix")),
                                            root.filePath(QStringLiteral("data")), {}};
    const bool firstInstalled = installer::runInstall(options).succeeded;
    const QString aliases = QDir(config).filePath(QStringLiteral("aliases.ini"));

    int divides = 0;
    std::optional<installer::InstallOutcome> update;
    {
        testsupport::ScriptedPrompter nothingAsked;
        installer::TfrmOrvaneInstall wizard(
            options,
            [&] {
                ++divides;
                return QString();
            },
            [&](const installer::InstallOptions& chosen, QStringList& lines) {
                update = installer::runInstall(chosen);
                lines = update->lines;
                return update->succeeded;
            },
            nullptr, [&] { return installer::HasOlderDataAlias(aliases); });
        wizard.show();
        QStringList titles{wizard.currentPage()->title()};
        for (int page = 0; page < 5; ++page) {
            wizard.next();
            titles << wizard.currentPage()->title();
        }
        EXPECT_EQ(titles, QStringList({"Orvane Install", "Install type", "File groups", "Select folder",
                                       "Ready to install", "The installation was successful"}));
    }
    qunsetenv("KERVALE_CONFIG_DIR");
    ASSERT_TRUE(firstInstalled);
    EXPECT_EQ(divides, 0);
    ASSERT_TRUE(update.has_value());
    EXPECT_TRUE(update->warnings.isEmpty()) << update->warnings.join(u'\n').toStdString();
}

// The installed kervinst, started as an update, offers its own prefix to install from. An install
// keeps only the installed program there, nothing newer to install: the folder page says why and
// stays, and so it does for the installed program itself, until a folder with a program to
// install is chosen.
TEST_F(RealInstallTest, AnUpdateFromTheInstalledCopyIsRefusedUntilAnotherFolderIsChosen)
{
    const QString from = path("from");
    const QString prefix = path("prefix");
    const QString data = path("data");
    ASSERT_TRUE(installer::runInstall({from, prefix, data, {}}).succeeded);
    const QString installedCopy = QDir(prefix).filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QFileInfo(QDir(installedCopy).filePath(QStringLiteral("kervinst"))).isExecutable());
    const installer::InstallOptions offered{installer::defaultSourceFolder(installedCopy), prefix, data, {}};
    ASSERT_EQ(offered.from, prefix);

    testsupport::ScriptedPrompter prompter;
    prompter
        .expect(ui::MessageKind::Error,
                QStringLiteral("%1 is where Kervale is installed: it holds no release to install from. ")
                        .arg(prefix) +
                    chooseSourceHint(),
                ui::Button::Ok)
        .expectDirectory(installedCopy)
        .expect(ui::MessageKind::Error,
                QStringLiteral(
                    "The Kervale program in %1 is the one installed in %2: it cannot be installed over "
                    "itself. ")
                        .arg(installedCopy, prefix) +
                    chooseSourceHint(),
                ui::Button::Ok)
        .expectDirectory(from);
    std::optional<installer::InstallOutcome> update;
    installer::TfrmOrvaneInstall wizard(
        offered, [] { return QString(); }, realInstall(update), nullptr, [] { return false; });
    wizard.show();
    for (int page = 0; page < 3; ++page)
        wizard.next();
    auto* folders = qobject_cast<installer::TSelectFolderPage*>(wizard.currentPage());
    ASSERT_NE(folders, nullptr);
    wizard.next();
    EXPECT_EQ(wizard.currentPage(), folders);
    EXPECT_TRUE(wizard.button(QWizard::BackButton)->isEnabled());
    folders->browseButtons()[0]->click();
    wizard.next();
    EXPECT_EQ(wizard.currentPage(), folders);
    EXPECT_FALSE(update.has_value()) << "nothing is installed from a folder refused";
    folders->browseButtons()[0]->click();
    wizard.next();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("Ready to install"));
    wizard.next();
    ASSERT_TRUE(update.has_value());
    EXPECT_TRUE(update->succeeded) << update->warnings.join(u'\n').toStdString();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("The installation was successful"));
    EXPECT_TRUE(prompter.isDone());
}

struct ResultCase
{
    const char* name;
    bool succeeded;
    const char* title;
    const char* button; // nullptr: the wizard's own "Finish"
};

class InstallResultPage : public InstallWizardTest, public ::testing::WithParamInterface<ResultCase>
{
};

// Once the install has run there is no going back and nothing to cancel, whatever its result:
// the result page's own button ends the wizard, and asks nothing.
TEST_P(InstallResultPage, ItsButtonEndsTheWizard)
{
    const ResultCase& row = GetParam();
    installer::TfrmOrvaneInstall wizard(
        {}, [] { return QString(); },
        [&row](const installer::InstallOptions&, QStringList& lines) {
            lines << QStringLiteral("Kervale: /prefix/bin/kervale");
            return row.succeeded;
        },
        nullptr, [] { return false; }, anySource);
    wizard.show();
    for (int page = 0; page < 5; ++page)
        wizard.next();
    EXPECT_EQ(wizard.currentPage()->title(), QString::fromLatin1(row.title));
    QAbstractButton* finish = wizard.button(QWizard::FinishButton);
    EXPECT_TRUE(finish->isVisible());
    EXPECT_TRUE(finish->isEnabled());
    if (row.button) {
        EXPECT_EQ(finish->text(), QString::fromLatin1(row.button));
    }
    EXPECT_FALSE(wizard.button(QWizard::BackButton)->isEnabled());
    EXPECT_FALSE(wizard.button(QWizard::CancelButton)->isEnabled());
    testsupport::ScriptedPrompter nothingAsked;
    finish->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, InstallResultPage,
    ::testing::Values(ResultCase{"Succeeded", true, "The installation was successful", nullptr},
                      ResultCase{"Failed", false, "The installation was not successful", "Close"}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine option LEVEL is written into aliases.ini as before, and the result page says just
// that: no line reads as an upgrade of tables or gives a table level a meaning.
TEST_F(RealInstallTest, TheResultPageSaysTheLevelOptionWasWrittenAndNothingMore)
{
    std::optional<installer::InstallOutcome> outcome;
    testsupport::ScriptedPrompter nothingAsked;
    installer::TfrmOrvaneInstall wizard(
        {path("from"), path("prefix"), path("data"), {}}, [] { return QString(); }, realInstall(outcome),
        nullptr, [] { return false; });
    wizard.show();
    for (int page = 0; page < 5; ++page)
        wizard.next();
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(outcome->succeeded) << outcome->warnings.join(u'\n').toStdString();
    EXPECT_TRUE(outcome->warnings.isEmpty()) << outcome->warnings.join(u'\n').toStdString();
    const auto* log = wizard.currentPage()->findChild<QPlainTextEdit*>();
    ASSERT_NE(log, nullptr);
    const QStringList lines = log->toPlainText().split(u'\n');
    const QString aliases = path("config/aliases.ini");
    for (const char* alias : {"Q9_SHARP_DATA", "Orvane Data"})
        EXPECT_TRUE(lines.contains(
            QStringLiteral("Alias %1: the option LEVEL=7 was written to %2; no table was changed.")
                .arg(QLatin1String(alias), aliases)))
            << log->toPlainText().toStdString();
    static const QRegularExpression levelAsAnUpgrade(QStringLiteral("^Alias [^:]*: LEVEL="));
    for (const QString& line : lines + QStringList{wizard.currentPage()->title()}) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(line.contains(QStringLiteral("upgrade"), Qt::CaseInsensitive));
        EXPECT_FALSE(line.contains(QStringLiteral("table level"), Qt::CaseInsensitive));
        EXPECT_FALSE(levelAsAnUpgrade.match(line).hasMatch());
    }
    ini::IniFile written;
    ASSERT_TRUE(written.load(aliases));
    EXPECT_EQ(written.readString(QStringLiteral("Q9_SHARP_DATA"), QStringLiteral("LEVEL")),
              QStringLiteral("7"));
}

// An install that stops says why, what it had installed by then and that the aliases were not
// changed, on its last page; it runs no step after it and writes no alias.
struct FailedInstallCase
{
    const char* name;
    const char* from;     // the folder to install from, in the test's folder
    const char* dataRoot; // a plain file there makes the data folders fail
    const char* cause;    // how the cause begins
    bool wroteSome;       // the program was installed before the failure
};

class FailedInstall : public RealInstallTest, public ::testing::WithParamInterface<FailedInstallCase>
{
};

TEST_P(FailedInstall, ItsPageSaysWhyAndWhatWasAndWasNotChanged)
{
    const FailedInstallCase& row = GetParam();
    const QString prefix = path("prefix");
    QFile blocker(path("taken"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    std::optional<installer::InstallOutcome> outcome;
    testsupport::ScriptedPrompter nothingAsked;
    installer::TfrmOrvaneInstall wizard(
        {path(row.from), prefix, path(row.dataRoot), {}}, [] { return QString(); }, realInstall(outcome),
        nullptr, [] { return false; }, anySource);
    wizard.show();
    for (int page = 0; page < 5; ++page)
        wizard.next();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->succeeded);
    EXPECT_TRUE(outcome->failure.startsWith(QString::fromLatin1(row.cause)))
        << outcome->failure.toStdString();
    EXPECT_EQ(wizard.currentPage()->title(), QStringLiteral("The installation was not successful"));
    const auto* log = wizard.currentPage()->findChild<QPlainTextEdit*>();
    ASSERT_NE(log, nullptr);
    const QStringList lines = log->toPlainText().split(u'\n');
    const QString aliases = path("config/aliases.ini");
    const QStringList told =
        row.wroteSome ? QStringList{QStringLiteral("The install did not finish: ") + outcome->failure,
                                    QStringLiteral("Installed before it stopped: what is listed above. "
                                                   "\"kervinst --uninstall --prefix %1\" removes it.")
                                        .arg(prefix)}
                      : QStringList{QStringLiteral("The install did not finish: ") + outcome->failure,
                                    QStringLiteral("Nothing was installed: no file or folder was written.")};
    for (const QString& line :
         told + QStringList{
                    QStringLiteral("Not changed: the aliases in %1 and the settings of the data folders.")
                        .arg(aliases)})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << log->toPlainText().toStdString();
    EXPECT_EQ(lines.size() > 3, row.wroteSome) << "the steps done are listed";
    EXPECT_FALSE(QFileInfo::exists(aliases));
    EXPECT_EQ(QFileInfo::exists(QDir(prefix).filePath(QString::fromLatin1(installer::kManifestName))),
              row.wroteSome);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedInstall,
                         ::testing::Values(FailedInstallCase{"NoProgramToInstall", "nothing here", "data",
                                                             "There is no Kervale program in", false},
                                           FailedInstallCase{"DataFoldersCannotBeMade", "from", "taken", "",
                                                             true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The installed kervinst offers the prefix it is installed in, whoever runs it; a kervinst
// elsewhere offers the usual one.
TEST_F(RealInstallTest, TheInstalledKervinstOffersItsOwnPrefix)
{
    const QString prefix = path("opt/kervale");
    ASSERT_TRUE(installer::runInstall({path("from"), prefix, path("data"), {}}).succeeded);
    EXPECT_EQ(installer::defaultPrefix(QDir(prefix).filePath(QStringLiteral("bin"))), prefix);
    EXPECT_EQ(installer::defaultPrefix(path("from")), installer::defaultPrefix());
}

} // namespace
