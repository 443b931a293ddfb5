/*
 * Shows the stored machine IDs in a modal list and turns its buttons into operations on the
 * machine file. The list holds only ID texts, so selecting, editing and duplicating start from the
 * selected text and fetch a fresh copy with FindMachine. An edited copy is written to the file
 * first, and the list changes only once that has succeeded. Exceptions from these commands end in
 * runCommand. The busy guard is taken inside the single file calls, so it is free while the edit
 * form is open.
 */
#include "core/machines/machine_list_form.h"

#include "core/machines/form_button.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/machines/machine_listing.h"
#include "core/settings/databases.h"
#include "core/storage/object_stream.h"
#include "platform/ui/choice_list.h"
#include "platform/ui/prompter.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using machines::button;

QString unreadableText(const QString& machineId, const QString& reason)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside an ID stays as it is.
    return QStringLiteral("Machine %1 cannot be read and is left as it is stored.\n%2").arg(machineId, reason);
}

} // namespace

TfmMachSelct::TfmMachSelct(tMachineFile& file, bool maintOnly, QWidget* parent)
    : QDialog(parent)
    , m_file(file)
    , m_list(new QListWidget(this))
    , m_select(button(QStringLiteral("btnSelect"), QStringLiteral("&Select"), this))
    , m_dup(button(QStringLiteral("btnDup"), QStringLiteral("D&uplicate"), this))
    , m_edit(button(QStringLiteral("btnEdit"), QStringLiteral("&Edit"), this))
    , m_add(button(QStringLiteral("btnAddMachine"), QStringLiteral("&Add Machine"), this))
    , m_listing(button(QStringLiteral("btnListing"), QStringLiteral("&Print Listing"), this))
    , m_delete(button(QStringLiteral("btnDeleteMachine"), QStringLiteral("&Delete Machine"), this))
    , m_help(button(QStringLiteral("btnHelp"), QStringLiteral("&Help"), this))
    , m_cancel(button(QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("fmMachSelct"));
    setWindowTitle(QStringLiteral("Machine List"));
    m_list->setObjectName(QStringLiteral("MachineList"));
    m_select->setEnabled(!maintOnly);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_select, m_dup, m_edit, m_add, m_listing, m_delete, m_help, m_cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_select, &QPushButton::clicked, this, &TfmMachSelct::handleSelect);
    ui::chooseFromList(*m_list, ui::ChooseBy::DoubleClick, [this](const QModelIndex&) { handleSelect(); });
    connect(m_cancel, &QPushButton::clicked, this, &TfmMachSelct::handleCancel);
    connect(m_add, &QPushButton::clicked, this, &TfmMachSelct::handleAdd);
    connect(m_dup, &QPushButton::clicked, this, &TfmMachSelct::handleDuplicate);
    connect(m_edit, &QPushButton::clicked, this, &TfmMachSelct::handleEdit);
    connect(m_delete, &QPushButton::clicked, this, &TfmMachSelct::handleDelete);
    connect(m_listing, &QPushButton::clicked, this, &TfmMachSelct::handleListing);
    connect(m_help, &QPushButton::clicked, this, [this] {
        emit helpRequested(QString::fromLatin1(kHelpTopic));
        QDesktopServices::openUrl(QUrl(QStringLiteral("help:") + QLatin1String(kHelpTopic)));
    });

    // Comes last because it fills m_list. It does not run under runCommand, so a failure to read
    // the IDs leaves the constructor as an exception.
    fill();
}

// Defined here, where tMachine is complete: m_chosen must be able to delete it, and the header
// only declares the class.
TfmMachSelct::~TfmMachSelct() = default;

void TfmMachSelct::fill()
{
    const MachineIdList stored = ReadMachineIds(m_file);
    m_list->addItems(stored.ids);
    // Making a row current also selects it, so the buttons have a machine to work on at once.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // Unreadable machines stay listed and stored; the user learns why they cannot be used.
    for (const UnreadableMachine& machine : stored.unreadable)
        ui::prompter().error(unreadableText(machine.machineId, machine.reason));
}

QStringList TfmMachSelct::Entries() const
{
    QStringList entries;
    for (int i = 0; i < m_list->count(); ++i)
        entries.append(m_list->item(i)->text());
    return entries;
}

std::unique_ptr<tMachine> TfmMachSelct::TakeChosenMachine()
{
    return std::move(m_chosen);
}

// Checks the selection as well as the current item, since an item can be current without being
// selected. Callers take an empty result as "nothing selected" and do nothing.
QString TfmMachSelct::selectedId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item != nullptr && item->isSelected() ? item->text() : QString();
}

