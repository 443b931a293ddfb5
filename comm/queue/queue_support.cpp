#include "comm/queue/queue_support.h"

#include "core/model/forms/save_progress.h"
#include "core/settings/wait_message.h"
#include "core/storage/bde_driver.h"
#include "core/storage/object_database.h"
#include "platform/base/codepage.h"
#include "platform/db/query.h"

#include <QApplication>

namespace queue::detail {
namespace {

bool hasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QStringList storedKeys(TObjectFile& file, const char* keyField)
{
    auto* driver = dynamic_cast<TBdeOdbDriver*>(&file.Database().Driver());
    if (driver == nullptr)
        return {};
    db::Query query(driver->Connection());
    const QString key = db::Query::quoteIdentifier(QString::fromLatin1(keyField));
    query.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                      .arg(key, db::Query::quoteIdentifier(base::fromWin1252(file.TableName()))));
    query.exec();
    QStringList keys;
    while (query.next())
        keys.append(query.value(0).toString());
    return keys;
}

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
