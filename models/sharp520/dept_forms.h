#pragma once

#include "models/sharp750/dept_forms.h"

class QComboBox;

// The department grid of the 520: the 750's, the three date columns read-only and stamped by
// the form (on every post and every new row).
class TFrmEcrPrgSharp520DeptGrd : public TFrmEcrPrgSharp750DeptGrd
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520DeptGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Department": one 520 department with every field. Its five lists store the number of the
// item chosen ("Sign": the second item is True).
class TfrmEcrPrgSharp520Dept : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp520Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QComboBox* combo(const char* name) const;
};

// "Linked PLU Table": a parent item, by number and Type, and the five PLUs linked to it. OK
// without a Type, or with a parent number too long for it, is refused.
class TFrmEcrPrgSharp520LnkPLUTbl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520LnkPLUTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    bool CheckRow() override;

private:
    QComboBox* m_cbxType;
};

// Registers the forms above by their class names.
void registerSharp520DeptForms();
