/*
 * Lists a family's function keys and opens the maintenance dialog of the chosen one. The module
 * builds a descriptor for each key its map knows and hangs its own maintain handler on it; the
 * list form shows the titles and starts the chosen descriptor. Both work on one table and table
 * model, which the form hands to the module at each click, before the handler can run. The handler
 * moves that model to the key's row, runs the dialog there and cancels an edit still open
 * afterwards.
 */
#include "models/common/func_key_editor.h"

#include "models/common/func_key_map.h"

#include "editing/layout_keys.h"
#include "editing/program_form.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/choice_list.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sharp {

// The map is held by reference and must outlive the module. A number without a kind gets no
// descriptor, so the key numbers in the list can have gaps.
FuncKeyModule::FuncKeyModule(QObject* owner, const QString& name, const FuncKeyMap& map, int keys)
    : QObject(owner)
    , m_map(map)
{
    setObjectName(name);
    for (int number = 1; number <= keys; ++number) {
        if (map.KindOf(number) == nullptr)
            continue;
        auto* key = new TFunctionKey(this);
        key->setObjectName(QStringLiteral("FunctionKey%1").arg(number));
        key->KeyNumber = number;
        key->Title = map.TitleOf(number);
        key->OnMaintain = [this](TFunctionKey& sender) { FunctionKey1Maintain(sender); };
        m_keys.push_back(key);
    }
}

FuncKeyModule::~FuncKeyModule() = default;

std::unique_ptr<TFrmEcrPrgMnt> FuncKeyModule::CreateDialog(int keyNumber, QWidget* owner)
{
    // KeyTable is dereferenced below, so the caller must have checked it, as FunctionKey1Maintain
    // does.
    const MaintenanceFormFactory* factory = findMaintenanceForm(m_map.DialogOf(keyNumber));
    if (factory == nullptr)
        return {};
    return std::unique_ptr<TFrmEcrPrgMnt>((*factory)(owner, nullptr, *KeyTable, KeySource));
}

QString FuncKeyModule::NoRowText(const TFunctionKey& key) const
{
    return QStringLiteral("The function key table holds no row for key %1 (%2).").arg(key.KeyNumber).arg(key.Title);
}

void FuncKeyModule::FunctionKey1Maintain(TFunctionKey& Sender)
{
    if (KeyTable == nullptr || KeySource == nullptr)
        return;
    // This test comes before CreateDialog, so an override is reached from here only for a key
    // whose mapped dialog is registered as well.
    if (m_map.DialogOf(Sender.KeyNumber).isEmpty() || findMaintenanceForm(m_map.DialogOf(Sender.KeyNumber)) == nullptr) {
        ui::prompter().information(QStringLiteral("Unsupported Option"));
        return;
    }
    try {
        if (!KeySource->locate({QStringLiteral("Key Number")}, {Sender.KeyNumber})) {
            ui::prompter().error(NoRowText(Sender));
            return;
        }
    } catch (const db::Error& e) {
        ui::prompter().error(e.text());
        return;
    }
    {
        // The inner block destroys the form before the edit state is tested below.
        std::unique_ptr<TFrmEcrPrgMnt> form = CreateDialog(Sender.KeyNumber, qobject_cast<QWidget*>(parent()));
        if (!form)
            return;
        form->setWindowTitle(Sender.Title);
        form->execModal();
    }
    // A dialog closed without OK leaves the key as it was.
    if (KeySource->isEditing())
        KeySource->cancel();
}

FuncKeyListForm::FuncKeyListForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                 FuncKeyModule* module, const QString& caption, Order order)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
    , m_list(new QListWidget(this))
    , m_btnMaintain(new QPushButton(QStringLiteral("Maintain"), this))
    , m_module(module)
{
    // From here the form deletes the module, and the module's dialogs get this form as their owner
    // widget.
    m_module->setParent(this);
    setWindowTitle(caption);
    btnOK()->hide();
    m_list->setObjectName(QStringLiteral("lbxFctnKeys"));
    m_btnMaintain->setObjectName(QStringLiteral("btnMaintain"));
    m_btnMaintain->setAutoDefault(false);
    // By title, ignoring case ("CID Halo" after "Check 5"), or as the module lists them.
    std::vector<TFunctionKey*> sorted = m_module->keys();
    // The sort is stable, so keys with equal titles stay in key order; it works on a copy and
    // leaves the module's list alone.
    if (order == Order::Title)
        std::stable_sort(sorted.begin(), sorted.end(), [](const TFunctionKey* a, const TFunctionKey* b) {
            return QString::compare(a->Title, b->Title, Qt::CaseInsensitive) < 0;
        });
    for (TFunctionKey* key : sorted) {
        auto* item = new QListWidgetItem(key->Title);
        // The key number leads back to the descriptor, because a list row no longer matches a
        // module position after sorting.
        item->setData(Qt::UserRole, key->KeyNumber);
        m_list->addItem(item);
    }
    body()->addWidget(m_list);
    body()->addWidget(m_btnMaintain);
    connect(m_btnMaintain, &QPushButton::clicked, this, &FuncKeyListForm::btnMaintainClick);
    ui::chooseFromList(*m_list, ui::ChooseBy::DoubleClick, [this](const QModelIndex&) { btnMaintainClick(); });
}

FuncKeyListForm::~FuncKeyListForm() = default;

void FuncKeyListForm::btnMaintainClick()
{
    m_module->KeyTable = &tblToUse();
    m_module->KeySource = dtsToUse();
    const QListWidgetItem* item = m_list->currentItem();
    if (item == nullptr)
        return;
    const int number = item->data(Qt::UserRole).toInt();
    for (TFunctionKey* key : m_module->keys())
        if (key->KeyNumber == number)
            key->DoMaintain();
}

} // namespace sharp
