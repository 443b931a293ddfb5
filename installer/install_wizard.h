#pragma once

#include "installer/install_plan.h"

#include <QWizard>
#include <QWizardPage>

#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace installer {

// The first page before the install: asks nothing, changes nothing, opens the wizard.
class TfrmBeforeInstallDialog : public QWizardPage
{
    Q_OBJECT
public:
    explicit TfrmBeforeInstallDialog(QWidget* parent = nullptr);
};

// The second page before the install: says what the data divide does; "Next >" runs it through
// the divide hook the wizard was given. A failed divide keeps the wizard on this page.
class TDataDivide : public QWizardPage
{
    Q_OBJECT
public:
    // Runs the divide; empty on success, else the message to show.
    using Divide = std::function<QString()>;

    explicit TDataDivide(Divide divide, QWidget* parent = nullptr);
    bool validatePage() override;

private:
    Divide m_divide;
};

// Where to install from and to.
class TSelectFolderPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit TSelectFolderPage(const InstallOptions& options, QWidget* parent = nullptr);
    InstallOptions options() const;

private:
    QLineEdit* m_from;
    QLineEdit* m_prefix;
    QLineEdit* m_dataRoot;
    QLineEdit* m_labelProgram;
};

// Copies, then runs the post-install steps after a good install only; shows what was done.
class TInstallPage : public QWizardPage
{
    Q_OBJECT
public:
    using Run = std::function<bool(const InstallOptions&, QStringList& lines)>;

    TInstallPage(const TSelectFolderPage& folders, Run run, QWidget* parent = nullptr);
    void initializePage() override;
    bool isComplete() const override;

private:
    const TSelectFolderPage& m_folders;
    Run m_run;
    QPlainTextEdit* m_log;
    bool m_succeeded = false;
};

// The installer's window: the pages in phase order (the two own pages first, then the folder
// page, then the install with its good or bad result).
class TfrmOrvaneInstall : public QWizard
{
    Q_OBJECT
public:
    TfrmOrvaneInstall(const InstallOptions& options, TDataDivide::Divide divide, TInstallPage::Run run,
                      QWidget* parent = nullptr);

    // "Cancel" asks first.
    void reject() override;
};

} // namespace installer
