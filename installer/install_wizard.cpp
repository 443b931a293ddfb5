/*
 * Leads the user through the install as a QWizard: welcome, data divide, install type, file
 * groups, folders, confirmation, install. The fields of the folder page hold the choices; the
 * group list, confirmation and install pages keep a reference to that page and read its options
 * afresh when they are entered. The real work comes in as callbacks: the divide and the source
 * check run when Next is pressed on their pages and can hold the user there, while the install
 * runs on entry to the last page.
 */
#include "installer/install_wizard.h"

#include "platform/ui/prompter.h"

#include <QAbstractButton>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace installer {

namespace {

QLabel* label(const QString& text, const QString& style, QWidget* parent)
{
    auto* shown = new QLabel(text, parent);
    shown->setStyleSheet(style);
    shown->setWordWrap(true);
    return shown;
}

QTreeWidget* groupList(QWidget* parent)
{
    auto* groups = new QTreeWidget(parent);
    groups->setObjectName(QStringLiteral("tvGroups"));
    groups->setRootIsDecorated(false);
    groups->setHeaderLabels({QStringLiteral("Group"), QStringLiteral("What"), QStringLiteral("Where")});
    return groups;
}

// What each file group puts where on this system with the folders `chosen`; a group that
// installs nothing here is left out.
void listWhatGoesWhere(QTreeWidget& groups, const InstallOptions& chosen)
{
    // Serves only to work out the paths for these options; install() is not called on it.
    const Installer plan(chosen);
    // The list is filled again whenever its page is entered, so without this the rows would
    // double.
    groups.clear();
    const auto add = [&groups](const QString& group, const QString& what, const QString& where) {
        // Giving the tree as parent appends the row and hands its ownership to the tree.
        new QTreeWidgetItem(&groups, {group, what, where});
    };
    for (const FileGroup& group : fileGroups()) {
        const QString name = QString::fromLatin1(group.name);
        // There is no default case, so a new GroupKind needs its own case here or its group gets
        // no row.
        switch (group.kind) {
        case GroupKind::Engine:
        case GroupKind::Help:
            break;
        case GroupKind::Program:
            add(name, QStringLiteral("Kervale"), plan.programPath());
            add(name, QStringLiteral("Its uninstaller"), plan.uninstallerPath());
            break;
        case GroupKind::SharpAlias:
            add(name, QStringLiteral("The data folder of the alias %1").arg(QLatin1String(kSharpAlias)), plan.sharpFolder());
            break;
        case GroupKind::QbAlias:
            add(name, QStringLiteral("The data folder of the alias %1").arg(QLatin1String(kQbAlias)), plan.qbFolder());
            break;
        case GroupKind::Barcode:
            if (!chosen.labelProgram.isEmpty())
                add(name, QStringLiteral("The barcode-label program, named in the settings"), chosen.labelProgram);
            break;
        }
    }
    // The menu entry belongs to no file group, so its row is added outside the loop and appears
    // whatever the groups hold.
    add(QStringLiteral("Links"), QStringLiteral("Kervale in the applications menu"), plan.desktopFile());
    for (int column = 0; column < groups.columnCount(); ++column)
        groups.resizeColumnToContents(column);
}

} // namespace

TfrmBeforeInstallDialog::TfrmBeforeInstallDialog(QWidget* parent) : QWizardPage(parent)
{
    setTitle(QStringLiteral("Orvane Install"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(QStringLiteral("ZELKOR SYSTEMS"), QStringLiteral("color: navy; font: 21px Arial"), this));
    layout->addWidget(
        label(QStringLiteral("Orvane: Sharp Full Install"), QStringLiteral("color: red; font: 21px Arial"), this));
    layout->addStretch();
}

TDataDivide::TDataDivide(Divide divide, QWidget* parent) : QWizardPage(parent), m_divide(std::move(divide))
{
    setTitle(QStringLiteral("Orvane Data Divide"));
    auto* layout = new QVBoxLayout(this);
    const QString bold = QStringLiteral("font-weight: bold");
    // One label for each line keeps these breaks; a single label would wrap to the width of the
    // page.
    for (const char* line : {"Make sure all your Orvane Data files are ",
                             "backed up.  This install will divide your Orvane data",
                             "files into separate folders according to Manufacturer.  Choose",
                             "NEXT to execute the divide or CANCEL to exit the install."})
        layout->addWidget(label(QString::fromLatin1(line), bold, this));
    layout->addWidget(label(QStringLiteral("DATA DIRECTORY DIVIDE HELP"), QStringLiteral("color: red; font-weight: bold"),
                            this));
    layout->addWidget(label(
        QStringLiteral("First Time Installing: no data alias is available and the install continues.\n"
                       "Run more than once without changing the alias: nothing changes, the files were divided the "
                       "first time.\n"
                       "ERRORS: the message names the step that failed; please contact %1.")
            .arg(QStringLiteral("your Kervale dealer")),
        QStringLiteral("color: red"), this));
    layout->addStretch();
}

// Runs the divide when Next is pressed, before the user has reached the folder page. An empty
// string from the callback means success; any other text is shown as the error and the page stays,
// so pressing Next again runs the divide again. Nothing in the wizard undoes a divide if the user
// cancels later.
bool TDataDivide::validatePage()
{
    // Without a callback the page is only text and Next passes.
    if (!m_divide)
        return true;
    const QString failure = m_divide();
    if (failure.isEmpty())
        return true;
    ui::prompter().error(failure);
    return false;
}

// Full is the one type offered and is checked from the start. The options handed to the install
// come from the folder page alone.
TInstallTypePage::TInstallTypePage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(QStringLiteral("Install type"));
    auto* layout = new QVBoxLayout(this);
    auto* full = new QRadioButton(QStringLiteral("Full"), this);
    full->setObjectName(QStringLiteral("rbFull"));
    full->setChecked(true);
    layout->addWidget(full);
    layout->addWidget(label(QStringLiteral("Kervale, the data folders for your Sharp registers and for accounting, and "
                                           "an entry in the applications menu. The database is part of Kervale: "
                                           "nothing else is installed on this system."),
                            QString(), this));
    layout->addStretch();
}

