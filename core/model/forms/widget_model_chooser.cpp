/*
 * Answers the model layer's questions by opening the selection and program-ID forms. The choose
 * functions and editProgramIds() keep the form on the stack and block in exec(), which runs its
 * own event loop; the offer functions create it on the heap and return while it is still open. In
 * both cases the form's result is checked first, and anything but Accepted becomes nullopt.
 */
#include "core/model/forms/widget_model_chooser.h"

#include "core/model/forms/program_id_form.h"
#include "core/model/forms/selection_forms.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"

#include <QApplication>

namespace {

QWidget* dialogParent()
{
    // Null when no window of the application is active; the form then opens without a parent.
    return QApplication::activeWindow();
}

// Opens `form` (made with new) window-modal; it goes when closed, after `done` has its answer.
template <class Form, class Chosen>
void openForAnswer(Form* form, Chosen chosen, ModelChooser::Answer done)
{
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The form is also the context object, so the connection ends with it and the captured pointer
    // cannot outlive the form.
    QObject::connect(form, &QDialog::finished, form, [form, chosen, done = std::move(done)](int result) {
        done(result == QDialog::Accepted ? chosen(*form) : std::nullopt);
    });
    form->open();
}

} // namespace

std::optional<int> WidgetModelChooser::chooseModel(Level level, const QStringList& items)
{
    TfmEcrGet form(TfmEcrGet::levelName(level), dialogParent());
    // The form sorts its items, so the original index travels as payload: for items B, A the list
    // shows A first, and a click on it answers 1.
    for (int i = 0; i < items.size(); ++i)
        form.addItem(items[i], i);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.chosen();
}

std::optional<QString> WidgetModelChooser::chooseProgram(ProgramList list, const QStringList& names)
{
    TfmEcrPrgSlct form(TfmEcrPrgSlct::Mode::Single, list, names, dialogParent());
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.chosenProgram();
}

std::optional<QStringList> WidgetModelChooser::choosePrograms(ProgramList list, const QStringList& names)
{
    TfmEcrPrgSlct form(TfmEcrPrgSlct::Mode::Multiple, list, names, dialogParent());
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // Accepting with nothing selected gives an empty list, which differs from the nullopt of a
    // cancel.
    return form.chosenPrograms();
}

std::optional<QString> WidgetModelChooser::chooseReport(const QStringList& names)
{
    TfmEcrRptSlct form(names, dialogParent());
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.chosenReport();
}

void WidgetModelChooser::offerProgram(ProgramList list, const QStringList& names, Answer done)
{
    openForAnswer(new TfmEcrPrgSlct(TfmEcrPrgSlct::Mode::Single, list, names, dialogParent()),
                  [](const TfmEcrPrgSlct& form) { return form.chosenProgram(); }, std::move(done));
}

void WidgetModelChooser::offerReport(const QStringList& names, Answer done)
{
    openForAnswer(new TfmEcrRptSlct(names, dialogParent()),
                  [](const TfmEcrRptSlct& form) { return form.chosenReport(); }, std::move(done));
}

void WidgetModelChooser::editProgramIds(tEcr& ecr, const QString& defaultId)
{
    std::vector<ProgramIdEntry> programs;
    // Programs are numbered from 1, and a number without a program gets no row.
    for (qint32 i = 1; i <= ecr.PrgCount(); ++i) {
        tEcrPrg* prg = ecr.Prg(i);
        if (!prg)
            continue;
        // The texts and times are read once, here, but setId writes to the program itself, so the
        // programs must stay alive until exec() returns.
        programs.push_back({prg->PrgName(), prg->GetPrgId(), prg->LastSnt(), prg->LastSvd(),
                            [prg](const QString& id) { prg->SetPrgId(id); }});
    }
    TfmEcrPrgOpts form(std::move(programs), defaultId, dialogParent());
    form.exec();
}

void installWidgetModelChooser()
{
    // Static, since the model layer keeps only a pointer to it.
    static WidgetModelChooser chooser;
    setModelChooser(&chooser);
}
