#pragma once

#include <QApplication>
#include <QString>

#include <exception>

// The program's application object. Every event, timer tick, queued call and socket
// notification is delivered through notify(), so that is where an exception that nobody caught
// is turned into a message and the program goes on, as the user expects of a desktop program:
// one failed command must not end the run and lose the queue.
class KervaleApplication : public QApplication
{
    Q_OBJECT
public:
    KervaleApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

namespace shell {

// The first words of every message about an error that reached the event loop.
inline constexpr const char* kErrorPrefix = "This program has generated an error - ";

// The text shown for `error`: kErrorPrefix + its message.
QString ExceptionText(const std::exception_ptr& error);

// Shows `error` to the user (through the prompter) and returns; used by the application's guard
// and by code that must end a step early but still report what stopped it.
void ExceptionHandler(const std::exception_ptr& error);

} // namespace shell
