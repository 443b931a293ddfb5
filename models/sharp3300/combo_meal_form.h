#pragma once

#include "editing/record_forms.h"

class QComboBox;

namespace sharp3300 {
class KeyColorPanel;
}

// "Combo Meal": one combo meal of the table: its title, condiment table and entry, kitchen
// printers, the colour and text of its key, the output options, and its nine PLUs with their
// prices. The key colour is the owner model's list of sixteen with its colour panel; the
// two-way options are lists over their logical fields.
class TFrmEcrPrgSharp3300Combo : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp3300Combo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QComboBox* cbKeyColor() const { return m_keyColor; }
    QComboBox* cbCondEntry() const;
    QComboBox* cbModOut() const;
    QComboBox* cbChitReceipt() const;
    sharp3300::KeyColorPanel* ColorPanel() const { return m_colorPanel; }

protected:
    // The form of a family whose combo record holds other fields: captioned "Combo Meal", its
    // editors laid out (setFields) and named (NameEditor) by that family's form.
    struct OwnEditors
    {
    };
    TFrmEcrPrgSharp3300Combo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source, OwnEditors);

    // A two-way option over a logical field: the first item false, the second true.
    static ui::FieldDescriptor TwoWayList(const QString& label, int column, const QString& no, const QString& yes);
    // Gives the editor of `column` its control name, by which the form's lists are found.
    QWidget* NameEditor(int column, const QString& objectName);

private:
    QComboBox* m_keyColor = nullptr;
    sharp3300::KeyColorPanel* m_colorPanel = nullptr;
};

void registerSharp3300ComboForm();
