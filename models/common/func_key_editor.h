#pragma once

#include "editing/record_forms.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
class TFunctionKey;
class TFrmEcrPrgMnt;

namespace sharp {

class FuncKeyMap;

// The function keys of a function-key editor, each opening the dialog of its kind on its row
// of the function-key table. Every Sharp family's editor is this with its own keys and
// dialogs: the keys 1 to `keys` its map gives a dialog, titled as the map says.
class FuncKeyModule : public QObject
{
    Q_OBJECT

public:
    FuncKeyModule(QObject* owner, const QString& name, const FuncKeyMap& map, int keys);
    ~FuncKeyModule() override;

    // The descriptors, FunctionKey<n>, in key order.
    const std::vector<TFunctionKey*>& keys() const { return m_keys; }

    // Set by the list form before a key is maintained.
    db::Table* KeyTable = nullptr;
    ui::TableModel* KeySource = nullptr;

    // Opens the key's dialog modally on its row, captioned with the key's title; "Unsupported
    // Option" for a key without one. A key whose row the table lacks opens nothing: the dialog
    // would edit another key's row. Whatever the dialog left unaccepted is dropped.
    void FunctionKey1Maintain(TFunctionKey& Sender);

protected:
    // What the user reads when the table holds no row for the key.
    virtual QString NoRowText(const TFunctionKey& key) const;
    // The key's dialog over the module's table; the registered class the map names by default.
    // nullptr for a key without one.
    virtual std::unique_ptr<TFrmEcrPrgMnt> CreateDialog(int keyNumber, QWidget* owner);

private:
    const FuncKeyMap& m_map;
    std::vector<TFunctionKey*> m_keys;
};

// The list of the function keys by title; "Maintain" (or a double click) opens the chosen
// key's dialog. The inherited OK is hidden: each dialog stores its own key.
class FuncKeyListForm : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    // How the keys are listed: by title, or in the module's key order.
    enum class Order { Title, Key };

    // The form keeps the module as its child.
    FuncKeyListForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source, FuncKeyModule* module,
                    const QString& caption, Order order = Order::Title);
    ~FuncKeyListForm() override;

    QListWidget* lbxFctnKeys() const { return m_list; }
    QPushButton* btnMaintain() const { return m_btnMaintain; }
    FuncKeyModule& module() const { return *m_module; }

    void btnMaintainClick();

private:
    QListWidget* m_list;
    QPushButton* m_btnMaintain;
    FuncKeyModule* m_module;
};

} // namespace sharp
