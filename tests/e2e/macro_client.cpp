// An outside program asking the local server one macro, as a client in another process does:
//   kervale_macro_client <socket> line|nolf|big [macro]
// "line" sends the macro and LF, "nolf" the macro alone, "big" a line of 1 MiB and LF. The
// reply is written to stdout byte for byte; the exit code is 0 when the server ended the
// connection after replying, 1 otherwise.
#include <QByteArray>
#include <QCoreApplication>
#include <QLocalSocket>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QByteArray mode(argv[2]);
    QByteArray bytes = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    if (mode == "line")
        bytes += '\n';
    else if (mode == "big")
        bytes = QByteArray(1024 * 1024, 'A') + '\n';

    QLocalSocket socket;
    socket.connectToServer(QString::fromLocal8Bit(argv[1]));
    if (!socket.waitForConnected(30000))
        return 1;
    socket.write(bytes);
    QByteArray reply;
    // The server ends the connection once it has replied.
    while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(60000))
        reply += socket.readAll();
    reply += socket.readAll();
    // The server has ended its side; what was still to be sent goes out before the socket closes.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(60000);
    std::fwrite(reply.constData(), 1, std::size_t(reply.size()), stdout);
    return socket.state() == QLocalSocket::UnconnectedState ? 0 : 1;
}
