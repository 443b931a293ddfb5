#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class BusyFlag;
class QPushButton;
class QWidget;
class TObject;
class TTextKeyObjectFile;
class TfmSaveProgress;
namespace settings {
class TfrmWaitMessage;
}

// Helpers the queue's object files and long loops share; not part of the queue's interface.
namespace queue::detail {

// Runs `step`; true (with the reason) when it failed because a stored object could not be read,
// as opposed to the engine failing.
template <class Step> bool readFailed(Step&& step, QString* reason);

// A push button of the script and schedule forms: named, with its hint, never the default.
QPushButton* button(const QString& text, const QString& name, QWidget* parent, const QString& hint = {});

// The edits the maintenance forms make on a file of named objects (scripts, schedules): each
// holds the file's busy flag before opening the file and leaves no current object behind.
// `open` answers the open file.
using OpenKeyedFile = std::function<TTextKeyObjectFile&()>;
void AddKeyed(BusyFlag& busy, const OpenKeyedFile& open, const TObject& object);
// False when no row is stored under `oldId`, or when that row cannot be read: what it holds
// would be lost under the new object.
bool ReplaceKeyed(BusyFlag& busy, const OpenKeyedFile& open, const QString& oldId, const TObject& object);
// An unreadable row is still found by its key, so a damaged object can be removed.
bool DeleteKeyed(BusyFlag& busy, const OpenKeyedFile& open, const QString& id);

// The "Save Progress" meter under a caption, shown while a loop works (only when the program has
// widgets); closed on every way out.
class ProgressWindow
{
public:
    explicit ProgressWindow(const QString& caption);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void setPercent(int percent);

private:
    std::unique_ptr<TfmSaveProgress> m_window;
};

// The small wait window ("Loading Scripts..."), shown while it lives.
class WaitWindow
{
public:
    explicit WaitWindow(const QString& text);
    ~WaitWindow();
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

private:
    std::unique_ptr<settings::TfrmWaitMessage> m_window;
};

} // namespace queue::detail

#include "core/machines/machine.h"
#include "core/storage/storage_error.h"

namespace queue::detail {

template <class Step> bool readFailed(Step&& step, QString* reason)
{
    try {
        step();
        return false;
    } catch (const EStorageError& e) {
        *reason = QString::fromUtf8(e.what());
    } catch (const ERangeError& e) {
        *reason = QString::fromUtf8(e.what());
    }
    return true;
}

} // namespace queue::detail
