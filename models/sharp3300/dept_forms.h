#pragma once

#include "models/sharp750/dept_forms.h"

class QComboBox;
namespace sharp3300 {
class KeyColorPanel;
}

// The 3300 department grid: the 750's, every department with its three date columns read-only
// and stamped by the form.
class TFrmEcrPrgSharp3300DeptGrd : public TFrmEcrPrgSharp750DeptGrd
{
    Q_OBJECT
public:
    using TFrmEcrPrgSharp750DeptGrd::TFrmEcrPrgSharp750DeptGrd;
};

// "Department": one 3300 department with every field. Its lists store the number of the item
// chosen ("Sign": the second item is True); the key colour is named and shown as the owner's
// model has it. The 770, which lists these tables too, has no key colours: its form edits the
// third kitchen printer ("Output KP 3") instead and leaves the key attribute as it is.
class TfrmEcrPrgSharp3300Dept : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp3300Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QComboBox* cbxDepartment() const;
    QComboBox* cbxScale() const;
    QComboBox* cbxAmtEntryType() const;
    QComboBox* cbxSign() const;
    QComboBox* chkTareTableNum() const;
    // The key colour and the panel showing it; nullptr on a 770.
    QComboBox* cbKeyColor() const;
    sharp3300::KeyColorPanel* ColorPanel() const { return m_colorPanel; }
    // The third kitchen printer's editor; nullptr but on a 770.
    QWidget* edtOutputKPNo3() const;

    // Whether the program's owner is a 770.
    static bool IsFor770(const tEcrPrg* Prg);

private:
    sharp3300::KeyColorPanel* m_colorPanel = nullptr;
};

// Registers the forms above by their class names.
void registerSharp3300DeptForms();
