#pragma once

#include "editing/record_forms.h"

class QComboBox;

// "Department": one 600 department with every field. Its lists store the number of the item
// chosen ("Sign": the second item is True). On a RAV3B's department table the type list offers
// "Gift" and "Gift Redeem" (types 4 and 5) after the four of every 600; the list is built once,
// so moving to the next or previous department never adds them again.
class TfrmEcrPrgSharp600Dept : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp600Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QComboBox* cbxDepartment() const;
    QComboBox* cbxScale() const;
    QComboBox* cbxAmtEntryType() const;
    QComboBox* cbxSIF() const;
    QComboBox* cbxSign() const;
    QComboBox* chkTareTableNum() const;

    // The department types of the program's table: four, or six on a RAV3B's.
    static QStringList DeptTypeItems(const tEcrPrg* Prg);
};

// Registers the form above and the listing "TFrmEcrPrgSharp600DeptQr" by their class names.
void registerSharp600DeptForms();
