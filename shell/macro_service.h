#pragma once

#include "shell/macro_answerer.h"

#include <QObject>
#include <QString>

class QWidget;

namespace ipc {
class MacroServer;
}

namespace shell {

// The program's local server for outside programs: the answerer on the socket, the main window
// minimised when a client comes (it works unseen), and what the user must read shown in a
// window that waits for nobody.
class MacroService : public QObject
{
    Q_OBJECT
public:
    explicit MacroService(QWidget& mainWindow, QObject* parent = nullptr);
    ~MacroService() override;

    // False when the server could not listen (errorString() says why); the program goes on.
    [[nodiscard]] bool listen(const QString& path);
    QString errorString() const;

private:
    void showNotice(const QString& text);

    QWidget& m_mainWindow;
    MacroAnswerer m_answerer;
    ipc::MacroServer* m_server = nullptr;
};

} // namespace shell
