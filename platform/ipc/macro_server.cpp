#include "platform/ipc/macro_server.h"

#include "platform/base/codepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <exception>

#include <sys/socket.h>

namespace ipc {

namespace {

// Per-connection state, kept as dynamic properties of the socket so that it goes with it.
constexpr const char* kAnswered = "kervaleMacroAnswered";
constexpr const char* kGreeted = "kervaleMacroGreeted";
constexpr const char* kWriteEnded = "kervaleMacroWriteEnded";
// How long a probe waits for a running instance to accept; a local socket accepts at once.
constexpr int kProbeMs = 1000;

MacroReply failure(const QString& reason)
{
    MacroReply answer;
    answer.ok = false;
    answer.error = reason;
    return answer;
}

} // namespace

MacroServer::MacroServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &MacroServer::handleNewConnection);
}

MacroServer::~MacroServer() = default;

QString MacroServer::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(folder).filePath((program.isEmpty() ? QStringLiteral("kervale") : program) + QStringLiteral(".ddeQBServer"));
}

bool MacroServer::listen(const QString& path)
{
    m_error.clear();
    if (QFileInfo::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kProbeMs)) {
            probe.disconnectFromServer();
            m_error = QStringLiteral("Another program already answers on %1.").arg(path);
            return false;
        }
        // Nobody answers: a run that ended without closing its server left the file behind.
        QLocalServer::removeServer(path);
    }
    if (!m_server->listen(path)) {
        m_error = m_server->errorString();
        return false;
    }
    return true;
}

void MacroServer::close()
{
    m_server->close();
}

bool MacroServer::isListening() const
{
    return m_server->isListening();
}

QString MacroServer::path() const
{
    return m_server->fullServerName();
}

void MacroServer::handleNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        // Qt stops reading once this much waits unread, so a client can never make the
        // server hold more than one line's worth.
        socket->setReadBufferSize(kMaxLineBytes + 1);
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, [this, socket] {
            if (socket->property(kAnswered).toBool())
                socket->abort(); // replied, and the client neither closes nor stops sending
            else
                reply(socket, failure(QStringLiteral("No complete macro line within %1 seconds").arg(m_timeoutMs / 1000.0)));
        });
        timer->start(m_timeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { handleReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            handleReadyRead(socket);
    }
}

void MacroServer::handleReadyRead(QLocalSocket* socket)
{
    if (socket->property(kAnswered).toBool()) {
        socket->readAll();
        return;
    }
    if (!socket->property(kGreeted).toBool()) {
        socket->setProperty(kGreeted, true);
        emit clientConnected();
    }
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxLineBytes)
            reply(socket, failure(QStringLiteral("Macro line longer than %1 bytes").arg(kMaxLineBytes)));
        return;
    }
    if (auto* timer = socket->findChild<QTimer*>())
        timer->stop();
    // A handler that shows a window runs a loop of its own; a line that completes meanwhile
    // waits for its turn.
    if (m_busy) {
        if (!m_waiting.contains(socket))
            m_waiting.push_back(socket);
        return;
    }
    QByteArray line = socket->readLine(kMaxLineBytes + 2);
    if (!line.endsWith('\n')) {
        reply(socket, failure(QStringLiteral("Macro line longer than %1 bytes").arg(kMaxLineBytes)));
        return;
    }
    line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.contains('\0')) {
        reply(socket, failure(QStringLiteral("Macro line holds a NUL byte")));
        return;
    }
    socket->setProperty(kAnswered, true);
    QPointer<QLocalSocket> guard(socket);
    MacroReply answer;
    m_busy = true;
    try {
        answer = m_handler(line);
    } catch (const std::exception& error) {
        answer = failure(QString::fromLocal8Bit(error.what()));
    }
    m_busy = false;
    if (guard)
        reply(socket, answer);
    while (!m_waiting.isEmpty()) {
        const QPointer<QLocalSocket> next = m_waiting.takeFirst();
        if (next)
            handleReadyRead(next);
    }
}

void MacroServer::reply(QLocalSocket* socket, const MacroReply& answer)
{
    socket->setProperty(kAnswered, true);
    QByteArray bytes = answer.ok ? QByteArray("OK") : "ERR " + base::toWin1252(QString(answer.error).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r')));
    bytes += "\r\n";
    for (const QString& line : answer.lines)
        bytes += base::toWin1252(line) + "\r\n";
    socket->write(bytes);
    // Once the reply is out the server ends its side of the connection: the client reads to the
    // end and closes. Closing at once could reset a connection on which the client is still
    // sending (a refused long line), and the client would lose the reply; so whatever it still
    // sends is read and dropped until it closes, or the time-out passes.
    auto endWriting = [socket] {
        if (socket->bytesToWrite() == 0 && !socket->property(kWriteEnded).toBool()) {
            socket->setProperty(kWriteEnded, true);
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
        }
    };
    connect(socket, &QLocalSocket::bytesWritten, socket, endWriting);
    socket->flush();
    endWriting();
    if (auto* timer = socket->findChild<QTimer*>())
        timer->start(m_timeoutMs);
}

} // namespace ipc
