#pragma once

#include "core/model/form_registry.h"

#include <QDialog>

#include <memory>

class QFrame;
class QPushButton;
class tEcrFnct;

// The base of the dialogs that set a report's (or a program's) options before it is read or
// sent. A derived form adds its controls and overrides the two transfers between them and the
// owner's options; the base gives the panel, the buttons and the order: options are loaded when
// the form is made, saved only on Accept, and left untouched on Cancel.
class TfmEcrRptOpt : public QDialog
{
    Q_OBJECT

public:
    // Makes a form of class Form on `owner` and loads the controls from its options (a
    // constructor cannot call the derived LoadOpts).
    template <class Form, class... Args>
    static std::unique_ptr<Form> create(tEcrFnct& owner, Args&&... args)
    {
        auto form = std::make_unique<Form>(owner, std::forward<Args>(args)...);
        form->load();
        return form;
    }

    explicit TfmEcrRptOpt(tEcrFnct& owner, QWidget* parent = nullptr);
    ~TfmEcrRptOpt() override;

    tEcrFnct& owner() const { return m_owner; }
    QFrame* pnlMain() const { return m_main; }
    QFrame* pnlFunctions() const { return m_functions; }
    QPushButton* btnAccept() const { return m_accept; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* btnHelp() const { return m_help; }

    // Loads the controls once (create() does it; a form shown without it loads on show).
    void load();

protected:
    // Copies the controls into the owner's options. Nothing in the base.
    virtual void SaveOpts();
    // Sets the controls from the owner's options. Nothing in the base.
    virtual void LoadOpts();
    // Whether Accept may close the form; a form that refuses tells the user why and stays open
    // with the options unchanged. True in the base.
    virtual bool AcceptAllowed();

    void showEvent(QShowEvent* event) override;

private:
    void handleAcceptClicked();

    tEcrFnct& m_owner;
    QFrame* m_main;
    QFrame* m_functions;
    QPushButton* m_accept;
    QPushButton* m_cancel;
    QPushButton* m_help;
    bool m_loaded = false;
};

// The option form of a report or program that has none: naming it means no dialog is shown.
class TfmEcrRptOptNone final : public TfmEcrRptOpt
{
    Q_OBJECT

public:
    using TfmEcrRptOpt::TfmEcrRptOpt;
};

// The form registry's runner for an option form class: makes the form on the request's owner,
// captions it with the program's or report's name, shows it modally and answers whether it
// ended with Accept.
template <class Form>
FormRunner optionFormRunner()
{
    return [](const FormRequest& request) {
        auto form = TfmEcrRptOpt::create<Form>(request.owner);
        if (!request.caption.isEmpty())
            form->setWindowTitle(request.caption);
        return form->exec() == QDialog::Accepted;
    };
}

// The same form opened without waiting, for a running session: it goes when closed, after
// `done` has had its answer.
template <class Form>
FormOpener optionFormOpener()
{
    return [](const FormRequest& request, std::function<void(bool)> done) {
        Form* form = TfmEcrRptOpt::create<Form>(request.owner).release();
        if (!request.caption.isEmpty())
            form->setWindowTitle(request.caption);
        form->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(form, &QDialog::finished, form,
                         [done = std::move(done)](int result) { done(result == QDialog::Accepted); });
        form->open();
    };
}

// Registers the option form class `className` both ways.
template <class Form>
void registerOptionForm(const QString& className)
{
    registerForm(className, optionFormRunner<Form>());
    registerFormOpener(className, optionFormOpener<Form>());
}

// Registers `Form` under its own class name.
template <class Form>
void registerOptionForm()
{
    registerOptionForm<Form>(QString::fromLatin1(Form::staticMetaObject.className()));
}
