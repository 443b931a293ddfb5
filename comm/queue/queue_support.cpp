/*
 * Edits keyed object files and shows small progress and wait windows for the queue. An edit takes
 * the caller's BusyFlag, opens the file through the callback, finds the row when it works on a
 * stored one, then writes. The two window classes create a form only when the program runs with
 * widgets; otherwise their pointer stays null and they show nothing.
 */
#include "comm/queue/queue_support.h"

#include "comm/queue/busy_flag.h"
#include "core/model/forms/save_progress.h"
#include "core/settings/wait_message.h"
#include "core/storage/object_database.h"
#include "core/storage/text_key_file.h"

#include <QApplication>
#include <QPushButton>

namespace queue::detail {
namespace {

bool hasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QPushButton* button(const QString& text, const QString& name, QWidget* parent, const QString& hint)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

void AddKeyed(BusyFlag& busy, const OpenKeyedFile& open, const TObject& object)
{
    BusyGuard guard(busy);
    TTextKeyObjectFile& file = open();
    // Destroyed before guard, since locals go in reverse order: the current object is cleared
    // while the file still counts as busy, also when Add throws.
    TCurrentObjectClearer clear(file);
    file.SetCurrent(&object);
    file.Add();
}

bool ReplaceKeyed(BusyFlag& busy, const OpenKeyedFile& open, const QString& oldId, const TObject& object)
{
    BusyGuard guard(busy);
    TTextKeyObjectFile& file = open();
    TCurrentObjectClearer clear(file);
    if (file.IsEmpty() || !file.FindByKey(oldId))
        return false;
    file.SetCurrent(&object);
    file.Update();
    return true;
}

bool DeleteKeyed(BusyFlag& busy, const OpenKeyedFile& open, const QString& id)
{
    BusyGuard guard(busy);
    TTextKeyObjectFile& file = open();
    TCurrentObjectClearer clear(file);
    if (file.IsEmpty())
        return false;
    QString reason;
    bool found = false;
    // A failed read leaves found false, so the stored key list decides instead; errors of other
    // kinds pass through to the caller.
    if (readFailed([&] { found = file.FindByKey(id); }, &reason))
        found = file.StoredKeys().contains(id);
    if (!found)
        return false;
    file.Delete();
    return true;
}

ProgressWindow::ProgressWindow(const QString& caption)
{
    if (!hasWidgets())
        return;
    m_window = std::make_unique<TfmSaveProgress>();
    m_window->setWindowTitle(caption);
    m_window->show();
}

// Defaulted here because destroying the unique_ptr needs the complete form type, which the header
// only forward-declares.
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
