#include "shell/macro_service.h"

#include "platform/ipc/macro_server.h"
#include "platform/ui/notice.h"

#include <QWidget>

namespace shell {

MacroService::MacroService(QWidget& mainWindow, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow), m_answerer([this](const QString& text) { showNotice(text); }),
      m_server(new ipc::MacroServer([this](const QByteArray& line) { return m_answerer.Answer(line); }, this))
{
    connect(m_server, &ipc::MacroServer::clientConnected, &m_mainWindow, &QWidget::showMinimized);
}

MacroService::~MacroService() = default;

bool MacroService::listen(const QString& path)
{
    return m_server->listen(path);
}

QString MacroService::errorString() const
{
    return m_server->errorString();
}

void MacroService::showNotice(const QString& text)
{
    // Not modal: the server answers the next client while the user has not read this yet. A
    // client asking again and again meets the one notice already open.
    ui::notice(ui::MessageKind::Information, text, QStringLiteral("Kervale"));
}

} // namespace shell
