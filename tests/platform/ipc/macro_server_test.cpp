/*
 * Runs a MacroServer on a local socket in a temporary folder and talks to it as separate clients
 * would. Each request is one line on its own connection: the server passes the line to the handler
 * given at construction, sends OK with the reply lines or ERR with a reason, and closes. The
 * closing marks the end of the reply, so the tests wait for it before comparing bytes. The handler
 * also records the lines it receives, which shows whether a request got that far.
 */
#include "platform/ipc/macro_server.h"

#include "tests/support/qt_application.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// An upper bound for waits, not a delay: each wait ends as soon as its condition holds.
constexpr int kCeilingMs = 20000;

// One client of the server: sends its bytes, then collects the reply until the server closes.
class Client
{
public:
    Client(const QString& path, const QByteArray& bytes)
    {
        m_socket.connectToServer(path);
        // waitForConnected blocks until the connection stands. The write only queues bytes; the
        // event loop run by the later waits sends them.
        if (m_socket.waitForConnected(kCeilingMs))
            m_socket.write(bytes);
        QObject::connect(&m_socket, &QLocalSocket::readyRead, &m_socket, [this] { m_reply += m_socket.readAll(); });
        QObject::connect(&m_socket, &QLocalSocket::disconnected, &m_socket, [this] { m_closed = true; });
    }
    bool waitClosed()
    {
        // qWaitFor processes events while it waits, which the two slots need. The state check also
        // ends the wait for a socket that never connected and so never emits disconnected.
        return QTest::qWaitFor([this] { return m_closed || m_socket.state() == QLocalSocket::UnconnectedState; }, kCeilingMs);
    }
    QByteArray reply()
    {
        // readAll takes the bytes out of the socket, so calling this again does not add them
        // twice.
        m_reply += m_socket.readAll();
        return m_reply;
    }
    QLocalSocket& socket() { return m_socket; }

private:
    QLocalSocket m_socket;
    QByteArray m_reply;
    bool m_closed = false;
};

class MacroServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("kervale.ddeQBServer"));
        // The handler stores the line, then throws for lines starting with "bad"; otherwise it
        // echoes the line between a fixed "1" and a word with an accent.
        m_server = std::make_unique<ipc::MacroServer>([this](const QByteArray& line) {
            m_lines << line;
            ipc::MacroReply reply;
            if (line.startsWith("bad"))
                throw std::runtime_error("Machine not found");
            reply.lines = {QStringLiteral("1"), QString::fromLatin1(line), QStringLiteral("caf\u00e9")};
            return reply;
        });
        ASSERT_TRUE(m_server->listen(m_path)) << m_server->errorString().toStdString();
    }

    QByteArray ask(const QByteArray& bytes)
    {
        Client client(m_path, bytes);
        EXPECT_TRUE(client.waitClosed());
        return client.reply();
    }

    QTemporaryDir m_dir;
    QString m_path;
    QList<QByteArray> m_lines;
    // Declared last and so destroyed first: the handler captures this fixture and uses m_lines,
    // which must outlive the server.
    std::unique_ptr<ipc::MacroServer> m_server;
};

TEST_F(MacroServerTest, AnswersALineWithOkAndItsLinesEachEndedByCrLf)
{
    // The request may end in LF or CRLF. Neither reaches the handler, but the trailing tab does,
    // and the accented letter goes out as the single byte E9.
    EXPECT_EQ(ask("MachineList\t\t/tmp/x\t\n"), QByteArray("OK\r\n1\r\nMachineList\t\t/tmp/x\t\r\ncaf\xe9\r\n"));
    EXPECT_EQ(ask("PLUList\tA\t/tmp/y\t\r\n"), QByteArray("OK\r\n1\r\nPLUList\tA\t/tmp/y\t\r\ncaf\xe9\r\n"));
}

TEST_F(MacroServerTest, AFailingHandlerAnswersErrWithItsReason)
{
    // The text after ERR is what() of the exception thrown by the handler.
    EXPECT_EQ(ask("bad\tx\t/tmp/x\t\n"), QByteArray("ERR Machine not found\r\n"));
}

