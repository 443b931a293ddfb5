/*
 * Runs the windows through which a user names an export file and sends polls to it. ShowInvtUpdt
 * is the way in: it gets a file name through AskFileOnRecord, then opens the main window, whose
 * two buttons lead to the change-file dialog and the poll list. The file name passes between the
 * windows through the stored settings and not through dialog results. The poll list owns the
 * TdmInvtUpdate that holds the tables, and its grid is a copy rebuilt from them after an export.
 */
#include "shell/inventory/invt_forms.h"

#include "comm/queue/modal_runner.h"
#include "core/model/polls/all_polls.h"
#include "core/settings/wait_message.h"
#include "platform/base/locale_profile.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_placement.h"
#include "shell/inventory/invt_update.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString kNoFile = QString::fromLatin1(invt::kNoFileOnRecord);

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter in a dialog would otherwise press whichever push button Qt picks as automatic default.
    // With that turned off, Enter presses a button only where setDefault names one, as
    // TfrmChangeFile does for OK.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---- TfrmChangeFile ----

TfrmChangeFile::TfrmChangeFile(QWidget* parent)
    : QDialog(parent),
      m_outFile(new QLineEdit(this)),
      m_browse(button(this, QStringLiteral("btnBrowse"), QStringLiteral("Browse"))),
      m_ok(button(this, QStringLiteral("btnOK"), QStringLiteral("OK"))),
      m_cancel(button(this, QStringLiteral("btnCancel"), QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmChangeFile"));
    setWindowTitle(QStringLiteral("Change File Name"));
    m_outFile->setObjectName(QStringLiteral("edtOutFile"));
    m_outFile->setMinimumWidth(320);
    m_ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Output File"), this));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_outFile);
    fileRow->addWidget(m_browse);
    layout->addLayout(fileRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_browse, &QPushButton::clicked, this, &TfrmChangeFile::btnBrowseClick);
    connect(m_ok, &QPushButton::clicked, this, &TfrmChangeFile::btnOKClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the edit field and stores nothing; the name is kept when OK is pressed. A cancelled file
// dialog leaves the field as it was. A choice of "stock" becomes "stock.DTA", while "stock.txt"
// has a suffix already and stays.
void TfrmChangeFile::btnBrowseClick()
{
    std::optional<QString> chosen = ui::prompter().saveFileName(
        QString(), m_outFile->text(), QStringLiteral("Q8 Inventory Files (*.DTA);;All Files (*)"));
    if (!chosen)
        return;
    // The inventory program looks for its own extension.
    if (QFileInfo(*chosen).suffix().isEmpty())
        chosen->append(QStringLiteral(".DTA"));
    m_outFile->setText(*chosen);
}

void TfrmChangeFile::btnOKClick()
{
    if (m_outFile->text().isEmpty()) {
        m_outFile->setFocus();
        ui::prompter().message(ui::MessageKind::Warning, QStringLiteral("Please enter a File Name"), ui::Button::Ok,
                               ui::Button::Ok);
        return;
    }
    // The name goes to the settings before the dialog closes, because the callers ignore the
    // dialog's result and read the settings again. It is stored as typed, with no extension added
    // here.
    invt::WriteFileOnRecord(m_outFile->text());
    accept();
}

// A cancelled dialog leaves the settings alone, so the second read returns the marker again, which
// is how the caller learns that no file was chosen.
QString AskFileOnRecord(QWidget* parent)
{
    if (invt::ReadFileOnRecord() == kNoFile) {
        // The field starts blank here, so the marker text is not offered as if it were a file
        // name.
        TfrmChangeFile ask(parent);
        queue::runModal(ask);
    }
    return invt::ReadFileOnRecord();
}

// ---- TfrmSelectPoll ----

TfrmSelectPoll::TfrmSelectPoll(const QString& fileName, QWidget* parent)
    : QDialog(parent),
      m_fileName(fileName),
      m_grid(new QTableWidget(0, 4, this)),
      m_ok(button(this, QStringLiteral("btnOk"), QStringLiteral("OK"))),
      m_cancel(button(this, QStringLiteral("btnCancel"), QStringLiteral("Cancel"))),
      m_updateAll(button(this, QStringLiteral("Button1"), QStringLiteral("Update All")))
{
    setObjectName(QStringLiteral("frmSelectPoll"));
    setWindowTitle(QStringLiteral("Select Poll"));

    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("To File:"), this));
    auto* fileLabel = new QLabel(fileName, this);
    fileLabel->setObjectName(QStringLiteral("lblFile"));
    fileRow->addWidget(fileLabel, 1);
    layout->addLayout(fileRow);

    m_grid->setObjectName(QStringLiteral("grdPolls"));
    // The captions follow the order of the Column enum, which fillGrid uses to place the cells.
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Machine Id"), QStringLiteral("Poll Date"),
                                       QStringLiteral("Store Number"), QStringLiteral("Machine Number")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(480, 240);
    layout->addWidget(m_grid);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_updateAll);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TfrmSelectPoll::btnOkClick);
    connect(m_updateAll, &QPushButton::clicked, this, &TfrmSelectPoll::Button1Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    db::Database* database = OpenDataDatabase();
    if (database == nullptr)
        throw std::runtime_error("The data folder could not be opened.");
    {
        // The block ends the wait window's life before the grid is filled, and also when
        // OpenTables throws.
        settings::TfrmWaitMessage wait;
        wait.setWindowTitle(QStringLiteral("Opening Tables"));
        wait.setMessage(QStringLiteral("Opening Tables.\nPlease Wait..."));
        wait.showNow();
        m_module = std::make_unique<invt::TdmInvtUpdate>(*database);
        m_module->OpenTables();
    }
    fillGrid();
}

