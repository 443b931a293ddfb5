/*
 * Lets the user list, maintain and pick stored scripts through two modal forms. SelectScript sets
 * the machine ID, opens the script file and runs TfmScrptSelct, whose add, edit and duplicate
 * commands store a script only after its Maint has answered true. TfrmScrptMaint keeps m_actions
 * and the list widget row for row, so a command that adds, removes or moves an entry must change
 * both. An ID clash is met in two places: AcceptClick compares with the IDs read when the form was
 * built, and AddScrpt catches the key errors raised on storing.
 */
#include "comm/queue/script_forms.h"

#include "comm/queue/actions.h"
#include "comm/queue/modal_runner.h"
#include "comm/queue/queue_support.h"
#include "comm/queue/script_listing.h"
#include "comm/queue/scripts.h"
#include "core/machines/machine.h"
#include "core/model/tecr.h"
#include "core/settings/databases.h"
#include "platform/db/errors.h"
#include "platform/report/layout.h"
#include "platform/report/preview_window.h"
#include "platform/ui/choice_list.h"
#include "platform/ui/prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using queue::detail::button;

namespace {

const QString kHelpTopic = QStringLiteral("Communicate__Script");

} // namespace

// ---- TfrmScrptMaint ----

TfrmScrptMaint::TfrmScrptMaint(tScrpt& script, const tMachine* machine, QWidget* parent)
    : QDialog(parent)
    , m_script(script)
    , m_machine(machine)
    , m_machineId(machine != nullptr ? machine->MachineId() : QString())
    , m_existingIds(ListScriptIds(nullptr).ids)
    , m_ecr(tEcr::CreateModel(script.EcrClass != nullptr ? *script.EcrClass : tEcr::StaticClass()))
    , m_scrptId(new QLineEdit(this))
    , m_ecrType(new QLineEdit(this))
    , m_list(new QListWidget(this))
    , m_accept(button(QStringLiteral("Accep&t"), QStringLiteral("btnAccept"), this))
    , m_cancel(button(QStringLiteral("&Cancel"), QStringLiteral("btnCancel"), this))
    , m_add(button(QStringLiteral("&Add Action"), QStringLiteral("btnAddAction"), this))
    , m_delete(button(QStringLiteral("&Delete Action"), QStringLiteral("btnDeleteAction"), this))
    , m_edit(button(QStringLiteral("&Edit Action"), QStringLiteral("btnEditAction"), this))
    , m_help(button(QStringLiteral("&Help"), QStringLiteral("btnHelp"), this))
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    setWindowTitle(QStringLiteral("Script Maintenance"));
    setObjectName(QStringLiteral("frmScrptMaint"));
    m_scrptId->setObjectName(QStringLiteral("edScrptId"));
    m_scrptId->setMaxLength(31);
    m_ecrType->setObjectName(QStringLiteral("edEcrType"));
    m_ecrType->setReadOnly(true);
    m_list->setObjectName(QStringLiteral("lbActns"));
    m_up->setObjectName(QStringLiteral("UpDown1Up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setObjectName(QStringLiteral("UpDown1Down"));
    m_down->setArrowType(Qt::DownArrow);

    auto* layout = new QGridLayout(this);
    auto* idLabel = new QLabel(QStringLiteral("Script ID"), this);
    idLabel->setBuddy(m_scrptId);
    layout->addWidget(idLabel, 0, 0);
    layout->addWidget(m_scrptId, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("ECR Type"), this), 1, 0);
    layout->addWidget(m_ecrType, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Actions"), this), 2, 0, 1, 2);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    auto* arrows = new QVBoxLayout;
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    arrows->addStretch();
    listRow->addLayout(arrows);
    layout->addLayout(listRow, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_accept, m_cancel, m_add, m_delete, m_edit, m_help})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons, 0, 2, 4, 1);

    // m_ecr was built in the initializer list from the script's EcrClass, or from tEcr's own class
    // when the script names none, so there is a model to describe here in either case.
    m_ecrType->setText(m_ecr->MfgName() + QStringLiteral(", ") + m_ecr->ModelName() + QStringLiteral(", ")
                       + m_ecr->RomName());
    m_scrptId->setText(script.ScrptID);
    // Script actions count from 1 while m_actions and the list rows count from 0: action 1 becomes
    // row 0. Cloning keeps the script unchanged if the form is cancelled.
    for (qint32 i = 1; i <= script.ActionCount(); ++i) {
        m_actions.push_back(CloneActn(*script.Action(i), m_machineId));
        m_list->addItem(m_actions.back()->DispTitle());
    }

    connect(m_accept, &QPushButton::clicked, this, &TfrmScrptMaint::AcceptClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, &TfrmScrptMaint::AddActionClick);
    connect(m_delete, &QPushButton::clicked, this, &TfrmScrptMaint::DeleteActionClick);
    connect(m_edit, &QPushButton::clicked, this, &TfrmScrptMaint::EditActionClick);
    connect(m_help, &QPushButton::clicked, this, [] { queue::showHelpTopic(kHelpTopic); });
    connect(m_up, &QToolButton::clicked, this, [this] { UpDown1Click(true); });
    connect(m_down, &QToolButton::clicked, this, [this] { UpDown1Click(false); });
}

