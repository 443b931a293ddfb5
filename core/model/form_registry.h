#pragma once

#include <QString>

#include <functional>

class tEcrFnct;
namespace db {
class Table;
}

// Form and printout classes are named by the program and report classes as data (a class name
// per editing form, detail form, listing, option form and printout), and those classes live in
// layers above this one. The upper layers register a runner per class name at start-up; the
// model code finds it here by name and never includes a widget.

// The option form class of a program or report that has no options: one that names it is never
// shown a dialog.
inline constexpr const char* kNoOptionFormClass = "TfmEcrRptOptNone";

// What a form is opened on.
struct FormRequest
{
    tEcrFnct& owner;           // the program or report whose form this is
    db::Table* table = nullptr; // the program's open table (editing forms, listings), else nullptr
    QString caption;           // the program's PrgName or the report's RptName
    qint32 pollId = 0;         // printouts: the poll shown
    bool print = false;        // printouts: print instead of preview
};

// Shows the form modally (or prints) and answers whether it ended with OK.
using FormRunner = std::function<bool(const FormRequest& request)>;

// Opens the form and returns at once; `done` gets whether it ended with OK once it is closed.
// Forms a running session reaches (a report's option form after the offer of another report)
// are opened this way: the session, and every other one, must go on while the user answers.
using FormOpener = std::function<void(const FormRequest& request, std::function<void(bool)> done)>;

// False, keeping the first registration, when the name is taken. Names match exactly.
bool registerForm(const QString& className, FormRunner runner);
// For the code that installed a runner (tests among them); false when none was registered.
bool unregisterForm(const QString& className);
// nullptr when no runner is registered under the name (or the name is empty).
const FormRunner* findForm(const QString& className);

// The same for openers.
bool registerFormOpener(const QString& className, FormOpener opener);
bool unregisterFormOpener(const QString& className);
const FormOpener* findFormOpener(const QString& className);