// Defined here, where TdmInvtUpdate is a complete type; the header just declares it, and
// unique_ptr needs the full type to delete it.
TfrmSelectPoll::~TfrmSelectPoll() = default;

// Rebuilds the grid by walking the work list from first row to last, which moves the table's
// cursor to the end. The grid's rows are therefore tied to polls by a stored ID and not by cursor
// position.
void TfrmSelectPoll::fillGrid()
{
    db::Table& polls = m_module->tblUpdatable();
    m_grid->setRowCount(0);
    const base::LocaleProfile& locale = base::localeProfile();
    for (bool more = polls.first(); more; more = polls.next()) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        auto* id = new QTableWidgetItem(polls.value(QString::fromLatin1(allpolls::kMachineId)).toString());
        // The poll ID has no column of its own; it travels with the first cell so that btnOkClick
        // can tell which poll is selected.
        id->setData(Qt::UserRole, polls.value(QString::fromLatin1(allpolls::kPollId)));
        m_grid->setItem(row, ColMachineId, id);
        m_grid->setItem(row, ColPollDate,
                        new QTableWidgetItem(locale.dateTimeText(
                            polls.value(QString::fromLatin1(allpolls::kPollDate)).toDateTime())));
        m_grid->setItem(row, ColStoreNumber,
                        new QTableWidgetItem(polls.value(QString::fromLatin1(allpolls::kStoreNumber)).toString()));
        m_grid->setItem(row, ColMachineNumber,
                        new QTableWidgetItem(polls.value(QString::fromLatin1(allpolls::kMachineNumber)).toString()));
    }
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
}

// Exports the selected poll and leaves the dialog open, so several polls can be sent one after
// another. With no polls listed, the call still goes to the module, which tells the user that none
// are left.
void TfrmSelectPoll::btnOkClick()
{
    const int row = m_grid->currentRow();
    if (m_grid->rowCount() == 0 || row < 0) {
        (void)m_module->ExportCurrent(m_fileName);
        return;
    }
    const QVariant pollId = m_grid->item(row, ColMachineId)->data(Qt::UserRole);
    if (pollId.isNull())
        return;
    (void)m_module->ExportPoll(qint32(pollId.toLongLong()), m_fileName);
    // Refilled whatever the outcome: an exported poll has left the list, a refused one shows
    // again.
    fillGrid();
}

void TfrmSelectPoll::Button1Click()
{
    m_module->UpdateAll(m_fileName);
    fillGrid();
}

// ---- TfrmInvtUpdt ----

TfrmInvtUpdt::TfrmInvtUpdt(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_outFile(new QLineEdit(this)),
      m_output(button(this, QStringLiteral("btnOutput"), QStringLiteral("Select Poll"))),
      m_changeFile(button(this, QStringLiteral("Button1"), QStringLiteral("Change File")))
{
    // ShowInvtUpdt creates the window with new and keeps no pointer, so closing must free it. The
    // pointer it returned is invalid from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmInvtUpdt"));
    setWindowTitle(QStringLiteral("Orvane Interface To Pellan Inventory"));
    m_outFile->setObjectName(QStringLiteral("edtOutFile"));
    m_outFile->setReadOnly(true);
    m_outFile->setMinimumWidth(320);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Output File"), this));
    layout->addWidget(m_outFile);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_output);
    buttons->addWidget(m_changeFile);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(m_output, &QPushButton::clicked, this, &TfrmInvtUpdt::btnOutputClick);
    connect(m_changeFile, &QPushButton::clicked, this, &TfrmInvtUpdt::Button1Click);
    m_outFile->setText(invt::ReadFileOnRecord());
    ui::centreOnFirstShow(*this);
}

void TfrmInvtUpdt::btnOutputClick()
{
    const QString fileName = m_outFile->text();
    if (fileName.isEmpty()) {
        ui::prompter().information(QStringLiteral("Specify a file to write to."));
        return;
    }
    // The tables are opened in this constructor, so a failure leaves here as an exception and the
    // dialog is not shown.
    TfrmSelectPoll select(fileName, this);
    queue::runModal(select);
}

void TfrmInvtUpdt::Button1Click()
{
    TfrmChangeFile change(this);
    change.edtOutFile()->setText(invt::ReadFileOnRecord());
    queue::runModal(change);
    // Read again after OK and Cancel alike; after Cancel it is the old name.
    m_outFile->setText(invt::ReadFileOnRecord());
}

TfrmInvtUpdt* ShowInvtUpdt(QWidget* parent)
{
    if (AskFileOnRecord(parent) == kNoFile)
        return nullptr;
    auto* window = new TfrmInvtUpdt(parent);
    window->show();
    return window;
}
