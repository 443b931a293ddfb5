/*
 * Lets a test run model code that asks the user to choose, without opening a dialog. Constructing
 * the fake installs it as the model chooser, and destroying it puts the earlier chooser back. A
 * test sets the answers first, runs the code, then reads the recorded prompts; an answer left
 * unset comes back as nothing chosen.
 */
#pragma once

#include "core/model/model_chooser.h"

#include <deque>
#include <vector>

// Answers the model's selection dialogs from a script and records what they were shown. It is
// the installed chooser for its lifetime.
class FakeChooser final : public ModelChooser
{
public:
    struct ModelPrompt
    {
        Level level;
        QStringList items;
    };

    // setModelChooser hands back the chooser it replaces, which the destructor reinstalls, so
    // nested fakes must end in reverse order of construction.
    FakeChooser() : m_previous(setModelChooser(this)) {}
    ~FakeChooser() override { setModelChooser(m_previous); }
    FakeChooser(const FakeChooser&) = delete;
    FakeChooser& operator=(const FakeChooser&) = delete;

    // Used up from the front, one per chooseModel call: {1, 0} answers 1, then 0, then nothing.
    // The other answers stay set and repeat.
    std::deque<std::optional<int>> modelAnswers;
    std::optional<QString> programAnswer;
    std::optional<QStringList> programsAnswer;
    std::optional<QString> reportAnswer;

    std::vector<ModelPrompt> modelPrompts;
    // Overwritten by chooseProgram and choosePrograms alike, so it holds the names of the latest
    // call.
    QStringList programNames;
    QStringList reportNames;
    int editProgramIdsCalls = 0;
    QString editDefaultId;

    std::optional<int> chooseModel(Level level, const QStringList& items) override
    {
        modelPrompts.push_back({level, items});
        if (modelAnswers.empty())
            return std::nullopt;
        const std::optional<int> answer = modelAnswers.front();
        modelAnswers.pop_front();
        return answer;
    }
    std::optional<QString> chooseProgram(ProgramList, const QStringList& names) override
    {
        programNames = names;
        return programAnswer;
    }
    std::optional<QStringList> choosePrograms(ProgramList, const QStringList& names) override
    {
        programNames = names;
        return programsAnswer;
    }
    std::optional<QString> chooseReport(const QStringList& names) override
    {
        reportNames = names;
        return reportAnswer;
    }
    // Offers are answered at once from the same answers.
    void offerProgram(ProgramList list, const QStringList& names, Answer done) override
    {
        // done runs before this call returns, on the caller's stack.
        done(chooseProgram(list, names));
    }
    void offerReport(const QStringList& names, Answer done) override { done(chooseReport(names)); }
    void editProgramIds(tEcr&, const QString& defaultId) override
    {
        ++editProgramIdsCalls;
        editDefaultId = defaultId;
    }

private:
    ModelChooser* m_previous;
};
