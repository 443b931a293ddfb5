#pragma once

#include "editing/record_forms.h"
#include "models/common/field_editors.h"
#include "platform/db/table_def.h"
#include "platform/ui/form_builder.h"

#include <vector>

class tEcrPrgSharp750;

// "Z Counts": the register's twelve reset counters, each under its field's name, to be read, not
// edited.
class TFrmEcrPrgSharp750ZCounts : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp750ZCounts(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    // The counters are the register's: nothing here writes them.
    bool AcceptRow() override;
};

// "GLU": the GLU/PBLU and drive-through code ranges, in two groups.
class TFrmEcrPrgSharp750Glu : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp750Glu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    void FormActivate() override;

protected:
    bool AcceptRow() override;

private:
    std::vector<ui::Form*> m_groups;
};

// The detail forms that are their editors alone.
class TFrmEcrPrgSharp750JobLocTbl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp750JobLocTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharp750SetPluTbl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp750SetPluTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharpPLUMenuFm : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharpPLUMenuFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Condiment Table": a condiment table's PLUs are offered in list order and the register stops
// at the first 0, so the form keeps the list free of gaps: accepting a row (OK, Next, Prev)
// moves the non-zero PLUs up in their order, says so once, and the row is written once.
class TFrmEcrPrgSharp750CondTbl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    static constexpr int kPlus = 51;
    TFrmEcrPrgSharp750CondTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    // For a family whose tables hold more before the PLUs: `more` follow "Next Table Number";
    // and `plus` PLUs a table.
    TFrmEcrPrgSharp750CondTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                              const std::vector<sharp::LabelledField>& more, int plus = kPlus);
    bool CheckRow() override;

private:
    int m_plus = kPlus;
};

// "Tax Quantity": the one field of the 600 family's tax-quantity table.
class TFrmEcrPrgSharp600TaxQuantity : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp600TaxQuantity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Mix and Match Table": one table's number, base quantity and price. A later family's form
// names the fields it adds (`more`), which follow these.
class TFrmEcrPrgSharp750MixandMtchTbl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp750MixandMtchTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr,
                                    const std::vector<sharp::LabelledField>& more = {});
};

// "Scale Table": one table's number and its weight in hundredths (0 to 99.99), with the fields a
// later family's form adds after them.
class TFrmEcrPrgSharp750ScaleTbl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp750ScaleTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr,
                               const std::vector<sharp::LabelledField>& more = {});
};

// Registers the 750's maintenance, detail and listing forms by the names its tables give.
// Later calls do nothing.
void registerSharp750Forms();