TfrmScrptMaint::~TfrmScrptMaint()
{
    // The actions must go before m_ecr, which they may name as their owner. The reverse
    // destruction of members gives the same order, as long as m_ecr stays declared first.
    m_actions.clear();
}

void TfrmScrptMaint::insertAction(std::unique_ptr<tActn> actn)
{
    // Read before the move below, which leaves actn null.
    const QString title = actn->DispTitle();
    const int selected = m_list->currentRow();
    const int count = m_list->count();
    // An empty list or a selected last line means appending, and the selection moves to the new
    // line. With 3 rows and row 2 selected, the action becomes row 3 and is selected, so the next
    // one added is appended after it.
    if (count == 0 || selected == count - 1) {
        m_actions.push_back(std::move(actn));
        m_list->addItem(title);
        m_list->setCurrentRow(count);
        return;
    }
    // After the selected line (at the top when none is), the selection staying where it is.
    const int at = selected < 0 ? 0 : selected + 1;
    // The same index goes into both containers to keep them in step. With 4 rows and row 1
    // selected, at is 2, and the former rows 2 and 3 become 3 and 4.
    m_actions.insert(m_actions.begin() + at, std::move(actn));
    m_list->insertItem(at, title);
    if (selected >= 0)
        m_list->setCurrentRow(selected);
}

void TfrmScrptMaint::AddActionClick()
{
    // The first choice offers the three kinds; each later one asks at once for the next program
    // or report of the kind just added, until the user cancels.
    std::unique_ptr<tActn> actn;
    for (;;) {
        // actn goes in as the starting point, null on the first round, and comes back as the
        // choice; null afterwards means the user cancelled.
        tActn::SelectActn(m_machine, actn, *m_ecr);
        if (actn == nullptr)
            return;
        // Cloned before insertAction takes ownership, because the next round needs an action of
        // the same kind to start from.
        std::unique_ptr<tActn> next = CloneActn(*actn, m_machineId);
        insertAction(std::move(actn));
        actn = std::move(next);
    }
}

void TfrmScrptMaint::EditActionClick()
{
    const int row = m_list->currentRow();
    // currentRow is -1 when the list has no current line. Otherwise the options are edited
    // directly in the form's copy, which reaches the script only through AcceptClick.
    if (row < 0 || row >= int(m_actions.size()))
        return;
    (void)m_actions[std::size_t(row)]->MntActnOpts();
}

void TfrmScrptMaint::DeleteActionClick()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_actions.size()))
        return;
    m_actions.erase(m_actions.begin() + row);
    // takeItem removes the item from the widget and passes its ownership to the caller, so it has
    // to be deleted here.
    delete m_list->takeItem(row);
    // The selection stays on the same row number, now the following action, or falls back to the
    // new last line. Deleting row 3 of 4 rows leaves 3, and min(3, 2) selects row 2.
    if (m_list->count() == 0)
        m_list->setCurrentRow(-1);
    else
        m_list->setCurrentRow(std::min(row, m_list->count() - 1));
}

void TfrmScrptMaint::UpDown1Click(bool up)
{
    const int row = m_list->currentRow();
    const int other = up ? row - 1 : row + 1;
    // row needs its own test: with no current line it is -1, and moving down would make other 0,
    // which passes the range check. At the top or bottom line the click does nothing.
    if (row < 0 || other < 0 || other >= m_list->count())
        return;
    std::swap(m_actions[std::size_t(row)], m_actions[std::size_t(other)]);
    // The items stay in place and only swap texts, taken from the actions already swapped.
    // Selecting other afterwards lets repeated clicks carry the same action further.
    m_list->item(row)->setText(m_actions[std::size_t(row)]->DispTitle());
    m_list->item(other)->setText(m_actions[std::size_t(other)]->DispTitle());
    m_list->setCurrentRow(other);
}

