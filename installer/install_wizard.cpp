#include "installer/install_wizard.h"

#include "platform/ui/prompter.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace installer {

namespace {

QLabel* label(const QString& text, const QString& style, QWidget* parent)
{
    auto* shown = new QLabel(text, parent);
    shown->setStyleSheet(style);
    shown->setWordWrap(true);
    return shown;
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
    for (const char* line : {"Make sure all your Orvane Data files are ",
                             "backed up.  This install will divide your Orvane data",
                             "files into separte folders according to Manufacturer.  Choose",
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

bool TDataDivide::validatePage()
{
    if (!m_divide)
        return true;
    const QString failure = m_divide();
    if (failure.isEmpty())
        return true;
    ui::prompter().error(failure);
    return false;
}

TSelectFolderPage::TSelectFolderPage(const InstallOptions& options, QWidget* parent)
    : QWizardPage(parent), m_from(new QLineEdit(options.from, this)), m_prefix(new QLineEdit(options.prefix, this)),
      m_dataRoot(new QLineEdit(options.dataRoot, this)), m_labelProgram(new QLineEdit(options.labelProgram, this))
{
    setTitle(QStringLiteral("Select folder"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Install from"), m_from);
    layout->addRow(QStringLiteral("Install into"), m_prefix);
    layout->addRow(QStringLiteral("Data folders in"), m_dataRoot);
    layout->addRow(QStringLiteral("Barcode-label program"), m_labelProgram);
}

InstallOptions TSelectFolderPage::options() const
{
    return InstallOptions{m_from->text().trimmed(), m_prefix->text().trimmed(), m_dataRoot->text().trimmed(),
                          m_labelProgram->text().trimmed()};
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

void TInstallPage::initializePage()
{
    QStringList lines;
    m_succeeded = m_run(m_folders.options(), lines);
    setTitle(m_succeeded ? QStringLiteral("The installation was successful")
                         : QStringLiteral("The installation was not successful"));
    m_log->setPlainText(lines.join(QLatin1Char('\n')));
    emit completeChanged();
}

bool TInstallPage::isComplete() const
{
    return m_succeeded;
}

TfrmOrvaneInstall::TfrmOrvaneInstall(const InstallOptions& options, TDataDivide::Divide divide,
                                     TInstallPage::Run run, QWidget* parent)
    : QWizard(parent)
{
    setWindowTitle(QStringLiteral("ZELKOR SYSTEMS"));
    setButtonText(QWizard::BackButton, QStringLiteral("< Previous"));
    setButtonText(QWizard::NextButton, QStringLiteral("Next >"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Cancel"));
    addPage(new TfrmBeforeInstallDialog(this));
    addPage(new TDataDivide(std::move(divide), this));
    auto* folders = new TSelectFolderPage(options, this);
    addPage(folders);
    addPage(new TInstallPage(*folders, std::move(run), this));
}

void TfrmOrvaneInstall::reject()
{
    if (ui::prompter().confirm(QStringLiteral("Are you sure you want to cancel the install?")))
        QWizard::reject();
}

} // namespace installer
