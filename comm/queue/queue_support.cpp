#include "comm/queue/queue_support.h"

#include "core/model/forms/save_progress.h"
#include "core/settings/wait_message.h"
#include "core/storage/object_database.h"

#include <QApplication>

namespace queue::detail {
namespace {

bool hasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

ProgressWindow::ProgressWindow(const QString& caption)
{
    if (!hasWidgets())
        return;
    m_window = std::make_unique<TfmSaveProgress>();
    m_window->setWindowTitle(caption);
    m_window->show();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::setPercent(int percent)
{
    if (m_window != nullptr)
        m_window->setPercent(percent);
}

WaitWindow::WaitWindow(const QString& text)
{
    if (!hasWidgets())
        return;
    m_window = std::make_unique<settings::TfrmWaitMessage>();
    m_window->setMessage(text);
    m_window->showNow();
}

WaitWindow::~WaitWindow() = default;

} // namespace queue::detail