struct MalformedCase
{
    const char* name;
    QByteArray bytes;
    const char* reason;
    int timeoutMs; // only the case that waits for it gives a short one
};

class MacroServerMalformed : public MacroServerTest, public ::testing::WithParamInterface<MalformedCase>
{
};

TEST_P(MacroServerMalformed, IsAnsweredErrWithoutReachingTheHandlerAndTheNextLineIsAnswered)
{
    // Set before the client connects, so the limit is in force for its request.
    m_server->setRequestTimeout(GetParam().timeoutMs);
    const QByteArray reply = ask(GetParam().bytes);
    EXPECT_TRUE(reply.startsWith("ERR ")) << reply.left(80).toStdString();
    EXPECT_TRUE(reply.contains(GetParam().reason)) << reply.toStdString();
    EXPECT_TRUE(reply.endsWith("\r\n"));
    // Must be checked before the next request, which adds a line of its own.
    EXPECT_TRUE(m_lines.isEmpty());
    EXPECT_TRUE(ask("MachineList\t\t/tmp/x\t\n").startsWith("OK\r\n"));
}

// The NUL row gives its length, 20, because QByteArray would otherwise stop at the zero byte. The
// last row never sends a line feed, so only the 300 ms limit can end it.
INSTANTIATE_TEST_SUITE_P(
    MacroServer, MacroServerMalformed,
    ::testing::Values(MalformedCase{"NulByte", QByteArray("PLUList\tA\0B\t/tmp/x\t\n", 20), "NUL", 60000},
                      MalformedCase{"OneMebibyteLine", QByteArray(1024 * 1024, 'A') + "\n", "longer than", 60000},
                      MalformedCase{"NoLineFeed", QByteArray("MachineList\t\t/tmp/x\t"), "No complete macro line", 300}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST_F(MacroServerTest, ASlowClientHoldsNobodyUp)
{
    m_server->setRequestTimeout(60000);
    Client slow(m_path, "MachineList\t\t");
    // Waits until the half line has left the client, so the other request really runs while this
    // one is open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.socket().bytesToWrite() == 0; }, kCeilingMs));
    EXPECT_TRUE(ask("PLUList\tA\t/tmp/y\t\n").startsWith("OK\r\n"));
    slow.socket().write("/tmp/slow\t\n");
    ASSERT_TRUE(slow.waitClosed());
    EXPECT_TRUE(slow.reply().startsWith("OK\r\n1\r\nMachineList\t\t/tmp/slow\t\r\n"));
    // The two halves of the slow request reached the handler as one line.
    EXPECT_EQ(m_lines.size(), 2);
}

TEST_F(MacroServerTest, AClientThatSendsIsAnnounced)
{
    // The spy has to be attached before the request, since it records only later signals.
    QSignalSpy spy(m_server.get(), &ipc::MacroServer::clientConnected);
    ask("MachineList\t\t/tmp/x\t\n");
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(MacroServerTest, OnlyTheUserMayReachTheSocket)
{
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(m_path).constData(), &info), 0);
    // The mask 077 keeps the group and other bits: mode 0700 gives 0, while 0755 would give 055
    // and fail.
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(MacroServerTest, ARunningServerIsLeftAloneAndASocketNobodyAnswersOnIsReplaced)
{
    ipc::MacroServer second([](const QByteArray&) { return ipc::MacroReply{}; });
    // A second server must neither take over the path nor disturb the one that is listening.
    EXPECT_FALSE(second.listen(m_path));
    EXPECT_TRUE(ask("MachineList\t\t/tmp/x\t\n").startsWith("OK\r\n1\r\n"));

    // A socket file whose server is gone, as a run that crashed leaves it.
    const QString stale = m_dir.filePath(QStringLiteral("stale.ddeQBServer"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(stale);
    // Strictly smaller, so that one zero byte of the cleared address remains to end the path.
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    // Closing a bound Unix socket does not remove its file, so the name is still taken here.
    ASSERT_TRUE(QFile::exists(stale));
    EXPECT_TRUE(second.listen(stale)) << second.errorString().toStdString();
}

} // namespace
