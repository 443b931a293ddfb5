#pragma once

// What the harnesses that reach the database and the model classes share: every class the
// program registers, a data root of their own, and a prompter that answers without a window.
#include "platform/base/paths.h"
#include "platform/ui/prompter.h"

#include <QTemporaryDir>

class QApplication;

namespace fuzz {

// Registers every class the program registers at start-up, the register families included.
void registerEveryClass();

// The application object, made on first use on the offscreen platform: what the code under test
// opens (a notice of a decoder, a progress window) is a widget, and the line needs an event loop.
QApplication& application();
// Closes and deletes every window an input left open, so the next input starts without them.
void closeWindows();

// A prompter for a run nobody watches: every box takes its default answer, every chooser is
// cancelled.
class QuietPrompter final : public ui::Prompter
{
public:
    ui::Button message(ui::MessageKind kind, const QString& text, ui::Buttons buttons, ui::Button defaultButton,
                       const QString& caption) override;
    std::optional<QString> openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    std::optional<QString> directory(const QString& caption, const QString& dir) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
};

// A data root and config folder in a temporary folder, with the fixed folders made, in force
// with the quiet prompter for the harness's lifetime (the whole run: harnesses keep one); the
// application is made with it. The folder goes when the process exits, not with the workplace,
// which the harnesses never delete.
class Workplace
{
public:
    Workplace();

    const base::Paths& paths() const { return m_paths; }
    // A file in the temporary folder, outside the data root.
    QString scratchFile(const QString& name) const;

private:
    QTemporaryDir m_dir;
    base::Paths m_paths;
    base::ScopedPathsOverride m_pathsOverride;
    QuietPrompter m_prompter;
    ui::ScopedPrompterOverride m_prompterOverride;
};

} // namespace fuzz