void TfrmScrptMaint::AcceptClick()
{
    // All checks come before the first write to m_script, so a refused Accept leaves the script as
    // it was and the form open.
    if (m_actions.empty()) {
        ui::prompter().information(
            QStringLiteral("This script contains no actions.  You can not save a script with no actions.  If you "
                           "wish to delete this script, please click Cancel and delete the script from the script "
                           "list window."));
        return;
    }
    const QString id = m_scrptId->text();
    if (id.isEmpty()) {
        ui::prompter().warning(QStringLiteral("Script ID required"));
        return;
    }
    // The script's own ID is in m_existingIds when it is already stored, so an unchanged ID must
    // pass. A script opened as "A" can be accepted as "A", but not as "B" if "B" was listed when
    // the form was built.
    if (id != m_script.ScrptID && m_existingIds.contains(id)) {
        ui::prompter().information(QStringLiteral("This Script Id is already in use."));
        return;
    }
    m_script.ScrptID = id;
    // Cleared first so that the listed actions replace the old ones instead of following them. The
    // script gets fresh clones, as the form's copies are destroyed with the form.
    m_script.ClearActions();
    for (const auto& actn : m_actions)
        m_script.AddAction(CloneActn(*actn, m_machineId));
    accept();
}

// ---- TfmScrptSelct ----

TfmScrptSelct::TfmScrptSelct(bool maintOnly, const tEcr* ecr, const tMachine* machine, QWidget* parent)
    : QDialog(parent)
    , m_maintOnly(maintOnly)
    , m_ecr(ecr)
    , m_machine(machine)
    , m_list(new QListWidget(this))
    , m_add(button(QStringLiteral("&Add Script"), QStringLiteral("btnAddScript"), this, QStringLiteral("Add a new script")))
    , m_delete(button(QStringLiteral("&Delete Script"), QStringLiteral("btnDeleteScript"), this,
                      QStringLiteral("Delete the highlighted script")))
    , m_select(button(QStringLiteral("&Select"), QStringLiteral("btnSelect"), this,
                      QStringLiteral("Select the highlighted Script")))
    , m_edit(button(QStringLiteral("&Edit"), QStringLiteral("btnEdit"), this, QStringLiteral("Edit the highlighted script")))
    , m_duplicate(button(QStringLiteral("D&uplicate"), QStringLiteral("btnDuplicate"), this,
                         QStringLiteral("Duplicate the highlighted script")))
    , m_listing(button(QStringLiteral("&Listing"), QStringLiteral("btnListing"), this, QStringLiteral("Print the listings")))
    , m_help(button(QStringLiteral("&Help"), QStringLiteral("btnHelp"), this))
    , m_cancel(button(QStringLiteral("&Cancel"), QStringLiteral("btnCancel"), this))
{
    setWindowTitle(QStringLiteral("Script List"));
    setObjectName(QStringLiteral("fmScrptSelct"));
    m_list->setObjectName(QStringLiteral("ScrptList"));
    m_list->setSortingEnabled(true);
    // With maintOnly the button stays disabled, and handleListChoice sends a choice made in the
    // list to EditClick instead.
    m_select->setEnabled(!maintOnly);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_add, m_delete, m_select, m_edit, m_duplicate, m_listing, m_help, m_cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_list->addItems(ListScriptIds(ecr).ids);
    // Selects the first script at once, so the commands that need a selected line have one from
    // the start.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    connect(m_add, &QPushButton::clicked, this, &TfmScrptSelct::AddScriptClick);
    connect(m_delete, &QPushButton::clicked, this, &TfmScrptSelct::DeleteScriptClick);
    connect(m_select, &QPushButton::clicked, this, &TfmScrptSelct::SelectClick);
    connect(m_edit, &QPushButton::clicked, this, &TfmScrptSelct::EditClick);
    connect(m_duplicate, &QPushButton::clicked, this, &TfmScrptSelct::DuplicateClick);
    connect(m_listing, &QPushButton::clicked, this, &TfmScrptSelct::ListingClick);
    connect(m_help, &QPushButton::clicked, this, [] { queue::showHelpTopic(kHelpTopic); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::chooseFromList(*m_list, ui::ChooseBy::DoubleClick,
                       [this](const QModelIndex&) { handleListChoice(); });
}

TfmScrptSelct::~TfmScrptSelct() = default;

QString TfmScrptSelct::selectedId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // The current item alone is not enough: clearSelection, called after an edit or a deletion,
    // can leave an item current but not selected. Without the isSelected test, a second click on
    // Delete could remove a script the user never highlighted. The empty answer makes the commands
    // return without doing anything.
    return item != nullptr && item->isSelected() ? item->text() : QString();
}

QStringList TfmScrptSelct::listedIds() const
{
    QStringList ids;
    for (int i = 0; i < m_list->count(); ++i)
        ids.append(m_list->item(i)->text());
    return ids;
}

void TfmScrptSelct::handleListChoice()
{
    if (m_maintOnly)
        EditClick();
    else
        SelectClick();
}

void TfmScrptSelct::AddScrpt(tScrpt& script)
{
    // A key clash warns and runs Maint again on the same object, so what the user entered is kept.
    // The loop ends when the script is stored or Maint answers false; errors other than the two
    // key errors leave the function.
    while (script.Maint(m_machine, this)) {
        try {
            AddScript(script);
        } catch (const db::DuplicateKey&) {
            ui::prompter().warning(QStringLiteral("Script ID Already In Use, Please Use A Different ID"));
            continue;
        } catch (const EOdbKeyViolation&) {
            ui::prompter().warning(QStringLiteral("Script ID Already In Use, Please Use A Different ID"));
            continue;
        }
        // Reached only once AddScript has returned, so the list gains no line for a script that
        // was not stored.
        m_list->addItem(script.ScrptID);
        m_list->sortItems();
        return;
    }
}

void TfmScrptSelct::AddScriptClick()
{
    try {
        const std::unique_ptr<tScrpt> script = tScrpt::Create(m_ecr);
        AddScrpt(*script);
    } catch (const settings::EUserAbort&) {
        // The user cancelled the model choice: nothing to add.
    }
}

void TfmScrptSelct::EditClick()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    const std::unique_ptr<tScrpt> script = FindScript(id);
    if (script == nullptr || !script->Maint(m_machine, this))
        return;
    // The old ID finds the stored script, because Maint may have changed ScrptID. After renaming
    // "A" to "B", the script under "A" is replaced and the line then reads "B". If the replacement
    // is refused, the list stays as it is.
    if (!ReplaceScript(id, *script))
        return;
    m_list->currentItem()->setText(script->ScrptID);
    m_list->sortItems();
    m_list->clearSelection();
}

