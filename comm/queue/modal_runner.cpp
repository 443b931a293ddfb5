#include "comm/queue/modal_runner.h"

#include <QDesktopServices>
#include <QDialog>
#include <QUrl>

namespace queue {
namespace {

ModalRunner& installed()
{
    static ModalRunner runner;
    return runner;
}

} // namespace

int runModal(QDialog& dialog)
{
    if (const ModalRunner& runner = installed())
        return runner(dialog);
    return dialog.exec();
}

ScopedModalRunner::ScopedModalRunner(ModalRunner runner) : m_previous(std::move(installed()))
{
    installed() = std::move(runner);
}

ScopedModalRunner::~ScopedModalRunner()
{
    installed() = std::move(m_previous);
}

void showHelpTopic(const QString& topic)
{
    // The program's help service handles "help:" URLs (it knows the help folder).
    QDesktopServices::openUrl(QUrl(QStringLiteral("help:") + topic));
}

} // namespace queue
