#pragma once

#include "models/sharp750/dept_forms.h"

class QComboBox;

// The 3300 department grid: the 750's, every department with its three date columns read-only
// and stamped by the form.
class TFrmEcrPrgSharp3300DeptGrd : public TFrmEcrPrgSharp750DeptGrd
{
    Q_OBJECT
public:
    using TFrmEcrPrgSharp750DeptGrd::TFrmEcrPrgSharp750DeptGrd;
};

// "Department": one 3300 department with every field. Its lists store the number of the item
// chosen ("Sign": the second item is True). The 770, which lists these tables too, has no key
// colours: its form edits the third kitchen printer ("Output KP 3") instead.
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
    // The third kitchen printer's editor; nullptr but on a 770.
    QWidget* edtOutputKPNo3() const;

    // Whether the program's owner is a 770.
    static bool IsFor770(const tEcrPrg* Prg);
};

// Registers the forms above by their class names.
void registerSharp3300DeptForms();
