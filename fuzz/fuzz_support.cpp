#include "fuzz/fuzz_support.h"

#include "models/families.h"
#include "shell/startup.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

// Fontconfig keeps what it reads when the first window measures a font and never frees it: no
// leak of the code under test, so the leak checker of the fuzz build leaves it out.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace fuzz {

namespace {

// Made before the exit handler is registered, so it is still there when the handler runs.
std::vector<QString>& foldersToRemove()
{
    static std::vector<QString> folders;
    return folders;
}

void removeFolders()
{
    for (const QString& folder : foldersToRemove())
        QDir(folder).removeRecursively();
}

// Removes `folder` and what it holds when the process exits. A harness keeps what it made to the
// end of the run and never deletes it (its windows and databases cannot outlive the application),
// so its temporary folder cannot go with its owner; an input that crashes the run keeps it.
void removeAtExit(const QString& folder)
{
    std::vector<QString>& folders = foldersToRemove();
    if (folders.empty())
        std::atexit(removeFolders);
    folders.push_back(folder);
}

// Without a runtime folder Qt makes "runtime-<user>" in the temporary folder, which would stay
// after the run; the run gets one of its own instead.
void useOwnRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return;
    runtime.setAutoRemove(false);
    removeAtExit(runtime.path());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
}

} // namespace

QApplication& application()
{
    static QApplication* const app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        useOwnRuntimeFolder();
        static int argc = 1;
        static char name[] = "kervale_fuzz";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

void closeWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->close();
        window->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void registerEveryClass()
{
    shell::registerClasses();
    registerSharpFamilies();
}

ui::Button QuietPrompter::message(ui::MessageKind, const QString&, ui::Buttons, ui::Button defaultButton,
                                  const QString&)
{
    return defaultButton;
}

std::optional<QString> QuietPrompter::openFileName(const QString&, const QString&, const QString&)
{
    return std::nullopt;
}

std::optional<QString> QuietPrompter::saveFileName(const QString&, const QString&, const QString&)
{
    return std::nullopt;
}

std::optional<QString> QuietPrompter::directory(const QString&, const QString&)
{
    return std::nullopt;
}

std::optional<QColor> QuietPrompter::chooseColor(const QColor&)
{
    return std::nullopt;
}

std::optional<QFont> QuietPrompter::chooseFont(const QFont&)
{
    return std::nullopt;
}

Workplace::Workplace()
    : m_paths(m_dir.filePath(QStringLiteral("data")), m_dir.filePath(QStringLiteral("config"))),
      m_pathsOverride(m_paths), m_prompterOverride(m_prompter)
{
    application();
    // Without its folders every input would fail the same way and the run would learn nothing.
    if (!m_dir.isValid() || !m_paths.ensureFolders()) {
        std::fprintf(stderr, "Cannot make a temporary data root\n");
        std::abort();
    }
    removeAtExit(m_dir.path());
}

QString Workplace::scratchFile(const QString& name) const
{
    return m_dir.filePath(name);
}

} // namespace fuzz
