#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The local server other programs of the user reach in place of a DDE conversation: a client
// connects, writes one macro line ended by LF and reads the reply, every line ended by CR LF:
// "OK" or "ERR " and the reason, then the answer's lines; then the server ends the connection
// (its own side: what the client still sends is dropped until the client closes).
//
// The socket lives in the user's runtime folder and only the user may reach it. A line is
// answered as soon as it is complete, on the event loop, so macros run one at a time in the
// order their lines arrive; a client that is slow to send holds nobody else up. A line longer
// than kMaxLineBytes, one with a NUL byte, or one not complete within the request time-out is
// answered "ERR" without reaching the handler.
namespace ipc {

struct MacroReply
{
    bool ok = true;
    QString error; // the reason after "ERR "
    QStringList lines;
};

class MacroServer : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;
    static constexpr int kRequestTimeoutMs = 5000;

    // Answers one macro line (without its LF; a CR before it is dropped), bytes as sent.
    using Handler = std::function<MacroReply(const QByteArray& line)>;

    explicit MacroServer(Handler handler, QObject* parent = nullptr);
    ~MacroServer() override;

    // "<program>.ddeQBServer" in the user's runtime folder.
    static QString defaultPath();

    // Listens on `path`. A socket file that nobody answers on (a run that crashed) is replaced;
    // one that a running instance answers on is left alone and false is returned, as on any
    // other failure (errorString() says why).
    [[nodiscard]] bool listen(const QString& path = defaultPath());
    void close();
    bool isListening() const;
    QString path() const;
    QString errorString() const { return m_error; }

    void setRequestTimeout(int ms) { m_timeoutMs = ms; }

signals:
    // A client connected (the main window goes out of its way).
    void clientConnected();

private:
    void handleNewConnection();
    void handleReadyRead(QLocalSocket* socket);
    void reply(QLocalSocket* socket, const MacroReply& answer);

    Handler m_handler;
    QLocalServer* m_server = nullptr;
    QString m_error;
    int m_timeoutMs = kRequestTimeoutMs;
    bool m_busy = false;
    QList<QPointer<QLocalSocket>> m_waiting;
};

} // namespace ipc
