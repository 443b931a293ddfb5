#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QString>

#include <exception>
#include <optional>

class QWidget;

// The one way code shows a message box or a chooser. Code under test never opens a modal dialog
// directly: it asks prompter(), which a test replaces with one that answers from a script.
namespace ui {

enum class MessageKind { Information, Warning, Error, Confirmation };

enum class Button : quint32 {
    None = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
    All = 0x80,
    YesToAll = 0x100,
    NoToAll = 0x200,
};
Q_DECLARE_FLAGS(Buttons, Button)

QString buttonName(Button button);
QString messageKindName(MessageKind kind);

class Prompter
{
public:
    virtual ~Prompter() = default;

    // Shows `text` with `buttons` and returns the one pressed. A box closed without a choice
    // answers Cancel when offered, else No, else `defaultButton`. An empty caption takes the
    // kind's own ("Information", "Warning", "Error", "Confirm").
    virtual Button message(MessageKind kind, const QString& text, Buttons buttons, Button defaultButton,
                           const QString& caption = {}) = 0;

    void information(const QString& text);
    void warning(const QString& text);
    void error(const QString& text);
    // A Yes/No confirmation; true for Yes.
    bool confirm(const QString& text);

    // Nothing when the user cancels.
    virtual std::optional<QString> openFileName(const QString& caption, const QString& dir,
                                                const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& dir,
                                                const QString& filter) = 0;
    virtual std::optional<QString> directory(const QString& caption, const QString& dir) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
};

// Thrown where the user's own Cancel of a question stops what asked it: the work it began is
// rolled back as on any failure, and nothing is shown as an error (the user knows what they did).
class CancelledByUser final : public std::exception
{
public:
    const char* what() const noexcept override { return "Cancelled"; }
};

// The prompter of the running program: Qt's dialogs, parented to `parent` or, when none is
// given, to the active window. Needs a QApplication.
class WidgetPrompter final : public Prompter
{
public:
    explicit WidgetPrompter(QWidget* parent = nullptr);

    Button message(MessageKind kind, const QString& text, Buttons buttons, Button defaultButton,
                   const QString& caption = {}) override;
    std::optional<QString> openFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;
    std::optional<QString> directory(const QString& caption, const QString& dir) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;

private:
    QWidget* parentWidget() const;

    QWidget* m_parent;
};

// The prompter in force: the innermost ScopedPrompterOverride's, else a WidgetPrompter.
Prompter& prompter();

// Makes `replacement` the current prompter for this object's lifetime; nests like scopes.
class ScopedPrompterOverride
{
public:
    explicit ScopedPrompterOverride(Prompter& replacement);
    ~ScopedPrompterOverride();
    ScopedPrompterOverride(const ScopedPrompterOverride&) = delete;
    ScopedPrompterOverride& operator=(const ScopedPrompterOverride&) = delete;

private:
    Prompter* m_previous;
};

} // namespace ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::Buttons)
