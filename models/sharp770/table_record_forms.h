#pragma once

#include "editing/record_forms.h"
#include "models/common/counters_form.h"
#include "models/sharp750/grand_total_form.h"

class QComboBox;

// The record forms of the 770's tables: one record each, on the form builder. The lists that
// stand for a logical or small number field are editors over their field like any other, so
// they show the record the form stands on, also after Next and Prev.

// "Combo Meal": title, condiment table and entry, kitchen-printer text and printers, output
// options, and nine PLUs with their prices.
class TFrmEcrPrgSharp770Combo : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp770Combo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QComboBox* cbCondEntry() const;
    QComboBox* cbModOut() const;
    QComboBox* cbChitReceipt() const;
};

// "Server": codes, name, drawer, ranges, flags, the entry the server must make first
// (`cbxEnterCompulsory`) and the fifty GLU codes.
class TFrmEcrPrgSharp770Server : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp770Server(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QComboBox* cbxEnterCompulsory() const;
};

// "Grand Total": the four totals, read only; OK on the unchanged row closes without a post.
class TfrmEcrPrgSharp770GT : public TfrmEcrPrgSharp750GT
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp770GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Z Counts": the thirteen counters, read only.
class TFrmEcrPrgSharp770ZCounts : public TFrmEcrPrgSharpZCounts
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp770ZCounts(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharp770Employee : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp770Employee(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharp770JobLocTbl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp770JobLocTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Linked PLU Table": the five PLUs of a link table (the 770's link-PLU table).
class TFrmEcrPrgSharp750LnkPLUTbl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp750LnkPLUTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms above under their class names.
void registerSharp770RecordForms();
