// kervinst as the user runs it: a process installing into a temporary prefix and home, and the
// installed kervale started from its desktop entry.
#include "installer/install_plan.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The macro must expand to a string literal, since QStringLiteral joins its prefix to it at
// compile time. The kervinst binaries come from this folder or from a release packed out of it,
// and expectInstalled compares the installed program with the one built here.
const QString kBuild = QStringLiteral(KERVALE_BUILD_DIR);

// A file that is missing or can't be opened gives a null string, just as an empty one compares.
// Callers therefore check the text itself, so a missing file shows up as a failed expectation on
// its content.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A home of its own: nothing of the user's real folders is read or written.
class KervinstProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no process is started with
        // paths built on an invalid folder.
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : {"home", "prefix", "run"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(folder));
        // Mode 0700: the XDG base directory rules ask that a runtime folder be open to its owner
        // alone, and Qt checks this too.
        QFile::setPermissions(path(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        // An inherited value of one of these would win over HOME and lead the children to the
        // user's real folders. With them gone, the XDG defaults apply, $HOME/.config and
        // $HOME/.local/share, which config() and sharpFolder() count on.
        for (const char* name : {"KERVALE_DATA_DIR", "KERVALE_CONFIG_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_DESKTOP_DIR"})
            m_env.remove(QString::fromLatin1(name));
        m_env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
        // Qt's offscreen platform lets the programs create windows on a machine with no display.
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    QString prefix() const { return path(QStringLiteral("prefix")); }
    QString config() const { return path(QStringLiteral("home/.config/Kervale")); }
    QString sharpFolder() const { return path(QStringLiteral("home/.local/share/Kervale/Q9_SHARP_DATA")); }

    // Runs a program to its end in the test environment and returns its exit code. A result of -1
    // stands for a program that did not start, ran past two minutes or crashed, so it can't be
    // mistaken for an exit code the program chose. Output, if asked for, holds stdout and stderr
    // together in the order they arrived.
    int run(const QString& program, const QStringList& arguments, QString* output = nullptr)
    {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        // This return leaves output as it was, so after a timeout it may still hold the text of an
        // earlier run. A child that is still running is killed when process is destroyed.
        if (!process.waitForFinished(120000))
            return -1;
        if (output)
            *output = QString::fromLocal8Bit(process.readAll());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The assertion needs a void function, and a fatal failure returns from this helper alone: the
    // calling test goes on with its next line.
    void install(const QString& kervinst, const QString& from)
    {
        QString output;
        ASSERT_EQ(run(kervinst, {QStringLiteral("--unattended"), QStringLiteral("--from"), from,
                                 QStringLiteral("--prefix"), prefix()},
                      &output),
                  0)
            << qPrintable(output);
    }

    // Starts the installed program as a desktop would, from the entry's Exec line, and waits
    // for the signs that it came up: its open notice and its local server.
    void startFromDesktopEntry()
    {
        const QString entry = readText(QDir(prefix()).filePath(QStringLiteral("share/applications/kervale.desktop")));
        // The leading newline ties the match to the start of a line, so TryExec= is not taken for
        // it. The six characters of the match are then skipped: in "Name=K\nExec=/a/b c\n" the
        // match is at 6, the text from 12 on is taken, and the first line of that is "/a/b c".
        const qsizetype at = entry.indexOf(QStringLiteral("\nExec="));
        ASSERT_GE(at, 0) << qPrintable(entry);
        const QString exec = entry.mid(at + 6).section(QLatin1Char('\n'), 0, 0);
        QStringList arguments = installer::splitDesktopExec(exec);
        // Has to come before first() and takeFirst(), which must not be called on an empty list.
        ASSERT_FALSE(arguments.isEmpty());
        ASSERT_TRUE(QDir::isAbsolutePath(arguments.first())) << qPrintable(exec);
        const QString program = arguments.takeFirst();

        QProcess kervale;
        kervale.setProcessEnvironment(m_env);
        kervale.setProcessChannelMode(QProcess::MergedChannels);
        kervale.start(program, arguments);
        ASSERT_TRUE(kervale.waitForStarted(30000));
        const QString notice = path(QStringLiteral("run/kervale/OrvaneOpen"));
        const QString server = path(QStringLiteral("run/kervale.ddeQBServer"));
        // The wait ends when both files are there, when two minutes are over or when the program
        // has ended, so an early crash does not cost the full time. No event loop runs here:
        // waitForReadyRead is both the pause between two looks and what lets QProcess notice that
        // the child has ended.
        const QDeadlineTimer deadline(120000);
        while (!(QFileInfo::exists(notice) && QFileInfo::exists(server)) && !deadline.hasExpired()
               && kervale.state() == QProcess::Running)
            kervale.waitForReadyRead(200);
        // From here on the checks are not fatal, so that a failed one still reaches the shutdown
        // below.
        EXPECT_TRUE(QFileInfo::exists(notice)) << qPrintable(QString::fromLocal8Bit(kervale.readAll()));
        EXPECT_TRUE(QFileInfo::exists(server));
        // The second line must be the id of the process started here, which rules out a notice
        // from another one. The closing newline makes the match exact: id 42 does not pass for
        // 4242.
        EXPECT_TRUE(readText(notice).startsWith(QStringLiteral("OrvaneOpen\n%1\n").arg(kervale.processId())));
        // It came up on the installed data folder.
        EXPECT_TRUE(QFileInfo::exists(QDir(sharpFolder()).filePath(QStringLiteral("kervale.db"))));
        // On Unix this sends SIGTERM, and the program has a minute to end by itself. If it does
        // not, the test has already failed and kill() keeps the process from outliving it.
        kervale.terminate();
        EXPECT_TRUE(kervale.waitForFinished(60000));
        if (kervale.state() != QProcess::NotRunning) {
            kervale.kill();
            kervale.waitForFinished();
        }
    }

    // Checks the state a fresh install must leave, and is used again after a refused update to
    // show that nothing was lost. It expects the default data folder, so it does not suit a test
    // that points the Sharp alias elsewhere.
    void expectInstalled()
    {
        const QDir root(prefix());
        const QFileInfo program(root.filePath(QStringLiteral("bin/kervale")));
        EXPECT_TRUE(program.isExecutable());
        // Equal size stands in for a full copy; the bytes are not compared.
        EXPECT_EQ(program.size(), QFileInfo(kBuild + QStringLiteral("/app/kervale")).size());
        for (const char* icon : {"share/icons/hicolor/scalable/apps/kervale.svg",
                                 "share/icons/hicolor/48x48/apps/kervale.png",
                                 "share/icons/hicolor/256x256/apps/kervale.png"})
            EXPECT_TRUE(QFileInfo::exists(root.filePath(QString::fromLatin1(icon)))) << icon;
        const QString desktop = root.filePath(QStringLiteral("share/applications/kervale.desktop"));
        QString output;
        EXPECT_EQ(run(QStringLiteral("desktop-file-validate"), {desktop}, &output), 0) << qPrintable(output);
        // The validator can print warnings and still exit with 0, so its output must be empty as
        // well.
        EXPECT_TRUE(output.trimmed().isEmpty()) << qPrintable(output);

        const QString aliases = readText(QDir(config()).filePath(QStringLiteral("aliases.ini")));
        EXPECT_TRUE(aliases.contains(QStringLiteral("[Q9_SHARP_DATA]\r\nPATH=%1").arg(sharpFolder()))
                    || aliases.contains(QStringLiteral("[Q9_SHARP_DATA]\nPATH=%1").arg(sharpFolder())))
            << qPrintable(aliases);
        EXPECT_TRUE(aliases.contains(QStringLiteral("[Orvane Data]"))) << qPrintable(aliases);
        EXPECT_TRUE(aliases.contains(QStringLiteral("LEVEL=7"))) << qPrintable(aliases);
        EXPECT_TRUE(QFileInfo::exists(QDir(sharpFolder()).filePath(QStringLiteral("Q9_readme.txt"))));
        // In Qt's flags the two low hex digits are the group's and the others' rights. A folder of
        // mode 0700 leaves 0 under this mask, while 0755 would leave 0x0055 and fail.
        EXPECT_EQ(QFileInfo(sharpFolder()).permissions() & 0x0077, 0);
        EXPECT_EQ(QFileInfo(QDir(config()).filePath(QStringLiteral("aliases.ini"))).permissions() & 0x0077, 0);
    }

    // gtest builds a new fixture for each test, so each has its own folder, which is removed with
    // the fixture.
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};

TEST_F(KervinstProcess, InstallsFromTheBuildFolderAndTheInstalledProgramComesUp)
{
    install(kBuild + QStringLiteral("/app/kervinst"), kBuild);
    // Checked before the first start, so that what is seen is the installer's work and not
    // something the program wrote.
    expectInstalled();
    startFromDesktopEntry();
}

TEST_F(KervinstProcess, InstallsFromAPackedReleaseFolder)
{
    // SetUp does not make this folder; the --pack run fills it from the build folder.
    const QString release = path(QStringLiteral("release"));
    QString output;
    ASSERT_EQ(run(kBuild + QStringLiteral("/app/kervinst"), {QStringLiteral("--pack"), kBuild, release}, &output), 0)
        << qPrintable(output);
    EXPECT_TRUE(QFileInfo(QDir(release).filePath(QStringLiteral("kervinst"))).isExecutable());
    // The release's own kervinst, with no folder named, installs from its own folder.
    ASSERT_EQ(run(QDir(release).filePath(QStringLiteral("kervinst")),
                  {QStringLiteral("--unattended"), QStringLiteral("--prefix"), prefix()}, &output),
              0)
        << qPrintable(output);
    expectInstalled();
    startFromDesktopEntry();
}

// The installed uninstaller removes what the install wrote, and the folders it made once they
// are empty; the data folders stay, and it says so.
TEST_F(KervinstProcess, UninstallRemovesExactlyWhatTheManifestLists)
{
    QString output;
    ASSERT_EQ(run(kBuild + QStringLiteral("/app/kervinst"),
                  {QStringLiteral("--unattended"), QStringLiteral("--from"), kBuild, QStringLiteral("--prefix"), prefix()},
                  &output),
              0)
        << qPrintable(output);
    // What was done here, and only that.
    EXPECT_TRUE(output.contains(QStringLiteral("Kervale: %1/bin/kervale").arg(prefix()))) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("applications menu"))) << qPrintable(output);
    for (const char* never : {"Borland", "BDE", "Registry", "LOCAL SHARE", "BLOCK SIZE"})
        EXPECT_FALSE(output.contains(QLatin1String(never))) << never << "\n" << qPrintable(output);

    // Read before the uninstall, which deletes the manifest along with the files it lists.
    const QString manifest = QDir(prefix()).filePath(QString::fromLatin1(installer::kManifestName));
    QStringList files;
    for (const QString& line : readText(manifest).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Entries ending in a slash and entries marked data: are set aside, which leaves the plain
        // files that must be gone afterwards.
        if (!line.endsWith(QLatin1Char('/')) && !line.startsWith(QLatin1String("data:")))
            files << line;
    }
    // Fatal, because an empty list would let the loop after the uninstall pass without checking a
    // file. The manifest is not among the eight and is checked separately.
    ASSERT_EQ(files.size(), 8); // program, uninstaller, desktop entry, five icons
    const QString uninstaller = QDir(prefix()).filePath(QStringLiteral("bin/kervinst"));
    EXPECT_TRUE(QFileInfo(uninstaller).isExecutable());
    // A file the manifest does not list, in a folder the install also writes to. It must survive,
    // and it keeps share/applications from being empty, so that folder must stay too.
    const QString mine = QDir(prefix()).filePath(QStringLiteral("share/applications/other.desktop"));
    QFile(mine).open(QIODevice::WriteOnly);

    // The installed copy runs here and removes its own binary; Unix lets a running program's file
    // be unlinked.
    ASSERT_EQ(run(uninstaller, {QStringLiteral("--uninstall"), QStringLiteral("--prefix"), prefix()}, &output), 0)
        << qPrintable(output);
    for (const QString& file : files)
        EXPECT_FALSE(QFileInfo::exists(file)) << qPrintable(file);
    EXPECT_FALSE(QFileInfo::exists(manifest));
    EXPECT_TRUE(QFileInfo::exists(mine));
    // The folders the install made are gone where nothing of the user's is left in them.
    for (const char* made : {"bin", "share/icons", "share/kervale"})
        EXPECT_FALSE(QFileInfo::exists(QDir(prefix()).filePath(QString::fromLatin1(made)))) << made;
    EXPECT_TRUE(QFileInfo::exists(QDir(prefix()).filePath(QStringLiteral("share/applications"))));
    // The user's data stay, and the uninstall names the folders it kept.
    EXPECT_TRUE(QFileInfo::exists(QDir(config()).filePath(QStringLiteral("aliases.ini"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(sharpFolder()).filePath(QStringLiteral("Q9_readme.txt"))));
    EXPECT_TRUE(output.contains(QStringLiteral("kept the data folder %1").arg(sharpFolder()))) << qPrintable(output);
}

// The installed kervinst run as an update finds nothing to install in its own prefix (an install
// keeps only the installed program there): it says so, fails, and the install stays as it was.
TEST_F(KervinstProcess, TheInstalledCopyRefusesToUpdateFromItsOwnPrefix)
{
    install(kBuild + QStringLiteral("/app/kervinst"), kBuild);
    const QString manifest = readText(QDir(prefix()).filePath(QString::fromLatin1(installer::kManifestName)));
    QString output;
    // The exact code matters: 1 is a refusal the program reported, while a crash or timeout would
    // come back from run as -1.
    EXPECT_EQ(run(QDir(prefix()).filePath(QStringLiteral("bin/kervinst")),
                  {QStringLiteral("--unattended"), QStringLiteral("--prefix"), prefix()}, &output),
              1);
    // The message names the prefix with symbolic links resolved, so the expected text uses the
    // canonical path; the two differ where the temporary folder is reached through a link.
    EXPECT_TRUE(output.contains(
        QStringLiteral("kervinst: %1 is where Kervale is installed: it holds no release to "
                       "install from. Choose the release folder (kervinst beside kervale.arc) "
                       "or the build folder of the version to install.")
            .arg(QFileInfo(prefix()).canonicalFilePath())))
        << qPrintable(output);
    EXPECT_EQ(readText(QDir(prefix()).filePath(QString::fromLatin1(installer::kManifestName))), manifest);
    expectInstalled();
}

TEST_F(KervinstProcess, ASecondRunKeepsTheSharpAliasAndItsLevel)
{
    // The space in the name also checks that the path is carried whole.
    const QString elsewhere = path(QStringLiteral("shop data"));
    QDir().mkpath(elsewhere);
    QDir().mkpath(config());
    QFile aliases(QDir(config()).filePath(QStringLiteral("aliases.ini")));
    ASSERT_TRUE(aliases.open(QIODevice::WriteOnly));
    // LEVEL=9 is above the 7 that an install writes, so lowering it would show. The file must be
    // closed before kervinst runs, so that the text is flushed to disk.
    aliases.write(QStringLiteral("[Q9_SHARP_DATA]\nPATH=%1\nDEFAULT DRIVER=PARADOX\nLEVEL=9\n").arg(elsewhere).toUtf8());
    aliases.close();
    install(kBuild + QStringLiteral("/app/kervinst"), kBuild);
    // The second run meets an alias file the first one has already handled, which is where a
    // repeated section would appear.
    install(kBuild + QStringLiteral("/app/kervinst"), kBuild);
    const QString text = readText(aliases.fileName());
    // The section is compared as one block, so a changed value, a reordered key or a new line
    // ending would fail it.
    EXPECT_TRUE(text.contains(QStringLiteral("[Q9_SHARP_DATA]\nPATH=%1\nDEFAULT DRIVER=PARADOX\nLEVEL=9\n").arg(elsewhere)))
        << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("[Q9_SHARP_DATA]")), 1);
}

} // namespace