// The fields start with the given options, so what the caller passes in is what the user sees and
// can edit. They are made in the initializer list and then placed in rows by the lambda below.
TSelectFolderPage::TSelectFolderPage(const InstallOptions& options, CheckSource checkSource, QWidget* parent)
    : QWizardPage(parent), m_checkSource(std::move(checkSource)), m_from(new QLineEdit(options.from, this)),
      m_prefix(new QLineEdit(options.prefix, this)), m_dataRoot(new QLineEdit(options.dataRoot, this)),
      m_labelProgram(new QLineEdit(options.labelProgram, this))
{
    setTitle(QStringLiteral("Select folder"));
    auto* layout = new QFormLayout(this);
    const auto row = [this, layout](const QString& caption, QLineEdit* field, bool file) {
        auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field
        // could then open a chooser instead of pressing Next.
        browse->setAutoDefault(false);
        m_browse << browse;
        // The caption and the field pointer are captured by value because the click comes long
        // after row() has returned.
        connect(browse, &QPushButton::clicked, this, [caption, field, file] {
            const std::optional<QString> chosen =
                file ? ui::prompter().openFileName(caption, field->text(), QString())
                     : ui::prompter().directory(caption, field->text());
            // No value means nothing was chosen, and the field keeps its text.
            if (chosen)
                field->setText(QDir::toNativeSeparators(*chosen));
        });
        auto* line = new QHBoxLayout;
        line->addWidget(field, 1);
        line->addWidget(browse);
        layout->addRow(caption, line);
    };
    row(QStringLiteral("Install from"), m_from, false);
    row(QStringLiteral("Install into"), m_prefix, false);
    row(QStringLiteral("Data folders in"), m_dataRoot, false);
    row(QStringLiteral("Barcode-label program"), m_labelProgram, true);
}

InstallOptions TSelectFolderPage::options() const
{
    // The order must match the members of InstallOptions: all four are strings, so a swap would
    // still compile. Trimming turns " /opt/kervale " into "/opt/kervale", and a field holding only
    // blanks into an empty string, which for the two target folders means the default.
    return InstallOptions{m_from->text().trimmed(), m_prefix->text().trimmed(), m_dataRoot->text().trimmed(),
                          m_labelProgram->text().trimmed()};
}

bool TSelectFolderPage::validatePage()
{
    if (!m_checkSource)
        return true;
    // Checks the text as it stands in the fields now, not the options the page was built with.
    const QString problem = m_checkSource(options());
    if (problem.isEmpty())
        return true;
    ui::prompter().error(problem);
    m_from->setFocus();
    // With the whole text selected, typing replaces the rejected folder.
    m_from->selectAll();
    return false;
}

