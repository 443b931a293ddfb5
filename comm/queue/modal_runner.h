#pragma once

#include <functional>

class QDialog;
class QString;

// The queue's modal forms ("Select Action", "Script Maintenance", "Script List") open one another
// from their buttons. They are all run through here, so a test can drive each one offscreen
// (click, then close it with a result) instead of entering QDialog::exec.
namespace queue {

using ModalRunner = std::function<int(QDialog& dialog)>;

// Runs `dialog` modally and answers its result: QDialog::exec, or the installed runner.
int runModal(QDialog& dialog);

// Installs `runner` for this object's lifetime; nests like scopes.
class ScopedModalRunner
{
public:
    explicit ScopedModalRunner(ModalRunner runner);
    ~ScopedModalRunner();
    ScopedModalRunner(const ScopedModalRunner&) = delete;
    ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;

private:
    ModalRunner m_previous;
};

// Opens a help topic through the program's help service (a "help:" URL).
void showHelpTopic(const QString& topic);

} // namespace queue
