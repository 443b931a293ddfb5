#include "shell/kervale_application.h"

#include "core/settings/databases.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_placement.h"

#include <stdexcept>

KervaleApplication::KervaleApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // However a window was made, its title bar shows its caption whole.
    ui::keepCaptionsWhole(*this);
}

bool KervaleApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        shell::ExceptionHandler(std::current_exception());
    }
    // The event was not handled to its end; say so to whoever sent it.
    return false;
}

namespace shell {

QString ExceptionText(const std::exception_ptr& error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = settings::ErrorText(e);
    } catch (...) {
        // Only our own code throws, and it throws std::exception subclasses; anything else is a
        // fault we can still name without crashing.
        message = QStringLiteral("an unknown error occurred");
    }
    return QString::fromLatin1(kErrorPrefix) + message;
}

void ExceptionHandler(const std::exception_ptr& error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const ui::CancelledByUser&) {
        return; // the user's own choice, no error
    } catch (...) {
    }
    ui::prompter().message(ui::MessageKind::Information, ExceptionText(error), ui::Button::Ok, ui::Button::Ok,
                           QApplication::applicationName());
}

} // namespace shell