TFileGroupsPage::TFileGroupsPage(const TSelectFolderPage& folders, QWidget* parent)
    : QWizardPage(parent), m_folders(folders), m_groups(groupList(this))
{
    setTitle(QStringLiteral("File groups"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_groups);
    layout->addWidget(label(QStringLiteral("The folders can be changed on the next page."), QString(), this));
}

// QWizard calls initializePage() when a page is reached with Next, but not when the user comes
// back to it. Folders edited on the next page would then leave old paths in this list, so each
// showing refills it. Going forward fills it twice, which does no harm because the list is cleared
// first.
void TFileGroupsPage::showEvent(QShowEvent* event)
{
    initializePage();
    QWizardPage::showEvent(event);
}

void TFileGroupsPage::initializePage()
{
    listWhatGoesWhere(*m_groups, m_folders.options());
}

TConfirmInstallPage::TConfirmInstallPage(const TSelectFolderPage& folders, QWidget* parent)
    : QWizardPage(parent), m_folders(folders), m_from(label(QString(), QString(), this)), m_groups(groupList(this))
{
    setTitle(QStringLiteral("Ready to install"));
    // Set on the page, so it replaces the wizard's "Next >" here only.
    setButtonText(QWizard::NextButton, QStringLiteral("Install"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(QStringLiteral("Nothing has been copied yet. \"Install\" installs the following; "
                                           "\"< Previous\" goes back to change the folders."),
                            QString(), this));
    layout->addWidget(m_from);
    layout->addWidget(m_groups);
}

// No showEvent is needed as on the file groups page: this page is reached with Next, since the
// install page after it allows no way back.
void TConfirmInstallPage::initializePage()
{
    const InstallOptions chosen = m_folders.options();
    m_from->setText(QStringLiteral("To be installed from: %1").arg(chosen.from));
    listWhatGoesWhere(*m_groups, chosen);
}

TInstallPage::TInstallPage(const TSelectFolderPage& folders, Run run, QWidget* parent)
    : QWizardPage(parent), m_folders(folders), m_run(std::move(run)), m_log(new QPlainTextEdit(this))
{
    setTitle(QStringLiteral("Installing"));
    m_log->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_log);
    setFinalPage(true);
}

// Entering the page is what starts the install. The callback runs to its end inside this call, so
// the log is filled in one go afterwards and not line by line. Unlike the divide and the source
// check, the callback is not tested for being empty and must be set.
void TInstallPage::initializePage()
{
    QStringList lines;
    m_succeeded = m_run(m_folders.options(), lines);
    m_ran = true;
    setTitle(m_succeeded ? QStringLiteral("The installation was successful")
                         : QStringLiteral("The installation was not successful"));
    m_log->setPlainText(lines.join(QLatin1Char('\n')));
    // After a failed install there is nothing to finish: the button says that it closes the wizard.
    if (!m_succeeded)
        setButtonText(QWizard::FinishButton, QStringLiteral("Close"));
    // QWizard asks isComplete() again on this signal, so m_ran must be true before it is sent;
    // otherwise the closing button would stay disabled.
    emit completeChanged();
    // What is installed stays installed: going back or cancelling would undo nothing.
    if (QWizard* host = wizard())
        host->button(QWizard::CancelButton)->setEnabled(false);
}

bool TInstallPage::isComplete() const
{
    // Once the install has run, good result or bad, "< Previous" and "Cancel" are disabled: this
    // page's button is how the wizard ends.
    return m_ran;
}

TfrmOrvaneInstall::TfrmOrvaneInstall(const InstallOptions& options, TDataDivide::Divide divide,
                                     TInstallPage::Run run, QWidget* parent, HasOlderData hasOlderData,
                                     TSelectFolderPage::CheckSource checkSource)
    : QWizard(parent), m_hasOlderData(std::move(hasOlderData))
{
    setWindowTitle(QStringLiteral("ZELKOR SYSTEMS"));
    setButtonText(QWizard::BackButton, QStringLiteral("< Previous"));
    setButtonText(QWizard::NextButton, QStringLiteral("Next >"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Cancel"));
    // The install page is the last: once it has run there is no going back.
    setOption(QWizard::DisabledBackButtonOnLastPage);
    addPage(new TfrmBeforeInstallDialog(this));
    m_divideId = addPage(new TDataDivide(std::move(divide), this));
    // Made before the pages that take a reference to it, but added after the file groups page,
    // because the order of the addPage() calls is the order in which pages are shown.
    auto* folders = new TSelectFolderPage(options, std::move(checkSource), this);
    addPage(new TInstallTypePage(this));
    addPage(new TFileGroupsPage(*folders, this));
    addPage(folders);
    addPage(new TConfirmInstallPage(*folders, this));
    m_install = new TInstallPage(*folders, std::move(run), this);
    addPage(m_install);
    // Room for the file groups with their whole paths, and for the folder fields.
    resize(760, 480);
}

// Leaves out the divide page when the callback reports no older data; without a callback the page
// is shown. addPage() numbers the pages from 0, so the divide page is 1: Next on the welcome page
// would give 1, and asking the divide page for its own successor gives 2, the install type.
// QWizard may call this several times for one page, so the callback should be quick and have no
// side effects.
int TfrmOrvaneInstall::nextId() const
{
    const int next = QWizard::nextId();
    // A first install has no older data to back up or divide.
    if (next == m_divideId && m_hasOlderData && !m_hasOlderData())
        return page(m_divideId)->nextId();
    return next;
}

// Escape and closing the window come here too, not only the Cancel button, so disabling that
// button is not enough. Once the install has run there is nothing left to cancel, and the wizard
// closes without asking.
void TfrmOrvaneInstall::reject()
{
    if (m_install->hasRun() || ui::prompter().confirm(QStringLiteral("Are you sure you want to cancel the install?")))
        QWizard::reject();
}

} // namespace installer
