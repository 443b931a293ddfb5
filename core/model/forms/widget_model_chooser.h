#pragma once

#include "core/model/model_chooser.h"

class QWidget;

// The model layer's selection dialogs as the user sees them: each question opens its form
// modally over the active window; an offer opens it without waiting and answers when it closes.
class WidgetModelChooser final : public ModelChooser
{
public:
    std::optional<int> chooseModel(Level level, const QStringList& items) override;
    std::optional<QString> chooseProgram(ProgramList list, const QStringList& names) override;
    std::optional<QStringList> choosePrograms(ProgramList list, const QStringList& names) override;
    std::optional<QString> chooseReport(const QStringList& names) override;
    void offerProgram(ProgramList list, const QStringList& names, Answer done) override;
    void offerReport(const QStringList& names, Answer done) override;
    void editProgramIds(tEcr& ecr, const QString& defaultId) override;
};

// Makes the dialogs above the model layer's chooser; start-up calls it once.
void installWidgetModelChooser();