// Rebuilds the whole list, so entries still in index order are re-sorted too. With "a1" and "B2"
// listed, adding "A1" gives a1, A1, B2: the stable sort keeps the appended entry behind its equal,
// and the case-sensitive indexOf selects row 1.
void TfmMachSelct::insertSorted(const QString& id)
{
    QStringList entries = Entries();
    entries.append(id);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_list->clear();
    m_list->addItems(entries);
    m_list->setCurrentRow(int(entries.indexOf(id)));
}

// Handlers are tried in order, so EUserAbort stands before the general one to keep a cancel
// silent. A command must change the list after its file operation, or a failure would leave the
// two different.
template <class Command> void TfmMachSelct::runCommand(Command command)
{
    try {
        command();
    } catch (const settings::EUserAbort&) {
        // The user cancelled the model choice: nothing to say.
    } catch (const std::exception& e) {
        ui::prompter().error(QString::fromUtf8(e.what()));
    }
}

// True means the user has been told and the caller just returns.
bool TfmMachSelct::refuseUnreadableModel(const tMachine& machine)
{
    if (!machine.ModelUnreadable())
        return false;
    ui::prompter().error(unreadableText(machine.MachineId(), machine.ModelReadError()));
    return true;
}

void TfmMachSelct::handleSelect()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    runCommand([&] {
        // Dropped first so that no earlier choice remains if FindMachine throws.
        m_chosen.reset();
        m_chosen = FindMachine(id);
        accept();
    });
}

void TfmMachSelct::handleCancel()
{
    // SelectMachine looks at m_chosen and not at the dialog's result.
    m_chosen.reset();
    reject();
}

void TfmMachSelct::addEdited(tMachine& machine)
{
    if (!machine.DoMaint(true, Entries(), this))
        return;
    // A taken ID raises an exception here, so insertSorted never lists a machine that was not
    // stored.
    AddMachine(m_file, machine);
    insertSorted(machine.MachineId());
}

void TfmMachSelct::handleAdd()
{
    runCommand([&] {
        tMachine machine;
        addEdited(machine);
    });
}

void TfmMachSelct::handleDuplicate()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    runCommand([&] {
        const std::unique_ptr<tMachine> found = FindMachine(id);
        if (found == nullptr || refuseUnreadableModel(*found))
            return;
        std::unique_ptr<tMachine> copy = CloneAs(found.get());
        // The source's ID is still in use, and the unique index would refuse it a second time.
        copy->SetMachineId(QString());
        addEdited(*copy);
    });
}

void TfmMachSelct::handleEdit()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    runCommand([&] {
        const std::unique_ptr<tMachine> machine = FindMachine(id);
        if (machine == nullptr || refuseUnreadableModel(*machine))
            return;
        // A copy, not a reference, because the form may change the ID. If M1 is renamed M2,
        // ReplaceMachine still finds the row by M1, and the entry reading M1 then becomes M2.
        const QString oldId = machine->MachineId();
        if (!machine->DoMaint(false, Entries(), this))
            return;
        ReplaceMachine(m_file, oldId, *machine);
        if (QListWidgetItem* item = m_list->currentItem(); item != nullptr && item->text() == oldId)
            item->setText(machine->MachineId());
    });
}

// Works from the ID alone without calling FindMachine, so a machine that cannot be read can be
// deleted too.
void TfmMachSelct::handleDelete()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    const ui::Button answer = ui::prompter().message(ui::MessageKind::Warning, QString::fromLatin1(kDeleteWarning),
                                                     ui::Button::Ok | ui::Button::Cancel, ui::Button::Cancel);
    if (answer != ui::Button::Ok)
        return;
    runCommand([&] {
        (void)DeleteMachine(m_file, id);
        // Reached also when the row was already gone, since the entry is then stale. takeItem
        // hands over ownership, hence the delete.
        delete m_list->takeItem(m_list->currentRow());
    });
}

void TfmMachSelct::handleListing()
{
    runCommand([&] {
        TQrMachine listing(Entries());
        listing.Preview(this);
    });
}

std::unique_ptr<tMachine> SelectMachine(bool maintOnly, QWidget* parent)
{
    tMachineFile* file = nullptr;
    {
        // The guard must end before the dialog is built: its constructor calls ReadMachineIds,
        // which takes the guard itself and would raise EMachineFileBusy.
        MachineFileBusyGuard busy;
        file = &OpenMachineFile();
    }
    TfmMachSelct dialog(*file, maintOnly, parent);
    dialog.exec();
    return dialog.TakeChosenMachine();
}
