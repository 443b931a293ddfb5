#include "comm/queue/modal_runner.h"

#include "platform/base/paths.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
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
    const QString page = QDir(base::paths().helpFolder()).filePath(topic + QStringLiteral(".htm"));
    QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

} // namespace queue
