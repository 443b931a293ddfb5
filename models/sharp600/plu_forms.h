#pragma once

#include "models/sharp750/plu_detail_form.h"
#include "models/sharp750/plu_sale_form.h"

#include <memory>
#include <vector>

namespace report {
struct Document;
}

// "PLU" of the 600 (its PLU/UPC and dynamic UPC files, the 700's PLU file): one item with every
// field. The number box takes as many digits as the item's "Type" gives it; a switch of Type
// that the number does not fit is refused, so no number is ever cut to another item's. A number
// typed is looked up with the Type shown, and one the table lacks is added only when confirmed.
class TFrmEcrPrgSharp600Plu : public TFrmEcrPrgSharp750Plu
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp600Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The user chose another item of "Type": refused, the list back on the type before, when
    // the number shown does not fit the new one.
    void cbxTypeChange();

protected:
    bool FindNumber(qint64 number) override;
    bool AddsNumber(qint64 number) override;
    void SetNewNumber(qint64 number) override;
    void RowShown() override;
    // "You must have a Type" when the list shows none.
    bool CheckRow() override;

private:
    QComboBox* m_cbxType = nullptr; // none on a table without "Type" (the 700's)
    QWidget* m_chkRecordDelete;
    int m_typeShown = -1;

    // The box's length for the type shown, and "Record Delete" shown unless it is "PLU".
    void applyType();
};

// "PLU Sale List" of the 600: the sale-list form on the PLU/UPC table, an item five lines with
// its base quantity. Print lists the items shown.
class TfrmEcrPrgSharp600PLUSale : public TfrmEcrPrgSharp750PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp600PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    void btnPrintClick() override;
};

// "Dynamic UPC Sale List": the sale-list form on the dynamic UPC table, four lines an item, no
// base quantity and no price change; Print is the form's image.
class TfrmEcrPrgSharp600DynUPCSale : public TfrmEcrPrgSharp750PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp600DynUPCSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "PLU Sale Items": the items of one sale list as a form holds them, not yet stored. They are
// printed from a table of their own in a folder of their own, made for the listing and gone
// with it, so two forms printing at once never share one.
class TFrmEcrPrgSharp600PLUSaleItemsQr
{
public:
    explicit TFrmEcrPrgSharp600PLUSaleItemsQr(const std::vector<sharp::SaleItem>& items);
    ~TFrmEcrPrgSharp600PLUSaleItemsQr();
    TFrmEcrPrgSharp600PLUSaleItemsQr(const TFrmEcrPrgSharp600PLUSaleItemsQr&) = delete;
    TFrmEcrPrgSharp600PLUSaleItemsQr& operator=(const TFrmEcrPrgSharp600PLUSaleItemsQr&) = delete;

    // The pages; none for a list without items.
    report::Document Layout();

private:
    struct Store;
    std::unique_ptr<Store> m_store;
};

// Registers the sale-list forms and the PLU/UPC listing ("TFrmEcrPrgSharp600PLUQr", a block a
// PLU) by their class names.
void registerSharp600PluForms();
