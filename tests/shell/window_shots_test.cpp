// Runs the window walks of the shell tests (the shell's commands, every family's forms) on a
// virtual X display of 1024x768: once without a window manager, as a user on a bare X server meets
// the program, keeping a picture of the whole screen with each window open in the build folder;
// once under a window manager (openbox), whose frames and title bars the walks then check each
// window against, with the pictures in "window-shots-framed". The walks' own checks decide the
// outcome; the pictures are for the eye.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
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

// Runs `command` on its own virtual display; the output of the run (the walk's among it), or a
// failure.
QString runOnVirtualDisplay(const QProcessEnvironment& environment, const QStringList& command, int& exitCode)
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    QString output;
    exitCode = -1;
    for (int start = 1; start <= kStarts; ++start) {
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(xvfbRun, QStringList{QStringLiteral("--auto-servernum"),
                                       QStringLiteral("--server-args=-screen 0 1024x768x24")} +
                               command);
        if (!run.waitForStarted(kCeilingMs)) {
            ADD_FAILURE() << run.errorString().toStdString();
            return {};
        }
        if (!run.waitForFinished(kCeilingMs)) {
            run.kill();
            run.waitForFinished(kCeilingMs);
            ADD_FAILURE() << "the walk did not end";
            return {};
        }
        output = QString::fromLocal8Bit(run.readAll());
        exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
        if (!output.contains(QLatin1String("Xvfb failed to start")))
            break;
    }
    return output;
}

// The walks ran (the filter found them) and none failed.
bool walksPassed(const QString& output)
{
    return output.contains(QRegularExpression(QStringLiteral(R"(\[  PASSED  \] [1-9]\d* tests?\.)"))) &&
           !output.contains(QLatin1String("[  FAILED  ]"));
}

QProcessEnvironment walkEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

TEST(WindowShots, EveryWindowOnItsOwnOnABareDisplayOf1024x768)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";

    QDir shots(QStringLiteral(KERVALE_SHOTS_DIR));
    ASSERT_TRUE(shots.removeRecursively());
    ASSERT_TRUE(shots.mkpath(QStringLiteral(".")));

    QProcessEnvironment environment = walkEnvironment();
    environment.insert(QStringLiteral("KERVALE_WINDOW_SHOTS"), shots.absolutePath());
    int exitCode = -1;
    const QString output = runOnVirtualDisplay(
        environment, {QStringLiteral(KERVALE_SHELL_TESTS), QStringLiteral("--gtest_filter=WindowWalk*")},
        exitCode);
    ASSERT_EQ(exitCode, 0) << output.toStdString();
    ASSERT_TRUE(walksPassed(output)) << output.toStdString();

    // Among them the windows a new user reaches first.
    const QStringList files = shots.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const char* window : {"Machine_List", "Machine_Maintenance", "Machine_Listing", "View_Comm_Log",
                               "Log_Table", "History", "Communications_Setup", "Modem_Setup", "UPC_EAN"}) {
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(window));
        EXPECT_TRUE(
            std::any_of(files.begin(), files.end(), [&](const QString& f) { return f.endsWith(suffix); }))
            << window << " has no picture in " << shots.absolutePath().toStdString();
    }
}

// The window manager frames a window only after it is shown; a window placed by a guess of its
// frame (a print preview as tall as the screen) then had its title bar above the screen.
TEST(WindowShots, EveryWindowFitsWithItsFrameUnderAWindowManager)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox)";

    // The window manager starts the walk once it manages the display, and ends with it.
    QDir folder(QStringLiteral(KERVALE_SHOTS_DIR "-framed"));
    ASSERT_TRUE(folder.removeRecursively());
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString script = folder.filePath(QStringLiteral("walk.sh"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n"
                   "\"$KERVALE_SHELL_TESTS\" --gtest_filter='WindowWalk*'\n"
                   "echo \"walk exit code: $?\"\n"
                   "openbox --exit\n");
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    QProcessEnvironment environment = walkEnvironment();
    environment.insert(QStringLiteral("KERVALE_SHELL_TESTS"), QStringLiteral(KERVALE_SHELL_TESTS));
    environment.insert(QStringLiteral("KERVALE_WINDOW_MANAGER"), QStringLiteral("openbox"));
    environment.insert(QStringLiteral("KERVALE_WINDOW_SHOTS"), folder.absolutePath());
    int exitCode = -1;
    const QString output = runOnVirtualDisplay(
        environment, {QStringLiteral("openbox"), QStringLiteral("--sm-disable"), QStringLiteral("--startup"), script},
        exitCode);
    ASSERT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("walk exit code: 0"))) << output.toStdString();
    EXPECT_TRUE(walksPassed(output)) << output.toStdString();
}

} // namespace
