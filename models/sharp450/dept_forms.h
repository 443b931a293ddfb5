#pragma once

#include "models/sharp750/dept_forms.h"

class QComboBox;

// The 450 department grid: the 750's, every department with its three date columns read-only and
// stamped by the form (on every post and every new row).
class TfrmEcrPrgSharp450DeptGrd : public TFrmEcrPrgSharp750DeptGrd
{
    Q_OBJECT
public:
    using TFrmEcrPrgSharp750DeptGrd::TFrmEcrPrgSharp750DeptGrd;
};

// "Department": one 450 department. Its five lists store the number of the item chosen ("Sign":
// the second item is true).
class TfrmEcrPrgSharp450Dept : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The list of that name: "cbxAmtEntry", "cbxSign", "cbxScale", "cbxSICS", "cbxDeptType".
    QComboBox* combo(const QString& name) const;
};

// Registers the forms above by their class names.
void registerSharp450DeptForms();
