#pragma once

#include "platform/ui/prompter.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace testsupport {

// A Prompter that answers from a script the test writes beforehand, in order, and records every
// message shown. It is the current prompter for its lifetime.
//
// A prompt that does not match the next script line, or comes when the script is used up, fails
// the test naming the text, and answers as a closed box does: Cancel, else No, else the default
// (choosers answer "cancelled"). Script lines still unused when the object goes fail the test.
class ScriptedPrompter final : public ui::Prompter
{
public:
    struct Shown
    {
        ui::MessageKind kind;
        QString text;
        QString caption;
        ui::Buttons buttons;
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    // The next prompt is a message of `kind`; answer `answer`.
    ScriptedPrompter& expect(ui::MessageKind kind, ui::Button answer);
    // ... whose text is exactly `text`.
    ScriptedPrompter& expect(ui::MessageKind kind, const QString& text, ui::Button answer);
    ScriptedPrompter& expectOpenFileName(const std::optional<QString>& answer);
    ScriptedPrompter& expectSaveFileName(const std::optional<QString>& answer);
    ScriptedPrompter& expectDirectory(const std::optional<QString>& answer);
    ScriptedPrompter& expectColor(const std::optional<QColor>& answer);
    ScriptedPrompter& expectFont(const std::optional<QFont>& answer);

    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    bool isDone() const { return m_script.empty(); }

    ui::Button message(ui::MessageKind kind, const QString& text, ui::Buttons buttons,
                       ui::Button defaultButton, const QString& caption = {}) override;
    std::optional<QString> openFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;
    std::optional<QString> directory(const QString& caption, const QString& dir) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;

private:
    enum class Step { Message, OpenFileName, SaveFileName, Directory, Color, Font };

    struct Line
    {
        Step step = Step::Message;
        ui::MessageKind kind = ui::MessageKind::Information;
        std::optional<QString> text;
        ui::Button answer = ui::Button::None;
        std::optional<QString> path;
        std::optional<QColor> color;
        std::optional<QFont> font;
    };

    static QString describe(const Line& line);
    // The next line when it is a `step`; fails the test otherwise.
    std::optional<Line> take(Step step, const QString& prompt);

    std::deque<Line> m_script;
    std::vector<Shown> m_shown;
    ui::ScopedPrompterOverride m_override;
};

} // namespace testsupport
