// Runs the window walk of the shell tests on a virtual X display of 1024x768 without a window
// manager, as a user on a bare X server meets the program, and keeps a picture of the whole
// screen with each window open in the build folder. The walk's own checks decide the outcome;
// the pictures are for the eye.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Generous: the walk takes seconds, but the machine may be busy building.
constexpr int kCeilingMs = 600000;
// xvfb-run picks a free display number before it starts the server; another run starting at the
// same moment may take it first. That, and only that, is tried again.
constexpr int kStarts = 3;

TEST(WindowShots, EveryWindowOnItsOwnOnABareDisplayOf1024x768)
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";

    QDir shots(QStringLiteral(KERVALE_SHOTS_DIR));
    ASSERT_TRUE(shots.removeRecursively());
    ASSERT_TRUE(shots.mkpath(QStringLiteral(".")));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KERVALE_WINDOW_SHOTS"), shots.absolutePath());
    environment.remove(QStringLiteral("DISPLAY"));

    QString output;
    int exitCode = -1;
    for (int start = 1; start <= kStarts; ++start) {
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(xvfbRun,
                  {QStringLiteral("--auto-servernum"), QStringLiteral("--server-args=-screen 0 1024x768x24"),
                   QStringLiteral(KERVALE_SHELL_TESTS), QStringLiteral("--gtest_filter=WindowWalk.*")});
        ASSERT_TRUE(run.waitForStarted(kCeilingMs)) << run.errorString().toStdString();
        if (!run.waitForFinished(kCeilingMs)) {
            run.kill();
            run.waitForFinished(kCeilingMs);
            FAIL() << "the walk did not end";
        }
        output = QString::fromLocal8Bit(run.readAll());
        exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
        if (!output.contains(QLatin1String("Xvfb failed to start")))
            break;
    }
    ASSERT_EQ(exitCode, 0) << output.toStdString();
    ASSERT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();

    // Among them the windows a new user reaches first.
    const QStringList files = shots.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const char* window : {"Machine_List", "Machine_Maintenance", "Machine_Listing", "View_Comm_Log",
                               "Log_Table", "History", "Communications_Setup", "Modem_Setup"}) {
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(window));
        EXPECT_TRUE(
            std::any_of(files.begin(), files.end(), [&](const QString& f) { return f.endsWith(suffix); }))
            << window << " has no picture in " << shots.absolutePath().toStdString();
    }
}

} // namespace
