#pragma once

#include "installer/install_plan.h"

#include <QList>
#include <QWizard>
#include <QWizardPage>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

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

// "Install type": the one type this package offers, a full install, and what it holds.
class TInstallTypePage : public QWizardPage
{
    Q_OBJECT
public:
    explicit TInstallTypePage(QWidget* parent = nullptr);
};

// Where to install from and to, each folder with a Browse button beside it. "Next >" goes on
// only with a folder that can be installed from: otherwise it says why and the page stays, so
// another folder can be chosen.
class TSelectFolderPage : public QWizardPage
{
    Q_OBJECT
public:
    // Why the folders chosen cannot be installed from; empty when they can.
    using CheckSource = std::function<QString(const InstallOptions&)>;

    explicit TSelectFolderPage(const InstallOptions& options, CheckSource checkSource = sourceProblem,
                               QWidget* parent = nullptr);
    InstallOptions options() const;
    bool validatePage() override;

    // The Browse buttons, in the order of the fields.
    QList<QPushButton*> browseButtons() const { return m_browse; }

private:
    CheckSource m_checkSource;
    QLineEdit* m_from;
    QLineEdit* m_prefix;
    QLineEdit* m_dataRoot;
    QLineEdit* m_labelProgram;
    QList<QPushButton*> m_browse;
};

// "File groups": what each group puts where on this system, from the folders as they stand on
// the folder page (the defaults, or what the user chose there before coming back). Groups that
// install nothing here (the database engine is part of the program; there are no help pages)
// are not listed.
class TFileGroupsPage : public QWizardPage
{
    Q_OBJECT
public:
    TFileGroupsPage(const TSelectFolderPage& folders, QWidget* parent = nullptr);
    void initializePage() override;

    QTreeWidget* groups() const { return m_groups; }

protected:
    // Coming back from the folder page shows the folders chosen there.
    void showEvent(QShowEvent* event) override;

private:
    const TSelectFolderPage& m_folders;
    QTreeWidget* m_groups;
};

// "Ready to install": the last page before anything is copied. It lists what will be installed
// where, from the folders chosen, and where it is installed from; "< Previous" goes back to
// change them, "Install" goes on.
class TConfirmInstallPage : public QWizardPage
{
    Q_OBJECT
public:
    TConfirmInstallPage(const TSelectFolderPage& folders, QWidget* parent = nullptr);
    void initializePage() override;

    QTreeWidget* groups() const { return m_groups; }

private:
    const TSelectFolderPage& m_folders;
    QLabel* m_from;
    QTreeWidget* m_groups;
};

// Copies, then runs the post-install steps after a good install only; shows what was done.
// Once it has run there is no going back and nothing left to cancel: "< Previous" and
// "Cancel" are disabled, and "Finish" (after a failed install "Close") ends the wizard.
class TInstallPage : public QWizardPage
{
    Q_OBJECT
public:
    using Run = std::function<bool(const InstallOptions&, QStringList& lines)>;

    TInstallPage(const TSelectFolderPage& folders, Run run, QWidget* parent = nullptr);
    void initializePage() override;
    bool isComplete() const override;
    bool hasRun() const { return m_ran; }

private:
    const TSelectFolderPage& m_folders;
    Run m_run;
    QPlainTextEdit* m_log;
    bool m_succeeded = false;
    bool m_ran = false;
};

// The installer's window: the pages in phase order (the two own pages first, then the install
// type, the file groups, the folder page and the confirmation, then the install with its good
// or bad result).
class TfrmOrvaneInstall : public QWizard
{
    Q_OBJECT
public:
    // Whether there is older data to divide; without, this is a first install and the divide
    // page is not shown. An empty function shows it always.
    using HasOlderData = std::function<bool()>;

    TfrmOrvaneInstall(const InstallOptions& options, TDataDivide::Divide divide, TInstallPage::Run run,
                      QWidget* parent = nullptr, HasOlderData hasOlderData = {},
                      TSelectFolderPage::CheckSource checkSource = sourceProblem);

    int nextId() const override;
    // "Cancel" asks first; once installed, closing asks nothing.
    void reject() override;

private:
    HasOlderData m_hasOlderData;
    int m_divideId = -1;
    TInstallPage* m_install = nullptr;
};

} // namespace installer
