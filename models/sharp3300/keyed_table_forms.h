#pragma once

#include "editing/record_forms.h"
#include "models/sharp750/table_forms.h"

class QComboBox;
class QLineEdit;

// The detail and maintenance forms of the 3300's employee, condiment, GLU and PLU menu tables
// (the 770 and 3301 open them on their own tables of these kinds too).

// "Employee": one employee with every field.
class TFrmEcrPrgSharp3300Employee : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp3300Employee(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Condiment Table": the 750's, with the repeat count of the 3300's tables. Accepting a row
// moves the non-zero PLUs up in their order, says so once, and the row is written once.
class TFrmEcrPrgSharp3300CondTbl : public TFrmEcrPrgSharp750CondTbl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp3300CondTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "GLU": the 750's two code ranges, and the drive-thru code ("Time"). The GLU time has no
// editor: it goes back to the register as it came.
class TFrmEcrPrgSharp3300Glu : public TFrmEcrPrgSharp750Glu
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp3300Glu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "PLU Menu": a menu's number, title and 30 entries, each with a list of its kind ("PLU" or
// "Menu", kept in the entry's "Is Menu" flag). A menu entry takes two digits: choosing "Menu"
// for an entry holding more keeps its first two and says so.
class TFrmEcrPrgSharp3300PluMenuFm : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    static constexpr int kEntries = 30;
    static constexpr int kPluDigits = 6;
    static constexpr int kMenuDigits = 2;

    TFrmEcrPrgSharp3300PluMenuFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The kind list and the editor of entry n (1 to 30), by their names "cbxMenu" and "edtPLU"
    // with the entry number.
    QComboBox* cbxMenu(int n) const;
    QLineEdit* edtPLU(int n) const;

    // The check a change of an entry's kind runs over every entry in order: an entry of kind
    // "PLU" takes six digits, a menu two; the first menu entry holding more than 99 keeps its
    // first two digits, with the message, and the check stops there.
    void onChange();
};

// Registers the forms above by their class names.
void registerSharp3300KeyedTableForms();
