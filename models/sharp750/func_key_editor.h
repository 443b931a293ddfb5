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

namespace sharp750 {

// One key the user edits: its number and its title in the list.
struct FuncKeyTitle
{
    int key;
    QString title;
};

// The function keys of a function-key editor, each opening the dialog of its kind on its row
// of the function-key table. Every Sharp family's editor is this with its own keys and
// dialogs.
class FuncKeyModule : public QObject
{
    Q_OBJECT

public:
    FuncKeyModule(QObject* owner, const QString& name, const std::vector<FuncKeyTitle>& titles);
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
    // The registered dialog class of a key number; empty for a number without one.
    virtual QString DialogFor(int keyNumber) const = 0;
    // The key's dialog over the module's table; the registered class of DialogFor by default.
    // nullptr for a key without one.
    virtual std::unique_ptr<TFrmEcrPrgMnt> CreateDialog(int keyNumber, QWidget* owner);

private:
    std::vector<TFunctionKey*> m_keys;
};

// The list of the function keys by title; "Maintain" (or a double click) opens the chosen
// key's dialog. The inherited OK is hidden: each dialog stores its own key.
class FuncKeyListForm : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    // The form keeps the module as its child.
    FuncKeyListForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source, FuncKeyModule* module,
                    const QString& caption);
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

} // namespace sharp750
