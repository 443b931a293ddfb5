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
    QComboBox* cbCondEntry() const { return m_condEntry; }
    QComboBox* cbModOut() const { return m_modOut; }
    QComboBox* cbChitReceipt() const { return m_chitReceipt; }
    sharp3300::KeyColorPanel* ColorPanel() const { return m_colorPanel; }

private:
    QComboBox* m_keyColor = nullptr;
    QComboBox* m_condEntry = nullptr;
    QComboBox* m_modOut = nullptr;
    QComboBox* m_chitReceipt = nullptr;
    sharp3300::KeyColorPanel* m_colorPanel = nullptr;
};

void registerSharp3300ComboForm();
