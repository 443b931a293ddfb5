#pragma once

#include "models/sharp750/dept_forms.h"

class QComboBox;

// The 550 department grid: the 750's, every department with its three date columns read-only
// and stamped by the form (on every post and every new row), and Copy.
class TFrmEcrPrgSharp550DeptGrd : public TFrmEcrPrgSharp750DeptGrd
{
    Q_OBJECT
public:
    using TFrmEcrPrgSharp750DeptGrd::TFrmEcrPrgSharp750DeptGrd;
};

// "Department": one 550 department. Its three choice lists store the number of the item chosen;
// a stored number none of them offers (a "Dept Type" or "SIF" of 3) is shown and kept.
class TfrmEcrPrgSharp550Dept : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The list of that name: "rgp1" (SIF), "rgpType", "rgpAmount".
    QComboBox* combo(const QString& name) const;
};

// Registers the forms above by their class names.
void registerSharp550DeptForms();