void TfmScrptSelct::DeleteScriptClick()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    (void)DeleteScript(id);
    // The line goes whatever DeleteScript answered.
    delete m_list->takeItem(m_list->currentRow());
    m_list->sortItems();
    m_list->clearSelection();
}

void TfmScrptSelct::DuplicateClick()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    const std::unique_ptr<tScrpt> script = FindScript(id);
    if (script == nullptr)
        return;
    // AcceptClick refuses an empty ID, so the copy must be given one. Had it kept the original's
    // ID, the check there would take that for the script's own and let it through.
    script->ScrptID.clear();
    AddScrpt(*script);
}

void TfmScrptSelct::SelectClick()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    // Fetched before the form closes, and kept in m_result until SelectScript collects it with
    // TakeResult.
    m_result = FindScript(id);
    accept();
}

void TfmScrptSelct::ListingClick()
{
    // Built from the IDs in the list, so the printout covers the same scripts in the same order as
    // the window.
    TQrScript listing(listedIds());
    report::showPreview(report::layout(listing.report()), this);
}

std::unique_ptr<tScrpt> TfmScrptSelct::TakeResult()
{
    // The move empties m_result, so a second call answers nullptr.
    return std::move(m_result);
}

std::unique_ptr<tScrpt> SelectScript(const tMachine* machine, const tEcr* ecr, bool maintOnly, QWidget* parent)
{
    // The machine ID is set, and the file opened, before the form is built, because its
    // constructor already lists the scripts. Without a machine the ID is set to an empty string.
    SetScrptMachineId(machine != nullptr ? machine->MachineId() : QString());
    (void)OpenScriptFile();
    TfmScrptSelct form(maintOnly, ecr, machine, parent);
    if (queue::runModal(form) != QDialog::Accepted)
        return nullptr;
    return form.TakeResult();
}
