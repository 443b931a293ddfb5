#include "shell/macro_service.h"

#include "tests/shell/shell_fixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QLocalSocket>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr int kCeilingMs = 20000;

class MacroServiceTest : public shelltest::ShellTest
{
protected:
    QByteArray ask(const QByteArray& line)
    {
        QLocalSocket socket;
        socket.connectToServer(m_path);
        EXPECT_TRUE(socket.waitForConnected(kCeilingMs));
        socket.write(line);
        // The server ends its side once it has answered; the loop ends with it, not at the next
        // look of a polling wait.
        QByteArray reply;
        QEventLoop loop;
        QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] { reply += socket.readAll(); });
        QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
        QTimer::singleShot(kCeilingMs, &loop, &QEventLoop::quit);
        if (socket.state() != QLocalSocket::UnconnectedState)
            loop.exec();
        EXPECT_EQ(socket.state(), QLocalSocket::UnconnectedState) << "no answer within the ceiling";
        return reply + socket.readAll();
    }

    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("kervale.ddeQBServer"));
};

TEST_F(MacroServiceTest, AClientMinimisesTheMainWindowAndAnUnknownMachineIsShownWithoutWaiting)
{
    QWidget mainWindow;
    mainWindow.show();
    shell::MacroService service(mainWindow);
    ASSERT_TRUE(service.listen(m_path)) << service.errorString().toStdString();

    const QString out = m_dir.filePath(QStringLiteral("polls.txt"));
    const QByteArray reply = ask("PollList\tNOSUCH\t" + out.toLocal8Bit() + "\t0\n");
    EXPECT_EQ(reply, QByteArray("ERR Machine not found\r\n"));
    EXPECT_TRUE(mainWindow.isMinimized());
    QMessageBox* notice = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            notice = box;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("Machine not found"));
    EXPECT_FALSE(notice->isModal());
    // The next client is answered while the notice is still open.
    EXPECT_TRUE(ask("MachineList\t\t" + out.toLocal8Bit() + "\t\n").startsWith("OK\r\n"));
    notice->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A client asking in a loop for a machine that does not exist gets its answer at once each time,
// and the user meets one notice, not one window per request.
TEST_F(MacroServiceTest, RepeatedUnknownMachineRequestsOpenOneNotice)
{
    QWidget mainWindow;
    shell::MacroService service(mainWindow);
    ASSERT_TRUE(service.listen(m_path)) << service.errorString().toStdString();
    const auto notices = [] {
        QList<QMessageBox*> boxes;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && !box->isModal())
                boxes.append(box);
        return boxes;
    };

    const QByteArray line = "PollList\tNOSUCH\t" + m_dir.filePath(QStringLiteral("polls.txt")).toLocal8Bit() + "\t0\n";
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(ask(line), QByteArray("ERR Machine not found\r\n")) << "request " << i;
    ASSERT_EQ(notices().size(), 1);
    EXPECT_EQ(notices().front()->text(), QStringLiteral("Machine not found"));

    // Once the user has closed it, the next request is shown again.
    notices().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ask(line), QByteArray("ERR Machine not found\r\n"));
    ASSERT_EQ(notices().size(), 1);
    notices().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
