/*
 * Plays the user's side of prompts from a queue: the expect calls append lines, and a prompt from
 * the program takes the front one through take(). Messages are recorded before they are matched,
 * so shown() and texts() hold those that broke the script too; choosers are not recorded.
 * Mismatches are reported with ADD_FAILURE, which does not stop the test, so the calling code
 * still gets an answer and runs on.
 */
#include "tests/support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// The default is returned without a check that it is among `buttons`.
ui::Button closedAnswer(ui::Buttons buttons, ui::Button defaultButton)
{
    if (buttons.testFlag(ui::Button::Cancel))
        return ui::Button::Cancel;
    if (buttons.testFlag(ui::Button::No))
        return ui::Button::No;
    return defaultButton;
}

// The step's integer value is the index, so the names must stay in the order of the Step
// enumerators: Step::Color is 4 and gives "colour chooser". A new step needs its name at the same
// position.
QString stepName(int step)
{
    static const char* const names[] = {"message",        "open-file chooser", "save-file chooser",
                                        "folder chooser", "colour chooser",    "font chooser"};
    return QString::fromLatin1(names[step]);
}

} // namespace

// m_override is the last member, so the queue and the record exist before this object becomes the
// current prompter, and they outlive the override on destruction.
ScriptedPrompter::ScriptedPrompter() : m_override(*this) {}

ScriptedPrompter::~ScriptedPrompter()
{
    for (const Line& line : m_script)
        ADD_FAILURE() << "Scripted prompt never came: " << describe(line).toStdString();
}

QString ScriptedPrompter::describe(const Line& line)
{
    if (line.step != Step::Message)
        return stepName(int(line.step));
    QString text = ui::messageKindName(line.kind) + QStringLiteral(" message");
    if (line.text)
        text += QStringLiteral(" \"%1\"").arg(*line.text);
    return text + QStringLiteral(" answered ") + ui::buttonName(line.answer);
}

// Leaves the line's text unset, which makes message() accept whatever text comes with the right
// kind.
ScriptedPrompter& ScriptedPrompter::expect(ui::MessageKind kind, ui::Button answer)
{
    Line line;
    line.kind = kind;
    line.answer = answer;
    m_script.push_back(line);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expect(ui::MessageKind kind, const QString& text, ui::Button answer)
{
    // The other overload queues the line; the text is then added to that same entry at the back.
    expect(kind, answer);
    m_script.back().text = text;
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectOpenFileName(const std::optional<QString>& answer)
{
    // The initialisers go by position in Line, with the path fifth, the colour sixth and the font
    // seventh. Reordering Line's members means changing these calls too. A nullopt answer scripts
    // a cancelled chooser.
    m_script.push_back(Line{Step::OpenFileName, {}, {}, {}, answer, {}, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectSaveFileName(const std::optional<QString>& answer)
{
    m_script.push_back(Line{Step::SaveFileName, {}, {}, {}, answer, {}, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectDirectory(const std::optional<QString>& answer)
{
    m_script.push_back(Line{Step::Directory, {}, {}, {}, answer, {}, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectColor(const std::optional<QColor>& answer)
{
    m_script.push_back(Line{Step::Color, {}, {}, {}, {}, answer, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectFont(const std::optional<QFont>& answer)
{
    m_script.push_back(Line{Step::Font, {}, {}, {}, {}, {}, answer});
    return *this;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList result;
    for (const Shown& shown : m_shown)
        result.append(shown.text);
    return result;
}

// Removes the front line even when its step is the wrong one, so a stray prompt uses up a line.
// With a script of message, font and a program that asks for a font twice, the first request fails
// and eats the message line, and the second one matches.
std::optional<ScriptedPrompter::Line> ScriptedPrompter::take(Step step, const QString& prompt)
{
    if (m_script.empty()) {
        ADD_FAILURE() << "Unscripted prompt: " << prompt.toStdString();
        return std::nullopt;
    }
    Line line = m_script.front();
    m_script.pop_front();
    if (line.step != step) {
        ADD_FAILURE() << "Prompt out of script: " << prompt.toStdString()
                      << "\n  script expected: " << describe(line).toStdString();
        return std::nullopt;
    }
    return line;
}

ui::Button ScriptedPrompter::message(ui::MessageKind kind, const QString& text, ui::Buttons buttons,
                                     ui::Button defaultButton, const QString& caption)
{
    m_shown.push_back(Shown{kind, text, caption, buttons});
    const QString prompt = QStringLiteral("%1 message \"%2\"").arg(ui::messageKindName(kind), text);
    const auto line = take(Step::Message, prompt);
    // take() has already reported the failure here, so only the answer is left to give.
    if (!line)
        return closedAnswer(buttons, defaultButton);
    if (line->kind != kind) {
        ADD_FAILURE() << "Prompt out of script: " << prompt.toStdString()
                      << "\n  script expected: " << describe(*line).toStdString();
        return closedAnswer(buttons, defaultButton);
    }
    // A different text fails the test but keeps the scripted answer, so the program still follows
    // the path the test meant; a wrong kind gives the closed-box answer instead.
    if (line->text && *line->text != text) {
        ADD_FAILURE() << "Message text differs from the script.\n  shown:    \"" << text.toStdString()
                      << "\"\n  expected: \"" << line->text->toStdString() << '"';
    }
    // A real box could not return a button it does not show, so such an answer is not passed on to
    // the program.
    if (!buttons.testFlag(line->answer)) {
        ADD_FAILURE() << "Scripted answer " << ui::buttonName(line->answer).toStdString()
                      << " is not a button of: " << prompt.toStdString();
        return closedAnswer(buttons, defaultButton);
    }
    return line->answer;
}

// The folder and filter are not compared with the script, and the caption serves only the failure
// text.
std::optional<QString> ScriptedPrompter::openFileName(const QString& caption, const QString&, const QString&)
{
    const auto line = take(Step::OpenFileName, stepName(int(Step::OpenFileName)) + " \"" + caption + '"');
    // The caller sees nullopt both for a scripted cancel and for a prompt that did not match; in
    // the second case take() has failed the test.
    return line ? line->path : std::nullopt;
}

std::optional<QString> ScriptedPrompter::saveFileName(const QString& caption, const QString&, const QString&)
{
    const auto line = take(Step::SaveFileName, stepName(int(Step::SaveFileName)) + " \"" + caption + '"');
    return line ? line->path : std::nullopt;
}

std::optional<QString> ScriptedPrompter::directory(const QString& caption, const QString&)
{
    const auto line = take(Step::Directory, stepName(int(Step::Directory)) + " \"" + caption + '"');
    return line ? line->path : std::nullopt;
}

std::optional<QColor> ScriptedPrompter::chooseColor(const QColor&)
{
    const auto line = take(Step::Color, stepName(int(Step::Color)));
    return line ? line->color : std::nullopt;
}

std::optional<QFont> ScriptedPrompter::chooseFont(const QFont&)
{
    const auto line = take(Step::Font, stepName(int(Step::Font)));
    return line ? line->font : std::nullopt;
}

} // namespace testsupport
